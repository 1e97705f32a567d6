/*
 * Checks how PTT IDs and the emergency ANI turn from packed digits into text and back. Two digits
 * share a byte, the first in the low half, and the low five bits of a settings byte hold the
 * count: byte 10 for Connect, 11 for Disconnect, 14 for the ANI. The PTT mode decides whether the
 * two PTT IDs count at all, while the ANI does not depend on it. The dashes stand for "no
 * identity" in both directions.
 */
#include "image/identity.h"

#include <gtest/gtest.h>

using namespace vandrel;

namespace {
const std::u16string kDashes(kIdentityPlaceholder);

CodeplanImage imageWithIds(Byte pttMode, Byte connectCount, Byte disconnectCount)
{
    CodeplanImage img;
    // Connect uses bytes 0 to 7 and Disconnect bytes 8 to 15. As the pattern repeats after seven
    // bytes, byte 8 is 0x43 and Disconnect starts with "34".
    for (std::size_t i = 0; i < 16; ++i)
        img.m_PttIDs[i] = static_cast<Byte>(0x21 + 0x22 * (i % 7)); // digits "12", "34", ...
    // The mode sits in the top two bits. Judging by the cases below, 1 turns on Connect, 2
    // Disconnect and 3 both.
    img.m_GlobalSettings[9] = static_cast<Byte>(pttMode << 6);
    img.m_GlobalSettings[10] = connectCount;
    img.m_GlobalSettings[11] = disconnectCount;
    return img;
}
} // namespace

TEST(IdentityDecode, CountsAndPlaceholders)
{
    struct Case { Byte mode, connectCount, disconnectCount; std::u16string connect, disconnect; };
    const Case cases[] = {
        {3, 5, 2, u"12345", u"34"},         // odd count: last byte's high nibble unused
        {0, 4, 6, kDashes, kDashes},        // PTT ID off hides stored digits
        {1, 0, 2, kDashes, kDashes},        // Connect ID with count 0
        {2, 4, 2, kDashes, u"34"},
        {3, 20, 0xE1, u"1234567890*#AB12", u"3"}, // 17..31 taken as 16, bits 7..5 ignored
    };
    for (const auto& c : cases) {
        const auto d = decodeIdentities(imageWithIds(c.mode, c.connectCount, c.disconnectCount), c.mode);
        EXPECT_EQ(d.connect, c.connect);
        EXPECT_EQ(d.disconnect, c.disconnect);
    }
}

TEST(IdentityDecode, EmergencyAni)
{
    CodeplanImage img;
    // Nibble 0 reads as D, A as 0, and B to F as *, #, A, B, C. So 0xB0 gives "D*" and 0xAC gives
    // "#0".
    img.m_EmergencyANI = {0xB0, 0xAC, 0xFE, 0, 0, 0, 0, 0};
    img.m_GlobalSettings[14] = 0x80 | 6;
    auto d = decodeIdentities(img, 0);
    EXPECT_EQ(d.ani, u"D*#0BC");
    EXPECT_EQ(d.digitCount, 6);
    // The digits are still stored, but a count of 0 is enough to show the dashes.
    img.m_GlobalSettings[14] = 0x40;
    EXPECT_EQ(decodeIdentities(img, 0).ani, kDashes);
}

TEST(IdentityPackers, Examples)
{
    struct Case { std::u16string text; std::array<Byte, 3> bytes; };
    const Case cases[] = {
        {u"12345", {0x21, 0x43, 0x05}},
        {u"12-4", {0x21, 0x42, 0xEE}}, // the dash repeats the 2
        {u"D*#0", {0xB0, 0xAC, 0xEE}},
        {u"x1", {0x10, 0xEE, 0xEE}},   // a first non-digit gives 0
    };
    for (const auto& c : cases) {
        std::array<Byte, 8> bytes;
        // The filler shows how far the packer writes: five digits take three bytes, and the unused
        // high half of the last one becomes 0.
        bytes.fill(0xEE);
        packIdentityDigits(c.text, static_cast<int>(c.text.size()), bytes);
        EXPECT_EQ((std::array<Byte, 3>{bytes[0], bytes[1], bytes[2]}), c.bytes);
        EXPECT_EQ(bytes[3], 0xEE);
    }
}

TEST(IdentityEncode, PttModeDecidesWhatIsStored)
{
    // Both: Connect 1..5, Disconnect placeholder.
    auto img = imageWithIds(3, 0xA0 | 9, 0x60 | 9);
    const auto before = img.m_PttIDs;
    // No mode is passed in, so it has to come from the image. The dashes for Disconnect give the
    // count 0, and the upper three bits of both count bytes stay.
    encodeIdentities(u"12345", kDashes, kDashes, img);
    EXPECT_EQ(img.m_GlobalSettings[10], 0xA0 | 5);
    EXPECT_EQ(img.m_GlobalSettings[11], 0x60);
    EXPECT_EQ(img.m_PttIDs[0], 0x21);
    EXPECT_EQ(img.m_PttIDs[1], 0x43);
    // Was 0x65 before, so this byte proves the write; the first two already held the same digits.
    EXPECT_EQ(img.m_PttIDs[2], 0x05);
    for (std::size_t i = 3; i < 16; ++i)
        EXPECT_EQ(img.m_PttIDs[i], before[i]) << i;

    // Off: counts 0, digits untouched whatever the boxes hold.
    auto off = imageWithIds(0, 4, 6);
    const auto offBefore = off.m_PttIDs;
    // Even with the PTT ID off, the ANI is stored, and its dash repeats the 2 as in the packer.
    encodeIdentities(u"9999", u"8888", u"12-4", off);
    EXPECT_EQ(off.m_GlobalSettings[10], 0);
    EXPECT_EQ(off.m_GlobalSettings[11], 0);
    EXPECT_EQ(off.m_PttIDs, offBefore);
    EXPECT_EQ(off.m_GlobalSettings[14] & 31, 4);
    EXPECT_EQ(off.m_EmergencyANI[0], 0x21);
    EXPECT_EQ(off.m_EmergencyANI[1], 0x42);
}

TEST(IdentityEncode, RoundTripOfSixteenDigits)
{
    auto img = imageWithIds(3, 0, 0);
    // Holds each of the 16 digits once, so the round trip covers all nibble values. The count 16
    // needs the fifth bit, next to the upper bits that must stay.
    const std::u16string ani = u"0123456789ABCD*#";
    img.m_GlobalSettings[14] = 0xC0 | 16;
    const auto counts = encodeIdentities(kDashes, u"7", ani, img);
    EXPECT_EQ(counts.digitCount, 16);
    EXPECT_EQ(img.m_GlobalSettings[14], 0xC0 | 16);
    const auto d = decodeIdentities(img, 3);
    EXPECT_EQ(d.ani, ani);
    EXPECT_EQ(d.disconnect, u"7");
    EXPECT_EQ(d.connect, kDashes);
}
