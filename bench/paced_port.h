/*
 * One time point, m_lineFree, stands for the moment the last accepted byte will have left the
 * line. A successful send moves it forward, outBufferCount turns the time left into bytes still
 * unsent, and waitSent sleeps until it is reached.
 */
#pragma once
// A serial port whose sends take their 9600-baud time on the line: the wait
// for the send count returns only once the bytes would have left a real UART.
// Everything else goes to the port inside.

#include "link/protocol/serial_port.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace vandrel::bench {

class PacedPort final : public SerialPort {
public:
    PacedPort(SerialPort& inner, std::chrono::nanoseconds byteTime) : m_inner(inner), m_byteTime(byteTime) {}

    bool setPortNumber(int port) override { return m_inner.setPortNumber(port); }
    int portNumber() const override { return m_inner.portNumber(); }
    bool setSettings(const std::string& s) override { return m_inner.setSettings(s); }
    bool open() override { return m_inner.open(); }
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    std::string errorString() const override { return m_inner.errorString(); }
    std::size_t inBufferCount() override { return m_inner.inBufferCount(); }
    std::size_t outBufferCount() override
    {
        const auto left = m_lineFree - Clock::now();
        // The byte now on the line counts whole: with 3 ms left at 1.25 ms a byte, 2.4 is cut to 2
        // and the added one gives 3.
        const std::size_t onLine = left > Clock::duration::zero() ? std::size_t(left / m_byteTime) + 1 : 0;
        return m_inner.outBufferCount() + onLine;
    }
    bool clearInput() override { return m_inner.clearInput(); }
    bool clearOutput() override { return m_inner.clearOutput(); }
    bool send(const std::vector<std::uint8_t>& bytes) override
    {
        if (!m_inner.send(bytes))
            return false;
        // Bytes sent while earlier ones are on the line queue behind them; after an idle spell the
        // time starts from now, so idle time earns no credit.
        m_lineFree = std::max(m_lineFree, Clock::now()) + m_byteTime * std::int64_t(bytes.size());
        return true;
    }
    std::vector<std::uint8_t> takeInput() override { return m_inner.takeInput(); }
    bool waitForInput(std::chrono::milliseconds bound) override { return m_inner.waitForInput(bound); }
    bool waitSent(std::chrono::milliseconds bound) override
    {
        if (!m_inner.waitSent(bound))
            return false;
        std::this_thread::sleep_until(m_lineFree);
        return true;
    }

private:
    using Clock = std::chrono::steady_clock;
    // Held by reference, so the inner port must outlive this one.
    SerialPort& m_inner;
    std::chrono::nanoseconds m_byteTime;
    Clock::time_point m_lineFree{};
};

} // namespace vandrel::bench
