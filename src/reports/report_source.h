#pragma once
// What the reports print: the texts the editing controls show at the moment
// of printing. The main window fills it after committing any open cell
// editor; the report code never reaches into widgets.

#include "image/codeplan_image.h"
#include "reports/page_sink.h"

#include <QString>
#include <array>
#include <vector>

namespace vandrel {

inline constexpr int kChannelGridRows = 17;
inline constexpr int kChannelGridCols = 15;
inline constexpr int kTtsGridRows = 9;
inline constexpr int kTtsGridCols = 7;

struct ReportSource {
    // gridChannel cell texts at getChGridIndex(row, col) = 15 * row + col;
    // row 0 the headers, column 0 the labels " CH1" .. " CH16".
    std::array<QString, kChannelGridRows * kChannelGridCols> channelCells;
    std::array<bool, kChannelCount> noChannel{}; // chkCH(0..15) ticked
    std::array<bool, kChannelCount> noTx{};      // chkTx(0..15) ticked

    QString bandLower; // texts of the two band-limit boxes
    QString bandUpper;
    QString radioId;         // caption of lblID
    QString firmwareVersion; // caption of lblVer

    std::array<QString, 12> radio; // cboRadio(0..11), text of the selection
    int selCallPosition = 0;       // cboRadio(0) position: 0 TTS, 1 5 Tone
    QString fiveToneStandard;      // cboFive text
    QString tuneSwitch;            // cboTuneSwitch text
    QString connectId;             // txtConnect
    QString disconnectId;          // txtDisconnect
    QString emergencyAni;          // txtANI
    std::array<QString, 7> scan;   // cboScan(0..6); member 2 does not exist
    bool scanWithSignal = false;   // chkSignal ticked

    // cboKey(0..5) and the overlays cboKey(10), cboKey(11); other slots unused.
    std::array<QString, 12> keys;
    // The lists' own visibility setting (QWidget::isHidden() negated), which
    // does not depend on the view or frame on screen.
    bool shortAListVisible = true; // cboKey(0)
    bool longAListVisible = true;  // cboKey(1)

    // gridTTS cell texts at GetTTSCellIndex(row, col) = 7 * row + col.
    std::array<QString, kTtsGridRows * kTtsGridCols> ttsCells;
    bool resetTimeOff = true; // chkResetTimeOFF ticked
    QString resetTimeText;    // txtResetTime

    std::vector<Byte> embeddedInfo; // m_EmbeddedInfo

    // The main window's own font, in which the frame title and the embedded
    // page are measured.
    FontSpec mainWindowFont{QStringLiteral("Times New Roman"), 9, false, false};
};

// Same numbering as the grids' getChGridIndex and GetTTSCellIndex.
inline int channelCellIndex(int row, int col) { return kChannelGridCols * row + col; }
inline int ttsCellIndex(int row, int col) { return row * kTtsGridCols + col; }

} // namespace vandrel
