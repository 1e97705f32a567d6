/*
 * Runs whole Writes against the simulated radio and checks the frames, the resulting radio memory,
 * the hooks and what the user is shown. A Write sends the mode command, checks the identity record
 * that comes back for model and then band, takes the time stamp, sends the blocks one by one
 * against acknowledgements and finishes with the end frame and a final reply. The tests break this
 * chain at each stage and expect a different result, message and number of frames.
 */
#include "transfer_fixture.h"

namespace vandrel::test {
namespace {

class WriteTransferTest : public TransferTest {
protected:
    WriteTransferTest()
    {
        // 440..470 MHz, as the radio reports it.
        image.m_BandLimits = {0xB8, 0x01, 0xD6, 0x01, 0, 48, 0, 0};
        // Each byte holds its own index, so a channel block sent to the wrong address shows up in
        // the comparison.
        for (std::size_t i = 0; i < 256; ++i)
            image.m_ChannelTable.bytes[i] = Byte(i);
        // The ID, version and embedded text are not part of a Write; with these letters they would
        // be easy to spot in the radio's memory if they were sent.
        image.m_RadioID.fill('I');
        image.m_RadioVersion.fill('V');
        image.m_EmbeddedInfo.assign(240, 'E');
        link.setHooks({{}, [this] { calls.push_back("encode"); },
                       [this](std::array<Byte, 16>& t) {
                           // The number of frames sent so far records the moment at which the
                           // stamp is asked for.
                           calls.push_back("stamp after " + std::to_string(port.sent.size()) + " frames");
                           t = {'2', '0', '2', '6', '1', '2', '1', '8', '1', '3', '0', '0', '0', '0', 0, 0};
                       }});
        memoryBefore = radio.memory;
    }

    std::vector<std::string> calls;
    std::array<Byte, 1024> memoryBefore;
};

TEST_F(WriteTransferTest, WritesSixtySixBlocksAndTheEndFrame)
{
    EXPECT_EQ(link.runWrite(image, 5), TransferResult::Success);

    // The stamp is taken once the mode command is out and before the first block, in time for the
    // blocks at 0x200 and 0x208 that carry it.
    EXPECT_EQ(calls, (std::vector<std::string>{"encode", "stamp after 1 frames"}));
    std::vector<Bytes> expected{writeModeCommand()};
    // The expected frames are built after the run, when the image already contains the stamp;
    // built earlier, the blocks at 0x200 and 0x208 would differ.
    for (int k = 0; k < kWriteBlockCount; ++k)
        expected.push_back(blockWriteFrame(writeBlockAddress(k), writeBlockData(image, k)));
    expected.push_back(writeEndFrame());
    EXPECT_EQ(port.sent, expected);

    // What landed in the radio: the written ranges, and nothing of the ID,
    // version, embedded text or dropped ranges.
    const auto mapped = memoryFromImage(image);
    // The 66 blocks change 66 * 8 = 528 bytes. The other 496 must still hold what the radio had
    // before.
    for (unsigned a = 0; a < 1024; ++a) {
        bool written = false;
        for (int k = 0; k < kWriteBlockCount; ++k)
            written |= a >= writeBlockAddress(k) && a < writeBlockAddress(k) + 8;
        EXPECT_EQ(radio.memory[a], written ? mapped[a] : memoryBefore[a]) << std::hex << a;
    }
    EXPECT_EQ(radio.memory[0x200], '2');
    EXPECT_EQ(radio.memory[0x20F], 0);

    std::vector<int> values;
    for (int k = 0; k < kWriteBlockCount; ++k)
        values.push_back(5 * k);
    // The blocks show 0 to 325, and the closing value is 5 * 66 = 330, the maximum.
    values.push_back(330);
    EXPECT_EQ(ui.values, values);
    // Two frames are the mode command and block 0, so the value appears after sending, not before.
    EXPECT_EQ(ui.sentAtValue.front(), 2u);   // shown right after block 0 went out
    EXPECT_EQ(ui.events, (std::vector<std::string>{"busy", "progress Write|Write data to the radio ...|330",
                                                   "close progress", "message Write Complete", "idle"}));
    EXPECT_EQ(ui.messages.at(0).text, "Write data is complete. Press OK button to continue ...");
    EXPECT_EQ(ui.caption, "Write Completely - Vandrel Programming Software");
    EXPECT_EQ(ui.fileCloseEnabled, 1);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(WriteTransferTest, OtherBandAsksAfterTheModelCheck)
{
    radio.setBand(400, 430);
    // The image holds 440 to 470 and the radio now reports 400 to 430, so the question is asked
    // and answered with No.
    ui.answers = {false};
    EXPECT_EQ(link.runWrite(image, 1), TransferResult::BandDeclined);
    // No block has gone out when the user declines, but the radio is already in write mode, so the
    // abort frame is still sent.
    EXPECT_EQ(port.sent, (std::vector<Bytes>{writeModeCommand(), abortFrame()}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].question);
    EXPECT_EQ(ui.messages[0].text,
              "The frequency band is different from the destination radio model.Are you still continue?");
    EXPECT_EQ(ui.messages[0].title, "Frequency Band");
    EXPECT_EQ(radio.memory, memoryBefore);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(ui.events.back(), "idle");
    // The image is encoded before the band is known, while the stamp is not taken for a Write that
    // the user declines.
    EXPECT_EQ(calls, std::vector<std::string>{"encode"});
}

TEST_F(WriteTransferTest, OtherBandAnsweredYesWrites)
{
    radio.setBand(136, 174);
    ui.answers = {true};
    EXPECT_EQ(link.runWrite(image, 1), TransferResult::Success);
    // 1 mode command, 66 blocks and 1 end frame.
    EXPECT_EQ(port.sent.size(), 68u);
}

TEST_F(WriteTransferTest, IdentityRecords)
{
    struct Case {
        const char* name;
        Bytes identity;
        TransferResult result;
        std::size_t framesSent;
    };
    // Nine bytes are needed, and bytes from index 7 on are not judged, as the ten-byte record
    // shows. A shorter record counts as no answer, so the mode command goes out five times. A
    // wrong model ends at once after a single frame, with no retry and no abort.
    const Case cases[] = {
        {"byte 5 not 0 with the right band", {0x52, 0xB8, 0x01, 0xD6, 0x01, 0x01, 0x30, 0, 0},
         TransferResult::WrongModel, 1},
        {"byte 0 not R", {0x51, 0xB8, 0x01, 0xD6, 0x01, 0x00, 0x30, 0, 0}, TransferResult::WrongModel, 1},
        {"ten bytes", {0x52, 0xB8, 0x01, 0xD6, 0x01, 0x00, 0x30, 9, 9, 9}, TransferResult::Success, 68},
        {"eight bytes", {0x52, 0xB8, 0x01, 0xD6, 0x01, 0x00, 0x30, 0}, TransferResult::NoResponse, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedRadio r;
        r.behaviour.identity = c.identity;
        VirtualClock vc;
        SimulatedPort p(vc, r);
        RecordingUi u;
        RadioLink l(p, vc, u);
        CodeplanImage im = image;
        EXPECT_EQ(l.runWrite(im, 2), c.result);
        EXPECT_EQ(p.sent.size(), c.framesSent);
        EXPECT_FALSE(p.isOpen());
        if (c.result == TransferResult::WrongModel) {
            // The model is judged first: a band question here would let the user agree to write to
            // the wrong radio.
            ASSERT_EQ(u.messages.size(), 1u);   // no band question
            EXPECT_EQ(u.messages[0].text, "The radio model is wrong. The connected radio doesn't belong to "
                                          "RQ7100 Series. Can't continue!");
            EXPECT_EQ(u.messages[0].title, "Error");
        }
        if (c.result == TransferResult::NoResponse) {
            EXPECT_EQ(u.messages.at(0).text, "COM2 port don't respond, please check your connection!");
            // In this case the cursor is restored before the message appears, and no progress
            // window was opened.
            EXPECT_EQ(u.events, (std::vector<std::string>{"busy", "idle", "message Communication port error"}));
        }
    }
}

TEST_F(WriteTransferTest, FailedBlockInterruptsWithTheAbortFrame)
{
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        SimulatedRadio r;
        if (variant == 0)
            r.behaviour.answeredBlocks = 40;
        else
            r.behaviour.blockAck = 0x15;
        VirtualClock vc;
        SimulatedPort p(vc, r);
        RecordingUi u;
        RadioLink l(p, vc, u);
        CodeplanImage im = image;
        EXPECT_EQ(l.runWrite(im, 1), TransferResult::Interrupted);
        EXPECT_EQ(p.sent.back(), abortFrame());
        // With 40 blocks answered, block 41 goes out without a reply and the abort follows: 1 + 41
        // + 1 frames. A wrong acknowledgement already stops after block 0, which leaves the mode
        // command, one block and the abort.
        EXPECT_EQ(p.sent.size(), variant == 0 ? 1u + 41u + 1u : 3u);
        EXPECT_EQ(u.messages.at(0).text, "Writing is interrupted, please retry Write.");
        EXPECT_EQ(u.messages.at(0).title, "Write Interrupt");
        EXPECT_EQ(u.events.back(), "message Write Interrupt");
        EXPECT_FALSE(u.progressShown);
        EXPECT_FALSE(p.isOpen());
        EXPECT_EQ(u.caption, "Vandrel Programming Software");
    }
}

TEST_F(WriteTransferTest, FinalReplies)
{
    struct Case {
        Bytes reply;
        std::chrono::milliseconds delay;
        TransferResult result;
    };
    using std::chrono::milliseconds;
    // Two bytes other than NG are enough for success, while a wrong length is a data error. A
    // correct reply that comes after 400 ms is too late and has the same result as a refusal.
    const Case cases[] = {
        {{'N', 'G'}, milliseconds(2), TransferResult::DataError},
        {{'X', 'Y'}, milliseconds(2), TransferResult::Success},
        {{'O'}, milliseconds(2), TransferResult::DataError},
        {{'O', 'K', '!'}, milliseconds(2), TransferResult::DataError},
        {{'O', 'K'}, milliseconds(150), TransferResult::Success},     // within the polls
        {{'O', 'K'}, milliseconds(400), TransferResult::DataError},   // after them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reply.begin(), c.reply.end()) + " after " + std::to_string(c.delay.count()));
        SimulatedRadio r;
        r.behaviour.finalReply = c.reply;
        r.behaviour.finalReplyDelay = c.delay;
        VirtualClock vc;
        SimulatedPort p(vc, r);
        RecordingUi u;
        RadioLink l(p, vc, u);
        CodeplanImage im = image;
        EXPECT_EQ(l.runWrite(im, 1), c.result);
        EXPECT_EQ(p.sent.back(), writeEndFrame());   // never followed by an abort
        // The bar reaches its maximum in the failing cases too, because the blocks have been sent
        // and acknowledged before the final reply is judged.
        EXPECT_EQ(u.values.back(), 330);
        if (c.result == TransferResult::DataError) {
            EXPECT_EQ(u.events, (std::vector<std::string>{"busy", "progress Write|Write data to the radio ...|330",
                                                          "close progress", "message Data Error", "idle"}));
            EXPECT_EQ(u.messages.at(0).text, "Writing data error, please retry Write.");
            EXPECT_EQ(u.caption, "Vandrel Programming Software");
        }
    }
}

TEST_F(WriteTransferTest, CablePulledMidWriteIsADataError)
{
    port.pullCableAfterSends = 20;
    EXPECT_EQ(link.runWrite(image, 1), TransferResult::DataError);
    // The mode command and 19 blocks. Nothing is added after the loss, not even an abort frame.
    EXPECT_EQ(port.sent.size(), 20u);
    EXPECT_EQ(ui.messages.at(0).title, "Data Error");
    EXPECT_FALSE(port.isOpen());
}

TEST_F(WriteTransferTest, StuckSendCountIsBoundedAndADataError)
{
    port.stuckAfterSends = 3;
    EXPECT_EQ(link.runWrite(image, 1), TransferResult::DataError);
    // The fourth frame is recorded as sent, but its send count does not drop, so no further frame
    // follows. The wait for it must end by itself, within 5 s of simulated time.
    EXPECT_EQ(port.sent.size(), 4u);
    EXPECT_LT(clock.slept(), std::chrono::seconds(5));
}

} // namespace
} // namespace vandrel::test
