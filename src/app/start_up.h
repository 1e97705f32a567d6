#pragma once
// The start routine: splash, main window load, the splash's minimum time.

#include <QString>

#include <chrono>
#include <memory>

namespace vandrel {

class MainWindow;

// The clock of the splash wait. It never goes back, so a start just before
// midnight waits like any other.
class StartClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~StartClock() = default;
    virtual TimePoint now() = 0;
    virtual void sleepFor(std::chrono::milliseconds d) = 0;
};

class SystemStartClock final : public StartClock {
public:
    TimePoint now() override;
    void sleepFor(std::chrono::milliseconds d) override;
};

inline constexpr std::chrono::milliseconds kSplashMinimum{1200};

// Returns once `minimum` has passed since t0; it only reads the clock and
// sleeps, it processes no window messages.
void waitUntilElapsed(StartClock& clock, StartClock::TimePoint t0, std::chrono::milliseconds minimum);

// Shows the splash, creates and loads the main window (gMainForm), keeps the
// splash for at least 1.2 s from before the load, removes it and shows the
// main window centred. appPath is the program's folder.
std::unique_ptr<MainWindow> Main(const QString& appPath, StartClock& clock);

} // namespace vandrel
