/*
 * Checks the file writers and the whole-file reader against real files, each test in a temporary
 * folder of its own. The tests look at the result returned, at the bytes on disk and at the folder
 * listing, which would show a temporary file left behind. Where a test changes process limits or
 * file permissions, it puts them back before it checks the outcome.
 */
#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace vandrel;

namespace {
// A file that cannot be opened reads as empty, so a comparison with non-empty bytes also fails
// when the file is gone.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(AtomicFile, WriteReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.QDA"));
    ASSERT_TRUE(writeFileAtomically(path, QByteArray(713, 'x')).ok);
    // Three bytes over 713: a writer that did not cut the old contents off would leave 710 of them
    // behind.
    const std::vector<std::uint8_t> shorter = {1, 2, 3};
    ASSERT_TRUE(writeFileAtomically(path, shorter).ok);
    EXPECT_EQ(contents(path), QByteArray("\x01\x02\x03"));
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.QDA")});
}

TEST(AtomicFile, FailedWriteReportsWhyAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(writeFileAtomically(file, QByteArray("x")).ok);
    // The parent in this path is a plain file, so no file can be made under it, whatever rights
    // the test runs with.
    const WriteResult r = writeFileAtomically(file + QStringLiteral("/a.QDA"), QByteArray("y"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}

#ifdef Q_OS_LINUX
// A write that breaks off part-way (here: the file-size limit) keeps the old
// file whole; the settings writer, which can rewrite in place, does not do so
// once its temporary file was made.
TEST(AtomicFile, WriteThatBreaksOffKeepsTheOldFile)
{
    using Writer = WriteResult (*)(const QString&, const QByteArray&);
    // The casts pick the QByteArray overload, so both writers go through the same steps.
    for (Writer write : {Writer(&writeFileAtomically), Writer(&writeFileAtomicallyOrInPlace)}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.QDA"));
        const QByteArray old(100, 'o');
        ASSERT_TRUE(write(path, old).ok);

        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Going over the limit raises SIGXFSZ, which by default ends the process; with the signal
        // ignored the write fails with an error that the writer can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // 200 lies between the old 100 bytes and the new 713, so the write starts well and breaks
        // off part-way. Only the soft limit is lowered, since a process without privileges could
        // not raise the hard one again.
        limited.rlim_cur = 200;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const WriteResult r = write(path, QByteArray(713, 'n'));
        // The limit holds for the whole process, so it is lifted before the checks, which may
        // write to a log file themselves.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(r.ok);
        EXPECT_EQ(contents(path).size(), old.size());
        EXPECT_EQ(contents(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.QDA")});
    }
}
#endif

TEST(AtomicFile, ReadTellsMissingFromUnreadable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.QDA"));
    EXPECT_EQ(readWholeFile(path).status, ReadStatus::Missing);
    EXPECT_EQ(readWholeFile(QString()).status, ReadStatus::Missing);
    EXPECT_EQ(readWholeFile(dir.path()).status, ReadStatus::Missing); // a folder is no data file

    ASSERT_TRUE(writeFileAtomically(path, QByteArray("abcdef")).ok);
    const ReadResult r = readWholeFile(path);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.bytes, QByteArray("abcdef"));
    // The second argument caps the bytes read: 4 of the 6 come back.
    EXPECT_EQ(readWholeFile(path, 4).bytes, QByteArray("abcd"));
    EXPECT_EQ(toByteVector(r.bytes).size(), 6u);

    QFile::setPermissions(path, QFileDevice::Permissions());
    const ReadResult locked = readWholeFile(path);
    // Restored before the skip or any check can leave the test.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (locked.ok())
        GTEST_SKIP() << "running with rights that ignore file permissions";
    EXPECT_EQ(locked.status, ReadStatus::Unreadable);
    EXPECT_FALSE(locked.error.isEmpty());
}
