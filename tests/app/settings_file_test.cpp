// The main window against a real "Vandrel.ini" in its program folder.
#include "app/main_window.h"
#include "platform/atomic_file.h"
#include "platform/file_dialogs.h"
#include "support/core/real_faults.h"
#include "support/qt/scripted_messages.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

class SettingsFile : public ::testing::Test {
protected:
    // The per-user path must be redirected before a window is made, because setPath() does not
    // affect QSettings objects that already exist.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("user")));
    }
    QString iniPath() const { return m_dir.filePath(QStringLiteral("Vandrel.ini")); }
    // Opening with WriteOnly replaces an earlier file, and f closes at the end of the helper, so a
    // window loaded afterwards reads the whole text.
    void writeIni(const QByteArray& text)
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A file that cannot be opened reads as an empty string, so a contains() check on it fails.
    QString readIni() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The window is loaded but not shown. Settings are read here, so a test writes its file before
    // this call.
    std::unique_ptr<MainWindow> loaded()
    {
        auto w = std::make_unique<MainWindow>(m_dir.path());
        w->Form_Load();
        return w;
    }

    // Declared first and so destroyed last: the folder outlives the scripted messages and the
    // windows the tests hold.
    QTemporaryDir m_dir;
    ScriptedMessages m_messages;
};

TEST_F(SettingsFile, AbsentFileGivesPortOne)
{
    auto w = loaded();
    EXPECT_EQ(w->settingsFilePath(), iniPath());
    EXPECT_EQ(w->statusPanelText(2), QStringLiteral("COM 1"));
    EXPECT_TRUE(w->m_FileName.isEmpty());
}

TEST_F(SettingsFile, NamesInOtherLetterCaseAreFound)
{
    writeIni("[comm port]\r\ncommon port=5\r\n");
    // The temporary window lives until the whole comparison is done.
    EXPECT_EQ(loaded()->statusPanelText(2), QStringLiteral("COM 5"));
}

TEST_F(SettingsFile, EmptyPortValueGivesPortOne)
{
    // The key is there but has no value, which must give the same port as an absent file, not 0.
    writeIni("[Comm Port]\r\nCommon Port=\r\n");
    EXPECT_EQ(loaded()->m_CommPort, 1);
}

TEST_F(SettingsFile, CancelledCloseHasAlreadyWrittenPortAndFile)
{
    writeIni("[Recent Files]\r\nRecentFile1=/data/x.QDA\r\n");
    auto w = loaded();
    w->m_CommPort = 7;
    w->m_FileName = QStringLiteral("/data/x.QDA");
    w->markModified();
    // Answers the question that closing asks because of markModified(); it has to be in the script
    // before close() is called.
    m_messages.answer(MsgAnswer::Cancel);
    EXPECT_FALSE(w->close());

    // Read from the disk while the window is still open: port 7 and the file name were stored
    // although the close was refused.
    QSettings ini(iniPath(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("Comm Port/Common Port")).toString(), QStringLiteral("7"));
    EXPECT_EQ(ini.value(QStringLiteral("File Name/Default File")).toString(), QStringLiteral("/data/x.QDA"));
    // Other lines are kept.
    EXPECT_TRUE(readIni().contains(QStringLiteral("RecentFile1=/data/x.QDA")));
}

TEST_F(SettingsFile, CloseWithNoFileWritesAnEmptyDefaultFile)
{
    auto w = loaded();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(readIni().contains(QStringLiteral("Default File=")));
    EXPECT_TRUE(readIni().contains(QStringLiteral("Common Port=1")));
}

// An installed program folder the user may not create files in, with a
// settings file made writable for them: the settings are still kept.
TEST_F(SettingsFile, AWritableFileInAFolderWithoutTemporaryFilesKeepsTheSettings)
{
    writeIni("[Comm Port]\r\nCommon Port=5\r\n");
    // Refuses a temporary file for the settings file only; a.QDA can still be saved in the usual
    // way.
    setTemporaryFileGate([this](const QString& target) { return target != iniPath(); });
    const QString data = m_dir.filePath(QStringLiteral("a.QDA"));
    // The window has no file name yet, so Save asks for one and gets this path. The responder
    // refers to data and is removed before data goes out of scope.
    setFileDialogResponder([&data](const FileDialogRequest&) { return data; });
    auto w = loaded();
    w->mnuFileSave->trigger();
    EXPECT_TRUE(w->close());
    setFileDialogResponder({});
    setTemporaryFileGate({});

    EXPECT_TRUE(QFile::exists(data));
    // Saving appends the recent file, closing appends the default file, and the section that was
    // there stays first. The single arg() fills both %1 places.
    EXPECT_EQ(readIni(), QStringLiteral("[Comm Port]\r\nCommon Port=5\r\n"
                                        "[Recent Files]\r\nRecentFile1=%1\r\n"
                                        "[File Name]\r\nDefault File=%1\r\n")
                             .arg(data));
}

#ifdef Q_OS_LINUX
// The program folder is not writable, the settings file is, and writes stop
// at its present length (a file-size limit; a full disk or a quota alike):
// the rewrite on closing fails and the file is the old one, byte for byte.
TEST_F(SettingsFile, ARewriteThatCannotGrowOnClosingKeepsTheOldFile)
{
    QByteArray old = "[Comm Port]\r\nCommon Port=1\r\n[File Name]\r\nDefault File=\r\n[Notes]\r\n";
    // Each line is 25 bytes thanks to the three-digit number. The opening is 65 bytes, so the loop
    // stops after 86 lines at 65 + 86 * 25 = 2215.
    for (int i = 1; old.size() < 2200; ++i)
        old += QStringLiteral("Key%1=value number %1\r\n").arg(i, 3, 10, QLatin1Char('0')).toUtf8();
    // Fills up to the exact size: 2256 - 2215 - 4 = 37 dashes, the 4 being "; " and the line end.
    old += "; " + QByteArray(2256 - old.size() - 4, '-') + "\r\n";
    ASSERT_EQ(old.size(), 2256);
    writeIni(old);
    using P = QFileDevice;
    const auto readAndEnter = P::ReadOwner | P::ReadGroup | P::ReadOther | P::ExeOwner | P::ExeGroup | P::ExeOther;
    QFile::setPermissions(m_dir.path(), readAndEnter);
    QFile::setPermissions(iniPath(), P::ReadOwner | P::WriteOwner | P::ReadOther | P::WriteOther);

    auto w = loaded();
    // "12" is one byte longer than "1" and the path adds 42 to an empty value, so the new text
    // needs 2299 bytes and cannot fit under the limit.
    w->m_CommPort = 12;
    w->m_FileName = QStringLiteral("/srv/shared/codeplans/site-7/handhelds.QDA");
    {
        AsOrdinaryUser user;
        if (!user.ok())
            GTEST_SKIP() << user.why();
        // Equal to the present length, so the old content can still be written in full but nothing
        // longer.
        FileSizeLimit limit(2256);
        ASSERT_TRUE(limit.ok());
        // A failed settings write neither keeps the window open nor, as checked below, shows a
        // message.
        EXPECT_TRUE(w->close());
    }
    // Write permission is given back so that the temporary folder can be emptied and removed.
    QFile::setPermissions(m_dir.path(), readAndEnter | P::WriteOwner);
    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(readIni().toUtf8(), old);
    // No temporary or backup file may be left behind. QDir::Files leaves out directories such as
    // "user".
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Vandrel.ini")});
}
#endif

} // namespace
} // namespace vandrel::test
