/*
 * A thread plays the radio's end of a pseudo-terminal. It stamps each byte read from the master
 * with the time the line would deliver it, hands it to the simulated radio once that time comes,
 * and holds the stamped replies until they are due to be written. Callers share the simulated
 * radio with this thread under m_mutex.
 */
#include "line_radio.h"

#include "support/core/pty.h"

#include <algorithm>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

namespace vandrel::bench {

using Clock = std::chrono::steady_clock;

LineRadio::LineRadio(std::chrono::nanoseconds byteTime) : m_byteTime(byteTime)
{
    std::string slave;
    m_master = test::openPtyMaster(slave);
    if (m_master < 0)
        return;
    m_slave = QString::fromLocal8Bit(slave.c_str());
    m_radio.behaviour.replyDelay = std::chrono::milliseconds(0);
    m_radio.behaviour.finalReplyDelay = std::chrono::milliseconds(0);
    // Started last, since run() uses m_master and the reply delays set above. Without a pty there
    // is no thread, which the destructor allows for.
    m_thread = std::thread([this] { run(); });
    m_hasCpuClock = pthread_getcpuclockid(m_thread.native_handle(), &m_cpuClock) == 0;
}

LineRadio::~LineRadio()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_master >= 0)
        ::close(m_master);
}

double LineRadio::cpuSeconds() const
{
    timespec ts{};
    if (!m_hasCpuClock || clock_gettime(m_cpuClock, &ts) != 0)
        return 0;
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void LineRadio::run()
{
    struct Timed {
        Clock::time_point at;
        Byte byte;
    };
    std::deque<Timed> inbound, outbound;
    Clock::time_point inFree{}, outFree{};
    Byte buf[256];
    while (!m_stop) {
        Clock::time_point now = Clock::now();
        // Waking at least every 5 ms bounds how long the destructor waits for m_stop, and keeps
        // the wait below the full second that tv_nsec cannot hold.
        Clock::time_point next = now + std::chrono::milliseconds(5);
        if (!inbound.empty())
            next = std::min(next, inbound.front().at);
        if (!outbound.empty())
            next = std::min(next, outbound.front().at);
        const auto wait = std::max(Clock::duration::zero(), next - now);
        const timespec ts{0, long(std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count())};
        pollfd p{m_master, POLLIN, 0};
        const int r = ::ppoll(&p, 1, &ts, nullptr);
        now = Clock::now();
        if (r > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            for (ssize_t i = 0; i < n; ++i) {
                // A byte starts when the line is free or now, whichever is later: three bytes read
                // together on an idle line at 1.25 ms a byte are due after 1.25, 2.5 and 3.75 ms.
                inFree = std::max(inFree, now) + m_byteTime;
                inbound.push_back({inFree, buf[i]});
            }
        } else if (r > 0) {
            // POLLHUP while nobody holds the slave side.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            now = Clock::now();
        }
        while (!inbound.empty() && inbound.front().at <= now) {
            const Timed in = inbound.front();
            inbound.pop_front();
            std::vector<test::SimulatedRadio::Reply> replies;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                replies = m_radio.receive(&in.byte, 1);
            }
            for (const auto& reply : replies) {
                // Counted from the byte's due time rather than from now, so a late wake-up does
                // not lengthen the reply's delay.
                Clock::time_point start = std::max(outFree, in.at + reply.delay);
                for (Byte b : reply.bytes) {
                    start += m_byteTime;
                    outbound.push_back({start, b});
                }
                outFree = start;
            }
        }
        std::size_t due = 0;
        while (due < outbound.size() && due < sizeof buf && outbound[due].at <= now) {
            buf[due] = outbound[due].byte;
            ++due;
        }
        if (due > 0) {
            const ssize_t w = ::write(m_master, buf, due);
            // A short write leaves the unsent bytes queued for the next round; a failed one (-1)
            // erases nothing.
            outbound.erase(outbound.begin(), outbound.begin() + std::max<ssize_t>(w, 0));
        }
    }
}

} // namespace vandrel::bench
