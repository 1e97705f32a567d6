#pragma once
// The COM port as the settings file keeps it.

#include <cstdint>
#include <string>

namespace vandrel {

inline constexpr const char* kCommPortSection = "Comm Port";
inline constexpr const char* kCommPortKey = "Common Port";
inline constexpr const char* kNoCommMarker = "No Comm";
inline constexpr const char* kFileNameSection = "File Name";
inline constexpr const char* kDefaultFileKey = "Default File";

// The number a text begins with, read with "." as the decimal point; blanks
// are skipped and text that does not begin with a number gives 0.
double leadingNumber(const std::string& text);

// Port 1..16 from the stored text: "No Comm..." and anything that rounds
// outside 16 bits give 1, the rest is rounded (halves to even) and clamped.
std::int16_t commPortFromSetting(const std::string& text);

} // namespace vandrel
