/*
 * Opens a pseudo-terminal master and prepares its slave for opening by path.
 */
#include "support/core/pty.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace vandrel::test {

int openPtyMaster(std::string& slave)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return -1;
    // The slave can be opened only after both calls succeed.
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        ::close(master);
        return -1;
    }
    slave = ::ptsname(master);
    return master;
}

} // namespace vandrel::test
