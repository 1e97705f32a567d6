/*
 * Keeps three copies of the codeplan in step: the image, the editing controls and the data file.
 * Opening reads a file into an image, replaces the window's image with it and decodes that into
 * the controls; saving runs the other way, encoding the controls into the image and writing the
 * image out. The window caption doubles as state, since the commands compare it with the bare
 * program title to tell whether a file is open and cut the file's path out of it. Closing resets
 * everything to defaults, and opening runs a close first when the caption is not the bare title.
 */
#include "app/codeplan_controller.h"

#include "app/main_window.h"
#include "editors/channel_editor.h"
#include "editors/editor_host.h"
#include "editors/function_panels.h"
#include "image/data_file.h"
#include "image/defaults.h"
#include "image/profile_store.h"
#include "image/recent_files.h"
#include "image/settings_codec.h"
#include "image/timestamp.h"
#include "platform/atomic_file.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVariant>
#include <QWidget>

#include <exception>

namespace vandrel {

namespace {

// Takes the place of both the ID and the version after a factory reset, when no radio record
// belongs to the codeplan.
const QString kNoIdText = QStringLiteral("----------------");
const QString kUnsavedQuestion = QStringLiteral("Data hasn't been saved. Do you want to continue?");
const QString kOpenFilter = QStringLiteral("Data Files(*.QDA)|*.QDA|Data Files(*.QDB)|*.QDB");
const QString kSaveFilter = QStringLiteral("Data files(*.QDA)|*.QDA|Data files(*.QDB)|*.QDB");
const QString kDataExtension = QStringLiteral("QDA");
// Far larger than any data file; what follows the last record is ignored anyway.
constexpr qint64 kMaxDataFileBytes = 1 << 20;

// The length is passed along because a string_view need not end in a zero character. The bytes are
// taken as UTF-8, unlike the radio's own texts, which go through ansiText.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QString q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Bytes 0x80..0x9F of the Windows ANSI code page; the rest match Latin-1.
constexpr char16_t kAnsiHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A caption drawn by the platform ends at its first zero character, so the
// zero bytes that pad the radio's texts show as nothing rather than as
// glyphs of an unknown character.
template <std::size_t N>
QString ansiText(const std::array<Byte, N>& bytes)
{
    // The bytes 41 80 00 42 give "A" and the euro sign: 0x80 picks entry 0 of the table, and the
    // zero ends the text before 42 is looked at. Without any zero all N bytes are used.
    QString text;
    text.reserve(static_cast<qsizetype>(N));
    for (Byte b : bytes) {
        if (b == 0)
            break;
        text.append(QChar(b >= 0x80 && b <= 0x9F ? kAnsiHigh[b - 0x80] : char16_t{b}));
    }
    return text;
}

// A menu caption shows "&" as an access key; the items carry none.
QString withoutAccessKeys(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// A step that throws is skipped; the next one runs.
template <typename F>
void skipOnFailure(F&& step)
{
    // Only exceptions derived from std::exception are swallowed; others pass through to the
    // caller. Nothing is rolled back, so whatever the step stored before it threw stays.
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

// The wiring is copied without a check. Picture1, the two labels and the menu items may be null
// and are tested at each use; window, host, channels, panels, settings and the file-state pointers
// are used directly and must be set before a method that needs them runs.
CodeplanController::CodeplanController(const CodeplanWiring& wiring) : m(wiring) {}

CodeplanWiring CodeplanController::wiringFor(MainWindow& window, ChannelEditor& channels, FunctionPanels& panels)
{
    // Widget and action pointers are copied as they are now, so the window must have created them
    // before this call. The file state is taken by address instead, so the controller and the
    // window see each other's changes, and the window has to outlive the controller.
    CodeplanWiring w;
    w.window = &window;
    w.host = &window;
    w.channels = &channels;
    w.panels = &panels;
    w.Picture1 = window.Picture1;
    w.lblID = window.lblID;
    w.lblVer = window.lblVer;
    w.mnuFileClose = window.mnuFileClose;
    w.mnuRecentFile = window.mnuRecentFile;
    w.seperator4 = window.seperator4;
    w.settings = &window.settingsFile();
    w.m_FileName = &window.m_FileName;
    w.m_AppPath = &window.m_AppPath;
    w.DataSaved = &window.DataSaved;
    w.DataChanged = &window.DataChanged;
    w.m_CloseCancelled = &window.m_CloseCancelled;
    return w;
}

CodeplanWiring CodeplanController::wiringFor(MainWindow& window)
{
    // Both editor pointers are dereferenced here, so the window's editors must have been set up
    // already.
    return wiringFor(window, *window.m_ChannelEditor, *window.m_FunctionPanels);
}

// ---------------------------------------------------------------- state

QString CodeplanController::captionForFile(const QString& path) { return kProgramTitle + QStringLiteral(" - ") + path; }

QString CodeplanController::caption() const { return m.window->windowTitle(); }

void CodeplanController::setCaption(const QString& text) { m.window->setWindowTitle(text); }

void CodeplanController::markSaved()
{
    *m.DataChanged = false;
    *m.DataSaved = true;
}

// ---------------------------------------------------------------- decoder

void CodeplanController::showDecodeError()
{
    showMessage(Message{QStringLiteral("Data occur error in the Radio, please re-set."), QStringLiteral("Data Error"),
                        MsgIcon::Exclamation, MsgButtons::Ok},
                m.window);
}

bool CodeplanController::DecodeImageToControls()
{
    CodeplanImage& image = m.host->image();
    if (m.Picture1)
        m.Picture1->hide();
    bool ok = false;
    try {
        // The steps sit in a lambda so that an early "return false" leaves only the decoding, and
        // Picture1 is still shown again below. A false result and an exception end up the same
        // way, as one error message.
        ok = [&] {
            m.channels->txtFreqBandL->setText(q(decodeBandEdge(image.m_BandLimits, false)));
            m.channels->txtFreqBandU->setText(q(decodeBandEdge(image.m_BandLimits, true)));
            if (!m.panels->decodeSettingsBeforeChannelGrid(image))
                return false;
            if (!m.channels->FillChannelGrid())
                return false;
            // A 2-tone group-call nibble without a meaning shows "OFF" rather
            // than the text of the codeplan shown before.
            if (IsTwoToneSystem(image)) {
                // This must follow FillChannelGrid, which fills the cells being corrected. Only
                // the low four bits of byte 15 count: 0x32 gives 2 and is left alone, 0x37 gives 7
                // and becomes "OFF". Channel c sits in grid row c + 1, so channel 0 is row 1.
                for (std::size_t c = 0; c < kChannelCount; ++c) {
                    const int nibble = image.m_ChannelTable(c, 15) & 15;
                    if (nibble > 2)
                        m.channels->setCellText(static_cast<int>(c) + 1, kColGroupCall, QStringLiteral("OFF"));
                }
            }
            DecodeRadioID();
            ShowRadioVersion();
            return m.panels->decodeSettingsAfterChannelGrid(image);
        }();
    } catch (const std::exception&) {
        ok = false;
    }
    if (m.Picture1)
        m.Picture1->show();
    if (!ok)
        showDecodeError();
    return ok;
}

void CodeplanController::DecodeRadioID()
{
    if (m.lblID)
        m.lblID->setText(ansiText(m.host->image().m_RadioID));
}

void CodeplanController::ShowRadioVersion()
{
    if (m.lblVer)
        m.lblVer->setText(ansiText(m.host->image().m_RadioVersion));
}

// ---------------------------------------------------------------- encoder

void CodeplanController::ClearRadioID() { m.host->image().m_RadioID.fill(0); }

void CodeplanController::EncodeControlsToImage()
{
    CodeplanImage& image = m.host->image();
    if (m.Picture1)
        m.Picture1->hide();
    // Each step has its own guard, so band limits that cannot be encoded do not keep the channel
    // table or the settings from being stored.
    skipOnFailure([&] {
        encodeBandLimits(m.channels->txtFreqBandL->text().toStdU16String(),
                         m.channels->txtFreqBandU->text().toStdU16String(), image.m_BandLimits);
    });
    skipOnFailure([&] { m.panels->encodeSettingsBeforeChannelTable(image); });
    skipOnFailure([&] { m.channels->EncodeChannelTable(); });
    // The image loses its radio ID on every encode, and therefore before every save. The label is
    // not touched and keeps its text until the next decode or reset.
    ClearRadioID();
    skipOnFailure([&] { m.panels->encodeSettingsAfterChannelTable(image); });
    if (m.Picture1)
        m.Picture1->show();
}

// ---------------------------------------------------------------- reset

void CodeplanController::ResetToDefaults()
{
    CodeplanImage& image = m.host->image();
    // The image gets its defaults before the decode, so that the controls are filled from them.
    // The second image step comes after the decode, so what it changes is not carried into the
    // controls here.
    resetImageBeforeDecode(image);
    m.channels->m_EditStep = 0;
    // The image steps again (same values), then the spinner and the 2-tone grid.
    m.panels->ResetTwoToneTable(image);
    m.panels->resetKeyOverlays();
    DecodeImageToControls();
    resetImageAfterDecode(image, localNow());
    // DecodeImageToControls has just filled both labels from the image, so the dashes have to be
    // written after it.
    if (m.lblID)
        m.lblID->setText(kNoIdText);
    if (m.lblVer)
        m.lblVer->setText(kNoIdText);
}

// ---------------------------------------------------------------- file commands

void CodeplanController::hideFrequencyEditors()
{
    m.channels->hideFrequencyEditor();
    m.panels->hideFrequencyEditor();
}

bool CodeplanController::saveOrDiscardUnsaved()
{
    // The answer No falls through to true: the caller may go on and the changes are dropped. Yes
    // passes on the result of the save, so a cancelled file dialog or a failed write also stops
    // the caller.
    const MsgAnswer a = showMessage(
        Message{kUnsavedQuestion, kApplicationTitle, MsgIcon::Exclamation, MsgButtons::YesNoCancel}, m.window);
    if (a == MsgAnswer::Cancel)
        return false;
    if (a == MsgAnswer::Yes)
        return mnuFileSave_Click();
    return true;
}

bool CodeplanController::QueryUnsavedOnUnload()
{
    // Either flag alone is enough to ask; the window closes without a question only when nothing
    // changed and the data counts as saved.
    if (!*m.DataChanged && *m.DataSaved)
        return true;
    return saveOrDiscardUnsaved();
}

void CodeplanController::mnuFileOpen_Click()
{
    m.host->closeCellEditors();
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filter = kOpenFilter;
    request.defaultExtension = kDataExtension;
    request.startFolder = *m.m_AppPath;
    request.mode = FileDialogMode::Open;
    // A cancelled dialog gives an empty path and leaves m_FileName as it was. A chosen path is
    // stored before the file is read, so the name is set even if opening then fails.
    const QString path = chooseFile(request, m.window);
    if (path.isEmpty())
        return;
    *m.m_FileName = path;
    OpenDataFile(*m.m_FileName);
}

void CodeplanController::OpenDataFile(QString path)
{
    const auto damaged = [this] {
        showMessage(Message{q(kMsgFileDamaged), q(kTitleOpenFileError), MsgIcon::Exclamation, MsgButtons::Ok},
                    m.window);
    };

    // The file is read before anything is closed, so a missing or unreadable file costs the user
    // nothing of the codeplan on screen. A missing file also leaves the recent list, while one
    // that exists but cannot be read keeps its entry.
    ReadResult file = readWholeFile(path, kMaxDataFileBytes);
    if (file.status == ReadStatus::Missing) {
        damaged();
        // An empty path would match every slot.
        if (!path.trimmed().isEmpty())
            RemoveRecentFile(*m.settings, path.toStdString());
        RefreshRecentFileMenu();
        return;
    }

    // The path is compared exactly, letter case included. Choosing the file that is already open
    // does nothing, so edits made since are neither lost nor asked about.
    const QString openPrefix = kProgramTitle + QStringLiteral(" - ");
    const QString shown = caption();
    if (shown.startsWith(openPrefix) && shown.mid(openPrefix.size()) == path)
        return; // already open

    if (!file.ok()) {
        damaged();
        return;
    }

    // The flag is cleared first because mnuFileClose_Click only ever sets it; a 1 left from an
    // earlier cancelled close would otherwise stop this open.
    if (caption() != kProgramTitle) {
        *m.m_CloseCancelled = 0;
        mnuFileClose_Click();
        if (*m.m_CloseCancelled == 1)
            return;
        // Its save took m_FileName for the file it wrote; the chosen one it is.
        *m.m_FileName = path;
        // The close may have saved to this very file (Save As after a radio
        // read): what is read is the file as it stands now.
        file = readWholeFile(path, kMaxDataFileBytes);
        if (!file.ok()) {
            damaged();
            return;
        }
    }

    const std::vector<Byte> bytes = toByteVector(file.bytes);
    DataFileReadResult read = readDataFile(bytes, m.host->image());
    // This warning does not end the opening; the status below decides that.
    if (read.versionWarning)
        showMessage(Message{q(kMsgNewVersion), q(kTitleNewVersion), MsgIcon::Exclamation, MsgButtons::Ok}, m.window);
    // A refused file leaves the image untouched. If a codeplan was open, it has been closed by
    // now, so the window then shows the defaults under the bare title.
    switch (read.status) {
    case DataFileStatus::Ok: break;
    case DataFileStatus::LaterVersion:
    case DataFileStatus::ErrorVersion:
        showMessage(Message{q(read.status == DataFileStatus::LaterVersion ? kMsgLaterVersion : kMsgErrorVersion),
                            q(kTitleVersionError), MsgIcon::Information, MsgButtons::Ok},
                    m.window);
        return;
    case DataFileStatus::Damaged: damaged(); return;
    }

    // Every record was read: only now does the file replace the image.
    m.host->image() = std::move(read.image);
    // The result is not used: after a decoding error, which has shown its own message, the file
    // still becomes the open one.
    DecodeImageToControls();

    setCaption(captionForFile(path));
    markSaved();
    if (m.mnuFileClose)
        m.mnuFileClose->setEnabled(true);
    AddRecentFile(*m.settings, path.toStdString());
    RefreshRecentFileMenu();
}

bool CodeplanController::writeFile(const QString& failureText)
{
    // What is written comes from the image alone, so callers must run EncodeControlsToImage first.
    // On failure the caption, the recent list and the flags stay as they were, and the data still
    // counts as unsaved.
    const WriteResult written = writeFileAtomicallyOrInPlace(*m.m_FileName, vandrel::writeDataFile(m.host->image()));
    if (!written.ok) {
        showMessage(Message{failureText, q(kTitleSaveFileError), MsgIcon::Exclamation, MsgButtons::Ok}, m.window);
        return false;
    }
    setCaption(captionForFile(*m.m_FileName));
    if (m.mnuFileClose)
        m.mnuFileClose->setEnabled(true);
    AddRecentFile(*m.settings, m.m_FileName->toStdString());
    RefreshRecentFileMenu();
    markSaved();
    return true;
}

namespace {
FileDialogRequest saveRequest(const QString& title, const QString& appPath, const QString& fileName)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = kSaveFilter;
    request.defaultExtension = kDataExtension;
    request.startFolder = appPath;
    request.presetFileName = fileName;
    request.mode = FileDialogMode::Save;
    return request;
}
} // namespace

bool CodeplanController::mnuFileSave_Click()
{
    m.host->closeCellEditors();
    const QString shown = caption();
    // After a radio transfer the codeplan belongs to no file, so it goes to Save As. These
    // captions also end in the program title, so they must be tested before the check below, which
    // would catch them.
    if (shown == QStringLiteral("Read Completely - ") + kProgramTitle ||
        shown == QStringLiteral("Write Completely - ") + kProgramTitle)
        return mnuFileSaveAs_Click();

    // A caption ending in the title holds no path, so one is asked for. Otherwise the path follows
    // the title and the three characters " - ": with a title of 8 characters it starts at index
    // 11.
    if (shown.endsWith(kProgramTitle)) {
        const QString path = chooseFile(saveRequest(QStringLiteral("Save"), *m.m_AppPath, *m.m_FileName), m.window);
        if (path.isEmpty())
            return false;
        *m.m_FileName = path;
    } else {
        *m.m_FileName = shown.mid(kProgramTitle.size() + 3);
    }
    EncodeControlsToImage();
    return writeFile(q(kMsgSaveTryAgain));
}

bool CodeplanController::mnuFileSaveAs_Click()
{
    m.host->closeCellEditors();
    // Encoding comes before the dialog here, so the image takes over the controls even when the
    // user cancels. mnuFileSave_Click encodes only once it has a path.
    EncodeControlsToImage();
    const QString path = chooseFile(saveRequest(QStringLiteral("Save As"), *m.m_AppPath, *m.m_FileName), m.window);
    if (path.isEmpty())
        return false;
    *m.m_FileName = path;
    return writeFile(q(kMsgSaveRedo));
}

void CodeplanController::mnuFileClose_Click()
{
    // A caller that needs to know whether the close went through clears m_CloseCancelled
    // beforehand and looks for 1 afterwards.
    hideFrequencyEditors();
    if (caption() == kProgramTitle)
        return;
    // A save that was asked for but did not happen ends the Close like Cancel.
    if (!*m.DataSaved && !saveOrDiscardUnsaved()) {
        *m.m_CloseCancelled = 1;
        return;
    }
    setCaption(kProgramTitle);
    ResetToDefaults();
    if (m.mnuFileClose)
        m.mnuFileClose->setEnabled(false);
    // ResetToDefaults sets no flags itself, so the fresh defaults are marked as saved here, after
    // it.
    markSaved();
}

// ---------------------------------------------------------------- recent files

void CodeplanController::RefreshRecentFileMenu()
{
    // All items are emptied and hidden first, so a slot that has become free does not keep its old
    // entry.
    for (int i = 1; i <= kRecentFileSlots; ++i) {
        if (QAction* item = m.mnuRecentFile[static_cast<std::size_t>(i)]) {
            item->setText(QString());
            item->setData(QString());
            item->setVisible(false);
        }
    }
    if (m.seperator4)
        m.seperator4->setVisible(true);
    const RecentFileSlots recent = readRecentFiles(*m.settings);
    for (int i = 1; i <= kRecentFileSlots; ++i) {
        // Slots count from 0 and menu items from 1, so slot 0 belongs to item 1.
        const auto& slot = recent[static_cast<std::size_t>(i - 1)];
        QAction* item = m.mnuRecentFile[static_cast<std::size_t>(i)];
        if (!slot || !item)
            continue;
        const QString text = q(recentFileCaption(i, *slot));
        // The data keeps the caption as built, while the visible text has its "&" doubled:
        // "A&B.QDA" is shown from "A&&B.QDA". mnuRecentFile_Click takes the path from the data,
        // which needs no undoing.
        item->setData(text);
        item->setText(withoutAccessKeys(text));
        item->setVisible(true);
    }
}

void CodeplanController::mnuRecentFile_Click(int Index)
{
    if (Index < 1 || Index > kRecentFileSlots)
        return;
    QAction* item = m.mnuRecentFile[static_cast<std::size_t>(Index)];
    if (!item)
        return;
    // Empty data marks an item without a file, as RefreshRecentFileMenu leaves it.
    const QString text = item->data().toString();
    if (text.isEmpty())
        return;
    m.host->closeCellEditors();
    *m.m_FileName = q(pathFromRecentFileCaption(text.toStdString()));
    OpenDataFile(*m.m_FileName);
}

} // namespace vandrel
