/*
 * Checks what the main window does with unsaved data, its settings and its stored placement when
 * it is asked to close. Some tests call Form_Unload directly and read its cancel argument, while
 * others go through close() or the Exit item so that a real close request runs. Answers to the
 * question and to the save dialog are queued in the fixture before the close starts, because the
 * question is answered while the close is still running. The results are then read back from
 * m_messages, m_profile and placement().
 */
#include "app_test_support.h"

#include "platform/twips.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace vandrel::test {
namespace {

using MainWindowUnload = WindowTest;

// Nothing was edited after load(), so the unload runs to its end without a message and leaves
// cancel at 0, which lets the window close.
TEST_F(MainWindowUnload, SavedCodeplanClosesWithoutAQuestion)
{
    MainWindow& w = load();
    std::int16_t cancel = 0;
    w.Form_Unload(cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(m_messages.shown().empty());
}

// One row of the table below: the answer given to the question, the file name given to the save
// dialog if it opens, and whether the window should then close.
struct AnswerCase {
    MsgAnswer answer;
    const char* saveAs;  // answer of the save dialog; "" cancels it
    bool closes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnswerCase. The row {Yes, "kept.QDA"} is printed as "Yes saving"; without this function a
// failure would show the raw bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << (c.answer == MsgAnswer::Yes ? "Yes" : c.answer == MsgAnswer::No ? "No" : "Cancel")
        << (*c.saveAs ? " saving" : "");
}

// WithParamInterface only adds GetParam(), so it can be combined with a fixture that is already a
// test. TestWithParam would bring in a second Test base.
class CloseQuestion : public WindowTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(CloseQuestion, AnswerDecidesWhetherTheWindowCloses)
{
    MainWindow& w = load();
    // Differs from port 1, which an untouched window stores, so finding "3" later proves that the
    // window's own value was written.
    w.m_CommPort = 3;
    w.m_FileName = QStringLiteral("/data/a.QDA");
    // Without this the unload would ask nothing, as for the unmodified codeplan above.
    w.markModified();
    m_messages.answer(GetParam().answer);
    // An empty saveAs becomes a null QString, which the save dialog reports as cancelled.
    // Otherwise the file goes into the test's own directory.
    const QString saved = *GetParam().saveAs ? m_dir.filePath(QLatin1String(GetParam().saveAs)) : QString();
    m_fileAnswers.push_back(saved);

    // QWidget::close() returns false when the close event was refused, and it sends that event
    // even to a window that was never shown.
    const bool closed = w.close();

    // front() on an empty list is undefined, so the test has to stop here if no question came up.
    // Further messages may follow, but the question must be the first.
    ASSERT_GE(m_messages.shown().size(), 1u);
    const Message& m = m_messages.shown().front();
    EXPECT_EQ(m.text, QStringLiteral("Data hasn't been saved. Do you want to continue?"));
    EXPECT_EQ(m.title, QStringLiteral("Vandrel"));
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
    EXPECT_EQ(m.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(closed, GetParam().closes);

    // Yes saves (the caption is the bare title, so through the dialog).
    EXPECT_EQ(QFile::exists(saved), GetParam().answer == MsgAnswer::Yes && !saved.isEmpty());

    // The port and the file path are in the settings file whatever the answer.
    EXPECT_EQ(m_profile->value("Comm Port", "Common Port"), "3");
    EXPECT_EQ(m_profile->value("File Name", "Default File"), "/data/a.QDA");
    // Guards the two indexed reads below, which also fix the order: the port is written first,
    // then the file path.
    ASSERT_GE(m_profile->writes.size(), 2u);
    EXPECT_EQ(m_profile->writes[0].key, "Common Port");
    EXPECT_EQ(m_profile->writes[1].key, "Default File");

    if (!GetParam().closes) {
        // Window, codeplan and flags as they were; no placement stored.
        EXPECT_TRUE(w.DataChanged);
        EXPECT_FALSE(w.DataSaved);
        EXPECT_EQ(w.m_FileName, QStringLiteral("/data/a.QDA"));
        EXPECT_EQ(w.windowTitle(), kProgramTitle);
        // The placement depends on the answer, unlike the port and the path: a refused close must
        // not write it.
        EXPECT_FALSE(placement(QStringLiteral("MainWidth")).isValid());
    } else {
        EXPECT_TRUE(placement(QStringLiteral("MainWidth")).isValid());
    }
}

// Yes closes only if the save goes through: with "kept.QDA" the file is written and the window
// closes, with "" the dialog is cancelled and the window stays. No closes without a file.
INSTANTIATE_TEST_SUITE_P(Answers, CloseQuestion,
                         ::testing::Values(AnswerCase{MsgAnswer::Yes, "kept.QDA", true},
                                           // A save that does not happen keeps the window and the edits.
                                           AnswerCase{MsgAnswer::Yes, "", false},
                                           AnswerCase{MsgAnswer::No, "", true},
                                           AnswerCase{MsgAnswer::Cancel, "", false}));

TEST_F(MainWindowUnload, ExitRunsTheSameQuestion)
{
    MainWindow& w = load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.markModified();
    m_messages.answer(MsgAnswer::Cancel);
    w.mnuFileExit->trigger();
    // Exactly one message, so going through the menu item does not ask the question twice.
    EXPECT_EQ(m_messages.shown().size(), 1u);
    EXPECT_TRUE(w.isVisible());

    // The edits are still unsaved after the cancelled attempt, so Exit asks again and needs a new
    // answer.
    m_messages.answer(MsgAnswer::No);
    w.mnuFileExit->trigger();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindowUnload, NoFileOpenWritesAnEmptyDefaultFile)
{
    MainWindow& w = load();
    std::int16_t cancel = 0;
    w.Form_Unload(cancel);
    // Tells an empty value that was stored from a key that was never written, which comparing
    // values alone might not.
    ASSERT_TRUE(m_profile->has("File Name", "Default File"));
    EXPECT_EQ(m_profile->value("File Name", "Default File"), "");
    EXPECT_EQ(m_profile->value("Comm Port", "Common Port"), "1");
}

// A twip is 1/1440 inch. On a 96 dpi screen a pixel is 15 twips, so a frame 800 pixels wide is
// stored as 12000.
TEST_F(MainWindowUnload, StoresThePlacementInTwips)
{
    MainWindow& w = load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    std::int16_t cancel = 0;
    w.Form_Unload(cancel);
    // The outer frame with its title bar is what gets stored. The window has to be on screen
    // first, since the frame is not known before that.
    const QRect g = w.frameGeometry();
    EXPECT_EQ(placement(QStringLiteral("MainLeft")).toString(), QString::number(g.x() * twipsPerPixelX(w)));
    EXPECT_EQ(placement(QStringLiteral("MainTop")).toString(), QString::number(g.y() * twipsPerPixelY(w)));
    EXPECT_EQ(placement(QStringLiteral("MainWidth")).toString(), QString::number(g.width() * twipsPerPixelX(w)));
    EXPECT_EQ(placement(QStringLiteral("MainHeight")).toString(),
              QString::number(g.height() * twipsPerPixelY(w)));
}

TEST_F(MainWindowUnload, MinimisedWindowStoresNoPlacement)
{
    MainWindow& w = load();
    w.showMinimized();
    // Lets the change of window state arrive before it is checked.
    QApplication::processEvents();
    ASSERT_TRUE(w.isMinimized());
    std::int16_t cancel = 0;
    w.Form_Unload(cancel);
    EXPECT_FALSE(placement(QStringLiteral("MainLeft")).isValid());
    // Only the placement is skipped for a minimised window; the rest of the settings are still
    // written.
    EXPECT_EQ(m_profile->value("Comm Port", "Common Port"), "1");
}

// Form_Unload is called directly here, without a close event, so the main window stays visible
// while the other top-level window is closed.
TEST_F(MainWindowUnload, ClosesTheProgramsOtherWindows)
{
    MainWindow& w = load();
    QWidget other;
    other.show();
    w.show();
    std::int16_t cancel = 0;
    w.Form_Unload(cancel);
    EXPECT_FALSE(other.isVisible());
    EXPECT_TRUE(w.isVisible());  // the window itself closes after the unload
}

} // namespace
} // namespace vandrel::test
