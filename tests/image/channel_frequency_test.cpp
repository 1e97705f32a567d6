/*
 * Checks the frequency arithmetic of a channel: a step count held in three bytes is formatted as
 * megahertz text, entered text is parsed, and a parsed value is rounded to its step and kept in
 * the band. The highest value a commit can give lies one step below the upper limit. Arrow steps
 * follow their own rule and compare with the ends of the band exactly.
 */
#include "image/channel_frequency.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vandrel;

TEST(ChannelFrequency, FormatsCountsWithEitherSeparator)
{
    struct Case { Byte lo, mid, hi, flags; char sep; const char* text; };
    // The count is hi x 65536 + mid x 256 + lo, and the two low flag bits pick the step: 0 is 2.5
    // kHz, 1 is 6.25 kHz. 0x92 ends in binary 10, so the text is zero whatever the count.
    const Case cases[] = {
        {0x00, 0x13, 0x01, 0x81, '.', "440.00000"},  // 70400 x 6.25 kHz
        {0x80, 0xAF, 0x02, 0x80, '.', "440.00000"},  // 176000 x 2.5 kHz
        {0x00, 0x00, 0x05, 0x00, '.', "819.20000"},  // the whole high byte counts
        {0x01, 0x55, 0x00, 0x01, '.', "136.00625"},
        {0x00, 0x13, 0x01, 0x92, '.', "000.00000"},  // step bits 2: no step
        {0x00, 0x13, 0x01, 0x03, '.', "000.00000"},
        {0x04, 0x00, 0x00, 0x00, '.', "000.01000"},
        {0xFF, 0xFF, 0xFF, 0x01, '.', "104857.59375"},
        {0x00, 0x13, 0x01, 0x01, ',', "440,00000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatChannelFrequency(c.lo, c.mid, c.hi, c.flags, c.sep), c.text) << c.text;
}

TEST(ChannelFrequency, ParsesOnlyNumbersInTheGivenSeparator)
{
    EXPECT_DOUBLE_EQ(*ParseDecimal("440.0123", '.'), 440.0123);
    EXPECT_DOUBLE_EQ(*ParseDecimal("440,0123", ','), 440.0123);
    EXPECT_DOUBLE_EQ(*ParseDecimal(" 12 ", '.'), 12.0);
    EXPECT_DOUBLE_EQ(*ParseDecimal("12345678901", '.'), 12345678901.0);
    EXPECT_DOUBLE_EQ(*ParseDecimal("-1.5", '.'), -1.5);
    // A sign, outer blanks and long numbers pass above; an exponent, a foreign separator and inner
    // blanks do not.
    for (const char* bad : {"", "abc", "440.0.1", "440,5", "1e3", ".", "4 4"})
        EXPECT_FALSE(ParseDecimal(bad, '.').has_value()) << bad;
    EXPECT_FALSE(ParseDecimal("440.5", ',').has_value());
    EXPECT_EQ(ParseWhole("470"), 470L);
    EXPECT_FALSE(ParseWhole("47x").has_value());
    EXPECT_FALSE(ParseWhole("").has_value());
}

TEST(ChannelFrequency, CommitRoundsToTheStepAndClampsToTheBand)
{
    struct Case { double entry; int step; const char* text; };
    // The top is one step under 470, so the same entry 999 gives 469.99750 or 469.99375 depending
    // on the step.
    const Case cases[] = {
        {440.0123, kStep2p5, "440.01250"},   // 176004.92 steps
        {440.0123, kStep6p25, "440.01250"},  // 70401.968 steps
        {12, kStep2p5, "440.00000"},
        {999, kStep2p5, "469.99750"},
        {999, kStep6p25, "469.99375"},
        {470, kStep2p5, "469.99750"},
        {470, kStep6p25, "469.99375"},
        {12345678901.0, kStep6p25, "469.99375"},
        {440.00125, kStep2p5, "440.00000"},  // half a step: even count 176000
        {440.00375, kStep2p5, "440.00500"},  // half a step: even count 176002
        {440.0025, kStep6p25, "440.00000"},  // 70400.4 steps
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFrequency(CommitFrequency(c.entry, c.step, 440, 470), '.'), c.text) << c.entry;
}

TEST(ChannelFrequency, ClampSkipsALimitThatCouldNotBeRead)
{
    // NAN takes the place of the unread limit, so 100 passes with no lower limit and 500 with no
    // upper one.
    EXPECT_DOUBLE_EQ(ClampFreqToBand(100, NAN, 470, kStep2p5), 100);
    EXPECT_DOUBLE_EQ(ClampFreqToBand(500, 440, NAN, kStep2p5), 500);
    EXPECT_DOUBLE_EQ(ClampFreqToBand(445.001, 440, 470, kStep2p5), 445.001); // no rounding
}

TEST(ChannelFrequency, ArrowsStopOnlyExactlyAtTheLimits)
{
    struct Case { double f; bool up; int step; const char* text; };
    // 469.9975 is the top for 2.5 kHz but not for 6.25 kHz, whose top is 469.99375, so the larger
    // step passes it and goes beyond 470.
    const Case cases[] = {
        {469.9975, true, kStep2p5, nullptr},
        {440.0, true, kStep2p5, "440.00250"},
        {440.0, false, kStep2p5, nullptr},
        {440.00625, false, kStep6p25, "440.00000"},
        {469.99375, true, kStep6p25, nullptr},
        {469.9975, true, kStep6p25, "470.00375"},  // off the grid: keeps moving
        {439.0, false, kStep2p5, "438.99750"},
    };
    for (const Case& c : cases) {
        const auto r = ArrowFrequency(c.f, c.up, c.step, 440, 470);
        // A null text means the arrow must give no result.
        if (!c.text)
            EXPECT_FALSE(r.has_value()) << c.f;
        else
            EXPECT_EQ(FormatFrequency(r.value_or(-1), '.'), c.text) << c.f;
    }
}
