#pragma once
// The last-programming time stamp: 14 ASCII digits YYYYMMDDhhmmss of the
// local date and time, then zero bytes.

#include "image/codeplan_image.h"

#include <chrono>
#include <cstddef>
#include <span>

namespace vandrel {

struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
};

// The local date and time of a point in time (the time zone of the process).
LocalDateTime toLocalDateTime(std::chrono::system_clock::time_point when);
LocalDateTime localNow();

inline constexpr std::size_t kTimestampDigits = 14;

// stamp bytes 0..13 = the digits, bytes 14..n-1 = 0. Nothing is written past
// the end of stamp. Each part is zero-padded to its width; parts out of
// their width are clamped (year 0..9999, the others 0..99).
void MakeTimestampID(std::span<Byte> stamp, int n, const LocalDateTime& now);

// MakeTimestampID(gLastProgrammingTime, 16).
void StampLastProgrammingTime(CodeplanImage& image, const LocalDateTime& now);
inline void StampLastProgrammingTime(CodeplanImage& image) { StampLastProgrammingTime(image, localNow()); }

} // namespace vandrel
