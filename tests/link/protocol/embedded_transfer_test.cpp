/*
 * Runs the embedded-text read and write against a simulated radio on a virtual clock, then
 * compares the frames sent, the image, the radio's memory and the UI's record with what the
 * protocol expects. The read tests use the link, radio, port and UI of the fixture, and change the
 * radio's behaviour before the run. The write tests build their own set for each case, because
 * frames and events pile up in the port and the UI and would mix between cases. They share only
 * the fixture's image, which each case copies.
 */
#include "transfer_fixture.h"

namespace vandrel::test {
namespace {

class EmbeddedTransferTest : public TransferTest {
protected:
    EmbeddedTransferTest()
    {
        // A marker outside the text area: the test with the misaddressed reply checks that it is
        // still there.
        image.m_ChannelTable(0, 0) = 0x42;
        // With the text empty, any byte found there after a run was put there by the transfer.
        image.m_EmbeddedInfo.clear();
        image.gLastProgrammingTime.fill('0');
        memoryBefore = radio.memory;
    }
    std::array<Byte, 1024> memoryBefore;
};

TEST_F(EmbeddedTransferTest, ReadReplacesOnlyTextAndTimeStamp)
{
    const CodeplanImage before = image;
    EXPECT_EQ(link.runReadEmbedded(image, 1), TransferResult::Success);

    // The full conversation: the mode command, one request for each 8 bytes at 0x200, 0x208 and so
    // on up to 0x2F8, then the end frame, 34 frames in all.
    std::vector<Bytes> expected{readModeCommand()};
    for (int k = 0; k < kReadEmbeddedBlockCount; ++k)
        expected.push_back(blockReadRequest(0x200 + 8 * unsigned(k)));
    expected.push_back(readEndFrame());
    EXPECT_EQ(port.sent, expected);

    CodeplanImage want = before;
    // The 256 bytes read split in two: the first 16, from 0x200, are the time stamp and the other
    // 240, from 0x210, are the text. Everything else in the image must equal the copy taken
    // before.
    want.m_EmbeddedInfo.assign(radio.memory.begin() + 0x210, radio.memory.begin() + 0x300);
    std::copy(radio.memory.begin() + 0x200, radio.memory.begin() + 0x210, want.gLastProgrammingTime.begin());
    EXPECT_EQ(image, want);

    // The bar moves by 5 for each of the 32 blocks, 5, 10 up to 160, and is then set to 160 once
    // more at the end.
    std::vector<int> values;
    for (int k = 1; k <= 32; ++k)
        values.push_back(5 * k);
    values.push_back(160);
    EXPECT_EQ(ui.values, values);
    EXPECT_EQ(ui.events,
              (std::vector<std::string>{"busy",
                                        "progress Read Emedded Information|Reading embedded information from the radio ...|160",
                                        "close progress", "message Read Information Completely", "idle"}));
    EXPECT_EQ(ui.messages.at(0).text, "Read information is complete. Press OK button to continue ...");
    EXPECT_EQ(ui.caption, "Read Information Completely - Vandrel Programming Software");
    EXPECT_EQ(ui.fileCloseEnabled, 1);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(EmbeddedTransferTest, ReadIgnoresRepliesOutsideTheTextArea)
{
    // The reply to the request for 0x218 claims address 0 in its bytes 1 and 2. The transfer must
    // neither store it at that address nor fail because of it.
    radio.behaviour.alterBlockReply = [](unsigned a, Bytes r) {
        if (a == 0x218) { r[1] = 0x00; r[2] = 0x00; }
        return r;
    };
    EXPECT_EQ(link.runReadEmbedded(image, 1), TransferResult::Success);
    EXPECT_EQ(image.m_ChannelTable(0, 0), 0x42);
    // Index 8 is 0x218 - 0x210, the place of the misaddressed block, which stays zero. Index 16 is
    // the next block, 0x220, which shows that the read went on normally.
    EXPECT_EQ(image.m_EmbeddedInfo[8], 0);
    EXPECT_EQ(image.m_EmbeddedInfo[16], radio.memory[0x220]);
}

TEST_F(EmbeddedTransferTest, ReadFailureSendsNoAbortAndKeepsTextAndStamp)
{
    const CodeplanImage before = image;
    // Ten blocks are answered and the eleventh is not, so the mode command and 11 requests go out
    // and no end frame follows. The ten good blocks must not show in the image either.
    radio.behaviour.answeredBlocks = 10;
    EXPECT_EQ(link.runReadEmbedded(image, 1), TransferResult::DataError);
    EXPECT_EQ(port.sent.size(), 1u + 11u);
    EXPECT_EQ(count(abortFrame()), 0);
    EXPECT_EQ(ui.messages.at(0).text, "Read information error, please try again.");
    EXPECT_EQ(ui.messages.at(0).title, "Read Information Error");
    EXPECT_EQ(image, before);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(ui.events.back(), "idle");
}

TEST_F(EmbeddedTransferTest, ReadHandshakePollsLongerAndWaitsAfterTheCommand)
{
    radio.behaviour.silent = true;
    EXPECT_EQ(link.runReadEmbedded(image, 9), TransferResult::NoResponse);
    EXPECT_EQ(port.sent, std::vector<Bytes>(4, readModeCommand()));
    // A lower bound for the four attempts: 80 + 4 * (80 + 20 + 420) = 2160 ms of virtual time.
    EXPECT_GE(clock.slept(), std::chrono::milliseconds(80 + 4 * (80 + 20 + 21 * 20)));
    EXPECT_EQ(ui.messages.at(0).text, "COM9 port don't respond, please check your connection!");
    EXPECT_EQ(ui.events, (std::vector<std::string>{"busy", "message Communication port error", "idle"}));
}

TEST_F(EmbeddedTransferTest, WriteFillsTheAreaWithTheTextAndZeros)
{
    radio.setBand(136, 174);   // any band will do
    // No text, a text that ends in the middle of its third block (20 = 2 * 8 + 4), and one that
    // stops two bytes short of the 240-byte area.
    for (std::size_t textBytes : {std::size_t(0), std::size_t(20), std::size_t(238)}) {
        SCOPED_TRACE(textBytes);
        SimulatedRadio r;
        r.setBand(136, 174);
        VirtualClock vc;
        SimulatedPort p(vc, r);
        RecordingUi u;
        RadioLink l(p, vc, u);
        CodeplanImage im = image;
        im.m_EmbeddedInfo.assign(textBytes, 'T');
        const CodeplanImage before = im;
        const auto memBefore = r.memory;
        ASSERT_EQ(l.runWriteEmbedded(im, 1), TransferResult::Success);
        EXPECT_EQ(im, before);
        // The mode command, 30 blocks of 8 bytes for the 240-byte area, and the end frame. The
        // count is the same for every text length, as the area is written whole.
        ASSERT_EQ(p.sent.size(), 1u + 30u + 1u);
        EXPECT_EQ(p.sent.front(), writeModeCommand());
        EXPECT_EQ(p.sent.back(), writeEndFrame());
        // Looks at all of the memory, so a stray write is found too. With 20 bytes of text, 0x210
        // to 0x223 hold 'T', 0x224 to 0x2FF hold zero, and the rest, the time stamp at 0x200
        // included, is as before.
        for (unsigned a = 0; a < 1024; ++a) {
            Byte want = memBefore[a];
            if (a >= 0x210 && a < 0x300)
                want = a - 0x210 < textBytes ? 'T' : 0;
            EXPECT_EQ(r.memory[a], want) << std::hex << a;
        }
        std::vector<int> values;
        for (int k = 1; k <= 30; ++k)
            values.push_back(5 * k);
        values.push_back(150);
        EXPECT_EQ(u.values, values);
        EXPECT_EQ(u.events, (std::vector<std::string>{
                                "progress Write Embedded Information|Write embedded information to radio ...|150",
                                "close progress", "message Write Information Completely"}));
        EXPECT_EQ(u.messages.at(0).text, "Write information completely. Press OK to continue.");
        EXPECT_EQ(u.caption, "Write Information Completely - Vandrel Programming Software");
        EXPECT_EQ(u.fileCloseEnabled, 0);
        EXPECT_FALSE(p.isOpen());
    }
}

TEST_F(EmbeddedTransferTest, WriteFailures)
{
    struct Case {
        const char* name;
        std::function<void(SimulatedRadio&, SimulatedPort&)> setup;
        TransferResult result;
        const char* text;
        const char* title;
        std::size_t framesSent;   // an interruption ends with the abort frame after the failed block
    };
    using std::chrono::milliseconds;
    // The frame counts tell how far each case gets: 32 is a full write whose final reply fails, 8
    // is five good blocks, the failed sixth and the abort, 1 is a refusal at the first answer, and
    // 4 is the mode command repeated until the attempts run out.
    const Case cases[] = {
        {"final reply after the 50 ms wait",
         [](SimulatedRadio& r, SimulatedPort&) { r.behaviour.finalReplyDelay = milliseconds(60); },
         TransferResult::DataError, "Writing information error, please try again.", "Write Information Error", 32},
        {"NG", [](SimulatedRadio& r, SimulatedPort&) { r.behaviour.finalReply = {'N', 'G'}; },
         TransferResult::DataError, "Writing information error, please try again.", "Write Information Error", 32},
        {"stops after 5 blocks", [](SimulatedRadio& r, SimulatedPort&) { r.behaviour.answeredBlocks = 5; },
         TransferResult::Interrupted, "Writing information is interrupted, please try again.", "Information Error", 1 + 6 + 1},
        {"wrong model",
         [](SimulatedRadio& r, SimulatedPort&) { r.behaviour.identity = Bytes{0x52, 1, 1, 1, 1, 0, 0x31, 0, 0}; },
         TransferResult::WrongModel,
         "The radio model is wrong. The connected radio doesn't belong to RQ7100 Series. Can't continue!", "Error", 1},
        {"short identity", [](SimulatedRadio& r, SimulatedPort&) { r.behaviour.identity = Bytes{0x52, 1, 1}; },
         TransferResult::NoResponse, "COM1 port don't respond, please check your connection!",
         "Communication port error", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedRadio r;
        VirtualClock vc;
        SimulatedPort p(vc, r);
        c.setup(r, p);
        RecordingUi u;
        RadioLink l(p, vc, u);
        CodeplanImage im = image;
        EXPECT_EQ(l.runWriteEmbedded(im, 1), c.result);
        ASSERT_EQ(u.messages.size(), 1u);
        EXPECT_EQ(u.messages[0].text, c.text);
        EXPECT_EQ(u.messages[0].title, c.title);
        EXPECT_EQ(p.sent.size(), c.framesSent);
        if (c.framesSent > 4) {   // past the handshake, the last frame is the end or the abort frame
            // This one check serves both endings because the write end frame and the abort frame
            // have the same bytes.
            EXPECT_EQ(p.sent.back(), abortFrame());
        }
        EXPECT_FALSE(p.isOpen());
        EXPECT_FALSE(u.progressShown);
        EXPECT_EQ(u.caption, "Vandrel Programming Software");
        // A write leaves the pointer alone, unlike a read, whose events start with "busy".
        EXPECT_TRUE(std::find(u.events.begin(), u.events.end(), "busy") == u.events.end());
    }
}

} // namespace
} // namespace vandrel::test
