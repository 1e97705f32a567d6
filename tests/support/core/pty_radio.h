#pragma once
// The simulated radio at the master end of a pseudo-terminal, answering in a
// thread of its own at real speed; the program reaches it through the pty's
// slave side, which a port device in the settings file can name.

#include "support/core/simulated_radio.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace vandrel::test {

class PtyRadio {
public:
    PtyRadio();
    ~PtyRadio();
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    bool ok() const { return !m_slave.empty(); }
    const std::string& slaveName() const { return m_slave; }

    // The cable comes out once the radio has seen this many blocks (-1: never).
    std::atomic<int> hangUpAfterBlocks{-1};

    // Runs f on the radio while its thread holds still.
    template <class F>
    auto withRadio(F f)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return f(m_radio);
    }

    // Milliseconds of the steady clock when the program last sent a byte.
    std::int64_t lastHeardMs() const { return m_lastHeard; }

private:
    void run();

    int m_master = -1;
    std::string m_slave;
    SimulatedRadio m_radio;
    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::atomic<std::int64_t> m_lastHeard{0};
    std::thread m_thread;
};

} // namespace vandrel::test
