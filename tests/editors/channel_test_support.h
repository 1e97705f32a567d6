#pragma once
// A small window with the two channel-view frames, a fake editor host and
// the channel editor built in them.

#include "editors/channel_editor.h"
#include "editors/editor_host.h"
#include "support/qt/scripted_messages.h"

#include <QColor>
#include <QGroupBox>
#include <QWidget>

#include <memory>

namespace vandrel::test {

// Creates the one QApplication of the test binary when none exists yet.
void ensureChannelTestApp();

class FakeChannelHost : public EditorHost {
public:
    CodeplanImage& image() override { return m_image; }
    void markModified() override { ++modified; }
    void closeCellEditors() override
    {
        ++closeCalls;
        if (editor)
            editor->commitCellEditors();
    }
    int selectCallPosition() override { return selCallPosition; }

    CodeplanImage m_image;
    int modified = 0;
    int closeCalls = 0;
    int selCallPosition = 0;
    ChannelEditor* editor = nullptr;
};

// The factory default record at 440 MHz in all channels; channel 1 in use.
void putFactoryChannels(CodeplanImage& image);

// Whether a drawn pixel is ink of a text colour such as green (0, 128, 0) or
// teal (0, 128, 128), anti-aliased or lightened by the style: its colour's
// channels stand clearly above the others, and alike.
bool inkOf(QRgb pixel, const QColor& colour);

struct ChannelView {
    explicit ChannelView(char16_t separator = u'.');
    ~ChannelView();

    QString cell(int r, int c) const { return editor->cellText(r, c); }
    QColor colour(int r, int c) const;
    // A left click on cell (r, c), as the grid sees it.
    void click(int r, int c);
    // Opens the frequency editor over (r, c) by a click.
    void openFreq(int r, int c) { click(r, c); }

    std::unique_ptr<QWidget> window;
    QGroupBox* fraModel = nullptr;
    QGroupBox* fraChannel = nullptr;
    FakeChannelHost host;
    std::unique_ptr<ChannelEditor> editor;
    ScriptedMessages messages;
    char16_t oldSeparator;
};

} // namespace vandrel::test
