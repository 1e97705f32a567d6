/*
 * Checks the conversions between raw codeplan bytes and the list positions or texts that stand for
 * them. The encoders write into a block that already has content, so the tests plant marker values
 * in it and afterwards check both the fields written and the bytes or bits that must survive.
 * Position -1 stands for a list with nothing selected. Input that yields no storable value is
 * handled field by field: some encoders keep the old byte, others store 0.
 */
#include "image/settings_codec.h"

#include <gtest/gtest.h>

using namespace vandrel;

namespace {

// Factory-like global settings with the bits that carry no field set.
std::array<Byte, 16> sampleGlobals()
{
    std::array<Byte, 16> g{};
    g[0] = 194;
    g[1] = 2;
    g[2] = 128 | 0x55; // bits 6..0 have no field
    g[4] = g[5] = g[6] = g[7] = g[8] = 5;
    g[9] = 0x2A;       // PTT ID off, bits 5..0 no field
    g[10] = 0xA0 | 4;  // bits 7..5 no field
    g[11] = 0x60 | 6;
    g[12] = 9;
    g[13] = 128 | 0x33;
    g[15] = 0x77;
    return g;
}

} // namespace

TEST(GlobalSettingsCodec, DecodesPositionsOfEveryList)
{
    auto g = sampleGlobals();
    g[0] = 0x80 | 0x40 | 0x20 | 0x10 | (2 << 2) | 3; // beep, compander, busy lock, beep enable, VOX 2, squelch 3
    g[1] = 0x80 | (7 << 4) | 10;
    g[3] = 0x80 | 0x40 | (2 << 4) | 15;
    g[14] = 0x80 | 0x40;
    g[9] = 0xC0;
    // The digit time is stored as position plus 5, so 20 decodes to position 15.
    g[7] = 20;
    g[8] = 6;
    const auto p = decodeGlobalSettings(g);
    EXPECT_EQ(p.radio, (std::array<int, 12>{0, 1, 7, 2, 10, 2, 1, 15, 1, 3, 2, 1}));
    EXPECT_EQ(p.scan[kScanMode], 1);
    // With bit 6 of byte 3 set, the priority channel is the low four bits plus one: 15 gives 16.
    // Position 0 means off.
    EXPECT_EQ(p.scan[kPriorityCh], 16);
    EXPECT_EQ(p.scan[kRevertCh], 2);
    EXPECT_EQ(p.signal, 1);
    EXPECT_EQ(p.patrol, 1);
    EXPECT_EQ(p.tuneSwitch, 1);
}

TEST(GlobalSettingsCodec, DecodeEdgeValues)
{
    struct Case { std::size_t byte; Byte value; bool scan; int index; int position; const char* what; };
    // The delay and restore bytes count five units per list step, starting at step one: 100 / 5 -
    // 1 = 19. A byte between steps goes to the nearest: 7 / 5 - 1 = 0.4 gives 0, and 8 / 5 - 1 =
    // 0.6 gives 1.
    const Case cases[] = {
        {0, 0x00, false, kSquelch, -1, "squelch bits 0 select nothing"},
        {4, 7, true, kToScanDelay, 0, "1.4 - 1 rounds to 0"},
        {4, 8, true, kToScanDelay, 1, "1.6 - 1 rounds to 1"},
        {5, 100, true, kRestoreTime, 19, "restore time 10.0"},
        {6, 3, true, kLookBack, 0, "look back 0.3"},
        {3, 0x0F, true, kPriorityCh, 0, "channel bits without bit 6 are off"},
        {7, 0, false, kDigitTime, -5, "outside the list: the decoder refuses it"},
    };
    for (const auto& c : cases) {
        auto g = sampleGlobals();
        g[c.byte] = c.value;
        const auto p = decodeGlobalSettings(g);
        // The cast only serves the subscript; index is an int in the table so that the enumerators
        // fit it directly.
        const auto i = static_cast<std::size_t>(c.index);
        EXPECT_EQ(c.scan ? p.scan[i] : p.radio[i], c.position) << c.what;
    }
    // The decoder can return positions outside the list, such as -5 above, so this check separates
    // them from -1, which is allowed. The count itself is already out of range.
    EXPECT_FALSE(listPositionValid(-2, 16));
    EXPECT_TRUE(listPositionValid(-1, 16));
    EXPECT_FALSE(listPositionValid(16, 16));
}

TEST(GlobalSettingsCodec, DecodeThenEncodeKeepsUnusedBitsAndClearsPatrol)
{
    auto g = sampleGlobals();
    g[1] |= 0x80; // patrol enabled
    g[14] = 0x20 | 0x80; // bit 5 has no field and is written 0
    const auto before = g;
    // The same array is source and target: its old content supplies the bits that no position
    // describes.
    encodeGlobalSettings(decodeGlobalSettings(g), g);
    EXPECT_EQ(g[2], before[2]);
    EXPECT_EQ(g[9], before[9]);
    EXPECT_EQ(g[10] & 0xE0, before[10] & 0xE0);
    EXPECT_EQ(g[11] & 0xE0, before[11] & 0xE0);
    EXPECT_EQ(g[12], before[12]);
    EXPECT_EQ(g[13], before[13]);
    EXPECT_EQ(g[15], before[15]);
    // Patrol was decoded from bit 7, yet encoding writes that bit as 0 whatever the position says.
    // The low seven bits come back unchanged.
    EXPECT_EQ(g[1], before[1] & 0x7F);
    EXPECT_EQ(g[14], 0x80);
    for (std::size_t i : {0u, 3u, 4u, 5u, 6u, 7u, 8u})
        EXPECT_EQ(g[i], before[i]) << "byte " << i;
}

TEST(GlobalSettingsCodec, EncodesBusyLockPriorityAndSelectCall)
{
    struct Case { int busy; int priority; int selCall; Byte b0bit5; Byte b14bit6; Byte b3; Byte b2bit7; };
    // The busy lock is spread over two bytes: Signal and Carrier both set bit 5 of byte 0, and
    // Carrier alone adds bit 6 of byte 14.
    const Case cases[] = {
        {2, 16, 0, 0x20, 0x40, 0x40 | 15, 0x80}, // Carrier, CH16, TTS
        {1, 0, 1, 0x20, 0x00, 0x00, 0x00},       // Signal, off, 5 Tone
        {0, 1, -1, 0x00, 0x00, 0x40, 0x80},      // nothing selected counts as TTS
    };
    for (const auto& c : cases) {
        auto g = sampleGlobals();
        auto p = decodeGlobalSettings(g);
        p.radio[kBusyChLock] = c.busy;
        p.scan[kPriorityCh] = c.priority;
        // Scan mode and revert channel share byte 3 with the priority channel. At zero they add no
        // bits, so the whole byte can be compared.
        p.scan[kScanMode] = 0;
        p.scan[kRevertCh] = 0;
        p.radio[kSelectCall] = c.selCall;
        encodeGlobalSettings(p, g);
        EXPECT_EQ(g[0] & 0x20, c.b0bit5);
        EXPECT_EQ(g[14] & 0x40, c.b14bit6);
        EXPECT_EQ(g[3], c.b3);
        EXPECT_EQ(g[2] & 0x80, c.b2bit7);
    }
}

TEST(GlobalSettingsCodec, UnselectedListsSkipTheirStores)
{
    auto g = sampleGlobals();
    auto p = decodeGlobalSettings(g);
    p.radio[kVox] = -1;      // Or -4: skipped
    p.radio[kDigitTime] = -1; // 4: stored
    p.signal = 2;            // 256: skipped, bit 7 clear
    p.tuneSwitch = -1;       // byte 13 kept
    p.radio[kSquelch] = -1;  // Or 0
    const auto before = g;
    encodeGlobalSettings(p, g);
    // Byte 0 starts as 194, which is 0x80 | 0x40 | 2. The old squelch 2 is cleared and the missing
    // selection adds 0, so just the two upper bits remain.
    EXPECT_EQ(g[0], 0x80 | 0x40);
    // -1 + 5 = 4 still fits a byte, so here an empty selection does overwrite the old 5.
    EXPECT_EQ(g[7], 4);
    EXPECT_EQ(g[14] & 0x80, 0);
    EXPECT_EQ(g[13], before[13]);
}

TEST(KeyProgramCodec, Decodes)
{
    struct Case { std::array<Byte, 8> bytes; std::array<int, 6> positions; };
    // The lists at index 3 and 5 run one position lower than the others: 138 is 9 at index 1 but 8
    // at index 5. In the last case 0x0A lacks bit 7 and reads as unassigned, while 0xC7 reads as
    // Monitor just as 192 does.
    const Case cases[] = {
        {{193, 194, 192, 131, 192, 136, 0, 0}, {1, 1, 1, 0, 1, 0}}, // Long keys behind Monitor read as unassigned
        {{131, 138, 134, 131, 135, 138, 0, 0}, {2, 9, 5, 1, 6, 8}},
        {{0, 0x0A, 0xC7, 0x86, 0, 0x86, 0, 0}, {0, 0, 1, 0, 0, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeKeyProgram(c.bytes), c.positions);
}

TEST(KeyProgramCodec, Encodes)
{
    struct Case { std::array<int, 6> positions; std::array<Byte, 6> bytes; bool shortA; bool longA; bool longB; };
    const Case cases[] = {
        {{1, 0, 0, 0, 0, 0}, {193, 194, 0, 0, 0, 0}, false, true, true},   // Emergency Alert pulls its partner
        {{2, 1, 0, 0, 0, 0}, {193, 194, 0, 0, 0, 0}, true, false, true},   // and the other way round
        {{0, 0, 1, 7, 1, 7}, {0, 0, 192, 0, 192, 0}, false, false, false}, // Long keys behind Monitor store 0
        {{0, 0, 0, 1, 0, 0}, {0, 0, 0, 131, 0, 0}, false, false, true},    // Long B "Scan"
        {{9, 9, 9, 8, 9, 8}, {138, 138, 138, 138, 138, 138}, false, false, true},
    };
    for (const auto& c : cases) {
        // The nines show that all six key bytes are written, even with 0, and the last two markers
        // show that the rest of the block is left alone.
        std::array<Byte, 8> k{9, 9, 9, 9, 9, 9, 0x5A, 0xA5};
        const auto r = encodeKeyProgram(c.positions, k);
        EXPECT_EQ((std::array<Byte, 6>{k[0], k[1], k[2], k[3], k[4], k[5]}), c.bytes);
        EXPECT_EQ(k[6], 0x5A);
        EXPECT_EQ(k[7], 0xA5);
        EXPECT_EQ(r.setShortAEmergency, c.shortA);
        EXPECT_EQ(r.setLongAEmergency, c.longA);
        // Long B is disabled only when index 2 holds Monitor (position 1), the same condition that
        // makes its stored code 0.
        EXPECT_EQ(r.longBEnabled, c.longB);
    }
}

TEST(NumberTexts, ParseWithEitherSeparator)
{
    EXPECT_EQ(parseDecimal(u"0.5", u'.'), 0.5);
    EXPECT_EQ(parseDecimal(u"10,0", u','), 10.0);
    // Only the separator passed in is accepted; a dot is not a fallback when the comma is in
    // force.
    EXPECT_FALSE(parseDecimal(u"0.5", u','));
    EXPECT_FALSE(parseDecimal(u"", u'.'));
    EXPECT_FALSE(parseDecimal(u"12x", u'.'));
    EXPECT_EQ(parseWholeNumber(u" 0500 "), 500);
    EXPECT_EQ(parseWholeNumber(u"2.5"), 2);
    EXPECT_EQ(parseWholeNumber(u"-7"), -7);
    // 40000 is past 32767, the largest signed 16-bit value, and gives no number rather than a
    // wrapped one.
    EXPECT_FALSE(parseWholeNumber(u"40000"));
    EXPECT_EQ(formatTenths(5, u','), u"0,5");
    EXPECT_EQ(formatTenths(100, u'.'), u"10.0");
}

TEST(TwoToneCodec, DecodesAndEncodesCells)
{
    for (const char16_t sep : {u'.', u','}) {
        CodeplanImage img;
        // Frequencies are stored low byte first: 117 + 4 * 256 = 1141.
        img.m_ToneFrequencies[0] = 117; // 1141 Hz
        img.m_ToneFrequencies[1] = 4;
        img.m_ToneFrequencies[6] = 128; // above 32767: shown as 0
        img.m_ToneFrequencies[7] = 128;
        // Two rows share a pair. Row index r belongs to pair r / 2 and starts at field 4 * (r %
        // 2), so pair 1, field 4 shows up in cells[3]. Columns 1, 3, 4 and 5 hold the four
        // durations, and columns 0 and 2 the frequencies.
        img.m_TwoToneTimes(1, 4) = 25;  // entry 4, Tone A
        auto cells = decodeTwoToneTable(img, sep);
        EXPECT_EQ(cells[0][0], u"1141");
        EXPECT_EQ(cells[1][2], u"0");
        EXPECT_EQ(cells[3][1], formatTenths(25, sep));

        // Row 3 durations "0.5", "1.0", "0.3", "10.0" go to pair 1, fields 0..3.
        cells[2][1] = formatTenths(5, sep);
        cells[2][3] = formatTenths(10, sep);
        cells[2][4] = formatTenths(3, sep);
        cells[2][5] = formatTenths(100, sep);
        cells[3][5] = std::u16string(u"25") + sep + u"6"; // 256: no byte, kept
        cells[4][0] = u"abc";                            // no number, kept
        // Planted after decoding, so the cells know nothing of these values. They survive only if
        // the encoder skips the two unusable cells.
        img.m_ToneFrequencies[16] = 77;
        img.m_TwoToneTimes(1, 7) = 42;
        encodeTwoToneTimes(cells, sep, img.m_TwoToneTimes);
        encodeTwoToneFrequencies(cells, img.m_ToneFrequencies);
        EXPECT_EQ(img.m_TwoToneTimes(1, 0), 5);
        EXPECT_EQ(img.m_TwoToneTimes(1, 1), 10);
        EXPECT_EQ(img.m_TwoToneTimes(1, 2), 3);
        EXPECT_EQ(img.m_TwoToneTimes(1, 3), 100);
        EXPECT_EQ(img.m_TwoToneTimes(1, 4), 25);
        EXPECT_EQ(img.m_TwoToneTimes(1, 7), 42);
        EXPECT_EQ(img.m_ToneFrequencies[0], 117);
        EXPECT_EQ(img.m_ToneFrequencies[1], 4);
        EXPECT_EQ(img.m_ToneFrequencies[16], 77);
        // The value 32896 was decoded as "0", and encoding stores that 0 over it.
        EXPECT_EQ(img.m_ToneFrequencies[6], 0);
    }
}

TEST(TwoToneCodec, DurationsRoundHalfToEven)
{
    TwoToneCells cells;
    // Fills the frequency columns too, which does no harm because only durations are encoded here.
    for (auto& row : cells)
        row.fill(u"1.0");
    cells[0][1] = u"0.25"; // 2.5 -> 2
    cells[0][3] = u"0.35"; // 3.5 -> 4
    ByteTable<4, 8> t;
    encodeTwoToneTimes(cells, u'.', t);
    EXPECT_EQ(t(0, 0), 2);
    EXPECT_EQ(t(0, 1), 4);
}

TEST(AutoResetCodec, RoundTrip)
{
    std::array<Byte, 8> a{0, 1, 3, 7, 7, 7, 7, 7};
    EXPECT_TRUE(decodeAutoReset(a).off);
    a[0] = 30;
    EXPECT_EQ(decodeAutoReset(a).text, u"30");
    EXPECT_FALSE(decodeAutoReset(a).off);
    // Position 0 takes the byte from the text; position 1, used below, means off and stores 0
    // whatever the text says.
    encodeAutoReset(0, u"255", a);
    EXPECT_EQ(a[0], 255);
    encodeAutoReset(0, u"300", a); // no byte: stays at 0
    EXPECT_EQ(a[0], 0);
    encodeAutoReset(1, u"20", a);
    EXPECT_EQ(a[0], 0);
    encodeAutoReset(0, u"", a);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1], 1);
    EXPECT_EQ(a[7], 7);
}

TEST(FiveToneCodec, CopiesTheChosenStandard)
{
    FiveToneStandardRows rows{};
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t i = 0; i < 33; ++i)
            rows[r][i] = static_cast<std::int16_t>(r * 10 + i);
    CodeplanImage img;
    img.m_AutoResetFiveTone[1] = 99;
    // The result is the row index plus one, leaving 0 for no selection. Columns 0 to 31 fill the
    // tone bytes and column 32 goes to the auto-reset byte.
    EXPECT_EQ(encodeFiveToneStandard(6, rows, img), 7);
    EXPECT_EQ(img.m_AutoResetFiveTone[1], 6 * 10 + 32);
    EXPECT_EQ(img.m_ToneFrequencies[0], 60);
    EXPECT_EQ(img.m_ToneFrequencies[31], 91);

    CodeplanImage none;
    none.m_ToneFrequencies[3] = 5;
    EXPECT_EQ(encodeFiveToneStandard(-1, rows, none), 0);
    EXPECT_EQ(none.m_ToneFrequencies[3], 5);
}

TEST(BandLimitsCodec, EdgesAndConstants)
{
    // The lower edge reads as 128 + 128 * 256 = 32896, too large for a signed 16-bit number, hence
    // "0". The upper one is 214 + 256 = 470.
    std::array<Byte, 8> b{128, 128, 214, 1, 9, 9, 3, 4};
    EXPECT_EQ(decodeBandEdge(b, false), u"0");
    EXPECT_EQ(decodeBandEdge(b, true), u"470");
    encodeBandLimits(u"440", u"x", b);
    // 440 is stored as 184 + 256. The text "x" is no number, so 470 stays. Bytes 4 and 5 are set
    // to 0 and 48 regardless of their old content, and the last two are kept.
    EXPECT_EQ(b, (std::array<Byte, 8>{184, 1, 214, 1, 0, 48, 3, 4}));
}
