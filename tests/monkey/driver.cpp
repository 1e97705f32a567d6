/*
 * Operates the program's windows with random input from inside its own process. A timer tick
 * passes through the checks for nesting, time limit, running transfers and windows still coming up
 * before it becomes a step, which acts on an open popup first, then a modal window, then an
 * ordinary one. Random choices are drawn from one generator, and window input is logged before it
 * is sent. An application-wide event filter notices new windows and the signs of a transfer, and
 * the ticks and the watchdog use that state. After construction, start creates the main window;
 * once the limit is reached, ticks close what is open and end the event loop.
 */
#include "driver.h"

#include "app/main_window.h"
#include "link/progress_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vandrel::monkey {

// A key press: the key, its modifiers and the text it types.
struct Key {
    // Qt::Key_unknown marks text without a key of its own: keyName then shows the text, and
    // keyStartsTransfer rules it out.
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    // Empty for keys that type nothing. onMenu relies on this to tell keys that move from keys
    // that could choose an item.
    QString text;
    // A share relative to the other weights of the same list, not a percentage.
    int weight;
    // Set on keys that paste, so that weightsOf can give them zero weight where pasting is barred.
    bool paste = false;
};

namespace {

using Keys = std::vector<Key>;

// Makes a text fit one log line. The limit applies before the dots are added, so a result can have
// max + 3 characters, and a CR LF pair becomes two spaces.
std::string shortText(QString s, int max = 40)
{
    s.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (s.size() > max)
        s = s.left(max) + QStringLiteral("...");
    return s.toStdString();
}

std::string describe(const QWidget* w)
{
    if (!w)
        return "nothing";
    std::string s = w->metaObject()->className();
    // Names starting with qt_ are Qt's internal ones and would add nothing to the log.
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
        s += " " + w->objectName().toStdString();
    QString text;
    // Tool buttons come first because they are abstract buttons too; their action's object name
    // identifies them better than a caption.
    if (auto* t = qobject_cast<const QToolButton*>(w); t && t->defaultAction())
        text = t->defaultAction()->objectName();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    if (!text.isEmpty())
        s += " \"" + shortText(text) + "\"";
    const QWidget* top = w->window();
    // A window ends with its own title. A control goes on to name the window it is in, so that
    // equal controls in different windows can be told apart in the log.
    if (top == w)
        return s + " \"" + shortText(w->windowTitle()) + "\"";
    return s + " in " + top->metaObject()->className() + " \"" + shortText(top->windowTitle()) + "\"";
}

std::string keyName(const Key& k)
{
    if (k.key == Qt::Key_unknown)
        return "text \"" + k.text.toStdString() + "\"";
    // Gives Qt's portable form, for example Ctrl+Shift+Z.
    return QKeySequence(k.mods | k.key).toString().toStdString();
}

Key plain(Qt::Key key, int weight, QString text = {}) { return {key, Qt::NoModifier, std::move(text), weight}; }
// Leaves the text empty, since such combinations act as commands or movements and type nothing.
Key with(Qt::KeyboardModifiers mods, Qt::Key key, int weight, bool paste = false)
{
    return {key, mods, QString(), weight, paste};
}

// The keys of the general steps, with weights (a weight of 4 is about one
// key press in 120). The radio transfers (Ctrl+R, Ctrl+W, F3, F4) run for
// seconds at real speed, so they are rarer.
const Keys& generalKeys()
{
    static const Keys keys = [] {
        // Tab has to stay the first entry: pressRandomKey falls back to the front of the list when
        // its draws keep hitting transfer shortcuts.
        Keys k = {
            plain(Qt::Key_Tab, 24, QStringLiteral("\t")), with(Qt::ShiftModifier, Qt::Key_Backtab, 10),
            plain(Qt::Key_Up, 10), plain(Qt::Key_Down, 10), plain(Qt::Key_Left, 6), plain(Qt::Key_Right, 6),
            plain(Qt::Key_Home, 3), plain(Qt::Key_End, 3), plain(Qt::Key_PageUp, 3), plain(Qt::Key_PageDown, 3),
            with(Qt::ShiftModifier, Qt::Key_Left, 2), with(Qt::ShiftModifier, Qt::Key_Right, 2),
            with(Qt::ShiftModifier, Qt::Key_Up, 2), with(Qt::ShiftModifier, Qt::Key_Down, 2),
            with(Qt::ControlModifier, Qt::Key_Home, 1), with(Qt::ControlModifier, Qt::Key_End, 1),
            plain(Qt::Key_Backspace, 10, QStringLiteral("\b")), plain(Qt::Key_Delete, 8, QStringLiteral("\x7f")),
            plain(Qt::Key_Return, 14, QStringLiteral("\r")), plain(Qt::Key_Enter, 3, QStringLiteral("\r")),
            plain(Qt::Key_Escape, 12, QStringLiteral("\x1b")), plain(Qt::Key_Space, 12, QStringLiteral(" ")),
            plain(Qt::Key_Insert, 2),
            plain(Qt::Key_F1, 2), plain(Qt::Key_F2, 6), plain(Qt::Key_F3, 1), plain(Qt::Key_F4, 1),
            plain(Qt::Key_F5, 6), plain(Qt::Key_F6, 6), plain(Qt::Key_F7, 1), plain(Qt::Key_F8, 1),
            plain(Qt::Key_F9, 3), plain(Qt::Key_F10, 2), plain(Qt::Key_F12, 1),
            with(Qt::ControlModifier, Qt::Key_A, 3), with(Qt::ControlModifier, Qt::Key_C, 6),
            with(Qt::ControlModifier, Qt::Key_V, 8, true), with(Qt::ControlModifier, Qt::Key_X, 4),
            with(Qt::ControlModifier, Qt::Key_Z, 4), with(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, 1),
            with(Qt::ControlModifier, Qt::Key_Y, 1), with(Qt::ControlModifier, Qt::Key_O, 3),
            with(Qt::ControlModifier, Qt::Key_S, 3), with(Qt::ControlModifier, Qt::Key_R, 1),
            with(Qt::ControlModifier, Qt::Key_W, 1),
            with(Qt::ShiftModifier, Qt::Key_Insert, 6, true), with(Qt::ControlModifier, Qt::Key_Insert, 2),
            with(Qt::ShiftModifier, Qt::Key_Delete, 2),
            with(Qt::AltModifier, Qt::Key_F, 3), with(Qt::AltModifier, Qt::Key_O, 3), with(Qt::AltModifier, Qt::Key_P, 2),
            with(Qt::AltModifier, Qt::Key_E, 3), with(Qt::AltModifier, Qt::Key_C, 3), with(Qt::AltModifier, Qt::Key_H, 2),
        };
        // Qt's digit codes are consecutive, so '7' becomes Key_0 + 7, which is Key_7.
        for (char c = '0'; c <= '9'; ++c)
            k.push_back(plain(Qt::Key(Qt::Key_0 + (c - '0')), 5, QString(QLatin1Char(c))));
        // Enters each letter three times with weight 1: plain, with Shift as a capital, and with
        // Alt and no text, which is how access keys are reached.
        for (char c = 'a'; c <= 'z'; ++c) {
            const auto key = Qt::Key(Qt::Key_A + (c - 'a'));
            k.push_back(plain(key, 1, QString(QLatin1Char(c))));
            k.push_back({key, Qt::ShiftModifier, QString(QLatin1Char(char(c - 'a' + 'A'))), 1});
            k.push_back(with(Qt::AltModifier, key, 1));
        }
        // For these characters Qt's key code equals the Latin-1 code, so '.' (0x2E) gives
        // Key_Period.
        for (const char* p : {".", ",", "-", "*", "#", "+", "/", ":", "'"})
            k.push_back(plain(Qt::Key(QChar::fromLatin1(*p).unicode()), 2, QString::fromLatin1(p)));
        // Non-ASCII text is sent without a key code. A four-byte UTF-8 sequence turns into two
        // QChars, so the text of one key press can be longer than one QChar.
        for (const char* u : {"\xc3\xa9", "\xc3\x9c", "\xe4\xb8\xad", "\xc2\xa9", "\xf0\x9f\x93\xbb"})
            k.push_back(plain(Qt::Key_unknown, 1, QString::fromUtf8(u)));
        return k;
    }();
    return keys;
}

// Only the four arrows have no text here, and onMenu uses that. A new key that can choose an item
// needs its text filled in.
const Keys& menuKeys()
{
    static const Keys keys = {
        plain(Qt::Key_Up, 4), plain(Qt::Key_Down, 6), plain(Qt::Key_Left, 3), plain(Qt::Key_Right, 3),
        plain(Qt::Key_Return, 4, QStringLiteral("\r")), plain(Qt::Key_Escape, 3, QStringLiteral("\x1b")),
        plain(Qt::Key_Space, 1, QStringLiteral(" ")), plain(Qt::Key_R, 1, QStringLiteral("r")),
        plain(Qt::Key_O, 1, QStringLiteral("o")), plain(Qt::Key_P, 1, QStringLiteral("p")),
        plain(Qt::Key_S, 1, QStringLiteral("s")), plain(Qt::Key_C, 1, QStringLiteral("c")),
        plain(Qt::Key_A, 1, QStringLiteral("a")), plain(Qt::Key_I, 1, QStringLiteral("i")),
        plain(Qt::Key_W, 1, QStringLiteral("w")), plain(Qt::Key_F, 1, QStringLiteral("f")),
        plain(Qt::Key_X, 1, QStringLiteral("x")),
    };
    return keys;
}

const Keys& messageBoxKeys()
{
    static const Keys keys = {
        plain(Qt::Key_Return, 4, QStringLiteral("\r")), plain(Qt::Key_Escape, 4, QStringLiteral("\x1b")),
        plain(Qt::Key_Space, 2, QStringLiteral(" ")), plain(Qt::Key_Tab, 2, QStringLiteral("\t")),
        plain(Qt::Key_Y, 1, QStringLiteral("y")), plain(Qt::Key_N, 1, QStringLiteral("n")),
        with(Qt::AltModifier, Qt::Key_Y, 1), with(Qt::AltModifier, Qt::Key_N, 1), with(Qt::AltModifier, Qt::Key_C, 1),
        with(Qt::ControlModifier, Qt::Key_C, 1),
    };
    return keys;
}

// A barred key gets weight 0 instead of being left out, so index i of the result still means key i
// of the list.
std::vector<int> weightsOf(const Keys& keys, bool noPaste)
{
    std::vector<int> w;
    for (const auto& k : keys)
        w.push_back(noPaste && k.paste ? 0 : k.weight);
    return w;
}

// Goes by class name through the meta-object, so subclasses count as well, and a null pointer
// gives false.
bool isMainWindow(const QObject* o) { return o && o->inherits("vandrel::MainWindow"); }

// The commands that talk to the radio: the menu items and the toolbar buttons.
bool startsTransfer(const QAction* a)
{
    if (!a)
        return false;
    // Matching is by object name: an action renamed in the program would no longer be held back
    // when transfers are not allowed.
    static const QStringList names = {QStringLiteral("mnuRead"), QStringLiteral("mnuWrite"),
                                      QStringLiteral("mnuReadEmbed"), QStringLiteral("mnuWriteEmbed"),
                                      QStringLiteral("Read"), QStringLiteral("Write")};
    return names.contains(a->objectName());
}

// Looks at the menu's own items; those inside a submenu are not searched.
bool menuHasTransfer(const QMenu* menu)
{
    const auto actions = menu->actions();
    return std::any_of(actions.begin(), actions.end(), [](const QAction* a) { return startsTransfer(a); });
}

} // namespace

Driver::Driver(const Options& options, const QString& programFolder, Rng& rng, StepLog& log, Watchdog& watchdog,
               PtyRadio& radio)
    : m_opt(options), m_programFolder(programFolder), m_rng(rng), m_log(log), m_watchdog(watchdog), m_radio(radio)
{
    // Installed before start creates the main window, so that its first Show event is already seen
    // and gets a serial number.
    qApp->installEventFilter(this);
    // The main window can be closed and started again during a run; Qt would otherwise end the
    // event loop when the last window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    // What Qt decides by the clock rather than by the input: whether a
    // press is a double-click (the run stamps its events itself), whether a
    // click follows a double-click closely enough to select a line, whether
    // keys typed into a list continue a search, whether holding a press
    // starts a drag, and the animations of menus and lists. Set so that the
    // outcome does not depend on how fast a run goes, which would make a
    // seed's steps differ from run to run.
    QApplication::setDoubleClickInterval(1);
    QApplication::setEffectEnabled(Qt::UI_General, false);
    QApplication::setKeyboardInputInterval(0);
    QApplication::setStartDragTime(24 * 3600 * 1000);
    // The beat comes from the event loop, nested loops included. When the program blocks that loop
    // the beats stop, and this is what the watchdog can notice.
    m_beat = new QTimer(this);
    m_beat->setInterval(100);
    connect(m_beat, &QTimer::timeout, this, [this] { m_watchdog.beat(); });
    m_tick = new QTimer(this);
    // Single-shot, because tick decides itself when the next step is due.
    m_tick->setSingleShot(true);
    connect(m_tick, &QTimer::timeout, this, &Driver::tick);
}

// The filter goes first, so the events of the closing window no longer reach a driver that is
// being taken apart. The window is then destroyed while the driver's other members still exist.
Driver::~Driver()
{
    qApp->removeEventFilter(this);
    m_window.reset();
}

void Driver::start()
{
    m_window = vandrel::Main(m_programFolder, m_clock);
    m_watchdog.beat();
    m_beat->start();
    // Started after the main window exists, so the program's startup does not use up the run time.
    m_elapsed.start();
    m_tick->start(m_opt.stepMs);
}

// A positive step limit replaces the time limit: with maxSteps at 500 the run ends at step 500
// however long that takes, and with 0 the seconds decide.
bool Driver::timeUp() const
{
    if (m_opt.maxSteps > 0)
        return m_steps >= m_opt.maxSteps;
    return double(m_elapsed.elapsed()) / 1000 >= m_opt.seconds;
}

// The step counter is raised here, so ticks that merely wait do not count towards the limit.
void Driver::logStep(const std::string& what)
{
    char head[32];
    std::snprintf(head, sizeof head, "%.1fs ", double(m_elapsed.elapsed()) / 1000);
    m_log.step(++m_steps, head + what);
}

// finish can run in a nested event loop while outer ticks are still on the stack. The checks of
// m_finished keep those from arming the stopped timer again.
void Driver::tick()
{
    if (m_finished)
        return;
    // Armed before the step: a step that opens a modal window returns only
    // when it closes, and the next steps must run inside it meanwhile.
    m_tick->start(m_opt.stepMs);
    runTick();
    // Armed again from now: a step that closed a modal window has ended its
    // event loop, which ends when control gets back to it; a tick due by
    // then would run first in one run and after it in the next.
    if (!m_finished)
        m_tick->start(m_opt.stepMs);
}

void Driver::runTick()
{
    // A step lets events through after each event it gives (as the window
    // system would); a tick due then is not a step of its own. Steps nest
    // only in the event loop of a window that a step opened.
    const int level = QThread::currentThread()->loopLevel();
    // For example, a step at loop level 1 opens a dialog that runs its own loop. Ticks there see
    // level 2, above the last entry 1, and run as steps; a tick let through by the step itself
    // still sees level 1 and is dropped.
    if (!m_stepLevels.empty() && level <= m_stepLevels.back())
        return;
    // The stack holds one level per step in progress, so a size of 1 means that the current step
    // is the outermost. step and windDown ask for this before they replace or close the main
    // window.
    m_stepLevels.push_back(level);
    runStep();
    m_stepLevels.pop_back();
}

void Driver::runStep()
{
    // Checked before anything else, so closing goes on even where the waits below would hold a
    // step back.
    if (m_winding) {
        windDown();
        return;
    }
    // This tick only sets the flag; closing starts with the next one.
    if (timeUp()) {
        m_winding = true;
        m_log.note("time is up: closing the program");
        return;
    }
    // A transfer lets the window system paint and nothing else; a user can
    // only answer the messages it shows.
    if ((m_progressShown || m_busyCursor) && !QApplication::activeModalWidget())
        return;
    // Input before the window system has put a new window on the screen
    // would be lost, and input while a button is still going down would
    // come before or after its click; either would make the steps of a seed
    // differ from run to run. A window that never comes up is given a few
    // seconds.
    if (!settled() && ++m_waitedForScreen < 3000 / std::max(1, m_opt.stepMs))
        return;
    // Each wait gets its full allowance again. With stepMs at 10 the limit is 300: ticks 1 to 299
    // return while a window is unsettled, and the 300th goes ahead anyway.
    m_waitedForScreen = 0;
    step();
}

bool Driver::settled() const
{
    // A button whose menu is open stays down; the menu is what is in front.
    const bool popupOpen = QApplication::activePopupWidget() != nullptr;
    // One visible window that is not yet exposed is enough to hold the step back. Tooltips are
    // left out, as no input is meant for them.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::ToolTip)
            continue;
        if (!w->windowHandle() || !w->windowHandle()->isExposed())
            return false;
        // An access key presses its button and lets go a moment later.
        if (!popupOpen)
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->isDown())
                    return false;
    }
    return true;
}

void Driver::step()
{
    if (!m_window || !m_window->isVisible()) {
        // Starting again destroys the old window object. Inside a nested event loop, code of that
        // window could still be on the stack, so the restart waits for the outermost step with no
        // modal window or popup open.
        if (m_stepLevels.size() == 1 && !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
            restartProgram();
        return;
    }
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* modal = QApplication::activeModalWidget();
    // About 92 percent of the steps go to the open popup and the rest click outside it.
    if (popup && !m_rng.percent(8)) {
        if (qobject_cast<QMenu*>(popup))
            onMenu(popup);
        else
            onPopup(popup);
        return;
    }
    if (popup) {
        // A click elsewhere closes the popup.
        clickSomewhere(modal ? modal : m_window.get(), Qt::LeftButton, "click outside the popup");
        return;
    }
    if (modal) {
        activate(modal);
        if (qobject_cast<QMessageBox*>(modal))
            onMessageBox(modal);
        else
            onWindow(modal);
        return;
    }
    QWidget* window = pickWindow();
    activate(window);
    onWindow(window);
}

void Driver::restartProgram()
{
    logStep("start the program again");
    ++m_restarts;
    // Reset separately, because a plain assignment would create the new main window while the old
    // one still existed.
    m_window.reset();
    m_window = vandrel::Main(m_programFolder, m_clock);
}

// With other windows open, the main window gets 85 percent of the picks and the others share the
// rest evenly: two of them get 7.5 percent each. The random draws happen after the sort, so equal
// draws pick equal windows.
QWidget* Driver::pickWindow()
{
    std::vector<QWidget*> others;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The progress window is left out, since a user can do nothing with it during a transfer.
        if (w == m_window.get() || !w->isVisible() || qobject_cast<QMenu*>(w) || qobject_cast<ProgressWindow*>(w))
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::ToolTip || type == Qt::Popup || type == Qt::SplashScreen || type == Qt::Desktop)
            continue;
        others.push_back(w);
    }
    // The order of the list is the order of a hash; the order the windows
    // were first shown in is the same in every run of a seed.
    std::sort(others.begin(), others.end(), [](QWidget* a, QWidget* b) {
        return a->property("monkeySerial").toULongLong() < b->property("monkeySerial").toULongLong();
    });
    if (others.empty() || m_rng.percent(85))
        return m_window.get();
    return others[std::size_t(m_rng.below(int(others.size())))];
}

void Driver::activate(QWidget* window)
{
    // Without a window manager nothing raises or activates a window; a user
    // clicking it would. Set at once, so that shortcuts do not depend on
    // when the window system's focus events come in.
    if (QApplication::activeWindow() != window) {
        window->raise();
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
}

// An empty option allows pasting in all windows and "*" bars it in all of them. Any other value is
// a class name, and windows of derived classes are barred too.
bool Driver::pasteAllowed(const QWidget* window) const
{
    if (m_opt.noPasteIn.isEmpty())
        return true;
    return m_opt.noPasteIn != QLatin1String("*") && !window->inherits(m_opt.noPasteIn.toLatin1().constData());
}

QPoint Driver::pointIn(QWidget* window)
{
    // Mostly inside a control, now and then anywhere in the window.
    std::vector<QWidget*> controls;
    // In about one call in ten the list stays empty, which leads to the last line and a point
    // anywhere in the window.
    if (!m_rng.percent(10)) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Children that belong to another window are skipped, because their positions could
            // not be mapped into this one.
            if (w->isWindow() || w->window() != window || !w->isVisible() || !w->isEnabled())
                continue;
            if (w->visibleRegion().isEmpty())
                continue;
            controls.push_back(w);
        }
    }
    const QRect inside = window->rect();
    if (!controls.empty()) {
        QWidget* w = controls[std::size_t(m_rng.below(int(controls.size())))];
        // Uses the part on show rather than the full rectangle, so that a control scrolled half
        // out of view is still hit where it can be seen.
        const QRect r = w->visibleRegion().boundingRect();
        const QPoint p = w->mapTo(window, QPoint(r.x() + m_rng.below(std::max(1, r.width())),
                                                 r.y() + m_rng.below(std::max(1, r.height()))));
        // A point that falls outside the window is dropped in favour of a random one inside it.
        if (inside.contains(p))
            return p;
    }
    return {m_rng.below(std::max(1, inside.width())), m_rng.below(std::max(1, inside.height()))};
}

void Driver::clickAt(QWidget* window, QPoint at, Qt::MouseButton button, const char* what)
{
    static const char* const names[] = {"left", "right", "middle"};
    const char* name = button == Qt::RightButton ? names[1] : button == Qt::MiddleButton ? names[2] : names[0];
    // Looked up and described before the click, which may close the window or destroy the control.
    QWidget* hit = window->childAt(at);
    logStep(std::string(what) + " " + name + " at (" + std::to_string(at.x()) + "," + std::to_string(at.y())
            + ") on " + describe(hit ? hit : window));
    m_input.click(window, at, button);
}

void Driver::clickSomewhere(QWidget* window, Qt::MouseButton button, const char* what)
{
    clickAt(window, pointAvoidingTransfers(window), button, what);
}

// When transfers are allowed the first point is taken. Otherwise up to eight points are tried
// until one is not on a transfer button of the toolbar, and after that the top left corner is
// used.
QPoint Driver::pointAvoidingTransfers(QWidget* window)
{
    QPoint p;
    for (int attempt = 0; attempt < 8; ++attempt) {
        p = pointIn(window);
        if (transferAllowed())
            return p;
        auto* button = qobject_cast<QToolButton*>(window->childAt(p));
        if (!button || !startsTransfer(button->defaultAction()))
            return p;
    }
    return {0, 0};
}

// Compares the key combination with the shortcuts of the transfer actions in the main window.
// Other windows give false at once.
bool Driver::keyStartsTransfer(QWidget* window, const Key& key) const
{
    if (window != m_window.get() || key.key == Qt::Key_unknown)
        return false;
    const QKeySequence pressed(key.mods | key.key);
    const auto actions = m_window->findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(),
                       [&](const QAction* a) { return startsTransfer(a) && a->shortcut() == pressed; });
}

void Driver::pressKey(QWidget* window, const Key& key)
{
    // A window may have no focus widget; the log then names the window itself.
    QWidget* focus = window->focusWidget();
    logStep("key " + keyName(key) + " on " + describe(focus ? focus : window));
    m_input.key(window, key.key, key.mods, key.text);
}

void Driver::pressRandomKey(QWidget* window)
{
    // Both lists are built once and have one entry per general key, so a drawn index fits the key
    // list whichever of them is used.
    static const std::vector<int> weights = weightsOf(generalKeys(), false);
    static const std::vector<int> noPaste = weightsOf(generalKeys(), true);
    const std::vector<int>& w = pasteAllowed(window) ? weights : noPaste;
    const Key* key = &generalKeys()[std::size_t(m_rng.weighted(w))];
    for (int attempt = 0; attempt < 8 && !transferAllowed() && keyStartsTransfer(window, *key); ++attempt)
        key = &generalKeys()[std::size_t(m_rng.weighted(w))];
    // Reached after the first draw and up to eight more. If the key would still start a transfer,
    // the front of the list, Tab, is pressed instead.
    if (!transferAllowed() && keyStartsTransfer(window, *key))
        key = &generalKeys().front();
    pressKey(window, *key);
}

void Driver::typeText(QWidget* window)
{
    // What goes into frequency, tone and ID boxes, and some that should not.
    static const char alphabet[] = "0123456789012345678901234567890123456789..,,-ABCDEF*#";
    QString text;
    // The size includes the closing zero, hence the - 1. That leaves 53 characters, 40 of them
    // digits, so about three in four typed characters are digits.
    for (int n = m_rng.between(1, 8); n > 0; --n)
        text += QLatin1Char(alphabet[m_rng.below(int(sizeof alphabet) - 1)]);
    QWidget* focus = window->focusWidget();
    logStep("type \"" + text.toStdString() + "\" on " + describe(focus ? focus : window));
    // A typed character can make the program destroy the window. The guarded pointer then becomes
    // null and the rest of the text is dropped.
    QPointer<QWidget> w(window);
    for (QChar c : text) {
        if (!w)
            return;
        const int code = c.toUpper().unicode();
        m_input.key(w, Qt::Key(code), Qt::NoModifier, QString(c));
    }
}

// Titles that are hidden or have an empty rectangle offer nothing to click. If none is left, the
// step becomes an ordinary click somewhere in the window.
void Driver::clickMenuTitle()
{
    QMenuBar* bar = m_window->menuBar();
    std::vector<QAction*> titles;
    for (QAction* a : bar->actions())
        if (a->isVisible() && !bar->actionGeometry(a).isEmpty())
            titles.push_back(a);
    if (titles.empty())
        return clickSomewhere(m_window.get(), Qt::LeftButton);
    QAction* a = titles[std::size_t(m_rng.below(int(titles.size())))];
    const QPoint at = bar->mapTo(m_window.get(), bar->actionGeometry(a).center());
    logStep("click menu " + a->text().toStdString());
    m_input.click(m_window.get(), at, Qt::LeftButton);
}

void Driver::changeClipboard()
{
    QClipboard* clip = QApplication::clipboard();
    // The selection is the separate buffer that a middle click pastes on X11. It gets about 30
    // percent of the changes.
    const QClipboard::Mode mode = m_rng.percent(70) ? QClipboard::Clipboard : QClipboard::Selection;
    const char* modeName = mode == QClipboard::Clipboard ? "clipboard" : "selection";
    if (m_rng.percent(40)) {
        logStep(std::string("empty the ") + modeName + " (nobody owns it)");
        clip->clear(mode);
        return;
    }
    static const char* const texts[] = {"145.12500", "12.5", "abc", "\xe4\xb8\xad\xe6\x96\x87 text",
                                        "1\t2\n3\r\n4", "", "-1", "99999999999999999999"};
    QString text = QString::fromUtf8(texts[m_rng.below(int(std::size(texts)))]);
    // One text in ten is replaced by a long run of one letter; shortText keeps the log entry short
    // even then.
    if (m_rng.percent(10))
        text = QString(m_rng.between(200, 5000), QLatin1Char('W'));
    logStep(std::string("put into the ") + modeName + " \"" + shortText(text) + "\"");
    clip->setText(text, mode);
}

void Driver::resizeMainWindow()
{
    // Qt keeps a window within its minimum and maximum size, so the log shows the size asked for
    // and not necessarily the one reached.
    const QSize size(m_rng.between(200, 1280), m_rng.between(150, 1000));
    logStep("resize the main window to " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
    m_window->resize(size);
}

void Driver::onMenu(QWidget* popup)
{
    // The plain cast relies on step, which calls this after qobject_cast has found a menu.
    auto* menu = static_cast<QMenu*>(popup);
    std::vector<QAction*> items;
    const bool quiet = !transferAllowed();
    // Disabled items stay in the list, so they are clicked too and marked as such in the log.
    // Paste items are judged by the window the menu belongs to, not by the menu.
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator() && !menu->actionGeometry(a).isEmpty() && !(quiet && startsTransfer(a))
            && !(a->text().contains(QLatin1String("Paste"))
                 && !pasteAllowed(menu->parentWidget() ? menu->parentWidget()->window() : menu)))
            items.push_back(a);
    if (items.empty() || m_rng.percent(30)) {
        static const std::vector<int> weights = weightsOf(menuKeys(), false);
        // Keys that could choose a transfer item: Return on it, or its access key.
        static const std::vector<int> moving = [] {
            std::vector<int> w = weightsOf(menuKeys(), false);
            for (std::size_t i = 0; i < w.size(); ++i)
                if (!menuKeys()[i].text.isEmpty())
                    w[i] = 0;
            return w;
        }();
        // The restricted keys are needed only if this menu itself offers a transfer; in other
        // menus the full set is used.
        const bool careful = quiet && menuHasTransfer(menu);
        pressKey(menu, menuKeys()[std::size_t(m_rng.weighted(careful ? moving : weights))]);
        return;
    }
    QAction* a = items[std::size_t(m_rng.below(int(items.size())))];
    // Written before the click, since choosing an item can destroy the menu and its actions.
    logStep("click menu item \"" + shortText(a->text()) + "\"" + (a->isEnabled() ? "" : " (disabled)"));
    m_input.click(menu, menu->actionGeometry(a).center(), Qt::LeftButton);
}

void Driver::onPopup(QWidget* popup)
{
    // A drop-down list: pick from it or move in it.
    if (m_rng.percent(55))
        return clickSomewhere(popup, Qt::LeftButton);
    static const Keys keys = {plain(Qt::Key_Up, 3), plain(Qt::Key_Down, 3), plain(Qt::Key_PageDown, 1),
                              plain(Qt::Key_Home, 1), plain(Qt::Key_End, 1),
                              plain(Qt::Key_Return, 3, QStringLiteral("\r")),
                              plain(Qt::Key_Escape, 2, QStringLiteral("\x1b")),
                              plain(Qt::Key_1, 1, QStringLiteral("1")), plain(Qt::Key_N, 1, QStringLiteral("n"))};
    static const std::vector<int> weights = weightsOf(keys, false);
    pressKey(popup, keys[std::size_t(m_rng.weighted(weights))]);
}

// Three times in four a visible button is clicked. Of the remaining quarter, 15 percent are clicks
// anywhere in the box and the others, about 21 percent overall, are key presses.
void Driver::onMessageBox(QWidget* widget)
{
    auto* box = static_cast<QMessageBox*>(widget);
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* b : box->buttons())
        if (b->isVisible())
            buttons.push_back(b);
    if (!buttons.empty() && m_rng.percent(75)) {
        QAbstractButton* b = buttons[std::size_t(m_rng.below(int(buttons.size())))];
        const QPoint at = b->mapTo(box, QPoint(m_rng.below(std::max(1, b->width())), m_rng.below(std::max(1, b->height()))));
        return clickAt(box, at, Qt::LeftButton, "answer");
    }
    if (m_rng.percent(15))
        return clickSomewhere(box, Qt::LeftButton);
    static const std::vector<int> weights = weightsOf(messageBoxKeys(), false);
    pressKey(box, messageBoxKeys()[std::size_t(m_rng.weighted(weights))]);
}

void Driver::onWindow(QWidget* window)
{
    const bool main = window == m_window.get();
    enum Kind { Click, DoubleClick, RightClick, MiddleClick, Drag, Wheel, KeyPress, Type, MenuTitle, Clipboard,
                RadioMood, Resize };
    // The order must match Kind, as the drawn index is cast to it. For the main window with
    // pasting allowed the sum is 959, so a key press (380) comes up in about 40 percent of the
    // steps. Middle clicks drop to 0 with pasting because they can paste the selection.
    const std::vector<int> weights = {
        300, 40, 30, pasteAllowed(window) ? 25 : 0, 25, 25, 380, 50, main ? 70 : 0, 8, 2, main ? 4 : 0,
    };
    switch (Kind(m_rng.weighted(weights))) {
    case Click: return clickSomewhere(window, Qt::LeftButton);
    case DoubleClick: {
        const QPoint at = pointAvoidingTransfers(window);
        QWidget* hit = window->childAt(at);
        logStep("double-click at (" + std::to_string(at.x()) + "," + std::to_string(at.y()) + ") on "
                + describe(hit ? hit : window));
        m_input.doubleClick(window, at);
        return;
    }
    case RightClick: return clickSomewhere(window, Qt::RightButton);
    case MiddleClick: return clickSomewhere(window, Qt::MiddleButton);
    case Drag: {
        // Both ends avoid the transfer buttons, as the mouse button goes down at one and is
        // released at the other.
        const QPoint from = pointAvoidingTransfers(window);
        const QPoint to = pointAvoidingTransfers(window);
        QWidget* hit = window->childAt(from);
        logStep("drag from (" + std::to_string(from.x()) + "," + std::to_string(from.y()) + ") to ("
                + std::to_string(to.x()) + "," + std::to_string(to.y()) + ") on " + describe(hit ? hit : window));
        m_input.drag(window, from, to);
        return;
    }
    case Wheel: {
        // Turning the wheel presses nothing, so the point need not avoid transfer buttons.
        const QPoint at = pointIn(window);
        // Qt counts 120 per notch of a common wheel, so this is one notch up or down.
        const int delta = m_rng.percent(50) ? 120 : -120;
        QWidget* hit = window->childAt(at);
        logStep("wheel " + std::to_string(delta) + " at (" + std::to_string(at.x()) + "," + std::to_string(at.y())
                + ") on " + describe(hit ? hit : window));
        m_input.wheel(window, at, delta);
        return;
    }
    case KeyPress: return pressRandomKey(window);
    case Type: return typeText(window);
    case MenuTitle: return clickMenuTitle();
    case Clipboard: return changeClipboard();
    // The change is drawn from the same generator as the steps, so it belongs to the seed's
    // sequence.
    case RadioMood: logStep("the radio " + changeMood(m_radio, m_rng)); return;
    case Resize: return resizeMainWindow();
    }
}

// Does at most one thing per tick and works from the front to the back: popup, modal window, main
// window. With stepMs at 10 it gives up after 2000 ticks.
void Driver::windDown()
{
    // Answers what is open the plain way, then closes the program as a user
    // would; the shutdown runs the unload like any other exit.
    if (++m_windTicks > 20000 / std::max(1, m_opt.stepMs)) {
        m_log.note("the program did not close; leaving it");
        return finish();
    }
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* modal = QApplication::activeModalWidget();
    if (popup) {
        m_log.note("closing: Escape on " + describe(popup));
        m_input.key(popup, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    } else if (modal) {
        activate(modal);
        QAbstractButton* button = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Takes the first of these that the box has, so No is preferred where there is a
            // choice.
            for (auto b : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
                if (!button)
                    button = box->button(b);
        } else {
            for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
                // Access key marks are removed before comparing, so "&Close" matches "Close".
                const QString t = b->text().remove(QLatin1Char('&'));
                if (b->isVisible() && (t == QLatin1String("Cancel") || t == QLatin1String("Close")))
                    button = b;
            }
        }
        if (button && button->isVisible()) {
            m_log.note("closing: " + describe(button));
            m_input.click(modal, button->mapTo(modal, button->rect().center()), Qt::LeftButton);
        } else if (m_windTicks % 2) {
            m_log.note("closing: Escape on " + describe(modal));
            m_input.key(modal, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            m_log.note("closing: reject " + describe(modal));
            // Without a usable button, odd ticks send Escape and even ones get here, so a dialog
            // that ignores Escape is still rejected on the next tick.
            dialog->reject();
        }
    } else if (m_window && m_window->isVisible()) {
        // In a nested loop the main window is left alone until the outer steps have returned.
        if (m_stepLevels.size() == 1) {
            m_log.note("closing: the main window");
            m_window->close();
        }
    } else {
        finish();
    }
}

void Driver::finish()
{
    m_finished = true;
    m_beat->stop();
    m_tick->stop();
    QCoreApplication::exit(0);
}

// Either sign alone counts as a transfer. This has to be called after a change to either flag, or
// the watchdog would go on with the old state.
void Driver::updateTransfer() { m_watchdog.setInTransfer(m_progressShown || m_busyCursor); }

bool Driver::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow()) {
            // The number is given at the first show and kept when a window is hidden and shown
            // again, so the order pickWindow sorts by stays stable.
            if (!w->property("monkeySerial").isValid())
                w->setProperty("monkeySerial", m_nextSerial++);
            if (qobject_cast<ProgressWindow*>(w)) {
                // Gone without a Hide event of its own class when it is
                // destroyed while shown.
                if (m_progress != w)
                    connect(w, &QObject::destroyed, this, [this] { m_progressShown = false; updateTransfer(); });
                m_progress = w;
                m_progressShown = true;
                ++m_transfers;
                updateTransfer();
            } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
                ++m_messages;
                // The texts are cut before they enter the set, so long messages that differ only
                // after the cut count as the same one.
                const std::string text = shortText(box->windowTitle(), 30) + ": " + shortText(box->text(), 70);
                m_messageTexts.insert(text);
                m_log.note("  message " + text);
            }
            if (w->windowType() != Qt::ToolTip)
                m_windowsSeen.insert(std::string(w->metaObject()->className()));
        }
        break;
    case QEvent::Hide:
        // Hide events of other windows pass by here; just the progress window shown last ends the
        // transfer state.
        if (watched == m_progress.data()) {
            m_progressShown = false;
            updateTransfer();
        }
        break;
    case QEvent::CursorChange:
        if (isMainWindow(watched)) {
            auto* w = static_cast<QWidget*>(watched);
            // The attribute tells that the window has a cursor set on itself, so the shape does
            // not come from a parent or the default.
            const bool busy = w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::WaitCursor;
            // Records the step only on the change from idle to busy; further cursor events during
            // the same transfer leave it alone.
            if (busy && !m_busyCursor)
                m_lastTransferStep = m_steps;
            m_busyCursor = busy;
            updateTransfer();
        }
        break;
    default: break;
    }
    // Returning false lets the event go on to its receiver: the filter watches and does not
    // swallow input.
    return false;
}

std::string Driver::summary() const
{
    std::string windows;
    for (const auto& w : m_windowsSeen)
        windows += (windows.empty() ? "" : ", ") + w;
    char buf[256];
    // The counts fit a fixed buffer, and snprintf would cut them if they did not. The window list
    // has no fixed length and is therefore appended outside it.
    std::snprintf(buf, sizeof buf,
                  "%ld steps in %.0f s, %d restarts, %d transfers, %d messages (%zu different), "
                  "longest pause outside transfers %lld ms (step #%ld)",
                  m_steps, double(m_elapsed.elapsed()) / 1000, m_restarts, m_transfers, m_messages,
                  m_messageTexts.size(), static_cast<long long>(m_watchdog.longestQuiet().count()), m_watchdog.longestQuietStep());
    return std::string(buf) + "; windows: " + windows;
}

} // namespace vandrel::monkey
