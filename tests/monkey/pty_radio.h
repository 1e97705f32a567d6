#pragma once
// The simulated radio at the master end of a pseudo-terminal, answering in
// a thread of its own at real speed; the program reaches it through the
// port that the settings file maps to the pty's slave side.

#include "rng.h"
#include "support/core/simulated_radio.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace vandrel::monkey {

class PtyRadio {
public:
    PtyRadio();
    ~PtyRadio();
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    bool ok() const { return !m_slave.empty(); }
    const std::string& slaveName() const { return m_slave; }

    // Gives the radio a new way of behaving, drawn from rng, for the
    // transfers that follow; returns what it is, for the step log.
    std::string changeMood(Rng& rng);

    // Milliseconds of the steady clock when the program last sent a byte.
    std::int64_t lastHeardMs() const { return m_lastHeard; }

private:
    void run();

    int m_master = -1;
    std::string m_slave;
    test::SimulatedRadio m_radio;
    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::atomic<std::int64_t> m_lastHeard{0};
    std::thread m_thread;
};

} // namespace vandrel::monkey
