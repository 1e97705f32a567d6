/*
 * Turns one draw into a behaviour for the simulated radio and hands it over in a single call. The
 * switch fills a local RadioBehaviour and, for a few moods, a band or new memory contents;
 * withRadio then applies them together. The behaviour starts from its defaults on each call, so
 * nothing of the previous mood's behaviour carries over.
 */
#include "radio_moods.h"

#include <array>
#include <chrono>

namespace vandrel::monkey {

using std::chrono::milliseconds;

// below(15) - 4 gives -4 to 10: seven of the fifteen values answer well, 3 to 9 get one mood each,
// and 10 is split in two by a further draw.
std::string changeMood(PtyRadio& radio, Rng& rng)
{
    test::RadioBehaviour b;
    std::string what;
    // Set on each call, so a mood without a band of its own also undoes an odd band left by an
    // earlier one.
    unsigned low = 440, high = 470;
    bool newMemory = false;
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
        // The closure keeps its own count n from one block reply to the next. With at = 2 the
        // first two replies pass, the third is spoilt and later ones pass again. A reply under 4
        // bytes is counted but left alone, since the cases below index up to reply[3].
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
    radio.withRadio([&](test::SimulatedRadio& r) {
        r.behaviour = std::move(b);
        r.setBand(low, high);
        if (newMemory)
            r.memory = memory;
    });
    return what;
}

} // namespace vandrel::monkey
