/*
 * Builds the texts that stand for a channel's tone, step and bandwidth. The two integer tables are
 * created on first use and shared by reference, and CtcssName and the padding helper turn their
 * entries into text. The ChannelVocabulary constructor joins these texts into one list, so the
 * order of the tables fixes the position of each tone in it.
 */
#include "image/tone_tables.h"

namespace vandrel {

const std::array<int, kCtcssCount>& CtcssTenths()
{
    static const std::array<int, kCtcssCount> tones = {
        670,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000, 1035,
        1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567, 1622,
        1679, 1738, 1799, 1862, 1928, 2035, 2107, 2181, 2257, 2336, 2418, 2503, 693};
    return tones;
}

const std::array<int, kDcsCount>& DcsCodes()
{
    static const std::array<int, kDcsCount> codes = {
        23,  25,  26,  31,  32,  43,  47,  51,  54,  65,  71,  72,  73,  74,  114, 115, 116,
        125, 131, 132, 134, 143, 152, 155, 156, 162, 165, 172, 174, 205, 223, 226, 243, 244,
        245, 251, 261, 263, 265, 271, 306, 311, 315, 331, 343, 346, 351, 364, 365, 371, 411,
        412, 413, 423, 431, 432, 445, 464, 465, 466, 503, 506, 516, 532, 546, 565, 606, 612,
        624, 627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};
    return codes;
}

namespace {

std::string threeDigits(int v)
{
    std::string s = std::to_string(v);
    // Pads but does not cut: 23 becomes "023", while a four-digit number passes unchanged.
    if (s.size() < 3)
        s.insert(0, 3 - s.size(), '0');
    return s;
}

} // namespace

std::string CtcssName(int index, char sep)
{
    // at() throws for an index outside 0..38; a negative one becomes a huge unsigned value and
    // throws as well.
    const int tenths = CtcssTenths().at(static_cast<std::size_t>(index));
    std::string whole = std::to_string(tenths / 10);
    if (whole.size() < 2)
        whole.insert(0, "0");
    return "CTC" + whole + sep + std::to_string(tenths % 10);
}

std::string FormatDcsCode(Byte low, Byte high)
{
    const int d0 = low & 15;
    const int d1 = low >> 4;
    const int d2 = high & 15;
    // Low 0x54 and high 0x07 give 7 * 100 + 5 * 10 + 4, so "754". The upper nibble of high is
    // dropped.
    return threeDigits(d2 * 100 + d1 * 10 + d0);
}

ChannelVocabulary::ChannelVocabulary(char sep)
    : separator(sep),
      step2p5(std::string("2") + sep + "5"),
      step6p25(std::string("6") + sep + "25"),
      m_WideBandLabel("25"),
      m_NarrowBandLabel(std::string("12") + sep + "5")
{
    // The names must be filled before toneList copies them. In the list "OFF" is at 0, CTCSS at
    // 1..39, DCS at 40..122 and "-DCS" at 123..205.
    for (int i = 0; i < kCtcssCount; ++i)
        m_CtcssNames[static_cast<std::size_t>(i)] = CtcssName(i, sep);
    toneList.reserve(kToneListCount);
    toneList.emplace_back("OFF");
    toneList.insert(toneList.end(), m_CtcssNames.begin(), m_CtcssNames.end());
    for (int code : DcsCodes())
        toneList.push_back("DCS" + threeDigits(code));
    for (int code : DcsCodes())
        toneList.push_back("-DCS" + threeDigits(code));
}

} // namespace vandrel
