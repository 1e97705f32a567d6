// Start-up time and resident memory of the program: the real start routine
// (splash, main window load, show) with the splash's minimum wait taken out,
// then the resident set once the window is up.
//
//   vandrel_bench_startup [launch-time]   launch-time: CLOCK_REALTIME in ns
//                                         just before exec, to count the
//                                         process start and library loading too

#include "app/main_window.h"
#include "app/start_up.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

using namespace vandrel;

namespace {

// Steady time that skips what the start routine sleeps: the splash wait
// costs nothing, and what is left is the work of starting.
class SkippingClock final : public StartClock {
public:
    TimePoint now() override { return std::chrono::steady_clock::now() + m_skipped; }
    void sleepFor(std::chrono::milliseconds d) override { m_skipped += d; }
    std::chrono::milliseconds skipped() const { return std::chrono::duration_cast<std::chrono::milliseconds>(m_skipped); }

private:
    std::chrono::steady_clock::duration m_skipped{};
};

long statusKb(const char* key)
{
    std::ifstream f("/proc/self/status");
    std::string line;
    const std::string k = std::string(key) + ":";
    while (std::getline(f, line))
        if (line.rfind(k, 0) == 0)
            return std::atol(line.c_str() + k.size());
    return -1;
}

double realtimeNs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

} // namespace

int main(int argc, char** argv)
{
    const double mainAt = realtimeNs();
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setMessageResponder([](const Message&) { return MsgAnswer::Ok; });
    QTemporaryDir folder;
    const qint64 appReady = sinceMain.nsecsElapsed();

    SkippingClock clock;
    auto window = Main(folder.path(), clock);
    const qint64 loaded = sinceMain.nsecsElapsed();
    QElapsedTimer guard;
    guard.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && guard.elapsed() < 5000)
        app.processEvents(QEventLoop::AllEvents, 5);
    app.processEvents();
    const qint64 shown = sinceMain.nsecsElapsed();

    // Let the window settle, then take the resident set.
    guard.restart();
    while (guard.elapsed() < 500)
        app.processEvents(QEventLoop::AllEvents, 20);

    const double launch = argc > 1 ? std::atof(argv[1]) : 0;
    std::printf("%-40s %10s\n", "start-up step", "ms");
    if (launch > 0)
        std::printf("%-40s %10.1f\n", "exec to main (process, libraries)", (mainAt - launch) / 1e6);
    std::printf("%-40s %10.1f\n", "main to QApplication ready", appReady / 1e6);
    std::printf("%-40s %10.1f\n", "splash, window built and loaded", (loaded - appReady) / 1e6);
    std::printf("%-40s %10.1f\n", "until the window is on screen", (shown - loaded) / 1e6);
    std::printf("%-40s %10.1f\n", "total less the splash wait", (shown / 1e6) + (launch > 0 ? (mainAt - launch) / 1e6 : 0));
    std::printf("%-40s %10lld\n", "splash wait skipped", (long long)clock.skipped().count());
    std::printf("%-40s %10ld\n", "resident set, kB (VmRSS)", statusKb("VmRSS"));
    std::printf("%-40s %10ld\n", "peak resident set, kB (VmHWM)", statusKb("VmHWM"));
    return window->isVisible() ? 0 : 1;
}
