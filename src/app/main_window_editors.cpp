// The editors that live in the frames of the main window.
#include "app/main_window.h"

#include "app/codeplan_controller.h"
#include "platform/twips.h"
#include "editors/channel_editor.h"
#include "editors/function_panels.h"
#include "platform/wheel_guard.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>

namespace vandrel {

// Builds the channel grid editor (fraModel, fraChannel) and the function
// panels (fraRadio .. fraPatrol) in the order of the window set-up: tone
// list, duration list, scan lists, channel grid, 2-tone grid, the tone
// list's drop-down width.
void MainWindow::setupEditors()
{
    m_ChannelEditor = new ChannelEditor(*this, fraModel, fraChannel, this);
    m_FunctionPanels = new FunctionPanels(
        *this,
        FunctionFrames{fraRadio, fraScan, fraKeyProgram, fraManulSwitch, fraResetTime, fraSelCall, fraTTS, fraFive,
                       fraPatrol},
        this);
    m_FunctionPanels->buildDurationList();
    m_FunctionPanels->buildScanLists();
    m_ChannelEditor->SetupChannelGrid();
    m_FunctionPanels->InitTTSGrid();

    // Width of "CTC99999.999" in the window's font, twips to pixels, rounded.
    const double twips = pixelsToTwipsX(*this, QFontMetrics(font()).horizontalAdvance(QStringLiteral("CTC99999.999")));
    SetComboWidth(m_ChannelEditor->cboCTCDCS, twipsToPixelsX(*this, twips));

    guardListsFromWheel(this);
    m_Codeplan = std::make_unique<CodeplanController>(CodeplanController::wiringFor(*this));
}

// CloseCellEditors: the grid's frequency and tone editors, then the 2-tone
// frequency editor and the duration list.
void MainWindow::commitEditors()
{
    if (m_ChannelEditor)
        m_ChannelEditor->commitCellEditors();
    if (m_FunctionPanels)
        m_FunctionPanels->closeTwoToneEditors();
}

// Edit > Copy and Paste act on the shown frequency editor: the channel
// grid's first, else the 2-tone grid's. Neither commits or closes it.
void MainWindow::mnuEditCopy_Click()
{
    if (m_ChannelEditor && m_ChannelEditor->mnuEditCopy_Click())
        return;
    if (m_FunctionPanels)
        m_FunctionPanels->mnuEditCopy_Click();
}

void MainWindow::mnuEditPaste_Click()
{
    if (m_ChannelEditor && m_ChannelEditor->mnuEditPaste_Click())
        return;
    if (m_FunctionPanels)
        m_FunctionPanels->mnuEditPaste_Click();
}

int MainWindow::selectCallPosition()
{
    if (m_FunctionPanels && m_FunctionPanels->cboRadio[0])
        return m_FunctionPanels->cboRadio[0]->currentIndex();
    return EditorHost::selectCallPosition();
}

void MainWindow::selCallModeChanged(int mode)
{
    if (!m_ChannelEditor)
        return;
    m_ChannelEditor->ResetSelCallCells();
    m_ChannelEditor->m_SelCallMode = static_cast<std::int16_t>(mode);
}

} // namespace vandrel
