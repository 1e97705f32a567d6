/*
 * Writes a small settings file, opens it as a ProfileFile and checks which name portDeviceName
 * gives for a port that is mapped, has an empty entry, has no entry, or lies outside 1 to 16.
 */
#include "platform/port_devices.h"

#include "platform/profile_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vandrel;

TEST(PortDevices, MappedPortsUseTheSettingsOthersTheDefaultName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vandrel.ini"));
    {
        // The inner block closes the file, and so flushes it, before ProfileFile reads the path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[port devices]\ncom3=/dev/ttyS0\nCOM5=\nCOM16=/dev/pts/7\n");
    }
    const ProfileFile ini(path);

    struct Case { int port; const char* expected; };
#ifdef Q_OS_WIN
    const Case cases[] = {{1, "COM1"}, {3, "/dev/ttyS0"}, {5, "COM5"}, {15, "COM15"}, {16, "/dev/pts/7"},
                          {0, ""}, {17, ""}};
#else
    // Off Windows the default name counts from zero: port 5 has an empty entry and so becomes
    // /dev/ttyUSB4.
    const Case cases[] = {{1, "/dev/ttyUSB0"}, {3, "/dev/ttyS0"}, {5, "/dev/ttyUSB4"}, {15, "/dev/ttyUSB14"},
                          {16, "/dev/pts/7"}, {0, ""}, {17, ""}, {-1, ""}};
#endif
    for (const auto& c : cases)
        EXPECT_EQ(portDeviceName(c.port, ini), QString::fromUtf8(c.expected)) << "port " << c.port;

    const ProfileFile missing(dir.filePath(QStringLiteral("none.ini")));
#ifndef Q_OS_WIN
    EXPECT_EQ(portDeviceName(3, missing), QStringLiteral("/dev/ttyUSB2"));
#endif
}
