// Text pasted into each box by every way (the paste keys, the context menu,
// a middle click with the selection, a drop) meets the box's one rule: the
// grids' frequency editors take it whole, the other boxes as typed text.
#include "channel_test_support.h"
#include "editors/sel_call_dialog.h"
#include "function_panels_fixture.h"
#include "support/qt/paste_paths.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

// visualItemRect answers in viewport coordinates, so the click has to go to the viewport; sent to
// the grid itself it would be off by the headers and the frame.
void clickCell(QTableWidget* grid, int r, int c)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(r, c)).center());
}

// Ten digits are pasted and nine stay, the last 8 being cut. Return then puts 469.99375 MHz into
// the cell, which is 75199 steps of 6.25 kHz. Columns 1 and 7 are the receive and the transmit
// frequency.
TEST(PasteRules, ChannelFrequencyEditorTakesTheFirstNineCharactersWhole)
{
    for (int col : {1, 7}) {
        SCOPED_TRACE(col);
        ChannelView v;
        QLineEdit* editor = v.editor->txtChFreq;
        pasteEveryWay(v.window.get(),
                      [&] {
                          // The click on the cell opens the editor, so the opener works through
                          // the grid and only then hands the box over.
                          clickCell(v.editor->gridChannel, 1, col);
                          return editor;
                      },
                      QStringLiteral("4455667788"), [&](QLineEdit* box, const QString&) {
                          EXPECT_EQ(box->text(), QStringLiteral("445566778"));
                          QTest::keyClick(box, Qt::Key_Return);
                          EXPECT_EQ(v.cell(1, col), QStringLiteral("469.99375")); // the rows step 6.25 kHz
                      });
        EXPECT_TRUE(v.messages.shown().empty());
    }
}

class TwoTonePasteRules : public ShownTwoToneGrid {};

TEST_F(TwoTonePasteRules, FrequencyEditorTakesTheFirstNineCharactersWhole)
{
    for (int col : {1, 3}) {
        SCOPED_TRACE(col);
        pasteEveryWay(&window,
                      [&] {
                          clickCell(panels->gridTTS, 2, col);
                          return panels->txtTTSFreq;
                      },
                      QStringLiteral("000002500123"), [&](QLineEdit* box, const QString&) {
                          // The twelve characters are cut to nine with the leading zeros kept, and
                          // the cell takes the same text without reformatting it.
                          EXPECT_EQ(box->text(), QStringLiteral("000002500"));
                          QTest::keyClick(box, Qt::Key_Return);
                          EXPECT_EQ(cell(2, col), QStringLiteral("000002500"));
                          // Puts an ordinary entry back, so that a later paste into this cell
                          // cannot pass on the text the previous one left.
                          panels->gridTTS->item(2, col)->setText(QStringLiteral("1301"));
                      });
    }
    EXPECT_TRUE(messages.shown().empty());
}

class PasteRulesOfTypedBoxes : public FunctionPanelsTest {
protected:
    PasteRulesOfTypedBoxes() { decodeDefaults(); }
};

// The filter runs before the length limit: from "a1-b2x c3d4" it leaves A1B2C3D4, of which six
// characters fit after the ten already in the ANI box, 16 in all. The reset time likewise takes 3,
// 4 and 5 and drops the 6.
TEST_F(PasteRulesOfTypedBoxes, PastedTextMeetsTheKeyFilterAndTheLengthLimit)
{
    panels->chkResetTimeOFF->setChecked(false);
    struct Case {
        const char* name;
        QLineEdit* box;
        const char* before;
        const char* pasted;
        const char* after;
    };
    const Case cases[] = {
        {"emergency ANI", panels->txtANI, "1234567890", "a1-b2x c3d4", "1234567890A1B2C3"},
        {"connect ID", panels->txtConnect, "", "*#0d9\tz", "*#0D9"},
        {"disconnect ID", panels->txtDisconnect, "12", "--3", "123"},
        {"auto reset time", panels->txtResetTime, "3", "4x56", "345"},
        {"own ID", panels->txtOwn, "", "1a*#9", "1*#9"},
        {"part ID", panels->txtPart, "", "12-34*#5", "1234*#"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A disabled QLineEdit takes neither keys nor clicks, so the paste would never arrive.
        k.box->setEnabled(true);
        pasteEveryWay(&window,
                      [&] {
                          // setText leaves the cursor at the end, so the paste is appended: "12"
                          // and "--3" give "123".
                          k.box->setText(QString::fromLatin1(k.before));
                          return k.box;
                      },
                      QString::fromLatin1(k.pasted), [&](QLineEdit* box, const QString&) {
                          EXPECT_EQ(box->text(), QString::fromLatin1(k.after)) << qPrintable(box->text());
                      });
    }
    EXPECT_TRUE(messages.shown().empty());
}

// The letter and the space are dropped first, then the limit of five digits cuts the 6: "12" and
// "3a45 6" give "12345".
TEST(PasteRulesOfTheCodeBox, PastedCodeKeepsItsDigits)
{
    // No fixture runs here, and a dialog cannot be built before the application object exists.
    ensureChannelTestApp();
    SelCallDialog dialog(QStringLiteral("5T 04321"));
    pasteEveryWay(&dialog,
                  [&] {
                      dialog.txtFiveSig->setText(QStringLiteral("12"));
                      return dialog.txtFiveSig;
                  },
                  QStringLiteral("3a45 6"),
                  [](QLineEdit* box, const QString&) { EXPECT_EQ(box->text(), QStringLiteral("12345")); });
}

} // namespace
} // namespace vandrel::test
