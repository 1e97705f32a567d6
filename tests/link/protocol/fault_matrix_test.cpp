// Every transfer against every way a radio, a cable or a port can misbehave.
// Each cell must end (bounded virtual time, no spinning), close the port,
// hide the progress window, show the one message of its outcome, leave the
// image as it was unless the transfer succeeded, and send the abort frame
// exactly where an abort belongs.

#include "transfer_fixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

namespace vandrel::test {
namespace {

using std::chrono::milliseconds;
using R = TransferResult;

// The values are used as indexes into kTransferNames, Fault::expected, Stop::expected and the
// block counts in faults(), so a change of order must be made in all of them. kTransferCount must
// stay last, as it sizes the arrays.
enum Transfer { kRead, kWrite, kReadEmbedded, kWriteEmbedded, kTransferCount };
const char* const kTransferNames[] = {"Read", "Write", "Read Embedded Info", "Write Embedded Info"};

// Wraps the virtual clock and trips when a transfer runs far past any wait
// the protocol has, or keeps asking the time without ever sleeping.
class WatchdogClock final : public Clock {
public:
    explicit WatchdogClock(VirtualClock& inner) : m_inner(inner) {}
    // Counts the calls since the last sleep. Virtual time stands still without a sleep, so a loop
    // that waits for a deadline by asking the time alone would otherwise run forever.
    Duration now() const override
    {
        if (++m_calls > 2'000'000)
            trip();
        return m_inner.now();
    }
    void sleep(Duration d) override
    {
        // A sleep counts as progress, so the limit on calls applies to each stretch between two
        // sleeps and not to the whole transfer.
        m_calls = 0;
        m_inner.sleep(d);
        // Checked after the inner clock has moved, against the total slept. This stops a transfer
        // that keeps sleeping and polling without end, which the call count cannot catch.
        if (m_inner.slept() > std::chrono::seconds(60))
            trip();
    }
    bool tripped() const { return m_tripped; }

private:
    [[noreturn]] void trip() const
    {
        // Set before the throw, so that the test still learns of it if the transfer catches the
        // exception itself.
        m_tripped = true;
        throw std::runtime_error("transfer does not end");
    }
    VirtualClock& m_inner;
    // Mutable because now() is const and yet has to count and trip.
    mutable long m_calls = 0;
    mutable bool m_tripped = false;
};

struct Shown {
    const char* text;
    const char* title;
};

// The message each outcome shows (the port number is 3 throughout).
Shown expectedMessage(Transfer t, R r)
{
    // Holds the outcomes whose wording depends on the transfer; those worded alike for every
    // transfer are in the switch below. Read Embedded Info has no entry for Interrupted, because
    // it reports a failed block as DataError.
    static const std::map<std::pair<int, R>, Shown> table = {
        {{kRead, R::Success}, {"Read data is complete. Press OK button to continue ...", "Read Complete"}},
        {{kRead, R::Interrupted}, {"Reading is interrupted, please retry Read.", "Read Interrupt"}},
        {{kRead, R::DataError}, {"Read data error, please retry Read.", "Data Error"}},
        {{kWrite, R::Success}, {"Write data is complete. Press OK button to continue ...", "Write Complete"}},
        {{kWrite, R::Interrupted}, {"Writing is interrupted, please retry Write.", "Write Interrupt"}},
        {{kWrite, R::DataError}, {"Writing data error, please retry Write.", "Data Error"}},
        {{kReadEmbedded, R::Success},
         {"Read information is complete. Press OK button to continue ...", "Read Information Completely"}},
        {{kReadEmbedded, R::DataError}, {"Read information error, please try again.", "Read Information Error"}},
        {{kWriteEmbedded, R::Success},
         {"Write information completely. Press OK to continue.", "Write Information Completely"}},
        {{kWriteEmbedded, R::Interrupted},
         {"Writing information is interrupted, please try again.", "Information Error"}},
        {{kWriteEmbedded, R::DataError}, {"Writing information error, please try again.", "Write Information Error"}},
    };
    switch (r) {
    case R::NoResponse:
        return {"COM3 port don't respond, please check your connection!", "Communication port error"};
    case R::PortNotOpened:
        return {"COM3: no such device", "Error"};
    case R::WrongModel:
        return {"The radio model is wrong. The connected radio doesn't belong to RQ7100 Series. Can't continue!",
                "Error"};
    case R::BandDeclined:
        return {"The frequency band is different from the destination radio model.Are you still continue?",
                "Frequency Band"};
    default:
        break;
    }
    auto it = table.find({t, r});
    // An outcome without an entry gives a text that matches no real message, so a wrong cell in
    // the matrix fails its comparison and the end iterator is not dereferenced.
    return it == table.end() ? Shown{"(no such outcome)", ""} : it->second;
}

// Repeatable noise: each byte is 37 more than the one before, modulo 256, so garbage(9, 0x11)
// counts 0x11, 0x36, 0x5B and on. A byte that would equal kFrameStart becomes 0xEE, so that no
// position in the noise can pass for the start of a frame.
Bytes garbage(std::size_t n, Byte seed)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = Byte(seed + 37 * i) == kFrameStart ? 0xEE : Byte(seed + 37 * i);
    return b;
}

// One row of the matrix. The setup runs on a new radio, port and UI before the transfer starts,
// and expected gives the outcome for each transfer.
struct Fault {
    std::string name;
    // The transfer is passed as well because some faults depend on it, such as a cable pulled
    // after that transfer's own number of blocks.
    std::function<void(SimulatedRadio&, SimulatedPort&, RecordingUi&, Transfer)> setup;
    R expected[kTransferCount];   // Read, Write, Read Embedded Info, Write Embedded Info
};

std::vector<Fault> faults()
{
    using Setup = std::function<void(SimulatedRadio&, SimulatedPort&, RecordingUi&, Transfer)>;
    // Turns a function that needs only the radio's behaviour into a full setup. The function is
    // copied into the result, which is called after faults() has returned.
    auto radio = [](std::function<void(RadioBehaviour&)> f) -> Setup {
        return [f](SimulatedRadio& r, SimulatedPort&, RecordingUi&, Transfer) { f(r.behaviour); };
    };
    auto port = [](std::function<void(SimulatedPort&)> f) -> Setup {
        return [f](SimulatedRadio&, SimulatedPort& p, RecordingUi&, Transfer) { f(p); };
    };
    // Changes the reply to the request for one address and passes the others through. Only the
    // reads request blocks, so the writes succeed in the rows that use nothing else.
    auto alterBlock = [](unsigned at, std::function<Bytes(Bytes)> f) {
        return [at, f](unsigned requested, Bytes reply) { return requested == at ? f(std::move(reply)) : reply; };
    };

    std::vector<Fault> v = {
        {"well-behaved radio", radio([](RadioBehaviour&) {}), {R::Success, R::Success, R::Success, R::Success}},
        {"silence", radio([](RadioBehaviour& b) { b.silent = true; }),
         {R::NoResponse, R::NoResponse, R::NoResponse, R::NoResponse}},
        {"wrong acknowledgement", radio([](RadioBehaviour& b) { b.readAck = 0x15; b.blockAck = 0x15; }),
         {R::NoResponse, R::Interrupted, R::NoResponse, R::Interrupted}},
        {"short records",
         radio([&](RadioBehaviour& b) {
             // Eight bytes, one short of the identity the other rows send. The writes, which ask
             // for the identity first, take this as no response.
             b.identity = Bytes{0x52, 0xB8, 0x01, 0xD6, 0x01, 0x00, 0x30, 0x00};
             // A reply of 11 bytes, one short of the 4 header bytes and 8 data bytes. Read calls
             // this an interruption and Read Embedded Info a data error.
             b.alterBlockReply = alterBlock(0x208, [](Bytes r) { r.resize(11); return r; });
         }),
         {R::Interrupted, R::NoResponse, R::DataError, R::NoResponse}},
        {"wrong model", radio([](RadioBehaviour& b) { b.identity = Bytes{0x53, 0xB8, 0x01, 0xD6, 0x01, 0x00, 0x30, 0, 0}; }),
         {R::Success, R::WrongModel, R::Success, R::WrongModel}},
        {"identity with byte 5 set",
         radio([](RadioBehaviour& b) { b.identity = Bytes{0x52, 0xB8, 0x01, 0xD6, 0x01, 0x01, 0x30, 0, 0}; }),
         {R::Success, R::WrongModel, R::Success, R::WrongModel}},
        {"other band, answered No",
         [](SimulatedRadio& r, SimulatedPort&, RecordingUi& u, Transfer) { r.setBand(136, 174); u.answers = {false}; },
         {R::Success, R::BandDeclined, R::Success, R::Success}},
        {"other band, answered Yes",
         [](SimulatedRadio& r, SimulatedPort&, RecordingUi& u, Transfer) { r.setBand(136, 174); u.answers = {true}; },
         {R::Success, R::Success, R::Success, R::Success}},
        {"garbage to the mode command",
         radio([](RadioBehaviour& b) { b.readAck = 0xEE; b.identity = garbage(9, 0x11); }),
         {R::NoResponse, R::WrongModel, R::NoResponse, R::WrongModel}},
        {"garbage to every block",
         radio([](RadioBehaviour& b) {
             // The acknowledgement spoils the writes and the altered reply below spoils the reads,
             // so this one row reaches all four transfers.
             b.blockAck = 0xEE;
             // Twelve bytes is the length of a proper reply, so the content and not the length has
             // to give it away.
             b.alterBlockReply = [](unsigned a, Bytes) { return garbage(12, Byte(a)); };
         }),
         {R::Interrupted, R::Interrupted, R::DataError, R::Interrupted}},
        {"long garbage to one block",
         radio([&](RadioBehaviour& b) { b.alterBlockReply = alterBlock(0x2F8, [](Bytes) { return garbage(200, 3); }); }),
         {R::Interrupted, R::Success, R::DataError, R::Success}},
        {"count past the reply",
         radio([&](RadioBehaviour& b) { b.alterBlockReply = alterBlock(0x210, [](Bytes r) { r[3] = 0xFF; return r; }); }),
         {R::DataError, R::Success, R::DataError, R::Success}},
        {"count past the embedded text",
         radio([&](RadioBehaviour& b) {
             // The count of 9 agrees with the extra byte, so the reply is consistent in itself.
             // Its data would fill 0x2F8 to 0x300, though, and the last byte lies one past the end
             // of the text.
             b.alterBlockReply = alterBlock(0x2F8, [](Bytes r) { r[3] = 9; r.push_back(0x41); return r; });
         }),
         {R::DataError, R::Success, R::DataError, R::Success}},
        {"oversized identity record", radio([](RadioBehaviour& b) {
             // The seven bytes of a good identity, then 57 bytes of 0x99. The writes must accept
             // it, so neither the length nor the bytes after the seventh may count against it.
             Bytes id = {0x52, 0xB8, 0x01, 0xD6, 0x01, 0x00, 0x30};
             id.resize(64, 0x99);
             b.identity = id;
         }),
         {R::Success, R::Success, R::Success, R::Success}},
        {"cable pulled before the port opens", port([](SimulatedPort& p) { p.pullCableAfterSends = 0; }),
         {R::PortNotOpened, R::PortNotOpened, R::PortNotOpened, R::PortNotOpened}},
        {"cable pulled after the mode command", port([](SimulatedPort& p) { p.pullCableAfterSends = 1; }),
         {R::NoResponse, R::NoResponse, R::NoResponse, R::NoResponse}},
        {"cable pulled mid-transfer", port([](SimulatedPort& p) { p.pullCableAfterSends = 12; }),
         {R::DataError, R::DataError, R::DataError, R::DataError}},
        // The mode command and every block went out; the end frame does not.
        {"cable pulled at the end frame",
         [](SimulatedRadio&, SimulatedPort& p, RecordingUi&, Transfer t) {
             const int blocks[] = {kReadBlockCount, kWriteBlockCount, kReadEmbeddedBlockCount, kWriteEmbeddedBlockCount};
             // The mode command and the blocks still go out, for Read 1 + 103 = 104 sends, and the
             // next send, the end frame, is the first to fail.
             p.pullCableAfterSends = 1 + blocks[t];
         },
         {R::DataError, R::DataError, R::DataError, R::DataError}},
        {"send count stuck from the start", port([](SimulatedPort& p) { p.stuckAfterSends = 0; }),
         {R::NoResponse, R::NoResponse, R::NoResponse, R::NoResponse}},
        {"send count stuck mid-transfer", port([](SimulatedPort& p) { p.stuckAfterSends = 7; }),
         {R::DataError, R::DataError, R::DataError, R::DataError}},
        {"bytes keep coming after a take", port([](SimulatedPort& p) { p.chatter = true; }),
         {R::DataError, R::DataError, R::DataError, R::DataError}},
        {"slow but valid radio", radio([](RadioBehaviour& b) { b.replyDelay = milliseconds(150); }),
         {R::Success, R::Success, R::Success, R::Success}},
        {"final reply 100 ms late", radio([](RadioBehaviour& b) { b.finalReplyDelay = milliseconds(100); }),
         {R::Success, R::Success, R::Success, R::DataError}},
        {"final reply 400 ms late", radio([](RadioBehaviour& b) { b.finalReplyDelay = milliseconds(400); }),
         {R::Success, R::DataError, R::Success, R::DataError}},
        {"final reply NG", radio([](RadioBehaviour& b) { b.finalReply = {'N', 'G'}; }),
         {R::Success, R::DataError, R::Success, R::DataError}},
        {"final reply of one byte", radio([](RadioBehaviour& b) { b.finalReply = {'O'}; }),
         {R::Success, R::DataError, R::Success, R::DataError}},
        {"final reply of three bytes", radio([](RadioBehaviour& b) { b.finalReply = {'O', 'K', '!'}; }),
         {R::Success, R::DataError, R::Success, R::DataError}},
        {"final reply of two other bytes", radio([](RadioBehaviour& b) { b.finalReply = {'X', 'Y'}; }),
         {R::Success, R::Success, R::Success, R::Success}},
        {"no final reply", radio([](RadioBehaviour& b) { b.finalReply = {}; }),
         {R::Success, R::DataError, R::Success, R::DataError}},
    };
    // A radio that stops answering after n blocks, around each transfer's
    // block count: Read 103, Write 66, Read Embedded Info 32, Write Embedded Info 30.
    struct Stop {
        int n;
        R expected[kTransferCount];
    };
    // A transfer succeeds once n reaches its own block count: Write Embedded Info from 30, Read
    // Embedded Info from 32, Write from 66. Read needs 103 and so is still interrupted at 102.
    const Stop stops[] = {
        {0, {R::Interrupted, R::Interrupted, R::DataError, R::Interrupted}},
        {1, {R::Interrupted, R::Interrupted, R::DataError, R::Interrupted}},
        {29, {R::Interrupted, R::Interrupted, R::DataError, R::Interrupted}},
        {30, {R::Interrupted, R::Interrupted, R::DataError, R::Success}},
        {31, {R::Interrupted, R::Interrupted, R::DataError, R::Success}},
        {32, {R::Interrupted, R::Interrupted, R::Success, R::Success}},
        {65, {R::Interrupted, R::Interrupted, R::Success, R::Success}},
        {66, {R::Interrupted, R::Success, R::Success, R::Success}},
        {102, {R::Interrupted, R::Success, R::Success, R::Success}},
    };
    for (const Stop& s : stops) {
        const int n = s.n;
        // The expected values are listed one by one because an array member cannot be initialised
        // from another array.
        v.push_back({"stops after " + std::to_string(n) + " blocks",
                     radio([n](RadioBehaviour& b) { b.answeredBlocks = n; }),
                     {s.expected[0], s.expected[1], s.expected[2], s.expected[3]}});
    }
    return v;
}

bool isAbort(const Bytes& f) { return f == abortFrame(); }

// Each cell gets its own clock, radio, port, UI and image, so the order of the rows does not
// matter. A failed EXPECT lets the cell go on, while a failed ASSERT ends the whole test and
// leaves the remaining cells unrun.
TEST(FaultMatrixTest, EveryTransferAgainstEveryFault)
{
    // Fourteen digits and two zero bytes. It differs from the '9' fill of the starting image, so
    // the checks can tell whether an attempt set the stamp.
    const std::array<Byte, 16> stamp = {'2', '0', '2', '6', '1', '2', '1', '8', '1', '2', '0', '0', '0', '0', 0, 0};
    CodeplanImage before;
    // Low byte first: 0xB8, 0x01 is 0x01B8 = 440 and 0xD6, 0x01 is 0x01D6 = 470. The first six
    // bytes equal bytes 1 to 6 of the good identity record, so no band question comes up unless a
    // row changes the radio's band.
    before.m_BandLimits = {0xB8, 0x01, 0xD6, 0x01, 0, 48, 0, 0};   // 440..470 MHz, the radio's band
    // The 256 bytes run from 255 down to 0, all different, so a byte stored in the wrong place
    // shows.
    for (std::size_t i = 0; i < 256; ++i)
        before.m_ChannelTable.bytes[i] = Byte(255 - i);
    before.m_RadioID.fill('I');
    // The zero after 'H' checks that the text is sent by its length and does not end at the first
    // zero: 'i' must still arrive at 0x212.
    before.m_EmbeddedInfo = {'H', 0, 'i', 0};
    before.gLastProgrammingTime.fill('9');
    before.m_PatrolRegister.fill(0x77);

    for (const Fault& fault : faults()) {
        for (int t = 0; t < kTransferCount; ++t) {
            const Transfer transfer = Transfer(t);
            SCOPED_TRACE(fault.name + " / " + kTransferNames[t]);
            VirtualClock vclock;
            // Only the link sees the watchdog. The port runs on the inner clock, so its own time
            // queries do not add to the count.
            WatchdogClock clock(vclock);
            SimulatedRadio radio;
            SimulatedPort port(vclock, radio);
            RecordingUi ui;
            fault.setup(radio, port, ui, transfer);
            // Taken after the setup, so that whatever the setup did to the radio belongs to the
            // baseline and is not blamed on the transfer.
            const auto memoryBefore = radio.memory;
            RadioLink link(port, clock, ui);
            // The third hook supplies the time stamp, which makes the stamp of a write
            // predictable. The other two are left empty.
            link.setHooks({{}, {}, [&](std::array<Byte, 16>& s) { s = stamp; }});
            CodeplanImage image = before;

            R result = R::DataError;
            try {
                switch (transfer) {
                case kRead: result = link.runRead(image, 3); break;
                case kWrite: result = link.runWrite(image, 3); break;
                case kReadEmbedded: result = link.runReadEmbedded(image, 3); break;
                default: result = link.runWriteEmbedded(image, 3); break;
                }
            } catch (const std::exception& e) {
                // The watchdog's exception ends up here too when the transfer lets it through.
                // There is no result to compare then, so the cell is given up and the next one
                // runs.
                ADD_FAILURE() << "exception escaped the transfer: " << e.what();
                continue;
            }
            // Reached with the flag set only if the transfer swallowed the watchdog's exception
            // and returned as though it had ended.
            ASSERT_FALSE(clock.tripped()) << "the transfer did not end by itself";
            // Virtual time, at half the watchdog's limit: a transfer that ends by itself but waits
            // far too long fails here.
            EXPECT_LT(vclock.slept(), std::chrono::seconds(30));

            const R want = fault.expected[t];
            EXPECT_EQ(int(result), int(want));
            EXPECT_FALSE(port.isOpen());
            EXPECT_FALSE(ui.progressShown);
            // The pointer is back to normal on every path (Write Embedded Info never changes it).
            auto lastCursor = std::find_if(ui.events.rbegin(), ui.events.rend(),
                                           [](const std::string& e) { return e == "busy" || e == "idle"; });
            // With no pointer event recorded there is nothing to restore, and the check is passed
            // over.
            if (lastCursor != ui.events.rend()) {
                EXPECT_EQ(*lastCursor, "idle");
            }

            // Exactly the outcome's message; the band question only where the band differs.
            const Shown shown = expectedMessage(transfer, want);
            ASSERT_FALSE(ui.messages.empty());
            // The last message is the outcome's, since an accepted band question comes before it.
            EXPECT_EQ(ui.messages.back().text, shown.text);
            EXPECT_EQ(ui.messages.back().title, shown.title);
            const bool asked = std::any_of(ui.messages.begin(), ui.messages.end(),
                                           [](const ShownMessage& m) { return m.question; });
            // rfind with position 0 tests for a prefix, so this rests on the names of the two
            // "other band" rows: renaming them breaks the check. Only Write asks the question.
            EXPECT_EQ(asked, transfer == kWrite && fault.name.rfind("other band", 0) == 0);
            // Two messages when the question was answered Yes, the question and the completion.
            // After No the question is the only one, and its text is what expectedMessage gives
            // for BandDeclined.
            EXPECT_EQ(ui.messages.size(), asked && want == R::Success ? 2u : 1u);

            // The image: as before after any failure, the stamp of the attempt aside.
            CodeplanImage expected = before;
            // A write sets the stamp once the port, the handshake, the model and the band have
            // passed, and keeps it even if a later block or the final reply fails. The four
            // outcomes named here end before that point.
            if (transfer == kWrite && !(want == R::NoResponse || want == R::PortNotOpened || want == R::WrongModel
                                        || want == R::BandDeclined))
                expected.gLastProgrammingTime = stamp;
            if (want != R::Success || transfer == kWrite || transfer == kWriteEmbedded) {
                EXPECT_EQ(image, expected);
            } else if (transfer == kRead) {
                // Maps the image back to the radio's layout, so that what was read can be compared
                // with the memory at the same addresses, 8 bytes at a time.
                const auto mapped = memoryFromImage(image);
                for (int k = 0; k < kReadBlockCount; ++k) {
                    const unsigned a = readBlockAddress(k);
                    // Two ranges are left out of the comparison, the 24 bytes from 0x118 and the 8
                    // bytes from 0x1E8.
                    const bool dropped = (a >= 0x118 && a < 0x130) || (a >= 0x1E8 && a < 0x1F0);
                    if (!dropped) {
                        EXPECT_TRUE(std::equal(mapped.begin() + a, mapped.begin() + a + 8, radio.memory.begin() + a))
                            << std::hex << a;
                    }
                }
                EXPECT_EQ(image.m_PatrolRegister, before.m_PatrolRegister);
                // The text now fills its whole area, 0x300 - 0x210 = 240 bytes, in place of the 4
                // bytes it started with.
                EXPECT_EQ(image.m_EmbeddedInfo.size(), 240u);
            } else {
                ASSERT_EQ(image.m_EmbeddedInfo.size(), 240u);
                EXPECT_TRUE(std::equal(image.m_EmbeddedInfo.begin(), image.m_EmbeddedInfo.end(),
                                       radio.memory.begin() + 0x210));
                EXPECT_TRUE(std::equal(image.gLastProgrammingTime.begin(), image.gLastProgrammingTime.end(),
                                       radio.memory.begin() + 0x200));
                // Puts the old text and stamp back into a copy. If the read changed anything
                // besides these two, the copy still differs from the starting image.
                CodeplanImage rest = image;
                rest.m_EmbeddedInfo = before.m_EmbeddedInfo;
                rest.gLastProgrammingTime = before.gLastProgrammingTime;
                EXPECT_EQ(rest, before);
            }

            // The radio: written only by a write that got past its checks, and a
            // successful write leaves exactly its blocks behind.
            const bool reads = transfer == kRead || transfer == kReadEmbedded;
            // A write that ended in DataError or Interrupted is left out, as some of its blocks
            // may already be in the radio.
            if (reads || want == R::NoResponse || want == R::PortNotOpened || want == R::WrongModel
                || want == R::BandDeclined) {
                EXPECT_EQ(radio.memory, memoryBefore);
            }
            if (want == R::Success && transfer == kWrite) {
                for (int k = 0; k < kWriteBlockCount; ++k) {
                    // Computed from the image after the transfer, which already carries the stamp
                    // of this attempt.
                    const auto data = writeBlockData(image, k);
                    EXPECT_TRUE(std::equal(data.begin(), data.end(), radio.memory.begin() + writeBlockAddress(k)))
                        << std::hex << writeBlockAddress(k);
                }
            }
            if (want == R::Success && transfer == kWriteEmbedded) {
                EXPECT_EQ(radio.memory[0x210], 'H');
                EXPECT_EQ(radio.memory[0x212], 'i');
                // The four bytes of text take 0x210 to 0x213, and the 236 after them must have
                // been overwritten with zeros.
                EXPECT_TRUE(std::all_of(radio.memory.begin() + 0x214, radio.memory.begin() + 0x300,
                                        [](Byte b) { return b == 0; }));
            }

            // The abort frame goes out after a failed block of Read, Write and
            // Write Embedded Info and after a declined band, and nowhere else;
            // the write end frame has the same bytes.
            const int aborts = int(std::count_if(port.sent.begin(), port.sent.end(), isAbort));
            const bool abortWanted = (want == R::Interrupted && transfer != kReadEmbedded) || want == R::BandDeclined;
            if (abortWanted) {
                ASSERT_FALSE(port.sent.empty());
                EXPECT_TRUE(isAbort(port.sent.back()));
                // Exactly one, so a write that was broken off must not send its end frame as well.
                EXPECT_EQ(aborts, 1);
            } else if (reads || want == R::NoResponse || want == R::WrongModel || want == R::PortNotOpened) {
                // This holds for successful reads too, so the end frame of a read must differ from
                // the abort frame.
                EXPECT_EQ(aborts, 0);
            } else {
                // What remains is a write that ended in Success or DataError. A bad final reply
                // comes after the end frame and gives 1, while a cable pulled in the middle gives
                // 0.
                EXPECT_LE(aborts, 1);   // the end frame, when the write got that far
            }
        }
    }
}

} // namespace
} // namespace vandrel::test
