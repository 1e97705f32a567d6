/*
 * Probes COM16 down to COM1, offers the ports that open as radio buttons, and hands the confirmed
 * choice back through the caller's commPort. The dialog keeps the choice in m_COMi, which follows
 * the buttons through their toggled signals, and CancelPressed tells the two outcomes apart once
 * the dialog has closed.
 */
#include "link/port_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vandrel {

namespace {
PortDialogRunner& runner()
{
    static PortDialogRunner r;
    return r;
}
} // namespace

void setPortDialogRunner(PortDialogRunner r) { runner() = std::move(r); }

PortDialog::PortDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Port"));
    fraCOMoption = new QGroupBox(QStringLiteral("Communication Port"), this);
    auto* grid = new QGridLayout(fraCOMoption);
    for (int i = 1; i <= 16; ++i) {
        optCOMM[std::size_t(i)] = new QRadioButton(QStringLiteral("COM%1").arg(i), fraCOMoption);
        grid->addWidget(optCOMM[std::size_t(i)], (i - 1) / 4, (i - 1) % 4);
        // toggled also fires for the button losing its check; optCOMM_Click ignores that one by
        // testing isChecked.
        connect(optCOMM[std::size_t(i)], &QRadioButton::toggled, this, [this, i] { optCOMM_Click(i); });
    }
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraCOMoption);
    layout->addLayout(buttons);
    load();
}

void PortDialog::load()
{
    CancelPressed = true;
    // On a new dialog m_COMi is 0, so COM1 gets checked, and its toggled signal then sets m_COMi
    // to 1.
    optCOMM[std::size_t(std::clamp<int>(m_COMi, 1, 16))]->setChecked(true);
}

// The keyboard starts on the chosen port: Space and the arrow keys act from there.
void PortDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QRadioButton* chosen = optCOMM[std::size_t(std::clamp<int>(m_COMi, 1, 16))];
    if (chosen->isEnabled())
        chosen->setFocus(Qt::OtherFocusReason);
}

void PortDialog::setCOMi(int port) { m_COMi = std::int16_t(std::clamp(port, 1, 16)); }

void PortDialog::optCOMM_Click(int Index)
{
    if (Index >= 1 && Index <= 16 && optCOMM[std::size_t(Index)]->isChecked())
        m_COMi = std::int16_t(Index);
}

void PortDialog::cmdOK_Click()
{
    CancelPressed = false;
    accept();
}

// Esc and the close box reject the dialog too, leaving CancelPressed set.
void PortDialog::cmdCancel_Click() { reject(); }

bool runPortCommand(int& commPort, const std::function<int(int)>& testCommPort, QWidget* parent)
{
    PortDialog dialog(parent);
    int lowest = 0;
    // Counting down leaves the lowest opening port in lowest. With commPort 5 and only 3 and 7
    // opening, lowest goes 7, then 3, commPort is zeroed at 5, and 3 is taken below. That
    // replacement stays in commPort even when the dialog is cancelled.
    for (int port = 16; port >= 1; --port) {
        if (testCommPort(port) == 1) {
            lowest = port;
            dialog.optCOMM[std::size_t(port)]->setEnabled(true);
        } else {
            dialog.optCOMM[std::size_t(port)]->setEnabled(false);
            if (commPort == port)
                commPort = 0;
        }
    }
    if (commPort == 0)
        commPort = lowest;
    // If no port opened, commPort is still 0 here and the clamp selects COM1, although its button
    // is disabled.
    dialog.setCOMi(commPort);
    // setCOMi changes only the number, so the button has to be checked separately.
    dialog.optCOMM[std::size_t(dialog.COMi())]->setChecked(true);

    if (runner())
        runner()(dialog);
    else
        dialog.exec();
    if (parent)
        parent->unsetCursor();   // the default pointer again, whatever the main window showed

    if (dialog.CancelPressed)
        return false;
    commPort = dialog.COMi();
    return true;
}

QString portStatusText(int commPort) { return QStringLiteral("COM %1").arg(commPort); }

} // namespace vandrel
