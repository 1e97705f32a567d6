/*
 * Takes the device name from the settings and builds a platform name only when the entry is empty.
 */
#include "platform/port_devices.h"

namespace vandrel {

QString portDeviceName(int port, const ProfileStore& settings)
{
    if (port < 1 || port > 16)
        return {};
    const QString key = QStringLiteral("COM%1").arg(port);
    const std::string mapped = settings.readString("Port Devices", key.toStdString(), "");
    if (!mapped.empty())
        return QString::fromStdString(mapped);
#ifdef Q_OS_WIN
    return key;
#else
    // COM1 gives /dev/ttyUSB0, as the Linux names count from zero.
    return QStringLiteral("/dev/ttyUSB%1").arg(port - 1);
#endif
}

} // namespace vandrel
