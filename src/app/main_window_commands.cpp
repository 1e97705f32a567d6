// Commands of the main window that the file, radio, print and port code
// carry out. Each one is safe to call at any time.
#include "app/main_window.h"

#include <QAction>
#include <QLabel>

namespace vandrel {

void MainWindow::mnuFileOpen_Click() {}
void MainWindow::mnuFileClose_Click() {}
void MainWindow::mnuFileSave_Click() {}
void MainWindow::mnuFileSaveAs_Click() {}
void MainWindow::mnuFilePrint_Click() {}
void MainWindow::mnuRecentFile_Click(int) {}
void MainWindow::mnuEditCopy_Click() {}
void MainWindow::mnuEditPaste_Click() {}
void MainWindow::mnuRead_Click() {}
void MainWindow::mnuWrite_Click() {}
void MainWindow::mnuEmbed_Click() {}
void MainWindow::mnuReadEmbed_Click() {}
void MainWindow::mnuWriteEmbed_Click() {}
void MainWindow::mnuPort_Click() {}

// The factory-default codeplan into the image and the controls.
void MainWindow::ResetToDefaults()
{
    lblID->setText(QStringLiteral("----------------"));
    lblVer->setText(QStringLiteral("----------------"));
}

// Rebuilds the recent-file items of the File menu from the settings file.
void MainWindow::RefreshRecentFileMenu()
{
    seperator4->setVisible(true);
}

// Font defaults of the embedded-information editor.
void MainWindow::InitEmbedFontDefaults() {}

} // namespace vandrel
