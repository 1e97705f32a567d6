#pragma once
// The fixed tables of the channel grid: CTCSS names, DCS codes, the tone
// list of the tone cell editor, step texts and bandwidth labels. Texts with
// a fraction take the locale's decimal separator.

#include "image/codeplan_image.h"

#include <array>
#include <string>
#include <vector>

namespace vandrel {

inline constexpr int kCtcssCount = 39;
inline constexpr int kDcsCount = 83;
inline constexpr int kToneListCount = 1 + kCtcssCount + 2 * kDcsCount; // 206

// Tones in tenths of a hertz, index = stored tone number - 1 (69.3 Hz last).
const std::array<int, kCtcssCount>& CtcssTenths();

// DCS codes as the decimal numbers whose digits are the three octal digits.
const std::array<int, kDcsCount>& DcsCodes();

// "CTC" and the tone as "#00.0".
std::string CtcssName(int index, char sep);

// Three digits, leading zeros: the hundreds digit is the low nibble of high,
// tens and ones the nibbles of low. Nibbles above 9 are taken as they are.
std::string FormatDcsCode(Byte low, Byte high);

// Everything one run of the program shows in the channel grid, built once
// for the locale's separator.
struct ChannelVocabulary {
    explicit ChannelVocabulary(char sep = '.');

    char separator;
    std::array<std::string, kCtcssCount> m_CtcssNames;
    std::string step2p5;            // "2.5"
    std::string step6p25;           // "6.25"
    std::string m_WideBandLabel;    // "25"
    std::string m_NarrowBandLabel;  // "12.5"
    // "OFF", the CTCSS names, "DCS023".."DCS754", "-DCS023".."-DCS754".
    std::vector<std::string> toneList;

    const std::string& stepText(int stepIndex) const { return stepIndex == 0 ? step2p5 : step6p25; }
};

} // namespace vandrel
