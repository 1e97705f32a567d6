#include "watchdog.h"

#include <csignal>
#include <cstdio>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

// Present when the program is built with a sanitizer.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace vandrel::monkey {

namespace {
StepLog* gLog = nullptr;
pthread_t gLoopThread;
std::atomic<bool> gStackPrinted{false};

void printStack()
{
    if (__sanitizer_print_stack_trace) {
        __sanitizer_print_stack_trace();
    } else {
        void* frames[64];
        backtrace_symbols_fd(frames, backtrace(frames, 64), 2);
    }
}

// Runs on the stuck thread when the watchdog asks for its stack.
void onStackRequest(int)
{
    static const char head[] = "monkey: where the event loop's thread is:\n";
    (void)!::write(2, head, sizeof head - 1);
    printStack();
    gStackPrinted = true;
}

void onDeath()
{
    if (gLog)
        gLog->dumpOnce("the program died");
}

void onAbort(int sig)
{
    // After a sanitizer's report the abort is its own: nothing more to say.
    if (gLog && gLog->dumped()) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    char head[64];
    const int n = std::snprintf(head, sizeof head, "\nmonkey: signal %d\n", sig);
    (void)!::write(2, head, std::size_t(n));
    printStack();
    onDeath();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
} // namespace

Watchdog::Watchdog(StepLog& log, std::chrono::milliseconds quietBound, std::chrono::milliseconds transferBound,
                   std::function<std::int64_t()> lastHeardMs)
    : m_log(log), m_quietBound(quietBound), m_transferBound(transferBound), m_lastBeat(nowMs()),
      m_lastHeard(std::move(lastHeardMs))
{
    gLog = &log;
    gLoopThread = pthread_self();
    std::signal(SIGUSR2, onStackRequest);
    m_thread = std::thread([this] { run(); });
}

Watchdog::~Watchdog()
{
    m_stop = true;
    m_thread.join();
    // Leak reports and the like come after the log is gone.
    gLog = nullptr;
}

std::int64_t Watchdog::nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The transfers wait for replies in steps of at most half a second.
bool Watchdog::lineBusy() const { return m_lastHeard && nowMs() - m_lastHeard() < 1500; }

void Watchdog::beat()
{
    const std::int64_t now = nowMs();
    const std::int64_t gap = now - m_lastBeat.exchange(now);
    // A gap that a transfer took part in is the transfer's.
    if (m_inTransfer || lineBusy())
        return;
    if (!m_wasInTransfer.exchange(false) && gap > m_longestQuiet) {
        m_longestQuiet = gap;
        m_longestQuietStep = m_log.lastStep();
    }
}

void Watchdog::installDeathReports()
{
    if (__sanitizer_set_death_callback) {
        // The sanitizer reports the fault itself, then calls back.
        __sanitizer_set_death_callback(onDeath);
    } else {
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
            std::signal(sig, onAbort);
    }
    std::signal(SIGABRT, onAbort);
}

void Watchdog::run()
{
    while (!m_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const bool transfer = m_inTransfer || m_wasInTransfer || lineBusy();
        const std::int64_t quiet = nowMs() - m_lastBeat;
        if (quiet <= (transfer ? m_transferBound : m_quietBound).count())
            continue;
        char why[160];
        std::snprintf(why, sizeof why, "the program stopped answering for %.1f s %s", double(quiet) / 1000,
                      transfer ? "in a transfer" : "outside a transfer");
        m_log.dumpOnce(why);
        pthread_kill(gLoopThread, SIGUSR2);
        for (int i = 0; i < 100 && !gStackPrinted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::fflush(stderr);
        ::_exit(3);
    }
}

} // namespace vandrel::monkey
