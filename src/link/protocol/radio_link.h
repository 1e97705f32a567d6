#pragma once
// The serial operations of the main window and the four radio transfers.
//
// Each run*() is the whole body of its menu command: it opens the port,
// talks to the radio, drives the progress window, shows every message
// through TransferUi, and closes the port on every path. It returns how it
// ended so that callers and tests need not parse messages.
//
//   runRead            Program > Read           (mnuRead_Click)
//   runWrite           Program > Write          (mnuWrite_Click)
//   runReadEmbedded    Read Embedded Info       (mnuReadEmbed_Click)
//   runWriteEmbedded   Write Embedded Info      (mnuWriteEmbed_Click)
//
// The image is replaced only by a Read (and its text and time stamp only by a
// Read Embedded Info) that succeeded; after any failure it is as before.

#include "image/codeplan_image.h"
#include "link/protocol/clock.h"
#include "link/protocol/memory_map.h"
#include "link/protocol/serial_port.h"
#include "link/protocol/transfer_ui.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vandrel {

enum class TransferResult {
    Success,
    PortNotOpened,   // OpenCommPort failed and said why
    NoResponse,      // "... port don't respond ..."
    WrongModel,
    BandDeclined,    // the user answered No to the band question
    Interrupted,     // a block failed
    DataError,       // serial failure, bound reached, bad count, bad final reply
    DisplayError,    // the decoder failed after a good Read
};

class RadioLink {
public:
    RadioLink(SerialPort& port, Clock& clock, TransferUi& ui);

    void setHooks(EditorHooks hooks) { m_hooks = std::move(hooks); }

    // 1 when port commPort is open and ready, 0 after the "Error" message.
    std::int16_t OpenCommPort(int commPort);
    void CloseCommPort();
    // 1 when the port could be opened and closed again; silent.
    std::int16_t TestCommPort(int port);
    void DelayMs(int ms);

    TransferResult runRead(CodeplanImage& image, int commPort);
    TransferResult runWrite(CodeplanImage& image, int commPort);
    TransferResult runReadEmbedded(CodeplanImage& image, int commPort);
    TransferResult runWriteEmbedded(CodeplanImage& image, int commPort);

    // Extra time allowed beyond what the bytes need at 9600 baud before a
    // wait for the send count (or for the receive count after a take) fails.
    static constexpr std::chrono::milliseconds kWaitMargin{300};

private:
    struct Handshake;
    std::vector<Byte> handshake(const Handshake& h);
    std::vector<Byte> tryHandshake(const Handshake& h);
    bool openForTransfer(int commPort, bool busyCursorSet);
    bool poll(std::size_t threshold, int steps);
    std::vector<Byte> takeReply(bool tenMsWait);
    void sendFrame(const Frame& f);      // hand over, wait until sent, empty the send buffer
    void handOver(const Frame& f);
    void waitUntilSent(std::size_t bytes);
    void clearBuffers();
    void check(bool ok);
    std::vector<Byte> readBlock(unsigned address, bool tenMsWait);
    void sendEndFrame(const Frame& f);
    void sendAbort(int commPort);
    void portFailure(int commPort, bool closeFirst);

    SerialPort& m_port;
    Clock& m_clock;
    TransferUi& m_ui;
    EditorHooks m_hooks;
};

// The message texts users see, kept in one place.
std::string noResponseText(int commPort);

} // namespace vandrel
