#pragma once
// The serial line to the radio as the transfers see it. Reception is polled:
// nothing here calls back. Every operation that can fail returns false and
// leaves a plain-words reason in errorString().

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vandrel {

inline constexpr const char* kLineSettings = "9600,O,8,2";

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Port number 1..16; anything else is refused.
    virtual bool setPortNumber(int port) = 0;
    virtual int portNumber() const = 0;
    // Line settings such as "9600,O,8,2"; applied now when open, else at open().
    virtual bool setSettings(const std::string& settings) = 0;
    virtual bool open() = 0;
    // Never fails; also lets go of a device that went away while open (isOpen()
    // is false then, but the device stays held until close()).
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual std::string errorString() const = 0;

    // Bytes waiting to be taken / still waiting to leave.
    virtual std::size_t inBufferCount() = 0;
    virtual std::size_t outBufferCount() = 0;
    // Empty the receive buffer / drop what has not yet been handed on for sending.
    virtual bool clearInput() = 0;
    virtual bool clearOutput() = 0;

    virtual bool send(const std::vector<std::uint8_t>& bytes) = 0;
    // Everything the receive buffer holds, in arrival order.
    virtual std::vector<std::uint8_t> takeInput() = 0;

    // Blocking waits, each up to its bound: true when at least one byte is
    // waiting / when the send count has reached 0 and the line is idle.
    virtual bool waitForInput(std::chrono::milliseconds bound) = 0;
    virtual bool waitSent(std::chrono::milliseconds bound) = 0;
};

} // namespace vandrel
