/*
 * Converts settings bytes of the codeplan image to list positions and texts, and back. Encoders
 * compute in wide integers and store through storeByte or orByte, so an unselected list or an
 * oversized number leaves a byte as it was instead of wrapping. Texts pass through parseDecimal or
 * parseWholeNumber on the way in and decimalText or formatTenths on the way out. m_ToneFrequencies
 * is shared: encodeFiveToneStandard fills the same bytes that decodeTwoToneTable reads as 2-tone
 * frequencies.
 */
#include "image/settings_codec.h"

#include "image/bytes.h"
#include "image/rounding.h"

#include <cmath>

namespace vandrel {

namespace {

// Stores value when it is a byte; otherwise the byte keeps what it held.
void storeByte(Byte& b, long long value)
{
    if (value >= 0 && value <= 255)
        b = static_cast<Byte>(value);
}

// b := b Or value, skipped when the result is no byte (a negative value
// carries its sign into the result).
void orByte(Byte& b, long long value)
{
    storeByte(b, static_cast<long long>(b) | value);
}

int bit(Byte b, int n) { return (b >> n) & 1; }

int roundedPosition(double quotient) { return static_cast<int>(roundHalfEvenToInt(quotient)); }

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

} // namespace

GlobalSettingsPositions decodeGlobalSettings(const std::array<Byte, 16>& g)
{
    GlobalSettingsPositions p;
    p.tuneSwitch = bit(g[13], 7);
    auto& r = p.radio;
    // The bit is inverted against the list: bit 7 set is position 0, the 2-tone system.
    r[kSelectCall] = bit(g[2], 7) ? 0 : 1;
    r[kBeepTone] = bit(g[0], 7);
    r[kBatterySave] = (g[1] & 0x70) >> 4;
    // This field is split over two bytes: bit 5 of byte 0 says whether it is on, and bit 6 of byte
    // 14 chooses between positions 1 and 2.
    r[kBusyChLock] = bit(g[0], 5) ? 1 + bit(g[14], 6) : 0;
    r[kTxTot] = g[1] & 0x0F;
    // A stored 0 becomes -1, nothing selected; the encoder adds the 1 back.
    r[kSquelch] = (g[0] & 0x03) - 1;
    r[kCompander] = bit(g[0], 6);
    r[kDigitTime] = g[7] - 5;
    r[kInterDigitTime] = g[8] - 5;
    r[kPttId] = (g[9] & 0xC0) >> 6;
    r[kVox] = (g[0] & 0x0C) >> 2;
    r[kBeepEnable] = bit(g[0], 4);
    p.signal = bit(g[14], 7);
    auto& s = p.scan;
    s[kScanMode] = bit(g[3], 7);
    // Steps of 5 start at position 0, so 5 gives 0 and 10 gives 1. A byte between steps goes to
    // the nearest one: 13 gives 1.6, hence 2.
    s[kToScanDelay] = roundedPosition(g[4] / 5.0 - 1);
    s[kPriorityCh] = bit(g[3], 6) ? (g[3] & 0x0F) + 1 : 0;
    s[kLookBack] = g[6] - 3;
    s[kRestoreTime] = roundedPosition(g[5] / 5.0 - 1);
    s[kRevertCh] = (g[3] & 0x30) >> 4;
    p.patrol = bit(g[1], 7);
    return p;
}

void encodeGlobalSettings(const GlobalSettingsPositions& p, std::array<Byte, 16>& g)
{
    const auto& r = p.radio;
    // Manual Tune: bit 7, bits 6..0 kept.
    storeByte(g[13], (g[13] & 0x7F) | (static_cast<long long>(p.tuneSwitch) * 128));
    // Select Call system: bit 7, bits 6..0 kept.
    g[2] &= 0x7F;
    // Position -1 also sets the bit, so no selection is stored as 2-tone.
    if (r[kSelectCall] < 1)
        g[2] |= 0x80;

    // Both bytes are rebuilt by OR and must start at 0. This also wipes the ANI digit count in
    // byte 14, which encodeIdentities has to write afterwards.
    g[0] = 0;
    g[14] = 0;
    orByte(g[0], r[kSquelch] + 1);
    orByte(g[0], r[kVox] * 4LL);
    orByte(g[0], r[kBeepEnable] * 16LL);
    if (r[kBusyChLock] > 0) {
        orByte(g[0], 32);
        orByte(g[14], (r[kBusyChLock] - 1) * 64LL);
    }
    orByte(g[0], r[kCompander] * 64LL);
    orByte(g[0], r[kBeepTone] * 128LL);

    g[1] = 0; // the patrol enable bit is always written clear
    orByte(g[1], r[kBatterySave] * 16LL);
    orByte(g[1], r[kTxTot]);

    storeByte(g[7], r[kDigitTime] + 5LL);
    storeByte(g[8], r[kInterDigitTime] + 5LL);

    // Cleared first, so an unselected PTT ID (-1 * 64, a negative result that orByte skips) leaves
    // mode 0.
    g[9] &= 0x3F;
    orByte(g[9], r[kPttId] * 64LL);

    g[14] &= 0x7F;
    // A check state of 2 gives 256, which is no byte, so the bit stays 0.
    orByte(g[14], p.signal * 128LL);

    const auto& s = p.scan;
    g[3] = 0;
    if (s[kScanMode] > 0)
        g[3] |= 0x80;
    // Bit 6 marks a priority channel and bits 3..0 hold the position less 1: position 4 stores
    // 0x43. Position 0 leaves both clear.
    if (s[kPriorityCh] > 0) {
        g[3] |= 0x40;
        orByte(g[3], s[kPriorityCh] - 1LL);
    }
    orByte(g[3], s[kRevertCh] * 16LL);
    // Inverse of the decoder's division: position 1 gives 10, and -1 gives 0, which decodes to -1
    // again.
    storeByte(g[4], (s[kToScanDelay] + 1LL) * 5);
    storeByte(g[6], s[kLookBack] + 3LL);
    storeByte(g[5], (s[kRestoreTime] + 1LL) * 5);
}

// Bytes 0 to 5 are Short and Long of keys A, B and C in turn. Long A is decoded like a short key
// because it has its own bit 6 function, whereas Long B and Long C read as 0 when bit 6 of their
// short key is set.
std::array<int, 6> decodeKeyProgram(const std::array<Byte, 8>& k)
{
    auto shortKey = [](Byte b) {
        if (!bit(b, 7))
            return 0;
        if (bit(b, 6))
            return 1;
        // The low nibble is the position plus 1, so 0x83 is position 2. Long keys use plus 2, so
        // 0x83 is position 1 there.
        return (b & 0x0F) - 1;
    };
    auto longKey = [](Byte b, Byte shortByte) {
        if (bit(b, 7) && !bit(shortByte, 6))
            return (b & 0x0F) - 2;
        return 0;
    };
    return {shortKey(k[0]), shortKey(k[1]), shortKey(k[2]), longKey(k[3], k[2]),
            shortKey(k[4]), longKey(k[5], k[4])};
}

// Emergency Alert on Short A and its cancel on Long A are stored as a pair: choosing either forces
// the other, and the result flags tell the caller which list to correct. Short A is examined first
// and wins over Long A's own choice.
KeyEncodeResult encodeKeyProgram(const std::array<int, 6>& p, std::array<Byte, 8>& k)
{
    KeyEncodeResult result;
    k[0] = 0;
    if (p[kShortA] > 0) {
        k[0] |= 0x80;
        if (p[kShortA] == 1)
            k[0] |= 0x41; // Emergency Alert, 193
        else
            orByte(k[0], p[kShortA] + 1LL);
    }
    k[1] = 0;
    if (bit(k[0], 6)) {
        k[1] = 194; // Cancel Emergency Alert goes with Emergency Alert
        result.setLongAEmergency = true;
    } else if (p[kLongA] != 0) {
        k[1] |= 0x80;
        if (p[kLongA] == 1) {
            k[1] |= 0x42;
            // Replaces whatever Short A had selected, already encoded above.
            k[0] = 193;
            result.setShortAEmergency = true;
        } else {
            orByte(k[1], p[kLongA] + 1LL);
        }
    }
    auto shortKey = [&](int pos, Byte& b) {
        b = 0;
        if (pos > 0) {
            b |= 0x80;
            if (pos == 1)
                b |= 0x40; // Monitor, 192
            else
                orByte(b, pos + 1LL);
        }
    };
    shortKey(p[kShortB], k[2]);
    k[3] = 0;
    // With Monitor on Short B, byte 3 stays 0 whatever Long B's list holds.
    result.longBEnabled = !bit(k[2], 6);
    if (result.longBEnabled && p[kLongB] > 0)
        storeByte(k[3], 128LL | (p[kLongB] + 2LL));
    shortKey(p[kShortC], k[4]);
    k[5] = 0;
    if (!bit(k[4], 6) && p[kLongC] != 0)
        storeByte(k[5], 128LL | (p[kLongC] + 2LL));
    return result;
}

std::optional<double> parseDecimal(std::u16string_view text, char16_t sep)
{
    std::size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    while (n > i && isBlank(text[n - 1]))
        --n;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    double value = 0;
    int digits = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i++] - u'0');
        ++digits;
    }
    if (i < n && text[i] == sep) {
        ++i;
        double scale = 0.1;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            value += (text[i++] - u'0') * scale;
            scale /= 10;
            ++digits;
        }
    }
    // At least one digit is required and the whole text must be consumed. "5." and ".5" pass; "."
    // and "1x" do not.
    if (digits == 0 || i != n)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> parseWholeNumber(std::u16string_view text, char16_t sep)
{
    const auto v = parseDecimal(text, sep);
    if (!v)
        return std::nullopt;
    // Rounding comes before the range test: 32767.4 is accepted as 32767, while 32767.5 becomes
    // 32768 and is refused.
    const double r = roundHalfEven(*v);
    if (r < -32768 || r > 32767)
        return std::nullopt;
    return static_cast<int>(r);
}

std::u16string decimalText(int value)
{
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

std::u16string formatTenths(int tenths, char16_t sep)
{
    // The sign is handled apart because -5 / 10 is 0 and would lose it; -5 gives "-0.5".
    const bool negative = tenths < 0;
    const int a = negative ? -tenths : tenths;
    std::u16string s = decimalText(a / 10);
    s += sep;
    s += static_cast<char16_t>(u'0' + a % 10);
    return negative ? u"-" + s : s;
}

namespace {
// Field j of entry e (1..8) in m_TwoToneTimes; f = 0..3.
std::pair<std::size_t, std::size_t> timeElement(int e, int f)
{
    // Two entries share a row, the odd one in elements 0..3 and the even one in 4..7. Entry 6,
    // field 2 is row 2, element 6.
    return {static_cast<std::size_t>((e - 1) / 2), static_cast<std::size_t>(f + ((e % 2) ? 0 : 4))};
}
// Column numbers count from 1, hence the - 1 wherever they index a cell.
constexpr std::array<int, 4> kTimeColumns = {2, 4, 5, 6};
} // namespace

TwoToneCells decodeTwoToneTable(const CodeplanImage& image, char16_t sep)
{
    TwoToneCells cells;
    const auto& t = image.m_ToneFrequencies;
    for (int e = 1; e <= 8; ++e) {
        const std::size_t base = 4 * (e - 1);
        cells[e - 1][0] = decimalText(JoinBytes(t[base + 1], t[base]));
        cells[e - 1][2] = decimalText(JoinBytes(t[base + 3], t[base + 2]));
        for (int f = 0; f < 4; ++f) {
            const auto [k, j] = timeElement(e, f);
            cells[e - 1][kTimeColumns[f] - 1] = formatTenths(image.m_TwoToneTimes(k, j), sep);
        }
    }
    return cells;
}

// Each entry takes four bytes, Tone A then Tone B, low byte first. For entry 2, Tone B at 1000
// (0x03E8) puts 0xE8 in byte 6 and 0x03 in byte 7. A cell that is no number keeps its old bytes.
void encodeTwoToneFrequencies(const TwoToneCells& cells, std::array<Byte, 32>& tones)
{
    for (int e = 1; e <= 8; ++e) {
        const std::size_t base = 4 * (e - 1);
        for (int side = 0; side < 2; ++side) {
            const auto f = parseWholeNumber(cells[e - 1][side * 2]);
            if (!f)
                continue;
            const auto u = static_cast<std::uint16_t>(*f);
            tones[base + 2 * side + 1] = static_cast<Byte>(u >> 8);
            tones[base + 2 * side] = static_cast<Byte>(u & 255);
        }
    }
}

void encodeTwoToneTimes(const TwoToneCells& cells, char16_t sep, ByteTable<4, 8>& times)
{
    for (int e = 1; e <= 8; ++e) {
        for (int f = 0; f < 4; ++f) {
            const auto v = parseDecimal(cells[e - 1][kTimeColumns[f] - 1], sep);
            if (!v || *v < -32768 || *v > 32767)
                continue;
            const auto [k, j] = timeElement(e, f);
            // Durations are stored in tenths: "2.5" becomes 25. The largest that fits is 25.5;
            // above that, a value rounding past 255 leaves the old byte.
            storeByte(times(k, j), roundHalfEvenToInt(*v * 10));
        }
    }
}

AutoResetState decodeAutoReset(const std::array<Byte, 8>& a)
{
    if (a[0] == 0)
        return {true, {}};
    return {false, decimalText(a[0])};
}

void encodeAutoReset(int offState, std::u16string_view text, std::array<Byte, 8>& a)
{
    // Zeroed before parsing, so unreadable text or a number outside 0..255 ends up as off.
    a[0] = 0;
    if (offState != 0)
        return;
    if (const auto v = parseWholeNumber(text))
        storeByte(a[0], *v);
}

std::int16_t encodeFiveToneStandard(int position, const FiveToneStandardRows& standards, CodeplanImage& image)
{
    const int standard = position + 1;
    const int s = standard - 1;
    // Position -1 fails this test and returns 0 with the image untouched. Byte 1 receives the
    // duration; byte 0 belongs to encodeAutoReset.
    if (s >= 0 && s < static_cast<int>(standards.size())) {
        const auto& row = standards[static_cast<std::size_t>(s)];
        storeByte(image.m_AutoResetFiveTone[1], row[32]);
        for (std::size_t i = 0; i < 32; ++i)
            storeByte(image.m_ToneFrequencies[i], row[i]);
    }
    return static_cast<std::int16_t>(standard);
}

std::u16string decodeBandEdge(const std::array<Byte, 8>& b, bool upper)
{
    const std::size_t lo = upper ? 2 : 0;
    return decimalText(JoinBytes(b[lo + 1], b[lo]));
}

void encodeBandLimits(std::u16string_view lower, std::u16string_view upper, std::array<Byte, 8>& b)
{
    // The byte order of the arguments must match JoinBytes in decodeBandEdge, or an edge would not
    // read back as entered.
    if (const auto v = parseWholeNumber(lower))
        SplitInteger(static_cast<std::int16_t>(*v), b[1], b[0]);
    if (const auto v = parseWholeNumber(upper))
        SplitInteger(static_cast<std::int16_t>(*v), b[3], b[2]);
    // These two bytes are written even when neither edge could be parsed.
    b[4] = 0;
    b[5] = 48;
}

} // namespace vandrel
