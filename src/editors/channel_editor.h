#pragma once
// The channel view's editors: the channel grid gridChannel with its "No CH"
// and "No Tx" boxes, the in-place frequency and tone editors, the band-limit
// boxes, and the select-call and group-call dialogs opened from the grid.
//
// Between a decode and the next encode the grid's cell texts and the boxes
// are the editing model; FillChannelGrid and EncodeChannelTable move them
// from and to the image through the channel record codec.

#include "editors/editor_host.h"
#include "image/channel_record.h"
#include "image/tone_tables.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace vandrel {

// 1 once the numeric keypad's decimal key has been used in the frequency
// editor; from then on "." and "," typed there become the separator.
extern std::int16_t gNumPadDecimal;

class ChannelEditor : public QObject {
    Q_OBJECT
public:
    static constexpr int kRows = 17;
    static constexpr int kCols = 15;
    // Designed height of the header row, before the set-up changes it.
    static constexpr int kDesignedHeaderTwips = 255;
    // Characters the frequency editor holds, typed or pasted.
    static constexpr int kFreqMaxLength = 9;

    ChannelEditor(EditorHost& host, QGroupBox* fraModel, QGroupBox* fraChannel, QObject* parent = nullptr);
    ~ChannelEditor() override;

    // Lays out the grid: columns, headers, labels, row heights, the boxes
    // beside the grid and fraChannel's size. The caption, status bar and
    // canvas are the main window's.
    void SetupChannelGrid();

    // Image -> grid and boxes. false when a record cannot be shown (a CTCSS
    // number outside 1..39): the fill stops at that cell and the caller
    // reports it.
    bool FillChannelGrid();
    // Grid and boxes -> m_ChannelTable, m_FiveToneCodes, m_GlobalSettings[12].
    void EncodeChannelTable();

    void ApplyChannelRowLook(int c);
    void ApplyTxColumnsLook(int c);
    void ResetSelCallCells();
    void chkCH_Click(int Index);
    void chkTx_Click(int Index);
    void gridChannel_KeyPress(int KeyAscii);
    void gridChannel_MouseUp(int Button, int Shift, int X, int Y);

    std::int16_t getChGridIndex(int iRow, int iCol) const;
    std::int16_t GetChCellIndex(int row, int col) const;

    // Commits and hides the two in-place editors of the grid (the main
    // window's CloseCellEditors calls this, then closes its other editors
    // and gives the focus to its focus button).
    void commitCellEditors();

    // Frequency editor.
    void txtChFreq_Validate();
    void txtChFreq_LostFocus();
    // Hides the frequency editor without committing it (File > Close).
    void hideFrequencyEditor();
    double ClampFreqToBand(double f);
    // Tone editor.
    void cboCTCDCS_Validate();

    void txtFreqBandL_Change();
    void txtFreqBandU_Change();

    // The band limits as the boxes show them; NaN when a box holds no number.
    double lowerLimit() const;
    double upperLimit() const;

    // Cell access by row and column.
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    QTableWidgetItem* cell(int row, int col) const;

    const ChannelVocabulary& vocabulary() const { return m_vocabulary; }

    // Runs a modal dialog; tests replace it to drive the dialog without a
    // nested event loop. Returns QDialog::Accepted or Rejected.
    using DialogRunner = std::function<int(QDialog&)>;
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    // Column widths and row heights in twips, as laid out.
    int columnWidthTwips(int col) const { return m_colTwips[static_cast<std::size_t>(col)]; }
    int rowHeightTwips(int row) const { return m_rowTwips[static_cast<std::size_t>(row)]; }
    int gridWidthTwips() const;
    int gridHeightTwips() const;

public slots:
    // Edit > Copy and Edit > Paste for the frequency editor. They return
    // false when it is not shown, so the caller can try the 2-tone editor.
    bool mnuEditCopy_Click();
    bool mnuEditPaste_Click();

public:
    // Controls (public as the main window, the reports and tests read them).
    QTableWidget* gridChannel = nullptr;
    std::array<QCheckBox*, kChannelCount> chkCH{};
    std::array<QCheckBox*, kChannelCount> chkTx{};
    QLabel* lblNoCH = nullptr;
    QLabel* lblNoTx = nullptr;
    QLineEdit* txtChFreq = nullptr;
    QComboBox* cboCTCDCS = nullptr;
    QLabel* model_l2 = nullptr;
    QLineEdit* txtFreqBandL = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtFreqBandU = nullptr;
    QLabel* Label6 = nullptr;

    // Step of the row being edited: 0 = 2.5 kHz, 1 = 6.25 kHz.
    std::int16_t m_EditStep = 0;
    // The select-call system last applied to the grid: 0 "TTS", 1 "5 Tone".
    std::int16_t m_SelCallMode = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The grid's viewport, kept so that the event filter never calls into a
    // grid that is being destroyed.
    QWidget* m_gridViewport = nullptr;

    void buildControls();
    void buildVocabulary();
    void placeTwips(QWidget* w, double left, double top, double width, double height) const;
    // Twips and pixels of the channel frame, across and down.
    int pxX(double twips) const;
    int pxY(double twips) const;
    int twipsFromPxX(int pixels) const;
    int twipsFromPxY(int pixels) const;
    void applyColumnWidths();
    void applyRowHeights();
    void setCellColour(int row, int col, const QColor& colour);
    QColor hiddenColour() const;
    QColor greyTextColour() const;

    bool freqKeyPress(QKeyEvent* e);
    bool toneKeyPress(QKeyEvent* e);
    void freqArrow(bool up);
    void freqEnter();
    void hideFreqEditor();
    void hideToneEditor();
    void openFreqEditor(int r, int c);
    void openToneEditor(int r, int c);
    void openSelCallDialog(int c);
    void openGroupCallDialog();
    void frequencyInvalid();
    int rowStepIndex(int r, int freqCol) const;
    double roundToStep(double f, int step) const;

    EditorHost& m_host;
    QGroupBox* m_fraModel;
    QGroupBox* m_fraChannel;
    ChannelVocabulary m_vocabulary;
    char16_t m_vocabularySeparator = 0;
    std::array<int, kCols> m_colTwips{};
    std::array<int, kRows> m_rowTwips{};
    int m_gridLeftTwips = 120;
    int m_gridTopTwips = 300;
    bool m_freqShown = false;
    bool m_toneShown = false;
    QString m_lastBandL;
    QString m_lastBandU;
    DialogRunner m_runDialog;
};

} // namespace vandrel
