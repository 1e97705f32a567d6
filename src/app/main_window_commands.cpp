// Commands of the main window, carried out by the codeplan controller, the
// radio link and the reports. Each one is safe to call at any time.
#include "app/main_window.h"

#include "app/codeplan_controller.h"
#include "app/modal_runner.h"
#include "app/report_host.h"
#include "link/port_dialog.h"
#include "link/radio_commands.h"
#include "reports/frm_embed.h"
#include "reports/print_command.h"

#include <QAction>

namespace vandrel {

// Does nothing until setupEditors() has made m_Codeplan, its last step; the other File commands
// that forward to the controller keep the same rule.
void MainWindow::mnuFileOpen_Click()
{
    if (m_Codeplan)
        m_Codeplan->mnuFileOpen_Click();
}

void MainWindow::mnuFileClose_Click()
{
    if (m_Codeplan)
        m_Codeplan->mnuFileClose_Click();
}

void MainWindow::mnuFileSave_Click()
{
    if (m_Codeplan)
        m_Codeplan->mnuFileSave_Click();
}

void MainWindow::mnuFileSaveAs_Click()
{
    if (m_Codeplan)
        m_Codeplan->mnuFileSaveAs_Click();
}

void MainWindow::mnuRecentFile_Click(int Index)
{
    if (m_Codeplan)
        m_Codeplan->mnuRecentFile_Click(Index);
}

void MainWindow::mnuFilePrint_Click()
{
    // The report host is built only once both editors exist.
    if (!m_ChannelEditor || !m_FunctionPanels)
        return;
    MainReportHost host(*this);
    // An empty result leaves the choices of the previous print in m_PrintChoices.
    if (const auto choices = vandrel::mnuFilePrint_Click(host, printerSinkFactory(), runModal))
        m_PrintChoices = *choices;
}

// The vandrel:: prefix is needed: inside the class the plain name finds this member, not the free
// function.
void MainWindow::mnuEmbed_Click()
{
    vandrel::mnuEmbed_Click(m_Image, [this] { closeCellEditors(); }, runModal);
}

// ---------------------------------------------------------------- radio

void MainWindow::createRadioCommands()
{
    // The hooks capture this, so they must not be called after the window is gone; m_Radio, which
    // receives them, is owned by the window.
    RadioCommandHooks hooks;
    hooks.closeCellEditors = [this] { closeCellEditors(); };
    // m_Codeplan is tested when the hook runs, not here, so the radio commands may be created
    // before the controller.
    hooks.decodeImageToControls = [this] {
        if (m_Codeplan)
            m_Codeplan->DecodeImageToControls();
    };
    hooks.encodeControlsToImage = [this] {
        if (m_Codeplan)
            m_Codeplan->EncodeControlsToImage();
    };
    hooks.setCaption = [this](const QString& caption) { setWindowTitle(caption); };
    hooks.enableFileClose = [this] { mnuFileClose->setEnabled(true); };
    // The settings file's port map is used unless both a port and a clock were given.
    if (m_radioPort && m_radioClock)
        m_Radio = std::make_unique<RadioCommands>(this, *m_radioPort, *m_radioClock, hooks);
    else
        m_Radio = std::make_unique<RadioCommands>(this, *m_SettingsFile, hooks);
}

void MainWindow::useRadioPort(SerialPort& port, Clock& clock)
{
    // Ends the old commands before the new port is set; a reference obtained earlier from radio()
    // dangles after this.
    m_Radio.reset();
    m_radioPort = &port;
    m_radioClock = &clock;
    createRadioCommands();
}

RadioCommands& MainWindow::radio()
{
    // Created on first use, so the transfers and the port command below need no null check.
    if (!m_Radio)
        createRadioCommands();
    return *m_Radio;
}

void MainWindow::mnuRead_Click() { radio().read(m_Image, m_CommPort); }
void MainWindow::mnuWrite_Click() { radio().write(m_Image, m_CommPort); }
void MainWindow::mnuReadEmbed_Click() { radio().readEmbedded(m_Image, m_CommPort); }
void MainWindow::mnuWriteEmbed_Click() { radio().writeEmbedded(m_Image, m_CommPort); }

void MainWindow::mnuPort_Click()
{
    int port = m_CommPort;
    const bool confirmed = radio().choosePort(port);
    // Stored even when not confirmed, so m_CommPort takes whatever choosePort() left in port; only
    // the status panel waits for confirmation.
    m_CommPort = static_cast<std::int16_t>(port);
    if (confirmed)
        setStatusPanelText(2, portStatusText(m_CommPort));
}

// ---------------------------------------------------------------- load pieces

// The factory-default codeplan into the image and the controls.
void MainWindow::ResetToDefaults()
{
    // Without the controller, image and controls stay as they are.
    if (m_Codeplan)
        m_Codeplan->ResetToDefaults();
}

// Rebuilds the recent-file items of the File menu from the settings file.
void MainWindow::RefreshRecentFileMenu()
{
    if (m_Codeplan)
        m_Codeplan->RefreshRecentFileMenu();
}

// Font defaults of the embedded-information editor.
void MainWindow::InitEmbedFontDefaults() { vandrel::InitEmbedFontDefaults(); }

} // namespace vandrel
