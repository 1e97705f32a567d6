/*
 * Checks that two bytes and a signed 16-bit value convert both ways, including values at and
 * beyond the ends of the range.
 */
#include "image/bytes.h"

#include <gtest/gtest.h>

using namespace vandrel;

TEST(JoinBytes, JoinsHighAndLowAndGivesZeroAbove32767)
{
    struct Case { Byte hi, lo; std::int16_t expected; };
    // {1, 184} is 1 x 256 + 184 = 440; {128, 0} would be 32768, one above the limit, and gives 0.
    const Case cases[] = {
        {0, 0, 0}, {1, 184, 440}, {1, 214, 470}, {127, 255, 32767},
        {128, 0, 0}, {128, 128, 0}, {255, 255, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinBytes(c.hi, c.lo), c.expected) << int(c.hi) << "," << int(c.lo);
}

TEST(SplitInteger, SplitsLittleEndianAndRoundTripsThroughJoin)
{
    for (const std::int16_t v : {0, 1, 255, 256, 440, 32767}) {
        Byte hi = 99, lo = 99;
        SplitInteger(v, hi, lo);
        EXPECT_EQ(JoinBytes(hi, lo), v);
    }
}

TEST(SplitInteger, NegativeValueLeavesHighByteWhenItsQuotientIsNoByte)
{
    Byte hi = 77, lo = 0;
    SplitInteger(-1, hi, lo); // -1 \ 256 is 0
    EXPECT_EQ(hi, 0);
    EXPECT_EQ(lo, 255);

    hi = 77;
    SplitInteger(-512, hi, lo); // quotient -2: no byte
    EXPECT_EQ(hi, 77);
    // The low byte is written even when the high byte is left alone.
    EXPECT_EQ(lo, 0);
}
