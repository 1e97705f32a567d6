#pragma once
// The settings fields of the image against the list positions, check states
// and texts of the function view. Decoding gives positions and texts; encoding
// takes them with the bytes as they stand and rewrites only what a control
// shows, carrying every other bit through unchanged.
//
// A position of -1 means "no item selected"; the encoder computes with it like
// any other position, and a store whose computed byte falls outside 0..255 is
// skipped (the byte keeps what the earlier steps gave it).

#include "image/codeplan_image.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel {

// Item counts of the lists, by control index (0 where there is no member).
inline constexpr std::array<int, 12> kRadioListCounts = {2, 2, 8, 3, 11, 3, 2, 16, 16, 4, 4, 2};
inline constexpr std::array<int, 7> kScanListCounts = {2, 20, 0, 17, 48, 20, 3};
inline constexpr std::array<int, 6> kKeyListCounts = {10, 10, 10, 9, 10, 9};
inline constexpr int kTuneSwitchCount = 2;
inline constexpr int kFiveToneListCount = 11;

// A position a list accepts: -1 (nothing selected) up to the last item.
inline bool listPositionValid(int position, int count) { return position >= -1 && position < count; }

// Indexes of cboRadio.
enum RadioIndex {
    kSelectCall = 0, kBeepTone, kBatterySave, kBusyChLock, kTxTot, kSquelch,
    kCompander, kDigitTime, kInterDigitTime, kPttId, kVox, kBeepEnable
};
// Indexes of cboScan (there is no member 2).
enum ScanIndex { kScanMode = 0, kToScanDelay = 1, kPriorityCh = 3, kLookBack = 4, kRestoreTime = 5, kRevertCh = 6 };
// Indexes of cboKey.
enum KeyIndex { kShortA = 0, kLongA, kShortB, kLongB, kShortC, kLongC };

// m_GlobalSettings against cboTuneSwitch, cboRadio, chkSignal, cboScan and chkPatrol.
struct GlobalSettingsPositions {
    int tuneSwitch = 0;
    std::array<int, 12> radio{};
    int signal = 0;               // check state 0, 1 (2 is stored as 0)
    std::array<int, 7> scan{};    // member 2 unused
    int patrol = 0;
};

GlobalSettingsPositions decodeGlobalSettings(const std::array<Byte, 16>& g);

// Rebuilds bytes 0..9, 13 and 14 (bits 4..0 of byte 14 and bits 4..0 of
// bytes 10 and 11 excepted: the identity step writes those). Bytes 12 and 15
// and the bits without a field are kept.
void encodeGlobalSettings(const GlobalSettingsPositions& p, std::array<Byte, 16>& g);

// Select-call system of the image: true for 2-tone (TTS).
inline bool isTwoToneSystem(const std::array<Byte, 16>& g) { return (g[2] & 0x80) != 0; }

// m_KeyProgram against cboKey 0..5.
std::array<int, 6> decodeKeyProgram(const std::array<Byte, 8>& k);

struct KeyEncodeResult {
    bool setShortAEmergency = false; // Short A's list must show "Emergency Alert"
    bool setLongAEmergency = false;  // Long A's list must show "Cancel Emergency Alert"
    bool longBEnabled = true;        // Short B is not "Monitor"
};
// Rewrites bytes 0..5; bytes 6 and 7 are kept.
KeyEncodeResult encodeKeyProgram(const std::array<int, 6>& positions, std::array<Byte, 8>& k);

// Numbers in texts. A whole number is read from an optional sign, digits and
// an optional fraction (rounded half to even); surrounding blanks are allowed.
// Values outside -32768..32767 are no number.
std::optional<double> parseDecimal(std::u16string_view text, char16_t decimalSeparator);
std::optional<int> parseWholeNumber(std::u16string_view text, char16_t decimalSeparator = u'.');

// Tenths formatted "0.0": 5 -> "0.5", 100 -> "10.0".
std::u16string formatTenths(int tenths, char16_t decimalSeparator);
std::u16string decimalText(int value);

// The 2-tone table as grid cell texts: cells[e - 1][c - 1] is row e, column c
// (c = 1..6: Tone A Hz, Tone A duration, Tone B Hz, Tone B duration, gap,
// group call duration).
using TwoToneCells = std::array<std::array<std::u16string, 6>, 8>;

TwoToneCells decodeTwoToneTable(const CodeplanImage& image, char16_t decimalSeparator);
// Tone frequencies from columns 1 and 3 (used under TTS only).
void encodeTwoToneFrequencies(const TwoToneCells& cells, std::array<Byte, 32>& tones);
// Durations from columns 2, 4, 5 and 6 (in both systems).
void encodeTwoToneTimes(const TwoToneCells& cells, char16_t decimalSeparator, ByteTable<4, 8>& times);

// m_AutoResetFiveTone byte 0. Off when 0.
struct AutoResetState {
    bool off = true;
    std::u16string text; // decimal, empty when off
};
AutoResetState decodeAutoReset(const std::array<Byte, 8>& a);
// offState is the check state of the OFF box.
void encodeAutoReset(int offState, std::u16string_view text, std::array<Byte, 8>& a);

// 5-tone system: the chosen standard's 32 tone bytes and duration. position
// is that of the standards list; returns the standard number (position + 1).
// A position without a row copies nothing.
// The table has the layout of m_FiveToneStandards (row, element 0..32).
using FiveToneStandardRows = std::array<std::array<std::int16_t, 33>, 12>;
std::int16_t encodeFiveToneStandard(int position, const FiveToneStandardRows& standards, CodeplanImage& image);

// m_BandLimits: texts of the lower and upper edge boxes.
std::u16string decodeBandEdge(const std::array<Byte, 8>& b, bool upper);
// Bytes 0..5; an edge that is no whole number keeps its bytes.
void encodeBandLimits(std::u16string_view lower, std::u16string_view upper, std::array<Byte, 8>& b);

} // namespace vandrel
