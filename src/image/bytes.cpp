/*
 * Splits a signed 16-bit value into two bytes and joins them again; values from 0 to 32767 survive
 * the round trip.
 */
#include "image/bytes.h"

namespace vandrel {

void SplitInteger(std::int16_t value, Byte& hi, Byte& lo)
{
    lo = static_cast<Byte>(value & 255);
    // For -1 the quotient is 0, so hi becomes 0 beside a lo of 255.
    const int quotient = value / 256; // truncates toward zero
    if (quotient >= 0 && quotient <= 255)
        hi = static_cast<Byte>(quotient);
}

std::int16_t JoinBytes(Byte hi, Byte lo)
{
    const int value = hi * 256 + lo;
    return value > 32767 ? std::int16_t{0} : static_cast<std::int16_t>(value);
}

} // namespace vandrel
