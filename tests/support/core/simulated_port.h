#pragma once
// A serial port on a virtual clock with a simulated radio behind it. Replies
// arrive when the clock has moved past their time; sends take their time on
// the line at 9600 baud (12 bits a byte) once waitSent() is called.

#include "link/protocol/serial_port.h"
#include "support/core/simulated_radio.h"
#include "support/core/virtual_clock.h"

#include <map>
#include <string>
#include <vector>

namespace vandrel::test {

class SimulatedPort final : public SerialPort {
public:
    SimulatedPort(VirtualClock& clock, SimulatedRadio& radio);

    // Ports that cannot be opened, with the reason given.
    std::map<int, std::string> refusedPorts;
    // The cable comes out after this many successful sends (-1: never); as a
    // real port does, the dead port then holds its device until close().
    int pullCableAfterSends = -1;
    // The send count never drops to 0 after this many sends (-1: never).
    int stuckAfterSends = -1;
    // Noise bytes arriving every 3 ms once the first block reply has been taken.
    bool chatter = false;

    // Every frame handed over, in order.
    std::vector<Bytes> sent;
    int opens = 0;
    int closes = 0;
    int inputClears = 0;

    bool setPortNumber(int port) override;
    int portNumber() const override { return m_port; }
    bool setSettings(const std::string& settings) override;
    bool open() override;
    void close() override;
    bool isOpen() const override { return m_open; }
    std::string errorString() const override { return m_error; }

    std::size_t inBufferCount() override;
    std::size_t outBufferCount() override;
    bool clearInput() override;
    bool clearOutput() override;
    bool send(const std::vector<Byte>& bytes) override;
    std::vector<Byte> takeInput() override;
    bool waitForInput(std::chrono::milliseconds bound) override;
    bool waitSent(std::chrono::milliseconds bound) override;

    std::string settings() const { return m_settings; }

private:
    bool fail(const std::string& why);
    bool pulled() const;
    bool gone();   // pulled: a port that was open is now dead but held
    void deliverDue();

    VirtualClock& m_clock;
    SimulatedRadio& m_radio;
    int m_port = 1;
    std::string m_settings;
    bool m_open = false;
    bool m_held = false;   // the cable went out while open: closed, yet the device is held until close()
    std::string m_error;
    std::size_t m_unsent = 0;
    Clock::Duration m_lineFreeAt{};
    struct Pending {
        Clock::Duration at;
        Bytes bytes;
    };
    std::vector<Pending> m_pending;
    Bytes m_received;
    Clock::Duration m_lastChatter{};
    bool m_chatterOn = false;
};

} // namespace vandrel::test
