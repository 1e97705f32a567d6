#pragma once
// Every fractional value that becomes a whole number is rounded to the
// nearest, a half going to the even neighbour.

#include <cmath>
#include <cstdint>

namespace vandrel {

inline double roundHalfEven(double x)
{
    return std::nearbyint(x); // the default floating-point mode rounds halves to even
}

inline std::int64_t roundHalfEvenToInt(double x)
{
    return static_cast<std::int64_t>(roundHalfEven(x));
}

} // namespace vandrel
