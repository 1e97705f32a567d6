/*
 * Builds a codeplan image from the input as if it were radio memory, then runs it through decode
 * and encode rounds on that one image. Each decode gathers its results in a Shown, which the next
 * encode takes as its only source, as a save takes the controls. The verdict comes from comparing
 * the last two decodes field by field.
 */
#include "fuzz_targets.h"

#include "image/channel_record.h"
#include "image/identity.h"
#include "image/settings_codec.h"
#include "image/tone_tables.h"
#include "link/protocol/memory_map.h"

#include <algorithm>
#include <vector>

namespace vandrel::fuzz {

namespace {

// Everything the editing controls would show of an image.
struct Shown {
    std::vector<ChannelRowDecode> rows;
    GlobalSettingsPositions global;
    std::array<int, 6> keys{};
    TwoToneCells twoTone;
    AutoResetState autoReset;
    std::u16string lower, upper;
    DecodedIdentities ids;
};

bool sameRow(const ChannelRowDecode& a, const ChannelRowDecode& b)
{
    return a.cells == b.cells && a.noChannel == b.noChannel && a.noTx == b.noTx && a.ok == b.ok
           && a.failedColumn == b.failedColumn && a.tailCutGrey == b.tailCutGrey;
}

// Names the first part that differs, for the caller to put into its message; an empty string means
// the two are equal.
std::string difference(const Shown& a, const Shown& b)
{
    // Both sides come from decodeAll, which fills 16 rows, so a's size is also good for indexing
    // b.
    for (std::size_t c = 0; c < a.rows.size(); ++c)
        if (!sameRow(a.rows[c], b.rows[c]))
            return "channel row " + std::to_string(c + 1);
    if (a.global.tuneSwitch != b.global.tuneSwitch || a.global.radio != b.global.radio
        || a.global.signal != b.global.signal || a.global.scan != b.global.scan || a.global.patrol != b.global.patrol)
        return "global settings";
    if (a.keys != b.keys)
        return "key program";
    if (a.twoTone != b.twoTone)
        return "2-tone table";
    if (a.autoReset.off != b.autoReset.off || a.autoReset.text != b.autoReset.text)
        return "auto reset";
    if (a.lower != b.lower || a.upper != b.upper)
        return "band limits";
    if (a.ids.connect != b.ids.connect || a.ids.disconnect != b.ids.disconnect || a.ids.ani != b.ids.ani)
        return "identities";
    return {};
}

bool positionsValid(const GlobalSettingsPositions& p)
{
    if (!listPositionValid(p.tuneSwitch, kTuneSwitchCount))
        return false;
    for (std::size_t i = 0; i < p.radio.size(); ++i)
        if (!listPositionValid(p.radio[i], kRadioListCounts[i]))
            return false;
    // A count of 0 marks a scan position that has no list to check against, so it is passed over.
    for (std::size_t i = 0; i < p.scan.size(); ++i)
        if (kScanListCounts[i] && !listPositionValid(p.scan[i], kScanListCounts[i]))
            return false;
    return true;
}

Shown decodeAll(const CodeplanImage& image, const ChannelVocabulary& vocabulary)
{
    Shown s;
    for (int c = 0; c < 16; ++c)
        s.rows.push_back(DecodeChannelRow(image, c, vocabulary));
    s.global = decodeGlobalSettings(image.m_GlobalSettings);
    s.keys = decodeKeyProgram(image.m_KeyProgram);
    s.twoTone = decodeTwoToneTable(image, u'.');
    s.autoReset = decodeAutoReset(image.m_AutoResetFiveTone);
    s.lower = decodeBandEdge(image.m_BandLimits, false);
    s.upper = decodeBandEdge(image.m_BandLimits, true);
    // Needs s.global decoded first. The position can be invalid for arbitrary memory, so it is
    // brought into 0 to 3: -1 becomes 0 and 7 becomes 3.
    s.ids = decodeIdentities(image, std::clamp(s.global.radio[kPttId], 0, 3));
    return s;
}

// What a save does with what the controls show. Lists that show nothing
// valid are left out, as the decoder would have stopped there.
void encodeAll(const Shown& s, CodeplanImage& image, const ChannelVocabulary& vocabulary)
{
    for (int c = 0; c < 16; ++c) {
        const ChannelRowDecode& d = s.rows[std::size_t(c)];
        ChannelRowTexts t;
        // Column 0 keeps its default text. A cell the decoder left without a value is saved as
        // empty text.
        for (int col = 1; col < kChannelColumns; ++col)
            t.cells[std::size_t(col)] = d.cells[std::size_t(col)].value_or(std::string());
        t.noChannel = d.noChannel.value_or(false);
        t.noTx = d.noTx.value_or(false);
        EncodeChannelRow(image, c, t, vocabulary);
    }
    if (positionsValid(s.global))
        encodeGlobalSettings(s.global, image.m_GlobalSettings);
    bool keysValid = true;
    // All or nothing: one invalid position among the six keeps the whole key program from being
    // encoded, and the image keeps its old bytes.
    for (std::size_t i = 0; i < s.keys.size(); ++i)
        keysValid = keysValid && listPositionValid(s.keys[i], kKeyListCounts[i]);
    if (keysValid)
        encodeKeyProgram(s.keys, image.m_KeyProgram);
    encodeTwoToneFrequencies(s.twoTone, image.m_ToneFrequencies);
    encodeTwoToneTimes(s.twoTone, u'.', image.m_TwoToneTimes);
    encodeAutoReset(s.autoReset.off ? 1 : 0, s.autoReset.text, image.m_AutoResetFiveTone);
    encodeBandLimits(s.lower, s.upper, image.m_BandLimits);
    encodeIdentities(s.ids.connect, s.ids.disconnect, s.ids.ani, image);
}

} // namespace

std::string imageDecodersOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input is radio memory (zeros beyond its end), stored as a Read stores it.
    CodeplanImage image;
    // Sized before the loop, so that the routed blocks find the embedded text at its full 240
    // bytes.
    image.m_EmbeddedInfo.assign(240, 0);
    for (int k = 0; k < kReadBlockCount; ++k) {
        const unsigned a = readBlockAddress(k);
        Byte block[8] = {};
        // With 10 input bytes, a block at address 8 takes bytes 8 and 9 and is filled up with six
        // zeros.
        for (unsigned j = 0; j < 8; ++j)
            block[j] = a + j < size ? data[a + j] : 0;
        // Only an overflow counts as a failure here; other results of the routing are let through.
        if (routeReadReply(image, a, block, 8, RouteSet::Full) == RouteResult::Overflow)
            return "a block of the Read list does not fit its array";
    }

    const ChannelVocabulary vocabulary('.');
    // Whatever the radio held, one save settles it: a second save and reopen
    // of what the controls then show changes nothing.
    const Shown first = decodeAll(image, vocabulary);
    // Encodes over the image just decoded, so whatever the encoders leave alone still holds the
    // radio's bytes in the next round.
    encodeAll(first, image, vocabulary);
    const Shown second = decodeAll(image, vocabulary);
    encodeAll(second, image, vocabulary);
    const Shown third = decodeAll(image, vocabulary);
    // The first decode stays out of the comparison, because the first save may change what
    // arbitrary memory showed.
    const std::string diff = difference(second, third);
    if (!diff.empty())
        return "saving again changed the " + diff;
    return {};
}

} // namespace vandrel::fuzz
