/*
 * Builds the factory state of a codeplan image and the table of 5-tone standards. The reset is
 * split in two because the caller decodes the image into its controls in between: the first half
 * fills the arrays, the second stamps the time and empties the embedded info. Inside the first
 * half the band limits come first, since the channel records are computed from them. The tone
 * table is independent of the image and is built once on first use.
 */
#include "image/defaults.h"

#include "image/bytes.h"
#include "image/rounding.h"

#include <algorithm>

namespace vandrel {

namespace {
struct StandardRow {
    std::array<int, 16> tones;
    int duration;
};

// Tones in Hz by tone number, then the duration in ms. Row order matters: the first eleven rows
// line up with kFiveToneStandardNames, and the twelfth has no name there.
constexpr std::array<StandardRow, kFiveToneStandardRows> kStandards = {{
    {{2400, 1060, 1160, 1270, 1400, 1530, 1670, 1830, 2000, 2200, 2800, 810, 970, 885, 2600, 680}, 70},
    {{2400, 1060, 1160, 1270, 1400, 1530, 1670, 1830, 2000, 2200, 885, 810, 740, 680, 970, 2600}, 70},
    {{2200, 970, 1060, 1160, 1270, 1400, 1530, 1670, 1830, 2000, 885, 0, 0, 0, 2400, 0}, 70},
    {{2400, 1060, 1160, 1270, 1400, 1530, 1670, 1830, 2000, 2200, 970, 810, 2800, 885, 2600, 680}, 70},
    {{2200, 970, 1060, 1160, 1270, 1400, 1530, 1670, 1830, 2000, 885, 740, 2600, 885, 2400, 680}, 70},
    {{2200, 970, 1060, 1160, 1270, 1400, 1530, 1670, 1830, 2000, 825, 886, 2600, 856, 2400, 0}, 70},
    {{1981, 1124, 1197, 1275, 1358, 1446, 1540, 1640, 1747, 1860, 2400, 930, 2247, 991, 2110, 1055}, 100},
    {{1981, 1124, 1197, 1275, 1358, 1446, 1540, 1640, 1747, 1860, 2400, 930, 2247, 991, 2110, 1055}, 70},
    {{1981, 1124, 1197, 1275, 1358, 1446, 1540, 1640, 1747, 1860, 1050, 930, 2400, 991, 2110, 0}, 100},
    {{1981, 1124, 1197, 1275, 1358, 1446, 1540, 1640, 1747, 1860, 1055, 930, 2400, 991, 2110, 2247}, 40},
    {{1633, 631, 697, 770, 852, 941, 1040, 1209, 1336, 1477, 1995, 571, 2205, 2437, 1805, 2694}, 70},
    {{600, 741, 882, 1023, 1164, 1305, 1446, 1587, 1728, 1869, 2151, 2433, 2010, 2292, 459, 1091}, 33},
}};
} // namespace

void BuildFiveToneStandards(FiveToneStandards& table)
{
    for (std::size_t r = 0; r < kFiveToneStandardRows; ++r) {
        for (std::size_t t = 0; t < 16; ++t) {
            // Splits a tone into low and high byte: 2400 Hz becomes 96 and 9, as 9 * 256 + 96 =
            // 2400. An entry of 0 gives two zeros.
            table[r][2 * t] = static_cast<std::int16_t>(kStandards[r].tones[t] & 255);
            table[r][2 * t + 1] = static_cast<std::int16_t>(kStandards[r].tones[t] / 256);
        }
        table[r][32] = static_cast<std::int16_t>(kStandards[r].duration);
    }
}

const FiveToneStandards& fiveToneStandards()
{
    // A function-local static is initialised once, even with concurrent first calls, and the
    // returned reference stays valid until program exit.
    static const FiveToneStandards table = [] {
        FiveToneStandards t{};
        BuildFiveToneStandards(t);
        return t;
    }();
    return table;
}

std::array<Byte, 16> defaultChannelRecord(int lowerEdgeMHz)
{
    // 0.00625 has no exact binary form, so the quotient is rounded rather than truncated, which
    // could lose a step. For 440 MHz it is 70400, stored as 0, 19, 1 from low to high byte.
    const auto f = roundHalfEvenToInt(lowerEdgeMHz / 0.00625);
    const Byte lo = static_cast<Byte>(f & 255);
    const Byte mid = static_cast<Byte>((f & 65280) / 256);
    const Byte hi = static_cast<Byte>(f / 65536);
    return {1, lo, mid, hi, 0, 0, 129, lo, mid, hi, 0, 0, 168, 0, 0, 0};
}

void ResetChannelTable(CodeplanImage& image)
{
    // The edge is stored low byte first: 184, 1 is 184 + 256 = 440 MHz.
    const auto record = defaultChannelRecord(JoinBytes(image.m_BandLimits[1], image.m_BandLimits[0]));
    for (std::size_t ch = 0; ch < kChannelCount; ++ch)
        for (std::size_t b = 0; b < record.size(); ++b)
            image.m_ChannelTable(ch, b) = record[b];
    // Has to follow the loop, which writes 1 here; 129 is that 1 with bit 7 added.
    image.m_ChannelTable(0, 0) = 129;
}

void resetTwoToneTableImage(CodeplanImage& image)
{
    image.m_ToneFrequencies = kDefaultTwoToneFrequencies;
    image.m_TwoToneTimes.bytes.fill(kDefaultTwoToneDuration);
    image.m_AutoResetFiveTone[1] = 1;
    image.m_AutoResetFiveTone[2] = 1;
}

void resetImageBeforeDecode(CodeplanImage& image)
{
    // Seven bytes for an eight-byte array, so the copy leaves the last one as it was.
    constexpr std::array<Byte, 7> band = {184, 1, 214, 1, 0, 48, 0}; // 440..470 MHz
    std::copy(band.begin(), band.end(), image.m_BandLimits.begin());
    // Reads the band limits just written; run earlier, it would take its frequencies from the
    // previous band.
    ResetChannelTable(image);

    image.m_GlobalSettings.fill(0);
    image.m_PttIDs.fill(0);
    image.m_EmergencyANI.fill(0);
    image.m_GlobalSettings[0] = 194;
    image.m_GlobalSettings[1] = 2;
    // Sets bit 7, the 2-tone select call flag, to go with the default 2-tone table loaded at the
    // end.
    image.m_GlobalSettings[2] = 128;
    for (std::size_t i = 4; i <= 8; ++i)
        image.m_GlobalSettings[i] = 5;
    image.m_GlobalSettings[13] = 128;

    image.m_KeyProgram.fill(0);
    // Only byte 0 is set here; bytes 1 and 2 follow in resetTwoToneTableImage.
    image.m_AutoResetFiveTone[0] = 0;
    resetTwoToneTableImage(image);
}

void resetImageAfterDecode(CodeplanImage& image, const LocalDateTime& now)
{
    StampLastProgrammingTime(image, now);
    // Leaves a vector of size 0, not kEmbeddedInfoBytes zeros, so code that indexes it after a
    // reset must look at its size first.
    image.m_EmbeddedInfo.clear();
}

void resetImageToDefaults(CodeplanImage& image, const LocalDateTime& now)
{
    // Runs the halves back to back, with no control steps between; a caller that has controls to
    // refresh calls the two halves itself.
    resetImageBeforeDecode(image);
    resetImageAfterDecode(image, now);
}

} // namespace vandrel
