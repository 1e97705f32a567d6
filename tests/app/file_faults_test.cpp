// The File commands with the fault made for real: a data file in a folder
// where no new file can be made, and a named pipe chosen to open.
#include "app_test_support.h"
#include "editors/channel_editor.h"
#include "image/data_file.h"
#include "image/defaults.h"
#include "support/core/real_faults.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vandrel::test {
namespace {

#ifdef Q_OS_LINUX

const QString kTitle = kProgramTitle;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray bytesOf(const std::vector<Byte>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

ino_t inode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t{0};
}

class FileFaults : public WindowTest {
protected:
    QString writeCodeplan(const QString& path, Byte digitTime)
    {
        CodeplanImage image;
        resetImageBeforeDecode(image);
        image.m_GlobalSettings[7] = digitTime;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytesOf(writeDataFile(image)));
        return path;
    }
    MainWindow& shown()
    {
        MainWindow& w = load();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        return w;
    }
    void ctrl(Qt::Key key) { QTest::keyClick(m_window.get(), key, Qt::ControlModifier); }
};

// An installed or shared folder: the user may read it but make no file in
// it, and a data file in it is writable for them. Save rewrites that file in
// place, from Ctrl+S and from Save As; where the file is not writable either,
// or the name is new, the save fails with its message.
TEST_F(FileFaults, SaveWhereNoNewFileCanBeMadeRewritesTheFileInPlace)
{
    using P = QFileDevice;
    const auto readAndEnter = P::ReadOwner | P::ReadGroup | P::ReadOther | P::ExeOwner | P::ExeGroup | P::ExeOther;
    const QString folder = m_dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString shared = writeCodeplan(folder + QStringLiteral("/shared.QDA"), 10);
    const QString locked = writeCodeplan(folder + QStringLiteral("/locked.QDA"), 20);
    QFile::setPermissions(m_dir.path(), readAndEnter | P::WriteOwner);
    QFile::setPermissions(folder, readAndEnter);
    QFile::setPermissions(shared, P::ReadOwner | P::WriteOwner | P::ReadOther | P::WriteOther);
    QFile::setPermissions(locked, P::ReadOwner | P::WriteOwner | P::ReadOther);
    const ino_t sharedInode = inode(shared);
    const QByteArray lockedBefore = bytesOf(locked);

    MainWindow& w = shown();
    {
        AsOrdinaryUser user;
        if (!user.ok())
            GTEST_SKIP() << user.why();

        m_fileAnswers = {shared};
        ctrl(Qt::Key_O);
        ASSERT_EQ(w.windowTitle(), kTitle + " - " + shared);
        QTest::mouseClick(w.m_ChannelEditor->chkCH[1], Qt::LeftButton);
        ASSERT_FALSE(w.DataSaved);
        ctrl(Qt::Key_S);
        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join("|").toStdString();
        EXPECT_TRUE(w.DataSaved);
        EXPECT_EQ(bytesOf(shared), bytesOf(writeDataFile(w.image())));

        QTest::mouseClick(w.m_ChannelEditor->chkCH[2], Qt::LeftButton);
        m_fileAnswers = {shared};
        w.mnuFileSaveAs->trigger();
        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join("|").toStdString();
        EXPECT_EQ(bytesOf(shared), bytesOf(writeDataFile(w.image())));
        EXPECT_EQ(bytesOf(shared).size(), 713);

        // A new name in that folder cannot be made.
        const QString fresh = folder + QStringLiteral("/new.QDA");
        m_fileAnswers = {fresh};
        w.mnuFileSaveAs->trigger();
        EXPECT_EQ(m_messages.texts(), QStringList{"File hasn't been saved. Please redo!"});
        EXPECT_FALSE(QFile::exists(fresh));

        // Neither a new file nor this one: the save fails, the file stays.
        m_messages.clear();
        m_fileAnswers = {locked};
        ctrl(Qt::Key_O);
        ASSERT_EQ(w.windowTitle(), kTitle + " - " + locked);
        QTest::mouseClick(w.m_ChannelEditor->chkCH[1], Qt::LeftButton);
        ctrl(Qt::Key_S);
        EXPECT_EQ(m_messages.texts(), QStringList{"File hasn't been saved. Please try again!"});
        EXPECT_FALSE(w.DataSaved);
        EXPECT_EQ(w.windowTitle(), kTitle + " - " + locked);
    }
    QFile::setPermissions(folder, readAndEnter | P::WriteOwner);
    EXPECT_EQ(bytesOf(locked), lockedBefore);
    EXPECT_EQ(inode(shared), sharedInode);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"locked.QDA", "shared.QDA"}));
}

// Should an open block on the pipe, a writer that comes and goes every few
// seconds lets it go, so that the test fails rather than hangs.
class PipeGuard {
public:
    explicit PipeGuard(const QString& fifo)
        : m_fifo(QFile::encodeName(fifo)), m_thread([this] {
              std::unique_lock<std::mutex> lock(m_mutex);
              while (!m_cv.wait_for(lock, std::chrono::seconds(3), [this] { return m_done; })) {
                  m_fired = true;
                  if (const int fd = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                      ::close(fd);
              }
          })
    {
    }
    ~PipeGuard()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
    bool fired() const { return m_fired; }

private:
    QByteArray m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};

// A named pipe called "x.QDA" is refused at once with the reader's message,
// from the Open dialog and from the recent list; the codeplan shown, with
// its unsaved edit, stays as it is.
TEST_F(FileFaults, ANamedPipeIsRefusedAtOnceAndTheShownCodeplanStays)
{
    const QString a = writeCodeplan(m_dir.filePath(QStringLiteral("a.QDA")), 10);
    const QString fifo = m_dir.filePath(QStringLiteral("x.QDA"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    m_pendingProfile->set("Recent Files", "RecentFile1", fifo.toStdString());

    MainWindow& w = shown();
    m_fileAnswers = {a};
    ctrl(Qt::Key_O);
    ASSERT_EQ(w.windowTitle(), kTitle + " - " + a);
    ASSERT_EQ(m_profile->value("Recent Files", "RecentFile2"), fifo.toStdString());
    QTest::mouseClick(w.m_ChannelEditor->chkCH[1], Qt::LeftButton);
    const bool edited = w.m_ChannelEditor->chkCH[1]->isChecked();
    ASSERT_FALSE(w.DataSaved);

    const struct {
        const char* way;
        std::function<void()> open;
    } ways[] = {
        {"Ctrl+O", [&] { m_fileAnswers = {fifo}; ctrl(Qt::Key_O); }},
        {"recent list", [&] { w.mnuRecentFile[2]->trigger(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        m_messages.clear();
        {
            PipeGuard guard(fifo);
            way.open();
            EXPECT_FALSE(guard.fired()) << "the open blocked on the named pipe";
        }
        EXPECT_EQ(m_messages.texts(), QStringList{"File has been damaged!"});
        ASSERT_FALSE(m_messages.shown().empty());
        EXPECT_EQ(m_messages.shown()[0].title, "Open File Error");
        EXPECT_EQ(w.windowTitle(), kTitle + " - " + a);
        EXPECT_EQ(w.m_ChannelEditor->chkCH[1]->isChecked(), edited);
        EXPECT_FALSE(w.DataSaved);
    }
}

#endif

} // namespace
} // namespace vandrel::test
