#pragma once
// A radio of the family at the other end of the line: it parses the byte
// stream the program sends and answers like a radio, or misbehaves on request.
// Standard C++ only, so it serves both the virtual port and a pty thread.

#include "image/codeplan_image.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vandrel::test {

using Bytes = std::vector<Byte>;

struct RadioBehaviour {
    bool silent = false;                       // answers nothing at all
    Byte readAck = 0x06;                       // reply to "rEAD"
    std::optional<Bytes> identity;             // reply to "wRITE"; default: the radio's own
    int answeredBlocks = -1;                   // stops answering after this many blocks (-1: never)
    Byte blockAck = 0x06;                      // reply to a block write
    // Rewrites a block read reply (echoed address, count...) before it is sent.
    std::function<Bytes(unsigned requested, Bytes reply)> alterBlockReply;
    Bytes finalReply = {'O', 'K'};             // reply to the write end frame
    std::chrono::milliseconds replyDelay{2};   // from the end of a frame to the reply
    std::chrono::milliseconds finalReplyDelay{2};
    std::optional<std::chrono::milliseconds> blockReplyDelay;   // replies to blocks; replyDelay when unset
};

class SimulatedRadio {
public:
    struct Reply {
        Bytes bytes;
        std::chrono::milliseconds delay;
    };

    SimulatedRadio();

    std::array<Byte, 1024> memory{};
    RadioBehaviour behaviour;

    // Identity record fields.
    void setBand(unsigned lowMHz, unsigned highMHz);
    Bytes ownIdentity() const;

    // Feeds bytes as they arrive on the line; returns the replies to send.
    std::vector<Reply> receive(const Byte* data, std::size_t n);
    std::vector<Reply> receive(const Bytes& b) { return receive(b.data(), b.size()); }

    // Frames recognised so far, in order, as the radio parsed them.
    const std::vector<Bytes>& frames() const { return m_frames; }
    int blocksSeen() const { return m_blocks; }
    bool endSeen() const { return m_endSeen; }

private:
    enum class Mode { Idle, Read, Write };
    bool answering() const;
    void parse(std::vector<Reply>& out);

    Mode m_mode = Mode::Idle;
    Bytes m_pending;
    std::vector<Bytes> m_frames;
    unsigned m_lowMHz = 440, m_highMHz = 470;
    int m_blocks = 0;
    bool m_endSeen = false;
};

// Radio memory of an image, as the Read maps it, and back.
std::array<Byte, 1024> memoryFromImage(const CodeplanImage& image);

} // namespace vandrel::test
