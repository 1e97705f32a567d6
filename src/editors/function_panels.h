#pragma once
// The function view's panels: global radio settings, scan, keys, manual tune,
// auto reset, select call, the 2-tone table, the 5-tone standard, and the
// patrol frame that is never shown. The main window creates the frames and
// hands them over; this class fills them with their controls and enforces the
// rules between them. The controls are the editing model between a decode and
// the next encode.

#include "editors/editor_host.h"
#include "editors/two_tone_table.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QScrollBar;
class QTableWidget;
class QWidget;

namespace vandrel {

struct FunctionFrames {
    QGroupBox *fraRadio, *fraScan, *fraKeyProgram, *fraManulSwitch, *fraResetTime, *fraSelCall,
        *fraTTS, *fraFive, *fraPatrol;
};

class FunctionPanels : public QObject, public TwoToneTable {
    Q_OBJECT
public:
    FunctionPanels(EditorHost& host, const FunctionFrames& frames, QObject* parent = nullptr);
    ~FunctionPanels() override;

    // --- Window set-up (the main window calls these once, in its order) ---
    // cboScan 1, 4 and 5, with the decimal separator of the locale.
    void buildScanLists();

    // --- Decoder pieces, in the decoder's order (handlers run as they go).
    // Each returns false at a stored value that no control can show; the
    // controls written before keep their new values. ---
    // Manual Tune, cboRadio 0..11, chkSignal, identities.
    bool decodeSettingsBeforeChannelGrid(const CodeplanImage& image);
    // Scan, patrol, keys, 5-tone standard, select-call system and 2-tone
    // table, auto reset. A stored standard number of 0 is set to 1 in the
    // image before the failure is reported.
    bool decodeSettingsAfterChannelGrid(CodeplanImage& image);
    // Default 2-tone table into the image and the grid; spinner at rest.
    void ResetTwoToneTable(CodeplanImage& image);
    // Factory reset: both key overlays to their only item, handlers run.
    void resetKeyOverlays();

    // --- Encoder pieces. The channel table is encoded between the two; the
    // band edges are the band boxes' own. ---
    // Manual Tune, global radio and scan settings, PTT ID, signal, identities.
    void encodeSettingsBeforeChannelTable(CodeplanImage& image);
    // Clears m_RadioID, then keys (may complete the emergency pair in the
    // lists), auto reset, tone frequencies or the 5-tone standard, 2-tone
    // times, standard number.
    void encodeSettingsAfterChannelTable(CodeplanImage& image);

    // --- Handlers (connected to the controls; public so that the decoder,
    // the main window and tests can drive them) ---
    void cboRadio_Click(int Index);
    void cboKey_Click(int Index);
    void cboScan_Click(int Index);
    void cboFive_Click();
    void chkSignal_Click();
    void cboTuneSwitch_Click();
    void chkPatrol_Click();

    void txtANI_Validate();
    void txtConnect_Validate();
    void txtDisconnect_Validate();
    // The DTMF key filter: the character that reaches the box, or 0.
    static QChar filterDtmfKey(QChar c);

    void txtResetTime_Change();
    // Key codes as the platform numbers them (38 up, 40 down, 48..57 the
    // main-keyboard digits). Returns false when the key is cancelled.
    bool txtResetTime_KeyDown(int keyCode);
    // Returns whether the typed character reaches the box.
    bool txtResetTime_KeyPress(QChar c);
    void txtResetTime_Validate();
    void vsbResetTime_Change();
    void chkResetTimeOFF_Click();
    void txtOwn_Validate();
    void txtPart_Validate();

    // --- Controls (children of the frames) ---
    std::array<QComboBox*, 12> cboRadio{};
    std::array<QComboBox*, 7> cboScan{}; // members 0, 1, 3, 4, 5, 6
    std::array<QComboBox*, 12> cboKey{}; // keys 0..5, overlays 10 (Short A) and 11 (Long A)
    std::array<QLabel*, 12> lblRadio{};
    std::array<QLabel*, 7> lblScan{};
    std::array<QLabel*, 6> lblKey{};
    QComboBox* cboTuneSwitch = nullptr;
    QComboBox* cboFive = nullptr;
    QLabel* Label7 = nullptr; // "Standards"
    QLabel* lblTuneSwitch = nullptr;
    QCheckBox* chkSignal = nullptr;
    QLineEdit* txtANI = nullptr;
    QLineEdit* txtConnect = nullptr;
    QLineEdit* txtDisconnect = nullptr;
    QLabel* lblANI = nullptr;
    QLabel* lblConnect = nullptr;
    QLabel* lblDisconnect = nullptr;
    QLabel* lblResetTime = nullptr;
    QCheckBox* chkResetTimeOFF = nullptr;
    QLineEdit* txtResetTime = nullptr;
    QScrollBar* vsbResetTime = nullptr;
    QLabel* Label3 = nullptr; // "Patrol Register ID"
    QCheckBox* chkPatrol = nullptr;
    QLineEdit* txtOwn = nullptr;
    QLineEdit* txtPart = nullptr;

    // Digit counts handed between the image and the identity boxes.
    std::int16_t m_DigitCount = 0;
    std::int16_t m_DisconnectDigitCount = 0;

    static constexpr int kSpinnerRest = 50;
    static constexpr int kResetTimeMaxLength = 3;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The event filter's part for each family of watched controls; each
    // returns whether the event stops there.
    bool identityBoxEvent(QLineEdit* box, QEvent* event);
    bool resetTimeBoxEvent(QEvent* event);
    bool patrolBoxEvent(QLineEdit* box, QEvent* event);

    void buildRadioFrame();
    void buildScanFrame();
    void buildKeyFrame();
    void buildRightFrames();
    void buildPatrolFrame();
    void connectLists();
    void connectEntries();

    // Sets a list position from code; the handler runs when it changes.
    void setPosition(QComboBox* box, int position);
    int position(const QComboBox* box) const;
    void listActivated(QComboBox* box);
    void runListHandler(QComboBox* box);
    void checkIdentity(QLineEdit* box, const QString& message);
    void checkPatrolCode(QLineEdit* box, int length, const QString& lengthMessage);
    void applyResetTimeRange(bool checkOffWhenLow, const QString& invalidMessage);
    void showError(const QString& text, const QString& title = QStringLiteral("Error"));
    void setEntryEnabled(QWidget* w, bool enabled);
    void setListTextColor(QComboBox* box, int r, int g, int b);
    void setGridBackground(bool twoTone);
    int keyCount(int member) const;
    bool decodeKeys(const std::array<Byte, 8>& keys);

    EditorHost& m_host;
    FunctionFrames m_frames;
    std::array<QString, 6> m_RememberedKey; // last accepted positions, as text
    QComboBox* m_changedByIndex = nullptr;  // list whose index changed in the current event
};

} // namespace vandrel
