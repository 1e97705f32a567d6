/*
 * Drives the 2-tone table, a grid whose cells are edited through one shared frequency box and one
 * shared duration list. The fixture decodes the defaults, a test makes a cell current and clicks
 * to open its editor, and then Return, Escape, an arrow key or a direct call decides whether the
 * text reaches the cell. Frequency commits clamp to 288 to 3000. host.modified records what the
 * panels report as changes, and encode() carries the cells into the image.
 */
#include "function_panels_fixture.h"

#include "image/settings_codec.h"

#include <QTest>

using namespace vandrel;
using namespace vandrel::test;

namespace {

class TwoToneTableTest : public FunctionPanelsTest {
protected:
    TwoToneTableTest() { decodeDefaults(); }
    // Makes the cell current and clicks into it.
    void open(int row, int col)
    {
        panels->gridTTS->setCurrentCell(row, col);
        panels->gridTTS_MouseUp(1000, 1000);
    }
    QLineEdit* freq() const { return panels->txtTTSFreq; }
    void type(int row, int col, const QString& text)
    {
        open(row, col);
        // Text arrives as key events, so the box's key filter and length limit apply; tests that
        // need other text use setText.
        freq()->clear();
        QTest::keyClicks(freq(), text);
    }
    std::pair<int, int> current() const { return {panels->gridTTS->currentRow(), panels->gridTTS->currentColumn()}; }
};

} // namespace

TEST_F(TwoToneTableTest, GridLayout)
{
    EXPECT_EQ(panels->gridTTS->rowCount(), 9);
    EXPECT_EQ(panels->gridTTS->columnCount(), 7);
    EXPECT_EQ(cell(0, 6), "Group Call Dur.(s)");
    EXPECT_EQ(cell(8, 0), "8");
    // Cells are counted row by row over the 7 columns: 2 x 7 + 3 = 17.
    EXPECT_EQ(FunctionPanels::GetTTSCellIndex(2, 3), 17);
    EXPECT_EQ(panels->gridTTS->item(1, 1)->foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(panels->gridTTS->item(1, 4)->foreground().color(), QColor(0, 128, 128));
    EXPECT_EQ(panels->gridTTS->item(1, 5)->foreground().color(), QColor(128, 128, 0));
    EXPECT_EQ(cell(1, 1), "400"); // the default table, decoded
}

TEST_F(TwoToneTableTest, FrequencyCommitClampsToTheBand)
{
    struct Case { QString typed; QString stored; };
    // An empty entry counts as below the band and gives 288. A value inside the band is stored as
    // typed, so "0500" keeps its leading zero.
    const Case cases[] = {{"250", "288"}, {"3500", "3000"}, {"", "288"}, {"0500", "0500"}, {"1141", "1141"}};
    for (const auto& c : cases) {
        type(2, 3, c.typed);
        panels->txtTTSFreq_Validate();
        EXPECT_EQ(cell(2, 3), c.stored) << c.typed.toStdString();
    }
}

TEST_F(TwoToneTableTest, EnterCommitsAndMovesFromToneAOnly)
{
    type(1, 1, "250");
    QTest::keyClick(freq(), Qt::Key_Return);
    EXPECT_EQ(cell(1, 1), "288");
    EXPECT_FALSE(panels->frequencyEditorOpen());
    EXPECT_EQ(current(), std::make_pair(1, 2));

    type(1, 3, "999");
    QTest::keyClick(freq(), Qt::Key_Return);
    EXPECT_EQ(cell(1, 3), "999");
    EXPECT_EQ(current(), std::make_pair(1, 3));
}

TEST_F(TwoToneTableTest, ArrowsStepWithoutRangeUntilTheCommit)
{
    type(1, 1, "3000");
    QTest::keyClick(freq(), Qt::Key_Up);
    EXPECT_EQ(freq()->text(), "3001");
    panels->txtTTSFreq_Validate();
    EXPECT_EQ(cell(1, 1), "3000");

    type(1, 1, "12");
    QTest::keyClick(freq(), Qt::Key_A); // dropped
    // Escape discards the entry: a commit would have turned 12 into 288, but the cell keeps 3000.
    QTest::keyClick(freq(), Qt::Key_Escape);
    EXPECT_FALSE(panels->frequencyEditorOpen());
    EXPECT_EQ(cell(1, 1), "3000");
}

TEST_F(TwoToneTableTest, TextThatIsNoNumberKeepsTheCell)
{
    open(4, 3);
    const QString before = cell(4, 3);
    freq()->setText("12a4"); // pasted
    panels->txtTTSFreq_Validate();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "TTS Frequency Invalid!");
    EXPECT_EQ(messages.shown()[0].title, "Error");
    EXPECT_EQ(cell(4, 3), before);
    // The box gets the cell's text back as well, so the bad entry does not stay in the editor.
    EXPECT_EQ(freq()->text(), before);
}

TEST_F(TwoToneTableTest, ClicksOnFixedCellsOpenNothing)
{
    panels->gridTTS->setCurrentCell(3, 3);
    panels->gridTTS_MouseUp(1000, 200); // header row
    panels->gridTTS_MouseUp(300, 1000); // number column
    EXPECT_FALSE(panels->frequencyEditorOpen());
    EXPECT_EQ(host.modified, 0);
    panels->gridTTS_MouseUp(1000, 1000);
    EXPECT_TRUE(panels->frequencyEditorOpen());
    // Opening the editor already reports a modification, before any text changes.
    EXPECT_EQ(host.modified, 1);
}

TEST_F(TwoToneTableTest, GridKeys)
{
    panels->gridTTS->setCurrentCell(8, 6);
    QTest::keyClick(panels->gridTTS, Qt::Key_Return);
    // Return past the last column goes to column 1 of the next row, and from the last row back to
    // row 1.
    EXPECT_EQ(current(), std::make_pair(1, 1));
    panels->gridTTS->setCurrentCell(3, 6);
    QTest::keyClick(panels->gridTTS, Qt::Key_Return);
    EXPECT_EQ(current(), std::make_pair(4, 1));
    QTest::keyClick(panels->gridTTS, Qt::Key_Return);
    EXPECT_EQ(current(), std::make_pair(4, 2));
    QTest::keyClick(panels->gridTTS, Qt::Key_Space);
    // isHidden() reads the widget's own flag; isVisible() would also need its window to be shown.
    EXPECT_FALSE(panels->cmbTTST->isHidden());
    EXPECT_EQ(host.modified, 1);
}

TEST_F(TwoToneTableTest, DurationListWritesTheChoice)
{
    open(2, 5);
    EXPECT_EQ(panels->cmbTTST->currentText(), cell(2, 5));
    // Index 24 is the entry of 25 tenths of a second: the cell shows "2.5" and the image stores
    // the byte 25.
    choose(panels->cmbTTST, 24);
    EXPECT_EQ(cell(2, 5), "2.5");
    encode();
    EXPECT_EQ(host.img.m_TwoToneTimes(0, 6), 25);
}

TEST_F(TwoToneTableTest, SwitchingToFiveToneDropsAnOpenEditor)
{
    // 777 lies in the band, so a commit would have put it into the cell unchanged.
    type(2, 1, "777");
    choose(radio(kSelectCall), 1);
    EXPECT_FALSE(panels->frequencyEditorOpen());
    EXPECT_NE(cell(2, 1), "777");
    EXPECT_FALSE(panels->gridTTS->isEnabled());
    EXPECT_FALSE(frames.fraTTS->isEnabled());
}

TEST_F(TwoToneTableTest, CloseCellEditorsCommits)
{
    type(3, 1, "2000");
    panels->closeTwoToneEditors();
    EXPECT_EQ(cell(3, 1), "2000");
    EXPECT_FALSE(panels->frequencyEditorOpen());
    type(3, 1, "1000");
    // Closes without writing: 1000 is in the band, so a commit would have replaced 2000.
    panels->hideFrequencyEditor(); // File > Close
    EXPECT_EQ(cell(3, 1), "2000");
}

TEST_F(TwoToneTableTest, MessageBoxTakingTheFocusDoesNotCommitAgain)
{
    // A real message box activates its own window, which takes the focus
    // from the editor while the message is up.
    QStringList shown;
    setMessageResponder([&](const Message& m) {
        shown << m.text;
        // The nested focus-out arrives while the commit is still waiting for its answer. The size
        // test sends it once, so a second message would be recorded instead of recursing without
        // end.
        if (shown.size() == 1) { // the focus leaves the editor once
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(freq(), &out);
        }
        return MsgAnswer::Ok;
    });
    open(5, 1);
    const QString before = cell(5, 1);
    freq()->setText("12a"); // pasted
    QTest::keyClick(freq(), Qt::Key_Return);
    EXPECT_EQ(shown, QStringList{"TTS Frequency Invalid!"});
    EXPECT_EQ(cell(5, 1), before);
    EXPECT_FALSE(panels->frequencyEditorOpen());
}

TEST_F(TwoToneTableTest, SteppedNumberLongerThanTheTypingLimitIsClampedWhole)
{
    type(6, 3, "99999"); // the fifth digit is not typed
    EXPECT_EQ(freq()->text(), "9999");
    QTest::keyClick(freq(), Qt::Key_Up);
    EXPECT_EQ(freq()->text(), "10000");
    // The clamp has to see all five digits: cut to four, 10000 would be 1000, which is in the band
    // and would be stored.
    panels->txtTTSFreq_Validate();
    EXPECT_EQ(cell(6, 3), "3000");
}

TEST_F(TwoToneTableTest, OtherCharactersInTheGridDoNothing)
{
    panels->gridTTS->setCurrentCell(1, 1);
    // Item views search for typed text by default and would jump to a matching cell; here the
    // characters must have no effect.
    QTest::keyClicks(panels->gridTTS, "52a"); // "520" and "2197" are in the grid
    EXPECT_EQ(current(), std::make_pair(1, 1));
    EXPECT_FALSE(panels->frequencyEditorOpen());
    EXPECT_EQ(host.modified, 0);
    QTest::keyClick(panels->gridTTS, Qt::Key_Down); // the caret keys still move
    EXPECT_EQ(current(), std::make_pair(2, 1));
}

TEST_F(TwoToneTableTest, DurationOutsideTheListShowsNoChoice)
{
    open(1, 4);
    // Leaves the list at a real choice, so a stale index 9 would show if opening the cell did not
    // reset it.
    choose(panels->cmbTTST, 9); // "1.0"
    host.img.m_TwoToneTimes(0, 1) = 0; // a stored Tone B duration of 0
    panels->DecodeTwoToneTable(host.img);
    ASSERT_EQ(cell(1, 4), "0.0");
    open(1, 4);
    EXPECT_EQ(panels->cmbTTST->currentIndex(), -1);
    EXPECT_EQ(cell(1, 4), "0.0");
}
