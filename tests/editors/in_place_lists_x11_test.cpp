// The in-place lists of the two grids drop down on their first opening and
// hide once the focus goes to another control.
#include "channel_test_support.h"
#include "function_panels_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::test;

// GoogleTest finds PrintTo by argument-dependent lookup. QString is a global type, so this
// overload must stand outside the unnamed namespace to be found.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The ways a user drops a list down.
enum class Opening { Click, Space, AltDown };

const char* name(Opening how)
{
    switch (how) {
    case Opening::Click: return "Click";
    case Opening::Space: return "Space";
    case Opening::AltDown: return "AltDown";
    }
    // Reached just for a value outside the three enumerators.
    return "";
}
void PrintTo(Opening how, std::ostream* os) { *os << name(how); }
// GoogleTest appends this to the test name, so it must be unique for each parameter and hold only
// letters and digits.
std::string openingName(const testing::TestParamInfo<Opening>& info) { return name(info.param); }

void clickCell(QTableWidget* grid, int r, int c)
{
    // visualItemRect() answers in viewport coordinates, so the click has to go to the viewport and
    // not to the grid. The cell needs an item.
    const QPoint centre = grid->visualItemRect(grid->item(r, c)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

// Space and Alt+Down go to whichever widget has the focus, so the list must already have it. The
// mouse click goes to the list directly.
void dropDown(QComboBox* list, Opening how)
{
    switch (how) {
    case Opening::Click:
        QTest::mouseClick(list, Qt::LeftButton);
        break;
    case Opening::Space:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        break;
    case Opening::AltDown:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        break;
    }
}

// Drops the list down, takes the next item with the keys and closes it.
void chooseNextItem(QComboBox* list, Opening how)
{
    // A failed ASSERT leaves just this function. Callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // so that the test stops too.
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), list);
    dropDown(list, how);
    QTest::qWait(50); // any focus change of the opening has arrived
    ASSERT_TRUE(list->isVisible()) << "the list hid on its drop-down";
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }));
    // Closing the drop-down must not hide the list itself; that happens when the focus goes to
    // another control.
    EXPECT_TRUE(list->isVisible());
}

class TwoToneGrid : public ShownTwoToneGrid {};

// The grid fixture is already a test class, so WithParamInterface adds the parameter without a
// second testing::Test base.
class TwoToneDurationList : public TwoToneGrid, public testing::WithParamInterface<Opening> {};

class InPlaceListItems : public TwoToneGrid {};

// How much of the list's open drop-down is ink of the colour.
int inkInDropDown(QComboBox* list, const QColor& colour)
{
    // Opens the drop-down with the keyboard, takes its picture and closes it with Escape, so no
    // item is chosen. The list must have the focus on entry. Both waits matter: the picture needs
    // a visible view, and the next call needs a closed one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    const QImage drawn = list->view()->viewport()->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }));
    int ink = 0;
    // Adds up inkOf() over the whole picture, so the result is a total and not a share of the
    // area.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            ink += inkOf(drawn.pixel(x, y), colour);
    return ink;
}

const QColor kGreen(0, 128, 0), kTeal(0, 128, 128), kOlive(128, 128, 0);

class ChannelToneList : public testing::TestWithParam<Opening> {};

} // namespace

TEST_P(TwoToneDurationList, DropsDownOnTheFirstTryAndHidesWhenTheFocusLeaves)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTableWidget* grid = panels->gridTTS;
    clickCell(grid, 2, 2);
    ASSERT_EQ(cell(2, 2), "0.5");
    // The choice moves 0.5 to the next item, 0.6, and reaches the cell at once, while the focus is
    // still on the list.
    ASSERT_NO_FATAL_FAILURE(chooseNextItem(panels->cmbTTST, GetParam()));
    EXPECT_EQ(cell(2, 2), "0.6");

    clickCell(grid, 3, 3); // a frequency cell: its editor takes the focus
    EXPECT_TRUE(panels->cmbTTST->isHidden());
    EXPECT_TRUE(panels->frequencyEditorOpen());
}

TEST_P(ChannelToneList, DropsDownOnTheFirstTryAndCommitsWhenTheFocusLeaves)
{
    ChannelView v;
    v.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.window.get()));
    QTableWidget* grid = v.editor->gridChannel;
    clickCell(grid, 1, 3);
    ASSERT_EQ(v.cell(1, 3), "OFF");
    ASSERT_NO_FATAL_FAILURE(chooseNextItem(v.editor->cboCTCDCS, GetParam()));
    EXPECT_EQ(v.cell(1, 3), "OFF"); // a choice waits for the commit

    // The click moves the focus away, which hides the list and commits the choice. The commit
    // writes the tone to column 3 and also leaves column 6 at "ON".
    clickCell(grid, 1, 13);
    EXPECT_TRUE(v.editor->cboCTCDCS->isHidden());
    EXPECT_EQ(v.cell(1, 3), "CTC67.0");
    EXPECT_EQ(v.cell(1, 6), "ON");
}

// Every opening runs as a test of its own with a fresh fixture, so each one meets a list that was
// never dropped down before.
INSTANTIATE_TEST_SUITE_P(Openings, TwoToneDurationList,
                         testing::Values(Opening::Click, Opening::Space, Opening::AltDown), openingName);
INSTANTIATE_TEST_SUITE_P(Openings, ChannelToneList, testing::Values(Opening::Click, Opening::Space, Opening::AltDown),
                         openingName);

TEST_F(InPlaceListItems, DropDownsShowTheItemsInTheColumnColour)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // One list serves these three columns, so its item colour has to follow the column it was
    // opened on.
    for (const auto& [col, colour] : {std::pair{2, kGreen}, std::pair{4, kTeal}, std::pair{5, kOlive}}) {
        clickCell(panels->gridTTS, 1, col);
        EXPECT_GT(inkInDropDown(panels->cmbTTST, colour), 100) << "2-tone grid column " << col;
    }

    ChannelView v;
    v.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.window.get()));
    // Column 3 comes a second time to show that the teal of column 9 does not stick to the shared
    // list.
    for (const auto& [col, colour] : {std::pair{3, kGreen}, std::pair{9, kTeal}, std::pair{3, kGreen}}) {
        clickCell(v.editor->gridChannel, 1, col);
        EXPECT_GT(inkInDropDown(v.editor->cboCTCDCS, colour), 100) << "channel grid column " << col;
    }
}
