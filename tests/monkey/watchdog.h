#pragma once
// Watches the event loop from a thread of its own: the loop beats while it
// runs (in nested loops too); a beat that stops for longer than the bound
// is a program that stopped answering. A transfer runs without the loop,
// so while one runs the bound is the transfer's own.

#include "step_log.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace vandrel::monkey {

class Watchdog {
public:
    // A transfer that has not shown anything yet is seen on the line:
    // lastHeardMs gives the time (steady clock, ms) of the last byte the
    // radio heard; it is called from the watchdog's thread.
    Watchdog(StepLog& log, std::chrono::milliseconds quietBound, std::chrono::milliseconds transferBound,
             std::function<std::int64_t()> lastHeardMs);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Called from the event loop's thread.
    void beat();
    void setInTransfer(bool inTransfer)
    {
        m_inTransfer = inTransfer;
        if (inTransfer)
            m_wasInTransfer = true;
    }

    // Longest time between beats outside transfers so far.
    std::chrono::milliseconds longestQuiet() const { return std::chrono::milliseconds(m_longestQuiet.load()); }
    long longestQuietStep() const { return m_longestQuietStep; }

    // The program's own fatal ends (a sanitizer report, abort) print the
    // last steps too.
    void installDeathReports();

private:
    void run();
    bool lineBusy() const;
    static std::int64_t nowMs();

    StepLog& m_log;
    const std::chrono::milliseconds m_quietBound;
    const std::chrono::milliseconds m_transferBound;
    std::atomic<std::int64_t> m_lastBeat;
    std::atomic<std::int64_t> m_longestQuiet{0};
    std::atomic<long> m_longestQuietStep{0};
    std::atomic<bool> m_inTransfer{false};
    std::atomic<bool> m_wasInTransfer{false};
    std::atomic<bool> m_stop{false};
    const std::function<std::int64_t()> m_lastHeard;
    std::thread m_thread;
};

} // namespace vandrel::monkey
