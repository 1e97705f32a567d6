#pragma once
// The channel record codec: a record of m_ChannelTable with its 5-tone row
// of m_FiveToneCodes to the texts of one channel-grid row, and back.

#include "image/codeplan_image.h"
#include "image/tone_tables.h"

#include <array>
#include <optional>
#include <string>

namespace vandrel {

inline constexpr int kChannelColumns = 15; // column 0 holds the labels

// Grid columns of a channel row.
enum ChannelColumn : int {
    kColRxFreq = 1, kColRxStep = 2, kColRxTone = 3, kColRxSelCall = 4, kColCombo = 5,
    kColTailCut = 6, kColTxFreq = 7, kColTxStep = 8, kColTxTone = 9, kColTxSelCall = 10,
    kColHighPower = 11, kColPttId = 12, kColBandwidth = 13, kColGroupCall = 14,
};

// Bit 7 of m_GlobalSettings byte 2: the codeplan uses 2-tone select calls.
bool IsTwoToneSystem(const CodeplanImage& image);

// What decoding one record writes. An empty cell is one the decode left as
// it was (a 2-tone group call nibble other than 0..2, or a cell at or after
// a failure).
struct ChannelRowDecode {
    std::array<std::optional<std::string>, kChannelColumns> cells;
    std::optional<bool> noChannel;   // chkCH ticked: the channel is not in use
    std::optional<bool> noTx;        // chkTx ticked: the channel may not transmit
    bool tailCutGrey = false;        // Tail Cut "OFF" while the receive tone is off
    bool ok = true;
    int failedColumn = 0;            // the cell at which decoding stopped
};

// Decodes channel index c (0..15). A CTCSS tone number outside 1..39 stops
// the decode at that cell: what was decoded before it is kept, the rest is
// not written and ok is false. The writes happen, in the grid, in this
// order: noChannel, columns 1..4, noTx, columns 7..12, 5, 6, 13, 14.
ChannelRowDecode DecodeChannelRow(const CodeplanImage& image, int c, const ChannelVocabulary& vocabulary);

// The grid order of DecodeChannelRow's writes, as column numbers; 0 stands
// for the "No CH" box, -1 for the "No Tx" box.
inline constexpr std::array<int, 16> kDecodeOrder = {0, 1, 2, 3, 4, -1, 7, 8, 9, 10, 11, 12, 5, 6, 13, 14};

// The texts and boxes of one grid row, as the encoder reads them.
struct ChannelRowTexts {
    std::array<std::string, kChannelColumns> cells;
    bool noChannel = false;
    bool noTx = false;
};

// Encodes one row into record c and its half of 5-tone row c / 2,
// read-modify-write. A text that cannot be read leaves the bytes of that
// field as they were. Does not touch the count of channels in use.
void EncodeChannelRow(CodeplanImage& image, int c, const ChannelRowTexts& row,
                      const ChannelVocabulary& vocabulary);

// Encodes all sixteen rows and writes m_GlobalSettings byte 12, the number
// of channels in use.
void EncodeChannelTable(CodeplanImage& image, const std::array<ChannelRowTexts, kChannelCount>& rows,
                        const ChannelVocabulary& vocabulary);

// ---- Edits of the grid's cells ----

// The click on a step cell: the other step text and its step index.
struct StepToggle {
    std::string text;
    int stepIndex;
};
StepToggle ToggleStep(const std::string& stepText, const ChannelVocabulary& vocabulary);

// The step index a row's step text stands for: "2.5" is 2.5 kHz, anything else 6.25 kHz.
int StepIndexOf(const std::string& stepText, const ChannelVocabulary& vocabulary);

// The click on a two-valued cell (columns 5, 6, 11, 12, 13): the new text.
// For Tail Cut, rxTone is the row's receive tone; greyed is set when the
// cell becomes a Tail Cut that does not apply.
struct CellFlip {
    std::string text;
    bool greyed = false;
};
std::optional<CellFlip> FlipCell(int column, const std::string& text, const std::string& rxTone,
                                 const ChannelVocabulary& vocabulary);

// The Tail Cut text that follows a committed receive tone: "ON" for any tone
// but "OFF".
inline std::string TailCutForTone(const std::string& rxTone) { return rxTone == "OFF" ? "OFF" : "ON"; }

} // namespace vandrel
