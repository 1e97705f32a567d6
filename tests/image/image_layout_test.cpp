/*
 * Pins how a two-subscript table maps onto its flat bytes: subscripts (3, 2) land at 3 + 16 * 2 =
 * 35.
 */
#include "image/codeplan_image.h"

#include <gtest/gtest.h>

using namespace vandrel;

TEST(ImageLayout, TwoDimensionalArraysKeepTheFirstSubscriptFastest)
{
    CodeplanImage img;
    img.m_ChannelTable(3, 2) = 0xAB;  // channel 3, byte 2
    EXPECT_EQ(img.m_ChannelTable.bytes[3 + 16 * 2], 0xAB);
    img.m_TwoToneTimes(1, 5) = 7;     // pair 1, field 5
    EXPECT_EQ(img.m_TwoToneTimes.bytes[1 + 4 * 5], 7);
    EXPECT_EQ(img.m_EmbeddedInfo.size(), 240u);
}
