// Every one-line box that takes typed text, pasted into on a real X display
// while nobody owns the clipboard or the selection.
#include "channel_test_support.h"
#include "editors/sel_call_dialog.h"
#include "function_panels_fixture.h"
#include "support/qt/paste_paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace vandrel::test {
namespace {

// Opens the box the way the user gets to it, pastes by every path and
// expects the text untouched after each.
void pasteNothingEveryWay(const char* name, QWidget* window, const std::function<QLineEdit*()>& open)
{
    SCOPED_TRACE(name);
    pasteEveryWay(window, open, QString(), [](QLineEdit* box, const QString& before) {
        EXPECT_EQ(box->text(), before) << qPrintable(box->text());
    });
}

class PasteFromNothing : public FunctionPanelsTest {
protected:
    PasteFromNothing() { decodeDefaults(); }
};

TEST_F(PasteFromNothing, IdentityAutoResetAndTwoToneBoxes)
{
    panels->chkResetTimeOFF->setChecked(false);
    panels->txtResetTime->setText(QStringLiteral("30"));
    const std::pair<const char*, QLineEdit*> boxes[] = {
        {"emergency ANI", panels->txtANI},     {"connect ID", panels->txtConnect},
        {"disconnect ID", panels->txtDisconnect}, {"own ID", panels->txtOwn},
        {"part ID", panels->txtPart},          {"auto reset time", panels->txtResetTime},
    };
    for (const auto& [name, box] : boxes) {
        box->setEnabled(true);
        pasteNothingEveryWay(name, &window, [box] { return box; });
    }
    pasteNothingEveryWay("2-tone frequency", &window, [this] {
        panels->gridTTS->setCurrentCell(1, 1);
        panels->gridTTS_MouseUp(1000, 1000);
        return panels->txtTTSFreq;
    });
}

TEST(PasteFromNothingInTheChannelView, FrequencyAndCodeBoxes)
{
    ChannelView view;
    pasteNothingEveryWay("channel frequency", view.window.get(), [&] {
        view.openFreq(1, 1);
        return view.editor->txtChFreq;
    });

    SelCallDialog code(QStringLiteral("5T 04321"));
    pasteNothingEveryWay("5-tone code", &code, [&] { return code.txtFiveSig; });
}

} // namespace
} // namespace vandrel::test
