/*
 * Plays a radio at the master end of a pseudo-terminal. A thread reads what arrives there, hands
 * it to the simulated radio and writes the replies back after their delays. Moods are changed from
 * outside that thread, so the simulated radio is touched only under the mutex. If the terminal
 * can't be opened, no thread starts.
 */
#include "pty_radio.h"

#include "support/core/pty.h"

#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace vandrel::monkey {

using std::chrono::milliseconds;

PtyRadio::PtyRadio()
{
    std::string slave;
    m_master = test::openPtyMaster(slave);
    if (m_master < 0)
        return;
    m_slave = slave;
    m_thread = std::thread([this] { run(); });
}

// The thread is joined before the descriptor is closed, because it polls, reads and writes that
// descriptor. An idle thread sees the stop flag within one 5 ms poll; one that is sending finishes
// its replies first.
PtyRadio::~PtyRadio()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_master >= 0)
        ::close(m_master);
}

// Each mood starts from a default behaviour and the 440-470 band, so nothing of the previous
// mood's behaviour or band carries over. The radio's memory stays unless the mood asks for a new
// one.
std::string PtyRadio::changeMood(Rng& rng)
{
    test::RadioBehaviour b;
    std::string what;
    unsigned low = 440, high = 470;
    bool newMemory = false;
    // The values run from -4 to 10: seven of the fifteen answer well, and 10 alone reaches the
    // default branch.
    switch (rng.below(15) - 4) {
    case -4:
    case -3:
    case -2:
    case -1:
    case 0:
    case 1:
    case 2: what = "answers well"; break;
    case 3: b.silent = true; what = "silent"; break;
    case 4:
        b.answeredBlocks = rng.below(80);
        what = "stops after " + std::to_string(b.answeredBlocks) + " blocks";
        break;
    case 5: b.blockAck = Byte(rng.below(256)); what = "acknowledges blocks with " + std::to_string(b.blockAck); break;
    case 6: b.readAck = Byte(rng.below(256)); what = "acknowledges a read with " + std::to_string(b.readAck); break;
    case 7: {
        test::Bytes id(std::size_t(rng.between(0, 12)));
        for (auto& x : id)
            x = Byte(rng.below(256));
        b.identity = id;
        what = "identity of " + std::to_string(id.size()) + " random bytes";
        break;
    }
    case 8: {
        static const unsigned bands[][2] = {{136, 174}, {400, 430}, {450, 490}, {0, 0}, {65535, 1}};
        const auto& band = bands[rng.below(5)];
        low = band[0];
        high = band[1];
        what = "band " + std::to_string(low) + "-" + std::to_string(high) + " MHz";
        break;
    }
    case 9: {
        const int kind = rng.below(4);
        const int at = rng.below(130);
        // The count n lives in the lambda and starts at 0 with each mood, so one reply at most is
        // spoiled: with at = 3, the fourth. Replies under 4 bytes are counted but pass unaltered,
        // which keeps reply[3] in range.
        b.alterBlockReply = [kind, at, n = 0](unsigned, test::Bytes reply) mutable {
            if (n++ != at || reply.size() < 4)
                return reply;
            switch (kind) {
            case 0: reply[3] = 0xFF; break;               // a count past the reply
            case 1: reply[1] ^= 0x5A; break;              // another address
            case 2: reply.resize(reply.size() / 2); break; // cut short
            default: reply.push_back(0x55); break;        // a byte too many
            }
            return reply;
        };
        what = "spoils block reply " + std::to_string(at) + " (kind " + std::to_string(kind) + ")";
        break;
    }
    default:
        if (rng.percent(50)) {
            b.finalReply = {'N', 'G'};
            what = "answers NG at the end";
        } else {
            b.replyDelay = milliseconds(rng.between(100, 260));
            b.blockReplyDelay = milliseconds(2);
            b.finalReplyDelay = b.replyDelay;
            newMemory = true;
            what = "slow handshake (" + std::to_string(b.replyDelay.count()) + " ms), new memory";
        }
        break;
    }
    std::array<Byte, 1024> memory{};
    if (newMemory)
        for (auto& x : memory)
            x = Byte(rng.below(256));
    // Taken after all the drawing, so a new mood falls between two receive calls, never inside
    // one.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_radio.behaviour = std::move(b);
    m_radio.setBand(low, high);
    if (newMemory)
        m_radio.memory = memory;
    return what;
}

void PtyRadio::run()
{
    Byte buf[256];
    while (!m_stop) {
        pollfd p{m_master, POLLIN, 0};
        const int r = ::poll(&p, 1, 5);
        if (r <= 0 || !(p.revents & POLLIN)) {
            // Poll returns at once in this state, so without the sleep the loop would spin.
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
        std::vector<test::SimulatedRadio::Reply> replies;
        {
            // Held for receive alone: changeMood need not wait while replies are delayed and
            // written.
            std::lock_guard<std::mutex> lock(m_mutex);
            replies = m_radio.receive(buf, std::size_t(n));
        }
        for (const auto& reply : replies) {
            std::this_thread::sleep_for(reply.delay);
            std::size_t done = 0;
            // A write may take only part: if 4 of 10 bytes go, the next starts at offset 4. A
            // failed write drops the rest of this reply.
            while (done < reply.bytes.size()) {
                const ssize_t w = ::write(m_master, reply.bytes.data() + done, reply.bytes.size() - done);
                if (w <= 0)
                    break;
                done += std::size_t(w);
            }
        }
    }
}

} // namespace vandrel::monkey
