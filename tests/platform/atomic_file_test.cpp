#include "platform/atomic_file.h"
#include "support/core/real_faults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <vector>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace vandrel;
using vandrel::test::AsOrdinaryUser;
using vandrel::test::FileSizeLimit;
using vandrel::test::SmallTmpfs;

namespace {
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes that differ from place to place, so a shifted or mixed file shows.
QByteArray pattern(qsizetype size, char seed)
{
    QByteArray b(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char(seed + i % 61);
    return b;
}

// While it lives no temporary file can be made beside any target, as in a
// folder the user may not create files in.
struct NoTemporaryFiles {
    NoTemporaryFiles() { setTemporaryFileGate([](const QString&) { return false; }); }
    ~NoTemporaryFiles() { setTemporaryFileGate({}); }
};

struct WriteFault {
    explicit WriteFault(InPlaceWriteFault f) { setInPlaceWriteFault(std::move(f)); }
    ~WriteFault() { setInPlaceWriteFault({}); }
};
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
    const WriteResult r = writeFileAtomically(file + QStringLiteral("/a.QDA"), QByteArray("y"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}

#ifdef Q_OS_LINUX
// A write that breaks off part-way (here: the file-size limit) keeps the old
// file whole: the temporary file of a replace, and the new length that an
// in-place rewrite takes up before it overwrites a byte.
TEST(AtomicFile, WriteThatBreaksOffKeepsTheOldFile)
{
    using Writer = WriteResult (*)(const QString&, const QByteArray&);
    const struct {
        Writer write;
        bool temporaryFiles;
    } cases[] = {{&writeFileAtomically, true}, {&writeFileAtomicallyOrInPlace, true}, {&writeFileAtomicallyOrInPlace, false}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.QDA"));
        const QByteArray old = pattern(100, 'o');
        ASSERT_TRUE(c.write(path, old).ok);

        WriteResult r;
        {
            FileSizeLimit limit(200);
            ASSERT_TRUE(limit.ok());
            std::optional<NoTemporaryFiles> inPlace;
            if (!c.temporaryFiles)
                inPlace.emplace();
            r = c.write(path, pattern(713, 'n'));
        }

        EXPECT_FALSE(r.ok) << c.temporaryFiles;
        EXPECT_EQ(contents(path), old) << c.temporaryFiles;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.QDA")});
    }
}

// On a really full disk: a replace cannot be made, an in-place rewrite that
// needs more room fails with the old file untouched, and one that fits in
// the old file's room is written, with or without a temporary file beside.
TEST(AtomicFile, RewriteOnAFullDiskKeepsTheOldFileOrFitsInIt)
{
    const qsizetype oldSize = 5000; // two blocks
    const struct {
        qsizetype newSize;
        bool temporaryFiles;
        bool written;
    } cases[] = {{9000, true, false}, {9000, false, false}, {5000, false, true},
                 {3000, false, true}, {3000, true, true},   {4097, true, true}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString mountPoint = dir.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkdir(mountPoint));
        SmallTmpfs disk(mountPoint.toStdString(), 64 * 1024);
        if (!disk.ok())
            GTEST_SKIP() << disk.why();
        const QString path = mountPoint + QStringLiteral("/Vandrel.ini");
        const QByteArray old = pattern(oldSize, 'a');
        ASSERT_TRUE(writeFileAtomically(path, old).ok);
        ASSERT_TRUE(disk.fill());
        ASSERT_FALSE(writeFileAtomically(path, pattern(c.newSize, 'n')).ok);
        EXPECT_EQ(contents(path), old);

        const QByteArray wanted = pattern(c.newSize, 'n');
        WriteResult r;
        {
            std::optional<NoTemporaryFiles> inPlace;
            if (!c.temporaryFiles)
                inPlace.emplace();
            r = writeFileAtomicallyOrInPlace(path, wanted);
        }
        const std::string row = std::to_string(c.newSize) + (c.temporaryFiles ? " beside" : " in place");
        EXPECT_EQ(r.ok, c.written) << row;
        EXPECT_EQ(contents(path), c.written ? wanted : old) << row;
        EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files),
                  (QStringList{QStringLiteral("filler"), QStringLiteral("Vandrel.ini")}))
            << row;
    }
}
#endif

// An in-place rewrite whose write breaks off, wherever it does, puts the old
// bytes back: the file is the old one byte for byte, at its old length.
TEST(AtomicFile, InPlaceWriteThatBreaksOffPutsTheOldBytesBack)
{
    const struct {
        qsizetype newSize;
        qint64 breakAt;   // the write starting here breaks off
        qint64 reaching;  // after this many bytes
    } cases[] = {
        {713, 0, 0},      {713, 0, 500},  {713, 0, 712}, // the overwrite, same length
        {2256, 0, 1000},  {2256, 1890, 200},             // longer: the overwrite, the new end
        {1890, 0, 1889},                                 // shorter: the overwrite before the cut
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vandrel.ini"));
        const QByteArray old = pattern(c.newSize == 1890 ? 2256 : c.newSize == 2256 ? 1890 : 713, 'o');
        ASSERT_TRUE(writeFileAtomically(path, old).ok);

        bool brokeOff = false;
        WriteResult r;
        {
            NoTemporaryFiles inPlace;
            WriteFault fault([&](qint64 offset, qint64 length) {
                if (brokeOff || offset != c.breakAt)
                    return length;
                brokeOff = true;
                return c.reaching;
            });
            r = writeFileAtomicallyOrInPlace(path, pattern(c.newSize, 'n'));
        }
        const std::string row = std::to_string(c.newSize) + "@" + std::to_string(c.breakAt);
        EXPECT_TRUE(brokeOff) << row;
        EXPECT_FALSE(r.ok) << row;
        EXPECT_FALSE(r.error.isEmpty()) << row;
        EXPECT_EQ(contents(path), old) << row;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Vandrel.ini")}) << row;
    }
}

// In place, nothing is created: a target that was not there stays away.
TEST(AtomicFile, InPlaceRewriteCreatesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.QDA"));
    NoTemporaryFiles inPlace;
    EXPECT_FALSE(writeFileAtomicallyOrInPlace(path, QByteArray("x")).ok);
    EXPECT_FALSE(QFile::exists(path));
}

#ifdef Q_OS_LINUX
// A named pipe is refused at once, read or written; were it opened, the call
// would wait for another program. Should it wait, a writer lets it go.
TEST(AtomicFile, ANamedPipeIsNoFileAndDoesNotBlock)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("x.QDA"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const auto unblocked = [&fifo](auto call) {
        auto done = std::async(std::launch::async, call);
        int reader = -1;
        if (done.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
            ADD_FAILURE() << "blocked on the named pipe";
            // A writer that leaves at once ends a read; a reader that stays takes a write.
            if (const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
            reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        }
        auto result = done.get();
        if (reader >= 0)
            ::close(reader);
        return result;
    };

    const ReadResult read = unblocked([&] { return readWholeFile(fifo); });
    EXPECT_EQ(read.status, ReadStatus::Unreadable);
    EXPECT_FALSE(read.error.isEmpty());
    NoTemporaryFiles inPlace;
    EXPECT_FALSE(unblocked([&] { return writeFileAtomicallyOrInPlace(fifo, QByteArray("x")); }).ok);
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
    EXPECT_EQ(readWholeFile(path, 4).bytes, QByteArray("abcd"));
    EXPECT_EQ(toByteVector(r.bytes).size(), 6u);

    // A file nobody may read, in a folder anyone may enter.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ExeOther);
    QFile::setPermissions(path, QFileDevice::Permissions());
    ReadResult locked;
    {
        AsOrdinaryUser user;
        if (!user.ok())
            GTEST_SKIP() << user.why();
        locked = readWholeFile(path);
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(locked.status, ReadStatus::Unreadable);
    EXPECT_FALSE(locked.error.isEmpty());
}
