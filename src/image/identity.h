#pragma once
// The three DTMF identities (Connect ID, Disconnect ID, Emergency ANI): digit
// codes two to a byte, first digit in the low nibble, the count in bits 4..0
// of a global settings byte.

#include "image/codeplan_image.h"

#include <span>
#include <string>
#include <string_view>

namespace vandrel {

// Shown for an identity without digits.
inline constexpr std::u16string_view kIdentityPlaceholder = u"----------------";
inline constexpr int kIdentityMaxDigits = 16;

// DTMF digit of a 4-bit code: 0 "D", 1..9, 10 "0", 11 "*", 12 "#", 13..15 "A".."C".
char16_t dtmfDigit(int code);
// Code of a DTMF digit character, or -1 for any other character.
int dtmfCode(char16_t digit);

// The count held in bits 4..0 of a count byte; 17..31 are taken as 16.
int identityDigitCount(Byte countByte);

// The first count digits of an 8-byte digit area, one character each.
std::u16string decodeIdentityDigits(std::span<const Byte, 8> digits, int count);

// Packs the first count characters of text into the digit area. A character
// that is no DTMF digit repeats the code before it (0 at the start). Bytes
// from (count + 1) / 2 on keep their contents; an odd count leaves the high
// nibble of its last byte 0.
void packIdentityDigits(std::u16string_view text, int count, std::span<Byte, 8> digits);

struct DecodedIdentities {
    std::u16string connect;
    std::u16string disconnect;
    std::u16string ani;
    int digitCount = 0;            // the Emergency ANI's, as left after decoding
    int disconnectDigitCount = 0;
};

// Box texts of the three identities, placeholders put in by the PTT ID
// position (0 off, 1 Connect ID, 2 Disconnect ID, 3 both) and by zero counts.
DecodedIdentities decodeIdentities(const CodeplanImage& image, int pttIdPosition);

struct IdentityCounts {
    int digitCount = 0;            // the Emergency ANI's, as left after encoding
    int disconnectDigitCount = 0;
};

// Counts and digits from the three box texts. The PTT ID mode is taken from
// m_GlobalSettings byte 9 as already stored: an identity the mode leaves out
// gets a count of 0 and keeps its digit bytes. A placeholder text stores a
// count of 0 without touching the digits.
IdentityCounts encodeIdentities(std::u16string_view connect, std::u16string_view disconnect,
                                std::u16string_view ani, CodeplanImage& image);

} // namespace vandrel
