// The clipboard keys of the grids' frequency editors are Edit > Copy and
// Edit > Paste: the whole text goes to the clipboard, the clipboard's text
// replaces the whole text.
#include "channel_test_support.h"
#include "function_panels_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::test;

// Makes failure messages show the text. It stands in the global namespace, beside QString, so that
// argument-dependent lookup finds it.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct ClipboardKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const ClipboardKey kCopyKeys[] = {{"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
                                  {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier}};
const ClipboardKey kPasteKeys[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
                                   {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}};

void clickCell(QTableWidget* grid, int r, int c)
{
    // The item's rectangle is in viewport coordinates, so the click has to go to the viewport and
    // not to the grid.
    const QPoint centre = grid->visualItemRect(grid->item(r, c)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

QClipboard* clipboard() { return QApplication::clipboard(); }

// Opens the editor over the cell and leaves the caret at its end, with
// nothing selected.
QLineEdit* openAtEnd(QTableWidget* grid, QLineEdit* editor, int r, int c)
{
    clickCell(grid, r, c);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    // With nothing selected, a plain line edit would copy nothing and would insert a paste at the
    // caret. The tests can therefore tell the whole-text behaviour from the built-in one.
    QTest::keyClick(editor, Qt::Key_End);
    return editor;
}

// Gives these tests a suite name of their own while keeping the fixture's setup.
class TwoToneFrequencyClipboard : public ShownTwoToneGrid {};

} // namespace

TEST(ChannelFrequencyClipboard, KeysCopyAndReplaceTheWholeText)
{
    // Columns 1 and 7 hold the receive and transmit frequencies and share one editor box.
    for (int col : {1, 7}) {
        for (const ClipboardKey& k : kCopyKeys) {
            ChannelView v;
            v.window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(v.window.get()));
            // A key that copied nothing would leave this text behind and fail the check.
            clipboard()->setText(QStringLiteral("stale"));
            QLineEdit* box = openAtEnd(v.editor->gridChannel, v.editor->txtChFreq, 1, col);
            QTest::keyClick(box, k.key, k.modifiers);
            EXPECT_EQ(clipboard()->text(), "440.00000") << k.name << " in column " << col;
        }
        for (const ClipboardKey& k : kPasteKeys) {
            ChannelView v;
            v.window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(v.window.get()));
            // The value lies inside the band 440 to 470 and is exactly 71220 steps of 6.25 kHz, so
            // committing it neither clamps nor rounds it.
            clipboard()->setText(QStringLiteral("445.12500"));
            QLineEdit* box = openAtEnd(v.editor->gridChannel, v.editor->txtChFreq, 1, col);
            QTest::keyClick(box, k.key, k.modifiers);
            EXPECT_EQ(box->text(), "445.12500") << k.name << " in column " << col;
            EXPECT_TRUE(box->isVisible()); // a paste neither commits nor closes
            // The cell keeps its old text until Return commits the box.
            EXPECT_EQ(v.cell(1, col), "440.00000");
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(v.cell(1, col), "445.12500") << k.name << " in column " << col;
            EXPECT_TRUE(v.messages.shown().empty());
        }
    }
}

TEST_F(TwoToneFrequencyClipboard, KeysCopyAndReplaceTheWholeText)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const ClipboardKey& k : kCopyKeys) {
        clipboard()->setText(QStringLiteral("stale"));
        QLineEdit* box = openAtEnd(panels->gridTTS, panels->txtTTSFreq, 2, 3);
        QTest::keyClick(box, k.key, k.modifiers);
        EXPECT_EQ(clipboard()->text(), "1301") << k.name;
        // The panels are shared by all keys of this test, so the editor is closed without a commit
        // before the next round.
        QTest::keyClick(box, Qt::Key_Escape);
    }
    for (const ClipboardKey& k : kPasteKeys) {
        clipboard()->setText(QStringLiteral("2345"));
        QLineEdit* box = openAtEnd(panels->gridTTS, panels->txtTTSFreq, 2, 1);
        QTest::keyClick(box, k.key, k.modifiers);
        EXPECT_EQ(box->text(), "2345") << k.name;
        EXPECT_TRUE(panels->frequencyEditorOpen());
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(cell(2, 1), "2345") << k.name;
        // Replaces the committed text, so that the next key cannot pass on what the previous one
        // left in the cell.
        panels->gridTTS->item(2, 1)->setText(QStringLiteral("456"));
    }
    EXPECT_TRUE(messages.shown().empty());
}
