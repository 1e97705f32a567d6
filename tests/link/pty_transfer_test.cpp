// Transfers at real speed through the real port over a pseudo-terminal.

#include "support/core/pty_radio.h"

#include "image/defaults.h"
#include "link/radio_commands.h"
#include "link/real_serial_port.h"
#include "support/qt/scripted_messages.h"

#include <gtest/gtest.h>

#include <functional>

namespace vandrel::test {
namespace {

// Runs whole transfers through RadioCommands and the real serial port against a simulated radio
// that answers from its own thread behind a pseudo-terminal, then compares the image, the radio's
// memory, the caption and the message texts. The fixture holds one radio, the message recorder and
// the last caption, and commands() ties them together with port 3 as the one port that has a
// device. Because the radio's thread uses the same state, tests read and change it through
// withRadio. Tests that need a second device or a second holder of the port create their own
// PtyRadio or RealSerialPort beside the fixture's.
class PtyTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so the tests may use the device name
        // without checking it again.
        if (!pty.ok())
            GTEST_SKIP() << "no pseudo-terminal";
    }

    RadioCommands commands(RadioCommandHooks hooks = {})
    {
        const QString device = QString::fromStdString(pty.slaveName());
        // This replaces any setCaption the caller put in hooks. It captures the fixture, so the
        // returned object must not outlive the test.
        hooks.setCaption = [this](const QString& c) { caption = c; };
        // The device name is captured by value because the local is gone once this returns. Any
        // port but 3 gives an empty name.
        return RadioCommands(nullptr, [device](int port) { return port == 3 ? device : QString(); }, hooks);
    }

    PtyRadio pty;
    ScriptedMessages messages;
    QString caption;
};

TEST_F(PtyTransferTest, ReadThenWriteBackByteForByte)
{
    // The lambda returns a copy, so known stays as the radio was before the read, whatever its
    // thread does later.
    const auto known = pty.withRadio([](SimulatedRadio& r) { return r.memory; });
    RadioCommandHooks hooks;
    int decodes = 0;
    hooks.decodeImageToControls = [&] { ++decodes; };
    hooks.makeTimestamp = [&](std::array<Byte, 16>&) {};   // keep the read stamp so the radio must come back equal
    RadioCommands link = commands(hooks);

    CodeplanImage image;
    ASSERT_EQ(link.read(image, 3), TransferResult::Success) << messages.texts().join("|").toStdString();
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(caption, "Read Completely - Vandrel Programming Software");
    const auto mapped = memoryFromImage(image);
    for (int k = 0; k < kReadBlockCount; ++k) {
        for (unsigned j = 0; j < 8; ++j) {
            const unsigned a = readBlockAddress(k) + j;
            // The comparison leaves out 24 bytes at 0x118 to 0x12F and 8 at 0x1E8 to 0x1EF: three
            // read blocks and one. For example 0x12F is skipped and 0x130 must match again.
            const bool dropped = (a >= 0x118 && a < 0x130) || (a >= 0x1E8 && a < 0x1F0);
            if (!dropped) {
                ASSERT_EQ(mapped[a], known[a]) << std::hex << a;
            }
        }
    }

    // Wipe the radio's writable ranges, then write the image back on the same pty.
    pty.withRadio([&](SimulatedRadio& r) {
        // Only the blocks a write covers are zeroed. The full comparison below then shows both
        // that the write restored them and that it left every other address alone.
        for (int k = 0; k < kWriteBlockCount; ++k)
            for (unsigned j = 0; j < 8; ++j)
                r.memory[writeBlockAddress(k) + j] = 0;
        const auto& band = image.m_BandLimits;
        // Each limit is two bytes, low byte first: 0xB8, 0x01 gives 0x1B8, which is 440. With the
        // radio's limits equal to the image's there is no band question, so the completion text is
        // the only message expected.
        r.setBand(band[0] | band[1] << 8, band[2] | band[3] << 8);
        return 0;
    });
    messages.clear();
    ASSERT_EQ(link.write(image, 3), TransferResult::Success) << messages.texts().join("|").toStdString();
    EXPECT_EQ(pty.withRadio([](SimulatedRadio& r) { return r.memory; }), known);
    EXPECT_EQ(messages.texts(), QStringList{"Write data is complete. Press OK button to continue ..."});
}

TEST_F(PtyTransferTest, EmbeddedReadAndWrite)
{
    RadioCommands link = commands();
    CodeplanImage image;
    image.m_EmbeddedInfo.clear();
    ASSERT_EQ(link.readEmbedded(image, 3), TransferResult::Success) << messages.texts().join("|").toStdString();
    const auto known = pty.withRadio([](SimulatedRadio& r) { return r.memory; });
    // The information starts at 0x210, straight after the 16 bytes of the programming time at
    // 0x200.
    EXPECT_TRUE(std::equal(image.m_EmbeddedInfo.begin(), image.m_EmbeddedInfo.end(), known.begin() + 0x210));
    EXPECT_TRUE(std::equal(image.gLastProgrammingTime.begin(), image.gLastProgrammingTime.end(), known.begin() + 0x200));

    image.m_EmbeddedInfo = {'H', 0, 'i', 0};
    ASSERT_EQ(link.writeEmbedded(image, 3), TransferResult::Success) << messages.texts().join("|").toStdString();
    const auto after = pty.withRadio([](SimulatedRadio& r) { return r.memory; });
    EXPECT_EQ(after[0x210], 'H');
    EXPECT_EQ(after[0x212], 'i');
    // The image held four bytes, which land at 0x210 to 0x213. The write must fill the rest up to
    // 0x2FF with zeros, so no tail of a longer earlier text survives.
    EXPECT_TRUE(std::all_of(after.begin() + 0x214, after.begin() + 0x300, [](Byte b) { return b == 0; }));
    // Together with the next check this pins the write to 0x210 to 0x2FF; even the stored
    // programming time just below must stay as it was.
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 0x210, known.begin()));
    EXPECT_TRUE(std::equal(after.begin() + 0x300, after.end(), known.begin() + 0x300));
    EXPECT_EQ(caption, "Write Information Completely - Vandrel Programming Software");
}

// The cable comes out mid-read and goes back in (a new device node, mapped
// to the same port): the next command opens the port again.
TEST_F(PtyTransferTest, CablePulledMidReadThenPluggedBackIn)
{
    QString device = QString::fromStdString(pty.slaveName());
    // Captured by reference, unlike in commands(), so that changing device below changes what the
    // same link finds at its next open.
    RadioCommands link(nullptr, [&device](int) { return device; }, {});
    pty.hangUpAfterBlocks = 10;
    CodeplanImage image;
    const TransferResult first = link.read(image, 3);
    // The hang-up comes from the radio's thread, so the test accepts either failure and does not
    // fix which step notices it.
    EXPECT_TRUE(first == TransferResult::Interrupted || first == TransferResult::DataError) << int(first);

    PtyRadio replugged;
    ASSERT_TRUE(replugged.ok());
    device = QString::fromStdString(replugged.slaveName());
    messages.clear();
    EXPECT_EQ(link.read(image, 3), TransferResult::Success) << messages.texts().join("|").toStdString();
}

TEST_F(PtyTransferTest, SilentRadioOverThePtyGivesThePortMessage)
{
    pty.withRadio([](SimulatedRadio& r) { r.behaviour.silent = true; return 0; });
    RadioCommands link = commands();
    CodeplanImage image;
    const CodeplanImage before = image;
    EXPECT_EQ(link.readEmbedded(image, 3), TransferResult::NoResponse);
    EXPECT_EQ(messages.texts(), QStringList{"COM3 port don't respond, please check your connection!"});
    EXPECT_EQ(image, before);
}

// A cable whose adapter stops taking bytes: what was sent never leaves the
// OS queue. Each transfer ends as a failed one once the bytes are overdue,
// with its own message, and lets the port go for the next command.
TEST_F(PtyTransferTest, BytesThatNeverLeaveEndTheTransferAndReleaseThePort)
{
    using Run = TransferResult (RadioCommands::*)(CodeplanImage&, int);
    // With 2 frames the handshake has succeeded and the transfer itself fails; with 0 the mode
    // command already counts as stuck, so the result is NoResponse.
    const struct {
        const char* name;
        Run run;
        std::size_t framesBeforeStuck;   // the radio has seen these when the queue stops
        TransferResult result;
        const char* message;
    } cases[] = {
        {"read", &RadioCommands::read, 2, TransferResult::DataError, "Read data error, please retry Read."},
        {"write", &RadioCommands::write, 2, TransferResult::DataError, "Writing data error, please retry Write."},
        {"read embedded", &RadioCommands::readEmbedded, 2, TransferResult::DataError,
         "Read information error, please try again."},
        {"write embedded", &RadioCommands::writeEmbedded, 2, TransferResult::DataError,
         "Writing information error, please try again."},
        {"mode command", &RadioCommands::read, 0, TransferResult::NoResponse,
         "COM3 port don't respond, please check your connection!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PtyRadio radio;
        ASSERT_TRUE(radio.ok());
        const QString device = QString::fromStdString(radio.slaveName());
        // The bytes still reach the radio; only the reported queue size is faked. Below the
        // threshold the real size passes through, and from then on 64 bytes seem to wait for good.
        setOutputQueueProbe([&radio, &c](std::size_t os) {
            const std::size_t seen = radio.withRadio([](SimulatedRadio& r) { return r.frames().size(); });
            return seen >= c.framesBeforeStuck ? std::size_t(64) : os;
        });
        messages.clear();
        RadioCommands link(nullptr, [device](int) { return device; }, {});
        CodeplanImage image;
        resetImageBeforeDecode(image);
        const auto& band = image.m_BandLimits;
        radio.withRadio([&](SimulatedRadio& r) { r.setBand(band[0] | band[1] << 8, band[2] | band[3] << 8); return 0; });
        const CodeplanImage before = image;
        const TransferResult result = (link.*c.run)(image, 3);
        // The probe refers to this round's radio and case, so it must go before they do, and
        // before the port below is opened.
        setOutputQueueProbe({});

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        if (c.run == &RadioCommands::read || c.run == &RadioCommands::readEmbedded)
            EXPECT_EQ(image, before);
        // link is still alive here, so this open succeeds only if the failed transfer itself let
        // the device go.
        RealSerialPort next([device](int) { return device; });
        EXPECT_TRUE(next.open()) << next.errorString();
    }
}

} // namespace
} // namespace vandrel::test

namespace vandrel::test {
namespace {

TEST_F(PtyTransferTest, LineSettingsOnAnOpenPtyAndABusyPort)
{
    const QString device = QString::fromStdString(pty.slaveName());
    // This port stays open to the end of the test, which is what makes the other two find the
    // device busy.
    RealSerialPort first([device](int) { return device; });
    RealSerialPort second([device](int) { return device; });
    ASSERT_TRUE(first.setPortNumber(3));
    ASSERT_TRUE(first.setSettings(kLineSettings));
    ASSERT_TRUE(first.open()) << first.errorString();
    // A pty keeps no parity flags; setting the line again must not fail the port.
    EXPECT_TRUE(first.setSettings(kLineSettings)) << first.errorString();

    ASSERT_TRUE(second.setPortNumber(3));
    EXPECT_FALSE(second.open());
    EXPECT_NE(second.errorString().find("busy, held by another program"), std::string::npos)
        << second.errorString();
    // The same when the settings name the device without its folder, as the serial layer allows.
    RealSerialPort bare([device](int) { return device.mid(5); });
    // mid(5) cuts exactly the five characters of "/dev/", so "/dev/pts/4" would become "pts/4".
    ASSERT_TRUE(device.startsWith("/dev/"));
    ASSERT_TRUE(bare.setPortNumber(3));
    EXPECT_FALSE(bare.open());
    EXPECT_NE(bare.errorString().find("busy, held by another program"), std::string::npos) << bare.errorString();

    // Bytes sent are all handed over: the radio sees the whole mode command.
    EXPECT_TRUE(first.send(readModeCommand()));
    EXPECT_TRUE(first.waitSent(std::chrono::milliseconds(300)));
    // Clearing comes after waitSent, when nothing should be left to discard; the frame check at
    // the end would show a command cut short.
    EXPECT_TRUE(first.clearOutput());
    EXPECT_TRUE(first.waitForInput(std::chrono::milliseconds(500)));
    // waitForInput can return at the first byte. The pause gives surplus bytes time to arrive, so
    // the exact comparison catches them.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(first.takeInput(), std::vector<std::uint8_t>{0x06});
    EXPECT_EQ(pty.withRadio([](SimulatedRadio& r) { return r.frames(); }), std::vector<Bytes>{readModeCommand()});
}

} // namespace
} // namespace vandrel::test
