/*
 * Checks reading and writing of an INI-style settings file by comparing ProfileFile's answers with
 * the raw bytes on disk. A test usually lays down exact bytes, reads or writes single keys through
 * ProfileFile, then looks at the whole file again, so that stray changes to other lines show up.
 * Further tests put obstacles in the way: folders without write permission, a named pipe, or a
 * folder where the file should be. Those that depend on permissions act as an ordinary user and
 * are skipped where that is not possible.
 */
#include "platform/profile_file.h"

#include "platform/atomic_file.h"
#include "support/core/real_faults.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace vandrel;
using vandrel::test::AsOrdinaryUser;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder of its
// own and no settings file in it.
class ProfileFileTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("Vandrel.ini")); }

    // The local QFile closes on return, which flushes the bytes before a ProfileFile reads them. A
    // failed ASSERT here leaves only this helper; the calling test goes on.
    void writeRaw(const QByteArray& content) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // An empty result can mean an empty file or one that could not be opened.
    QByteArray readRaw() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ProfileFileTest, ReadsValuesAsTheProfileFunctionsReturnThem)
{
    // Line ends are mixed on purpose, and blanks stand around a section name, a key and a value;
    // none of them may reach the result. The section for the port appears twice in different
    // letter case, with 5 first and 9 later.
    writeRaw("; settings\n"
             "[comm port]\n"
             "common port=5\n"
             "[File Name]\r\n"
             "Default File=\r\n"
             "  [ Recent Files ]  \n"
             "RecentFile1 =  /d/a.QDA  \n"
             "RecentFile2=\"/d/b c.QDA\"\n"
             "RecentFile3='x'\n"
             "RecentFile4=\"unbalanced\n"
             "no equals sign here\n"
             "[Comm Port]\n"
             "Common Port=9\n");
    const ProfileFile ini(path());
    struct Case { const char* section; const char* key; const char* def; const char* expected; };
    // Only a matching pair of quotes is taken off: 'x' gives x, while the value with a single
    // opening quote keeps it. A line without an equals sign defines no key, so its lookup gives
    // the default. Defaults lose their trailing blanks too, as "No File  " shows.
    const Case cases[] = {
        {"Comm Port", "Common Port", "No Comm", "5"}, // other letter case; first section wins
        {"File Name", "Default File", "No File", ""}, // present but empty: not the default
        {"Recent Files", "RecentFile1", "No File", "/d/a.QDA"},
        {"recent files", "RECENTFILE2", "No File", "/d/b c.QDA"},
        {"Recent Files", "RecentFile3", "No File", "x"},
        {"Recent Files", "RecentFile4", "No File", "\"unbalanced"},
        {"Recent Files", "no equals sign here", "No File", "No File"},
        {"Recent Files", "RecentFile9", "No File  ", "No File"},
        {"Port Devices", "COM1", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.readString(c.section, c.key, c.def), c.expected) << c.section << "/" << c.key;
}

TEST_F(ProfileFileTest, MissingFileGivesDefaultsAndTheFirstWriteCreatesIt)
{
    // Constructing the object needs no file. The same object must later see its own writes.
    ProfileFile ini(path());
    EXPECT_EQ(ini.readString("Comm Port", "Common Port", "No Comm"), "No Comm");
    ASSERT_TRUE(ini.writeString("Comm Port", "Common Port", "3"));
    ASSERT_TRUE(ini.writeString("File Name", "Default File", ""));
    EXPECT_EQ(ini.readString("Comm Port", "Common Port", "No Comm"), "3");
    EXPECT_EQ(ini.readString("File Name", "Default File", "No File"), "");
    // With no earlier line ends to follow, lines end in a plain line feed, and sections stand in
    // the order they were first written.
    EXPECT_EQ(readRaw(), QByteArray("[Comm Port]\nCommon Port=3\n[File Name]\nDefault File=\n"));
}

TEST_F(ProfileFileTest, WriteChangesOnlyItsOwnLine)
{
    writeRaw("; kept comment\r\n"
             "[Comm Port]\r\n"
             "common port=1\r\n"
             "\r\n"
             "[Recent Files]\r\n"
             "RecentFile1=/d/a.QDA\r\n"
             "\r\n"
             "[Other]\r\n"
             "x = y \r\n");
    ProfileFile ini(path());
    // Section and key are found whatever their letter case. The section header keeps its spelling,
    // but the key line is written anew with the caller's: "common port=1" becomes "Common Port=7".
    ASSERT_TRUE(ini.writeString("COMM PORT", "Common Port", "7"));
    // A new key goes straight after the last entry of its section, before the blank line that
    // separates it from the next one.
    ASSERT_TRUE(ini.writeString("Recent Files", "RecentFile2", "/d/b.QDA"));
    // A section that does not exist yet is added at the end, with the CR LF line ends the file
    // already uses.
    ASSERT_TRUE(ini.writeString("Port Devices", "COM3", "/dev/ttyS0"));
    EXPECT_EQ(readRaw(), QByteArray("; kept comment\r\n"
                                    "[Comm Port]\r\n"
                                    "Common Port=7\r\n"
                                    "\r\n"
                                    "[Recent Files]\r\n"
                                    "RecentFile1=/d/a.QDA\r\n"
                                    "RecentFile2=/d/b.QDA\r\n"
                                    "\r\n"
                                    "[Other]\r\n"
                                    "x = y \r\n"
                                    "[Port Devices]\r\n"
                                    "COM3=/dev/ttyS0\r\n"));
}

TEST_F(ProfileFileTest, LongValuesComeBackCutTo254Characters)
{
    ProfileFile ini(path());
    const std::string ascii(300, 'a');
    std::string umlauts;
    // The 300 characters take 600 bytes. A cut at 254 bytes would leave only 127 of them, so the
    // size of 254 checked below proves that characters are counted.
    for (int i = 0; i < 300; ++i) umlauts += "\xC3\xA4"; // two bytes, one character
    ASSERT_TRUE(ini.writeString("Recent Files", "RecentFile1", ascii));
    ASSERT_TRUE(ini.writeString("Recent Files", "RecentFile2", umlauts));
    // Exactly at the limit: nothing may be cut.
    ASSERT_TRUE(ini.writeString("Recent Files", "RecentFile3", std::string(254, 'b')));
    EXPECT_EQ(ini.readString("Recent Files", "RecentFile1", ""), std::string(254, 'a'));
    EXPECT_EQ(QString::fromStdString(ini.readString("Recent Files", "RecentFile2", "")).size(), 254);
    EXPECT_EQ(ini.readString("Recent Files", "RecentFile3", ""), std::string(254, 'b'));
    // The limit holds for a default that is handed back as well, not just for stored values.
    EXPECT_EQ(ini.readString("X", "Y", std::string(300, 'd')), std::string(254, 'd'));
}

TEST_F(ProfileFileTest, RefusedWritesLeaveTheFileAsItWas)
{
    writeRaw("[Recent Files]\nRecentFile1=/d/a.QDA\n");
    ProfileFile ini(path());
    // A line break would smuggle in lines of its own.
    EXPECT_FALSE(ini.writeString("Recent Files", "RecentFile2", "/d/b.QDA\n[Comm Port]\nCommon Port=9"));
    // The equals sign parts key from value and the bracket ends a section name, so names
    // containing them could not be read back as written.
    EXPECT_FALSE(ini.writeString("Recent Files", "Recent=File", "x"));
    EXPECT_FALSE(ini.writeString("Recent] Files", "RecentFile2", "x"));
    EXPECT_EQ(readRaw(), QByteArray("[Recent Files]\nRecentFile1=/d/a.QDA\n"));
}

TEST_F(ProfileFileTest, UnwritablePlaceFailsTheWriteQuietly)
{
    // The folder "is" a regular file: nothing can be created below it.
    writeRaw("not a folder");
    // Reading below a regular file must act like reading a missing file: the default comes back.
    ProfileFile below(path() + QStringLiteral("/Vandrel.ini"));
    EXPECT_FALSE(below.writeString("Comm Port", "Common Port", "3"));
    EXPECT_EQ(below.readString("Comm Port", "Common Port", "No Comm"), "No Comm");

    // A read-only folder.
    const QString folder = m_dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The ordinary user has to pass through the temporary folder to reach the one inside it, hence
    // the right to enter for others.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ExeOther);
    // Nobody has write permission here, not even the owner. A superuser would not be held back by
    // that, which is why the write runs as an ordinary user.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ExeOther);
    bool written = false;
    {
        AsOrdinaryUser user;
        if (!user.ok())
            GTEST_SKIP() << user.why();
        // The result is kept in a variable declared outside the block, so the user object is gone
        // before permissions are restored and the result is checked.
        written = ProfileFile(folder + QStringLiteral("/Vandrel.ini")).writeString("Comm Port", "Common Port", "3");
    }
    // The owner gets write permission back so that the temporary folder can be cleared away.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(written);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Vandrel.ini")));
}

#ifdef Q_OS_UNIX
// A settings file made writable for its users in a folder they may not write
// to: no temporary file can be made beside it, so it is rewritten in place.
// Elsewhere the write still replaces the file whole.
TEST_F(ProfileFileTest, WritesInPlaceWhereNoTemporaryFileCanBeMadeBesideIt)
{
    // The inode tells the two ways of writing apart: a replaced file has a new one, a file
    // rewritten in place keeps its own. A failed stat gives 0.
    const auto inode = [](const QString& p) {
        struct stat st {};
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    writeRaw("[Comm Port]\nCommon Port=1\n");
    ProfileFile ini(path());

    const ino_t before = inode(path());
    ASSERT_TRUE(ini.writeString("Comm Port", "Common Port", "2"));
    EXPECT_NE(inode(path()), before); // replaced by the temporary file

    QStringList asked;
    // Returning false refuses the temporary file and so forces the in-place way. The list records
    // which target was asked about.
    setTemporaryFileGate([&asked](const QString& target) {
        asked << target;
        return false;
    });
    // Taken after the first write, which had already exchanged the file; both writes below must
    // keep this inode.
    const ino_t replaced = inode(path());
    // The outcome is stored and not asserted at once, so the gate is reset whether or not the
    // writes succeed.
    const bool written = ini.writeString("Comm Port", "Common Port", "3")
                         && ini.writeString("File Name", "Default File", "/d/a.QDA");
    // The gate outlives this test and refers to the local list, so it must be cleared before the
    // list goes away.
    setTemporaryFileGate({});
    EXPECT_TRUE(written);
    // value(0) gives an empty string for an empty list, so a gate that was never asked fails the
    // check without a crash.
    EXPECT_EQ(asked.value(0), path());
    EXPECT_EQ(readRaw(), QByteArray("[Comm Port]\nCommon Port=3\n[File Name]\nDefault File=/d/a.QDA\n"));
    EXPECT_EQ(inode(path()), replaced);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Vandrel.ini")});

    // The same with a real folder the user may not create files in.
    const QString folder = m_dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString inFolder = folder + QStringLiteral("/Vandrel.ini");
    {
        QFile f(inFolder);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Comm Port]\nCommon Port=1\n");
    }
    // Everyone may read and enter, but nobody may write; the owner's write permission is added
    // separately where it is needed.
    const auto all = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
                     | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile::setPermissions(m_dir.path(), all | QFileDevice::WriteOwner);
    QFile::setPermissions(folder, all);
    // The file itself is writable for others while its folder is not, which leaves rewriting in
    // place as the only way to save.
    QFile::setPermissions(inFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                        | QFileDevice::WriteOther);
    const ino_t installedInode = inode(inFolder);
    ProfileFile installed(inFolder);
    bool kept = false;
    {
        AsOrdinaryUser user;
        if (!user.ok())
            GTEST_SKIP() << user.why();
        kept = installed.writeString("Comm Port", "Common Port", "4");
    }
    QFile::setPermissions(folder, all | QFileDevice::WriteOwner);
    EXPECT_TRUE(kept);
    EXPECT_EQ(installed.readString("Comm Port", "Common Port", "No Comm"), "4");
    EXPECT_EQ(inode(inFolder), installedInode);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Vandrel.ini")});
}

// A named pipe in place of the file would block every read and write until
// another program opened it: it is refused like a file that cannot be read.
TEST_F(ProfileFileTest, ANamedPipeInPlaceOfTheFileIsRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0644), 0);
    ProfileFile ini(path());
    EXPECT_EQ(ini.readString("Comm Port", "Common Port", "No Comm"), "No Comm");
    EXPECT_FALSE(ini.writeString("Comm Port", "Common Port", "3"));
}
#endif

TEST_F(ProfileFileTest, AFolderInPlaceOfTheFileReadsAsMissingAndIsNotReplaced)
{
    // The write must fail without removing the folder, even though it is empty.
    ASSERT_TRUE(QDir().mkdir(path()));
    ProfileFile ini(path());
    EXPECT_EQ(ini.readString("Comm Port", "Common Port", "No Comm"), "No Comm");
    EXPECT_FALSE(ini.writeString("Comm Port", "Common Port", "3"));
    EXPECT_TRUE(QFileInfo(path()).isDir());
}
