/*
 * Checks the frame bytes, the address lists that a Read and a Write walk through, the routing of
 * replies into a CodeplanImage and the tests on the identity and final replies. Expected addresses
 * are built as sets of ranges in steps of 8 bytes and compared with what the address functions
 * give for each index. Routing is also checked as a round trip: bytes from the simulated radio go
 * into an image, and the write blocks built from it must match the same memory.
 */
#include "link/protocol/memory_map.h"
#include "support/core/simulated_radio.h"

#include <gtest/gtest.h>

#include <set>

namespace vandrel {
namespace {

TEST(FramesTest, BytesOnTheWire)
{
    EXPECT_EQ(readModeCommand(), (Frame{0x72, 0x45, 0x41, 0x44}));
    EXPECT_EQ(writeModeCommand(), (Frame{0x77, 0x52, 0x49, 0x54, 0x45}));
    EXPECT_EQ(blockReadRequest(0x3F8), (Frame{0x57, 0x03, 0xF8, 0x08}));
    EXPECT_EQ(blockWriteFrame(0x1C8, {1, 2, 3, 4, 5, 6, 7, 8}),
              (Frame{0x57, 0x01, 0xC8, 0x08, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(readEndFrame(), (Frame{0x57, 0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(writeEndFrame(),
              (Frame{0x57, 0xAA, 0xAA, 0xAA, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}));
    EXPECT_EQ(abortFrame(), writeEndFrame());
}

std::set<unsigned> addresses(int count, unsigned (*f)(int))
{
    std::set<unsigned> s;
    for (int k = 0; k < count; ++k)
        s.insert(f(k));
    return s;
}

// Both ends are included, so range(0x180, 0x198) gives four block addresses.
std::set<unsigned> range(unsigned from, unsigned to)
{
    std::set<unsigned> s;
    for (unsigned a = from; a <= to; a += 8)
        s.insert(a);
    return s;
}

std::set<unsigned> join(std::initializer_list<std::set<unsigned>> parts)
{
    std::set<unsigned> s;
    for (const auto& p : parts)
        s.insert(p.begin(), p.end());
    return s;
}

TEST(BlockListTest, ReadCoversTheMappedAndDroppedRangesInRisingOrder)
{
    // A set drops duplicates and forgets order, so the strict rise is checked separately; without
    // it a block listed twice would go unnoticed below.
    for (int k = 1; k < kReadBlockCount; ++k)
        EXPECT_LT(readBlockAddress(k - 1), readBlockAddress(k)) << k;
    // The parts hold 41 + 4 + 8 + 48 + 2 = 103 addresses, the number of blocks that the progress
    // values of a Read count.
    EXPECT_EQ(addresses(kReadBlockCount, readBlockAddress),
              join({range(0x000, 0x140), range(0x180, 0x198), range(0x1C0, 0x1F8),
                    range(0x200, 0x378), {0x3F0, 0x3F8}}));
}

TEST(BlockListTest, WriteSendsNeitherReadOnlyNorDroppedRanges)
{
    for (int k = 1; k < kWriteBlockCount; ++k)
        EXPECT_LT(writeBlockAddress(k - 1), writeBlockAddress(k)) << k;
    // These 66 addresses leave out 0x118 to 0x128, 0x1E8 to 0x1F8 and 0x3F8, which a Read does ask
    // for. Of the area from 0x200 to 0x2F8 just the first two blocks are sent, where the time
    // stamp goes.
    EXPECT_EQ(addresses(kWriteBlockCount, writeBlockAddress),
              join({range(0x000, 0x118 - 8), range(0x130, 0x140), range(0x180, 0x198),
                    range(0x1C0, 0x1E0), {0x200, 0x208}, range(0x300, 0x378), {0x3F0}}));
}

TEST(BlockListTest, EmbeddedBlocks)
{
    EXPECT_EQ(addresses(kReadEmbeddedBlockCount, [](int k) { return readEmbeddedBlockAddress(k); }),
              range(0x200, 0x2F8));
    EXPECT_EQ(addresses(kWriteEmbeddedBlockCount, [](int k) { return writeEmbeddedBlockAddress(k); }),
              range(0x210, 0x2F8));
}

TEST(BlockListTest, WriteEmbeddedPadsTheTextWithZeros)
{
    std::vector<Byte> text(238, 0x41);
    // Block 29 covers text bytes 232 to 239. The text ends at byte 237, so six bytes come from it
    // and two are padding.
    EXPECT_EQ(writeEmbeddedBlockData(text, 29), (std::array<Byte, 8>{0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0, 0}));
    EXPECT_EQ(writeEmbeddedBlockData({}, 0), (std::array<Byte, 8>{}));
    // Longer than the area: only the first 240 bytes have a block.
    std::vector<Byte> tooLong(300, 0x42);
    EXPECT_EQ(writeEmbeddedBlockData(tooLong, 29)[7], 0x42);
}

// Routing every block the Read asks for, then building every Write block,
// gives back the radio's bytes: the two tables agree on every field.
TEST(MemoryMapTest, ReadRoutingAndWriteBlocksAgree)
{
    test::SimulatedRadio radio;   // memory filled with a pattern
    CodeplanImage image;
    for (int k = 0; k < kReadBlockCount; ++k) {
        unsigned a = readBlockAddress(k);
        // Ignored is a valid result here, since the Read list contains dropped ranges such as
        // 0x118. What must not happen is that a block of 8 runs past its field.
        EXPECT_NE(routeReadReply(image, a, radio.memory.data() + a, 8), RouteResult::Overflow) << a;
    }
    for (int k = 0; k < kWriteBlockCount; ++k) {
        unsigned a = writeBlockAddress(k);
        auto data = writeBlockData(image, k);
        for (unsigned j = 0; j < 8; ++j)
            EXPECT_EQ(data[j], radio.memory[a + j]) << std::hex << a + j;
    }
    // The write loop does not reach the radio version, the radio ID or the embedded text, so their
    // last bytes are looked up directly. The table lines pin the layout: row 15, column 15 of the
    // channel table is 15 * 16 + 15 = 255, or 0xFF.
    EXPECT_EQ(test::memoryFromImage(image)[0x3FF], radio.memory[0x3FF]);
    EXPECT_EQ(image.m_RadioID[15], radio.memory[0x1FF]);
    EXPECT_EQ(image.m_EmbeddedInfo[239], radio.memory[0x2FF]);
    EXPECT_EQ(image.m_ChannelTable(15, 15), radio.memory[0xFF]);
    EXPECT_EQ(image.m_FiveToneCodes(7, 15), radio.memory[0x37F]);
    EXPECT_EQ(image.m_TwoToneTimes(3, 7), radio.memory[0x19F]);
}

TEST(MemoryMapTest, RoutingEdges)
{
    const std::vector<Byte> nine(9, 0xAB);
    struct Case {
        unsigned address;
        std::size_t n;
        RouteSet set;
        RouteResult expected;
    };
    // Overflow depends on offset plus count: 0x1E0 is offset 24 of the 32 tone frequency bytes,
    // and 24 + 9 = 33 does not fit. The source holds nine bytes, so these cases still read inside
    // it.
    const Case cases[] = {
        {0x118, 8, RouteSet::Full, RouteResult::Ignored},
        {0x120, 8, RouteSet::Full, RouteResult::Ignored},
        {0x128, 8, RouteSet::Full, RouteResult::Ignored},
        {0x1E8, 8, RouteSet::Full, RouteResult::Ignored},
        {0x148, 8, RouteSet::Full, RouteResult::Ignored},
        {0x3FF + 1, 8, RouteSet::Full, RouteResult::Ignored},
        {0x000, 8, RouteSet::EmbeddedOnly, RouteResult::Ignored},
        {0x000, 0, RouteSet::Full, RouteResult::Stored},
        {0x0F8, 9, RouteSet::Full, RouteResult::Overflow},   // past the channel record
        {0x0F9, 8, RouteSet::Full, RouteResult::Overflow},
        {0x110, 9, RouteSet::Full, RouteResult::Overflow},
        {0x1E0, 9, RouteSet::Full, RouteResult::Overflow},   // past the tone frequencies
        {0x1DF, 8, RouteSet::Full, RouteResult::Stored},      // 23 + 8 = 31 bytes fit
        {0x208, 9, RouteSet::EmbeddedOnly, RouteResult::Overflow},
        {0x2F8, 9, RouteSet::Full, RouteResult::Overflow},   // past the embedded text
        {0x378, 9, RouteSet::Full, RouteResult::Overflow},
        {0x3F8, 9, RouteSet::Full, RouteResult::Overflow},
    };
    for (const auto& c : cases) {
        CodeplanImage image;
        const CodeplanImage before = image;
        EXPECT_EQ(routeReadReply(image, c.address, nine.data(), c.n, c.set), c.expected)
            << std::hex << c.address << " n=" << c.n;
        // A refused reply must not leave a partial copy behind.
        if (c.expected != RouteResult::Stored) {
            EXPECT_EQ(image, before) << std::hex << c.address;
        }
    }
}

TEST(MemoryMapTest, StoresByTheEchoedAddressWithinTheArray)
{
    CodeplanImage image;
    const std::vector<Byte> d{1, 2, 3, 4, 5, 6, 7, 8};
    routeReadReply(image, 0x1D4, d.data(), 8);           // tone frequencies 12..19
    EXPECT_EQ(image.m_ToneFrequencies[12], 1);
    EXPECT_EQ(image.m_ToneFrequencies[19], 8);
    routeReadReply(image, 0x188, d.data(), 8);           // 2-tone pair 1
    EXPECT_EQ(image.m_TwoToneTimes(1, 0), 1);
    routeReadReply(image, 0x318, d.data(), 8);           // 5-tone pair 1, bytes 8..15
    EXPECT_EQ(image.m_FiveToneCodes(1, 8), 1);
    EXPECT_EQ(image.m_FiveToneCodes(1, 15), 8);
    image.m_EmbeddedInfo.clear();                         // a reset leaves no text
    // The limit is the present size of the vector, so even its first byte overflows here. A Read
    // therefore has to size the text before it routes blocks.
    EXPECT_EQ(routeReadReply(image, 0x210, d.data(), 8), RouteResult::Overflow);
}

TEST(ReplyChecksTest, IdentityAndFinalReply)
{
    const std::vector<Byte> id{0x52, 0xB8, 0x01, 0xD6, 0x01, 0x00, 0x30, 0, 0};
    EXPECT_TRUE(identityModelMatches(id));
    EXPECT_TRUE(identityBandMatches(id, {0xB8, 0x01, 0xD6, 0x01, 0, 48, 0, 0}));
    EXPECT_FALSE(identityBandMatches(id, {0xB8, 0x01, 0xD7, 0x01, 0, 48, 0, 0}));
    // One flipped bit in byte 0, 5 or 6 is enough to refuse the model; the band limits in bytes 1
    // to 4 are left to the band check.
    for (int i : {0, 5, 6}) {
        auto bad = id;
        bad[std::size_t(i)] ^= 1;
        EXPECT_FALSE(identityModelMatches(bad)) << i;
    }
    // Two bytes that are not NG pass, as X Y shows, while a reply of another length is refused
    // even when it begins with OK.
    const std::pair<std::vector<Byte>, bool> finals[] = {
        {{'O', 'K'}, true}, {{'N', 'G'}, false}, {{'X', 'Y'}, true}, {{}, false},
        {{'O'}, false},     {{'O', 'K', 0}, false},
    };
    for (const auto& [reply, ok] : finals)
        EXPECT_EQ(finalReplyAccepted(reply), ok) << reply.size();
}

} // namespace
} // namespace vandrel
