/*
 * Makes file-system faults through the kernel, each held by an object whose constructor sets it up
 * and whose destructor takes it back. A set-up the system refuses leaves ok() false, so a test
 * asks that first. The user switch holds for the calling thread, the size limit for the whole
 * process. Outside Linux, stubs keep ok() false.
 */
#include "support/core/real_faults.h"

#if defined(__linux__)
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace vandrel::test {

#if defined(__linux__)

namespace {
constexpr unsigned kNobody = 65534;
}

SmallTmpfs::SmallTmpfs(std::string folder, std::size_t bytes) : m_folder(std::move(folder))
{
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
        m_mounted = true;
    else
        m_why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
}

SmallTmpfs::~SmallTmpfs()
{
    // MNT_DETACH works even while files there are open, where a plain unmount fails as busy.
    if (m_mounted)
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

bool SmallTmpfs::fill()
{
    const std::string filler = m_folder + "/filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::string block(512, 'f');
    // Small blocks leave no gap at the end: with 4096-byte pages, 8192 bytes take 16 writes and
    // the 17th fails.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // Read before close(), which may change errno.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

AsOrdinaryUser::AsOrdinaryUser()
{
    if (::geteuid() != 0) {
        m_ok = true;   // permission bits count already
        return;
    }
    // Only the file-system user and group ids change, and only for this
    // thread; leaving 0 for the user drops the capabilities that override
    // permission bits.
    ::setfsgid(kNobody);
    ::setfsuid(kNobody);
    // These calls report no error, only the id held before. The second call thus shows whether the
    // first took: 65534 if so.
    if (unsigned(::setfsuid(kNobody)) != kNobody || unsigned(::setfsgid(kNobody)) != kNobody) {
        m_why = "cannot act as an ordinary user here";
        ::setfsuid(0);
        ::setfsgid(0);
        return;
    }
    m_ok = m_switched = true;
}

AsOrdinaryUser::~AsOrdinaryUser()
{
    // The ids belong to the thread, so the object must end on the thread that made it.
    if (m_switched) {
        ::setfsuid(0);
        ::setfsgid(0);
    }
}

FileSizeLimit::FileSizeLimit(std::size_t bytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_saved = limit.rlim_cur;
    // A write past the limit then fails instead of ending the process.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; with the hard one kept, raising it again needs no privilege.
    limit.rlim_cur = bytes;
    m_ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = m_saved;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::signal(SIGXFSZ, m_handler);
}

#else

SmallTmpfs::SmallTmpfs(std::string folder, std::size_t) : m_folder(std::move(folder)), m_why("no tmpfs here") {}
SmallTmpfs::~SmallTmpfs() = default;
bool SmallTmpfs::fill() { return false; }
AsOrdinaryUser::AsOrdinaryUser() : m_why("not on this system") {}
AsOrdinaryUser::~AsOrdinaryUser() = default;
FileSizeLimit::FileSizeLimit(std::size_t) {}
FileSizeLimit::~FileSizeLimit() = default;

#endif

} // namespace vandrel::test
