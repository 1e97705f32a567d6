/*
 * Puts the display requests of a radio transfer on screen through Qt and ties that display, a
 * serial port and a clock to the RadioLink that runs the commands. A command goes from
 * RadioCommands into the link, which blocks until the transfer ends and meanwhile calls back into
 * QtTransferUi for messages, cursor, caption and progress. The editor hooks are split: the link
 * gets decoding, encoding and the time stamp, while the UI object uses the rest. The link works on
 * the port, clock and UI by reference, so these must exist before it and outlast it.
 */
#include "link/radio_commands.h"

#include "link/port_dialog.h"
#include "link/real_serial_port.h"
#include "platform/message_box.h"
#include "platform/port_devices.h"

#include <QApplication>
#include <QCursor>

namespace vandrel {

namespace {
MsgIcon toMsgIcon(LinkIcon i)
{
    switch (i) {
    case LinkIcon::None: return MsgIcon::None;
    case LinkIcon::Exclamation: return MsgIcon::Exclamation;
    case LinkIcon::Critical: return MsgIcon::Critical;
    }
    // Reached only by a value that is none of the enumerators; it then shows no icon.
    return MsgIcon::None;
}
} // namespace

QtTransferUi::QtTransferUi(QWidget* mainWindow, RadioCommandHooks hooks)
    : m_mainWindow(mainWindow), m_hooks(std::move(hooks))
{
}

QtTransferUi::~QtTransferUi()
{
    closeProgress();
    setBusyCursor(false);
}

void QtTransferUi::closeCellEditors()
{
    // Hooks are optional: calling an empty std::function would throw std::bad_function_call.
    if (m_hooks.closeCellEditors)
        m_hooks.closeCellEditors();
}

void QtTransferUi::repaintMainWindow()
{
    // The window on screen brought up to date; what is drawn and still right
    // is not drawn again.
    if (m_mainWindow)
        repaintOnScreen(*m_mainWindow->window());
}

void QtTransferUi::setBusyCursor(bool busy)
{
    // The main window's pointer only: the messages of a transfer keep the arrow.
    if (busy == m_busy || !m_mainWindow)
        return;
    // Changes only past the guard, so repeated calls with the same state leave the cursor alone.
    m_busy = busy;
    if (busy)
        m_mainWindow->setCursor(Qt::WaitCursor);
    else
        m_mainWindow->unsetCursor();
}

void QtTransferUi::setCaption(const std::string& caption)
{
    if (m_hooks.setCaption)
        m_hooks.setCaption(QString::fromStdString(caption));
}

void QtTransferUi::enableFileClose()
{
    if (m_hooks.enableFileClose)
        m_hooks.enableFileClose();
}

void QtTransferUi::message(const std::string& text, const std::string& title, LinkIcon icon)
{
    showMessage({QString::fromStdString(text), QString::fromStdString(title), toMsgIcon(icon), MsgButtons::Ok},
                m_mainWindow);
}

bool QtTransferUi::askYesNo(const std::string& text, const std::string& title)
{
    // Any answer other than Yes counts as a refusal.
    return showMessage({QString::fromStdString(text), QString::fromStdString(title), MsgIcon::Exclamation,
                        MsgButtons::YesNo},
                       m_mainWindow)
        == MsgAnswer::Yes;
}

void QtTransferUi::openProgress(const std::string& windowCaption, const std::string& label, int maximum)
{
    closeProgress();
    m_progress = std::make_unique<ProgressWindow>(m_mainWindow);
    m_progress->setPrgCaption(QString::fromStdString(label));
    // Must follow setPrgCaption: this first use of a control loads the window, and loading copies
    // PrgCaption into the label.
    m_progress->setBarMaximum(maximum);
    // Centres on the main window: a frame centre of (500,400) and a progress rect centre of
    // (150,50) put the top left corner at (350,350).
    if (m_mainWindow)
        m_progress->move(m_mainWindow->frameGeometry().center() - m_progress->rect().center());
    m_progress->show();
    m_progress->setWindowTitle(QString::fromStdString(windowCaption));
    // The window must be exposed before the repaint, or the repaint would not reach the screen.
    m_progress->waitUntilOnScreen();
    m_progress->repaintNow();
    if (onProgressOpened)
        onProgressOpened(*m_progress);
}

void QtTransferUi::setProgress(int value)
{
    if (!m_progress)
        return;
    // Only stores the number; PrgChange moves the bar, so the order matters. With a maximum of
    // 103, a value of 120 shows as 103.
    m_progress->setPrgValue(value);
    m_progress->PrgChange();
}

void QtTransferUi::repaintProgress()
{
    if (m_progress)
        m_progress->repaintNow();
}

void QtTransferUi::closeProgress()
{
    if (!m_progress)
        return;
    m_progress->hide();
    m_progress.reset();
}

// Members are built in the order of their declaration, which puts m_link last and destroys it
// first. The hooks are copied into the UI object, not moved, because the body still reads them.
RadioCommands::RadioCommands(QWidget* mainWindow, std::function<QString(int)> deviceForPort,
                             RadioCommandHooks hooks)
    : m_mainWindow(mainWindow),
      m_ownPort(std::make_unique<RealSerialPort>(std::move(deviceForPort))),
      m_ownClock(std::make_unique<SteadyClock>()),
      m_ui(std::make_unique<QtTransferUi>(mainWindow, hooks)),
      m_link(std::make_unique<RadioLink>(*m_ownPort, *m_ownClock, *m_ui))
{
    // Filled by position: decode and encode have the same type, so swapping them would still
    // compile.
    m_link->setHooks({hooks.decodeImageToControls, hooks.encodeControlsToImage, hooks.makeTimestamp});
}

RadioCommands::RadioCommands(QWidget* mainWindow, const ProfileStore& settings, RadioCommandHooks hooks)
    : RadioCommands(mainWindow, [&settings](int port) { return portDeviceName(port, settings); }, std::move(hooks))
{
}

// m_ownPort and m_ownClock stay null here, as the caller keeps ownership of both.
RadioCommands::RadioCommands(QWidget* mainWindow, SerialPort& port, Clock& clock, RadioCommandHooks hooks)
    : m_mainWindow(mainWindow),
      m_ui(std::make_unique<QtTransferUi>(mainWindow, hooks)),
      m_link(std::make_unique<RadioLink>(port, clock, *m_ui))
{
    m_link->setHooks({hooks.decodeImageToControls, hooks.encodeControlsToImage, hooks.makeTimestamp});
}

// Runs before any member is destroyed, so the link can still reach its port. A port passed in by
// the caller is not destroyed here and would otherwise stay open.
RadioCommands::~RadioCommands()
{
    if (m_link)
        m_link->CloseCommPort();
}

TransferResult RadioCommands::read(CodeplanImage& image, int commPort) { return m_link->runRead(image, commPort); }
TransferResult RadioCommands::write(CodeplanImage& image, int commPort) { return m_link->runWrite(image, commPort); }

TransferResult RadioCommands::readEmbedded(CodeplanImage& image, int commPort)
{
    return m_link->runReadEmbedded(image, commPort);
}

TransferResult RadioCommands::writeEmbedded(CodeplanImage& image, int commPort)
{
    return m_link->runWriteEmbedded(image, commPort);
}

bool RadioCommands::choosePort(int& commPort)
{
    return runPortCommand(commPort, [this](int port) { return int(m_link->TestCommPort(port)); }, m_mainWindow);
}

} // namespace vandrel
