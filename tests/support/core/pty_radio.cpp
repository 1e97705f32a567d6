/*
 * Runs the simulated radio on a thread that reads the pty master, feeds the bytes to the radio and
 * writes its replies after their delays. The mutex is held only while the radio parses, so
 * withRadio() need not wait for a delayed reply.
 */
#include "support/core/pty_radio.h"

#include "support/core/pty.h"

#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace vandrel::test {

using std::chrono::milliseconds;

PtyRadio::PtyRadio()
{
    m_master = openPtyMaster(m_slave);
    if (m_master < 0) {
        // An empty name is what makes ok() return false.
        m_slave.clear();
        return;
    }
    m_thread = std::thread([this] { run(); });
}

PtyRadio::~PtyRadio()
{
    // The thread must be joined before the close, because it uses m_master and may have closed it
    // already, leaving -1.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_master >= 0)
        ::close(m_master);
}

void PtyRadio::run()
{
    Byte buf[256];
    while (!m_stop) {
        pollfd p{m_master, POLLIN, 0};
        // The 5 ms limit lets an idle thread notice m_stop soon.
        const int r = ::poll(&p, 1, 5);
        if (r <= 0 || !(p.revents & POLLIN)) {
            if (r > 0)   // POLLHUP while no one holds the slave side
                std::this_thread::sleep_for(milliseconds(2));
            continue;
        }
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0) {
            std::this_thread::sleep_for(milliseconds(2));
            continue;
        }
        m_lastHeard = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
        std::vector<SimulatedRadio::Reply> replies;
        bool hangUp = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            replies = m_radio.receive(buf, std::size_t(n));
            // Replies to the block that reaches the limit are never written, because the master
            // closes first.
            hangUp = hangUpAfterBlocks >= 0 && m_radio.blocksSeen() >= hangUpAfterBlocks;
        }
        if (hangUp) {
            ::close(m_master);
            m_master = -1;
            return;
        }
        for (const auto& reply : replies) {
            std::this_thread::sleep_for(reply.delay);
            std::size_t done = 0;
            while (done < reply.bytes.size()) {
                const ssize_t w = ::write(m_master, reply.bytes.data() + done, reply.bytes.size() - done);
                if (w <= 0)
                    break;
                done += std::size_t(w);
            }
        }
    }
}

} // namespace vandrel::test
