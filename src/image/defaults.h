#pragma once
// The factory defaults of the codeplan image: default channel records, the
// built-in 5-tone standards and the default 2-tone table.
//
// The factory reset runs, in order: resetImageBeforeDecode(), the control
// steps (key overlay lists, the auto-reset spinner, the decode), then
// resetImageAfterDecode(). resetImageToDefaults() runs both image halves.

#include "image/codeplan_image.h"
#include "image/timestamp.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vandrel {

// 12 rows x 33 elements, indexed [row][element]: elements 2t and 2t + 1 are
// the low and high byte of tone t in Hz, element 32 the duration in ms.
// Row r is the standard number r + 1; row 11 is never offered.
inline constexpr std::size_t kFiveToneStandardRows = 12;
inline constexpr std::size_t kFiveToneStandardElements = 33;
using FiveToneStandards =
    std::array<std::array<std::int16_t, kFiveToneStandardElements>, kFiveToneStandardRows>;

void BuildFiveToneStandards(FiveToneStandards& table);
// The same table, built once.
const FiveToneStandards& fiveToneStandards();

// Items of the cboFive list; position r is row r of the table.
inline constexpr std::array<std::string_view, 11> kFiveToneStandardNames = {
    "ZVEI1", "ZVEI2", "ZVEI3", "PZVEI", "DZVEI", "PDZVEI",
    "CCIR1", "CCIR2", "PCCIR", "EEA", "NATEL"};

// m_ToneFrequencies of the default 2-tone table: Tone A, Tone B of entries 1..8.
inline constexpr std::array<Byte, 32> kDefaultTwoToneFrequencies = {
    144, 1, 117, 4, 200, 1, 21, 5, 8, 2, 203, 5, 81, 2, 154, 6,
    163, 2, 135, 7, 2, 3, 149, 8, 110, 3, 200, 9, 233, 3, 39, 11};
inline constexpr Byte kDefaultTwoToneDuration = 5; // 0.5 s

// The default channel record for a lower band edge of L whole MHz: 160 * L
// steps of 6.25 kHz, receive and transmit, channel not in use.
std::array<Byte, 16> defaultChannelRecord(int lowerEdgeMHz);

// The default record, built from m_BandLimits bytes 0..1, in all sixteen
// channels; then channel 1 alone marked in use.
void ResetChannelTable(CodeplanImage& image);

// The image steps of ResetTwoToneTable: the default tones, all durations 5,
// m_AutoResetFiveTone bytes 1 and 2 = 1. The spinner and DecodeTwoToneTable
// are the caller's.
void resetTwoToneTableImage(CodeplanImage& image);

// Reset steps before the decode: band limits 440..470 MHz, channel table,
// global settings, identities, keys, auto reset off, default 2-tone table.
// m_FiveToneCodes, m_RadioID, m_RadioVersion, m_PatrolRegister, band byte 7
// and m_AutoResetFiveTone bytes 3..7 are left alone.
void resetImageBeforeDecode(CodeplanImage& image);

// Reset steps after the decode: the time stamp, and m_EmbeddedInfo emptied.
void resetImageAfterDecode(CodeplanImage& image, const LocalDateTime& now);

void resetImageToDefaults(CodeplanImage& image, const LocalDateTime& now);

} // namespace vandrel
