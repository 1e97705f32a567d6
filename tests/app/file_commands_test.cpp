// File > Open, Save, Save As and Close through the dialog and message seams.
#include "codeplan_rig.h"

#include "image/data_file.h"
#include "image/defaults.h"
#include "image/recent_files.h"

#include <QComboBox>
#include <QFile>
#include <QTest>

namespace vandrel::test {
namespace {

const QString kTitle = kProgramTitle;

// Each test runs the controller against the rig, with scripted answers in place of the file
// dialogs and message boxes. Answers are queued before the handler is called and are used up in
// the order the dialogs appear; a file dialog with no answer left counts as cancelled. The tests
// then compare the caption, the saved flags, the bytes on disk and the recent list.
class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { rig.load(); }

    static QByteArray bytesOf(const std::vector<Byte>& v)
    {
        return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
    }
    QString writeRaw(const QString& name, const QByteArray& bytes)
    {
        const QString p = rig.path(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The QFile closes when it goes out of scope on return, so the bytes are on disk before a
        // test opens the path.
        f.write(bytes);
        return p;
    }
    // A data file of the factory codeplan with an edit.
    QString writeCodeplan(const QString& name, const std::function<void(CodeplanImage&)>& edit = {})
    {
        CodeplanImage image;
        resetImageBeforeDecode(image);
        if (edit)
            edit(image);
        return writeRaw(name, bytesOf(writeDataFile(image)));
    }
    void open(const QString& path)
    {
        // This answers the Open dialog alone. If the unsaved question leads on to a save dialog,
        // that one takes the next answer in the queue.
        rig.dialogs.answer(path);
        rig.controller->mnuFileOpen_Click();
    }
    QByteArray fileBytes(const QString& path) const
    {
        QFile f(path);
        // A missing file gives an empty array, just as an empty file does, so the size checks of
        // 713 fail for both.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList recentSlots() const
    {
        QStringList out;
        // Unused slots become empty strings and are not dropped, so an index in the list is still
        // the slot number less one.
        for (const auto& s : readRecentFiles(rig.settings))
            out << (s ? QString::fromStdString(*s) : QString());
        return out;
    }

    CodeplanRig rig;
};

TEST_F(FileCommandsTest, SavingTheFactoryCodeplanWritesTheWholeFile)
{
    const QString path = rig.path("new.QDA");
    rig.dialogs.answer(path);
    EXPECT_TRUE(rig.controller->mnuFileSave_Click());

    ASSERT_EQ(rig.dialogs.requests().size(), 1u);
    const FileDialogRequest& r = rig.dialogs.requests()[0];
    EXPECT_EQ(r.title, "Save");
    EXPECT_EQ(r.filter, "Data files(*.QDA)|*.QDA|Data files(*.QDB)|*.QDB");
    EXPECT_EQ(r.defaultExtension, "QDA");
    EXPECT_EQ(r.startFolder, rig.m_AppPath);
    EXPECT_EQ(r.mode, FileDialogMode::Save);

    const QByteArray bytes = fileBytes(path);
    // The checks below index into the array, so a wrong size must end the test here.
    ASSERT_EQ(bytes.size(), 713);
    // 2F 00 is 47, low byte first: the length of the header text that follows at byte 4. The text
    // therefore ends at byte 50 and the next field starts at 51.
    EXPECT_EQ(bytes.left(4), QByteArray("\x08\x00\x2F\x00", 4));
    EXPECT_EQ(bytes.mid(4, 47), "Data file of RQ7101 Radio Series, Merisand VEK.");
    EXPECT_EQ(bytes.mid(51, 4), QByteArray("\x00\x00\x11\x20", 4));
    EXPECT_EQ(bytes.mid(689, 4), QByteArray("\x02\x00\x01\x00", 4));
    // The controls were encoded first: one channel in use.
    EXPECT_EQ(static_cast<Byte>(bytes[329 + 12 + 12]), 1);

    EXPECT_EQ(rig.caption(), kTitle + " - " + path);
    EXPECT_EQ(rig.m_FileName, path);
    EXPECT_TRUE(rig.DataSaved);
    EXPECT_FALSE(rig.DataChanged);
    EXPECT_TRUE(rig.mnuFileClose->isEnabled());
    // The list counts from 0 but the menu items from 1, so value(0) and mnuRecentFile[1] are the
    // same entry.
    EXPECT_EQ(recentSlots().value(0), path);
    EXPECT_TRUE(rig.mnuRecentFile[1]->isVisible());
    EXPECT_TRUE(rig.messages.shown().empty());
}

TEST_F(FileCommandsTest, ReopeningASavedFileGivesTheSameControls)
{
    // One change each to a radio setting, a scan setting and a grid cell, so that all three kinds
    // of control go through the file and back.
    rig.radio(1)->setCurrentIndex(0); // Beep Tone OFF
    rig.scan(3)->setCurrentIndex(5);  // Priority CH5
    rig.channels->setCellText(1, 1, "445.12500");
    const QString path = rig.path("a.QDB");
    rig.dialogs.answer(path);
    ASSERT_TRUE(rig.controller->mnuFileSave_Click());

    // Closing first puts the factory values back in the controls. What is seen after the open must
    // then have come from the file.
    rig.controller->mnuFileClose_Click();
    ASSERT_EQ(rig.caption(), kTitle);
    ASSERT_EQ(rig.radio(1)->currentText(), "ON");
    ASSERT_FALSE(rig.mnuFileClose->isEnabled());
    EXPECT_EQ(rig.m_FileName, path); // Close keeps it

    // The path equals the kept m_FileName, yet the file is loaded again, so a kept name does not
    // by itself mean that the file is open.
    open(path);
    EXPECT_EQ(rig.radio(1)->currentText(), "OFF");
    EXPECT_EQ(rig.scan(3)->currentText(), "CH5");
    EXPECT_EQ(rig.cell(1, 1), "445.12500");
    EXPECT_EQ(rig.caption(), kTitle + " - " + path);
    EXPECT_TRUE(rig.DataSaved);
    EXPECT_FALSE(rig.DataChanged);
    EXPECT_TRUE(rig.mnuFileClose->isEnabled());
    EXPECT_TRUE(rig.messages.shown().empty());

    const FileDialogRequest& r = rig.dialogs.requests().back();
    EXPECT_EQ(r.title, "Open");
    // This filter says "Files" where the Save dialog's says "files", so the two strings cannot be
    // shared.
    EXPECT_EQ(r.filter, "Data Files(*.QDA)|*.QDA|Data Files(*.QDB)|*.QDB");
    EXPECT_EQ(r.mode, FileDialogMode::Open);
    // Open offers no name, although m_FileName holds one at this point. Save does offer it.
    EXPECT_TRUE(r.presetFileName.isEmpty());
}

TEST_F(FileCommandsTest, SaveOfAnOpenFileWritesItWithoutADialog)
{
    const QString path = writeCodeplan("open.QDA");
    open(path);
    rig.radio(6)->setCurrentIndex(0); // Compander OFF
    EXPECT_TRUE(rig.controller->mnuFileSave_Click());
    EXPECT_EQ(rig.dialogs.requests().size(), 1u); // the Open dialog only
    // The bit is read from the disk, not from the image, which shows that Save took the value from
    // the control before writing.
    EXPECT_EQ(static_cast<Byte>(fileBytes(path)[329 + 12]) & 0x40, 0);
    EXPECT_TRUE(rig.DataSaved);
}

TEST_F(FileCommandsTest, OpeningTheOpenFileAgainDoesNothing)
{
    const QString path = writeCodeplan("same.QDA");
    open(path);
    rig.radio(1)->setCurrentIndex(0); // modified, not saved
    // The dialog still comes up and returns the same path. The controller then stops before the
    // unsaved question and before any reload, so the edit survives.
    open(path);
    EXPECT_TRUE(rig.messages.shown().empty());
    EXPECT_EQ(rig.radio(1)->currentText(), "OFF");
    EXPECT_FALSE(rig.DataSaved);

    // Another file whose path begins with the open one is not the open file.
    const QString longer = writeCodeplan("same.QDA2", [](CodeplanImage& i) { i.m_GlobalSettings[7] = 20; });
    // No lets the open go on and drops the edit.
    rig.messages.answer(MsgAnswer::No);
    open(longer);
    EXPECT_EQ(rig.radio(7)->currentText(), "200ms");
    EXPECT_EQ(rig.caption(), kTitle + " - " + longer);
}

TEST_F(FileCommandsTest, CancellingTheUnsavedQuestionKeepsTheCodeplan)
{
    const QString a = writeCodeplan("a.QDA");
    const QString b = writeCodeplan("b.QDA", [](CodeplanImage& i) { i.m_GlobalSettings[7] = 20; });
    open(a);
    rig.radio(1)->setCurrentIndex(0);
    rig.messages.answer(MsgAnswer::Cancel);
    open(b);

    ASSERT_EQ(rig.messages.shown().size(), 1u);
    const Message& q = rig.messages.shown()[0];
    EXPECT_EQ(q.text, "Data hasn't been saved. Do you want to continue?");
    EXPECT_EQ(q.title, "Vandrel");
    EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(q.icon, MsgIcon::Exclamation);
    EXPECT_EQ(rig.caption(), kTitle + " - " + a);
    EXPECT_EQ(rig.radio(1)->currentText(), "OFF");
    EXPECT_EQ(rig.radio(7)->currentText(), "50ms");
    // The chosen name is stored before the question is asked, and Cancel does not put the old one
    // back. The caption still names the file that is shown.
    EXPECT_EQ(rig.m_FileName, b);
    EXPECT_EQ(rig.m_CloseCancelled, 1);
}

TEST_F(FileCommandsTest, YesToTheQuestionWithoutASaveStopsCloseAndOpen)
{
    const QString b = writeCodeplan("b.QDA");
    // After a radio read Save goes to Save As, whose dialog is cancelled here.
    rig.window.setWindowTitle("Read Completely - " + kTitle);
    rig.markModified();
    rig.messages.answer(MsgAnswer::Yes);
    rig.controller->mnuFileClose_Click();
    // Yes leads to a save, the save is cancelled, and Close counts that like a Cancel: the
    // codeplan and the caption stay.
    EXPECT_EQ(rig.m_CloseCancelled, 1);
    EXPECT_EQ(rig.caption(), "Read Completely - " + kTitle);
    EXPECT_FALSE(rig.DataSaved);

    rig.messages.answer(MsgAnswer::Yes);
    // The one queued path goes to the Open dialog, so Save As finds no answer and is cancelled.
    // That "Save As" is the last request shows that Open's dialog came first.
    open(b);
    EXPECT_EQ(rig.caption(), "Read Completely - " + kTitle);
    EXPECT_EQ(rig.dialogs.requests().back().title, "Save As");
}

TEST_F(FileCommandsTest, OpenReadsTheFileAsTheUnsavedQuestionsSaveLeftIt)
{
    // Radio data shown, then the file chosen to open is also the one its
    // Save As writes to: the open shows what was just saved there.
    const QString x = writeCodeplan("x.QDA", [](CodeplanImage& i) { i.m_GlobalSettings[0] &= 0x7F; });
    rig.window.setWindowTitle("Read Completely - " + kTitle);
    rig.radio(7)->setCurrentIndex(15); // Digit Time 200ms, only in the shown codeplan
    rig.markModified();
    rig.messages.answer(MsgAnswer::Yes);
    // Both answers name the same file, but their order matters: the Open dialog appears before the
    // unsaved question and so before Save As.
    rig.dialogs.answer(x); // Open
    rig.dialogs.answer(x); // Save As of the unsaved question
    rig.controller->mnuFileOpen_Click();

    EXPECT_EQ(rig.caption(), kTitle + " - " + x);
    EXPECT_EQ(rig.radio(7)->currentText(), "200ms");
    EXPECT_EQ(rig.radio(1)->currentText(), "ON");
    EXPECT_TRUE(rig.DataSaved);
}

TEST_F(FileCommandsTest, UnloadGoesOnOnlyWhenNothingIsLost)
{
    EXPECT_TRUE(rig.controller->QueryUnsavedOnUnload()); // saved: no question
    EXPECT_TRUE(rig.messages.shown().empty());

    rig.markModified();
    rig.messages.answer(MsgAnswer::No);
    // No allows the unload without marking the data as saved, so the calls below ask again with no
    // new edit.
    EXPECT_TRUE(rig.controller->QueryUnsavedOnUnload());
    rig.messages.answer(MsgAnswer::Cancel);
    EXPECT_FALSE(rig.controller->QueryUnsavedOnUnload());
    rig.messages.answer(MsgAnswer::Yes); // the Save dialog is cancelled
    EXPECT_FALSE(rig.controller->QueryUnsavedOnUnload());

    const QString path = rig.path("exit.QDA");
    rig.messages.answer(MsgAnswer::Yes);
    rig.dialogs.answer(path);
    // The last way through is Yes with a save that succeeds. The size on disk shows that the file
    // was written before the unload was allowed.
    EXPECT_TRUE(rig.controller->QueryUnsavedOnUnload());
    EXPECT_EQ(fileBytes(path).size(), 713);
}

TEST_F(FileCommandsTest, SaveAfterATransferChoosesItsDialog)
{
    // The wording of the caption picks the dialog. "Read Completely" and "Write Completely" lead
    // to Save As, while the two "Information" captions and the bare title lead to Save.
    const struct {
        QString caption;
        QString dialog;
    } cases[] = {
        {"Read Completely - " + kTitle, "Save As"},
        {"Write Completely - " + kTitle, "Save As"},
        {"Read Information Completely - " + kTitle, "Save"},
        {"Write Information Completely - " + kTitle, "Save"},
        {kTitle, "Save"},
    };
    for (const auto& c : cases) {
        rig.window.setWindowTitle(c.caption);
        // With no answer queued each save is cancelled. No file becomes the open one, which would
        // make the next case save without a dialog.
        rig.controller->mnuFileSave_Click(); // cancelled
        EXPECT_EQ(rig.dialogs.requests().back().title, c.dialog) << c.caption.toStdString();
        EXPECT_EQ(rig.caption(), c.caption);
    }
}

TEST_F(FileCommandsTest, CancelledSaveWritesNothing)
{
    // This is the state Close leaves: a name kept under a bare title. Save must still ask,
    // offering the name as the preset.
    rig.m_FileName = rig.path("closed-earlier.QDA");
    EXPECT_FALSE(rig.controller->mnuFileSave_Click());
    EXPECT_EQ(rig.dialogs.requests().back().presetFileName, rig.m_FileName);
    EXPECT_FALSE(QFile::exists(rig.m_FileName));
    EXPECT_EQ(rig.caption(), kTitle);
    EXPECT_EQ(rig.m_FileName, rig.path("closed-earlier.QDA"));
    EXPECT_FALSE(rig.mnuFileClose->isEnabled());
}

TEST_F(FileCommandsTest, FailedWriteReportsAndKeepsTheFileState)
{
    // The folder does not exist, so the file cannot be created there.
    const QString bad = rig.path("no-such-folder/x.QDA");
    rig.markModified();
    rig.dialogs.answer(bad);
    EXPECT_FALSE(rig.controller->mnuFileSave_Click());
    // The failed save left no file open, so the second command asks for a path again and needs its
    // own answer.
    rig.dialogs.answer(bad);
    EXPECT_FALSE(rig.controller->mnuFileSaveAs_Click());

    ASSERT_EQ(rig.messages.shown().size(), 2u);
    // The two commands report the same failure in different words: Save says "try again" and Save
    // As says "redo".
    EXPECT_EQ(rig.messages.shown()[0].text, "File hasn't been saved. Please try again!");
    EXPECT_EQ(rig.messages.shown()[1].text, "File hasn't been saved. Please redo!");
    for (const Message& m : rig.messages.shown()) {
        EXPECT_EQ(m.title, "Save File Error");
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
    }
    EXPECT_EQ(rig.caption(), kTitle);
    // The chosen name is kept after the failure, but the bare caption and the empty recent list
    // show that the file does not count as open.
    EXPECT_EQ(rig.m_FileName, bad);
    EXPECT_FALSE(rig.DataSaved);
    EXPECT_TRUE(recentSlots().value(0).isEmpty());
}

TEST_F(FileCommandsTest, SaveOverAnExistingFileReplacesItWhole)
{
    // The old file is longer than the new 713 bytes, so writing over it without truncating would
    // leave 2000.
    const QString path = writeRaw("old.QDA", QByteArray(2000, 'x'));
    rig.dialogs.answer(path);
    ASSERT_TRUE(rig.controller->mnuFileSaveAs_Click());
    EXPECT_EQ(fileBytes(path).size(), 713);
    EXPECT_EQ(rig.dialogs.requests().back().title, "Save As");
}

TEST_F(FileCommandsTest, RefusedFilesLeaveTheImageAsItWas)
{
    CodeplanImage valid;
    resetImageBeforeDecode(valid);
    const QByteArray good = bytesOf(writeDataFile(valid));
    QByteArray later = good;
    // The new text is also 47 characters long, so the length before it stays right and no later
    // field moves. Only the series number differs, 7109 against 7101.
    later.replace(4, 47, "Data file of RQ7109 Radio Series, Merisand VEK.");
    QByteArray other = good;
    // With "Dada" for "Data" the header matches no known series at all, which gives a different
    // message from a later one.
    other.replace(4, 4, "Dada");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* text;
        const char* title;
        MsgIcon icon;
    } cases[] = {
        {"truncated", good.left(500), "File has been damaged!", "Open File Error", MsgIcon::Exclamation},
        {"later header", later, "Later Version of this File!", "Error", MsgIcon::Information},
        {"unknown header", other, "Error Version of this File!", "Error", MsgIcon::Information},
        {"empty file", QByteArray(), "File has been damaged!", "Open File Error", MsgIcon::Exclamation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig.load();
        rig.m_Image.m_GlobalSettings[7] = 20; // a codeplan shown with no file open
        // The image was changed directly, so it is decoded for the controls to show 200ms as well.
        // No file is opened by this, and the caption stays bare.
        rig.controller->DecodeImageToControls();
        const CodeplanImage before = rig.m_Image;
        // Messages from the case before are dropped so that the count below covers this open
        // alone.
        rig.messages.clear();
        open(writeRaw("refused.QDA", c.bytes));
        ASSERT_EQ(rig.messages.shown().size(), 1u);
        EXPECT_EQ(rig.messages.shown()[0].text, c.text);
        EXPECT_EQ(rig.messages.shown()[0].title, c.title);
        EXPECT_EQ(rig.messages.shown()[0].icon, c.icon);
        // A reader that filled the image as it went would leave it half changed by the truncated
        // file. Image and controls are both compared, since either could be altered without the
        // other.
        EXPECT_TRUE(rig.m_Image == before);
        EXPECT_EQ(rig.radio(7)->currentText(), "200ms");
        EXPECT_EQ(rig.caption(), kTitle);
        EXPECT_TRUE(recentSlots().value(0).isEmpty());
    }
}

TEST_F(FileCommandsTest, DamagedFileOverAnOpenOneLeavesTheDefaults)
{
    open(writeCodeplan("a.QDA", [](CodeplanImage& i) { i.m_GlobalSettings[7] = 20; }));
    ASSERT_EQ(rig.radio(7)->currentText(), "200ms");
    // 600 of the 713 bytes keep the header whole and cut the body short.
    const QString cut = writeRaw("cut.QDA", fileBytes(rig.path("a.QDA")).left(600));
    open(cut);
    EXPECT_EQ(rig.messages.texts(), QStringList{"File has been damaged!"});
    // The open file is closed before the new one is read, so a refusal cannot bring its 200ms
    // back. With no file open, as in the test above, the shown codeplan stays instead.
    EXPECT_EQ(rig.radio(7)->currentText(), "50ms"); // what Close left
    EXPECT_EQ(rig.caption(), kTitle);
    EXPECT_EQ(rig.m_FileName, cut);
}

TEST_F(FileCommandsTest, VersionWarningThenTheFileOpens)
{
    CodeplanImage valid;
    resetImageBeforeDecode(valid);
    valid.m_GlobalSettings[7] = 20;
    QByteArray bytes = bytesOf(writeDataFile(valid));
    // Version field as a tagged integer 1: tag 2, then 1, 0.
    bytes.replace(51, 2, QByteArray("\x02\x00\x01\x00", 4));
    bytes.append("trailing bytes are ignored");
    open(writeRaw("v1.QDA", bytes));
    // The warning does not stop the open: the values are loaded and the data counts as saved.
    ASSERT_EQ(rig.messages.shown().size(), 1u);
    EXPECT_EQ(rig.messages.shown()[0].text,
              "This software version isn't applied to the radio, please use new software.");
    EXPECT_EQ(rig.messages.shown()[0].title, "New Version File");
    EXPECT_EQ(rig.radio(7)->currentText(), "200ms");
    EXPECT_TRUE(rig.DataSaved);
}

TEST_F(FileCommandsTest, OldFormatHasNoEmergencyAni)
{
    CodeplanImage image;
    resetImageBeforeDecode(image);
    // E4 is 1110 0100 in binary: the top three bits are set and the low five hold 4.
    image.m_GlobalSettings[14] = 0xE4; // bits 7..5 and an ANI count of 4
    // The old format lacks the last 20 bytes, 713 less 693.
    QByteArray bytes = bytesOf(writeDataFile(image)).left(693);
    bytes.replace(4, 47, "Data file of RQ7100 Radio Series, Merisand VEK.");
    open(writeRaw("old.QDA", bytes));
    EXPECT_TRUE(rig.messages.shown().empty());
    EXPECT_EQ(rig.panels->txtANI->text(), "----------------");
    // The count goes to zero because the file holds no ANI, but the three bits above it share the
    // byte and must be kept.
    EXPECT_EQ(rig.m_Image.m_GlobalSettings[14] & 0xE0, 0xE0);
    EXPECT_EQ(rig.m_Image.m_GlobalSettings[14] & 0x1F, 0);
}

TEST_F(FileCommandsTest, MissingFileLeavesTheRecentList)
{
    const QString a = writeCodeplan("A.QDA");
    const QString b = rig.path("B.QDA");
    // B is listed first but is not on disk. When opening it fails, its entry is removed and A
    // moves up from the second slot to the first.
    rig.settings.set("Recent Files", "RecentFile1", b.toStdString());
    rig.settings.set("Recent Files", "RecentFile2", a.toStdString());
    rig.radio(1)->setCurrentIndex(0);
    open(b);
    // This is the one message, so the edit made above raised no unsaved question before the
    // missing file was reported.
    EXPECT_EQ(rig.messages.texts(), QStringList{"File has been damaged!"});
    EXPECT_EQ(rig.messages.shown()[0].title, "Open File Error");
    EXPECT_EQ(recentSlots(), (QStringList{a, "", "", ""}));
    EXPECT_TRUE(rig.mnuRecentFile[1]->isVisible());
    EXPECT_FALSE(rig.mnuRecentFile[2]->isVisible());
    EXPECT_EQ(rig.radio(1)->currentText(), "OFF"); // the shown codeplan is untouched
    EXPECT_EQ(rig.caption(), kTitle);
}

TEST_F(FileCommandsTest, CloseResetsOnlyAShownFile)
{
    rig.radio(1)->setCurrentIndex(0);
    rig.controller->mnuFileClose_Click(); // bare title: nothing
    EXPECT_EQ(rig.radio(1)->currentText(), "OFF");
    EXPECT_TRUE(rig.messages.shown().empty());

    open(writeCodeplan("a.QDA", [](CodeplanImage& i) { i.m_GlobalSettings[7] = 20; }));
    // Opening over the edit may have left messages, and the count below is meant for Close alone.
    rig.messages.clear();
    rig.radio(1)->setCurrentIndex(0);
    rig.messages.answer(MsgAnswer::No);
    rig.controller->mnuFileClose_Click();
    EXPECT_EQ(rig.messages.shown().size(), 1u);
    // Close goes back to the factory 50ms, not to the 200ms that the file holds.
    EXPECT_EQ(rig.radio(7)->currentText(), "50ms");
    EXPECT_EQ(rig.caption(), kTitle);
    EXPECT_TRUE(rig.DataSaved);
    EXPECT_FALSE(rig.mnuFileClose->isEnabled());
}

TEST_F(FileCommandsTest, CloseHidesTheFrequencyEditorsWithoutCommitting)
{
    open(writeCodeplan("a.QDA"));
    rig.window.show();
    rig.channels->gridChannel->setCurrentCell(1, 1);
    // The mouse-up on the current cell brings up the frequency editor, which then holds typed text
    // apart from the grid until it is committed.
    rig.channels->gridChannel_MouseUp(1, 0, 2000, 2000);
    ASSERT_FALSE(rig.channels->txtChFreq->isHidden());
    rig.channels->txtChFreq->setText("450");
    rig.controller->mnuFileClose_Click();
    EXPECT_TRUE(rig.channels->txtChFreq->isHidden());
    EXPECT_EQ(rig.cell(1, 1), "440.00000");
    // An editor still open would write its 450 into the cell here. The factory value is also
    // 440.00000, so the reset done by Close could hide a commit that came before it.
    rig.closeCellEditors(); // nothing left to commit
    EXPECT_EQ(rig.cell(1, 1), "440.00000");

    // With no file open Close does nothing else, so only the hide is seen.
    ASSERT_EQ(rig.caption(), kTitle);
    rig.channels->gridChannel->setCurrentCell(1, 1);
    rig.channels->gridChannel_MouseUp(1, 0, 2000, 2000);
    ASSERT_FALSE(rig.channels->txtChFreq->isHidden());
    rig.channels->txtChFreq->setText("450");
    rig.controller->mnuFileClose_Click();
    EXPECT_TRUE(rig.channels->txtChFreq->isHidden());
    // Close reset nothing this time, so an unchanged cell shows that the typed text was dropped
    // and not merely overwritten.
    rig.closeCellEditors();
    EXPECT_EQ(rig.cell(1, 1), "440.00000");
}

// The controller on the main window itself, as the window's handlers use it.
using ControllerOnMainWindow = WindowTest;

TEST_F(ControllerOnMainWindow, SavesAndReopensTheWindowsCodeplan)
{
    MainWindow& w = load();
    ScriptedFileDialogs dialogs;
    // The controller is wired to the window's own controls and flags, so its effects are checked
    // on the window.
    CodeplanController controller(CodeplanController::wiringFor(w));
    controller.ResetToDefaults();
    controller.RefreshRecentFileMenu();
    // Marking comes last, so the defaults just loaded count as the saved state.
    w.markSaved();
    EXPECT_EQ(w.m_ChannelEditor->txtFreqBandL->text(), "440");
    EXPECT_EQ(w.lblID->text(), "----------------");

    w.m_FunctionPanels->cboRadio[7]->setCurrentIndex(15); // Digit Time 200ms
    const QString path = m_dir.filePath("main.QDA");
    dialogs.answer(path);
    ASSERT_TRUE(controller.mnuFileSave_Click());
    EXPECT_EQ(w.windowTitle(), kProgramTitle + " - " + path);
    EXPECT_TRUE(w.mnuFileClose->isEnabled());
    EXPECT_TRUE(w.mnuRecentFile[1]->isVisible());
    EXPECT_EQ(m_profile->value("Recent Files", "RecentFile1"), path.toStdString());

    controller.mnuFileClose_Click();
    EXPECT_EQ(w.m_FunctionPanels->cboRadio[7]->currentText(), "50ms");
    // Item 1 takes its path from the recent list, so no dialog answer is queued for it.
    controller.mnuRecentFile_Click(1);
    EXPECT_EQ(w.m_FunctionPanels->cboRadio[7]->currentText(), "200ms");
    EXPECT_TRUE(w.DataSaved);
    EXPECT_FALSE(w.DataChanged);
    EXPECT_TRUE(m_messages.shown().empty());
}

// Opening over unsaved edits: Yes saves the shown file, then the chosen one
// opens, from File > Open, from the recent list and after a radio read.
TEST_F(ControllerOnMainWindow, YesToTheUnsavedQuestionSavesThenOpensTheChosenFile)
{
    const auto writeCodeplan = [this](const QString& name, Byte digitTime) {
        CodeplanImage image;
        resetImageBeforeDecode(image);
        // The caller gives the stored byte in tens of milliseconds: 10 for 100ms, 20 for 200ms.
        image.m_GlobalSettings[7] = digitTime;
        const std::vector<Byte> bytes = writeDataFile(image);
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    };
    const auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString a = writeCodeplan("a.QDA", 10); // Digit Time 100ms
    const QString b = writeCodeplan("b.QDA", 20); // 200ms
    const QByteArray bBefore = bytesOf(b);

    MainWindow& w = load();
    w.show();
    // Qt matches a shortcut only in the active window, so the window is shown and activated before
    // Ctrl+O is sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QComboBox* digitTime = w.m_FunctionPanels->cboRadio[7];
    const auto ctrlO = [&w] { QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier); };

    m_fileAnswers = {a};
    ctrlO();
    ASSERT_EQ(w.windowTitle(), kProgramTitle + " - " + a);
    const QByteArray aBefore = bytesOf(a);
    // A real click goes through the window's own handlers, which is what clears DataSaved.
    QTest::mouseClick(w.m_ChannelEditor->chkCH[1], Qt::LeftButton); // "No CH" of channel 2
    ASSERT_FALSE(w.DataSaved);

    // One answer is enough: it goes to the Open dialog, while the save to A needs none because A
    // is the open file.
    m_fileAnswers = {b};
    m_messages.answer(MsgAnswer::Yes);
    ctrlO();
    EXPECT_EQ(m_messages.texts(), QStringList{"Data hasn't been saved. Do you want to continue?"});
    // Comparing both files shows that the edit was written to the file it was made in and that the
    // newly chosen one was left alone.
    EXPECT_TRUE(bytesOf(a) != aBefore); // the edit went to A
    EXPECT_TRUE(bytesOf(b) == bBefore);
    EXPECT_EQ(w.windowTitle(), kProgramTitle + " - " + b);
    EXPECT_EQ(digitTime->currentText(), "200ms");
    EXPECT_EQ(w.m_FileName, b);
    EXPECT_TRUE(w.DataSaved);
    EXPECT_EQ(m_profile->value("Recent Files", "RecentFile1"), b.toStdString());
    EXPECT_EQ(m_profile->value("Recent Files", "RecentFile2"), a.toStdString());

    // The recent list: item 2 is A.
    QTest::mouseClick(w.m_ChannelEditor->chkCH[2], Qt::LeftButton);
    m_messages.answer(MsgAnswer::Yes);
    w.mnuRecentFile[2]->trigger();
    EXPECT_TRUE(bytesOf(b) != bBefore);
    EXPECT_EQ(w.windowTitle(), kProgramTitle + " - " + a);
    EXPECT_EQ(digitTime->currentText(), "100ms");
    EXPECT_EQ(m_profile->value("Recent Files", "RecentFile1"), a.toStdString());

    // Radio data shown: Yes goes through Save As to X, then B opens.
    const QString x = m_dir.filePath("x.QDA");
    w.setWindowTitle("Read Completely - " + kProgramTitle);
    QTest::mouseClick(w.m_ChannelEditor->chkCH[3], Qt::LeftButton);
    // B answers the Open dialog, which comes first, and X answers the Save As that follows the
    // Yes.
    m_fileAnswers = {b, x};
    m_messages.answer(MsgAnswer::Yes);
    ctrlO();
    EXPECT_EQ(bytesOf(x).size(), 713);
    EXPECT_EQ(w.windowTitle(), kProgramTitle + " - " + b);
    EXPECT_EQ(digitTime->currentText(), "200ms");
    EXPECT_EQ(m_profile->value("Recent Files", "RecentFile1"), b.toStdString());
    // X entered the list when it was saved, and B then went in front of it when it was opened.
    EXPECT_EQ(m_profile->value("Recent Files", "RecentFile2"), x.toStdString());
}

} // namespace
} // namespace vandrel::test
