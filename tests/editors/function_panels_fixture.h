#pragma once
// A function view on its own: the nine frames, the panels, a fake main window
// and scripted message boxes.

#include "editors/function_panels.h"
#include "image/defaults.h"
#include "platform/globals.h"
#include "support/qt/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vandrel::test {

class FakeFunctionHost : public EditorHost {
public:
    CodeplanImage img;
    int modified = 0;
    std::vector<int> selCallModes;
    CodeplanImage& image() override { return img; }
    void markModified() override { ++modified; }
    void selCallModeChanged(int mode) override { selCallModes.push_back(mode); }
};

class FunctionPanelsTest : public ::testing::Test {
protected:
    FunctionPanelsTest()
    {
        for (QGroupBox** f : {&frames.fraRadio, &frames.fraScan, &frames.fraKeyProgram, &frames.fraManulSwitch,
                              &frames.fraResetTime, &frames.fraSelCall, &frames.fraTTS, &frames.fraFive,
                              &frames.fraPatrol})
            *f = new QGroupBox(&window);
        panels = std::make_unique<FunctionPanels>(host, frames);
        panels->buildDurationList();
        panels->buildScanLists();
        panels->InitTTSGrid();
    }
    ~FunctionPanelsTest() override { gDecimalSeparator = u'.'; }

    // The factory codeplan decoded, then the modified count cleared.
    void decodeDefaults()
    {
        resetImageBeforeDecode(host.img);
        decode();
        host.modified = 0;
        host.selCallModes.clear();
    }
    bool decode()
    {
        return panels->decodeSettingsBeforeChannelGrid(host.img) && panels->decodeSettingsAfterChannelGrid(host.img);
    }
    void encode()
    {
        panels->encodeSettingsBeforeChannelTable(host.img);
        panels->encodeSettingsAfterChannelTable(host.img);
    }

    // A user's choice: the index changes (if it does), then the list reports the activation.
    static void choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QComboBox* key(int i) const { return panels->cboKey[static_cast<std::size_t>(i)]; }
    QComboBox* radio(int i) const { return panels->cboRadio[static_cast<std::size_t>(i)]; }
    QString cell(int row, int col) const { return panels->gridTTS->item(row, col)->text(); }

    QWidget window;
    FakeFunctionHost host;
    FunctionFrames frames{};
    ScriptedMessages messages;
    std::unique_ptr<FunctionPanels> panels;
};

// The 2-tone grid, with the factory settings, shown in an active window.
class ShownTwoToneGrid : public FunctionPanelsTest {
protected:
    ShownTwoToneGrid()
    {
        decodeDefaults();
        window.resize(700, 400);
        frames.fraTTS->setGeometry(10, 10, 600, 300);
        window.show();
        window.activateWindow(); // no window manager does it
    }
};

} // namespace vandrel::test
