#pragma once
// A pseudo-terminal whose master end plays the radio.

#include <string>

namespace vandrel::test {

// Opens a pty master ready for use; returns its descriptor and puts the
// slave's path in `slave`, or returns -1 when the system has none to give.
int openPtyMaster(std::string& slave);

} // namespace vandrel::test
