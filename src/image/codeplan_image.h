#pragma once
// The codeplan image: a byte-for-byte copy of the radio's programmable memory.
//
// Every array holds unsigned bytes and is indexed from 0. A two-dimensional
// array keeps its first subscript varying fastest, in memory and in the data
// file: element (a, b) of an array whose first dimension has N entries is
// byte a + N * b. The radio holds the same arrays row by row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vandrel {

using Byte = std::uint8_t;

// A two-dimensional byte array, first subscript fastest.
template <std::size_t N1, std::size_t N2>
struct ByteTable {
    static constexpr std::size_t kFirst = N1;
    static constexpr std::size_t kSecond = N2;
    static constexpr std::size_t kSize = N1 * N2;
    std::array<Byte, N1 * N2> bytes{};

    Byte& operator()(std::size_t a, std::size_t b) { return bytes[a + N1 * b]; }
    Byte operator()(std::size_t a, std::size_t b) const { return bytes[a + N1 * b]; }
    bool operator==(const ByteTable&) const = default;
};

inline constexpr std::size_t kChannelCount = 16;
inline constexpr std::size_t kEmbeddedInfoBytes = 240;

struct CodeplanImage {
    ByteTable<16, 16> m_ChannelTable;       // (channel 0..15, byte 0..15)
    std::array<Byte, 16> m_GlobalSettings{};
    std::array<Byte, 8> m_KeyProgram{};
    std::array<Byte, 16> m_PttIDs{};        // Connect ID 0..7, Disconnect ID 8..15
    std::array<Byte, 8> m_EmergencyANI{};
    ByteTable<4, 8> m_TwoToneTimes;         // (pair 0..3, field 0..7)
    std::array<Byte, 8> m_AutoResetFiveTone{};
    std::array<Byte, 32> m_ToneFrequencies{};
    ByteTable<8, 16> m_FiveToneCodes;       // (channel pair 0..7, byte 0..15)
    std::array<Byte, 8> m_BandLimits{};
    std::array<Byte, 16> m_RadioID{};       // read from the radio only
    std::array<Byte, 8> m_RadioVersion{};   // read from the radio only
    std::array<Byte, 16> gLastProgrammingTime{}; // YYYYMMDDhhmmss then two zeros
    std::vector<Byte> m_EmbeddedInfo = std::vector<Byte>(kEmbeddedInfoBytes); // UTF-16LE
    std::array<Byte, 8> m_PatrolRegister{}; // held in memory only

    // The chosen 5-tone standard, 1..11 (kept beside the image; a record of its own in the data file).
    std::int16_t m_FiveToneStandard = 1;

    bool operator==(const CodeplanImage&) const = default;
};

} // namespace vandrel
