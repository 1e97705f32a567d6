// Commands of the main window that the file, radio, print and port code
// carry out. Each one is safe to call at any time.
#include "app/main_window.h"

#include "image/defaults.h"
#include "image/recent_files.h"
#include "image/timestamp.h"

#include <QAction>
#include <QLabel>

namespace vandrel {

void MainWindow::mnuFileOpen_Click() {}
void MainWindow::mnuFileClose_Click() {}
void MainWindow::mnuFileSave_Click() {}
void MainWindow::mnuFileSaveAs_Click() {}
void MainWindow::mnuFilePrint_Click() {}
void MainWindow::mnuRecentFile_Click(int) {}
void MainWindow::mnuRead_Click() {}
void MainWindow::mnuWrite_Click() {}
void MainWindow::mnuEmbed_Click() {}
void MainWindow::mnuReadEmbed_Click() {}
void MainWindow::mnuWriteEmbed_Click() {}
void MainWindow::mnuPort_Click() {}

// The factory-default codeplan into the image and the controls.
void MainWindow::ResetToDefaults()
{
    resetImageBeforeDecode(m_Image);
    // Control steps: key overlay lists, auto-reset spinner, DecodeImageToControls.
    resetImageAfterDecode(m_Image, localNow());
    lblID->setText(QStringLiteral("----------------"));
    lblVer->setText(QStringLiteral("----------------"));
}

// Rebuilds the recent-file items of the File menu from the settings file.
void MainWindow::RefreshRecentFileMenu()
{
    for (int i = 1; i <= 4; ++i) {
        mnuRecentFile[static_cast<std::size_t>(i)]->setText(QString());
        mnuRecentFile[static_cast<std::size_t>(i)]->setVisible(false);
    }
    seperator4->setVisible(true);
    const RecentFileSlots present = readRecentFiles(*m_SettingsFile);
    for (int i = 1; i <= 4; ++i) {
        const auto& path = present[static_cast<std::size_t>(i - 1)];
        if (!path)
            continue;
        QAction* item = mnuRecentFile[static_cast<std::size_t>(i)];
        item->setText(QString::fromStdString(recentFileCaption(i, *path)));
        item->setVisible(true);
    }
}

// Font defaults of the embedded-information editor.
void MainWindow::InitEmbedFontDefaults() {}

} // namespace vandrel
