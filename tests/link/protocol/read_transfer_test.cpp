/*
 * Runs whole Reads against the simulated radio and compares the frames sent, the image, the user
 * interface events and the final port state. A good Read goes from the mode command through the
 * block requests to the end frame, then updates the image and calls the decoder hook. Failures are
 * produced by altering replies, stopping the radio or disturbing the port; in these the old image
 * must survive, and the result decides the message and whether an abort frame is sent. The last
 * test repeats this with pseudo-random damage.
 */
#include "transfer_fixture.h"

#include <algorithm>
#include <map>

namespace vandrel::test {
namespace {

using std::chrono::milliseconds;

class ReadTransferTest : public TransferTest {
protected:
    // The image starts with a channel table that a Read replaces, a patrol register that it keeps
    // and an empty text that it has to size. The copy is taken last so that it includes these
    // changes.
    ReadTransferTest()
    {
        image.m_ChannelTable(3, 4) = 0x99;           // an old codeplan
        image.m_PatrolRegister = {1, 2, 3, 4, 5, 6, 7, 8};
        image.m_EmbeddedInfo.clear();                 // as after a reset
        before = image;
    }

    void expectImageUnchanged() { EXPECT_EQ(image, before); }
    void expectAbortLast() { ASSERT_FALSE(port.sent.empty()); EXPECT_EQ(port.sent.back(), abortFrame()); }

    CodeplanImage before;
};

TEST_F(ReadTransferTest, ReadsTheWholeMemoryInOrder)
{
    bool decodedWithNewImage = false;
    // The first hook must run once the new data is in the image, so it compares the last version
    // byte with the radio's memory at 0x3FF.
    link.setHooks({[&] { decodedWithNewImage = image.m_RadioVersion[7] == radio.memory[0x3FF]; }, {}, {}});

    EXPECT_EQ(link.runRead(image, 3), TransferResult::Success);

    std::vector<Bytes> expected{readModeCommand()};
    for (int k = 0; k < kReadBlockCount; ++k)
        expected.push_back(blockReadRequest(readBlockAddress(k)));
    expected.push_back(readEndFrame());
    EXPECT_EQ(port.sent, expected);
    EXPECT_EQ(radio.frames(), expected);

    CodeplanImage want = before;
    // Sized before the loop, since routing a text block into the empty vector would give Overflow
    // and store nothing.
    want.m_EmbeddedInfo.assign(240, 0);
    for (int k = 0; k < kReadBlockCount; ++k)
        routeReadReply(want, readBlockAddress(k), radio.memory.data() + readBlockAddress(k), 8);
    EXPECT_EQ(image, want);
    EXPECT_EQ(image.m_EmbeddedInfo.size(), 240u);
    EXPECT_EQ(image.m_PatrolRegister, before.m_PatrolRegister);
    EXPECT_TRUE(decodedWithNewImage);

    std::vector<int> values;
    // Block k shows 5 * k, so the last one, k = 102, gives 510, which is above the maximum. The
    // closing 505 makes 104 values in all.
    for (int k = 0; k < kReadBlockCount; ++k)
        values.push_back(5 * k);
    values.push_back(505);
    EXPECT_EQ(ui.values, values);   // the bar shows 510 as its maximum 505

    // The comparison is exact: the progress window closes before the completion message, and the
    // cursor is restored after it.
    EXPECT_EQ(ui.events, (std::vector<std::string>{"busy", "progress Read|Reading data from the radio ...|505",
                                                   "close progress", "message Read Complete", "idle"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Read data is complete. Press OK button to continue ...");
    EXPECT_EQ(ui.messages[0].icon, LinkIcon::None);
    EXPECT_EQ(ui.caption, "Read Completely - Vandrel Programming Software");
    EXPECT_EQ(ui.fileCloseEnabled, 1);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.settings(), "9600,O,8,2");
    EXPECT_EQ(port.portNumber(), 3);
}

TEST_F(ReadTransferTest, SilentRadioGetsFourAttemptsThenThePortMessage)
{
    radio.behaviour.silent = true;
    EXPECT_EQ(link.runRead(image, 7), TransferResult::NoResponse);
    // Silence is retried with the same command, and no abort frame follows the last attempt.
    EXPECT_EQ(port.sent, std::vector<Bytes>(4, readModeCommand()));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "COM7 port don't respond, please check your connection!");
    EXPECT_EQ(ui.messages[0].title, "Communication port error");
    EXPECT_EQ(ui.messages[0].icon, LinkIcon::Exclamation);
    EXPECT_FALSE(ui.progressShown);
    EXPECT_EQ(ui.caption, "Vandrel Programming Software");
    EXPECT_FALSE(port.isOpen());
    expectImageUnchanged();
    // 80 ms after opening, then per attempt 80 ms and 11 polls of 20 ms (plus the line time).
    EXPECT_GE(clock.slept(), milliseconds(80 + 4 * (80 + 220)));
    // The waits add up to 1280 ms. The four commands are 16 bytes of 12 bits each (start, 8 data,
    // parity, 2 stop), about 20 ms at 9600 baud, so 40 ms of slack is enough.
    EXPECT_LT(clock.slept(), milliseconds(80 + 4 * (80 + 220) + 40));
}

TEST_F(ReadTransferTest, WrongAcknowledgementEndsAtOnce)
{
    radio.behaviour.readAck = 0x15;
    EXPECT_EQ(link.runRead(image, 1), TransferResult::NoResponse);
    // A wrong byte is still an answer, so there is no second attempt, yet the user sees the same
    // port message as for silence.
    EXPECT_EQ(port.sent, std::vector<Bytes>{readModeCommand()});
    EXPECT_EQ(ui.messages.at(0).title, "Communication port error");
    expectImageUnchanged();
}

TEST_F(ReadTransferTest, OddButValidRepliesCountAsGood)
{
    struct Case {
        const char* name;
        // Gets the requested address and the 12-byte reply: the echoed address is in bytes 1 and
        // 2, the count in byte 3, and the data starts at byte 4.
        std::function<Bytes(unsigned, Bytes)> alter;
        std::function<void(const CodeplanImage&, const SimulatedRadio&)> check;
    };
    // A reply is stored by the address it echoes, not by the one requested. An echo in a dropped
    // range is skipped before its count is looked at, so even a count of 0xFF does no harm there.
    const Case cases[] = {
        {"echo 0x118 for block 0x100",
         [](unsigned a, Bytes r) { if (a == 0x100) { r[1] = 0x01; r[2] = 0x18; } return r; },
         [](const CodeplanImage& im, const SimulatedRadio&) { EXPECT_EQ(im.m_GlobalSettings[0], 0); }},
        {"echo 0x1E8 for block 0x1C0",
         [](unsigned a, Bytes r) { if (a == 0x1C0) { r[1] = 0x01; r[2] = 0xE8; } return r; },
         [](const CodeplanImage& im, const SimulatedRadio&) { EXPECT_EQ(im.m_AutoResetFiveTone[0], 0); }},
        {"shifted echo stores at the echoed address",
         [](unsigned a, Bytes r) { if (a == 0x300) { r[2] = 0x10; } return r; },
         [](const CodeplanImage& im, const SimulatedRadio& rd) {
             EXPECT_EQ(im.m_FiveToneCodes(1, 0), rd.memory[0x310]);   // later overwritten by its own block
             // The reply for 0x300 went to 0x310 and no other block maps to the first half of pair
             // 0, so it keeps its initial zero.
             EXPECT_EQ(im.m_FiveToneCodes(0, 0), 0);
         }},
        {"an ignored echo is not held to its count",
         [](unsigned a, Bytes r) { if (a == 0x118) r[3] = 0xFF; return r; },
         [](const CodeplanImage& im, const SimulatedRadio& rd) { EXPECT_EQ(im.m_PttIDs[0], rd.memory[0x130]); }},
        {"count 0 stores nothing",
         [](unsigned a, Bytes r) { if (a == 0x3F8) r[3] = 0; return r; },
         [](const CodeplanImage& im, const SimulatedRadio&) { EXPECT_EQ(im.m_RadioVersion, (std::array<Byte, 8>{})); }},
        {"bytes beyond the count are ignored",
         [](unsigned, Bytes r) { r.push_back(0xEE); r.push_back(0xEE); return r; },
         [](const CodeplanImage& im, const SimulatedRadio& rd) { EXPECT_EQ(im.m_BandLimits[7], rd.memory[0x3F7]); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedRadio r;
        r.behaviour.alterBlockReply = c.alter;
        VirtualClock vc;
        SimulatedPort p(vc, r);
        RecordingUi u;
        RadioLink l(p, vc, u);
        CodeplanImage im;
        ASSERT_EQ(l.runRead(im, 1), TransferResult::Success);
        // 103 block values and the closing one: a skipped or empty reply still moves the bar.
        EXPECT_EQ(u.values.size(), 104u);
        c.check(im, r);
    }
}

TEST_F(ReadTransferTest, RadioThatStopsIsAnInterruptionAndTheImageStaysAsItWas)
{
    radio.behaviour.answeredBlocks = 50;
    EXPECT_EQ(link.runRead(image, 2), TransferResult::Interrupted);
    expectAbortLast();
    // The mode command, 51 requests and the abort frame: request 51 goes unanswered and is not
    // repeated.
    EXPECT_EQ(port.sent.size(), 1u + 51u + 1u);
    EXPECT_EQ(count(readEndFrame()), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Reading is interrupted, please retry Read.");
    EXPECT_EQ(ui.messages[0].title, "Read Interrupt");
    EXPECT_EQ(ui.events.back(), "idle");
    EXPECT_FALSE(ui.progressShown);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(ui.caption, "Vandrel Programming Software");
    expectImageUnchanged();
}

TEST_F(ReadTransferTest, DataFailuresSendNoAbortAndKeepTheImage)
{
    struct Case {
        const char* name;
        std::function<void(SimulatedRadio&, SimulatedPort&)> setup;
        TransferResult result;
    };
    const Case cases[] = {
        {"short reply is an interruption",
         [](SimulatedRadio& r, SimulatedPort&) {
             // Eleven bytes are one short of the 4 + 8 expected, so the reply never becomes
             // complete and counts like a radio that stopped.
             r.behaviour.alterBlockReply = [](unsigned a, Bytes b) { if (a == 0x200) b.resize(11); return b; };
         },
         TransferResult::Interrupted},
        {"count past the reply",
         [](SimulatedRadio& r, SimulatedPort&) {
             r.behaviour.alterBlockReply = [](unsigned a, Bytes b) { if (a == 0x200) b[3] = 200; return b; };
         },
         TransferResult::DataError},
        {"count past the destination",
         [](SimulatedRadio& r, SimulatedPort&) {
             r.behaviour.alterBlockReply = [](unsigned a, Bytes b) {
                 // The ninth data byte is really there, so the count agrees with the reply. It
                 // fails on the destination instead: 0x0F8 + 9 = 0x101 runs past the end of the
                 // channel table at 0x0FF.
                 if (a == 0x0F8) { b[3] = 9; b.push_back(1); }
                 return b;
             };
         },
         TransferResult::DataError},
        {"cable pulled", [](SimulatedRadio&, SimulatedPort& p) { p.pullCableAfterSends = 30; },
         TransferResult::DataError},
        {"send count never drops", [](SimulatedRadio&, SimulatedPort& p) { p.stuckAfterSends = 10; },
         TransferResult::DataError},
        {"bytes keep coming after the take", [](SimulatedRadio&, SimulatedPort& p) { p.chatter = true; },
         TransferResult::DataError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedRadio r;
        VirtualClock vc;
        SimulatedPort p(vc, r);
        c.setup(r, p);
        RecordingUi u;
        RadioLink l(p, vc, u);
        CodeplanImage im = before;
        ASSERT_EQ(l.runRead(im, 1), c.result);
        EXPECT_EQ(im, before);
        EXPECT_FALSE(p.isOpen());
        EXPECT_FALSE(u.progressShown);
        ASSERT_EQ(u.messages.size(), 1u);
        // Among these cases the interruption alone ends with the abort frame; after a data error
        // the last frame is one that the transfer had already sent.
        if (c.result == TransferResult::DataError) {
            EXPECT_EQ(u.messages[0].text, "Read data error, please retry Read.");
            EXPECT_EQ(u.messages[0].title, "Data Error");
            EXPECT_NE(p.sent.back(), abortFrame());
        } else {
            EXPECT_EQ(p.sent.back(), abortFrame());
        }
        // This is simulated time. It proves that waiting for a stuck send count or for endless
        // input to stop has a limit.
        EXPECT_LT(vc.slept(), std::chrono::seconds(10));
    }
}

TEST_F(ReadTransferTest, DecoderFailureSendsTheAbortFrame)
{
    // The hook throws when the new data is already in the image, so the old contents are not
    // compared here.
    link.setHooks({[] { throw std::runtime_error("bad list position"); }, {}, {}});
    EXPECT_EQ(link.runRead(image, 1), TransferResult::DisplayError);
    expectAbortLast();
    EXPECT_EQ(ui.messages.back().text, "Data read can't display correctly. Please confirm.");
    EXPECT_EQ(ui.messages.back().title, "Data Error");
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(ui.events.back(), "idle");
}

TEST_F(ReadTransferTest, PortThatCannotOpenSaysWhy)
{
    port.refusedPorts[4] = "no such device";
    EXPECT_EQ(link.runRead(image, 4), TransferResult::PortNotOpened);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "COM4: no such device");
    EXPECT_EQ(ui.messages[0].title, "Error");
    EXPECT_EQ(ui.messages[0].icon, LinkIcon::Critical);
    EXPECT_TRUE(port.sent.empty());
    // The busy cursor is set before the port is opened, so a refusal has to restore it too.
    EXPECT_EQ(ui.events, (std::vector<std::string>{"busy", "message Error", "idle"}));
    expectImageUnchanged();
}

} // namespace
} // namespace vandrel::test

namespace vandrel::test {
namespace {

// Whatever a radio answers, a Read ends in one of its outcomes, never reaches
// outside an array, and leaves the image alone unless it succeeded.
TEST(ReadRobustnessTest, GarbledRepliesNeverCorruptTheImage)
{
    // The fixed seed makes a failing run repeatable, and unsigned overflow simply wraps. The shift
    // drops the low 8 bits, which repeat after short periods in this kind of generator and would
    // spoil the small remainders taken below.
    std::uint32_t seed = 12345;
    auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return seed >> 8; };
    CodeplanImage before;
    before.m_ChannelTable(1, 1) = 7;
    std::map<TransferResult, int> outcomes;
    for (int run = 0; run < 200; ++run) {
        SimulatedRadio radio;
        radio.behaviour.alterBlockReply = [&](unsigned, Bytes r) {
            // About one reply in 40 is altered. With 103 replies a run gets two or three on
            // average, and roughly 7 runs in 100 get none.
            if (next() % 40 != 0)
                return r;
            switch (next() % 4) {
            case 0: r.resize(next() % 30); break;
            case 1: r[3] = Byte(next()); break;
            // Gives echoes from 0x000 to 0x4FF, so some lie beyond the last memory address, 0x3FF.
            case 2: r[1] = Byte(next() % 5); r[2] = Byte(next()); break;
            default:
                for (auto& b : r)
                    b = Byte(next());
            }
            return r;
        };
        VirtualClock clock;
        SimulatedPort port(clock, radio);
        RecordingUi ui;
        RadioLink link(port, clock, ui);
        CodeplanImage image = before;
        const TransferResult result = link.runRead(image, 1);
        ASSERT_TRUE(result == TransferResult::Success || result == TransferResult::Interrupted
                    || result == TransferResult::DataError) << run;
        ++outcomes[result];
        // A success is not compared with the radio's memory, because an altered echo can count as
        // good and store its bytes elsewhere.
        if (result != TransferResult::Success) {
            EXPECT_EQ(image, before) << run;
        }
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(ui.messages.size(), 1u);
    }
    // The garbling reaches every outcome.
    EXPECT_EQ(outcomes.size(), 3u);
}

} // namespace
} // namespace vandrel::test
