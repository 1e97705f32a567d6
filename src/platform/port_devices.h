#pragma once
// COM port numbers 1..16 to device names, in one place.

#include "image/profile_store.h"

#include <QString>

namespace vandrel {

// Key "COMn" of section "Port Devices" of the settings file when it holds a
// name (e.g. COM3=/dev/ttyS0); else "COMn" on Windows and "/dev/ttyUSB(n-1)"
// elsewhere. Empty for a number outside 1..16.
QString portDeviceName(int port, const ProfileStore& settings);

} // namespace vandrel
