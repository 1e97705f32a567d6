/*
 * Runs the four transfers between the codeplan image and the radio over a serial port. Each one
 * opens the port, repeats a mode command until enough of a reply arrives, exchanges blocks one at
 * a time and finishes with an end frame. Helpers turn failed port calls into exceptions, which the
 * transfers convert into a message and a TransferResult. Every exit after a successful open closes
 * the port. Reads collect into a separate image, so a failed transfer leaves the caller's data as
 * it was.
 */
#include "link/protocol/radio_link.h"

#include "image/timestamp.h"
#include "link/protocol/memory_map.h"

#include <stdexcept>

namespace vandrel {

namespace {

using std::chrono::milliseconds;

const std::string kProgramTitle = "Vandrel Programming Software";

// A serial operation failed or a bounded wait ran out.
struct SerialFailure : std::runtime_error {
    // Thrown by check() and takeReply(). tryHandshake and sendAbort absorb it; elsewhere it ends
    // the block loop of a transfer.
    SerialFailure() : std::runtime_error("serial failure") {}
};

// A read reply whose count runs past the reply or its destination.
struct BadCount : std::runtime_error {
    // Also thrown by runReadEmbedded for a reply that is no block at all.
    BadCount() : std::runtime_error("bad count") {}
};

// Time the bytes need on the line: 12 bits a byte (start, 8 data, parity, 2 stop) at 9600 baud.
milliseconds lineTime(std::size_t bytes) { return milliseconds((bytes * 12 * 1000 + 9599) / 9600); }

// 12 is the 4-byte header plus 8 data bytes. storeBlockReply reads bytes 1 to 3 without a test of
// its own, so this has to pass first.
bool replyIsBlock(const std::vector<Byte>& r) { return r.size() >= 12 && r[0] == kFrameStart; }

const char* const kWrongModelText =
    "The radio model is wrong. The connected radio doesn't belong to RQ7100 Series. Can't continue!";

// Extra bytes after the acknowledgement are tolerated.
bool replyIsAck(const std::vector<Byte>& r) { return !r.empty() && r[0] == kAck; }

} // namespace

// The settings of one mode command. The transfers fill it by position, so a reordered field would
// silently change their meaning.
struct RadioLink::Handshake {
    Frame command;
    int attempts;
    // Bytes that must have arrived before a try counts as answered: 1 for an acknowledgement, 9
    // for the identity record.
    std::size_t threshold;
    // Polls of 20 ms per try, so 11 steps wait about 220 ms.
    int steps;
    bool extraWait;   // a further 20 ms once the command has left
    bool tenMsWait;   // when taking the reply
};

std::string noResponseText(int commPort)
{
    return "COM" + std::to_string(commPort) + " port don't respond, please check your connection!";
}

RadioLink::RadioLink(SerialPort& port, Clock& clock, TransferUi& ui)
    : m_port(port), m_clock(clock), m_ui(ui)
{
}

void RadioLink::DelayMs(int ms)
{
    const Clock::Duration start = m_clock.now();
    const Clock::Duration want = milliseconds(ms);
    for (;;) {
        // A sleep may end early, so the time left is worked out again: if 80 ms were wanted and 78
        // have passed, it sleeps 2 more. Zero or a negative wait returns at once.
        Clock::Duration passed = m_clock.now() - start;
        if (passed >= want)
            return;
        m_clock.sleep(want - passed);
    }
}

std::int16_t RadioLink::OpenCommPort(int commPort)
{
    bool ok = true;
    // A port that died under the last command reads as closed yet still holds its device.
    m_port.close();
    // The chain stops at the first step that fails. The buffers come last because they are cleared
    // on the opened port.
    ok = m_port.setPortNumber(commPort) && m_port.setSettings(kLineSettings)
        && (m_port.isOpen() || m_port.open()) && m_port.clearInput() && m_port.clearOutput();
    if (ok) {
        DelayMs(80);
        return 1;
    }
    // The port is not closed here after a failure; openForTransfer does that.
    m_ui.message("COM" + std::to_string(commPort) + ": " + m_port.errorString(), "Error",
                 LinkIcon::Critical);
    return 0;
}

void RadioLink::CloseCommPort()
{
    // Unconditional: a port whose device went away reads as closed but must
    // still let go of it, or it could never be opened again.
    m_port.close();
}

// Tries a port without showing a message and leaves it closed when the try succeeds. A port that
// is open already counts as working and is closed as well.
std::int16_t RadioLink::TestCommPort(int port)
{
    if (!m_port.setPortNumber(port) || !m_port.setSettings(kLineSettings))
        return 0;
    if (!m_port.isOpen() && !m_port.open())
        return 0;
    if (m_port.isOpen())
        m_port.close();
    return 1;
}

// Lets a sequence of port calls stop at the first failure without a test after each one.
void RadioLink::check(bool ok)
{
    if (!ok)
        throw SerialFailure();
}

// Kept apart from waitUntilSent so that a write can move the progress bar while the bytes are
// leaving.
void RadioLink::handOver(const Frame& f) { check(m_port.send(f)); }

void RadioLink::waitUntilSent(std::size_t bytes)
{
    // The line time is rounded up to whole milliseconds: 5 bytes need 6.25 ms and get 7, a 12-byte
    // block gets 15. kWaitMargin is added on top.
    check(m_port.waitSent(lineTime(bytes) + kWaitMargin));
}

void RadioLink::sendFrame(const Frame& f)
{
    handOver(f);
    waitUntilSent(f.size());
    // Must follow the wait, since clearing the output earlier could discard bytes not yet sent.
    check(m_port.clearOutput());
}

void RadioLink::clearBuffers()
{
    check(m_port.clearInput());
    check(m_port.clearOutput());
}

// Waits until at least threshold bytes are in, for at most steps * 20 ms. Running out of steps is
// not an exception: the result is false, and callers may still take and judge whatever has
// arrived.
bool RadioLink::poll(std::size_t threshold, int steps)
{
    bool reached = false;
    for (int step = 0; step < steps; ++step) {
        if (m_port.inBufferCount() >= threshold)
            reached = true;
        // Also runs after the threshold was reached, which gives the rest of a reply 20 ms more to
        // arrive.
        DelayMs(20);
        if (reached)
            break;
    }
    return reached;
}

// Takes what has arrived, possibly nothing, and leaves the input empty so that the next reply
// starts with its own first byte.
std::vector<Byte> RadioLink::takeReply(bool tenMsWait)
{
    std::vector<Byte> reply = m_port.takeInput();
    // Tells an empty reply from a port that has gone away: the first is returned, the second
    // throws.
    check(m_port.isOpen());
    // Bytes that come after the take keep the count up; give them a bound.
    const Clock::Duration start = m_clock.now();
    while (m_port.inBufferCount() != 0) {
        if (m_clock.now() - start >= kWaitMargin)
            throw SerialFailure();
        m_clock.sleep(milliseconds(5));
    }
    if (tenMsWait)
        DelayMs(10);
    check(m_port.clearInput());
    return reply;
}

// Sends the command up to attempts times, stopping at the first try that reaches the threshold.
// The result may still be too short, so callers test it.
std::vector<Byte> RadioLink::handshake(const Handshake& h)
{
    for (int attempt = 0; attempt < h.attempts; ++attempt) {
        // Clearing before each try keeps late bytes of the previous one from counting towards the
        // threshold.
        clearBuffers();
        DelayMs(80);
        handOver(h.command);
        waitUntilSent(h.command.size());
        if (h.extraWait)
            DelayMs(20);
        check(m_port.clearOutput());
        if (poll(h.threshold, h.steps))
            break;
    }
    // Reached after the last failed try as well; a partial reply is then returned as it is.
    return takeReply(h.tenMsWait);
}

// Opens the port for a transfer; when it won't open, releases it again and
// gives back the normal pointer if the transfer had set the busy one.
bool RadioLink::openForTransfer(int commPort, bool busyCursorSet)
{
    if (OpenCommPort(commPort))
        return true;
    CloseCommPort();
    if (busyCursorSet)
        m_ui.setBusyCursor(false);
    return false;
}

// A handshake that fails on the port counts as no reply.
std::vector<Byte> RadioLink::tryHandshake(const Handshake& h)
{
    try {
        return handshake(h);
    } catch (const SerialFailure&) {
        // An empty reply fails both the acknowledgement test and the 9-byte identity test, so
        // callers need no separate path.
        return {};
    }
}

// One request and its reply. The radio has up to 21 polls, about 420 ms, to deliver 12 bytes.
std::vector<Byte> RadioLink::readBlock(unsigned address, bool tenMsWait)
{
    check(m_port.clearOutput());
    Frame request = blockReadRequest(address);
    DelayMs(10);
    sendFrame(request);
    // The result is not needed: a short reply is turned down by replyIsBlock in the caller.
    poll(12, 21);
    return takeReply(tenMsWait);
}

// Stale input is dropped first, so what arrives afterwards can be taken as the answer to the end
// frame.
void RadioLink::sendEndFrame(const Frame& f)
{
    clearBuffers();
    sendFrame(f);
}

void RadioLink::sendAbort(int commPort)
{
    // Best effort: the transfer has failed already.
    try {
        if (!m_port.isOpen()) {
            // A dead port reads as closed but may still hold its device, so it is closed before
            // being opened again.
            m_port.close();
            m_port.setPortNumber(commPort);
            m_port.setSettings(kLineSettings);
            check(m_port.open());
        }
        clearBuffers();
        sendFrame(abortFrame());
    } catch (const SerialFailure&) {
    }
}

// Reports a radio that gave no usable reply. closeFirst sets whether the port is released and the
// pointer restored before or after the message.
void RadioLink::portFailure(int commPort, bool closeFirst)
{
    if (closeFirst) {
        CloseCommPort();
        m_ui.setBusyCursor(false);
    }
    m_ui.message(noResponseText(commPort), "Communication port error", LinkIcon::Exclamation);
    if (!closeFirst) {
        CloseCommPort();
        m_ui.setBusyCursor(false);
    }
}

namespace {

// Image for a Read: everything the radio fills starts at zero.
CodeplanImage clearedForRead(const CodeplanImage& old)
{
    CodeplanImage fresh;
    // These three are carried over. A reply for 0x200..0x20F can still replace the time stamp.
    fresh.m_PatrolRegister = old.m_PatrolRegister;
    fresh.gLastProgrammingTime = old.gLastProgrammingTime;
    fresh.m_FiveToneStandard = old.m_FiveToneStandard;
    // Gives the text its full length, because routeReadReply stores nothing beyond the vector's
    // size.
    fresh.m_EmbeddedInfo.assign(kEmbeddedInfoBytes, 0);
    return fresh;
}

// Files a reply under the address it echoes, not the one that was requested. The caller has
// already checked that it holds at least 12 bytes.
void storeBlockReply(CodeplanImage& image, const std::vector<Byte>& reply, RouteSet set)
{
    const unsigned address = unsigned(reply[1]) * 256u + reply[2];
    const std::size_t n = reply[3];
    // A 12-byte reply with a count of 9 would need 13 bytes. The zero-byte call below just asks
    // whether the address has a destination.
    if (4 + n > reply.size()) {
        // A reply for an address without a destination is ignored, its count unread.
        if (routeReadReply(image, address, nullptr, 0, set) == RouteResult::Ignored)
            return;
        throw BadCount();
    }
    if (routeReadReply(image, address, reply.data() + 4, n, set) == RouteResult::Overflow)
        throw BadCount();
}

} // namespace

// Reads the whole codeplan. Blocks gather in a fresh image that replaces the caller's after the
// end frame has gone out, so an interrupted or failed read changes nothing there.
TransferResult RadioLink::runRead(CodeplanImage& image, int commPort)
{
    m_ui.closeCellEditors();
    m_ui.repaintMainWindow();
    m_ui.setBusyCursor(true);
    if (!openForTransfer(commPort, true))
        return TransferResult::PortNotOpened;

    // Four tries of up to 220 ms of polling each, with a single byte being enough.
    const std::vector<Byte> ack = tryHandshake({readModeCommand(), 4, 1, 11, false, true});
    if (!replyIsAck(ack)) {
        portFailure(commPort, false);
        return TransferResult::NoResponse;
    }

    m_ui.openProgress("Read", "Reading data from the radio ...", 505);
    CodeplanImage fresh = clearedForRead(image);
    bool interrupted = false;
    try {
        for (int k = 0; k < kReadBlockCount && !interrupted; ++k) {
            std::vector<Byte> reply = readBlock(readBlockAddress(k), true);
            // A missing or malformed reply takes the interrupted path, which sends an abort.
            // Exceptions take the catch below, which does not.
            if (!replyIsBlock(reply)) {
                interrupted = true;
                break;
            }
            storeBlockReply(fresh, reply, RouteSet::Full);
            m_ui.setProgress(5 * k);
        }
        if (!interrupted) {
            sendEndFrame(readEndFrame());
            m_ui.setProgress(505);
            m_ui.repaintProgress();
            DelayMs(50);
            m_ui.closeProgress();
        }
    } catch (...) {
        m_ui.closeProgress();
        m_ui.message("Read data error, please retry Read.", "Data Error", LinkIcon::Exclamation);
        CloseCommPort();
        m_ui.setBusyCursor(false);
        return TransferResult::DataError;
    }
    if (interrupted) {
        // The abort frame needs the port, so it goes out before CloseCommPort.
        sendAbort(commPort);
        m_ui.closeProgress();
        CloseCommPort();
        m_ui.message("Reading is interrupted, please retry Read.", "Read Interrupt",
                     LinkIcon::Exclamation);
        m_ui.setBusyCursor(false);
        return TransferResult::Interrupted;
    }

    // From here on the new data stays in place, even if the decode hook fails and the result is
    // DisplayError.
    image = fresh;
    m_ui.message("Read data is complete. Press OK button to continue ...", "Read Complete",
                 LinkIcon::None);
    const std::string caption = "Read Completely - " + kProgramTitle;
    m_ui.setCaption(caption);
    try {
        if (m_hooks.decodeImageToControls)
            m_hooks.decodeImageToControls();
    } catch (...) {
        sendAbort(commPort);
        m_ui.closeProgress();
        m_ui.message("Data read can't display correctly. Please confirm.", "Data Error",
                     LinkIcon::Exclamation);
        CloseCommPort();
        m_ui.setBusyCursor(false);
        return TransferResult::DisplayError;
    }
    m_ui.enableFileClose();
    m_ui.setCaption(caption);
    CloseCommPort();
    m_ui.setBusyCursor(false);
    return TransferResult::Success;
}

// Writes the whole codeplan. The encode hook runs before the port is opened, and the radio's
// identity is checked before the first block is sent.
TransferResult RadioLink::runWrite(CodeplanImage& image, int commPort)
{
    m_ui.closeCellEditors();
    try {
        if (m_hooks.encodeControlsToImage)
            m_hooks.encodeControlsToImage();
    } catch (...) {
        // The encoder skips what it cannot encode; nothing of it may end the command.
    }
    m_ui.setBusyCursor(true);
    m_ui.repaintMainWindow();
    if (!openForTransfer(commPort, true))
        return TransferResult::PortNotOpened;

    // Up to five tries. The answer to this command is an identity record, so nine bytes are
    // awaited instead of one.
    const std::vector<Byte> identity = tryHandshake({writeModeCommand(), 5, 9, 11, false, true});
    if (identity.size() < 9) {
        portFailure(commPort, true);
        return TransferResult::NoResponse;
    }
    if (!identityModelMatches(identity)) {
        m_ui.message(kWrongModelText,
                     "Error", LinkIcon::Exclamation);
        m_ui.setBusyCursor(false);
        CloseCommPort();
        return TransferResult::WrongModel;
    }
    // The question appears only when the bands differ, because && skips it otherwise.
    if (!identityBandMatches(identity, image.m_BandLimits)
        && !m_ui.askYesNo("The frequency band is different from the destination radio model.Are "
                          "you still continue?",
                          "Frequency Band")) {
        // The radio has already answered the write command, so it is sent the abort frame before
        // the port closes.
        sendAbort(commPort);
        CloseCommPort();
        m_ui.setBusyCursor(false);
        return TransferResult::BandDeclined;
    }

    // Two flags give three outcomes: interrupted for a block without acknowledgement, accepted for
    // a good final reply, and neither for an exception or a refused final reply.
    bool interrupted = false;
    bool accepted = false;
    try {
        check(m_port.clearOutput());
        DelayMs(20);
        m_ui.openProgress("Write", "Write data to the radio ...", 330);
        // The stamp must be made before the loop, as blocks 47 and 48 carry it. It remains in the
        // caller's image even if the transfer fails later.
        if (m_hooks.makeTimestamp)
            m_hooks.makeTimestamp(image.gLastProgrammingTime);
        else
            MakeTimestampID(image.gLastProgrammingTime, 16, localNow());
        for (int k = 0; k < kWriteBlockCount; ++k) {
            Frame f = blockWriteFrame(writeBlockAddress(k), writeBlockData(image, k));
            handOver(f);
            // Drawn between handing over and waiting, so the update overlaps the 15 ms the frame
            // needs on the line.
            m_ui.setProgress(5 * k);
            waitUntilSent(f.size());
            DelayMs(20);
            check(m_port.clearOutput());
            // Up to 200 ms for the acknowledgement. A timeout gives an empty reply, which counts
            // as an interruption.
            poll(1, 10);
            if (!replyIsAck(takeReply(false))) {
                interrupted = true;
                break;
            }
        }
        if (!interrupted) {
            sendEndFrame(writeEndFrame());
            m_ui.setProgress(330);
            m_ui.repaintProgress();
            DelayMs(50);
            m_ui.closeProgress();
            // One byte ends the wait, and the further 20 ms in poll lets the second byte of the
            // final reply arrive.
            poll(1, 10);
            accepted = finalReplyAccepted(takeReply(false));
        }
    } catch (...) {
        accepted = false;
    }
    // Tested before accepted, which is false here too; otherwise an interruption would be reported
    // as a data error and no abort sent.
    if (interrupted) {
        sendAbort(commPort);
        m_ui.closeProgress();
        CloseCommPort();
        m_ui.setBusyCursor(false);
        m_ui.message("Writing is interrupted, please retry Write.", "Write Interrupt",
                     LinkIcon::Exclamation);
        return TransferResult::Interrupted;
    }
    if (!accepted) {
        m_ui.closeProgress();
        m_ui.message("Writing data error, please retry Write.", "Data Error", LinkIcon::Exclamation);
        CloseCommPort();
        m_ui.setBusyCursor(false);
        return TransferResult::DataError;
    }

    m_ui.message("Write data is complete. Press OK button to continue ...", "Write Complete",
                 LinkIcon::None);
    const std::string caption = "Write Completely - " + kProgramTitle;
    m_ui.setCaption(caption);
    CloseCommPort();
    m_ui.setBusyCursor(false);
    m_ui.setCaption(caption);
    m_ui.enableFileClose();
    return TransferResult::Success;
}

// Reads just the time stamp and the embedded text: 32 blocks from 0x200 to 0x2F8, which are 16 and
// 240 bytes.
TransferResult RadioLink::runReadEmbedded(CodeplanImage& image, int commPort)
{
    m_ui.closeCellEditors();
    m_ui.setBusyCursor(true);
    if (!openForTransfer(commPort, true))
        return TransferResult::PortNotOpened;

    // Polls for about 420 ms a try, and waits a further 20 ms after the command has left.
    const std::vector<Byte> ack = tryHandshake({readModeCommand(), 4, 1, 21, true, false});
    if (!replyIsAck(ack)) {
        portFailure(commPort, false);
        return TransferResult::NoResponse;
    }

    // Read into copies; they replace the image's text and stamp only at the end.
    CodeplanImage fresh;
    fresh.m_EmbeddedInfo.assign(kEmbeddedInfoBytes, 0);
    fresh.gLastProgrammingTime = image.gLastProgrammingTime;
    m_ui.openProgress("Read Emedded Information", "Reading embedded information from the radio ...",
                      160);
    try {
        for (int k = 0; k < kReadEmbeddedBlockCount; ++k) {
            std::vector<Byte> reply = readBlock(readEmbeddedBlockAddress(k), false);
            // Unlike in runRead, a bad reply goes straight to the catch below and no abort frame
            // is sent.
            if (!replyIsBlock(reply))
                throw BadCount();
            storeBlockReply(fresh, reply, RouteSet::EmbeddedOnly);
            // Counting from k + 1 makes the last block, k = 31, reach the full 160.
            m_ui.setProgress(5 * (k + 1));
            m_ui.repaintProgress();
        }
        sendEndFrame(readEndFrame());
        m_ui.setProgress(160);
        m_ui.repaintProgress();
        DelayMs(50);
        m_ui.closeProgress();
    } catch (...) {
        m_ui.closeProgress();
        m_ui.message("Read information error, please try again.", "Read Information Error",
                     LinkIcon::Exclamation);
        CloseCommPort();
        m_ui.setBusyCursor(false);
        return TransferResult::DataError;
    }

    // Copies these two members alone, because the rest of fresh was not filled from the radio.
    image.m_EmbeddedInfo = fresh.m_EmbeddedInfo;
    image.gLastProgrammingTime = fresh.gLastProgrammingTime;
    m_ui.message("Read information is complete. Press OK button to continue ...",
                 "Read Information Completely", LinkIcon::None);
    const std::string caption = "Read Information Completely - " + kProgramTitle;
    m_ui.setCaption(caption);
    m_ui.enableFileClose();
    CloseCommPort();
    m_ui.setCaption(caption);
    m_ui.setBusyCursor(false);
    return TransferResult::Success;
}

// Writes the embedded text alone, as 30 blocks from 0x210 to 0x2F8; the time stamp below them is
// not sent. The busy pointer is left alone, and the band is not compared.
TransferResult RadioLink::runWriteEmbedded(CodeplanImage& image, int commPort)
{
    m_ui.closeCellEditors();
    if (!openForTransfer(commPort, false))
        return TransferResult::PortNotOpened;

    const std::vector<Byte> identity = tryHandshake({writeModeCommand(), 4, 9, 21, false, true});
    if (identity.size() < 9) {
        CloseCommPort();
        m_ui.message(noResponseText(commPort), "Communication port error", LinkIcon::Exclamation);
        return TransferResult::NoResponse;
    }
    if (!identityModelMatches(identity)) {
        m_ui.message(kWrongModelText,
                     "Error", LinkIcon::Exclamation);
        CloseCommPort();
        return TransferResult::WrongModel;
    }

    bool interrupted = false;
    bool accepted = false;
    try {
        check(m_port.clearOutput());
        DelayMs(20);
        m_ui.openProgress("Write Embedded Information", "Write embedded information to radio ...", 150);
        for (int k = 0; k < kWriteEmbeddedBlockCount; ++k) {
            // Blocks beyond the end of the text are sent as zeros, so a shorter text leaves no
            // remains of a longer one in the radio.
            Frame f = blockWriteFrame(writeEmbeddedBlockAddress(k),
                                      writeEmbeddedBlockData(image.m_EmbeddedInfo, k));
            handOver(f);
            m_ui.setProgress(5 * (k + 1));
            m_ui.repaintProgress();
            waitUntilSent(f.size());
            check(m_port.clearOutput());
            // Allows about 420 ms for each acknowledgement, against 200 ms in runWrite.
            poll(1, 21);
            if (!replyIsAck(takeReply(false))) {
                interrupted = true;
                break;
            }
        }
        if (!interrupted) {
            sendEndFrame(writeEndFrame());
            m_ui.setProgress(150);
            m_ui.repaintProgress();
            DelayMs(50);
            // Taken straight after the 50 ms delay, without a poll.
            accepted = finalReplyAccepted(takeReply(false));
        }
    } catch (...) {
        accepted = false;
    }
    if (interrupted) {
        // Sent while the port is still open; a failure of the abort itself is swallowed, so the
        // message below still appears.
        sendAbort(commPort);
        m_ui.closeProgress();
        m_ui.message("Writing information is interrupted, please try again.", "Information Error",
                     LinkIcon::Exclamation);
        CloseCommPort();
        return TransferResult::Interrupted;
    }
    if (!accepted) {
        m_ui.closeProgress();
        m_ui.message("Writing information error, please try again.", "Write Information Error",
                     LinkIcon::Exclamation);
        CloseCommPort();
        return TransferResult::DataError;
    }

    m_ui.closeProgress();
    m_ui.message("Write information completely. Press OK to continue.",
                 "Write Information Completely", LinkIcon::None);
    const std::string caption = "Write Information Completely - " + kProgramTitle;
    m_ui.setCaption(caption);
    CloseCommPort();
    m_ui.setCaption(caption);
    return TransferResult::Success;
}

} // namespace vandrel
