// The in-place lists of the two grids drop down on their first opening and
// hide once the focus goes to another control.
#include "channel_test_support.h"
#include "function_panels_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::test;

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
    return "";
}
void PrintTo(Opening how, std::ostream* os) { *os << name(how); }
std::string openingName(const testing::TestParamInfo<Opening>& info) { return name(info.param); }

void clickCell(QTableWidget* grid, int r, int c)
{
    const QPoint centre = grid->visualItemRect(grid->item(r, c)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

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
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), list);
    dropDown(list, how);
    QTest::qWait(50); // any focus change of the opening has arrived
    ASSERT_TRUE(list->isVisible()) << "the list hid on its drop-down";
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }));
    EXPECT_TRUE(list->isVisible());
}

class TwoToneDurationList : public FunctionPanelsTest, public testing::WithParamInterface<Opening> {
protected:
    TwoToneDurationList()
    {
        decodeDefaults();
        window.resize(700, 400);
        frames.fraTTS->setGeometry(10, 10, 600, 300);
        window.show();
    }
};

class ChannelToneList : public testing::TestWithParam<Opening> {};

} // namespace

TEST_P(TwoToneDurationList, DropsDownOnTheFirstTryAndHidesWhenTheFocusLeaves)
{
    window.activateWindow(); // no window manager does it
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTableWidget* grid = panels->gridTTS;
    clickCell(grid, 2, 2);
    ASSERT_EQ(cell(2, 2), "0.5");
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

    clickCell(grid, 1, 13);
    EXPECT_TRUE(v.editor->cboCTCDCS->isHidden());
    EXPECT_EQ(v.cell(1, 3), "CTC67.0");
    EXPECT_EQ(v.cell(1, 6), "ON");
}

INSTANTIATE_TEST_SUITE_P(Openings, TwoToneDurationList,
                         testing::Values(Opening::Click, Opening::Space, Opening::AltDown), openingName);
INSTANTIATE_TEST_SUITE_P(Openings, ChannelToneList, testing::Values(Opening::Click, Opening::Space, Opening::AltDown),
                         openingName);
