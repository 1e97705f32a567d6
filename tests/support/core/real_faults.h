#pragma once
// File-system faults made for real, for tests that run as the super-user
// (whom permission bits do not stop) as well as for ordinary users:
//   SmallTmpfs      a tmpfs of a few blocks mounted on a folder and filled
//                   to the last block, so that the next block written fails;
//   AsOrdinaryUser  while it lives, this thread's file accesses are checked
//                   as those of an ordinary user, so a folder without write
//                   permission refuses new files;
//   FileSizeLimit   while it lives, no write of the process goes past the
//                   given length (a quota or a full disk, as a write sees it).
// Each says why it could not be made, for the test's skip message.

#include <cstddef>
#include <string>

namespace vandrel::test {

class SmallTmpfs {
public:
    // Mounts a tmpfs of `bytes` on `folder`, which must exist and stay empty.
    SmallTmpfs(std::string folder, std::size_t bytes);
    // Unmounts, whatever the test did meanwhile.
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool ok() const { return m_mounted; }
    const std::string& why() const { return m_why; }
    // Writes a filler file until the disk is full; false when it could not.
    bool fill();

private:
    std::string m_folder;
    bool m_mounted = false;
    std::string m_why;
};

class AsOrdinaryUser {
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    bool ok() const { return m_ok; }
    const std::string& why() const { return m_why; }

private:
    bool m_ok = false;
    bool m_switched = false;
    std::string m_why;
};

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
    unsigned long long m_saved = 0;
    void (*m_handler)(int) = nullptr;
};

} // namespace vandrel::test
