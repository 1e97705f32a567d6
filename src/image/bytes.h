#pragma once
// The two byte routines of the 16-bit image fields (little-endian: high byte
// at the higher index).

#include "image/codeplan_image.h"

#include <cstdint>

namespace vandrel {

// lo = value And 255, hi = value \ 256. A negative value whose quotient is
// not a byte leaves hi as it was.
void SplitInteger(std::int16_t value, Byte& hi, Byte& lo);

// hi * 256 + lo, or 0 when that would exceed 32767 (high byte 128 or more).
std::int16_t JoinBytes(Byte hi, Byte lo);

} // namespace vandrel
