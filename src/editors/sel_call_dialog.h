#pragma once
// frmTwoFive, the select-call dialog of the Rx SelCall and Tx SelCall cells:
// "OFF", a 2-tone entry "TTS n" or a 5-tone code "5T ddddd".

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vandrel {

class SelCallDialog : public QDialog {
    Q_OBJECT
public:
    // Loading shows cellText, the text of the grid's current cell.
    explicit SelCallDialog(const QString& cellText, QWidget* parent = nullptr);

    void optSig_Click(int Index);
    // false when the code had to be repaired (and a message was shown).
    bool txtFiveSig_Validate();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The text OK wrote for the cell; empty when cancelled or when no option
    // was chosen.
    std::optional<QString> cellResult() const { return m_result; }

    std::array<QRadioButton*, 3> optSig{}; // "OFF", "TTS", "5 Tone"
    QComboBox* cboTwoSig = nullptr;        // "1".."8"
    QLineEdit* txtFiveSig = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    struct ShownState {
        int option = -1; // the checked optSig
        int entry = -1;  // cboTwoSig position
        QString code;
        bool operator==(const ShownState&) const = default;
    };
    ShownState shownState() const;

    std::array<QAbstractButton*, 5> buttons() const;
    // The code check on leaving the box; a repaired box takes the focus back.
    void checkLeftCode();

    void Form_Load(const QString& cellText);
    QString m_loadedText;
    ShownState m_loadedState;
    std::optional<QString> m_result;
    bool m_closing = false;
    // The focus left the code box for a button being pressed.
    bool m_checkAfterClick = false;
};

} // namespace vandrel
