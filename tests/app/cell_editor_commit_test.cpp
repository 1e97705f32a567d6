// Commands and background clicks commit a frequency being typed in the grid.
#include "app_test_support.h"

#include "app/modal_runner.h"
#include "editors/channel_editor.h"
#include "support/core/simulated_port.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace vandrel::test {
namespace {

// Brings a window to the state these tests start from: the frequency editor open over cell (1, 1)
// with text typed but not committed.
class CellEditorCommit : public WindowTest {
protected:
    // The cell is given 440.00000 first, so a test can tell a commit from an edit that was
    // dropped. The window must be exposed and active, as visibility and focus are checked later.
    // Checks here are EXPECT because the fatal ASSERT macros need a function returning void. The
    // returned reference lasts until the next load() or TearDown.
    ChannelEditor& typingFrequency(const QString& typed)
    {
        MainWindow& w = load();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        ChannelEditor& ch = *w.m_ChannelEditor;
        ch.setCellText(1, 1, QStringLiteral("440.00000"));
        ch.gridChannel->setCurrentCell(1, 1);
        // Setting the current cell doesn't stand in for a click; the mouse-up handler is called
        // directly to open the editor.
        ch.gridChannel_MouseUp(1, 0, 5000, 5000);
        EXPECT_TRUE(ch.txtChFreq->isVisible());
        ch.txtChFreq->setText(typed);
        return ch;
    }
};

TEST_F(CellEditorCommit, FrameAndStatusBarClicksCommitTheTypedFrequency)
{
    using Target = QWidget* (*)(MainWindow&);
    // The explicit QWidget* return type gives each lambda the signature of Target; a lambda
    // returning the member's own pointer type would not convert to that function pointer.
    const Target targets[] = {
        [](MainWindow& w) -> QWidget* { return w.fraModel; },
        [](MainWindow& w) -> QWidget* { return w.fraChannel; },
        [](MainWindow& w) -> QWidget* { return w.Picture1; },
        [](MainWindow& w) -> QWidget* { return w.sbStatusBar; },
    };
    for (Target target : targets) {
        // The previous pass moved the profile into its window, so each pass supplies a new one
        // before load() runs again.
        m_pendingProfile = std::make_unique<MemoryProfile>();
        ChannelEditor& ch = typingFrequency(QStringLiteral("450"));
        QWidget* w = target(*m_window);
        SCOPED_TRACE(w->objectName().toStdString());
        // The point lies 3 pixels in from the lower right corner; in a frame of 200 by 100 that is
        // (197, 97).
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 3, w->height() - 3));
        EXPECT_FALSE(ch.txtChFreq->isVisible());
        // Compares the beginning only, so the check does not depend on how many decimals the
        // commit adds.
        EXPECT_TRUE(ch.cellText(1, 1).startsWith(QStringLiteral("450"))) << ch.cellText(1, 1).toStdString();
        EXPECT_TRUE(m_window->Command1->hasFocus());
    }
}

// The counterpart of the test above: the same click on fraRadioMcuInfo leaves the editor open and
// the cell at its old 440.00000.
TEST_F(CellEditorCommit, FramesWithoutAClickHandlerLeaveTheEditorOpen)
{
    ChannelEditor& ch = typingFrequency(QStringLiteral("450"));
    QWidget* frame = m_window->fraRadioMcuInfo;
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 3, frame->height() - 3));
    EXPECT_TRUE(ch.txtChFreq->isVisible());
    EXPECT_EQ(ch.cellText(1, 1), QStringLiteral("440.00000"));
}

TEST_F(CellEditorCommit, HelpContentsCommitsFirst)
{
    ChannelEditor& ch = typingFrequency(QStringLiteral("460"));
    m_window->mnuHelpContents->trigger();  // no help file: the help window reports it
    EXPECT_FALSE(ch.txtChFreq->isVisible());
    EXPECT_TRUE(ch.cellText(1, 1).startsWith(QStringLiteral("460")));
}

// Copy must take the uncommitted text from the editor, not the 440.00000 in the cell, and paste
// must replace the editor's text while leaving the cell alone.
TEST_F(CellEditorCommit, EditCopyAndPasteActOnTheShownFrequencyEditor)
{
    ChannelEditor& ch = typingFrequency(QStringLiteral("447.5"));
    m_window->mnuEditCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("447.5"));
    QApplication::clipboard()->setText(QStringLiteral("451.25"));
    m_window->mnuEditPaste->trigger();
    EXPECT_EQ(ch.txtChFreq->text(), QStringLiteral("451.25"));
    EXPECT_TRUE(ch.txtChFreq->isVisible());  // neither commits nor closes
    EXPECT_EQ(ch.cellText(1, 1), QStringLiteral("440.00000"));
}

// Every command that works on the codeplan commits first, also when it then
// ends early: a cancelled dialog, a radio that cannot be reached, a data file
// that has gone. File > Close only hides the editor.
class CommandCommit : public CellEditorCommit {
protected:
    void SetUp() override
    {
        CellEditorCommit::SetUp();
        // The dialog is not run at all: a QDialog that was never executed has the result 0, which
        // is Rejected.
        setModalRunner([](QDialog& d) { return d.result(); });  // every dialog cancelled
        // Makes port 1 refuse to open, so the radio commands end early without a device.
        m_port.refusedPorts[1] = "no such device";
    }
    void TearDown() override
    {
        // Restores the default runner, which is global to the test program, before the base class
        // destroys the window.
        setModalRunner({});
        CellEditorCommit::TearDown();
    }
    SimulatedRadio m_radio;
    VirtualClock m_clock;
    // Declared after the clock and the radio because it is built from references to both. The
    // window that is given this port is destroyed in TearDown, before these members go.
    SimulatedPort m_port{m_clock, m_radio};
};

TEST_F(CommandCommit, CodeplanCommandsCommitTheTypedFrequencyFirst)
{
    struct Command {
        const char* name;
        void (*run)(MainWindow&);
    };
    // Menu and toolbar entries are triggered through their actions, so the connection from action
    // to handler is tested too. The table mixes commands that end at a dialog, at the refused port
    // or at the absent file; the commit must come before each of these ends.
    const Command commands[] = {
        {"Open", [](MainWindow& w) { w.mnuFileOpen->trigger(); }},
        {"toolbar Open", [](MainWindow& w) { w.toolbarButton(QStringLiteral("Open"))->trigger(); }},
        {"recent file", [](MainWindow& w) { w.mnuRecentFile[1]->trigger(); }},
        {"Save", [](MainWindow& w) { w.mnuFileSave->trigger(); }},
        {"Save As", [](MainWindow& w) { w.mnuFileSaveAs->trigger(); }},
        {"Print", [](MainWindow& w) { w.mnuFilePrint->trigger(); }},
        {"Read", [](MainWindow& w) { w.mnuRead->trigger(); }},
        {"toolbar Write", [](MainWindow& w) { w.toolbarButton(QStringLiteral("Write"))->trigger(); }},
        {"Read Embedded Info", [](MainWindow& w) { w.mnuReadEmbed->trigger(); }},
        {"Write Embedded Info", [](MainWindow& w) { w.mnuWriteEmbed->trigger(); }},
        {"Embedded Info", [](MainWindow& w) { w.mnuEmbed->trigger(); }},
        {"Help Index", [](MainWindow& w) { w.mnuHelpSearchForHelpOn->trigger(); }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        m_pendingProfile = std::make_unique<MemoryProfile>();
        // This file is never created, so the recent file command finds nothing to open. The entry
        // is set before load(), since the window takes the profile over there.
        const QString gone = m_dir.filePath(QStringLiteral("gone.QDA"));
        m_pendingProfile->set("Recent Files", "RecentFile1", gone.toStdString());
        ChannelEditor& ch = typingFrequency(QStringLiteral("450"));
        m_window->useRadioPort(m_port, m_clock);
        c.run(*m_window);
        // isHidden() tells whether the editor itself was hidden; isVisible() would also be false
        // if merely a parent were hidden.
        EXPECT_TRUE(ch.txtChFreq->isHidden());
        // The full text is compared here: the typed 450 must come out in the grid's form with five
        // decimals.
        EXPECT_EQ(ch.cellText(1, 1), QStringLiteral("450.00000"));
    }
}

// Closing drops the typed 450: the editor goes and the cell still holds 440.00000.
TEST_F(CommandCommit, FileCloseHidesTheEditorWithoutCommitting)
{
    ChannelEditor& ch = typingFrequency(QStringLiteral("450"));
    m_window->mnuFileClose_Click();
    EXPECT_TRUE(ch.txtChFreq->isHidden());
    EXPECT_EQ(ch.cellText(1, 1), QStringLiteral("440.00000"));
}

} // namespace
} // namespace vandrel::test
