#pragma once
// frmGroup, the group-call dialog of the Group Call cells: "OFF", "Tone A"
// or "Tone B" under TTS, "5T n" (n = 1..4) under 5 Tone.

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace vandrel {

class GroupCallDialog : public QDialog {
    Q_OBJECT
public:
    explicit GroupCallDialog(const QString& cellText, QWidget* parent = nullptr);

    // The caller's adaptation to the select-call system: the option and list
    // of the system in use chosen and enabled, the others disabled. What it
    // then shows is what an OK without a change keeps.
    void followSystem(bool tts);

    void optSig_Click(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();

    std::optional<QString> cellResult() const { return m_result; }

    std::array<QRadioButton*, 3> optSig{};   // [1] "TTS", [2] "5 Tone"; [0] unused
    std::array<QComboBox*, 2> cboTwoSig{};   // [0] TTS list, [1] 5-tone list
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void done(int r) override;

private:
    struct ShownState {
        bool tts = false;
        bool five = false;
        int ttsPosition = -1;
        int fivePosition = -1;
        bool operator==(const ShownState&) const = default;
    };
    ShownState shownState() const;

    void Form_Load(const QString& cellText);
    QString m_loadedText;
    ShownState m_shownState;
    // The user chose an option or an item, the one shown included.
    bool m_chosen = false;
    std::optional<QString> m_result;
};

} // namespace vandrel
