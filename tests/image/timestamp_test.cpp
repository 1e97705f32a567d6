/*
 * Checks that a date and time is written as fourteen digits, year first, followed by zero bytes up
 * to the field's length. Arrays prefilled with 0xEE reveal which bytes were written. The last test
 * converts one instant under two time zones and must put the process-wide TZ setting back.
 */
#include "image/timestamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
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
    // Length 16 covers the digits and two zeros; byte 16 must keep its marker.
    MakeTimestampID(stamp, 16, {1999, 1, 2, 23, 59, 58});
    EXPECT_EQ(digits(stamp), "19990102235958");
    EXPECT_EQ(stamp[15], 0);
    EXPECT_EQ(stamp[16], 0xEE);

    std::array<Byte, 8> shortStamp{};
    MakeTimestampID(shortStamp, 16, {1999, 1, 2, 23, 59, 58});
    EXPECT_EQ(digits(shortStamp, 8), "19990102");
}

#ifndef _WIN32 // setenv and tzset are POSIX
TEST(Timestamp, LocalTimeIsTakenInTheProcessTimeZone)
{
    const char* saved = std::getenv("TZ");
    // Copied at once, because a later setenv may invalidate the pointer from getenv.
    const std::string savedTz = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1797498307));
    const LocalDateTime utc = toLocalDateTime(when);
    setenv("TZ", "CET-1", 1); // an hour east of UTC
    tzset();
    const LocalDateTime cet = toLocalDateTime(when);
    // Restored before the expectations, with tzset afterwards so the C library picks it up.
    if (saved) setenv("TZ", savedTz.c_str(), 1); else unsetenv("TZ");
    tzset();

    CodeplanImage img;
    StampLastProgrammingTime(img, utc);
    EXPECT_EQ(digits(img.gLastProgrammingTime), "20261217090507");
    StampLastProgrammingTime(img, cet);
    EXPECT_EQ(digits(img.gLastProgrammingTime), "20261217100507");
}
#endif
