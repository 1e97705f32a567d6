// Tab and Shift+Tab on the grids move the focus to the next and previous
// control; the current cell stays, so a later Space acts on the cell the
// user chose.
#include "channel_test_support.h"
#include "function_panels_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

void clickAt(QTableWidget* grid, int r, int c)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(r, c)).center());
}

// Tab leaves the grid and Shift+Tab comes back to it, the current cell
// staying on (r, c).
void tabAwayAndBack(QTableWidget* grid, int r, int c)
{
    ASSERT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, grid);
    EXPECT_EQ(grid->currentRow(), r);
    EXPECT_EQ(grid->currentColumn(), c);
    ASSERT_NE(next, nullptr);
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentRow(), r);
    EXPECT_EQ(grid->currentColumn(), c);
}

TEST(GridTab, ChannelGridPassesTheFocusOnAndKeepsTheCurrentCell)
{
    ChannelView v;
    v.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.window.get()));
    QTableWidget* grid = v.editor->gridChannel;
    const QString combo = v.cell(1, 5);
    const QString tailCut = v.cell(1, 6);
    clickAt(grid, 1, 5); // flips "AND" and "OR"
    ASSERT_NE(v.cell(1, 5), combo);
    tabAwayAndBack(grid, 1, 5);
    QTest::keyClick(grid, Qt::Key_Space); // flips it back
    EXPECT_EQ(v.cell(1, 5), combo);
    EXPECT_EQ(v.cell(1, 6), tailCut);
    EXPECT_EQ(v.host.closeCalls, 0);
}

class TwoToneGridTab : public ShownTwoToneGrid {};

TEST_F(TwoToneGridTab, PassesTheFocusOnAndKeepsTheCurrentCell)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTableWidget* grid = panels->gridTTS;
    clickAt(grid, 2, 0); // the number column opens nothing
    QTest::keyClick(grid, Qt::Key_Return); // (1, 1) -> (1, 2)
    tabAwayAndBack(grid, 1, 2);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_TRUE(panels->cmbTTST->isVisible());
    EXPECT_EQ(grid->currentColumn(), 2);
}

} // namespace
} // namespace vandrel::test
