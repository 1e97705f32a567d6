/*
 * Plays one of the four transfers against a simulated radio on a virtual clock, with the input
 * choosing the transfer, the faults and the reply bytes. The bytes are taken in a fixed order:
 * transfer, flags, then whatever the flags and the kind of transfer call for. Afterwards the port,
 * the progress window, the messages, the time slept and the image are checked, whether or not the
 * transfer succeeded.
 */
#include "fuzz_targets.h"

#include "link/protocol/radio_link.h"
#include "support/core/simulated_port.h"
#include "support/core/simulated_radio.h"
#include "support/core/virtual_clock.h"

#include <chrono>

namespace vandrel::fuzz {

namespace {

using test::Bytes;

// Takes the input apart: single bytes and length-prefixed chunks; once it
// runs out, every request gets the radio's own answer.
class Input {
public:
    Input(const std::uint8_t* d, std::size_t n) : m_d(d), m_n(n) {}
    bool empty() const { return m_at >= m_n; }
    // Past the end the caller's default is returned, so a short input still gives a complete
    // set-up.
    std::uint8_t byte(std::uint8_t otherwise = 0) { return empty() ? otherwise : m_d[m_at++]; }
    Bytes chunk()
    {
        // One length byte, so at most 255 bytes follow; the chunk is cut short where the input
        // ends, and a length of 0 gives an empty reply.
        const std::size_t len = byte();
        Bytes out;
        for (std::size_t i = 0; i < len && !empty(); ++i)
            out.push_back(m_d[m_at++]);
        return out;
    }

private:
    const std::uint8_t* m_d;
    std::size_t m_n;
    std::size_t m_at = 0;
};

// Answers at once and keeps just what the checks need: how many messages or questions came up, and
// whether the progress window is still open.
class QuietUi final : public TransferUi {
public:
    int messages = 0;
    bool progress = false;
    void setBusyCursor(bool) override {}
    void setCaption(const std::string&) override {}
    void message(const std::string&, const std::string&, LinkIcon) override { ++messages; }
    bool askYesNo(const std::string&, const std::string&) override { ++messages; return answer; }
    void openProgress(const std::string&, const std::string&, int) override { progress = true; }
    void setProgress(int) override {}
    void closeProgress() override { progress = false; }
    bool answer = true;
};

} // namespace

std::string radioRepliesOneInput(const std::uint8_t* data, std::size_t size)
{
    // Declared before the radio, whose reply hook below holds a reference to it and draws from it
    // while the transfer runs.
    Input in(data, size);
    const int transfer = in.byte() % 4;
    const std::uint8_t flags = in.byte();

    test::VirtualClock clock;
    test::SimulatedRadio radio;
    test::SimulatedPort port(clock, radio);
    QuietUi ui;
    ui.answer = flags & 1;
    port.chatter = flags & 2;
    // Flags of 0x45, for example, answer yes to questions, take a further byte for the cable pull,
    // and delay replies by 2 ms.
    if (flags & 4)
        port.pullCableAfterSends = in.byte();
    auto& b = radio.behaviour;
    b.replyDelay = std::chrono::milliseconds(flags >> 5);   // 0..7 ms
    if (transfer == 0 || transfer == 2) {
        b.readAck = in.byte(0x06);
        // Each block reply is replaced by the next chunk while the input lasts.
        b.alterBlockReply = [&in](unsigned, Bytes reply) { return in.empty() ? reply : in.chunk(); };
    } else {
        if (!in.empty())
            b.identity = in.chunk();
        b.blockAck = in.byte(0x06);
        b.finalReply = in.empty() ? Bytes{'O', 'K'} : in.chunk();
        if (flags & 8)
            b.answeredBlocks = in.byte();
    }

    CodeplanImage image;
    // Recognisable contents, so that a partly stored read or a stray change by a write shows
    // against the copy taken below.
    image.m_BandLimits = {0xB8, 0x01, 0xD6, 0x01, 0, 48, 0, 0};
    image.m_ChannelTable(1, 2) = 0x42;
    image.m_EmbeddedInfo = {'H', 0, 'i', 0};
    image.gLastProgrammingTime.fill('9');
    const CodeplanImage before = image;

    RadioLink link(port, clock, ui);
    link.setHooks({{}, {}, [](std::array<Byte, 16>&) {}});
    TransferResult r;
    switch (transfer) {
    case 0: r = link.runRead(image, 1); break;
    case 1: r = link.runWrite(image, 1); break;
    case 2: r = link.runReadEmbedded(image, 1); break;
    default: r = link.runWriteEmbedded(image, 1); break;
    }

    if (port.isOpen())
        return "the port was left open";
    if (ui.progress)
        return "the progress window was left open";
    // Questions count as well as messages, and a successful transfer has to produce at least one
    // too.
    if (ui.messages == 0)
        return "the transfer ended without a message";
    // Bounds the waiting, so a radio that answers badly or falls silent cannot keep a transfer
    // going on and on.
    if (clock.slept() > std::chrono::seconds(60))
        return "the transfer took more than a minute of virtual time";
    // A read is all or nothing: blocks received before a failure must not reach the caller's
    // image.
    if (r != TransferResult::Success && !(image == before))
        return "a failed transfer changed the image";
    if (r == TransferResult::Success && (transfer == 0 || transfer == 2) && image.m_EmbeddedInfo.size() != 240)
        return "a read left the embedded text at another size than 240 bytes";
    if ((transfer == 1 || transfer == 3) && !(image == before))
        return "a write changed the image";
    return {};
}

} // namespace vandrel::fuzz
