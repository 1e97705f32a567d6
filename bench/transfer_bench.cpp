// Wall and processor time of the four radio transfers at 9600 baud, each as
// the user's whole command: from its key (Ctrl+R, Ctrl+W, F3, F4) sent to the
// main window until its completion message is on screen. The real program's
// window and message boxes, the real QSerialPort on a pseudo-terminal, the
// simulated radio paced at line speed at the other end.
//
// Each command runs twice a round: on the paced line the program's sends
// take their time on the line too, as a UART's would, and the wall time is
// set beside the floor that the protocol's own waits and the bytes on the
// line give; on the bare pty they leave at once, as when the real program
// runs on a pty and is measured from outside (bench/outside.sh).
//
// Counted: every thread of the process (the UI thread, Qt's X connection
// and paint threads) but the simulated radio's, from the key press until
// the completion message has been drawn and the X server holds it.
// Not counted: the X server's own work, the simulated radio, the time the
// message stays up, and what follows its OK (a Read's decode into the
// controls).
//
//   vandrel_bench_transfers [rounds] [--raw] [--only NAME]   (default 3; the median is shown)
// on the platform QT_QPA_PLATFORM names (xcb on the X display DISPLAY names;
// offscreen when unset). --raw prints one line a run and no table; --only
// runs the one transfer of that name ("Write", "Read Embedded Info"...).
//   vandrel_bench_transfers --radio
// serves the simulated radio alone and prints its device, for bench/outside.sh.

#include "line_radio.h"
#include "paced_port.h"

#include "app/main_window.h"
#include "image/defaults.h"
#include "image/timestamp.h"
#include "link/protocol/clock.h"
#include "link/protocol/memory_map.h"
#include "link/radio_commands.h"
#include "link/real_serial_port.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

using namespace vandrel;
using namespace std::chrono;

namespace {

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double wallSeconds() { return duration<double>(steady_clock::now().time_since_epoch()).count(); }

// The shortest a transfer can take by the protocol's rules against a radio
// that answers at once: every fixed wait, each poll loop ending one 20 ms
// step after its reply is in (a reply that is still on the line at the
// first check costs a second step), and every byte the program sends at
// 12 bits a byte. Replies travel while the program waits, so only the
// program's own bytes add to the waits.
struct Floor {
    double read, write, readEmbedded, writeEmbedded;
};

Floor protocolFloor()
{
    const double B = duration<double, std::milli>(bench::kByteTime).count();
    const double open = 80;
    const double read = open + (80 + 4 * B + 40 + 10)          // "rEAD", ack in the 2nd poll step, 10 ms take
                        + kReadBlockCount * (10 + 4 * B + 40 + 10)   // request, 12-byte reply in the 2nd step, take
                        + (4 * B + 50);                        // read end
    const double write = open + (80 + 5 * B + 40 + 10) + 20    // "wRITE", identity, the 20 ms before the blocks
                         + kWriteBlockCount * (12 * B + 20 + 20)     // block, 20 ms, ack in the 1st step
                         + (12 * B + 50 + 20);                 // end frame, 50 ms, "OK" in the 1st step
    const double readEmbedded = open + (80 + 4 * B + 20 + 20)  // "rEAD", 20 ms more, ack in the 1st step
                                + kReadEmbeddedBlockCount * (10 + 4 * B + 40) + (4 * B + 50);
    const double writeEmbedded = open + (80 + 5 * B + 40 + 10) + 20
                                 + kWriteEmbeddedBlockCount * (12 * B + 40)   // ack in the 2nd step
                                 + (12 * B + 50);              // final reply taken at once
    return {read / 1000, write / 1000, readEmbedded / 1000, writeEmbedded / 1000};
}

// The real clock, noting how much longer than asked each sleep lasted.
class OversleepClock final : public Clock {
public:
    Duration now() const override { return m_inner.now(); }
    void sleep(Duration d) override
    {
        const Duration start = m_inner.now();
        m_inner.sleep(d);
        m_over += (m_inner.now() - start) - d;
    }
    double takeOversleepSeconds()
    {
        const double s = duration<double>(m_over).count();
        m_over = Duration::zero();
        return s;
    }

private:
    SteadyClock m_inner;
    Duration m_over{};
};

// Waits for the X server to have handled everything sent to it so far.
void syncWithServer()
{
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* c = x11->connection();
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
}

// Marks the moment a message box is on screen (exposed, drawn, and held by
// the X server), then closes it with OK as the user would.
class MessageWatch final : public QObject {
public:
    std::function<void(const QString& title)> onShown;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Expose) {
            auto* w = qobject_cast<QWindow*>(o);
            QMessageBox* box = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (w && top->windowHandle() == w)
                    box = qobject_cast<QMessageBox*>(top);
            if (box && w->isExposed() && !box->property("benchSeen").toBool()) {
                box->setProperty("benchSeen", true);
                // Queued: runs once the expose has been drawn and flushed.
                QTimer::singleShot(0, box, [this, box] {
                    syncWithServer();
                    if (onShown)
                        onShown(box->windowTitle());
                    box->done(QMessageBox::Ok);
                });
            }
        }
        return false;
    }
};

struct Run {
    double wall = 0;
    double cpu = 0;      // the program's threads
    double uiCpu = 0;    // the UI thread alone
    double oversleep = 0;
    double setUpCpu = 0; // until the progress window is on screen
    QString message;     // title of the first message shown
};

// A radio that holds the factory codeplan, in the band the program's
// defaults name, so that a Write after a Read asks no question.
void holdFactoryCodeplan(bench::LineRadio& radio)
{
    CodeplanImage image;
    resetImageToDefaults(image, localNow());
    radio.withRadio([&](test::SimulatedRadio& r) {
        r.memory = test::memoryFromImage(image);
        return 0;
    });
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The radio alone, for a measurement of the real program from outside:
    // prints its device and serves until standard input closes.
    if (argc > 1 && std::strcmp(argv[1], "--radio") == 0) {
        bench::LineRadio radio;
        if (!radio.ok())
            return 1;
        holdFactoryCodeplan(radio);
        std::printf("%s\n", qPrintable(radio.slaveName()));
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The program's own font, as main() sets it.
    QFont controls(QStringLiteral("Arial"));
    controls.setPointSizeF(8.25);
    QApplication::setFont(controls);
    int rounds = 3;
    bool raw = false;
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--raw") == 0)
            raw = true;
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }

    bench::LineRadio radio;
    if (!radio.ok()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    holdFactoryCodeplan(radio);
    const QString device = radio.slaveName();
    RealSerialPort real([device](int) { return device; });
    bench::PacedPort paced(real, bench::kByteTime);
    OversleepClock clock;

    QTemporaryDir folder;
    MainWindow window(folder.path());
    window.Form_Load();
    window.m_CommPort = 1;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 5000))
        std::fprintf(stderr, "the main window did not become active\n");
    QTest::qWait(300);

    // The moment the completion message is on screen.
    double w1 = 0, p1 = 0, t1 = 0;
    QString shownTitle;
    MessageWatch watch;
    watch.onShown = [&](const QString& title) {
        if (!shownTitle.isEmpty())
            return;
        p1 = processCpuSeconds() - radio.cpuSeconds();
        t1 = threadCpuSeconds();
        w1 = wallSeconds();
        shownTitle = title;
    };
    app.installEventFilter(&watch);

    struct Item {
        const char* name;
        QKeyCombination key;
        const char* done;   // the completion message's title
        double floor;
        std::vector<Run> runs[2];   // on the paced line, on the bare pty
    };
    const Floor floor = protocolFloor();
    std::vector<Item> items = {
        {"Read", Qt::CTRL | Qt::Key_R, "Read Complete", floor.read, {}},
        {"Write", Qt::CTRL | Qt::Key_W, "Write Complete", floor.write, {}},
        {"Read Embedded Info", QKeyCombination(Qt::Key_F3), "Read Information Completely", floor.readEmbedded, {}},
        {"Write Embedded Info", QKeyCombination(Qt::Key_F4), "Write Information Completely", floor.writeEmbedded, {}},
    };
    if (only)
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const Item& item) { return std::strcmp(item.name, only) != 0; }),
                    items.end());
    if (items.empty()) {
        std::fprintf(stderr, "no transfer named %s\n", only);
        return 1;
    }
    const char* const lineNames[2] = {"paced", "bare"};
    SerialPort* const lines[2] = {&paced, &real};
    for (int round = 0; round < rounds; ++round) {
        for (Item& item : items) {
            for (int line = 0; line < 2; ++line) {
                window.useRadioPort(*lines[line], clock);
                double setUp = 0;
                window.radio().ui().onProgressOpened = [&](ProgressWindow&) {
                    setUp = processCpuSeconds() - radio.cpuSeconds();
                };
                // The window the user types in: a closed message box leaves no
                // window active where no window manager hands the focus back.
                window.activateWindow();
                if (!QTest::qWaitForWindowActive(&window, 5000))
                    std::fprintf(stderr, "the main window did not become active\n");
                QTest::qWait(100);
                clock.takeOversleepSeconds();
                shownTitle.clear();
                const double w0 = wallSeconds(), t0 = threadCpuSeconds(),
                             p0 = processCpuSeconds() - radio.cpuSeconds();
                QTest::keyClick(&window, item.key.key(), item.key.keyboardModifiers());
                Run r;
                if (!shownTitle.isEmpty())
                    r = {w1 - w0, p1 - p0, t1 - t0, 0, 0, shownTitle};
                r.oversleep = clock.takeOversleepSeconds();
                r.setUpCpu = setUp > 0 ? setUp - p0 : 0;
                item.runs[line].push_back(r);
                if (raw)
                    std::printf("%s\t%s\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%s\n", item.name, lineNames[line], r.wall,
                                r.cpu, r.uiCpu, r.setUpCpu, r.oversleep,
                                r.message == QLatin1String(item.done) ? "ok" : qPrintable("failed: " + r.message));
            }
        }
    }
    int failed = 0;
    for (const Item& item : items)
        for (const auto& runs : item.runs)
            failed += std::any_of(runs.begin(), runs.end(),
                                  [&](const Run& r) { return r.message != QLatin1String(item.done); });
    if (raw)
        return failed ? 1 : 0;

    auto of = [](const std::vector<Run>& runs, double (*f)(const Run&)) {
        std::vector<double> v;
        for (const Run& r : runs)
            v.push_back(f(r));
        return v;
    };
    auto share = [](const Run& r) { return r.wall > 0 ? 100 * r.cpu / r.wall : 0.0; };
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("%-20s | %-28s | %-51s | %s\n", "", "paced line", "bare pty (as measured from outside)",
                "paced line");
    std::printf("%-20s | %7s %7s %6s %6s | %7s %7s %7s %7s %-19s | %7s %7s\n", "transfer", "wall s", "floor s",
                "ratio", "over s", "wall s", "cpu s", "set-up", "cpu/wall", " (lowest-highest)", "cpu s", "cpu/wall");
    for (const Item& item : items) {
        const auto& p = item.runs[0];
        const auto& b = item.runs[1];
        const double pacedWall = median(of(p, [](const Run& r) { return r.wall; }));
        const std::vector<double> bareShare = of(b, share);
        const auto [lo, hi] = std::minmax_element(bareShare.begin(), bareShare.end());
        std::printf("%-20s | %7.3f %7.3f %6.3f %6.3f | %7.3f %7.4f %7.4f %7.2f%% (%5.2f%% - %5.2f%%) | %7.4f %7.2f%%\n",
                    item.name, pacedWall, item.floor, pacedWall / item.floor,
                    median(of(p, [](const Run& r) { return r.oversleep; })),
                    median(of(b, [](const Run& r) { return r.wall; })),
                    median(of(b, [](const Run& r) { return r.cpu; })),
                    median(of(b, [](const Run& r) { return r.setUpCpu; })), median(bareShare), *lo, *hi,
                    median(of(p, [](const Run& r) { return r.cpu; })), median(of(p, share)));
    }
    std::printf("median of %d rounds, each from the key press to the completion message on screen;\n"
                "paced line: the program's sends take their time on the line, as on a UART;\n"
                "bare pty: they do not, as when the program itself runs on the pty;\n"
                "floor = protocol waits + program's bytes at 9600 baud, 12 bits a byte;\n"
                "over = how much longer than asked the protocol's sleeps lasted;\n"
                "set-up = cpu s from the key until the progress window is on screen;\n"
                "cpu = all the program's threads but the simulated radio's\n",
                rounds);
    if (failed)
        std::printf("%d transfers failed in some run\n", failed);
    return failed ? 1 : 0;
}
