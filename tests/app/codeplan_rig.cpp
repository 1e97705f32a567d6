/*
 * Builds a codeplan controller with real editors but without the main window. The constructor
 * makes the plain controls first, then the two editors on them, and last the controller, which
 * gets pointers to the rig's own members. While a test runs, the editors call back through the
 * EditorHost methods, which pass work from one editor to the other and keep the saved and changed
 * flags. load() brings everything to a known start.
 */
#include "codeplan_rig.h"

#include "image/defaults.h"
#include "platform/globals.h"

namespace vandrel::test {

ScriptedFileDialogs::ScriptedFileDialogs()
{
    // Each request is recorded even when the script has run out and the answer is Cancel. The
    // lambda captures this, so the destructor must unhook it.
    setFileDialogResponder([this](const FileDialogRequest& r) {
        m_requests.push_back(r);
        if (m_script.empty())
            return QString();
        QString path = m_script.front();
        m_script.pop_front();
        return path;
    });
}

ScriptedFileDialogs::~ScriptedFileDialogs() { setFileDialogResponder({}); }

CodeplanRig::CodeplanRig()
{
    // Fixes the separator so that texts such as "440.00000" do not depend on the machine's locale.
    gDecimalSeparator = u'.';
    window.setWindowTitle(kProgramTitle);
    Picture1 = new QWidget(&window);
    fraModel = new QGroupBox(Picture1);
    fraChannel = new QGroupBox(Picture1);
    // Iterates over the addresses of the frame pointers so that each member of frames is filled in
    // place.
    for (QGroupBox** f : {&frames.fraRadio, &frames.fraScan, &frames.fraKeyProgram, &frames.fraManulSwitch,
                          &frames.fraResetTime, &frames.fraSelCall, &frames.fraTTS, &frames.fraFive,
                          &frames.fraPatrol})
        *f = new QGroupBox(Picture1);
    lblID = new QLabel(Picture1);
    lblVer = new QLabel(Picture1);

    mnuFile = new QMenu(&window);
    mnuFileClose = mnuFile->addAction(QStringLiteral("&Close"));
    mnuFileClose->setEnabled(false);
    // Slots 1 to 4 are used and slot 0 stays null, matching the numbering from RecentFile1.
    for (int i = 1; i <= 4; ++i) {
        mnuRecentFile[static_cast<std::size_t>(i)] = mnuFile->addAction(QString());
        mnuRecentFile[static_cast<std::size_t>(i)]->setVisible(false);
    }
    seperator4 = mnuFile->addSeparator();
    seperator4->setVisible(false);

    // The editors receive this rig as their host while it is still being built. panels is null
    // until the next step, which is the case selectCallPosition() checks for.
    channels = std::make_unique<ChannelEditor>(*this, fraModel, fraChannel);
    channels->SetupChannelGrid();
    panels = std::make_unique<FunctionPanels>(*this, frames);
    panels->buildScanLists();
    panels->buildDurationList();
    panels->InitTTSGrid();

    m_AppPath = dir.path();
    // The wiring holds addresses of members, so the controller must not outlive the rig.
    CodeplanWiring w;
    w.window = &window;
    w.host = this;
    w.channels = channels.get();
    w.panels = panels.get();
    w.Picture1 = Picture1;
    w.lblID = lblID;
    w.lblVer = lblVer;
    w.mnuFileClose = mnuFileClose;
    w.mnuRecentFile = mnuRecentFile;
    w.seperator4 = seperator4;
    w.settings = &settings;
    w.m_FileName = &m_FileName;
    w.m_AppPath = &m_AppPath;
    w.DataSaved = &DataSaved;
    w.DataChanged = &DataChanged;
    w.m_CloseCancelled = &m_CloseCancelled;
    controller = std::make_unique<CodeplanController>(w);
}

CodeplanRig::~CodeplanRig()
{
    // The editors' controls are children of the window; the editors go first.
    controller.reset();
    panels.reset();
    channels.reset();
}

void CodeplanRig::markModified()
{
    ++modifiedCalls;
    DataChanged = true;
    DataSaved = false;
}

void CodeplanRig::markSaved()
{
    DataChanged = false;
    DataSaved = true;
}

void CodeplanRig::closeCellEditors()
{
    channels->commitCellEditors();
    panels->closeTwoToneEditors();
}

int CodeplanRig::selectCallPosition()
{
    // Before the function panels or their first list exist, the base class answers instead.
    if (panels && panels->cboRadio[0])
        return panels->cboRadio[0]->currentIndex();
    return EditorHost::selectCallPosition();
}

void CodeplanRig::selCallModeChanged(int mode)
{
    // The cells are reset while m_SelCallMode still holds the previous mode; the new one is stored
    // afterwards.
    channels->ResetSelCallCells();
    channels->m_SelCallMode = static_cast<std::int16_t>(mode);
}

// The flags, messages and call count are cleared last, so that nothing the reset itself caused is
// counted against the test that follows.
void CodeplanRig::load()
{
    controller->ResetToDefaults();
    controller->RefreshRecentFileMenu();
    markSaved();
    messages.clear();
    modifiedCalls = 0;
}

QString CodeplanRig::ttsCell(int row, int col) const
{
    const QTableWidgetItem* item = panels->gridTTS->item(row, col);
    // A grid cell without an item is a null pointer and reads as empty text.
    return item ? item->text() : QString();
}

} // namespace vandrel::test
