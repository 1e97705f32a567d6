/*
 * Checks the conversion between the 16-byte channel records of a codeplan image and the texts of a
 * channel row, in both directions. DecodeChannelRow fills optional cells from a record,
 * EncodeChannelRow writes texts over the bytes already there, and textsOf turns the result of the
 * first into the input of the second. The tables of cases start from one default record and change
 * a few bytes or cells; random images then test the round trip and arbitrary content. Bit 7 of
 * global settings byte 2 picks the select-call system, so it has to be set before either direction
 * runs.
 */
#include "image/channel_record.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace vandrel;

namespace {

// The factory default record at 440 MHz: 70400 steps of 6.25 kHz both ways,
// tones and calls off, "OR", high power permitted, wide band.
void putDefaultRecord(CodeplanImage& image, int c, bool inUse)
{
    // Bytes 0 and 6 are the receive and transmit flags, each followed by a step count, low byte
    // first: 00 13 01 is 0x011300 = 70400, times 6.25 kHz = 440 MHz. The low two flag bits hold
    // the step, 1 for 6.25 kHz. Bit 7 means "in use" in byte 0 and "may transmit" in byte 6, so a
    // record not in use still has its transmitter on. In byte 12, 0xA8 is "OR" (0x80), "Permit"
    // (0x20) and wide band (0x08).
    const Byte record[16] = {Byte(inUse ? 0x81 : 0x01), 0x00, 0x13, 0x01, 0, 0, 0x81, 0x00,
                             0x13, 0x01, 0, 0, 0xA8, 0, 0, 0};
    for (std::size_t b = 0; b < 16; ++b)
        image.m_ChannelTable(static_cast<std::size_t>(c), b) = record[b];
}

// Only channel 0 is marked in use; the other fifteen hold the same settings with bit 7 of byte 0
// clear.
CodeplanImage defaultImage(bool twoTone)
{
    CodeplanImage image;
    for (int c = 0; c < 16; ++c)
        putDefaultRecord(image, c, c == 0);
    // With the bit set, record bytes 13 to 15 hold the 2-tone entries and the group; with it
    // clear, codes and group come from m_FiveToneCodes.
    image.m_GlobalSettings[2] = twoTone ? 0x80 : 0x00;
    return image;
}

// A cell the decoder left unset gets no entry. Looking it up later with cells[col] yields an empty
// string, so the comparison fails with a readable message instead of dereferencing an empty
// optional.
std::map<int, std::string> decodedCells(const ChannelRowDecode& d)
{
    std::map<int, std::string> cells;
    for (int k = 1; k < kChannelColumns; ++k)
        if (d.cells[k])
            cells[k] = *d.cells[k];
    return cells;
}

// Unset cells become empty texts and unset flags become false, so even a row whose decoding
// stopped early can be handed to the encoder.
ChannelRowTexts textsOf(const ChannelRowDecode& d)
{
    ChannelRowTexts row;
    for (int k = 1; k < kChannelColumns; ++k)
        row.cells[k] = d.cells[k].value_or("");
    row.noChannel = d.noChannel.value_or(false);
    row.noTx = d.noTx.value_or(false);
    return row;
}

} // namespace

TEST(ChannelRecordDecode, FactoryDefaultRows)
{
    const CodeplanImage image = defaultImage(true);
    const ChannelVocabulary v('.');
    // Indexed by column number, so entry 0 is filler and the loop starts at 1.
    const char* expected[15] = {"",    "440.00000", "6.25",   "OFF", "OFF", "OR",  "OFF", "440.00000",
                                "6.25", "OFF",      "OFF",    "Permit", "OFF", "25", "OFF"};
    for (int c = 0; c < 16; ++c) {
        const auto d = DecodeChannelRow(image, c, v);
        ASSERT_TRUE(d.ok);
        for (int k = 1; k < 15; ++k)
            EXPECT_EQ(d.cells[k].value_or("?"), expected[k]) << c << "/" << k;
        EXPECT_EQ(*d.noChannel, c != 0);
        EXPECT_FALSE(*d.noTx);
        EXPECT_TRUE(d.tailCutGrey);
    }
}

// Each case: bytes set on a default record of channel index c (and its
// 5-tone row), the select-call system, the separator, and cells expected.
TEST(ChannelRecordDecode, RecordExamples)
{
    struct Case {
        const char* name;
        int c;
        bool twoTone;
        char sep;
        std::map<int, int> record;     // byte -> value
        // Two channels share a row: the even one starts at byte 0, the odd one at byte 8. From
        // there come three bytes of receive code and three of transmit code, which puts the
        // transmit code of channel 1 in bytes 11 to 13. The high nibble of the last transmit byte
        // is the group number.
        std::map<int, int> fiveTone;   // byte of row c / 2 -> value
        std::map<int, std::string> cells;
        // True as long as the receive tone is off and the tail cut bit (0x40 of byte 12) is clear.
        // A transmit tone alone does not change it, as "CTCSS last" shows.
        bool grey = true;
    };
    // Bytes 80 AF 02 make 0x02AF80 = 176000, times 2.5 kHz = 440 MHz. In the flags, 0x10 turns the
    // tone on, 0x20 makes it CTCSS and 0x40 gives DCS its normal polarity. DCS nibbles are summed
    // as decimal digits without a check, so A0 00 reads 10 x 10 = 100. A 5-tone code starts at the
    // low nibble of its third byte and ends at the low nibble of its first; a nibble of 10 there
    // prints as two characters, hence "5T 000010".
    const Case cases[] = {
        {"2.5 kHz count", 0, true, '.', {{0, 0x80}, {1, 0x80}, {2, 0xAF}, {3, 0x02}}, {},
         {{1, "440.00000"}, {2, "2.5"}}},
        {"high byte whole", 0, true, '.', {{0, 0x80}, {1, 0}, {2, 0}, {3, 5}}, {}, {{1, "819.20000"}}},
        {"step bits 2, inverted DCS", 0, true, '.', {{0, 0x92}, {4, 0x23}, {5, 0xF0}}, {},
         {{1, "000.00000"}, {2, "6.25"}, {3, "-DCS023"}}, false},
        {"CTCSS first", 0, true, '.', {{0, 0xB1}, {4, 1}}, {}, {{3, "CTC67.0"}}, false},
        {"CTCSS 38", 0, true, '.', {{0, 0xB1}, {4, 38}}, {}, {{3, "CTC250.3"}}, false},
        {"CTCSS last", 0, true, '.', {{6, 0xB1}, {10, 39}}, {}, {{9, "CTC69.3"}}},
        {"normal DCS", 0, true, '.', {{0, 0xD1}, {4, 0x23}, {5, 0xF0}}, {}, {{3, "DCS023"}}, false},
        {"DCS 754", 0, true, '.', {{6, 0xD1}, {10, 0x54}, {11, 0x07}}, {}, {{9, "DCS754"}}},
        {"DCS nibble above 9", 0, true, '.', {{0, 0xD1}, {4, 0xA0}, {5, 0}}, {}, {{3, "DCS100"}}, false},
        {"5-tone code", 0, false, '.', {{0, 0x85}}, {{0, 0x45}, {1, 0x23}, {2, 0x01}}, {{4, "5T 12345"}}},
        {"5-tone nibble 10", 0, false, '.', {{0, 0x85}}, {{0, 0x0A}, {1, 0}, {2, 0}}, {{4, "5T 000010"}}},
        {"5-tone odd tx code", 1, false, '.', {{6, 0x85}}, {{11, 0x89}, {12, 0x67}, {13, 0x05}},
         {{10, "5T 56789"}, {14, "OFF"}}},
        {"TTS entry", 0, true, '.', {{0, 0x85}, {13, 3}}, {}, {{4, "TTS 3"}}},
        {"TTS entry 0", 0, true, '.', {{0, 0x85}, {13, 0}}, {}, {{4, "TTS 0"}}},
        {"select call off", 0, true, '.', {{0, 0x81}, {13, 3}, {14, 5}}, {}, {{4, "OFF"}, {10, "OFF"}}},
        {"group Tone A", 0, true, '.', {{15, 0x11}}, {}, {{14, "Tone A"}}},
        {"group Tone A low nibble", 0, true, '.', {{15, 0x01}}, {}, {{14, "Tone A"}}},
        {"group Tone B", 0, true, '.', {{15, 0x22}}, {}, {{14, "Tone B"}}},
        {"5-tone group odd", 1, false, '.', {}, {{13, 0x3F}, {10, 0xF0}}, {{14, "5T 3"}}},
        {"5-tone group off", 1, false, '.', {}, {{13, 0x0F}, {10, 0xF0}}, {{14, "OFF"}}},
        {"5-tone group even", 2, false, '.', {}, {{5, 0x40}}, {{14, "5T 4"}}},
        {"tail cut on", 0, true, '.', {{12, 0x40}}, {}, {{6, "ON"}, {5, "AND"}, {11, "Prohibit"}, {13, "12.5"}},
         false},
        {"tail cut off, tone on", 0, true, '.', {{0, 0x91}, {4, 0x23}}, {}, {{6, "OFF"}}, false},
        {"ptt id", 0, true, '.', {{12, 0x10}}, {}, {{12, "ON"}}},
        {"comma locale", 0, true, ',', {{0, 0xB0}, {1, 0x80}, {2, 0xAF}, {3, 0x02}, {4, 1}, {6, 0x81}, {12, 0}}, {},
         {{1, "440,00000"}, {2, "2,5"}, {8, "6,25"}, {3, "CTC67,0"}, {13, "12,5"}}, false},
    };
    for (const Case& k : cases) {
        CodeplanImage image = defaultImage(k.twoTone);
        for (auto [b, value] : k.record)
            image.m_ChannelTable(static_cast<std::size_t>(k.c), static_cast<std::size_t>(b)) = Byte(value);
        for (auto [b, value] : k.fiveTone)
            image.m_FiveToneCodes(static_cast<std::size_t>(k.c / 2), static_cast<std::size_t>(b)) = Byte(value);
        const auto d = DecodeChannelRow(image, k.c, ChannelVocabulary(k.sep));
        ASSERT_TRUE(d.ok) << k.name;
        auto cells = decodedCells(d);
        for (const auto& [col, text] : k.cells)
            EXPECT_EQ(cells[col], text) << k.name << " column " << col;
        EXPECT_EQ(d.tailCutGrey, k.grey) << k.name;
    }
}

// The low nibble has a text for 0, 1 and 2 only. A 3 leaves the cell unset but does not fail the
// row, unlike a bad CTCSS number.
TEST(ChannelRecordDecode, UnknownGroupNibbleLeavesTheCell)
{
    CodeplanImage image = defaultImage(true);
    image.m_ChannelTable(0, 15) = 0x03;
    const auto d = DecodeChannelRow(image, 0, ChannelVocabulary('.'));
    EXPECT_TRUE(d.ok);
    EXPECT_FALSE(d.cells[kColGroupCall].has_value());
}

TEST(ChannelRecordDecode, CtcssNumberOutOfRangeStopsAtThatCell)
{
    // Valid numbers run from 1 to 39, so these are the nearest wrong ones on each side.
    for (int tone : {0, 40}) {
        CodeplanImage image = defaultImage(true);
        image.m_ChannelTable(0, 0) = 0xB1;
        image.m_ChannelTable(0, 4) = Byte(tone);
        auto d = DecodeChannelRow(image, 0, ChannelVocabulary('.'));
        EXPECT_FALSE(d.ok);
        EXPECT_EQ(d.failedColumn, kColRxTone);
        EXPECT_TRUE(d.cells[kColRxStep].has_value());
        EXPECT_FALSE(d.cells[kColRxTone].has_value());
        // The transmit flag is read after the receive tone, so a stop there leaves it unknown.
        EXPECT_FALSE(d.noTx.has_value());

        image = defaultImage(true);
        image.m_ChannelTable(0, 6) = 0xB1;
        image.m_ChannelTable(0, 10) = Byte(tone);
        d = DecodeChannelRow(image, 0, ChannelVocabulary('.'));
        EXPECT_EQ(d.failedColumn, kColTxTone);
        // This time the receive half and the transmit flag were done before the stop. The combo
        // cell is still unset because it is decoded after the transmit tone.
        EXPECT_TRUE(d.noTx.has_value());
        EXPECT_FALSE(d.cells[kColTxTone].has_value());
        EXPECT_FALSE(d.cells[kColCombo].has_value());
    }
}

TEST(ChannelVocabulary, TablesAndTheToneList)
{
    const ChannelVocabulary v('.');
    // "OFF", 39 CTCSS tones, 83 DCS codes and the same 83 inverted: 1 + 39 + 83 + 83 = 206. An
    // inverted code therefore sits 83 places after its normal one, 40 + 83 = 123 for 023.
    ASSERT_EQ(v.toneList.size(), 206u);
    EXPECT_EQ(v.toneList[0], "OFF");
    EXPECT_EQ(v.toneList[1], "CTC67.0");
    // Number 39 stands out of pitch order, after 250.3 at 38. Sorting the list would change which
    // tone a stored number means.
    EXPECT_EQ(v.toneList[39], "CTC69.3");
    EXPECT_EQ(v.toneList[40], "DCS023");
    EXPECT_EQ(v.toneList[122], "DCS754");
    EXPECT_EQ(v.toneList[123], "-DCS023");
    EXPECT_EQ(v.toneList[205], "-DCS754");
    EXPECT_EQ(v.m_CtcssNames[11], "CTC100.0");
    EXPECT_EQ(ChannelVocabulary(',').m_CtcssNames[37], "CTC250,3");
    // The second byte gives the hundreds through its low nibble alone, so F0 adds nothing and the
    // code is padded to "023".
    EXPECT_EQ(FormatDcsCode(0x54, 0x07), "754");
    EXPECT_EQ(FormatDcsCode(0x23, 0xF0), "023");
}

// Each case: cell texts written over a default row, then the bytes expected.
TEST(ChannelRecordEncode, CellExamples)
{
    struct Case {
        const char* name;
        int c;
        bool twoTone;
        char sep;
        std::map<int, int> before;         // record bytes set before the pass
        std::map<int, std::string> cells;  // cells changed from the default row
        std::map<int, int> record;         // record bytes expected
        std::map<int, int> fiveTone = {};  // bytes of row c / 2 expected
        std::map<int, int> fiveBefore = {};
    };
    // 440.0123 MHz is 176004.92 steps of 2.5 kHz and is stored as 176005 = 0x02AF85; 440.00125 MHz
    // is 176000.5 steps and goes to the even 176000. A number too big for its field is stored by
    // its last digit: an entry has a byte, so 255 stays and 256 gives 6; a group has a nibble, so
    // 12 stays and 16 gives 6. A 5-tone group goes into the third byte of both codes, 05 and F6
    // becoming 35 and 36 for group 3.
    const Case cases[] = {
        {"2.5 kHz", 0, true, '.', {}, {{2, "2.5"}, {1, "440.00000"}}, {{0, 0x80}, {1, 0x80}, {2, 0xAF}, {3, 0x02}}},
        {"6.25 kHz", 0, true, '.', {}, {{1, "136.00625"}}, {{0, 0x81}, {1, 0x01}, {2, 0x55}, {3, 0x00}}},
        {"off-step rounds", 0, true, '.', {}, {{2, "2.5"}, {1, "440.0123"}}, {{1, 0x85}, {2, 0xAF}, {3, 0x02}}},
        {"half step to even", 0, true, '.', {}, {{2, "2.5"}, {1, "440.00125"}}, {{1, 0x80}, {2, 0xAF}}},
        {"R3 upper bits cleared", 0, true, '.', {{3, 0xFD}}, {}, {{3, 0x01}}},
        {"step bits 3 stored as 1", 0, true, '.', {{0, 0x83}}, {{1, "000.00000"}},
         {{0, 0x81}, {1, 0}, {2, 0}, {3, 0}}},
        {"CTC67.0", 0, true, '.', {}, {{3, "CTC67.0"}}, {{0, 0xB1}, {4, 1}}},
        {"CTC69.3 tx", 0, true, '.', {}, {{9, "CTC69.3"}}, {{6, 0xB1}, {10, 39}}},
        {"DCS754", 0, true, '.', {{5, 0xF0}}, {{3, "DCS754"}}, {{0, 0xD1}, {4, 0x54}, {5, 0x07}}},
        {"-DCS023", 0, true, '.', {}, {{3, "-DCS023"}}, {{0, 0x91}, {4, 0x23}, {5, 0x00}}},
        {"OFF keeps tone bytes", 0, true, '.', {{0, 0xB1}, {4, 12}, {5, 9}}, {{3, "OFF"}},
         {{0, 0x81}, {4, 12}, {5, 9}}},
        {"TTS 8", 0, true, '.', {}, {{4, "TTS 8"}}, {{0, 0x85}, {13, 8}}},
        {"TTS 12 whole", 0, true, '.', {}, {{4, "TTS 12"}}, {{0, 0x85}, {13, 12}}},
        {"TTS 255 whole", 0, true, '.', {}, {{10, "TTS 255"}}, {{6, 0x85}, {14, 255}}},
        {"TTS 256 by its last digit", 0, true, '.', {}, {{4, "TTS 256"}}, {{0, 0x85}, {13, 6}}},
        {"other T text by its last digit", 0, true, '.', {}, {{4, "T12"}}, {{0, 0x85}, {13, 2}}},
        {"select call off keeps code", 1, false, '.', {{0, 0x85}, {13, 4}}, {{4, "OFF"}}, {{0, 0x81}, {13, 0}},
         {{8, 0x45}}, {{8, 0x45}}},
        {"5-tone rx odd", 3, false, '.', {}, {{4, "5T 12345"}, {14, "Tone A"}}, {{0, 0x85}},
         {{8, 0x45}, {9, 0x23}, {10, 0xA1}}, {{10, 0xA7}}},
        {"5-tone tx even", 2, false, '.', {}, {{10, "5T 98760"}, {14, "5T 1"}}, {{6, 0x85}},
         {{3, 0x60}, {4, 0x87}, {5, 0x19}, {2, 0x10}}},
        {"Tone B", 0, true, '.', {}, {{14, "Tone B"}}, {{15, 0x22}}},
        {"group OFF under 2-tone", 0, true, '.', {{15, 0x11}}, {{14, "OFF"}}, {{15, 0}}},
        {"5-tone text under 2-tone", 0, true, '.', {{15, 0x11}}, {{14, "5T 3"}}, {{15, 0}}},
        {"5-tone group", 4, false, '.', {{15, 0x22}}, {{14, "5T 3"}}, {{15, 0x22}}, {{2, 0x35}, {5, 0x36}},
         {{2, 0x05}, {5, 0xF6}}},
        {"5-tone group 12 whole", 4, false, '.', {}, {{14, "5T 12"}}, {}, {{2, 0xC5}, {5, 0xC6}},
         {{2, 0x05}, {5, 0x06}}},
        {"5-tone group 16 by its last digit", 4, false, '.', {}, {{14, "5T 16"}}, {}, {{2, 0x65}, {5, 0x66}},
         {{2, 0x05}, {5, 0x06}}},
        {"5-tone group off", 4, false, '.', {}, {{14, "OFF"}}, {}, {{2, 0x05}, {5, 0x06}}, {{2, 0x75}, {5, 0x76}}},
        {"narrow band, kept bits", 0, true, '.', {{0, 0x89}, {6, 0x09}, {12, 0xAF}}, {{13, "12.5"}},
         {{0, 0x89}, {6, 0x89}, {12, 0xA7}}},
        {"all flags of byte 12", 0, true, '.', {{12, 0}},
         {{5, "OR"}, {6, "ON"}, {11, "Permit"}, {12, "ON"}, {13, "25"}}, {{12, 0xF8}}},
        {"comma locale", 0, true, ',', {}, {{1, "440,01250"}, {2, "2,5"}, {3, "CTC67,0"}, {13, "12,5"}},
         {{0, 0xB0}, {1, 0x85}, {2, 0xAF}, {3, 0x02}, {4, 1}, {12, 0xA0}}},
        {"no Tx", 0, true, '.', {}, {}, {{6, 0x01}}},
    };
    for (const Case& k : cases) {
        const ChannelVocabulary v(k.sep);
        CodeplanImage image = defaultImage(k.twoTone);
        const std::size_t c = static_cast<std::size_t>(k.c);
        for (auto [b, value] : k.before)
            image.m_ChannelTable(c, static_cast<std::size_t>(b)) = Byte(value);
        for (auto [b, value] : k.fiveBefore)
            image.m_FiveToneCodes(c / 2, static_cast<std::size_t>(b)) = Byte(value);
        // The row is decoded from a fresh default image, not from the one just prepared. The bytes
        // set beforehand thus never reach the texts, and the result shows whether the encoder
        // kept, cleared or overwrote them.
        ChannelRowTexts row = textsOf(DecodeChannelRow(defaultImage(k.twoTone), 0, v));
        row.noChannel = false;
        // The case table has no field for this flag, so the case is found by its name; renaming it
        // there without changing this line would leave byte 6 at 0x81.
        row.noTx = std::string(k.name) == "no Tx";
        for (const auto& [col, text] : k.cells)
            row.cells[col] = text;
        EncodeChannelRow(image, k.c, row, v);
        for (auto [b, value] : k.record)
            EXPECT_EQ(image.m_ChannelTable(c, static_cast<std::size_t>(b)), value) << k.name << " byte " << b;
        for (auto [b, value] : k.fiveTone)
            EXPECT_EQ(image.m_FiveToneCodes(c / 2, static_cast<std::size_t>(b)), value)
                << k.name << " 5-tone byte " << b;
    }
}

// EncodeChannelTable stores in settings byte 12 the number of rows whose noChannel is false.
// Taking a channel out of use clears bit 7 of its byte 0 but does not blank the record.
TEST(ChannelRecordEncode, CountsChannelsInUse)
{
    const ChannelVocabulary v('.');
    CodeplanImage image = defaultImage(true);
    std::array<ChannelRowTexts, kChannelCount> rows;
    for (int c = 0; c < 16; ++c)
        rows[c] = textsOf(DecodeChannelRow(image, c, v));
    for (auto& r : rows)
        r.noChannel = true;
    EncodeChannelTable(image, rows, v);
    EXPECT_EQ(image.m_GlobalSettings[12], 0);
    for (std::size_t c = 0; c < 16; ++c) {
        EXPECT_EQ(image.m_ChannelTable(c, 0) & 0x80, 0);
        EXPECT_EQ(image.m_ChannelTable(c, 2), 0x13); // still encoded from the cells
    }
    rows[7].noChannel = false;
    EncodeChannelTable(image, rows, v);
    EXPECT_EQ(image.m_GlobalSettings[12], 1);
    EXPECT_EQ(image.m_ChannelTable(7, 0) & 0x80, 0x80);
}

// An unreadable text must leave both the value bytes and the flag bits of its field. The record
// therefore starts with a tone and a call switched on, where a cleared bit would show. One letter
// among the digits rejects a 5-tone code as a whole.
TEST(ChannelRecordEncode, UnreadableTextsLeaveTheirFields)
{
    const ChannelVocabulary v('.');
    CodeplanImage image = defaultImage(false);
    image.m_ChannelTable(0, 0) = 0xB5;  // CTCSS on, select call on
    image.m_ChannelTable(0, 4) = 7;
    image.m_FiveToneCodes(0, 0) = 0x45;
    // Copied first because the encoder changes the image in place.
    const CodeplanImage before = image;
    ChannelRowTexts row = textsOf(DecodeChannelRow(image, 0, v));
    row.cells[kColRxFreq] = "abc";
    row.cells[kColRxTone] = "CTC999.9";
    row.cells[kColRxSelCall] = "5T 12a45";
    row.cells[kColTxTone] = "XYZ";
    row.cells[kColGroupCall] = "5T x";
    EncodeChannelRow(image, 0, row, v);
    EXPECT_EQ(image.m_ChannelTable, before.m_ChannelTable);
    EXPECT_EQ(image.m_FiveToneCodes, before.m_FiveToneCodes);
}

// Decoding a record inside the encoder's domain and encoding it again keeps
// every shown field; only the bytes the encoder normalises may change.
TEST(ChannelRecordRoundTrip, DecodeThenEncodeReproducesRecords)
{
    // The fixed seed makes a failure repeat with the same standard library; another library may
    // map the same engine output to other numbers.
    std::mt19937 rng(1234);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (char sep : {'.', ','}) {
        const ChannelVocabulary v(sep);
        for (int round = 0; round < 200; ++round) {
            CodeplanImage image;
            const bool twoTone = pick(0, 1) == 1;
            // The lower seven bits are random because the encoder has to leave them alone.
            image.m_GlobalSettings[2] = Byte(twoTone ? 0x80 | pick(0, 127) : pick(0, 127));
            // Nibbles stay at 9 or below, since a 10 would decode to two characters and could not
            // come back as the same bytes.
            for (auto& b : image.m_FiveToneCodes.bytes)
                b = Byte(pick(0, 9) * 16 + pick(0, 9));
            // Group numbers above 9 (the high nibble of the transmit code's third byte).
            for (std::size_t p = 0; p < 8; ++p)
                for (std::size_t b : {5u, 13u})
                    image.m_FiveToneCodes(p, b) = Byte(pick(0, 15) * 16 + pick(0, 9));
            for (std::size_t c = 0; c < 16; ++c) {
                auto R = [&](std::size_t b) -> Byte& { return image.m_ChannelTable(c, b); };
                for (std::size_t flags : {0u, 6u}) {
                    const std::size_t tone = flags == 0 ? 4 : 10;
                    R(flags) = Byte(pick(0, 255) & 0xFD);  // step bits 0 or 1
                    // 18 bits end at 262143 = 0x03FFFF, so the third count byte never exceeds 3.
                    const int count = pick(0, (1 << 18) - 1);
                    R(flags + 1) = Byte(count & 0xFF);
                    R(flags + 2) = Byte((count >> 8) & 0xFF);
                    R(flags + 3) = Byte(count >> 16);
                    // The kind bit decides which numbers are allowed. A CTCSS number outside 1..39
                    // would stop the decoding, while a DCS nibble above 9 would carry: A0 00 reads
                    // as 100 and would be written back as 00 01.
                    if (R(flags) & 0x20) {
                        R(tone) = Byte(pick(1, 39));
                        R(tone + 1) = Byte(pick(0, 255));
                    } else {
                        R(tone) = Byte(pick(0, 9) * 16 + pick(0, 9));
                        R(tone + 1) = Byte(pick(0, 15) * 16 + pick(0, 9));
                    }
                }
                R(12) = Byte(pick(0, 255));
                R(13) = Byte(pick(0, 255));  // 2-tone entry numbers, 0 and above 9 among them
                R(14) = Byte(pick(0, 255));
                // The low nibble keeps to the three values that have a text; the high one is free
                // because the decoder does not read it.
                R(15) = Byte(pick(0, 15) * 16 + pick(0, 2));
            }
            std::array<ChannelRowTexts, kChannelCount> rows;
            for (int c = 0; c < 16; ++c) {
                const auto d = DecodeChannelRow(image, c, v);
                ASSERT_TRUE(d.ok);
                rows[c] = textsOf(d);
            }
            // Taken before the encoding, so a byte that the loop below does not touch must come
            // back unchanged.
            CodeplanImage expected = image;
            for (std::size_t c = 0; c < 16; ++c) {
                auto R = [&](std::size_t b) -> Byte& { return expected.m_ChannelTable(c, b); };
                for (std::size_t flags : {0u, 6u}) {
                    // 0x10 without 0x20 is a DCS tone switched on; only then is its second byte
                    // rewritten, F7 becoming 07. The masks further down turn 0xE1 (tone off) into
                    // 0x81 and 0xF1 (CTCSS) into 0xB1.
                    if ((R(flags) & 0x30) == 0x10)
                        R(flags + 5) &= 0x0F;  // a DCS hundreds digit loses its high nibble
                    // Kind and polarity bits that the tone text does not show are cleared.
                    if (!(R(flags) & 0x10))
                        R(flags) &= 0x9F;
                    else if (R(flags) & 0x20)
                        R(flags) &= 0xBF;
                    // Bytes 13 and 14 mean something only for a 2-tone call that is on; with the
                    // call off or under 5-tone the encoder zeroes them.
                    if (!(R(flags) & 0x04) || !twoTone)
                        R(flags == 0 ? 13 : 14) = 0;
                }
                // The encoder writes the group into both nibbles: 0x72 is read as 2 and stored as
                // 2 x 0x11 = 0x22. Under 5-tone the byte stays as it was.
                if (twoTone)
                    R(15) = Byte((R(15) & 0x0F) * 0x11);
                else  // the group number is copied into the receive code's nibble
                {
                    // The third byte of the receive code is at base + 2 and that of the transmit
                    // code at base + 5. With 07 and C5 there, group 12 turns the 07 into C7.
                    const std::size_t p = c / 2, base = (c % 2) ? 8 : 0;
                    Byte& rx = expected.m_FiveToneCodes(p, base + 2);
                    rx = Byte((rx & 0x0F) | (expected.m_FiveToneCodes(p, base + 5) & 0xF0));
                }
            }
            expected.m_GlobalSettings[12] = 0;
            for (const auto& r : rows)
                expected.m_GlobalSettings[12] += r.noChannel ? 0 : 1;
            EncodeChannelTable(image, rows, v);
            // Compared byte by byte first so that a failure names its place. The channel index
            // runs fastest in storage, hence i % 16 for the channel and i / 16 for the byte. The
            // comparison of whole images at the end covers the rest, the settings included.
            for (std::size_t i = 0; i < image.m_ChannelTable.kSize; ++i)
                ASSERT_EQ(image.m_ChannelTable.bytes[i], expected.m_ChannelTable.bytes[i])
                    << "channel " << i % 16 << " byte " << i / 16 << " round " << round << " separator " << sep;
            for (std::size_t i = 0; i < image.m_FiveToneCodes.kSize; ++i)
                ASSERT_EQ(image.m_FiveToneCodes.bytes[i], expected.m_FiveToneCodes.bytes[i])
                    << "row " << i % 8 << " byte " << i / 8 << " round " << round;
            ASSERT_EQ(image, expected);
        }
    }
}

// Whatever a file or a radio holds, a row decodes, or stops exactly at a
// CTCSS number outside 1..39; encoding any decoded row never fails.
TEST(ChannelRecordRoundTrip, AnyBytesDecodeOrStopAtATone)
{
    std::mt19937 rng(99);
    const ChannelVocabulary v('.');
    for (int round = 0; round < 500; ++round) {
        CodeplanImage image;
        for (auto& b : image.m_ChannelTable.bytes)
            b = Byte(rng());
        for (auto& b : image.m_FiveToneCodes.bytes)
            b = Byte(rng());
        image.m_GlobalSettings[2] = Byte(rng());
        for (int c = 0; c < 16; ++c) {
            const auto d = DecodeChannelRow(image, c, v);
            if (!d.ok) {
                const std::size_t flags = d.failedColumn == kColRxTone ? 0 : 6;
                ASSERT_TRUE(d.failedColumn == kColRxTone || d.failedColumn == kColTxTone);
                // Read before the encoder below writes to this record.
                const Byte tone = image.m_ChannelTable(static_cast<std::size_t>(c), flags + 4);
                // Both bits set mean a CTCSS tone that is switched on; a DCS tone or one that is
                // off does not stop a row, whatever its bytes.
                EXPECT_EQ(image.m_ChannelTable(static_cast<std::size_t>(c), flags) & 0x30, 0x30);
                EXPECT_TRUE(tone == 0 || tone > 39);
            }
            // Rows that stopped early are encoded too, with empty texts for the cells not reached.
            // Nothing is compared afterwards: the call only has to return.
            EncodeChannelRow(image, c, textsOf(d), v);
        }
    }
}
