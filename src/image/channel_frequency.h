#pragma once
// Channel frequencies: counts of channel steps, texts "000.00000" in MHz,
// rounding to a step and clamping to the frequency band.

#include "image/codeplan_image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel {

// Step indexes as kept in bits 1..0 of a flags byte and in m_EditStep.
inline constexpr int kStep2p5 = 0;   // 2.5 kHz
inline constexpr int kStep6p25 = 1;  // 6.25 kHz

// The step in MHz of a step index (anything but 0 is 6.25 kHz).
double StepMHz(int stepIndex);

// value with at least three integer digits and exactly five decimals.
std::string FormatFrequency(double mhz, char sep);

// The frequency text of a record's three count bytes and its flags byte.
// Step bits 2 or 3 give a step of 0, so the text is all zeros.
std::string FormatChannelFrequency(Byte low, Byte middle, Byte high, Byte flags, char sep);

// Reads a decimal number written with the separator sep: optional blanks,
// an optional sign, digits with at most one separator. nullopt when the
// text is not such a number.
std::optional<double> ParseDecimal(std::string_view text, char sep);

// Reads a whole decimal number (optional blanks and sign), as the band boxes hold.
std::optional<long> ParseWhole(std::string_view text);

// The nearest whole number of steps, a half going to the even count.
// A quotient within a millionth of a half counts as the half, so decimal
// texts that lie exactly between two steps behave as halves.
std::int64_t StepCount(double mhz, int stepIndex);

// mhz moved onto the nearest step.
double RoundToStep(double mhz, int stepIndex);

// Below lower: lower. At or above upper: one step below upper. Otherwise
// unchanged. A limit that could not be read is passed as NaN and its rule
// is skipped.
double ClampFreqToBand(double mhz, double lower, double upper, int editStep);

// The frequency editor's commit: round to the step, then clamp.
double CommitFrequency(double mhz, int stepIndex, double lower, double upper);

// Up and Down in the frequency editor: the new value, or nullopt when the
// key does nothing (Up one step below upper, Down at lower).
std::optional<double> ArrowFrequency(double mhz, bool up, int stepIndex, double lower, double upper);

} // namespace vandrel
