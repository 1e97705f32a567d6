#pragma once
// The simulated radio behind a pseudo-terminal, with the 9600-baud line
// between them: bytes from the program reach the radio one byte time apart,
// and the radio's replies go back paced the same way. A pty by itself moves
// bytes at once, so without this a transfer would look faster than any cable.

#include "support/core/simulated_radio.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <time.h>

namespace vandrel::bench {

// 12 bits a byte on the line: start, 8 data, odd parity, 2 stop bits.
inline constexpr std::chrono::nanoseconds kByteTime{12'000'000'000LL / 9600};

class LineRadio {
public:
    explicit LineRadio(std::chrono::nanoseconds byteTime = kByteTime);
    ~LineRadio();
    LineRadio(const LineRadio&) = delete;
    LineRadio& operator=(const LineRadio&) = delete;

    bool ok() const { return m_master >= 0; }
    QString slaveName() const { return m_slave; }
    // Processor time of the radio's own thread, which is not the program's.
    double cpuSeconds() const;

    template <class F>
    auto withRadio(F f)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return f(m_radio);
    }

private:
    void run();

    std::chrono::nanoseconds m_byteTime;
    int m_master = -1;
    QString m_slave;
    test::SimulatedRadio m_radio;
    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    clockid_t m_cpuClock{};
    bool m_hasCpuClock = false;
};

} // namespace vandrel::bench
