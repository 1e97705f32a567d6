// Menu access keys, and what the view and menu commands do to a frequency
// being typed in the channel grid, reached with real keys and clicks.
#include "app_test_support.h"

#include "app/help_window.h"
#include "app/modal_runner.h"
#include "editors/channel_editor.h"
#include "editors/function_panels.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include <functional>

namespace vandrel::test {
namespace {

// Sends real key presses and clicks to a window that is shown and active, because the tests depend
// on where the keyboard focus goes and not only on which action runs.
class MenuKeys : public WindowTest {
protected:
    void TearDown() override
    {
        // A test's runner holds a reference to one of its local variables, so it is replaced by an
        // empty one before the base class teardown.
        setModalRunner({});
        WindowTest::TearDown();
    }

    // Waits until the window is active, since QApplication::focusWidget() is null without an
    // active window and key() would have no target. The checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    MainWindow& shown()
    {
        MainWindow& w = load();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    // Goes to the open menu first and otherwise to the focus widget. An open popup takes the
    // keyboard without becoming the focus widget, so sending to focusWidget() alone would miss the
    // menu. A failed ASSERT leaves only this helper, and the calling test goes on.
    static void key(int k, Qt::KeyboardModifiers mods = {})
    {
        QWidget* target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(k), mods);
    }

    // visualItemRect() is in viewport coordinates, so the click must go to the viewport and not to
    // the table itself.
    static void clickCell(ChannelEditor& ch, int row, int col)
    {
        QWidget* viewport = ch.gridChannel->viewport();
        const QPoint at = ch.gridChannel->visualItemRect(ch.cell(row, col)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    }

    // CH1 Rx Freq holds 440.00000 and the user has typed 461.5 over it.
    ChannelEditor& typing461()
    {
        MainWindow& w = shown();
        ChannelEditor& ch = *w.m_ChannelEditor;
        ch.setCellText(1, 1, QStringLiteral("440.00000"));
        // The click opens the edit box txtChFreq over the cell and gives it the focus.
        clickCell(ch, 1, 1);
        EXPECT_TRUE(ch.txtChFreq->hasFocus());
        QTest::keyClicks(ch.txtChFreq, QStringLiteral("461.5"));
        // Only the typed text is left: it replaces the 440.00000 and is not added to it.
        EXPECT_EQ(ch.txtChFreq->text(), QStringLiteral("461.5"));
        return ch;
    }
};

// Each menu is opened three times in a row, which would catch one that opens on the first press
// and then only every second time.
TEST_F(MenuKeys, EveryVisibleMenuOpensOnEachPressOfItsAccessKey)
{
    MainWindow& w = shown();
    const struct {
        Qt::Key key;
        QMenu* menu;
    } cases[] = {
        {Qt::Key_F, w.mnuFile},      {Qt::Key_O, w.mnuOption},       {Qt::Key_P, w.mnuOperate},
        {Qt::Key_E, w.mnuEmbedInfo}, {Qt::Key_C, w.mnuComm_Port},    {Qt::Key_H, w.mnuHelp},
    };
    for (const auto& c : cases) {
        for (int press = 1; press <= 3; ++press) {
            SCOPED_TRACE(c.menu->title().toStdString() + " press " + std::to_string(press));
            key(c.key, Qt::AltModifier);
            EXPECT_EQ(QApplication::activePopupWidget(), c.menu);
            // Close the menu and leave the menu bar.
            while (QApplication::activePopupWidget())
                key(Qt::Key_Escape);
            // Closing the menu with Esc can leave the menu bar holding the focus. A second Esc
            // releases it, so that the next Alt press starts from the same state.
            if (QApplication::focusWidget() == w.menuBar())
                key(Qt::Key_Escape);
            EXPECT_NE(QApplication::focusWidget(), w.menuBar());
        }
    }
}

// Views, menus walked with the keyboard and About leave the frequency being
// typed as it is: Esc afterwards still discards it. The commands that work
// on the codeplan, and a move of the focus to another control, commit it.
TEST_F(MenuKeys, ViewsAndKeyboardMenusLeaveTheTypedFrequencyOpen)
{
    using Path = std::function<void(MainWindow&)>;
    // Clicks the real tool button instead of triggering the action, so any change of focus caused
    // by the click is part of the test.
    auto toolbar = [](MainWindow& w, const char* button) {
        QTest::mouseClick(w.tbToolBar->widgetForAction(w.toolbarButton(QLatin1String(button))), Qt::LeftButton);
    };
    // Each row is a way of leaving the edit box. With commits true the cell must take the typed
    // value; otherwise the box must still be open with its text.
    const struct {
        const char* name;
        Path path;
        bool commits;
        int modals = 0;  // About shows itself once
    } cases[] = {
        {"F6 then F5",
         [](MainWindow& w) {
             key(Qt::Key_F6);
             // View 2 must really be reached, or going back to view 1 would prove nothing.
             EXPECT_EQ(w.m_CurrentView, 2);
             key(Qt::Key_F5);
         },
         false},
        {"toolbar views",
         [&](MainWindow& w) {
             toolbar(w, "FuncWin");
             EXPECT_EQ(w.m_CurrentView, 2);
             toolbar(w, "ChanWin");
         },
         false},
        {"Option menu by keys",
         [](MainWindow& w) {
             key(Qt::Key_O, Qt::AltModifier);
             // The menu is open now, so key() sends the plain letter to it, where it picks an item
             // by its access key instead of being typed into the edit box.
             key(Qt::Key_F);
             EXPECT_EQ(w.m_CurrentView, 2);
             key(Qt::Key_O, Qt::AltModifier);
             key(Qt::Key_C);
         },
         false},
        {"Alt+H, Esc, Esc",
         [](MainWindow&) {
             key(Qt::Key_H, Qt::AltModifier);
             key(Qt::Key_Escape);
             // This Esc must be used up by the menu bar. If it reached the edit box it would
             // discard the frequency, and the checks below would fail.
             key(Qt::Key_Escape);
         },
         false},
        {"Alt+H, A",
         [](MainWindow&) {
             key(Qt::Key_H, Qt::AltModifier);
             key(Qt::Key_A);
         },
         false, 1},
        {"Alt+H, C", [](MainWindow&) {
             // Opened from the same Help menu as the row above, yet this item commits: the chosen
             // command decides, not the menu.
             key(Qt::Key_H, Qt::AltModifier);
             key(Qt::Key_C);
         },
         true},
        {"Alt+H, Esc, then a click on another cell",
         [](MainWindow& w) {
             key(Qt::Key_H, Qt::AltModifier);
             key(Qt::Key_Escape);
             // The click moves the edit to row 3, so the value pending in row 1 has to be written
             // first.
             clickCell(*w.m_ChannelEditor, 3, 1);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before typing461() loads the window, so that no settings carry over from the
        // previous row.
        m_pendingProfile = std::make_unique<MemoryProfile>();
        int modals = 0;
        // Stands in for running a dialog: it counts the call and returns 0, the value of
        // QDialog::Rejected, without showing anything.
        setModalRunner([&modals](QDialog&) {
            ++modals;
            return 0;
        });
        ChannelEditor& ch = typing461();
        c.path(*m_window);
        if (c.commits) {
            // The commit also formats the value to five decimals, so 461.5 becomes 461.50000.
            EXPECT_EQ(ch.cellText(1, 1), QStringLiteral("461.50000"));
            // The box may be open again over another cell, as after the click on row 3. Only a box
            // still open on row 1 is an error.
            EXPECT_FALSE(ch.txtChFreq->isVisible() && ch.gridChannel->currentRow() == 1);
            continue;
        }
        EXPECT_EQ(m_window->m_CurrentView, 1);
        EXPECT_EQ(ch.cellText(1, 1), QStringLiteral("440.00000"));
        EXPECT_TRUE(ch.txtChFreq->isVisible());
        // Without an open box the Esc below would go to some other widget, so the remaining checks
        // are skipped for this row.
        if (!ch.txtChFreq->isVisible())
            continue;
        EXPECT_EQ(ch.txtChFreq->text(), QStringLiteral("461.5"));
        EXPECT_TRUE(ch.txtChFreq->hasFocus());
        key(Qt::Key_Escape);
        EXPECT_FALSE(ch.txtChFreq->isVisible());
        // The typed value never reached the cell, so discarding it leaves the old one in place.
        EXPECT_EQ(ch.cellText(1, 1), QStringLiteral("440.00000"));
        EXPECT_EQ(modals, c.modals);
    }
}

// The same rule in the other direction: the edit is open in the function view, and the channel
// view is the one visited in between.
TEST_F(MenuKeys, ChannelViewAndBackLeavesTheTypedTwoToneFrequencyOpen)
{
    MainWindow& w = shown();
    FunctionPanels& fp = *w.m_FunctionPanels;
    key(Qt::Key_F6);
    // Read from the grid instead of written as a constant, so the test does not depend on the
    // default tone.
    const QString before = fp.gridTTS->item(1, 1)->text();
    QTest::mouseClick(fp.gridTTS->viewport(), Qt::LeftButton, {},
                      fp.gridTTS->visualItemRect(fp.gridTTS->item(1, 1)).center());
    ASSERT_TRUE(fp.txtTTSFreq->hasFocus());
    QTest::keyClicks(fp.txtTTSFreq, QStringLiteral("1234"));
    key(Qt::Key_F5);
    key(Qt::Key_F6);
    EXPECT_EQ(fp.gridTTS->item(1, 1)->text(), before);
    EXPECT_TRUE(fp.txtTTSFreq->hasFocus());
    EXPECT_EQ(fp.txtTTSFreq->text(), QStringLiteral("1234"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(fp.txtTTSFreq->isVisible());
    EXPECT_EQ(fp.gridTTS->item(1, 1)->text(), before);
}

} // namespace
} // namespace vandrel::test
