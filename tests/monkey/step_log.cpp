/*
 * Sends each line to the file with write(2) as it is noted, with no buffer in the process that a
 * crash could lose, and keeps the newest lines in a queue. step() goes through note(), and
 * dumpOnce() prints the queue.
 */
#include "step_log.h"

#include <fcntl.h>
#include <unistd.h>

namespace vandrel::monkey {

namespace {
// write() may take only part of the data, so the loop goes on from where it stopped; an error ends
// it quietly.
void writeAll(int fd, const std::string& s)
{
    std::size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}
} // namespace

StepLog::StepLog(const std::string& path, std::uint64_t seed, std::size_t keep)
    : m_path(path), m_seed(seed), m_keep(keep)
{
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    note("seed " + std::to_string(seed));
}

StepLog::~StepLog()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void StepLog::note(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_fd >= 0)
        writeAll(m_fd, line + "\n");
    // Lines are kept even when the log file could not be opened, so the report still has them.
    m_last.push_back(line);
    while (m_last.size() > m_keep)
        m_last.pop_front();
}

void StepLog::step(long number, const std::string& what)
{
    m_lastStep = number;
    note("#" + std::to_string(number) + " " + what);
}

void StepLog::dumpOnce(const char* why)
{
    // The thread that holds the lock may be the one that hangs or died:
    // wait a little for it, then read the lines anyway.
    bool locked = false;
    // At most 100 tries 10 ms apart, about one second.
    for (int i = 0; i < 100 && !(locked = m_mutex.try_lock()); ++i)
        ::usleep(10000);
    if (m_dumped) {
        if (locked)
            m_mutex.unlock();
        return;
    }
    m_dumped = true;
    std::string out = "\nmonkey: " + std::string(why) + " at step #" + std::to_string(m_lastStep) + " (seed "
        + std::to_string(m_seed) + "); last steps:\n";
    for (const auto& l : m_last)
        out += "  " + l + "\n";
    out += "monkey: all steps in " + m_path + "; replay with MONKEY_SEED=" + std::to_string(m_seed) + "\n";
    writeAll(2, out);
    if (locked)
        m_mutex.unlock();
}

} // namespace vandrel::monkey
