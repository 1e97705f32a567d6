/*
 * Saves an image with writeDataFile, checks the bytes at fixed offsets, then changes or cuts them
 * and reads them back with readDataFile. The helpers build values as the format stores them, each
 * led by a two-byte tag: 2 for an integer, 8 for text, 0x2011 for a byte array. A read gets a
 * second image as its base and hands back an image in its result, which has to equal that base
 * whenever the status is not Ok. The offset table fits a freshly saved current-format file; once a
 * part is replaced by one of another length, everything behind it moves.
 */
#include "image/data_file.h"

#include "image/defaults.h"

#include <gtest/gtest.h>

#include <string>

using namespace vandrel;

namespace {

using Bytes = std::vector<Byte>;

// Offsets of the header, the version field and records 0..10 in a saved file.
constexpr std::size_t kOffsets[] = {0, 51, 53, 329, 357, 385, 405, 457, 477, 625, 669, 689, 693, 713};
// The first two entries belong to the header and the version field, hence the + 2. Record 11 is a
// valid argument as well: it gives 713, the end of the file, which withRecord needs as the end of
// record 10.
constexpr std::size_t recordOffset(int record) { return kOffsets[record + 2]; }

CodeplanImage factoryImage()
{
    CodeplanImage img;
    // The time is fixed so that the image is the same on each run.
    resetImageToDefaults(img, {2026, 12, 17, 9, 5, 7});
    return img;
}

// An image where every stored byte differs from its neighbours.
CodeplanImage patternedImage()
{
    CodeplanImage img = factoryImage();
    int n = 1;
    // One counter runs through all the fills, so the pattern goes on from array to array. As 7 is
    // odd, a value returns only after 256 bytes: the arrays behind the 256-byte channel table
    // share no value, and two of them read in the wrong order would not compare equal.
    auto fill = [&n](auto& bytes) { for (auto& b : bytes) b = static_cast<Byte>(n++ * 7); };
    fill(img.m_ChannelTable.bytes);
    fill(img.m_GlobalSettings);
    fill(img.m_PttIDs);
    fill(img.m_KeyProgram);
    fill(img.m_TwoToneTimes.bytes);
    fill(img.m_AutoResetFiveTone);
    fill(img.m_FiveToneCodes.bytes);
    fill(img.m_ToneFrequencies);
    fill(img.m_BandLimits);
    fill(img.m_EmergencyANI);
    // Differs from the 3 in baseImage, so a standard that was not read shows up.
    img.m_FiveToneStandard = 7;
    return img;
}

// Low byte first: 0x2011 becomes 0x11, 0x20.
void putU16(Bytes& b, unsigned v) { b.push_back(Byte(v & 255)); b.push_back(Byte(v >> 8)); }
void putI32(Bytes& b, std::int32_t v)
{
    // The cast to unsigned makes the shifts well defined for negative values; -1 is stored as four
    // bytes of 255.
    for (int s = 0; s < 32; s += 8) b.push_back(Byte((static_cast<std::uint32_t>(v) >> s) & 255));
}

// Tag 8, the length in bytes, then the characters without a terminator. The 47 characters of the
// current header thus take 2 + 2 + 47 = 51 bytes.
Bytes textValue(const std::string& s)
{
    Bytes b;
    putU16(b, 8);
    putU16(b, static_cast<unsigned>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

// A byte array record with the given (count, lower bound) entries, filled with 3s.
Bytes arrayValue(std::vector<std::pair<std::int32_t, std::int32_t>> dims)
{
    Bytes b;
    putU16(b, 0x2011);
    putU16(b, static_cast<unsigned>(dims.size()));
    std::size_t total = 1;
    for (auto [count, lower] : dims) {
        putI32(b, count);
        putI32(b, lower);
        // A negative count adds no data, so the next record follows directly behind the dimension
        // entries.
        total *= count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    // The data always matches the stated counts, so a refused record is refused for its shape or
    // type and not because its own bytes ran out.
    b.insert(b.end(), total, 3);
    return b;
}

// Replaces the half-open range from..to. The new bytes may be longer or shorter than the old ones.
Bytes replaceRange(const Bytes& file, std::size_t from, std::size_t to, const Bytes& with)
{
    Bytes out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(from));
    out.insert(out.end(), with.begin(), with.end());
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(to), file.end());
    return out;
}

Bytes withRecord(const Bytes& file, int record, const Bytes& value)
{
    return replaceRange(file, recordOffset(record), recordOffset(record + 1), value);
}

Bytes withHeader(const Bytes& file, const Bytes& header) { return replaceRange(file, 0, 51, header); }

// Takes the records of a current file, puts the old header in front and sets the length to the old
// size. The header has to go in first, because the size counts from the start of the finished
// file.
Bytes oldFormatFile(const CodeplanImage& img)
{
    Bytes f = withHeader(writeDataFile(img), textValue(std::string(kOldDataFileHeader)));
    f.resize(kOldDataFileSize);
    return f;
}

std::uint16_t u16At(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | (b[at + 1] << 8)); }
std::int32_t i32At(const Bytes& b, std::size_t at)
{
    // The top byte is made unsigned before the shift, since a value of 128 or more would otherwise
    // be shifted into the sign bit of an int.
    return std::int32_t(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24));
}

// Another image to read into: nothing of it may change unless the read is Ok.
CodeplanImage baseImage()
{
    CodeplanImage img;
    img.m_GlobalSettings.fill(0x5A);
    img.m_RadioID.fill('R');
    img.m_FiveToneStandard = 3;
    return img;
}

} // namespace

TEST(DataFileWrite, FactoryFileHasTheFormatsBytesAtItsOffsets)
{
    const CodeplanImage img = factoryImage();
    const Bytes f = writeDataFile(img);
    ASSERT_EQ(f.size(), 713u);

    EXPECT_EQ((Bytes{f.begin(), f.begin() + 4}), (Bytes{8, 0, 47, 0}));
    EXPECT_EQ(std::string(f.begin() + 4, f.begin() + 51), "Data file of RQ7101 Radio Series, Merisand VEK.");
    EXPECT_EQ(f[51], 0);
    EXPECT_EQ(f[52], 0);

    // Record 0: tag, two dimensions of 16 with bound 0, then channel bytes
    // with the channel varying fastest.
    EXPECT_EQ((Bytes{f.begin() + 53, f.begin() + 73}),
              (Bytes{0x11, 0x20, 2, 0, 16, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0}));
    // The data starts at 53 + 20 = 73: two bytes of tag, two of dimension count and two entries of
    // eight bytes. Byte b of channel c, both counted from 0, is at 73 + 16 * b + c.
    EXPECT_EQ(f[73], 129); // byte 0 of channel 1
    EXPECT_EQ(f[74], 1);   // byte 0 of channel 2
    EXPECT_EQ(f[73 + 16 * 2 + 0], 19); // byte 2 of channel 1: 70400 = 0, 19, 1

    struct Record { int index; unsigned dims; std::int32_t first, second; };
    // Record 0 is checked above, and record 9 is an integer without dimensions. For the
    // two-dimensional records, first is the count stored first, so record 4 must say 4 before 8.
    const Record records[] = {
        {1, 1, 16, 0}, {2, 1, 16, 0}, {3, 1, 8, 0}, {4, 2, 4, 8}, {5, 1, 8, 0},
        {6, 2, 8, 16}, {7, 1, 32, 0}, {8, 1, 8, 0}, {10, 1, 8, 0},
    };
    for (const auto& r : records) {
        const std::size_t at = recordOffset(r.index);
        SCOPED_TRACE("record " + std::to_string(r.index));
        EXPECT_EQ(u16At(f, at), 0x2011);
        EXPECT_EQ(u16At(f, at + 2), r.dims);
        EXPECT_EQ(i32At(f, at + 4), r.first);
        EXPECT_EQ(i32At(f, at + 8), 0);
        if (r.dims == 2) {
            EXPECT_EQ(i32At(f, at + 12), r.second);
            EXPECT_EQ(i32At(f, at + 16), 0);
        }
    }
    // Record 1 elements: the global settings as they stand.
    EXPECT_EQ((Bytes{f.begin() + 341, f.begin() + 357}),
              (Bytes{img.m_GlobalSettings.begin(), img.m_GlobalSettings.end()}));
    // Record 9: the 5-tone standard as an integer.
    EXPECT_EQ((Bytes{f.begin() + 689, f.begin() + 693}), (Bytes{2, 0, 1, 0}));
}

TEST(DataFileRead, RoundTripRestoresEveryStoredArrayAndKeepsTheRest)
{
    const CodeplanImage saved = patternedImage();
    const CodeplanImage base = baseImage();
    const auto r = readDataFile(writeDataFile(saved), base);
    ASSERT_TRUE(r.ok()) << r.detail;
    EXPECT_FALSE(r.versionWarning);
    EXPECT_EQ(r.format, DataFileFormat::Current);

    // These five fields are not in the file, so they have to come from the base. Comparing whole
    // images also catches a field that is neither read nor kept.
    CodeplanImage expected = saved;
    expected.m_RadioID = base.m_RadioID;
    expected.m_RadioVersion = base.m_RadioVersion;
    expected.gLastProgrammingTime = base.gLastProgrammingTime;
    expected.m_EmbeddedInfo = base.m_EmbeddedInfo;
    expected.m_PatrolRegister = base.m_PatrolRegister;
    EXPECT_EQ(r.image, expected);
}

TEST(DataFileRead, OldFormatClearsTheEmergencyAniAndItsCount)
{
    CodeplanImage saved = patternedImage();
    // The low five bits hold the number of ANI digits. With all bits set, the 0xE0 expected below
    // shows that only the count is cleared and the upper three bits stay.
    saved.m_GlobalSettings[14] = 0xFF;
    for (const bool withRecord10 : {false, true}) {
        // Both rounds expect the same result: even when the bytes of record 10 are there, the
        // header decides that they are not read.
        Bytes f = oldFormatFile(saved);
        if (withRecord10) {
            const Bytes full = writeDataFile(saved);
            f.insert(f.end(), full.begin() + 693, full.end()); // ignored: not in the old format
        }
        const auto r = readDataFile(f, baseImage());
        ASSERT_TRUE(r.ok()) << r.detail;
        EXPECT_EQ(r.format, DataFileFormat::Old);
        EXPECT_EQ(r.image.m_EmergencyANI, (std::array<Byte, 8>{}));
        EXPECT_EQ(r.image.m_GlobalSettings[14], 0xE0);
        EXPECT_EQ(r.image.m_ChannelTable, saved.m_ChannelTable);
        EXPECT_EQ(r.image.m_FiveToneStandard, 7);
    }
}

TEST(DataFileRead, FileCutShortIsDamagedAndLeavesTheImage)
{
    const Bytes full = writeDataFile(patternedImage());
    const Bytes old = oldFormatFile(patternedImage());
    const CodeplanImage base = baseImage();
    // The cuts fall at chosen places: 50 lacks the last header character, 51 the whole version
    // field and 52 half of it, 329 ends exactly behind record 0, 692 splits the integer of record
    // 9, and 712 lacks one byte.
    for (const std::size_t size : {0, 1, 3, 50, 51, 52, 60, 329, 500, 690, 692, 712}) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        const auto r = readDataFile(cut, base);
        EXPECT_EQ(r.status, DataFileStatus::Damaged) << "cut at " << size;
        EXPECT_EQ(r.image, base) << "cut at " << size;
    }
    // The old format needs its full size too; one byte less is damage.
    const auto r = readDataFile(Bytes(old.begin(), old.end() - 1), base);
    EXPECT_EQ(r.status, DataFileStatus::Damaged);
}

TEST(DataFileRead, BytesAfterTheLastRecordAreIgnored)
{
    Bytes f = writeDataFile(patternedImage());
    f.insert(f.end(), 300, 0xFF);
    const auto r = readDataFile(f, baseImage());
    ASSERT_TRUE(r.ok()) << r.detail;
    EXPECT_EQ(r.image.m_EmergencyANI, patternedImage().m_EmergencyANI);
}

TEST(DataFileRead, UnknownHeadersAreLaterOrErrorVersions)
{
    const Bytes f = writeDataFile(patternedImage());
    Bytes empty;
    putU16(empty, 0);
    Bytes integer;
    putU16(integer, 2);
    putU16(integer, 7101);

    struct Case { std::string name; Bytes header; DataFileStatus expected; };
    // The bare prefix shows that text which merely begins with "Data file of RQ710" counts as a
    // later version, and "other case" that the comparison heeds upper and lower case. Empty and
    // integer values are readable but wrong versions, while an array is damage.
    const Case cases[] = {
        {"later model", textValue("Data file of RQ7102 Radio Series, Merisand VEK."), DataFileStatus::LaterVersion},
        {"bare prefix", textValue("Data file of RQ710"), DataFileStatus::LaterVersion},
        {"other family", textValue("Data file of RQ7200 Radio Series, Merisand VEK."), DataFileStatus::ErrorVersion},
        {"other case", textValue("data file of RQ7101 Radio Series, Merisand VEK."), DataFileStatus::ErrorVersion},
        {"empty text", textValue(""), DataFileStatus::ErrorVersion},
        {"empty value", empty, DataFileStatus::ErrorVersion},
        {"integer", integer, DataFileStatus::ErrorVersion},
        {"array", arrayValue({{4, 0}}), DataFileStatus::Damaged},
    };
    const CodeplanImage base = baseImage();
    for (const auto& c : cases) {
        const auto r = readDataFile(withHeader(f, c.header), base);
        EXPECT_EQ(r.status, c.expected) << c.name;
        EXPECT_FALSE(r.versionWarning) << c.name;
        EXPECT_EQ(r.image, base) << c.name;
    }
}

TEST(DataFileRead, VersionFieldOtherThanZeroWarnsAndReadingGoesOn)
{
    const Bytes f = writeDataFile(patternedImage());
    // A saved file has an empty value here, two zero bytes. An integer takes four bytes and a text
    // more, so the reader has to find record 0 from the size of the value, not at offset 53.
    Bytes one, zero;
    putU16(one, 2);
    putU16(one, 1);
    putU16(zero, 2);
    putU16(zero, 0);

    struct Case { std::string name; Bytes version; bool warning; };
    const Case cases[] = {
        {"integer 1", one, true},
        {"integer 0", zero, false},
        {"text", textValue("2"), true},
    };
    for (const auto& c : cases) {
        const auto r = readDataFile(replaceRange(f, 51, 53, c.version), baseImage());
        EXPECT_TRUE(r.ok()) << c.name << ": " << r.detail;
        EXPECT_EQ(r.versionWarning, c.warning) << c.name;
        EXPECT_EQ(r.image.m_ChannelTable, patternedImage().m_ChannelTable) << c.name;
    }

    // The warning comes before a damage found later.
    Bytes cut = replaceRange(f, 51, 53, one);
    // The longer version field moves the records by two bytes, so this cut falls inside record 6,
    // which now runs from 479 to 627.
    cut.resize(500);
    const auto r = readDataFile(cut, baseImage());
    EXPECT_EQ(r.status, DataFileStatus::Damaged);
    EXPECT_TRUE(r.versionWarning);
}

TEST(DataFileRead, RecordOfAnotherShapeOrTypeIsDamaged)
{
    const Bytes f = writeDataFile(patternedImage());
    Bytes integer;
    putU16(integer, 2);
    putU16(integer, 1);

    struct Case { std::string name; int record; Bytes value; };
    // Some values have the right number of bytes and must still be refused: 256 in one dimension
    // for the channel table, or 8 keys counted from 1. This shows that the number of dimensions,
    // the counts and the lower bounds are each compared.
    const Case cases[] = {
        {"global settings of 17", 1, arrayValue({{17, 0}})},
        {"global settings of 15", 1, arrayValue({{15, 0}})},
        {"keys with lower bound 1", 3, arrayValue({{8, 1}})},
        {"channel table flat", 0, arrayValue({{256, 0}})},
        {"channel table 16 x 8", 0, arrayValue({{16, 0}, {8, 0}})},
        {"two-tone times 4 x 4", 4, arrayValue({{4, 0}, {4, 0}})},
        {"five-tone codes 8 x 16 from 1", 6, arrayValue({{8, 1}, {16, 0}})},
        {"band limits as integer", 8, integer},
        {"standard as array", 9, arrayValue({{1, 0}})},
        {"standard as text", 9, textValue("1")},
        {"emergency ANI of 16", 10, arrayValue({{16, 0}})},
        {"negative count", 2, arrayValue({{-1, 0}})},
        {"three dimensions", 4, arrayValue({{4, 0}, {8, 0}, {1, 0}})},
        {"unknown tag", 5, Bytes{3, 0, 0, 0, 0, 0}},
    };
    const CodeplanImage base = baseImage();
    for (const auto& c : cases) {
        // Records before the bad one are valid and come first in the file, so the comparison with
        // base also shows that nothing read up to then gets out.
        const auto r = readDataFile(withRecord(f, c.record, c.value), base);
        EXPECT_EQ(r.status, DataFileStatus::Damaged) << c.name;
        EXPECT_EQ(r.image, base) << c.name;
    }
}

TEST(DataFileRead, TwoDimensionalRecordsAcceptEitherOrderOfTheirDimensionEntries)
{
    const CodeplanImage saved = patternedImage();
    Bytes f = writeDataFile(saved);
    // Swap the two dimension entries of records 4 (4 x 8) and 6 (8 x 16).
    for (const int record : {4, 6}) {
        // Skips the tag and the dimension count. The data bytes stay where they are, so the tables
        // must come out unchanged and not transposed.
        const std::size_t at = recordOffset(record) + 4;
        std::swap_ranges(f.begin() + static_cast<std::ptrdiff_t>(at),
                         f.begin() + static_cast<std::ptrdiff_t>(at + 8),
                         f.begin() + static_cast<std::ptrdiff_t>(at + 8));
    }
    const auto r = readDataFile(f, baseImage());
    ASSERT_TRUE(r.ok()) << r.detail;
    EXPECT_EQ(r.image.m_TwoToneTimes, saved.m_TwoToneTimes);
    EXPECT_EQ(r.image.m_FiveToneCodes, saved.m_FiveToneCodes);
}

TEST(DataFileRead, MangledFilesNeverPartlyReplaceTheImage)
{
    const Bytes valid = writeDataFile(patternedImage());
    const CodeplanImage base = baseImage();
    std::uint32_t seed = 12345;
    // A fixed seed and wrapping 32-bit arithmetic give the same files on each run, so a reported
    // round can be repeated. The shift drops the low bits, which repeat after short periods in
    // such a generator.
    auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return seed >> 8; };
    for (int round = 0; round < 2000; ++round) {
        Bytes f = valid;
        const int flips = 1 + static_cast<int>(next() % 4);
        for (int i = 0; i < flips; ++i)
            f[next() % f.size()] = static_cast<Byte>(next());
        // About half the rounds also cut the file. The + 1 lets the length be anything from 0 to
        // the full size.
        if (next() % 2) f.resize(next() % (f.size() + 1));
        const auto r = readDataFile(f, base);
        // A changed byte may be plain data and leave the file readable, so no status is demanded;
        // only a failed read has a fixed outcome.
        if (!r.ok()) {
            EXPECT_EQ(r.image, base) << "round " << round;
        }
    }
}
