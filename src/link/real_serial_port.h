#pragma once
// The serial port of the radio connection over QSerialPort (held, not
// inherited). Port numbers become device names through the function given.
//
// No event loop runs during a transfer, so everything is done with the
// blocking calls: a send is handed to the OS at once, and the waits block in
// the OS, each to its bound. On Unix the counts include what the OS still
// holds, and the wait for the send count watches the OS queue (TIOCOUTQ, and
// the UART where the driver reports it) until it is empty, without flushing
// it (a pseudo-terminal would lose bytes to tcflush), or until the bound,
// when what is left is dropped.

#include "link/protocol/serial_port.h"

#include <QSerialPort>
#include <QString>

#include <functional>

namespace vandrel {

class RealSerialPort final : public SerialPort {
public:
    explicit RealSerialPort(std::function<QString(int port)> deviceForPort);
    ~RealSerialPort() override;

    bool setPortNumber(int port) override;
    int portNumber() const override { return m_port; }
    bool setSettings(const std::string& settings) override;
    bool open() override;
    void close() override;
    bool isOpen() const override;
    std::string errorString() const override { return m_error.toStdString(); }

    std::size_t inBufferCount() override;
    std::size_t outBufferCount() override;
    bool clearInput() override;
    bool clearOutput() override;
    bool send(const std::vector<std::uint8_t>& bytes) override;
    std::vector<std::uint8_t> takeInput() override;
    bool waitForInput(std::chrono::milliseconds bound) override;
    bool waitSent(std::chrono::milliseconds bound) override;

    QString deviceName() const { return m_device; }

private:
    bool fail(const QString& why);
    bool applySettings();
    // A device that went away (cable pulled) is let go of before the port is used again.
    void releaseDeadDevice();
    std::size_t osInputCount() const;
    std::size_t osOutputCount() const;
    // What the OS still has to put on the line, for the wait until sent.
    std::size_t unsentOnLine() const;

    std::function<QString(int)> m_deviceForPort;
    QSerialPort m_serial;
    int m_port = 1;
    QString m_device;
    QString m_error;
    qint32 m_baud = 9600;
    QSerialPort::Parity m_parity = QSerialPort::OddParity;
    QSerialPort::DataBits m_dataBits = QSerialPort::Data8;
    QSerialPort::StopBits m_stopBits = QSerialPort::TwoStop;
};

// Tests put a line that never drains here: given what the OS still has to
// send, it gives the count the wait until sent goes by. Empty: the OS's.
using OutputQueueProbe = std::function<std::size_t(std::size_t osCount)>;
void setOutputQueueProbe(OutputQueueProbe probe);

// Why a device could not be opened, in plain words for the "COMn: ..." message.
enum class PortOpenProblem { NoSuchDevice, PermissionDenied, Busy, Other };
QString describePortOpenProblem(PortOpenProblem problem, const QString& device, const QString& ownerGroup,
                                const QString& systemText);

// Parses "9600,O,8,2"; false for anything the port cannot take.
bool parseLineSettings(const std::string& text, qint32& baud, QSerialPort::Parity& parity,
                       QSerialPort::DataBits& dataBits, QSerialPort::StopBits& stopBits);

} // namespace vandrel
