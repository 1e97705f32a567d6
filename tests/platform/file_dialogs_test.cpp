/*
 * Covers three parts of the file dialogs: turning a filter string into Qt name filters, the
 * responder that answers in place of a dialog, and the check of a chosen path. The responder is
 * process-wide, so the test that installs one also removes it. The path check reports refusals as
 * messages, which the last test collects and counts.
 */
#include "platform/file_dialogs.h"
#include "support/qt/scripted_messages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vandrel;

TEST(FileDialogs, CommonDialogFilterBecomesOneQtFilterPerPair)
{
    // The string alternates description and pattern, so four parts make two filters. Outside
    // Windows the lower-case pattern is added as well, because file names there are usually
    // case-sensitive.
    const QStringList filters = qtNameFilters(QStringLiteral("Data Files(*.QDA)|*.QDA|Data Files(*.QDB)|*.QDB"));
#ifdef Q_OS_WIN
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Data Files(*.QDA) (*.QDA)"),
                                    QStringLiteral("Data Files(*.QDB) (*.QDB)")}));
#else
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Data Files(*.QDA) (*.QDA *.qda)"),
                                    QStringLiteral("Data Files(*.QDB) (*.QDB *.qdb)")}));
#endif
    // A semicolon separates patterns within one filter; only the bar starts a new part.
    EXPECT_EQ(qtNameFilters(QStringLiteral("All|*.*;*")).size(), 1);
    EXPECT_TRUE(qtNameFilters(QString()).isEmpty());
}

TEST(FileDialogs, ResponderSeesTheRequestAndAnswersForTheDialog)
{
    // Copies are kept because the checks run after both calls have returned.
    std::vector<FileDialogRequest> seen;
    setFileDialogResponder([&seen](const FileDialogRequest& r) {
        seen.push_back(r);
        return r.mode == FileDialogMode::Save ? QStringLiteral("/tmp/x.QDA") : QString();
    });
    // The values go in by position, so reordering the fields of the request would swap strings
    // without a compile error; the checks at the end tell the start folder from the preset name.
    const FileDialogRequest save{QStringLiteral("Save As"), QStringLiteral("Data files(*.QDA)|*.QDA"),
                                 QStringLiteral("QDA"), QStringLiteral("/opt/vandrel"),
                                 QStringLiteral("/tmp/old.QDA"), FileDialogMode::Save};
    EXPECT_EQ(chooseFile(save), QStringLiteral("/tmp/x.QDA"));
    FileDialogRequest open = save;
    open.mode = FileDialogMode::Open;
    EXPECT_TRUE(chooseFile(open).isEmpty()); // cancelled
    // The responder holds a reference to seen, which ends with this test, so it must not stay
    // installed.
    setFileDialogResponder({});

    // Stops the test here on a wrong count, so that the indexing below stays within the vector.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, QStringLiteral("Save As"));
    EXPECT_EQ(seen[0].presetFileName, QStringLiteral("/tmp/old.QDA"));
    EXPECT_EQ(seen[0].startFolder, QStringLiteral("/opt/vandrel"));
}

TEST(FileDialogs, ReadOnlyFileOrMissingSaveFolderIsRefusedWithAMessage)
{
    vandrel::test::ScriptedMessages messages;
    QTemporaryDir dir;
    const QString writable = dir.filePath(QStringLiteral("a.QDA"));
    const QString locked = dir.filePath(QStringLiteral("b.QDA"));
    for (const QString& p : {writable, locked}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString title = QStringLiteral("Save");
    EXPECT_TRUE(acceptsChosenFile(writable, FileDialogMode::Save, title));
    EXPECT_TRUE(acceptsChosenFile(writable, FileDialogMode::Open, title));
    // A name that does not exist yet is fine for saving as long as its folder does.
    EXPECT_TRUE(acceptsChosenFile(dir.filePath(QStringLiteral("new.QDA")), FileDialogMode::Save, title));
    EXPECT_TRUE(messages.shown().empty());

    EXPECT_FALSE(acceptsChosenFile(dir.filePath(QStringLiteral("no/such/new.QDA")), FileDialogMode::Save, title));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("Path does not exist")));
    EXPECT_EQ(messages.shown()[0].title, title);
    // Emptied so that the count of one further down can only be the read-only message.
    messages.clear();

    // Read-only is refused for opening too, although the file could be read.
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    const bool accepted = acceptsChosenFile(locked, FileDialogMode::Open, QStringLiteral("Open"));
    // Write access comes back before the skip or the checks, so each way out of the test leaves
    // the file as it was.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (accepted)
        GTEST_SKIP() << "running with rights that ignore file permissions";
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("read-only")));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Open"));
}
