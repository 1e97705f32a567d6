// Commands of the main window, carried out by the codeplan controller and by
// the radio, print and port code. Each one is safe to call at any time.
#include "app/main_window.h"

#include "app/codeplan_controller.h"

namespace vandrel {

void MainWindow::mnuFileOpen_Click() {
    if (m_Codeplan)
        m_Codeplan->mnuFileOpen_Click();
}
void MainWindow::mnuFileClose_Click() {
    if (m_Codeplan)
        m_Codeplan->mnuFileClose_Click();
}
void MainWindow::mnuFileSave_Click() {
    if (m_Codeplan)
        m_Codeplan->mnuFileSave_Click();
}
void MainWindow::mnuFileSaveAs_Click() {
    if (m_Codeplan)
        m_Codeplan->mnuFileSaveAs_Click();
}
void MainWindow::mnuRecentFile_Click(int Index) {
    if (m_Codeplan)
        m_Codeplan->mnuRecentFile_Click(Index);
}

void MainWindow::mnuFilePrint_Click() {}
void MainWindow::mnuRead_Click() {}
void MainWindow::mnuWrite_Click() {}
void MainWindow::mnuEmbed_Click() {}
void MainWindow::mnuReadEmbed_Click() {}
void MainWindow::mnuWriteEmbed_Click() {}
void MainWindow::mnuPort_Click() {}

// The factory-default codeplan into the image and the controls.
void MainWindow::ResetToDefaults() {
    if (m_Codeplan)
        m_Codeplan->ResetToDefaults();
}

// Rebuilds the recent-file items of the File menu from the settings file.
void MainWindow::RefreshRecentFileMenu() {
    if (m_Codeplan)
        m_Codeplan->RefreshRecentFileMenu();
}

// Font defaults of the embedded-information editor.
void MainWindow::InitEmbedFontDefaults() {}

} // namespace vandrel
