/*
 * Checks the factory values against numbers written out by hand: the channel table, the five-tone
 * standards, the two-tone table and the reset of a whole image. Channel records depend on the
 * lower band edge in the first two bytes of m_BandLimits, so the edge has to be set before the
 * table is built. Arrays are filled with a marker value beforehand where a test has to show which
 * bytes a reset leaves alone.
 */
#include "image/defaults.h"

#include "image/bytes.h"

#include <gtest/gtest.h>

using namespace vandrel;

namespace {
// Each symbol takes two bytes, low byte first, so symbol 15 ends at byte 31.
int tone(const FiveToneStandards& t, std::size_t row, std::size_t symbol)
{
    return t[row][2 * symbol] + 256 * t[row][2 * symbol + 1];
}
} // namespace

TEST(Defaults, ChannelTableHoldsTheRecordOfTheLowerEdgeWithChannelOneInUse)
{
    CodeplanImage img;
    // 184 + 256 * 1 = 440, and 440 * 160 = 70400, which is 0, 19, 1 with the low byte first. These
    // three bytes stand at 1 to 3 and again at 7 to 9 of the expected record.
    img.m_BandLimits[0] = 184; // 440 MHz
    img.m_BandLimits[1] = 1;
    ResetChannelTable(img);

    const std::array<Byte, 16> expected = {1, 0, 19, 1, 0, 0, 129, 0, 19, 1, 0, 0, 168, 0, 0, 0};
    for (std::size_t ch = 0; ch < 16; ++ch)
        for (std::size_t b = 0; b < 16; ++b) {
            // Only byte 0 tells the channels apart: the first channel has bit 7 set on top of the
            // 1, which gives 129.
            const Byte want = (ch == 0 && b == 0) ? 129 : expected[b];
            EXPECT_EQ(img.m_ChannelTable(ch, b), want) << "channel " << ch << " byte " << b;
        }
}

TEST(Defaults, ChannelRecordCountIs160StepsPerMegahertz)
{
    struct Case { int mhz; Byte b1, b2, b3; };
    // 470 * 160 = 75200 = 0x125C0, stored as C0, 25, 01. The last case is the largest edge that is
    // still taken as it stands, and its count still fits into three bytes.
    const Case cases[] = {
        {0, 0, 0, 0},
        {136, 0x00, 0x55, 0x00},   // 21760
        {470, 0xC0, 0x25, 0x01},   // 75200
        {32767, 0x60, 0xFF, 0x4F}, // 5242720
    };
    for (const auto& c : cases) {
        const auto r = defaultChannelRecord(c.mhz);
        EXPECT_EQ(r[1], c.b1) << c.mhz;
        EXPECT_EQ(r[2], c.b2) << c.mhz;
        EXPECT_EQ(r[3], c.b3) << c.mhz;
        EXPECT_EQ(r[7], c.b1);
        EXPECT_EQ(r[8], c.b2);
        EXPECT_EQ(r[9], c.b3);
    }
    // An edge stored above 32767 joins as 0.
    CodeplanImage img;
    // 128 + 256 * 128 = 32896, which is over the limit, so the record gets the count for 0 MHz.
    img.m_BandLimits[0] = 128;
    img.m_BandLimits[1] = 128;
    ResetChannelTable(img);
    EXPECT_EQ(img.m_ChannelTable(5, 1), 0);
    EXPECT_EQ(img.m_ChannelTable(5, 3), 0);
}

TEST(Defaults, FiveToneStandardsSpotChecks)
{
    const FiveToneStandards& t = fiveToneStandards();
    EXPECT_EQ(tone(t, 0, 0), 2400);   // ZVEI1 symbol 0
    EXPECT_EQ(tone(t, 0, 15), 680);
    EXPECT_EQ(tone(t, 2, 11), 0);     // ZVEI3 leaves symbol 11 undefined
    EXPECT_EQ(tone(t, 5, 11), 886);   // PDZVEI
    EXPECT_EQ(tone(t, 10, 1), 631);   // NATEL
    EXPECT_EQ(tone(t, 11, 14), 459);  // the row nobody offers
    EXPECT_EQ(t[6][0], 1981 & 255);
    EXPECT_EQ(t[6][1], 1981 / 256);

    // The duration is the single byte 32, directly behind the 16 two-byte symbols.
    const int durations[12] = {70, 70, 70, 70, 70, 70, 100, 70, 100, 40, 70, 33};
    for (std::size_t r = 0; r < 12; ++r)
        EXPECT_EQ(t[r][32], durations[r]) << "row " << r;

    // Starts zeroed, so a nonzero byte that the build failed to write would differ from the shared
    // table.
    FiveToneStandards built{};
    BuildFiveToneStandards(built);
    EXPECT_EQ(built, t);
    EXPECT_EQ(kFiveToneStandardNames[9], "EEA");
}

TEST(Defaults, TwoToneTableBytesAreTheTonesOfTheEightEntries)
{
    const int toneA[8] = {400, 456, 520, 593, 675, 770, 878, 1001};
    const int toneB[8] = {1141, 1301, 1483, 1690, 1927, 2197, 2504, 2855};
    CodeplanImage img;
    // The 9s mark which bytes are written: this reset sets bytes 1 and 2 to 1 and leaves the other
    // six alone.
    img.m_AutoResetFiveTone = {9, 9, 9, 9, 9, 9, 9, 9};
    resetTwoToneTableImage(img);
    for (int e = 0; e < 8; ++e) {
        // Each entry has four bytes, two for tone A and then two for tone B, so entry 7 uses bytes
        // 28 to 31.
        EXPECT_EQ(JoinBytes(img.m_ToneFrequencies[4 * e + 1], img.m_ToneFrequencies[4 * e]), toneA[e]);
        EXPECT_EQ(JoinBytes(img.m_ToneFrequencies[4 * e + 3], img.m_ToneFrequencies[4 * e + 2]), toneB[e]);
    }
    for (Byte b : img.m_TwoToneTimes.bytes)
        EXPECT_EQ(b, 5);
    EXPECT_EQ(img.m_AutoResetFiveTone, (std::array<Byte, 8>{9, 1, 1, 9, 9, 9, 9, 9}));
}

TEST(Defaults, ResetWritesTheFactoryImageAndKeepsWhatItDoesNotOwn)
{
    CodeplanImage img;
    img.m_BandLimits.fill(0xAA);
    img.m_GlobalSettings.fill(0xAA);
    img.m_KeyProgram.fill(0xAA);
    img.m_PttIDs.fill(0xAA);
    img.m_EmergencyANI.fill(0xAA);
    img.m_AutoResetFiveTone.fill(0xAA);
    img.m_FiveToneCodes.bytes.fill(0xAA);
    img.m_RadioID.fill(0xAA);
    img.m_RadioVersion.fill(0xAA);
    img.m_PatrolRegister.fill(0xAA);

    resetImageToDefaults(img, {2026, 12, 17, 9, 5, 7});

    // 184, 1 is 440 and 214, 1 is 470, low byte first. The last byte keeps its marker because the
    // reset writes only seven of the eight.
    EXPECT_EQ(img.m_BandLimits, (std::array<Byte, 8>{184, 1, 214, 1, 0, 48, 0, 0xAA}));
    EXPECT_EQ(img.m_GlobalSettings,
              (std::array<Byte, 16>{194, 2, 128, 0, 5, 5, 5, 5, 5, 0, 0, 0, 0, 128, 0, 0}));
    EXPECT_EQ(img.m_KeyProgram, (std::array<Byte, 8>{}));
    EXPECT_EQ(img.m_PttIDs, (std::array<Byte, 16>{}));
    EXPECT_EQ(img.m_EmergencyANI, (std::array<Byte, 8>{}));
    // Byte 0 becomes 0 here, although the two-tone reset alone leaves it as it was.
    EXPECT_EQ(img.m_AutoResetFiveTone, (std::array<Byte, 8>{0, 1, 1, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(img.m_ToneFrequencies, kDefaultTwoToneFrequencies);
    EXPECT_EQ(img.m_ChannelTable(0, 0), 129);
    // Guards the order inside the reset. The marker bytes would join to 0xAAAA = 43690, which
    // counts as edge 0, so a table built before the band limits were set would hold 0 here.
    EXPECT_EQ(img.m_ChannelTable(15, 3), 1);
    // Month, day and time parts are padded to two digits: 9, 5, 7 gives 090507.
    EXPECT_EQ(std::string(img.gLastProgrammingTime.begin(), img.gLastProgrammingTime.begin() + 14),
              "20261217090507");
    EXPECT_TRUE(img.m_EmbeddedInfo.empty());

    // Not the reset's.
    for (Byte b : img.m_FiveToneCodes.bytes) EXPECT_EQ(b, 0xAA);
    EXPECT_EQ(img.m_RadioID[0], 0xAA);
    EXPECT_EQ(img.m_RadioVersion[7], 0xAA);
    EXPECT_EQ(img.m_PatrolRegister[3], 0xAA);
}
