#pragma once
// The port dialog (frmPort) and the port command that probes COM16..COM1 and
// shows it.

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vandrel {

class PortDialog : public QDialog {
    Q_OBJECT
public:
    explicit PortDialog(QWidget* parent = nullptr);

    // The chosen port; setting clamps to 1..16, 0 before anything was stored.
    std::int16_t COMi() const { return m_COMi; }
    void setCOMi(int port);

    bool CancelPressed = true;

    void optCOMM_Click(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();

    QGroupBox* fraCOMoption = nullptr;
    std::array<QRadioButton*, 17> optCOMM{};   // 1..16; [0] unused
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    std::int16_t m_COMi = 0;
};

// Shows the dialog modally; tests put a function here that drives it instead.
using PortDialogRunner = std::function<void(PortDialog&)>;
void setPortDialogRunner(PortDialogRunner runner);

// The port command (mnuPort_Click). testCommPort gives 1 for a port that
// opens. commPort is updated as the command says: 0 or the lowest port that
// opened when the configured one failed, the chosen port on OK. True when
// the dialog was confirmed: the caller then shows portStatusText(commPort).
bool runPortCommand(int& commPort, const std::function<int(int)>& testCommPort, QWidget* parent = nullptr);

// "COM " and the number, for status-bar panel 2.
QString portStatusText(int commPort);

} // namespace vandrel
