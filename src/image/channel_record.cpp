#include "image/channel_record.h"

#include "image/channel_frequency.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace vandrel {

namespace {

// Byte offsets inside a 5-tone row.
constexpr std::size_t kRxCode = 0;
// The Tx code follows the three bytes of the Rx code.
constexpr std::size_t kTxCode = 3;

// Two channels share a row of the code table: the even one starts at byte 0, the odd one at byte
// 8. Channel 5 is therefore row 2, base 8.
std::size_t codeBase(int c) { return (c % 2 == 0) ? 0 : 8; }

bool bit(Byte b, int n) { return (b >> n) & 1; }

std::optional<int> digitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    return std::nullopt;
}

// The number a select-call or group-call text ends with. The decoder writes
// the whole value after the prefix ("TTS 12", "5T 12"), which a radio or a
// file can hold, so that is read back whole when it fits in max; any other
// text counts by its last digit.
std::optional<int> endingNumber(const std::string& text, std::string_view prefix, int max)
{
    if (text.size() > prefix.size() && text.size() <= prefix.size() + 3 && text.starts_with(prefix)) {
        int n = 0;
        bool digits = true;
        for (std::size_t i = prefix.size(); digits && i < text.size(); ++i) {
            const auto d = digitValue(text[i]);
            digits = d.has_value();
            n = n * 10 + d.value_or(0);
        }
        if (digits && n <= max)
            return n;
    }
    return text.empty() ? std::nullopt : digitValue(text.back());
}

// Bit 4 switches the tone on, bit 5 chooses CTCSS over DCS, and bit 6 tells "DCS" from "-DCS".
std::optional<std::string> toneText(Byte flags, Byte tone, Byte high, const ChannelVocabulary& v)
{
    if (!bit(flags, 4))
        return std::string("OFF");
    if (bit(flags, 5)) {
        // The stored CTCSS number counts from 1; anything outside the list has no name, and the
        // row decode fails.
        if (tone < 1 || tone > kCtcssCount)
            return std::nullopt;
        return v.m_CtcssNames[tone - 1u];
    }
    return (bit(flags, 6) ? "DCS" : "-DCS") + FormatDcsCode(tone, high);
}

std::string selCallText(Byte flags, Byte entry, bool twoTone, const Byte* code)
{
    if (!bit(flags, 2))
        return "OFF";
    if (twoTone)
        return "TTS " + std::to_string(entry);
    // Digits are packed two to a byte, the last pair first: 0x45, 0x23 and a low half of 1 read
    // "5T 12345". The high half of the third byte is the group call digit and is masked off.
    const Byte b0 = code[0], b1 = code[1], b2 = code[2];
    return "5T " + std::to_string(b2 & 15) + std::to_string(b1 >> 4) + std::to_string(b1 & 15) +
           std::to_string(b0 >> 4) + std::to_string(b0 & 15);
}

// A few working copies of the row's code bytes: the table is addressed by
// (pair, byte), so pointers into it do not run along a row.
struct CodeBytes {
    Byte b[3];
};

CodeBytes codeOf(const CodeplanImage& image, int c, std::size_t which)
{
    const std::size_t p = static_cast<std::size_t>(c / 2);
    const std::size_t base = codeBase(c) + which;
    return {{image.m_FiveToneCodes(p, base), image.m_FiveToneCodes(p, base + 1),
             image.m_FiveToneCodes(p, base + 2)}};
}

// ---- encoder pieces ----

// Steps 5 and 6 (12 and 13): the step bit, then the count in three bytes.
void encodeFrequency(Byte& flags, Byte& low, Byte& middle, Byte& high, const std::string& stepText,
                     const std::string& freqText, const ChannelVocabulary& v)
{
    // Only sets the bit, so the caller must have cleared bits 1 and 0 beforehand. Any text other
    // than the 2.5 kHz one counts as 6.25 kHz.
    if (stepText != v.step2p5)
        flags |= 1;
    const auto mhz = ParseDecimal(freqText, v.separator);
    if (!mhz)
        return;
    const double steps = *mhz / StepMHz(flags & 3);
    // Written as a negated range so that NaN is refused too. Values above -0.5 round to zero or
    // more, so the count is never negative.
    if (!(steps > -0.5 && steps < static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        return;
    const std::int64_t count = StepCount(*mhz, flags & 3);
    low = static_cast<Byte>(count & 0xFF);
    middle = static_cast<Byte>((count & 0xFF00) / 256);
    // Only two bits of the high byte are used, so counts up to 262143 can be held.
    high = static_cast<Byte>((count / 65536) & 3);
}

// Steps 7 and 8 (14 and 15): tone bytes and the flags bits 6..4. A text the
// vocabulary does not hold leaves all of them.
void encodeTone(Byte& flags, Byte& tone, Byte& high, const std::string& text, const ChannelVocabulary& v)
{
    if (text.empty())
        return;
    bool on = false, ctcss = false, normal = false;
    // The first character decides the kind: "OFF", a CTCSS name, or a DCS code with or without the
    // minus sign.
    switch (text.front()) {
    case 'O':
        break;
    case 'C': {
        int found = -1;
        for (int i = 0; i < kCtcssCount && found < 0; ++i)
            if (text == v.m_CtcssNames[static_cast<std::size_t>(i)])
                found = i;
        // Leaves before anything is written, so the old tone stays complete.
        if (found < 0)
            return;
        on = ctcss = true;
        tone = static_cast<Byte>(found + 1);
        break;
    }
    case 'D':
    case '-': {
        if (text.size() < 3)
            return;
        // The last three characters are the code. "DCS754" gives h 7, t 5 and o 4, stored as tone
        // 0x54 and high 7.
        const auto n = ParseWhole(std::string_view(text).substr(text.size() - 3));
        if (!n || *n < 0)
            return;
        const long h = *n / 100;
        const long t = (*n - 100 * h) / 10;
        const long o = *n % 10;
        on = true;
        normal = text.front() == 'D';
        tone = static_cast<Byte>(16 * t + o);
        high = static_cast<Byte>(h);
        break;
    }
    default:
        return;
    }
    // Bits 6 to 4 are cleared only now, after the last early return. For "OFF" they stay clear,
    // and the tone bytes keep their old content.
    flags &= 0x8F;
    if (on)
        flags |= 0x10;
    if (ctcss)
        flags |= 0x20;
    if (normal)
        flags |= 0x40;
}

// Step 9 (16): the select-call bit, the 2-tone entry byte and the 5-tone code.
void encodeSelCall(CodeplanImage& image, int c, std::size_t which, Byte& flags, Byte& entry,
                   const std::string& text)
{
    const Byte oldFlags = flags;
    const Byte oldEntry = entry;
    flags &= 0xFB;
    entry = 0;
    if (text == "OFF" || text.empty())
        return;
    if (text.front() == 'T') {
        const auto d = endingNumber(text, "TTS ", 255);
        if (!d) {
            flags = oldFlags;
            entry = oldEntry;
            return;
        }
        flags |= 0x04;
        entry = static_cast<Byte>(*d);
        return;
    }
    if (text.front() == '5') {
        int d[5];
        bool ok = text.size() >= 5;
        for (int i = 0; ok && i < 5; ++i) {
            const auto v = digitValue(text[text.size() - 5 + static_cast<std::size_t>(i)]);
            ok = v.has_value();
            d[i] = v.value_or(0);
        }
        if (!ok) {
            flags = oldFlags;
            entry = oldEntry;
            return;
        }
        flags |= 0x04;
        const std::size_t p = static_cast<std::size_t>(c / 2);
        const std::size_t base = codeBase(c) + which;
        image.m_FiveToneCodes(p, base) = static_cast<Byte>(d[3] * 16 + d[4]);
        image.m_FiveToneCodes(p, base + 1) = static_cast<Byte>(d[1] * 16 + d[2]);
        Byte& b2 = image.m_FiveToneCodes(p, base + 2);
        b2 = static_cast<Byte>((b2 & 0xF0) | d[0]);
    }
}

void encodeGroupCall(CodeplanImage& image, int c, Byte& r15, const std::string& text)
{
    if (IsTwoToneSystem(image)) {
        r15 = text == "Tone A" ? 0x11 : text == "Tone B" ? 0x22 : 0x00;
        return;
    }
    int group = -1;
    if (text == "OFF")
        group = 0;
    else if (!text.empty() && text.front() == '5')
        group = endingNumber(text, "5T ", 15).value_or(-1);
    if (group < 0)
        return;
    const std::size_t p = static_cast<std::size_t>(c / 2);
    for (std::size_t offset : {kRxCode + 2, kTxCode + 2}) {
        Byte& b = image.m_FiveToneCodes(p, codeBase(c) + offset);
        b = static_cast<Byte>((b & 0x0F) | (group << 4));
    }
}

} // namespace

bool IsTwoToneSystem(const CodeplanImage& image) { return bit(image.m_GlobalSettings[2], 7); }

ChannelRowDecode DecodeChannelRow(const CodeplanImage& image, int c, const ChannelVocabulary& v)
{
    ChannelRowDecode out;
    const auto R = [&](std::size_t b) { return image.m_ChannelTable(static_cast<std::size_t>(c), b); };
    const bool twoTone = IsTwoToneSystem(image);
    const char sep = v.separator;
    const auto fail = [&](int column) {
        // Cells decoded before the failing column stay filled in the result.
        out.ok = false;
        out.failedColumn = column;
        return out;
    };

    // Bit 7 set means the channel is in use, so the flag is its inverse.
    out.noChannel = !bit(R(0), 7);
    out.cells[kColRxFreq] = FormatChannelFrequency(R(1), R(2), R(3), R(0), sep);
    out.cells[kColRxStep] = v.stepText((R(0) & 3) == 0 ? kStep2p5 : kStep6p25);
    auto rxTone = toneText(R(0), R(4), R(5), v);
    if (!rxTone)
        return fail(kColRxTone);
    out.cells[kColRxTone] = *rxTone;
    CodeBytes rx = codeOf(image, c, kRxCode);
    out.cells[kColRxSelCall] = selCallText(R(0), R(13), twoTone, rx.b);

    out.noTx = !bit(R(6), 7);
    out.cells[kColTxFreq] = FormatChannelFrequency(R(7), R(8), R(9), R(6), sep);
    out.cells[kColTxStep] = v.stepText((R(6) & 3) == 0 ? kStep2p5 : kStep6p25);
    auto txTone = toneText(R(6), R(10), R(11), v);
    if (!txTone)
        return fail(kColTxTone);
    out.cells[kColTxTone] = *txTone;
    CodeBytes tx = codeOf(image, c, kTxCode);
    out.cells[kColTxSelCall] = selCallText(R(6), R(14), twoTone, tx.b);

    const Byte r12 = R(12);
    out.cells[kColHighPower] = bit(r12, 7) ? "Permit" : "Prohibit";
    out.cells[kColPttId] = bit(r12, 4) ? "ON" : "OFF";
    out.cells[kColCombo] = bit(r12, 5) ? "OR" : "AND";
    out.cells[kColTailCut] = bit(r12, 6) ? "ON" : "OFF";
    // Grey only when tail cut is off and the channel has no Rx tone, the same condition under
    // which FlipCell() refuses to switch it on.
    out.tailCutGrey = !bit(r12, 6) && !bit(R(0), 4);
    out.cells[kColBandwidth] = bit(r12, 3) ? v.m_WideBandLabel : v.m_NarrowBandLabel;

    if (twoTone) {
        switch (R(15) & 15) {
        case 0: out.cells[kColGroupCall] = "OFF"; break;
        case 1: out.cells[kColGroupCall] = "Tone A"; break;
        case 2: out.cells[kColGroupCall] = "Tone B"; break;
        default: break; // the cell keeps its text
        }
    } else {
        const int g = tx.b[2] >> 4;
        out.cells[kColGroupCall] = g == 0 ? std::string("OFF") : "5T " + std::to_string(g);
    }
    return out;
}

void EncodeChannelRow(CodeplanImage& image, int c, const ChannelRowTexts& row, const ChannelVocabulary& v)
{
    const std::size_t ci = static_cast<std::size_t>(c);
    const auto R = [&](std::size_t b) -> Byte& { return image.m_ChannelTable(ci, b); };
    const auto& cell = row.cells;

    // Clears bit 7 and the step bits, which are set afresh below. Bits 6 to 2 stay, so that a tone
    // or select-call text that cannot be encoded keeps its old setting.
    R(0) &= 0x7C;
    if (!row.noChannel)
        R(0) |= 0x80;
    encodeFrequency(R(0), R(1), R(2), R(3), cell[kColRxStep], cell[kColRxFreq], v);
    encodeTone(R(0), R(4), R(5), cell[kColRxTone], v);
    encodeSelCall(image, c, kRxCode, R(0), R(13), cell[kColRxSelCall]);

    R(6) &= 0x7C;
    if (!row.noTx)
        R(6) |= 0x80;
    encodeFrequency(R(6), R(7), R(8), R(9), cell[kColTxStep], cell[kColTxFreq], v);
    encodeTone(R(6), R(10), R(11), cell[kColTxTone], v);
    encodeSelCall(image, c, kTxCode, R(6), R(14), cell[kColTxSelCall]);

    // Bits 2 to 0 are carried over; the five upper bits are rebuilt from the cell texts.
    Byte r12 = R(12) & 0x07;
    // Anything but the narrow label counts as wide, whereas the settings below need their exact
    // text to be switched on.
    if (cell[kColBandwidth] != v.m_NarrowBandLabel)
        r12 |= 0x08;
    if (cell[kColPttId] == "ON")
        r12 |= 0x10;
    if (cell[kColCombo] == "OR")
        r12 |= 0x20;
    if (cell[kColTailCut] == "ON")
        r12 |= 0x40;
    if (cell[kColHighPower] == "Permit")
        r12 |= 0x80;
    R(12) = r12;

    encodeGroupCall(image, c, R(15), cell[kColGroupCall]);
}

void EncodeChannelTable(CodeplanImage& image, const std::array<ChannelRowTexts, kChannelCount>& rows,
                        const ChannelVocabulary& v)
{
    // Byte 12 counts the channels in use, so it starts from zero on each encode.
    image.m_GlobalSettings[12] = 0;
    for (int c = 0; c < static_cast<int>(kChannelCount); ++c) {
        const auto& row = rows[static_cast<std::size_t>(c)];
        if (!row.noChannel)
            ++image.m_GlobalSettings[12];
        // Rows without a channel are encoded as well; only their bit 7 stays clear.
        EncodeChannelRow(image, c, row, v);
    }
}

StepToggle ToggleStep(const std::string& stepText, const ChannelVocabulary& v)
{
    // Any text other than the 2.5 kHz one switches to 2.5 kHz.
    if (stepText == v.step2p5)
        return {v.step6p25, kStep6p25};
    return {v.step2p5, kStep2p5};
}

int StepIndexOf(const std::string& stepText, const ChannelVocabulary& v)
{
    // Unknown text counts as 6.25 kHz, as it does in encodeFrequency().
    return stepText == v.step2p5 ? kStep2p5 : kStep6p25;
}

std::optional<CellFlip> FlipCell(int column, const std::string& s, const std::string& rxTone,
                                 const ChannelVocabulary& v)
{
    switch (column) {
    case kColCombo:
        return CellFlip{s == "AND" ? "OR" : "AND"};
    case kColTailCut:
        // Without an Rx tone the cell is held at "OFF" whatever it showed before.
        if (rxTone == "OFF")
            return CellFlip{"OFF", true};
        return CellFlip{s == "OFF" ? "ON" : "OFF"};
    case kColHighPower:
        return CellFlip{s == "Permit" ? "Prohibit" : "Permit"};
    case kColPttId:
        return CellFlip{s == "OFF" ? "ON" : "OFF"};
    case kColBandwidth:
        return CellFlip{s == v.m_WideBandLabel ? v.m_NarrowBandLabel : v.m_WideBandLabel};
    default:
        // The other columns have no pair of values to switch between.
        return std::nullopt;
    }
}

} // namespace vandrel
