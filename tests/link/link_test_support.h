#pragma once
// A simulated radio on the master side of a pseudo-terminal, answering in a
// thread of its own at real speed, and the QApplication of link_tests.

#include "support/core/simulated_radio.h"

#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

namespace vandrel::test {

class PtyRadio {
public:
    PtyRadio();
    ~PtyRadio();
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    bool ok() const { return m_slave.size() > 0; }
    QString slaveName() const { return m_slave; }

    // The cable comes out once the radio has seen this many blocks (-1: never).
    std::atomic<int> hangUpAfterBlocks{-1};

    // Runs f on the radio while its thread holds still.
    template <class F>
    auto withRadio(F f)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return f(m_radio);
    }

private:
    void run();

    int m_master = -1;
    QString m_slave;
    SimulatedRadio m_radio;
    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace vandrel::test
