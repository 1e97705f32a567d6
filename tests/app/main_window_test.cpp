/*
 * Checks the main window from loading to resizing: start state, settings, frame positions, fonts,
 * menus, toolbar, view switching, focus and scroll bars. Tests that need stored settings fill the
 * pending profile first, then load() builds the window, and the test triggers actions or calls
 * handlers and reads the window's members back. Tests that depend on focus, keys or resizing also
 * show the window and wait until it is exposed. Positions are kept in twips and converted with the
 * window's own scale before they are compared with pixel geometry.
 */
#include "app_test_support.h"

#include "platform/twips.h"
#include "editors/channel_editor.h"
#include "editors/function_panels.h"
#include "platform/globals.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

namespace vandrel::test {
namespace {

using MainWindowLoad = WindowTest;

// Pins the state right after loading, before any user action. isHidden() and isVisibleTo() are
// used because isVisible() would be false for every child while the window itself is not on
// screen.
TEST_F(MainWindowLoad, OpensInTheChannelViewWithTheDefaults)
{
    MainWindow& w = load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vandrel Programming Software"));
    EXPECT_EQ(w.statusPanelText(1), QStringLiteral("Vandrel Programming Software"));
    EXPECT_EQ(w.statusPanelText(2), QStringLiteral("COM 1"));
    EXPECT_FALSE(w.statusPanelText(3).isEmpty());
    EXPECT_FALSE(w.statusPanelText(4).isEmpty());
    EXPECT_TRUE(w.m_FileName.isEmpty());
    EXPECT_EQ(w.m_AppPath, m_dir.path());
    EXPECT_TRUE(w.DataSaved);
    EXPECT_FALSE(w.DataChanged);
    EXPECT_EQ(w.m_CurrentView, 1);
    EXPECT_EQ(w.m_WideBandLabel, QStringLiteral("25"));

    for (QGroupBox* f : {w.fraModel, w.fraRadioMcuInfo, w.fraChannel})
        EXPECT_FALSE(f->isHidden()) << f->objectName().toStdString();
    for (QGroupBox* f : {w.fraRadio, w.fraScan, w.fraKeyProgram, w.fraManulSwitch, w.fraResetTime, w.fraSelCall,
                         w.fraTTS, w.fraFive, w.fraPatrol})
        EXPECT_TRUE(f->isHidden()) << f->objectName().toStdString();
    for (QLabel* l : {w.lblID, w.lblIDText, w.lblVer, w.lblVerText})
        EXPECT_FALSE(l->isHidden()) << l->objectName().toStdString();
    EXPECT_EQ(w.lblID->text(), QStringLiteral("----------------"));
    EXPECT_EQ(w.lblVer->text(), QStringLiteral("----------------"));
    // The factory image: band 440..470 MHz, channel 1 alone in use.
    EXPECT_EQ(w.image().m_BandLimits[0], 184);
    EXPECT_EQ(w.image().m_ChannelTable(0, 0), 129);
    EXPECT_EQ(w.image().m_ChannelTable(1, 0), 1);
    EXPECT_TRUE(w.image().m_EmbeddedInfo.empty());

    EXPECT_TRUE(w.mnuChannel->isChecked());
    EXPECT_FALSE(w.mnuFunc->isChecked());
    // Positions count from 1: 12 is the channel view button and 13 the function view button. The
    // button of the current view is disabled, since pressing it would lead nowhere.
    EXPECT_FALSE(w.toolbarButton(12)->isEnabled());
    EXPECT_TRUE(w.toolbarButton(13)->isEnabled());
    EXPECT_FALSE(w.HScroll1->isVisibleTo(&w));
    EXPECT_FALSE(w.VScroll1->isVisibleTo(&w));
    EXPECT_FALSE(w.fraVHscroll->isVisibleTo(&w));
    // Asserted because the next line dereferences the pointer.
    ASSERT_NE(w.m_Skin, nullptr);
    EXPECT_TRUE(w.m_Skin->attached());
    // The tone list drops down as wide as "CTC99999.999" in the window's own font.
    const QFontMetrics window(QFont(QStringLiteral("Times New Roman"), 9));
    // The width is computed from the font by name and not from the list, whose controls use a
    // different font than the window.
    EXPECT_EQ(w.m_ChannelEditor->cboCTCDCS->view()->minimumWidth(),
              window.horizontalAdvance(QStringLiteral("CTC99999.999")));
}

TEST_F(MainWindowLoad, ReadsThePortFromTheSettingsInAnyLetterCase)
{
    // The stored names are all lower case here, while the next test writes them with capitals;
    // both have to reach the same setting.
    m_pendingProfile->set("comm port", "common port", "5");
    MainWindow& w = load();
    EXPECT_EQ(w.m_CommPort, 5);
    EXPECT_EQ(w.statusPanelText(2), QStringLiteral("COM 5"));
}

TEST_F(MainWindowLoad, ClampsAStoredPortAboveSixteen)
{
    // The profile is filled before load(), because the port is read while the window loads. The
    // value 99 is brought down to the highest allowed port instead of being rejected for the
    // default.
    m_pendingProfile->set("Comm Port", "Common Port", "99");
    EXPECT_EQ(load().statusPanelText(2), QStringLiteral("COM 16"));
}

TEST_F(MainWindowLoad, PlacesTheFramesAtTheirDesignPositions)
{
    MainWindow& w = load();
    struct Place {
        QGroupBox* frame;
        const char* caption;
        // In twips, 1440 to the inch. On a 96 dpi screen a pixel is 15 twips, so a left of 5760
        // becomes pixel 384 and a width of 5865 becomes 391 pixels.
        int left, top, width, height;
    };
    const Place places[] = {
        {w.fraModel, "Frequency Band", 80, 195, 5535, 1060},
        {w.fraRadioMcuInfo, "Radio Record", 5760, 195, 5885, 1060},
        {w.fraRadio, "Global Radio Settings", 80, 195, 5535, 3380},
        {w.fraScan, "Scan Information", 80, 3647, 5535, 1680},
        {w.fraKeyProgram, "Key Program", 80, 5400, 5535, 1680},
        {w.fraManulSwitch, "Manual Tune Enable", 5760, 195, 5865, 945},
        {w.fraResetTime, "Auto Reset Time", 5760, 1200, 5865, 840},
        {w.fraSelCall, "Select Call", 5760, 2120, 5865, 820},
        {w.fraTTS, "TTS", 5780, 3000, 5865, 3120},
        {w.fraFive, "5 Tone", 5760, 6225, 5865, 855},
        {w.fraPatrol, "Patrol Register", 8280, 5625, 1815, 1455},
    };
    for (const Place& p : places) {
        EXPECT_EQ(p.frame->title(), QString::fromLatin1(p.caption));
        // The positions are relative to the canvas, so a frame with another parent could match the
        // numbers and still sit elsewhere.
        EXPECT_EQ(p.frame->parentWidget(), w.Picture1);
        // Position and size are converted one by one, as the expected rectangle does; converting
        // the right edge instead could differ by a pixel through rounding.
        EXPECT_EQ(p.frame->geometry(),
                  QRect(twipsToPixelsX(w, p.left), twipsToPixelsY(w, p.top), twipsToPixelsX(w, p.width),
                        twipsToPixelsY(w, p.height)))
            << p.caption;
    }
    EXPECT_EQ(w.fraChannel->title(), QStringLiteral("Channel Settings"));
    // Canvas: left -40 twips, top 0.6 of the toolbar height (in form terms).
    EXPECT_EQ(w.canvasLeftTwips(), -40);
    EXPECT_DOUBLE_EQ(w.canvasTopTwips(), 0.6 * w.toolbarHeightTwips());
}

TEST_F(MainWindowLoad, CommaLocaleGivesCommaSeparatorAndTexts)
{
    // A default-constructed QLocale is the current default, kept here to be restored.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MainWindow& w = load();
    // Restored before the checks, so that a failure cannot leave the German locale to later tests.
    // The window has taken its separator and labels from the locale while loading and keeps them.
    QLocale::setDefault(saved);
    // 44 is the character code of the comma, and 46 below is that of the point.
    EXPECT_EQ(gDecimalSeparator, 44);
    EXPECT_EQ(w.m_NarrowBandLabel, QStringLiteral("12,5"));

    // A second window, loaded by hand with an empty profile after the locale is back. The
    // separator is a global, so this load must overwrite the comma left by the first window.
    MainWindow point(m_dir.path(), std::make_unique<MemoryProfile>());
    point.Form_Load();
    EXPECT_EQ(gDecimalSeparator, 46);
    EXPECT_EQ(point.m_NarrowBandLabel, QStringLiteral("12.5"));
}

TEST_F(MainWindowLoad, ControlsUseArialAndTheWindowTimesNewRoman)
{
    MainWindow& w = load();
    w.show();
    EXPECT_EQ(w.font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(w.font().pointSizeF(), 9.0);
    // Every control in the frames, the grids' cells and headers included,
    // and the status bar.
    QList<QWidget*> controls = w.Picture1->findChildren<QWidget*>();
    // The status bar and its panels lie outside the canvas and are added by hand.
    controls << w.sbStatusBar << w.sbPanels[2];
    for (QWidget* c : controls) {
        // A widget that was never shown may not have its final font yet; polishing applies it.
        // This matters for the function view, whose frames are hidden here.
        c->ensurePolished();
        EXPECT_EQ(c->font().family(), QStringLiteral("Arial")) << c->objectName().toStdString();
        // 8.25 and 9.0 are exact in binary floating point, so a plain comparison is enough.
        EXPECT_EQ(c->font().pointSizeF(), 8.25) << c->objectName().toStdString();
    }
}

// ------------------------------------------------------------------ menus

struct ItemCase {
    // A pointer to member, so the table names an item without a window and each row is applied to
    // the loaded one with w.*c.item.
    QAction* MainWindow::*item;
    const char* name;
    const char* caption;
    const char* shortcut;  // portable text, "" for none
    bool visible;
    bool enabled;
};

// The hidden Edit menu stays out of the bar, where it would take the access
// key E (the menu keys are tested with real keys on X11).
TEST_F(MainWindowLoad, MenuBarHoldsTheMenusInOrderWithEditHidden)
{
    MainWindow& w = load();
    QStringList titles;
    // actions() also returns hidden entries, so the loop proves that the Edit menu was left out of
    // the bar and not merely hidden in it.
    for (QAction* a : w.menuBar()->actions()) {
        EXPECT_TRUE(a->isVisible()) << a->text().toStdString();
        titles << a->text();
    }
    EXPECT_EQ(titles, (QStringList{"&File", "&Option", "&Program", "&Embedded Information", "&Comm-Port", "&Help"}));
    // The menu still exists with its title, because its items are used elsewhere; its own action
    // is what stays invisible.
    EXPECT_EQ(w.mnuEdit->title(), QStringLiteral("&Edit"));
    EXPECT_FALSE(w.mnuEdit->menuAction()->isVisible());
}

TEST_F(MainWindowLoad, MenuItemsHaveTheirCaptionsShortcutsAndStartStates)
{
    MainWindow& w = load();
    // The captions are compared character for character, including the leading space of the two
    // write items and the trailing spaces of the port item. An empty shortcut means that the item
    // must have none.
    const ItemCase items[] = {
        {&MainWindow::mnuFileOpen, "mnuFileOpen", "&Open...", "Ctrl+O", true, true},
        {&MainWindow::mnuFileClose, "mnuFileClose", "&Close", "", true, false},
        {&MainWindow::mnuFileSave, "mnuFileSave", "&Save", "Ctrl+S", true, true},
        {&MainWindow::mnuFileSaveAs, "mnuFileSaveAs", "Save &As...", "", true, true},
        {&MainWindow::mnuFilePrint, "mnuFilePrint", "&Print...", "", true, true},
        {&MainWindow::mnuFileExit, "mnuFileExit", "E&Xit", "", true, true},
        {&MainWindow::mnuEditCopy, "mnuEditCopy", "&Copy", "Ctrl+C", false, true},
        {&MainWindow::mnuEditPaste, "mnuEditPaste", "&Paste", "Ctrl+V", true, true},
        {&MainWindow::mnuChannel, "mnuChannel", "&Channels Settings", "F5", true, true},
        {&MainWindow::mnuFunc, "mnuFunc", "&Function Settings", "F6", true, true},
        {&MainWindow::mnuRead, "mnuRead", "&Read", "Ctrl+R", true, true},
        {&MainWindow::mnuWrite, "mnuWrite", " &Write", "Ctrl+W", true, true},
        {&MainWindow::mnuEmbed, "mnuEmbed", "Embedded &Info...", "F2", true, true},
        {&MainWindow::mnuReadEmbed, "mnuReadEmbed", "&Read Embedded Info", "F3", true, true},
        {&MainWindow::mnuWriteEmbed, "mnuWriteEmbed", " &Write Embedded Info", "F4", true, true},
        {&MainWindow::mnuWriteID, "mnuWriteID", "ID Number", "", false, true},
        {&MainWindow::mnuPort, "mnuPort", "&Port...     ", "F9", true, true},
        {&MainWindow::mnuHelpContents, "mnuHelpContents", "&Contents", "", true, true},
        {&MainWindow::mnuHelpSearchForHelpOn, "mnuHelpSearchForHelpOn", "&Index...", "", true, true},
        {&MainWindow::mnuHelpAbout, "mnuHelpAbout", "&About...", "", true, true},
    };
    for (const ItemCase& c : items) {
        QAction* a = w.*c.item;
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(c.caption)) << c.name;
        // The portable form gives the same key names on every platform and in every language, and
        // an empty string for no shortcut.
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(c.shortcut)) << c.name;
        EXPECT_EQ(a->isVisible(), c.visible) << c.name;
        if (c.visible) {  // a hidden action reports itself disabled
            EXPECT_EQ(a->isEnabled(), c.enabled) << c.name;
        }
    }
}

TEST_F(MainWindowLoad, FileMenuKeepsTheRecentSlotsAndSeparatorsInPlace)
{
    MainWindow& w = load();
    // The list includes hidden entries, which is why the indexes below stay fixed whether or not
    // recent files are shown.
    const QList<QAction*> file = w.mnuFile->actions();
    // Open, Close, -, Save, Save As, -, Print, - (hidden), 4 recent, seperator4, Exit
    ASSERT_EQ(file.size(), 14);
    EXPECT_EQ(file[7], w.sepRecentTop);
    EXPECT_FALSE(w.sepRecentTop->isVisible());
    for (int i = 1; i <= 4; ++i) {
        // The recent items are numbered from 1, so slot 1 is at index 8 of the menu and slot 4 at
        // index 11.
        EXPECT_EQ(file[7 + i], w.mnuRecentFile[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(file[7 + i]->isVisible());
    }
    EXPECT_EQ(file[12], w.seperator4);
    EXPECT_TRUE(w.seperator4->isVisible());
    EXPECT_EQ(file[13], w.mnuFileExit);
    EXPECT_FALSE(w.sep9->isVisible());
}

TEST_F(MainWindowLoad, RecentFileItemsShowThePresentSlots)
{
    // Slot 2 is stored but empty and slot 4 is not stored at all; both must stay hidden. Slot 3
    // keeps its number 3 and does not move up into the gap.
    m_pendingProfile->set("Recent Files", "RecentFile1", "/data/a.QDA");
    m_pendingProfile->set("Recent Files", "RecentFile2", "");
    m_pendingProfile->set("Recent Files", "RecentFile3", "/data/c.QDB");
    MainWindow& w = load();
    EXPECT_TRUE(w.mnuRecentFile[1]->isVisible());
    EXPECT_EQ(w.mnuRecentFile[1]->text(), QStringLiteral(" 1 /data/a.QDA"));
    EXPECT_FALSE(w.mnuRecentFile[2]->isVisible());
    EXPECT_TRUE(w.mnuRecentFile[3]->isVisible());
    EXPECT_EQ(w.mnuRecentFile[3]->text(), QStringLiteral(" 3 /data/c.QDB"));
    EXPECT_FALSE(w.mnuRecentFile[4]->isVisible());
    EXPECT_TRUE(w.seperator4->isVisible());
}

// ------------------------------------------------------------------ toolbar and views

TEST_F(MainWindowLoad, ToolbarHasThirteenButtonsWithKeysAndTips)
{
    MainWindow& w = load();
    struct Button {
        const char* key;
        const char* tip;
    };
    // A null key marks a separator, which takes a position of its own: 4, 6, 9 and 11. Code that
    // addresses a button by number has to count them too.
    const Button buttons[13] = {{"New", "new"},     {"Open", "Open"},         {"Save", "Save"},
                                {nullptr, nullptr}, {"Print", "Print"},       {nullptr, nullptr},
                                {"Read", "Read"},   {"Write", "Write"},       {nullptr, nullptr},
                                {"Port", "COM Port"}, {nullptr, nullptr},     {"ChanWin", "Channel Windows"},
                                {"FuncWin", "Function Windows"}};
    EXPECT_EQ(w.tbToolBar->actions().size(), 13);
    for (int pos = 1; pos <= 13; ++pos) {
        QAction* a = w.toolbarButton(pos);
        ASSERT_NE(a, nullptr);
        // toolbarButton() counts from 1 and actions() from 0, hence pos - 1.
        EXPECT_EQ(w.tbToolBar->actions().at(pos - 1), a);
        const Button& b = buttons[pos - 1];
        if (!b.key) {
            EXPECT_TRUE(a->isSeparator()) << pos;
            continue;
        }
        // The key is kept in the action's data, since the visible text is empty and the button
        // shows an icon alone.
        EXPECT_EQ(a->data().toString(), QString::fromLatin1(b.key)) << pos;
        EXPECT_EQ(a->toolTip(), QString::fromLatin1(b.tip)) << pos;
        EXPECT_TRUE(a->text().isEmpty()) << pos;
        EXPECT_FALSE(a->icon().isNull()) << pos;
    }
}

// Checks everything that must change together when the view changes: the frames, the menu marks,
// the toolbar buttons and the stored number. View 1 is the channel view; the callers pass 2 for
// the function view.
void expectView(MainWindow& w, int view)
{
    const bool channel = view == 1;
    EXPECT_EQ(w.m_CurrentView, view);
    for (QGroupBox* f : {w.fraModel, w.fraRadioMcuInfo, w.fraChannel})
        EXPECT_EQ(f->isHidden(), !channel) << f->objectName().toStdString();
    for (QGroupBox* f : {w.fraRadio, w.fraScan, w.fraKeyProgram, w.fraManulSwitch, w.fraResetTime, w.fraSelCall,
                         w.fraTTS, w.fraFive})
        EXPECT_EQ(f->isHidden(), channel) << f->objectName().toStdString();
    // The patrol frame belongs to neither view and stays hidden in both.
    EXPECT_TRUE(w.fraPatrol->isHidden());
    EXPECT_EQ(w.mnuChannel->isChecked(), channel);
    EXPECT_EQ(w.mnuFunc->isChecked(), !channel);
    // Menu marks and buttons work in opposite ways: the current view has its menu item checked and
    // its button disabled.
    EXPECT_EQ(w.toolbarButton(QStringLiteral("ChanWin"))->isEnabled(), !channel);
    EXPECT_EQ(w.toolbarButton(QStringLiteral("FuncWin"))->isEnabled(), channel);
}

TEST_F(MainWindowLoad, ViewsSwitchFromMenusKeysAndToolbar)
{
    MainWindow& w = load();
    w.mnuFunc->trigger();
    expectView(w, 2);
    // Triggering a checkable action normally flips its mark, so the handler has to make sure that
    // the item of the current view stays checked.
    w.mnuFunc->trigger();  // again: still the function view, menu stays checked
    expectView(w, 2);
    w.toolbarButton(QStringLiteral("ChanWin"))->trigger();
    expectView(w, 1);
    w.mnuChannel->trigger();  // choosing the current view changes nothing
    expectView(w, 1);
    w.toolbarButton(QStringLiteral("FuncWin"))->trigger();
    expectView(w, 2);
    w.mnuChannel->trigger();
    expectView(w, 1);
}

TEST_F(MainWindowLoad, ShortcutKeysSwitchTheView)
{
    MainWindow& w = load();
    w.show();
    // Shortcuts are delivered to an active window, so it has to be on screen and activated before
    // the keys are sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_F6);
    expectView(w, 2);
    QTest::keyClick(&w, Qt::Key_F5);
    expectView(w, 1);
}

TEST_F(MainWindowLoad, ToolbarNewAndUnknownKeysDoNothing)
{
    MainWindow& w = load();
    // Starts from the function view, so that a key wrongly taken for ChanWin would switch to view
    // 1 and be noticed.
    w.mnuFunc_Click();
    w.tbToolBar_ButtonClick(QStringLiteral("New"));
    w.tbToolBar_ButtonClick(QStringLiteral("chanwin"));  // keys are case-sensitive
    expectView(w, 2);
    EXPECT_TRUE(w.DataSaved);
}

// ------------------------------------------------------------------ background clicks

TEST_F(MainWindowLoad, BackgroundClicksMoveTheFocusOffAnOpenEditor)
{
    MainWindow& w = load();
    w.mnuFunc_Click();
    // An extra field that plays the part of an open cell editor. The frame owns it, and since it
    // is added before the window is shown it appears together with the frame.
    auto* editor = new QLineEdit(w.fraRadio);
    editor->setGeometry(200, 40, 80, 20);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    // hasFocus() is true only in the active window, so exposure alone is not enough here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    // The targets are of different widget classes, so the list's element type has to be spelled
    // out.
    for (QWidget* target : std::initializer_list<QWidget*>{w.fraRadio, w.fraTTS, w.Picture1, w.sbStatusBar}) {
        // Each round starts with the focus back in the field, because the click before moved it
        // away.
        editor->setFocus();
        ASSERT_TRUE(editor->hasFocus());
        // Clicks three pixels from the left and bottom edges, where the target shows its
        // background and no control takes the click.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, target->height() - 3));
        EXPECT_FALSE(editor->hasFocus()) << target->objectName().toStdString();
        // Losing the focus is not enough: it must go to Command1, so that an open editor ends its
        // edit and no other input field starts one.
        EXPECT_TRUE(w.Command1->hasFocus()) << target->objectName().toStdString();
    }
}

// ------------------------------------------------------------------ resize

class MainWindowResize : public WindowTest {
protected:
    // Waits until the window is on screen, because the layout that the tests measure is settled
    // only then. The check is an EXPECT, since an ASSERT cannot be used in a function that returns
    // a value.
    MainWindow& shown()
    {
        MainWindow& w = load();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }
    void resizeClient(MainWindow& w, int widthPx, int heightPx)
    {
        // Size the window so that the area under the toolbar has the given size.
        const QSize extra = w.size() - w.centralWidget()->size();
        w.resize(QSize(widthPx, heightPx) + extra);
        // Lets pending resize and layout events run before the caller reads any geometry.
        QApplication::processEvents();
    }
};

TEST_F(MainWindowResize, LargeWindowShowsNoBars)
{
    MainWindow& w = shown();
    // The canvas size is in twips and the window size in pixels. The margin of 200 pixels makes
    // sure that neither direction needs a bar.
    const int cw = twipsToPixelsX(w, w.canvasWidthTwips()) + 200;
    const int ch = twipsToPixelsY(w, w.canvasHeightTwips()) + 200;
    resizeClient(w, cw, ch);
    EXPECT_TRUE(w.HScroll1->isHidden());
    EXPECT_TRUE(w.VScroll1->isHidden());
    EXPECT_TRUE(w.fraVHscroll->isHidden());
    EXPECT_EQ(w.HScroll1->value(), 0);
    EXPECT_EQ(w.VScroll1->value(), 0);
}

TEST_F(MainWindowResize, NarrowWindowShowsTheHorizontalBarAcrossTheClientArea)
{
    MainWindow& w = shown();
    // The height is ample and the width is not, so a vertical bar appearing here would be wrong.
    const int ch = twipsToPixelsY(w, w.canvasHeightTwips()) + 200;
    resizeClient(w, 400, ch);
    ASSERT_FALSE(w.HScroll1->isHidden());
    EXPECT_TRUE(w.VScroll1->isHidden());
    // One pixel of tolerance, since positions pass through twips and are rounded on the way back.
    EXPECT_NEAR(w.HScroll1->width(), w.centralWidget()->width(), 1);
    EXPECT_NEAR(w.HScroll1->geometry().bottom() + 1, w.centralWidget()->height(), 1);
    EXPECT_GT(w.HScroll1->maximum(), 0);

    // Scrolling moves the canvas; the new value shows at once on the canvas.
    const int before = w.Picture1->x();
    w.HScroll1->setValue(w.HScroll1->maximum());
    // The bar's value is the canvas offset in twips with the sign reversed, so the largest value
    // shows the right end of the canvas.
    EXPECT_EQ(w.canvasLeftTwips(), -w.HScroll1->maximum());
    EXPECT_LT(w.Picture1->x(), before);
    // The steps are in twips as well. At 15 twips to the pixel an arrow click moves by 15, one
    // pixel, and a page by 240, sixteen pixels.
    EXPECT_EQ(w.HScroll1->singleStep(), twipsPerPixelX(w));
    EXPECT_EQ(w.HScroll1->pageStep(), 16 * twipsPerPixelX(w));
}

TEST_F(MainWindowResize, ShortWindowShowsTheVerticalBarDownToTheStatusBar)
{
    MainWindow& w = shown();
    const int cw = twipsToPixelsX(w, w.canvasWidthTwips()) + 200;
    resizeClient(w, cw, 250);
    EXPECT_TRUE(w.HScroll1->isHidden());
    ASSERT_FALSE(w.VScroll1->isHidden());
    EXPECT_EQ(w.VScroll1->y(), 0);
    EXPECT_NEAR(w.VScroll1->geometry().bottom() + 1, w.centralWidget()->height(), 1);
    EXPECT_NEAR(w.VScroll1->geometry().right() + 1, w.centralWidget()->width(), 1);

    w.VScroll1->setValue(300);
    // The canvas top is counted in form terms, where the toolbar takes up the space above. Value 0
    // would put it right below the toolbar, and 300 moves it up by 300 twips.
    EXPECT_DOUBLE_EQ(w.canvasTopTwips(), w.toolbarHeightTwips() - 300);
}

TEST_F(MainWindowResize, SmallWindowShowsBothBarsAndTheCorner)
{
    MainWindow& w = shown();
    resizeClient(w, 400, 250);
    EXPECT_FALSE(w.HScroll1->isHidden());
    EXPECT_FALSE(w.VScroll1->isHidden());
    EXPECT_FALSE(w.fraVHscroll->isHidden());
    // The corner piece fills the square where the bars meet, so it takes its column from the
    // vertical bar and its row from the horizontal one.
    EXPECT_EQ(w.fraVHscroll->x(), w.VScroll1->x());
    EXPECT_EQ(w.fraVHscroll->y(), w.HScroll1->y());

    // Growing again hides the bars and puts their values back to 0.
    w.HScroll1->setValue(w.HScroll1->maximum());
    resizeClient(w, twipsToPixelsX(w, w.canvasWidthTwips()) + 200, twipsToPixelsY(w, w.canvasHeightTwips()) + 200);
    EXPECT_TRUE(w.HScroll1->isHidden());
    EXPECT_EQ(w.HScroll1->value(), 0);
    // After this resize the canvas starts at 0, not at the -40 twips it has right after loading.
    EXPECT_EQ(w.canvasLeftTwips(), 0);
}

} // namespace
} // namespace vandrel::test

namespace vandrel::test {
namespace {

// A turn of the wheel over a list that the user has not picked changes
// nothing, and does not give it the focus either.
TEST_F(WindowTest, WheelChangesOnlyAFocusedList)
{
    MainWindow& w = load();
    w.show();
    // The list lies in the function view, which is not the current one, so it cannot have the
    // focus. The event is sent to it directly and does not depend on the mouse position.
    QComboBox* beep = w.m_FunctionPanels->cboRadio[1];
    // Cleared so that a change caused by the wheel can be told from one made during loading.
    w.DataChanged = false;
    const int before = beep->currentIndex();
    auto turn = [&] {
        const QPointF at(beep->width() / 2.0, beep->height() / 2.0);
        // An angle of -120 is one notch of a common wheel, turned towards the user, which would
        // normally select the next entry.
        QWheelEvent wheel(at, beep->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent() returns after the event has been handled, so the checks can follow at once.
        QApplication::sendEvent(beep, &wheel);
    };
    turn();
    EXPECT_EQ(beep->currentIndex(), before);
    EXPECT_FALSE(w.DataChanged);
    // With the policy WheelFocus the first turn would give the list the focus and later turns
    // would change its entry.
    EXPECT_NE(beep->focusPolicy(), Qt::WheelFocus);
}

} // namespace
} // namespace vandrel::test
