/*
 * Drives one serial port with blocking calls and keeps the reason for the latest failure as text.
 * The port number and line settings can be set before open(), which hands them to Qt; on an open
 * port the number is refused, while settings take effect at once. Outgoing bytes pass through two
 * queues, Qt's and then the OS's: send() returns once the first is empty, and on Unix waitSent()
 * also waits for the second. The methods that move bytes go by isOpen(), which counts a port with
 * a resource error as closed, and setPortNumber() and open() let go of such a port first.
 */
#include "link/real_serial_port.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <sstream>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace vandrel {

namespace {

using std::chrono::milliseconds;

// The time for a byte count at 9600 baud with 12 bits to a byte. send() builds its bound from it:
// 100 bytes give 1209599 / 9600 = 125 ms.
milliseconds lineTime(std::size_t bytes) { return milliseconds((bytes * 12 * 1000 + 9599) / 9600); }

// Milliseconds the bytes take on the line with these settings (start bit
// included), rounded down.
qint64 lineTime(std::size_t bytes, qint32 baud, QSerialPort::DataBits data, QSerialPort::Parity parity,
                QSerialPort::StopBits stop)
{
    // With 8 data bits, a parity bit and two stop bits this is 1 + 8 + 1 + 2 = 12 bits a byte. One
    // and a half stop bits count as two.
    const qint64 bits =
        1 + qint64(data) + (parity == QSerialPort::NoParity ? 0 : 1) + (stop == QSerialPort::OneStop ? 1 : 2);
    // 100 bytes of 12 bits at 9600 baud give 125 ms. The product is taken before the division, so
    // that short counts keep their precision, and a baud rate of zero never reaches the division.
    return baud > 0 ? qint64(bytes) * bits * 1000 / baud : 1;
}
// Added to the line time in send(), so that a short frame, whose own time is a few milliseconds,
// still leaves the OS time to take it.
constexpr milliseconds kHandOverMargin{300};

#ifdef Q_OS_UNIX
// Unix98 pseudo-terminal slaves have majors 136..143.
bool isPseudoTerminal(int fd)
{
    struct stat st {};
    // st_rdev names a device only for device files, so anything but a character device is turned
    // away before its major number is looked at.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    const unsigned m = major(st.st_rdev);
    return m >= 136 && m <= 143;
}

// Empty when the device cannot be examined, which makes describePortOpenProblem() leave the group
// out of its message. A group without a name is given by its number.
QString ownerGroup(const QString& device)
{
    struct stat st {};
    if (::stat(QFile::encodeName(device).constData(), &st) != 0)
        return {};
    if (const group* g = ::getgrgid(st.st_gid))
        return QString::fromLocal8Bit(g->gr_name);
    return QString::number(st.st_gid);
}

// The path the serial layer opens for a port name: a bare name is in /dev.
QString systemLocation(const QString& device)
{
    return device.startsWith(QLatin1Char('/')) || device.startsWith(QLatin1String("./"))
                   || device.startsWith(QLatin1String("../"))
               ? device
               : QStringLiteral("/dev/") + device;
}

// Only the two errors that mean the path does not exist count. Any other failure of stat, such as
// a folder that may not be searched, gives false, so open() goes on to its other checks.
bool missing(const QString& device)
{
    struct stat st {};
    return ::stat(QFile::encodeName(device).constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Asks for both reading and writing, as open() uses the port in both directions. access() judges
// by the real user, not the effective one.
bool accessible(const QString& device)
{
    return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0;
}
#endif

} // namespace

// The results are written one by one as the parts are read, so a false return can leave some of
// them changed: "9600,O,9,2" sets the baud rate and parity before the 9 is refused. Callers should
// pass variables they can throw away, as setSettings() does.
bool parseLineSettings(const std::string& text, qint32& baud, QSerialPort::Parity& parity,
                       QSerialPort::DataBits& dataBits, QSerialPort::StopBits& stopBits)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string p; std::getline(in, p, ',');)
        parts.push_back(p);
    // The length check on the second part lets the switch below index its first character, and
    // refuses words such as "Odd".
    if (parts.size() != 4 || parts[0].empty() || parts[1].size() != 1)
        return false;
    try {
        std::size_t used = 0;
        // stol stops at the first character that is no digit, so the count it used is compared
        // with the whole part: "9600x" uses 4 of 5 characters and is refused.
        const long b = std::stol(parts[0], &used);
        if (used != parts[0].size() || b <= 0)
            return false;
        baud = qint32(b);
    } catch (...) {
        // stol throws when there is no number at all or when it does not fit a long.
        return false;
    }
    switch (parts[1][0]) {
    case 'N': case 'n': parity = QSerialPort::NoParity; break;
    case 'O': case 'o': parity = QSerialPort::OddParity; break;
    case 'E': case 'e': parity = QSerialPort::EvenParity; break;
    case 'M': case 'm': parity = QSerialPort::MarkParity; break;
    case 'S': case 's': parity = QSerialPort::SpaceParity; break;
    default: return false;
    }
    if (parts[2] == "5") dataBits = QSerialPort::Data5;
    else if (parts[2] == "6") dataBits = QSerialPort::Data6;
    else if (parts[2] == "7") dataBits = QSerialPort::Data7;
    else if (parts[2] == "8") dataBits = QSerialPort::Data8;
    else return false;
    if (parts[3] == "1") stopBits = QSerialPort::OneStop;
    else if (parts[3] == "1.5") stopBits = QSerialPort::OneAndHalfStop;
    else if (parts[3] == "2") stopBits = QSerialPort::TwoStop;
    else return false;
    return true;
}

QString describePortOpenProblem(PortOpenProblem problem, const QString& device, const QString& group,
                                const QString& systemText)
{
    switch (problem) {
    case PortOpenProblem::NoSuchDevice:
        return QStringLiteral("no such device %1 (is the programming cable plugged in?)").arg(device);
    case PortOpenProblem::PermissionDenied:
        if (group.isEmpty())
            return QStringLiteral("permission denied on %1").arg(device);
        // Both values go in through one arg() call, so a percent sign in the device name is not
        // taken for the place of the group.
        return QStringLiteral("permission denied on %1; it belongs to the group %2, and membership of "
                              "that group grants access (add your user to %2, then log in again)")
            .arg(device, group);
    case PortOpenProblem::Busy:
        return QStringLiteral("%1 is busy, held by another program (often ModemManager probing a newly "
                              "plugged USB cable; try again in a few seconds)")
            .arg(device);
    case PortOpenProblem::Other: break;
    }
    return QStringLiteral("%1: %2").arg(device, systemText);
}

RealSerialPort::RealSerialPort(std::function<QString(int)> deviceForPort)
    : m_deviceForPort(std::move(deviceForPort))
{
    // Looks up the device for the initial port number, so open() can be called without
    // setPortNumber() first. The member is used here because the parameter has been moved from.
    m_device = m_deviceForPort ? m_deviceForPort(m_port) : QString();
}

RealSerialPort::~RealSerialPort() { close(); }

// Always false, so that a caller can store the reason and return in one statement. A later success
// does not clear the text, so it means something only after a false return.
bool RealSerialPort::fail(const QString& why)
{
    m_error = why;
    return false;
}

void RealSerialPort::releaseDeadDevice()
{
    // Qt still reports such a port as open. Without the close, open() would refuse with "already
    // open" and setPortNumber() would refuse to change the number.
    if (m_serial.isOpen() && m_serial.error() == QSerialPort::ResourceError)
        close();
}

bool RealSerialPort::setPortNumber(int port)
{
    releaseDeadDevice();
    if (m_serial.isOpen())
        return fail(QStringLiteral("the port cannot change while it is open"));
    if (port < 1 || port > 16)
        return fail(QStringLiteral("invalid port number"));
    m_port = port;
    // The name is looked up only here and in the constructor, and open() uses it as it stands. An
    // empty name is accepted now and refused by open().
    m_device = m_deviceForPort ? m_deviceForPort(port) : QString();
    return true;
}

bool RealSerialPort::setSettings(const std::string& settings)
{
    // Parsed into locals first, so a text that is refused leaves the stored settings as they were.
    qint32 baud;
    QSerialPort::Parity parity;
    QSerialPort::DataBits dataBits;
    QSerialPort::StopBits stopBits;
    if (!parseLineSettings(settings, baud, parity, dataBits, stopBits))
        return fail(QStringLiteral("invalid line settings \"%1\"").arg(QString::fromStdString(settings)));
    // Stored before they are applied: if the open port then refuses them, the call fails but the
    // next open() still uses the new values.
    m_baud = baud;
    m_parity = parity;
    m_dataBits = dataBits;
    m_stopBits = stopBits;
    if (!m_serial.isOpen())
        return true;   // applied by open()
    if (applySettings())
        return true;
#ifdef Q_OS_UNIX
    // A pseudo-terminal keeps no parity flags and refuses their re-check.
    if (isPseudoTerminal(int(m_serial.handle())))
        return true;
#endif
    return fail(m_serial.errorString());
}

bool RealSerialPort::applySettings()
{
    // Stops at the first setting the port refuses; those before it stay applied.
    return m_serial.setBaudRate(m_baud) && m_serial.setDataBits(m_dataBits)
        && m_serial.setParity(m_parity) && m_serial.setStopBits(m_stopBits)
        && m_serial.setFlowControl(QSerialPort::NoFlowControl);
}

bool RealSerialPort::open()
{
    releaseDeadDevice();
    if (m_serial.isOpen())
        return fail(QStringLiteral("the port is already open"));
    if (m_device.isEmpty())
        return fail(QStringLiteral("no device is set for this port"));
    m_serial.setPortName(m_device);
    // Set while closed, these are applied once by the open itself.
    m_serial.setBaudRate(m_baud);
    m_serial.setDataBits(m_dataBits);
    m_serial.setParity(m_parity);
    m_serial.setStopBits(m_stopBits);
    m_serial.setFlowControl(QSerialPort::NoFlowControl);
    if (m_serial.open(QIODevice::ReadWrite))
        return true;

    // Qt's error says which kind of failure it was, but the checks below can overrule it.
    const QSerialPort::SerialPortError e = m_serial.error();
    PortOpenProblem problem = PortOpenProblem::Other;
    QString group;
#ifdef Q_OS_UNIX
    // A lock file left by a live program is a permission error to Qt, found
    // before it looks for the device: a device that is not there says so.
    const QString location = systemLocation(m_device);
    const bool notThere = missing(location);
#else
    const bool notThere = false;
#endif
    // The missing device is tested first, since a permission error with no device behind it would
    // otherwise be reported as a lack of rights.
    if (e == QSerialPort::DeviceNotFoundError || notThere) {
        problem = PortOpenProblem::NoSuchDevice;
    } else if (e == QSerialPort::PermissionError) {
#ifdef Q_OS_UNIX
        // Permission errors cover both: a device we may not use, and one held by someone else.
        if (accessible(location)) {
            // The user may read and write the device, so the refusal must come from someone who
            // holds it.
            problem = PortOpenProblem::Busy;
        } else {
            problem = PortOpenProblem::PermissionDenied;
            group = ownerGroup(location);
        }
#else
        problem = PortOpenProblem::Busy;
#endif
    }
    return fail(describePortOpenProblem(problem, m_device, group, m_serial.errorString()));
}

void RealSerialPort::close()
{
    if (m_serial.isOpen())
        m_serial.close();
    // Done even when nothing was open, so that the error left by a failed open() goes too.
    m_serial.clearError();
}

bool RealSerialPort::isOpen() const
{
    // Differs from m_serial.isOpen() after the cable is pulled: Qt keeps the port open then, but
    // callers are told it is closed.
    return m_serial.isOpen() && m_serial.error() != QSerialPort::ResourceError;
}

std::size_t RealSerialPort::osInputCount() const
{
#ifdef Q_OS_UNIX
    int n = 0;
    // The count is signed, so only a positive one is converted. A failed call counts as nothing
    // waiting.
    if (m_serial.isOpen() && ::ioctl(int(m_serial.handle()), FIONREAD, &n) == 0 && n > 0)
        return std::size_t(n);
#endif
    return 0;
}

std::size_t RealSerialPort::osOutputCount() const
{
#ifdef Q_OS_UNIX
    int n = 0;
    if (m_serial.isOpen() && ::ioctl(int(m_serial.handle()), TIOCOUTQ, &n) == 0 && n > 0)
        return std::size_t(n);
#endif
    return 0;
}

namespace {
OutputQueueProbe& outputQueueProbe()
{
    // One probe shared by all ports of the process, empty until a test sets it.
    static OutputQueueProbe p;
    return p;
}
} // namespace

void setOutputQueueProbe(OutputQueueProbe probe) { outputQueueProbe() = std::move(probe); }

std::size_t RealSerialPort::unsentOnLine() const
{
    std::size_t queued = osOutputCount();
#if defined(Q_OS_UNIX) && defined(TIOCSERGETLSR)
    // The UART's own buffer, where the driver tells whether it has run empty.
    unsigned lsr = 0;
    // An empty OS queue can still leave bytes in the UART. One byte stands for them, enough to
    // keep waitSent() waiting. A driver that does not know the request fails it, and the count
    // stays 0.
    if (queued == 0 && m_serial.isOpen() && ::ioctl(int(m_serial.handle()), TIOCSERGETLSR, &lsr) == 0
        && !(lsr & TIOCSER_TEMT))
        queued = 1;
#endif
    // The probe has the last word, even over a count of zero.
    return outputQueueProbe() ? outputQueueProbe()(queued) : queued;
}

std::size_t RealSerialPort::inBufferCount()
{
    if (!isOpen())
        return 0;
    // Bytes are either in Qt's buffer or still in the OS, so the sum counts each once.
    return std::size_t(m_serial.bytesAvailable()) + osInputCount();
}

std::size_t RealSerialPort::outBufferCount()
{
    if (!isOpen())
        return 0;
    return std::size_t(m_serial.bytesToWrite()) + osOutputCount();
}

bool RealSerialPort::clearInput()
{
    if (!isOpen())
        return fail(QStringLiteral("the port is not open"));
    if (!m_serial.clear(QSerialPort::Input))
        return fail(m_serial.errorString());
    return true;
}

bool RealSerialPort::clearOutput()
{
    // send() hands every frame to the OS before it returns, so nothing waits
    // here that could be dropped; bytes the OS holds are on their way already.
    if (!isOpen())
        return fail(QStringLiteral("the port is not open"));
    return true;
}

bool RealSerialPort::send(const std::vector<std::uint8_t>& bytes)
{
    if (!isOpen())
        return fail(QStringLiteral("the port is not open"));
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    if (m_serial.write(data) != data.size())
        return fail(m_serial.errorString());
    QElapsedTimer t;
    t.start();
    // For 100 bytes this is 125 + 300 = 425 ms.
    const qint64 bound = (lineTime(bytes.size()) + kHandOverMargin).count();
    while (m_serial.bytesToWrite() > 0) {
        const qint64 left = bound - t.elapsed();
        // The remaining time is tested first because Qt takes a negative timeout as no limit. One
        // wait may cover only part of the bytes, hence the loop with a single deadline.
        if (left <= 0 || !m_serial.waitForBytesWritten(int(left)))
            return fail(QStringLiteral("the port does not take the bytes to send (%1)").arg(m_serial.errorString()));
    }
    return true;
}

std::vector<std::uint8_t> RealSerialPort::takeInput()
{
    if (!isOpen())
        return {};
    // Move what the OS holds into the port's buffer; bounded, as bytes may keep coming.
    for (int i = 0; i < 64 && osInputCount() > 0; ++i)
        if (!m_serial.waitForReadyRead(0))
            break;
    const QByteArray data = m_serial.readAll();
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

bool RealSerialPort::waitForInput(milliseconds bound)
{
    if (!isOpen())
        return false;
    // Must come before the wait, which reports only newly arriving bytes and would sit out its
    // bound over those already in Qt's buffer.
    if (inBufferCount() > 0)
        return true;
    return m_serial.waitForReadyRead(int(bound.count()));
}

bool RealSerialPort::waitSent(milliseconds bound)
{
    if (!isOpen())
        return fail(QStringLiteral("the port is not open"));
    const auto tooLate = [this] {
        // Dropped, or closing the port would wait for them in turn.
        m_serial.clear(QSerialPort::Output);
        return fail(QStringLiteral("sending did not finish in time"));
    };
    QElapsedTimer t;
    // Started once, so both stages below share the one bound.
    t.start();
    while (m_serial.bytesToWrite() > 0) {
        const qint64 left = bound.count() - t.elapsed();
        if (left <= 0 || !m_serial.waitForBytesWritten(int(left)))
            return tooLate();
    }
#ifdef Q_OS_UNIX
    // Sleep about as long as the queued bytes take on the line, rather than
    // waking every millisecond while they go out. No tcdrain: it waits for
    // ever on an adapter that stops taking bytes.
    for (std::size_t queued; (queued = unsentOnLine()) > 0;) {
        const qint64 left = bound.count() - t.elapsed();
        if (left <= 0)
            return tooLate();
        const qint64 onLine = lineTime(queued, m_baud, m_dataBits, m_parity, m_stopBits);
        // At least 1 ms, as a short rest rounds down to 0 and would make this a busy loop; at most
        // the time left, which is 1 or more here. With 125 ms on the line and 50 ms left it sleeps
        // 50, then counts again.
        QThread::msleep(unsigned(std::clamp<qint64>(onLine, 1, left)));
    }
#endif
    return true;
}

} // namespace vandrel
