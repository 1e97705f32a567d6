#include "link/progress_window.h"
#include "link/radio_commands.h"
#include "link/real_serial_port.h"
#include "support/core/simulated_port.h"
#include "support/qt/scripted_messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLockFile>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <vector>

#include <gtest/gtest.h>

namespace vandrel {
namespace {

QImage rgb(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }

TEST(ProgressWindowTest, BarHoldsTheValueToItsRange)
{
    ProgressWindow w;
    w.setPrgCaption("");
    w.setBarMaximum(505);
    EXPECT_EQ(w.labelText(), "Vandrel");
    EXPECT_EQ(w.barValue(), 0);
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {250, 250}, {505, 505}, {510, 505}};
    for (auto [value, shown] : cases) {
        w.setPrgValue(value);
        w.PrgChange();
        EXPECT_EQ(w.PrgValue(), value);
        EXPECT_EQ(w.barValue(), shown) << value;
    }
}

// A step repaints only what it changed: what the window holds for the
// screen afterwards is what painting it whole would draw, whichever way the
// bar moved, and the bar looks like any progress bar at that value.
TEST(ProgressWindowTest, StepsLeaveTheWindowAsAWholeRepaintDrawsIt)
{
    struct Case {
        int maximum;
        std::vector<int> values;
    };
    // Every step of each transfer's bar, as the transfers give them.
    auto steps = [](int maximum, int from, int count) {
        Case c{maximum, {}};
        for (int k = 0; k < count; ++k)
            c.values.push_back(5 * (k + from));
        c.values.push_back(maximum);
        return c;
    };
    const Case cases[] = {
        steps(505, 0, 103),   // Read: 5 x k for its 103 blocks, the last one past the end
        steps(330, 0, 66),    // Write
        steps(160, 1, 32),    // Read Embedded Info: 5 x (k + 1)
        steps(150, 1, 30),    // Write Embedded Info
        {160, {80, 85, 30, -3, 159, 160, 100, 600, 0, 1, 2, 158}},   // backwards, out of range, back from full
    };
    for (const auto& c : cases) {
        ProgressWindow w;
        w.setPrgCaption("Write embedded information to radio ...");
        w.setBarMaximum(c.maximum);
        w.show();
        w.waitUntilOnScreen();
        w.repaintNow();
        for (int v : c.values) {
            w.setPrgValue(v);
            w.PrgChange();
            const QImage held = rgb(w.screen()->grabWindow(w.winId()));
            const QImage whole = rgb(w.grab());
            EXPECT_EQ(held, whole) << "maximum " << c.maximum << ", value " << v;
            // The bar beside a plain one at the same value.
            QProgressBar plain;
            plain.setTextVisible(false);
            plain.setRange(0, c.maximum);
            plain.setValue(w.barValue());
            plain.resize(w.prbRdOrWt->size());
            EXPECT_EQ(rgb(plain.grab()), rgb(w.prbRdOrWt->grab())) << "maximum " << c.maximum << ", value " << v;
        }
    }
}

// Counts the paints of the widgets it watches.
class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// A Read starts by bringing the main window on screen up to date: what
// changed is drawn, what is drawn already is not drawn again. Paints the
// main window asks for while the progress window comes up wait until the
// program handles events again, and are not lost then.
TEST(QtTransferUiTest, MainWindowIsDrawnOnlyWhereItChanged)
{
    test::ScriptedMessages messages;
    test::SimulatedRadio radio;
    test::VirtualClock clock;
    test::SimulatedPort port(clock, radio);
    QWidget mainWindow;
    auto* changed = new QLabel("before", &mainWindow);
    auto* same = new QLabel("unchanged", &mainWindow);
    same->move(0, 40);
    mainWindow.resize(300, 100);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    QCoreApplication::processEvents();
    PaintCounter changedPaints, samePaints;
    changed->installEventFilter(&changedPaints);
    same->installEventFilter(&samePaints);
    RadioCommandHooks hooks;
    hooks.closeCellEditors = [&] {
        changed->setText("after");
        // Runs, and asks for a paint, while the progress window comes up.
        QTimer::singleShot(0, changed, [&] { changed->setText("during"); });
    };
    RadioCommands commands(&mainWindow, port, clock, hooks);
    int changedAtOpen = -1, sameAtOpen = -1;
    QString textAtOpen;
    commands.ui().onProgressOpened = [&](ProgressWindow&) {
        textAtOpen = changed->text();
        changedAtOpen = changedPaints.paints;
        sameAtOpen = samePaints.paints;
    };
    CodeplanImage image;
    ASSERT_EQ(commands.read(image, 1), TransferResult::Success);
    EXPECT_EQ(textAtOpen, "during");
    EXPECT_EQ(changedAtOpen, 1);
    EXPECT_EQ(sameAtOpen, 0);
    EXPECT_EQ(changedPaints.paints, 1) << "nothing else is painted while the transfer runs";
    QCoreApplication::processEvents();
    EXPECT_EQ(changedPaints.paints, 2);
    changed->setText("later");
    QCoreApplication::processEvents();
    EXPECT_EQ(changedPaints.paints, 3) << "the main window still paints when asked";
    EXPECT_EQ(samePaints.paints, 0);
}

// A transfer through the Qt UI: the messages reach the message seam with
// their titles and icons, and the progress window is the transfer's.
TEST(QtTransferUiTest, WriteShowsTheBandQuestionAndItsProgressWindow)
{
    test::ScriptedMessages messages;
    messages.answer(MsgAnswer::Yes);
    test::SimulatedRadio radio;
    radio.setBand(136, 174);
    test::VirtualClock clock;
    test::SimulatedPort port(clock, radio);
    QString caption;
    RadioCommandHooks hooks;
    hooks.setCaption = [&](const QString& c) { caption = c; };
    QWidget mainWindow;
    mainWindow.show();
    RadioCommands commands(&mainWindow, port, clock, hooks);
    QString windowTitle, label;
    int maximum = 0;
    bool visible = false, exposed = false, busy = false;
    commands.ui().onProgressOpened = [&](ProgressWindow& w) {
        windowTitle = w.windowTitle();
        label = w.labelText();
        maximum = w.barMaximum();
        visible = w.isVisible();
        // No events run during a transfer: unless the window is on screen
        // now, none of its repaints would ever be seen.
        exposed = w.windowHandle() && w.windowHandle()->isExposed();
        busy = mainWindow.testAttribute(Qt::WA_SetCursor) && mainWindow.cursor().shape() == Qt::WaitCursor;
    };
    CodeplanImage image;
    image.m_BandLimits = {0xB8, 0x01, 0xD6, 0x01, 0, 48, 0, 0};

    EXPECT_EQ(commands.write(image, 1), TransferResult::Success);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].title, "Frequency Band");
    EXPECT_EQ(messages.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown()[1].title, "Write Complete");
    EXPECT_EQ(messages.shown()[1].icon, MsgIcon::None);
    EXPECT_EQ(windowTitle, "Write");
    EXPECT_EQ(label, "Write data to the radio ...");
    EXPECT_EQ(maximum, 330);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(exposed);
    EXPECT_TRUE(busy);
    EXPECT_EQ(mainWindow.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(commands.ui().progressWindow(), nullptr);
    EXPECT_EQ(caption, "Write Completely - Vandrel Programming Software");
    // The stamp of this write went out in blocks 0x200 and 0x208: 14 digits, two zeros.
    for (int i = 0; i < 14; ++i)
        EXPECT_TRUE(radio.memory[0x200 + std::size_t(i)] >= '0' && radio.memory[0x200 + std::size_t(i)] <= '9');
    EXPECT_EQ(radio.memory[0x20E], 0);
    EXPECT_EQ(radio.memory[0x20F], 0);
}

TEST(RealSerialPortTest, OpenFailuresSayWhy)
{
    test::ScriptedMessages messages;
    RealSerialPort port([](int n) { return n == 5 ? QStringLiteral("/dev/vandrel-no-such-tty") : QString(); });
    test::SimulatedRadio radio;
    test::VirtualClock clock;
    RadioCommands commands(nullptr, port, clock, {});
    EXPECT_EQ(commands.link().OpenCommPort(5), 0);
    EXPECT_EQ(commands.link().OpenCommPort(0), 0);
    EXPECT_EQ(commands.link().TestCommPort(5), 0);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text,
              "COM5: no such device /dev/vandrel-no-such-tty (is the programming cable plugged in?)");
    EXPECT_EQ(messages.shown()[0].title, "Error");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.shown()[1].text, "COM0: invalid port number");
}

// Where the serial layer keeps its lock files: the first of its folders that
// this process may read and write.
QString lockFolder()
{
    for (const char* folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp",
                               "/var/lock/lockdev", "/run/lock"}) {
        const QFileInfo info(QString::fromLatin1(folder));
        if (info.isReadable() && info.isWritable())
            return info.filePath();
    }
    return {};
}

// A device that is not there is named so, also while a live program holds a
// lock file for its name (which the serial layer checks first and reports
// as a permission error): Ctrl+W says "no such device".
TEST(RealSerialPortTest, AMissingDeviceIsNoSuchDeviceWhateverTheLockSays)
{
    const QString device = QStringLiteral("/dev/vandrel-missing-tty");
    const QString folder = lockFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no folder for lock files";
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        QLockFile lock(folder + QStringLiteral("/LCK..vandrel-missing-tty"));
        if (locked)
            ASSERT_TRUE(lock.tryLock(0));
        test::ScriptedMessages messages;
        RadioCommands commands(nullptr, [device](int n) { return n == 2 ? device : QString(); }, {});
        CodeplanImage image;
        EXPECT_EQ(commands.write(image, 2), TransferResult::PortNotOpened);
        EXPECT_EQ(messages.texts(),
                  QStringList{"COM2: no such device /dev/vandrel-missing-tty (is the programming cable plugged in?)"});
    }
}

TEST(RealSerialPortTest, DescriptionsOfOpenProblems)
{
    EXPECT_EQ(describePortOpenProblem(PortOpenProblem::PermissionDenied, "/dev/ttyUSB0", "dialout", ""),
              "permission denied on /dev/ttyUSB0; it belongs to the group dialout, and membership of that "
              "group grants access (add your user to dialout, then log in again)");
    EXPECT_TRUE(describePortOpenProblem(PortOpenProblem::Busy, "/dev/ttyUSB0", "", "")
                    .contains("held by another program (often ModemManager"));
}

TEST(RealSerialPortTest, LineSettings)
{
    qint32 baud = 0;
    QSerialPort::Parity parity{};
    QSerialPort::DataBits data{};
    QSerialPort::StopBits stop{};
    ASSERT_TRUE(parseLineSettings("9600,O,8,2", baud, parity, data, stop));
    EXPECT_EQ(baud, 9600);
    EXPECT_EQ(parity, QSerialPort::OddParity);
    EXPECT_EQ(data, QSerialPort::Data8);
    EXPECT_EQ(stop, QSerialPort::TwoStop);
    for (const char* bad : {"", "9600", "9600,X,8,2", "9600,O,9,2", "abc,O,8,2", "9600,O,8,3", "9600,O,8,2,1"})
        EXPECT_FALSE(parseLineSettings(bad, baud, parity, data, stop)) << bad;
}

} // namespace
} // namespace vandrel
