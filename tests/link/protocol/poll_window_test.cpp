// How long each transfer listens for a reply, and how often it asks again.
// A mode reply seen by a poll ends the handshake; one that lands after the
// last poll is emptied away by the next attempt (and this radio, already in
// its mode, does not answer again); one that lands during the next attempt's
// 80 ms wait is kept. A block reply counts until it is taken.

#include "transfer_fixture.h"

namespace vandrel::test {
namespace {

using std::chrono::milliseconds;
using R = TransferResult;

enum Transfer { kRead, kWrite, kReadEmbedded, kWriteEmbedded };

struct Case {
    const char* name;
    Transfer transfer;
    milliseconds modeReplyDelay;    // after the mode command has left
    milliseconds blockReplyDelay;   // after each block frame has left
    R result;
    std::size_t modeCommands;
};

// Listening windows after a frame has left: mode handshake Read 11 x 20 ms,
// Read Embedded Info 20 ms + 21 x 20 ms, Write 11 x 20 ms, Write Embedded
// Info 21 x 20 ms; blocks Read and both embedded 21 x 20 ms, Write 20 ms + 10 x 20 ms.
const Case kCases[] = {
    {"Read: seen by a poll", kRead, milliseconds(195), milliseconds(2), R::Success, 1},
    {"Read: after the last poll, dropped by the next attempt", kRead, milliseconds(215), milliseconds(2), R::NoResponse, 4},
    {"Read: during the next attempt's wait", kRead, milliseconds(225), milliseconds(2), R::Success, 2},
    {"Read: block reply before the take", kRead, milliseconds(2), milliseconds(415), R::Success, 1},
    {"Read: block reply after the take", kRead, milliseconds(2), milliseconds(425), R::Interrupted, 1},

    {"Write: seen by a poll", kWrite, milliseconds(195), milliseconds(2), R::Success, 1},
    {"Write: after the last poll, dropped by the next attempt", kWrite, milliseconds(215), milliseconds(2), R::NoResponse, 5},
    {"Write: during the next attempt's wait", kWrite, milliseconds(225), milliseconds(2), R::Success, 2},
    {"Write: block ack before the take", kWrite, milliseconds(2), milliseconds(215), R::Success, 1},
    {"Write: block ack after the take", kWrite, milliseconds(2), milliseconds(225), R::Interrupted, 1},

    {"Read Embedded Info: seen by a poll", kReadEmbedded, milliseconds(415), milliseconds(2), R::Success, 1},
    {"Read Embedded Info: after the last poll, dropped by the next attempt", kReadEmbedded, milliseconds(435), milliseconds(2), R::NoResponse, 4},
    {"Read Embedded Info: during the next attempt's wait", kReadEmbedded, milliseconds(445), milliseconds(2), R::Success, 2},
    {"Read Embedded Info: block reply before the take", kReadEmbedded, milliseconds(2), milliseconds(415), R::Success, 1},
    {"Read Embedded Info: block reply after the take", kReadEmbedded, milliseconds(2), milliseconds(425), R::DataError, 1},

    {"Write Embedded Info: seen by a poll", kWriteEmbedded, milliseconds(395), milliseconds(2), R::Success, 1},
    {"Write Embedded Info: after the last poll, dropped by the next attempt", kWriteEmbedded, milliseconds(415), milliseconds(2), R::NoResponse, 4},
    {"Write Embedded Info: during the next attempt's wait", kWriteEmbedded, milliseconds(425), milliseconds(2), R::Success, 2},
    {"Write Embedded Info: block ack before the take", kWriteEmbedded, milliseconds(2), milliseconds(415), R::Success, 1},
    {"Write Embedded Info: block ack after the take", kWriteEmbedded, milliseconds(2), milliseconds(425), R::Interrupted, 1},
};

TEST(PollWindowTest, RepliesCountUntilTheTake)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SimulatedRadio radio;
        radio.behaviour.replyDelay = c.modeReplyDelay;
        radio.behaviour.blockReplyDelay = c.blockReplyDelay;
        VirtualClock clock;
        SimulatedPort port(clock, radio);
        RecordingUi ui;
        RadioLink link(port, clock, ui);
        CodeplanImage image;
        image.m_BandLimits = {0xB8, 0x01, 0xD6, 0x01, 0, 0, 0, 0};   // the radio's own band: no question

        R result = R::Success;
        switch (c.transfer) {
        case kRead: result = link.runRead(image, 1); break;
        case kWrite: result = link.runWrite(image, 1); break;
        case kReadEmbedded: result = link.runReadEmbedded(image, 1); break;
        case kWriteEmbedded: result = link.runWriteEmbedded(image, 1); break;
        }
        EXPECT_EQ(result, c.result);
        const Frame mode = c.transfer == kRead || c.transfer == kReadEmbedded ? readModeCommand() : writeModeCommand();
        std::size_t modeCommands = 0;
        for (const auto& f : port.sent)
            modeCommands += f == mode;
        EXPECT_EQ(modeCommands, c.modeCommands);
        for (const auto& m : ui.messages)
            EXPECT_FALSE(m.question) << m.text;
    }
}

} // namespace
} // namespace vandrel::test
