/*
 * Runs the start sequence on one thread: the splash is shown and painted, the main window is built
 * and loaded, and the rest of the minimum time is slept away before the windows change places.
 * Time is read and slept through StartClock alone, so another clock can drive the wait.
 */
#include "app/start_up.h"

#include "app/main_window.h"
#include "app/splash_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <thread>

namespace vandrel {

StartClock::TimePoint SystemStartClock::now() { return std::chrono::steady_clock::now(); }

void SystemStartClock::sleepFor(std::chrono::milliseconds d) { std::this_thread::sleep_for(d); }

void waitUntilElapsed(StartClock& clock, StartClock::TimePoint t0, std::chrono::milliseconds minimum)
{
    using namespace std::chrono;
    for (;;) {
        // Whole milliseconds are cut off, not rounded, so the wait never ends early. At 1190 of
        // 1200 ms the next nap is 10 ms, not 20.
        const auto elapsed = duration_cast<milliseconds>(clock.now() - t0);
        if (elapsed >= minimum)
            return;
        // Short naps rather than a spin: nothing else needs the thread.
        clock.sleepFor(std::min(minimum - elapsed, milliseconds(20)));
    }
}

std::unique_ptr<MainWindow> Main(const QString& appPath, StartClock& clock)
{
    auto splash = std::make_unique<SplashWindow>();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        splash->move(screen->availableGeometry().center() - splash->rect().center());
    splash->show();
    // Let the window system map it once, so that it is drawn before the load.
    QCoreApplication::processEvents();
    splash->repaint();

    // The load counts towards the minimum: one of 1200 ms or more adds no wait at all.
    const auto t0 = clock.now();

    auto window = std::make_unique<MainWindow>(appPath);
    // Set before Form_Load so that code run by the load can already reach the window; the returned
    // unique_ptr stays the owner.
    gMainForm = window.get();
    window->Form_Load();

    waitUntilElapsed(clock, t0, kSplashMinimum);

    splash->close();
    splash.reset();

    if (QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    return window;
}

} // namespace vandrel
