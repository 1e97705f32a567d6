/*
 * Turns the nibble-packed DTMF digits of three identities into box texts and back. Decoding takes
 * the counts from m_GlobalSettings bytes 10, 11 and 14, unpacks the digit areas and then puts in
 * placeholders; encoding writes counts and digits back to the same places. encodeIdentities reads
 * the mode from byte 9 and ORs a count into byte 14, so encodeGlobalSettings, which writes the
 * first and zeroes the second, has to run before it.
 */
#include "image/identity.h"

#include <algorithm>
#include <array>

namespace vandrel {

namespace {
constexpr std::u16string_view kDigits = u"D1234567890*#ABC";

std::span<Byte, 8> area(std::array<Byte, 16>& ids, std::size_t first)
{
    return std::span<Byte, 8>(ids.data() + first, 8);
}
std::span<const Byte, 8> area(const std::array<Byte, 16>& ids, std::size_t first)
{
    return std::span<const Byte, 8>(ids.data() + first, 8);
}
} // namespace

// The mask keeps the index inside the sixteen characters of kDigits, where a character's position
// is its code.
char16_t dtmfDigit(int code) { return kDigits[static_cast<std::size_t>(code & 15)]; }

int dtmfCode(char16_t digit)
{
    const auto i = kDigits.find(digit);
    return i == std::u16string_view::npos ? -1 : static_cast<int>(i);
}

int identityDigitCount(Byte countByte) { return std::min(countByte & 31, kIdentityMaxDigits); }

std::u16string decodeIdentityDigits(std::span<const Byte, 8> digits, int count)
{
    std::u16string text;
    count = std::clamp(count, 0, kIdentityMaxDigits);
    // i counts digits from 1 and each pass handles one byte. A count of 3 reads both nibbles of
    // byte 0, then only the low nibble of byte 1.
    for (int i = 1; i <= count; i += 2) {
        const Byte b = digits[static_cast<std::size_t>((i - 1) / 2)];
        text += dtmfDigit(b & 15);
        if (i < count)
            text += dtmfDigit(b >> 4);
    }
    return text;
}

void packIdentityDigits(std::u16string_view text, int count, std::span<Byte, 8> digits)
{
    // Sixteen slots: at most sixteen digits are stored.
    count = std::clamp(count, 0, kIdentityMaxDigits);
    std::array<int, kIdentityMaxDigits> slots{};
    // code outlives each pass, which is how a character without a code repeats the one before:
    // "1x2" gives codes 1, 1, 2 and bytes 0x11, 0x02.
    int code = 0;
    for (int k = 1; k <= count; ++k) {
        if (static_cast<std::size_t>(k) <= text.size()) {
            const int c = dtmfCode(text[static_cast<std::size_t>(k - 1)]);
            if (c >= 0)
                code = c;
        }
        slots[static_cast<std::size_t>(k - 1)] = (k % 2) ? code : code * 16;
    }
    for (int k = 1; k <= count; k += 2) {
        const int high = k < kIdentityMaxDigits ? slots[static_cast<std::size_t>(k)] : 0;
        digits[static_cast<std::size_t>((k - 1) / 2)] =
            static_cast<Byte>(slots[static_cast<std::size_t>(k - 1)] + (k < count ? high : 0));
    }
}

DecodedIdentities decodeIdentities(const CodeplanImage& image, int ptt)
{
    const auto& g = image.m_GlobalSettings;
    DecodedIdentities d;
    const int connectCount = identityDigitCount(g[10]);
    d.disconnectDigitCount = identityDigitCount(g[11]);
    d.connect = decodeIdentityDigits(area(image.m_PttIDs, 0), connectCount);
    d.disconnect = decodeIdentityDigits(area(image.m_PttIDs, 8), d.disconnectDigitCount);
    const std::u16string placeholder(kIdentityPlaceholder);
    // The texts are replaced only after decoding; disconnectDigitCount stays as read even when the
    // position hides the Disconnect ID.
    if (ptt == 0 || ptt == 2 || connectCount == 0)
        d.connect = placeholder;
    if (ptt == 0 || ptt == 1 || d.disconnectDigitCount == 0)
        d.disconnect = placeholder;

    d.digitCount = identityDigitCount(g[14]);
    d.ani = d.digitCount == 0 ? placeholder
                              : decodeIdentityDigits(std::span<const Byte, 8>(image.m_EmergencyANI), d.digitCount);
    return d;
}

IdentityCounts encodeIdentities(std::u16string_view connect, std::u16string_view disconnect,
                                std::u16string_view ani, CodeplanImage& image)
{
    auto& g = image.m_GlobalSettings;
    // Both counts are cleared before the mode is looked at, so an identity left out ends with 0.
    // Bits 7..5 are kept.
    g[10] &= 0xE0;
    g[11] &= 0xE0;
    // A box holds at most sixteen characters; a longer text would spill into
    // the bits above the count.
    auto countOf = [](std::u16string_view t) { return std::min<int>(static_cast<int>(t.size()), kIdentityMaxDigits); };
    int digitCount = countOf(connect);
    IdentityCounts counts;
    counts.disconnectDigitCount = countOf(disconnect);

    const int mode = (g[9] & 0xC0) >> 6;
    if (mode == 1 || mode == 3) {
        // The placeholder is itself sixteen characters long; without this test it would be stored
        // as sixteen digits of code 0.
        if (connect == kIdentityPlaceholder)
            digitCount = 0;
        else
            g[10] |= static_cast<Byte>(digitCount);
        packIdentityDigits(connect, digitCount, area(image.m_PttIDs, 0));
    }
    if (mode == 2 || mode == 3) {
        if (disconnect == kIdentityPlaceholder)
            counts.disconnectDigitCount = 0;
        else
            g[11] |= static_cast<Byte>(counts.disconnectDigitCount);
        packIdentityDigits(disconnect, counts.disconnectDigitCount, area(image.m_PttIDs, 8));
    }

    // Bits 7 and 6 hold fields written by encodeGlobalSettings and must survive. Unlike the other
    // two identities, the ANI is stored whatever the mode.
    g[14] &= 0xE0;
    counts.digitCount = countOf(ani);
    if (ani == kIdentityPlaceholder)
        counts.digitCount = 0;
    else
        g[14] |= static_cast<Byte>(counts.digitCount);
    packIdentityDigits(ani, counts.digitCount, std::span<Byte, 8>(image.m_EmergencyANI));
    return counts;
}

} // namespace vandrel
