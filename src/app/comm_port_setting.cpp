/*
 * Turns the stored port text into a usable port number in two stages: a lenient parse that picks
 * out the leading decimal number, then rounding, a range check and a clamp. Neither stage reports
 * an error: text without a number comes out of the parse as 0, which the clamp raises to 1.
 */
#include "app/comm_port_setting.h"

#include "image/rounding.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace vandrel {

double leadingNumber(const std::string& text)
{
    // Blanks inside the number are skipped, as the classic reader does.
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            s += c;

    std::size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        num += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            num += s[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0;
    // An exponent counts only when digits follow it: "3e+" is read as 3, "1e1" as 10.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp += s[j++];
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exp += s[j++];
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    // from_chars accepts a leading minus but not a plus, so a plus is stepped over.
    const char* first = num.data();
    if (*first == '+')
        ++first;
    double value = 0;
    const auto r = std::from_chars(first, num.data() + num.size(), value);
    if (r.ec != std::errc())
        return 0;
    return value;
}

std::int16_t commPortFromSetting(const std::string& text)
{
    if (text.compare(0, 7, kNoCommMarker) == 0)
        return 1;
    const double rounded = roundHalfEven(leadingNumber(text));
    // This test must precede the cast, since converting a double outside the target range is
    // undefined. So 40000 gives 1, while 300 passes and is clamped to 16.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int16_t>::min()
        || rounded > std::numeric_limits<std::int16_t>::max())
        return 1;
    const auto port = static_cast<std::int16_t>(rounded);
    if (port < 1)
        return 1;
    if (port > 16)
        return 16;
    return port;
}

} // namespace vandrel
