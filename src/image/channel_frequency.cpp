/*
 * Converts between frequencies in MHz, their decimal texts and whole counts of 2.5 or 6.25 kHz
 * steps. Stored count bytes become text through FormatFrequency(), and edited text comes back
 * through ParseDecimal(). A commit rounds by way of StepCount() and then clamps to the band. The
 * functions share no state, and text that cannot be read gives nullopt.
 */
#include "image/channel_frequency.h"

#include "image/rounding.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vandrel {

namespace {

// Texts are compared to limits after a round trip through decimal text, so
// "equal" allows for the last bits of a double.
constexpr double kSameFrequency = 1e-7;

bool sameFrequency(double a, double b) { return std::fabs(a - b) < kSameFrequency; }

double stepKHz(int stepIndex) { return stepIndex == kStep2p5 ? 2.5 : 6.25; }

} // namespace

double StepMHz(int stepIndex) { return stepKHz(stepIndex) / 1000.0; }

std::string FormatFrequency(double mhz, char sep)
{
    if (!std::isfinite(mhz))
        return "000" + std::string(1, sep) + "00000";
    const bool negative = mhz < 0;
    // Works in units of 0.00001 MHz: 145.0125 becomes 14501250, which splits into "145" and
    // "01250".
    const double scaled = roundHalfEven(std::fabs(mhz) * 100000.0);
    // Beyond this the value has no meaningful fraction; keep it printable.
    const double capped = std::fmin(scaled, 9.0e17);
    const auto units = static_cast<std::uint64_t>(capped);
    std::string whole = std::to_string(units / 100000);
    if (whole.size() < 3)
        whole.insert(0, 3 - whole.size(), '0');
    std::string fraction = std::to_string(units % 100000);
    fraction.insert(0, 5 - fraction.size(), '0');
    // A value that rounds to zero gets no minus sign.
    return (negative && units != 0 ? "-" : "") + whole + sep + fraction;
}

std::string FormatChannelFrequency(Byte low, Byte middle, Byte high, Byte flags, char sep)
{
    // Low 149 and middle 226 make 58005 steps; at 2.5 kHz that is "145.01250".
    const long count = high * 65536L + middle * 256L + low;
    const int bits = flags & 3;
    const double step = bits == 0 ? 2.5 : bits == 1 ? 6.25 : 0.0;
    return FormatFrequency(count * step / 1000.0, sep);
}

std::optional<double> ParseDecimal(std::string_view text, char sep)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    std::string normal;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        normal += text[i++];
    bool digits = false;
    bool separator = false;
    for (; i < n; ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            normal += ch;
            digits = true;
        } else if (ch == sep && !separator) {
            normal += '.';
            separator = true;
        } else {
            break;
        }
    }
    while (i < n && text[i] == ' ')
        ++i;
    // At least one digit is required, so a lone sign or separator fails, while ".5" is accepted.
    if (!digits || i != n)
        return std::nullopt;
    // from_chars ignores the C locale, which the GUI sets from the environment.
    const char* first = normal.data();
    const char* last = first + normal.size();
    const bool minus = *first == '-';
    // from_chars takes no plus sign, so the sign is skipped here and put back at the end.
    if (*first == '+' || minus)
        ++first;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || !std::isfinite(value))
        return std::nullopt;
    return minus ? -value : value;
}

std::optional<long> ParseWhole(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    bool digits = false;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Checked before multiplying, so value stays at or below 1000000009 and fits a 32-bit
        // long.
        if (value > 100000000L)
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        digits = true;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (!digits || i != n)
        return std::nullopt;
    return negative ? -value : value;
}

std::int64_t StepCount(double mhz, int stepIndex)
{
    // 145.00125 MHz at 2.5 kHz is 58000.5 steps, but the division may miss the half by a few last
    // bits. Snapping it back gives the even count, 58000.
    double q = mhz / StepMHz(stepIndex);
    const double half = std::floor(q) + 0.5;
    if (std::fabs(q - half) < 1e-6)
        q = half;
    return roundHalfEvenToInt(q);
}

double RoundToStep(double mhz, int stepIndex)
{
    // Multiplies by the step in kHz, because 2.5 and 6.25 are exact in binary and 0.0025 is not.
    return static_cast<double>(StepCount(mhz, stepIndex)) * stepKHz(stepIndex) / 1000.0;
}

double ClampFreqToBand(double mhz, double lower, double upper, int editStep)
{
    // Comparisons with NaN are false, which is what skips a limit that could not be read.
    if (mhz < lower)
        return lower;
    if (mhz >= upper)
        return upper - StepMHz(editStep);
    return mhz;
}

double CommitFrequency(double mhz, int stepIndex, double lower, double upper)
{
    // Rounding can land on upper, so clamping comes second: with upper 174, 173.999 rounds to 174
    // and becomes 173.9975.
    return ClampFreqToBand(RoundToStep(mhz, stepIndex), lower, upper, stepIndex);
}

std::optional<double> ArrowFrequency(double mhz, bool up, int stepIndex, double lower, double upper)
{
    const double step = StepMHz(stepIndex);
    if (up) {
        // Compared with a tolerance, since a value read from text rarely matches a computed limit
        // to the last bit.
        if (sameFrequency(mhz, upper - step))
            return std::nullopt;
        return mhz + step;
    }
    if (sameFrequency(mhz, lower))
        return std::nullopt;
    return mhz - step;
}

} // namespace vandrel
