#include "image/timestamp.h"

#include <gtest/gtest.h>

#include <string>

using namespace vandrel;

namespace {
std::string digits(std::span<const Byte> s, std::size_t n = kTimestampDigits)
{
    return std::string(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}
} // namespace

TEST(Timestamp, WritesFourteenZeroPaddedDigitsThenZeros)
{
    CodeplanImage img;
    img.gLastProgrammingTime.fill(0xEE);
    StampLastProgrammingTime(img, {2026, 12, 17, 9, 5, 7});
    EXPECT_EQ(digits(img.gLastProgrammingTime), "20261217090507");
    EXPECT_EQ(img.gLastProgrammingTime[14], 0);
    EXPECT_EQ(img.gLastProgrammingTime[15], 0);
}

TEST(Timestamp, WritesNothingPastTheGivenLengthOrTheArray)
{
    std::array<Byte, 20> stamp;
    stamp.fill(0xEE);
    MakeTimestampID(stamp, 16, {1999, 1, 2, 23, 59, 58});
    EXPECT_EQ(digits(stamp), "19990102235958");
    EXPECT_EQ(stamp[15], 0);
    EXPECT_EQ(stamp[16], 0xEE);

    std::array<Byte, 8> shortStamp{};
    MakeTimestampID(shortStamp, 16, {1999, 1, 2, 23, 59, 58});
    EXPECT_EQ(digits(shortStamp, 8), "19990102");
}

TEST(Timestamp, LocalTimeOfAPointInTimeHasItsParts)
{
    const auto now = std::chrono::system_clock::now();
    const LocalDateTime t = toLocalDateTime(now);
    EXPECT_GE(t.year, 2000);
    EXPECT_TRUE(t.month >= 1 && t.month <= 12);
    EXPECT_TRUE(t.day >= 1 && t.day <= 31);
    EXPECT_TRUE(t.hour >= 0 && t.hour <= 23);
}
