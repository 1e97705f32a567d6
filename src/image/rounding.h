#pragma once
// Every fractional value that becomes a whole number is rounded to the
// nearest, a half going to the even neighbour.

#include <cmath>
#include <cstdint>
#include <limits>

namespace vandrel {

inline double roundHalfEven(double x)
{
    return std::nearbyint(x); // the default floating-point mode rounds halves to even
}

// Values past the range of the result saturate (and NaN gives 0), so a huge
// typed or pasted number never becomes an undefined conversion.
inline std::int64_t roundHalfEvenToInt(double x)
{
    constexpr double kLimit = 9.2e18; // just inside the int64 range
    if (std::isnan(x))
        return 0;
    if (x >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (x <= -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(roundHalfEven(x));
}

} // namespace vandrel
