/*
 * Checks rounding to a 64-bit integer: ties go to the even neighbour, so 2.5 gives 2, huge values
 * clamp to the limits, and NaN gives 0.
 */
#include "image/rounding.h"

#include <gtest/gtest.h>

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    struct Case { double in; long long out; };
    for (Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {1.4, 1}, {1.6, 2}, {3.0, 3}})
        EXPECT_EQ(vandrel::roundHalfEvenToInt(c.in), c.out) << c.in;
}

TEST(Rounding, NumbersPastTheRangeSaturate)
{
    EXPECT_EQ(vandrel::roundHalfEvenToInt(1e30), INT64_MAX);
    EXPECT_EQ(vandrel::roundHalfEvenToInt(-1e30), INT64_MIN);
    EXPECT_EQ(vandrel::roundHalfEvenToInt(std::nan("")), 0);
}
