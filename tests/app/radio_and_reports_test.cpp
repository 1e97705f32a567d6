// The radio, print, embedded-information and port commands from the menus,
// over a simulated radio and with every dialog answered by the test.
#include "app_test_support.h"

#include "app/modal_runner.h"
#include "editors/channel_editor.h"
#include "image/defaults.h"
#include "link/port_dialog.h"
#include "reports/frm_embed.h"
#include "reports/frm_print.h"
#include "support/core/simulated_port.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vandrel::test {
namespace {

// Runs the menu commands against a simulated radio. The two runners answer the dialogs in place of
// a user, and a test steers them by setting m_embedText or m_choosePort before it triggers the
// command.
class MenuCommands : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Dialogs close at once unless a test drives them.
        setModalRunner([this](QDialog& d) {
            ++m_dialogs;
            // The print dialog is always cancelled. The embedded-information dialog is filled in
            // only when a test has set a text, and other dialogs are left untouched.
            if (auto* print = qobject_cast<frmPrint*>(&d))
                print->cmdCancel->click();
            else if (auto* embed = qobject_cast<frmEmbed*>(&d); embed && m_embedText) {
                embed->rtxtbEmbed->setPlainText(m_embedText);
                embed->cmdOK->click();
            }
            // A button click has already set the result through the dialog. An untouched dialog
            // still has 0, which counts as rejected.
            return d.result();
        });
        // The port number is used directly as the index: 3 clicks optCOMM[3] and then OK. With 0
        // nothing is clicked, which counts as cancelling.
        setPortDialogRunner([this](PortDialog& d) {
            if (m_choosePort > 0) {
                d.optCOMM[static_cast<std::size_t>(m_choosePort)]->click();
                d.cmdOK->click();
            }
        });
    }
    void TearDown() override
    {
        // Both runners capture this fixture, so they must be gone before it is destroyed.
        setModalRunner({});
        setPortDialogRunner({});
        WindowTest::TearDown();
    }
    MainWindow& loadOnRadio()
    {
        MainWindow& w = load();
        w.useRadioPort(m_port, m_clock);
        return w;
    }

    // m_port is built from references to the clock and the radio, so both have to be declared
    // before it.
    SimulatedRadio m_radio;
    VirtualClock m_clock;
    SimulatedPort m_port{m_clock, m_radio};
    int m_dialogs = 0;
    const char* m_embedText = nullptr;
    int m_choosePort = 0;
};

TEST_F(MenuCommands, ReadShowsTheRadiosCodeplan)
{
    CodeplanImage radioImage;
    resetImageBeforeDecode(radioImage);
    // Uses a different band from the codeplan shown after loading, whose channel 1 is at
    // 440.00000. The 136.00000 expected below can therefore only come from the radio.
    radioImage.m_BandLimits = {136, 0, 174, 0, 0, 48, 0, 0};
    // Comes after the band limits, since channel 1 is expected at the lower limit.
    ResetChannelTable(radioImage);
    m_radio.setBand(136, 174);
    m_radio.memory = memoryFromImage(radioImage);

    MainWindow& w = loadOnRadio();
    w.mnuRead->trigger();

    ASSERT_FALSE(m_messages.shown().empty());
    EXPECT_EQ(m_messages.shown().back().title, QStringLiteral("Read Complete"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Read Completely - Vandrel Programming Software"));
    EXPECT_TRUE(w.mnuFileClose->isEnabled());
    EXPECT_EQ(w.m_ChannelEditor->cellText(1, 1), QStringLiteral("136.00000"));
    // A read brings in the whole 240-byte block, whereas text typed in the dialog is stored at its
    // own length.
    EXPECT_EQ(w.image().m_EmbeddedInfo.size(), 240u);
}

TEST_F(MenuCommands, WriteFromTheToolbarSendsTheShownCodeplan)
{
    MainWindow& w = loadOnRadio();
    w.toolbarButton(QStringLiteral("Write"))->trigger();
    ASSERT_FALSE(m_messages.shown().empty());
    EXPECT_EQ(m_messages.shown().back().title, QStringLiteral("Write Complete"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Write Completely - Vandrel Programming Software"));
    // The message and caption show only the program's side. This shows that the radio also
    // received the end of the transfer.
    EXPECT_TRUE(m_radio.endSeen());
}

TEST_F(MenuCommands, EachTransferSetsItsCaptionAndFileClose)
{
    struct Case {
        // A pointer to member, because every row loads a new window and a QAction pointer from an
        // earlier one would not belong to it.
        QAction* MainWindow::*item;
        const char* caption;
        bool closeEnabled;
    };
    const Case cases[] = {
        {&MainWindow::mnuRead, "Read Completely - Vandrel Programming Software", true},
        {&MainWindow::mnuWrite, "Write Completely - Vandrel Programming Software", true},
        {&MainWindow::mnuReadEmbed, "Read Information Completely - Vandrel Programming Software", true},
        {&MainWindow::mnuWriteEmbed, "Write Information Completely - Vandrel Programming Software", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        m_pendingProfile = std::make_unique<MemoryProfile>();
        MainWindow& w = loadOnRadio();
        // Gives the radio the same contents as the window, so that what an earlier row wrote to it
        // does not matter.
        m_radio.memory = memoryFromImage(w.image());
        (w.*c.item)->trigger();
        EXPECT_EQ(w.windowTitle(), QLatin1String(c.caption));
        // Writing the embedded information is the one transfer that leaves File Close disabled.
        EXPECT_EQ(w.mnuFileClose->isEnabled(), c.closeEnabled);
    }
}

TEST_F(MenuCommands, ReadFromASilentPortReportsItAndKeepsTheCodeplan)
{
    // Port 1 is the one a fresh window uses, so refusing it makes the read fail before any data
    // arrives.
    m_port.refusedPorts[1] = "no such device";
    MainWindow& w = loadOnRadio();
    w.mnuRead->trigger();
    EXPECT_FALSE(m_messages.shown().empty());
    EXPECT_EQ(w.windowTitle(), kProgramTitle);
    EXPECT_FALSE(w.mnuFileClose->isEnabled());
    // Still the value from loading: a failed read must not replace the codeplan.
    EXPECT_EQ(w.m_ChannelEditor->cellText(1, 1), QStringLiteral("440.00000"));
}

TEST_F(MenuCommands, PortDialogSetsThePortAndTheStatusBar)
{
    MainWindow& w = loadOnRadio();
    m_choosePort = 3;
    w.mnuPort->trigger();
    EXPECT_EQ(w.m_CommPort, 3);
    EXPECT_EQ(w.statusPanelText(2), QStringLiteral("COM 3"));

    m_choosePort = 0;  // cancelled: panel 2 stays
    w.toolbarButton(QStringLiteral("Port"))->trigger();
    EXPECT_EQ(w.statusPanelText(2), QStringLiteral("COM 3"));
}

TEST_F(MenuCommands, EmbeddedInfoEditsTheImage)
{
    MainWindow& w = loadOnRadio();
    m_embedText = "Unit 7";
    w.mnuEmbed->trigger();
    // Two bytes per character, low byte first, with no terminator: the six characters of "Unit 7"
    // give 12 bytes.
    const std::vector<Byte> expected = {'U', 0, 'n', 0, 'i', 0, 't', 0, ' ', 0, '7', 0};
    EXPECT_EQ(w.image().m_EmbeddedInfo, expected);
}

TEST_F(MenuCommands, CancelledPrintDialogPrintsNothing)
{
    MainWindow& w = loadOnRadio();
    w.toolbarButton(QStringLiteral("Print"))->trigger();
    w.mnuFilePrint->trigger();
    // One dialog from the toolbar and one from the menu, so both commands reached it.
    EXPECT_EQ(m_dialogs, 2);
    EXPECT_FALSE(w.m_PrintChoices.PrintChannels);
    EXPECT_TRUE(m_messages.shown().empty());
}

} // namespace
} // namespace vandrel::test
