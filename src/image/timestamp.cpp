/*
 * Breaks a time point into local calendar parts and writes them as fixed-width ASCII digits into a
 * byte span, from which StampLastProgrammingTime fills the image's stamp.
 */
#include "image/timestamp.h"

#include <algorithm>
#include <ctime>

namespace vandrel {

LocalDateTime toLocalDateTime(std::chrono::system_clock::time_point when)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    // tm counts years from 1900 and months from 0.
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                         tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalDateTime localNow() { return toLocalDateTime(std::chrono::system_clock::now()); }

namespace {
void putDigits(Byte* out, int value, int width, int maxValue)
{
    // Clamping keeps the value within its width and stops a negative remainder from producing a
    // non-digit.
    value = std::clamp(value, 0, maxValue);
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<Byte>('0' + value % 10);
        value /= 10;
    }
}
} // namespace

void MakeTimestampID(std::span<Byte> stamp, int n, const LocalDateTime& now)
{
    Byte text[kTimestampDigits];
    putDigits(text + 0, now.year, 4, 9999);
    putDigits(text + 4, now.month, 2, 99);
    putDigits(text + 6, now.day, 2, 99);
    putDigits(text + 8, now.hour, 2, 99);
    putDigits(text + 10, now.minute, 2, 99);
    putDigits(text + 12, now.second, 2, 99);

    std::copy_n(text, std::min(kTimestampDigits, stamp.size()), stamp.begin());
    // n is raised to 0 before the cast, since a negative value would become a huge size. It limits
    // only the zero fill: an n below 14 still writes the digits.
    const std::size_t end = std::min(stamp.size(), static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t i = kTimestampDigits; i < end; ++i)
        stamp[i] = 0;
}

void StampLastProgrammingTime(CodeplanImage& image, const LocalDateTime& now)
{
    MakeTimestampID(image.gLastProgrammingTime, 16, now);
}

} // namespace vandrel
