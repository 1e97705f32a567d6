/*
 * Builds the frames sent to the radio and translates between block numbers, radio addresses and
 * places in the codeplan image. A write asks writeBlockAddress and writeBlockData with the same k,
 * so their ranges of k must stay in step. In the other direction routeReadReply picks the
 * destination by address and passes the bytes to bounds-checked store helpers. The last functions
 * judge the identity record and the final reply.
 */
#include "link/protocol/memory_map.h"

#include <algorithm>

namespace vandrel {

namespace {

// The address goes out high byte first: 0x3F0 gives 57 03 F0 08.
Frame header(unsigned address)
{
    return {kFrameStart, Byte((address >> 8) & 0xFF), Byte(address & 0xFF), Byte(kBlockBytes)};
}

// Copies n bytes to dest[start..] when they fit in size.
RouteResult store(Byte* dest, std::size_t size, std::size_t start, const Byte* data, std::size_t n)
{
    // Comparing n with size - start avoids a sum that could wrap. Zero bytes at a start within the
    // array count as Stored, and data is then not touched, so it may be null.
    if (start > size || n > size - start)
        return RouteResult::Overflow;
    for (std::size_t j = 0; j < n; ++j)
        dest[start + j] = data[j];
    return RouteResult::Stored;
}

// Row `row` of a first-subscript-fastest table, columns col.. (col + n - 1).
template <std::size_t N1, std::size_t N2>
RouteResult storeRow(ByteTable<N1, N2>& t, std::size_t row, std::size_t col, const Byte* data,
                     std::size_t n)
{
    // Bytes that would run past the end of a row are refused; they do not carry on into the next
    // row.
    if (row >= N1 || col > N2 || n > N2 - col)
        return RouteResult::Overflow;
    for (std::size_t j = 0; j < n; ++j)
        t(row, col + j) = data[j];
    return RouteResult::Stored;
}

template <std::size_t N>
RouteResult storeArray(std::array<Byte, N>& a, std::size_t start, const Byte* data, std::size_t n)
{
    return store(a.data(), N, start, data, n);
}

} // namespace

Frame readModeCommand() { return {'r', 'E', 'A', 'D'}; }
Frame writeModeCommand() { return {'w', 'R', 'I', 'T', 'E'}; }
Frame blockReadRequest(unsigned address) { return header(address); }

Frame blockWriteFrame(unsigned address, const std::array<Byte, kBlockBytes>& data)
{
    // Built at its full size: growing the 4-byte header trips a false
    // -Warray-bounds in GCC 12's inlined vector insert.
    const Frame h = header(address);
    // The frame is 12 bytes: 4 of header, then 8 of data.
    Frame f(h.size() + data.size());
    std::copy(h.begin(), h.end(), f.begin());
    std::copy(data.begin(), data.end(), f.begin() + h.size());
    return f;
}

Frame readEndFrame() { return {kFrameStart, 0xAA, 0xAA, 0xAA}; }

Frame writeEndFrame()
{
    Frame f = readEndFrame();
    f.insert(f.end(), kBlockBytes, 0x55);
    return f;
}

// Skips stretches of the address space: k = 40 gives 0x140 and 41 gives 0x180, 44 gives 0x198 and
// 45 gives 0x1C0, 100 gives 0x378 and 101 gives 0x3F0. The last block, 102, is 0x3F8.
unsigned readBlockAddress(int k)
{
    if (k <= 40)
        return 8u * unsigned(k);
    if (k <= 44)
        return 8u * unsigned(k + 7);
    if (k <= 100)
        return 8u * unsigned(k + 11);
    return 8u * unsigned(k + 25);
}

// Each test relies on the ones before it having taken the smaller k. From 65 on the result is
// 0x3F0, so k has to stay below kWriteBlockCount.
unsigned writeBlockAddress(int k)
{
    if (k <= 31) return 8u * unsigned(k);
    if (k <= 33) return 0x100u + 8u * unsigned(k - 32);
    if (k == 34) return 0x110u;
    if (k <= 36) return 0x130u + 8u * unsigned(k - 35);
    if (k == 37) return 0x140u;
    if (k <= 41) return 0x180u + 8u * unsigned(k - 38);
    if (k == 42) return 0x1C0u;
    if (k <= 46) return 0x1C8u + 8u * unsigned(k - 43);
    if (k <= 48) return 0x200u + 8u * unsigned(k - 47);
    if (k <= 64) return 0x300u + 8u * unsigned(k - 49);
    return 0x3F0u;
}

std::array<Byte, kBlockBytes> writeBlockData(const CodeplanImage& im, int k)
{
    std::array<Byte, kBlockBytes> d{};
    for (std::size_t j = 0; j < kBlockBytes; ++j) {
        Byte& b = d[j];
        // Two blocks fill one 16-byte row: k = 5 takes row 2, bytes 8..15, and goes to address
        // 0x28.
        if (k <= 31)
            b = im.m_ChannelTable(std::size_t(k / 2), 8 * std::size_t(k % 2) + j);
        else if (k <= 33)
            b = im.m_GlobalSettings[8 * std::size_t(k - 32) + j];
        else if (k == 34)
            b = im.m_KeyProgram[j];
        else if (k <= 36)
            b = im.m_PttIDs[8 * std::size_t(k - 35) + j];
        else if (k == 37)
            b = im.m_EmergencyANI[j];
        else if (k <= 41)
            b = im.m_TwoToneTimes(std::size_t(k - 38), j);
        else if (k == 42)
            b = im.m_AutoResetFiveTone[j];
        else if (k <= 46)
            b = im.m_ToneFrequencies[8 * std::size_t(k - 43) + j];
        else if (k <= 48)
            b = im.gLastProgrammingTime[8 * std::size_t(k - 47) + j];
        else if (k <= 64)
            b = im.m_FiveToneCodes(std::size_t(k - 49) / 2, 8 * std::size_t((k - 49) % 2) + j);
        else
            b = im.m_BandLimits[j];
    }
    return d;
}

std::array<Byte, kBlockBytes> writeEmbeddedBlockData(const std::vector<Byte>& text, int k)
{
    std::array<Byte, kBlockBytes> d{};
    for (std::size_t j = 0; j < kBlockBytes; ++j) {
        std::size_t i = 8 * std::size_t(k) + j;
        // A short or empty text still gives full blocks, so the remainder is overwritten with
        // zeros.
        d[j] = i < text.size() ? text[i] : 0;
    }
    return d;
}

RouteResult routeReadReply(CodeplanImage& im, unsigned a, const Byte* data, std::size_t n,
                           RouteSet set)
{
    // The time stamp and the text come before the set test because both route sets store them.
    if (a >= 0x200 && a <= 0x20F)
        return storeArray(im.gLastProgrammingTime, a - 0x200, data, n);
    // The vector's current size is the limit, so the caller must size the text before routing
    // bytes into it.
    if (a >= 0x210 && a <= 0x2FF)
        return store(im.m_EmbeddedInfo.data(), im.m_EmbeddedInfo.size(), a - 0x210, data, n);
    if (set == RouteSet::EmbeddedOnly)
        return RouteResult::Ignored;

    // Address 0x28 becomes row 2, column 8, the reverse of writeBlockData.
    if (a <= 0x0FF)
        return storeRow(im.m_ChannelTable, a / 16, a % 16, data, n);
    if (a >= 0x100 && a <= 0x10F)
        return storeArray(im.m_GlobalSettings, a - 0x100, data, n);
    if (a == 0x110)
        return storeArray(im.m_KeyProgram, 0, data, n);
    if (a >= 0x130 && a <= 0x13F)
        return storeArray(im.m_PttIDs, a - 0x130, data, n);
    if (a == 0x140)
        return storeArray(im.m_EmergencyANI, 0, data, n);
    if (a >= 0x180 && a <= 0x19F)
        return storeRow(im.m_TwoToneTimes, (a - 0x180) / 8, 0, data, n);
    if (a == 0x1C0)
        return storeArray(im.m_AutoResetFiveTone, 0, data, n);
    // The tone frequencies occupy 0x1C8..0x1E7 without a gap, so the offsets of the four blocks
    // are 0, 8, 16 and 24.
    if (a == 0x1C8)
        return storeArray(im.m_ToneFrequencies, 0, data, n);
    if (a >= 0x1D0 && a <= 0x1DF)
        return storeArray(im.m_ToneFrequencies, a - 0x1C8, data, n);
    if (a == 0x1E0)
        return storeArray(im.m_ToneFrequencies, 24, data, n);
    if (a >= 0x1F0 && a <= 0x1FF)
        return storeArray(im.m_RadioID, a - 0x1F0, data, n);
    if (a >= 0x300 && a <= 0x37F)
        return storeRow(im.m_FiveToneCodes, (a - 0x300) / 16, a % 16, data, n);
    if (a == 0x3F0)
        return storeArray(im.m_BandLimits, 0, data, n);
    if (a == 0x3F8)
        return storeArray(im.m_RadioVersion, 0, data, n);
    // A full read does ask for such addresses: block 35 is 0x118, which has no destination.
    return RouteResult::Ignored;
}

bool identityModelMatches(const std::vector<Byte>& id)
{
    // The size test comes first so that the indexes up to 6 exist.
    return id.size() >= 7 && id[0] == 0x52 && id[5] == 0x00 && id[6] == 0x30;
}

bool identityBandMatches(const std::vector<Byte>& id, const std::array<Byte, 8>& band)
{
    if (id.size() < 5)
        return false;
    // Bytes 1..4 of the record are compared with the first four band limit bytes; the other four
    // play no part.
    for (std::size_t i = 0; i < 4; ++i)
        if (id[1 + i] != band[i])
            return false;
    return true;
}

bool finalReplyAccepted(const std::vector<Byte>& reply)
{
    // The empty reply left by a timeout is refused too.
    return reply.size() == 2 && !(reply[0] == 'N' && reply[1] == 'G');
}

} // namespace vandrel
