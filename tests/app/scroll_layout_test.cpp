/*
 * Checks how two scroll bars and the corner between them are shown, placed and ranged for a window
 * of a given size over a fixed canvas. Each test hands layoutScrollBars a starting layout and the
 * measurements, then reads the layout it returns. The starting layout matters, because the bars'
 * thickness comes from it, and so does a maximum that cannot be replaced.
 */
#include "app/scroll_layout.h"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

// Toolbar 420, status bar 345 twips, bars 280 thick; canvas 11735 x 7425.
ScrollLayout startState()
{
    ScrollLayout s;
    s.h.height = 280;
    s.h.width = 4800;
    s.v.width = 280;
    s.v.height = 3600;
    return s;
}

// Only the inner size of the window varies between calls; a test that needs another canvas changes
// the returned input.
ScrollLayoutInput window(double width, double height)
{
    ScrollLayoutInput in;
    in.innerWidth = width;
    in.innerHeight = height;
    in.toolbarHeight = 420;
    in.statusBarHeight = 345;
    in.canvasWidth = 11735;
    in.canvasHeight = 7425;
    return in;
}

TEST(ScrollLayout, LargeWindowHidesBothBarsAndZeroesThem)
{
    ScrollLayout s = startState();
    // Both bars start scrolled, so the zeros expected below can only come from the layout call.
    s.h.value = 300;
    s.v.value = 200;
    const ScrollLayout r = layoutScrollBars(s, window(13000, 9000));
    EXPECT_FALSE(r.h.visible);
    EXPECT_FALSE(r.v.visible);
    EXPECT_FALSE(r.cornerVisible);
    EXPECT_EQ(r.h.value, 0);
    EXPECT_EQ(r.v.value, 0);
}

TEST(ScrollLayout, NarrowWindowShowsOnlyTheHorizontalBarAcrossTheFullWidth)
{
    const ScrollLayout r = layoutScrollBars(startState(), window(9000, 9000));
    ASSERT_TRUE(r.h.visible);
    EXPECT_FALSE(r.v.visible);
    EXPECT_FALSE(r.cornerVisible);
    EXPECT_EQ(r.h.left, 0);
    EXPECT_EQ(r.h.top, 9000 - 345 - 280);
    EXPECT_EQ(r.h.width, 9000);
    EXPECT_EQ(r.h.maximum, 11735 - 9000);
}

TEST(ScrollLayout, ShortWindowShowsOnlyTheVerticalBarDownToTheStatusBar)
{
    const ScrollLayout r = layoutScrollBars(startState(), window(13000, 6000));
    EXPECT_FALSE(r.h.visible);
    ASSERT_TRUE(r.v.visible);
    EXPECT_EQ(r.v.left, 13000 - 280);
    EXPECT_EQ(r.v.top, 420);
    EXPECT_EQ(r.v.top + r.v.height, 6000 - 345);
    const double hTop = 6000 - 345 - 280;
    // The range is worked out as if the horizontal bar were there, although it is hidden: 7425 -
    // 5375 = 2050. The bar itself does reach down to the status bar at 5655.
    EXPECT_EQ(r.v.maximum, 7425 - hTop);
}

TEST(ScrollLayout, SmallWindowShowsBothBarsAndTheCorner)
{
    const ScrollLayout r = layoutScrollBars(startState(), window(9000, 6000));
    ASSERT_TRUE(r.h.visible);
    ASSERT_TRUE(r.v.visible);
    EXPECT_TRUE(r.cornerVisible);
    const double hTop = 6000 - 345 - 280;
    EXPECT_EQ(r.h.width, 9000 - 280);
    // The vertical bar covers 280 of the width, so the range grows by that much: 2735 + 280 =
    // 3015.
    EXPECT_EQ(r.h.maximum, 11735 - 9000 + 280);
    EXPECT_EQ(r.v.height, hTop - 420);
    // The horizontal bar's height enters twice, once in hTop and once more here: 7425 - 5375 + 280
    // = 2330.
    EXPECT_EQ(r.v.maximum, 7425 - hTop + 280);
    EXPECT_EQ(r.cornerLeft, r.v.left);
    EXPECT_EQ(r.cornerTop, r.h.top);
}

TEST(ScrollLayout, HorizontalBarCanBringUpTheVerticalOne)
{
    // The canvas fits above the horizontal bar, but the rule counts the
    // bar's height twice, so the vertical bar comes up as well.
    const double h = 7500 + 345 + 280;
    // The height of 8125 leaves 7500 above the horizontal bar. That is enough for 7425, but not
    // for 7425 + 280 = 7705.
    const ScrollLayout r = layoutScrollBars(startState(), window(9000, h));
    EXPECT_TRUE(r.h.visible);
    EXPECT_TRUE(r.v.visible);
}

TEST(ScrollLayout, TooLowForBothBarsHidesThem)
{
    // Toolbar, status bar and the bar itself do not fit.
    const ScrollLayout r = layoutScrollBars(startState(), window(9000, 900));
    // The horizontal bar would start at 900 - 345 - 280 = 275, which is above the toolbar's lower
    // edge at 420.
    EXPECT_FALSE(r.h.visible);
    EXPECT_FALSE(r.v.visible);
    EXPECT_FALSE(r.cornerVisible);
}

TEST(ScrollLayout, MaximumBeyondSixteenBitsKeepsTheOldOne)
{
    ScrollLayout s = startState();
    s.h.maximum = 123;
    ScrollLayoutInput in = window(9000, 9000);
    // This asks for a range of 40000, more than the 32767 a signed sixteen-bit number can hold.
    // The bar still appears, but keeps the maximum of 123.
    in.canvasWidth = 9000 + 40000;
    const ScrollLayout r = layoutScrollBars(s, in);
    EXPECT_TRUE(r.h.visible);
    EXPECT_EQ(r.h.maximum, 123);
}

} // namespace
} // namespace vandrel
