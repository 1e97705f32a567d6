#pragma once
// Every step of the run, written to a file as it starts (so a crash in the
// step still leaves it on disk) and the last ones kept in memory for the
// reports of a failing run.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace vandrel::monkey {

class StepLog {
public:
    StepLog(const std::string& path, std::uint64_t seed, std::size_t keep);
    ~StepLog();
    StepLog(const StepLog&) = delete;
    StepLog& operator=(const StepLog&) = delete;

    // A line of the log; numbered steps go through step().
    void note(const std::string& line);
    void step(long number, const std::string& what);

    long lastStep() const { return m_lastStep; }
    std::uint64_t seed() const { return m_seed; }
    const std::string& path() const { return m_path; }

    // Writes the kept lines to stderr with plain write(2) calls: callable from
    // a dying process or another thread. Prints once; later calls do nothing.
    void dumpOnce(const char* why);
    bool dumped() const { return m_dumped; }

private:
    std::string m_path;
    std::uint64_t m_seed;
    std::size_t m_keep;
    int m_fd = -1;
    std::mutex m_mutex;
    std::deque<std::string> m_last;
    volatile long m_lastStep = 0;
    volatile bool m_dumped = false;
};

} // namespace vandrel::monkey
