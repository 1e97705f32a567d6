// The recent-file items of the File menu.
#include "codeplan_rig.h"

#include "image/data_file.h"
#include "image/defaults.h"

#include <QDir>
#include <QFile>

namespace vandrel::test {
namespace {

// Works on the controller through CodeplanRig instead of a full window. The slots are kept in
// rig.settings, and the menu items show them after a refresh.
class RecentMenuTest : public ::testing::Test {
protected:
    void SetUp() override { rig.load(); }

    // Writes a real data file, so that opening it succeeds. digitTime is stored in the file and
    // lets a test tell which codeplan was loaded.
    QString writeCodeplan(const QString& name, int digitTime = 5)
    {
        CodeplanImage image;
        resetImageBeforeDecode(image);
        image.m_GlobalSettings[7] = static_cast<Byte>(digitTime);
        const auto bytes = writeDataFile(image);
        const QString p = rig.path(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        return p;
    }
    // Changes only the settings; the menu follows once RefreshRecentFileMenu() is called.
    void setSlot(int i, const QString& value)
    {
        rig.settings.set("Recent Files", "RecentFile" + std::to_string(i), value.toStdString());
    }
    // Captions of the shown items, "" for a hidden one.
    QStringList shownItems() const
    {
        QStringList out;
        // Slots are numbered from 1, so slot i ends up at position i - 1 of the result.
        for (int i = 1; i <= 4; ++i) {
            QAction* item = rig.mnuRecentFile[static_cast<std::size_t>(i)];
            out << (item->isVisible() ? item->text() : QString());
        }
        return out;
    }

    CodeplanRig rig;
};

TEST_F(RecentMenuTest, ItemsFollowThePresentSlots)
{
    EXPECT_EQ(shownItems(), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(rig.seperator4->isVisible()); // shown even when the list is empty

    setSlot(1, "/data/a.QDA");
    // "No File" and an empty value both count as an empty slot.
    setSlot(2, "No File");
    setSlot(3, "/data/c.QDB");
    setSlot(4, "");
    rig.controller->RefreshRecentFileMenu();
    // The number in a caption is the slot's own: the third item keeps its 3 although the second is
    // hidden.
    EXPECT_EQ(shownItems(), (QStringList{" 1 /data/a.QDA", "", " 3 /data/c.QDB", ""}));
    EXPECT_TRUE(rig.seperator4->isVisible());

    setSlot(3, "");
    rig.controller->RefreshRecentFileMenu();
    EXPECT_EQ(shownItems(), (QStringList{" 1 /data/a.QDA", "", "", ""}));
}

TEST_F(RecentMenuTest, OpeningFilesInTurnKeepsTheLastFour)
{
    QStringList paths;
    for (const char* name : {"A.QDA", "B.QDA", "C.QDA", "D.QDA", "E.QDA"}) {
        paths << writeCodeplan(name);
        // The answer must be queued before the click, which opens the dialog and reads it.
        rig.dialogs.answer(paths.back());
        rig.controller->mnuFileOpen_Click();
    }
    // Newest first. Five files went through four slots, so A, the first one opened, has dropped
    // out.
    EXPECT_EQ(shownItems(), (QStringList{" 1 " + paths[4], " 2 " + paths[3], " 3 " + paths[2], " 4 " + paths[1]}));

    // Choosing an entry opens it and moves it to the top.
    rig.controller->mnuRecentFile_Click(3);
    EXPECT_EQ(rig.m_FileName, paths[2]);
    EXPECT_EQ(rig.caption(), CodeplanController::captionForFile(paths[2]));
    // C moves from slot 3 to slot 1, E and D each move down by one, and B in slot 4 stays where it
    // was.
    EXPECT_EQ(shownItems(), (QStringList{" 1 " + paths[2], " 2 " + paths[4], " 3 " + paths[3], " 4 " + paths[1]}));
    EXPECT_TRUE(rig.messages.shown().empty());
}

TEST_F(RecentMenuTest, ChoosingAFileThatIsGoneRemovesIt)
{
    const QString a = writeCodeplan("A.QDA");
    const QString c = writeCodeplan("C.QDA");
    const QString d = writeCodeplan("D.QDA");
    setSlot(1, a);
    // This file is never written, so opening it must fail.
    setSlot(2, rig.path("B.QDA"));
    setSlot(3, c);
    setSlot(4, d);
    rig.controller->RefreshRecentFileMenu();

    rig.controller->mnuRecentFile_Click(2);
    EXPECT_EQ(rig.messages.texts(), QStringList{"File has been damaged!"});
    // The file name is taken over even though the open failed.
    EXPECT_EQ(rig.m_FileName, rig.path("B.QDA"));
    // The later entries close the gap: C moves from slot 3 to 2, D from 4 to 3, and slot 4 becomes
    // empty.
    EXPECT_EQ(shownItems(), (QStringList{" 1 " + a, " 2 " + c, " 3 " + d, ""}));
}

TEST_F(RecentMenuTest, PathWithAnAmpersandOpensAsListed)
{
    // QFile does not create missing directories, so the folder has to exist before the codeplan is
    // written.
    QDir(rig.dir.path()).mkdir("R&D");
    const QString path = writeCodeplan("R&D/plan.QDA", 20);
    setSlot(1, path);
    rig.controller->RefreshRecentFileMenu();
    // Qt reads a single & in a menu text as an access key, so it is doubled for display. The file
    // must therefore be opened by the stored path and not by the caption.
    EXPECT_EQ(rig.mnuRecentFile[1]->text(), " 1 " + QString(path).replace("&", "&&"));

    rig.controller->mnuRecentFile_Click(1);
    EXPECT_EQ(rig.m_FileName, path);
    // A digit time of 20 shows as 200ms, so the file's contents were loaded and not just its name.
    EXPECT_EQ(rig.radio(7)->currentText(), "200ms");
}

TEST_F(RecentMenuTest, HiddenOrUnknownItemsDoNothing)
{
    setSlot(1, "/data/a.QDA");
    rig.controller->RefreshRecentFileMenu();
    // 0 lies below the range of slots, 2 is an empty slot whose item is hidden, and 5 lies above
    // the range.
    for (int index : {0, 2, 5}) {
        rig.controller->mnuRecentFile_Click(index);
        EXPECT_TRUE(rig.messages.shown().empty()) << index;
        EXPECT_TRUE(rig.m_FileName.isEmpty()) << index;
    }
    EXPECT_EQ(shownItems().value(0), " 1 /data/a.QDA"); // the empty path removed nothing
}

} // namespace
} // namespace vandrel::test
