#include "input.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QSpontaneKeyEvent>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

namespace vandrel::monkey {

class Input::QuietWindowSystem : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        // Core event codes of the X protocol; 35 carries the input
        // extension's pointer and key events.
        enum : unsigned char { KeyPress = 2, KeyRelease = 3, ButtonPress = 4, ButtonRelease = 5, MotionNotify = 6,
                               EnterNotify = 7, LeaveNotify = 8, FocusIn = 9, FocusOut = 10, GenericEvent = 35 };
        switch (*static_cast<const unsigned char*>(message) & 0x7F) {
        case KeyPress: case KeyRelease: case ButtonPress: case ButtonRelease: case MotionNotify:
        case EnterNotify: case LeaveNotify: case FocusIn: case FocusOut: case GenericEvent:
            return true;
        default:
            return false;
        }
    }
};

Input::Input() : m_quiet(new QuietWindowSystem)
{
    QCoreApplication::instance()->installNativeEventFilter(m_quiet);
}

Input::~Input()
{
    QCoreApplication::instance()->removeNativeEventFilter(m_quiet);
    delete m_quiet;
}

namespace {
// Event times: the two presses of a double-click come at the same time,
// separate clicks lie far apart (the run sets a double-click interval of
// a millisecond, see Driver).
constexpr int kWithinClickMs = 0;
constexpr int kBetweenClicksMs = 2000;
} // namespace

bool Input::mouse(QWidget* widget, QPoint at, Qt::MouseButton button, int type, Qt::KeyboardModifiers mods)
{
    QWindow* window = widget ? widget->windowHandle() : nullptr;
    if (!window)
        return false;
    const auto t = QEvent::Type(type);
    if (t == QEvent::MouseButtonPress)
        m_buttons |= button;
    else if (t == QEvent::MouseButtonRelease)
        m_buttons &= ~button;
    const QPointF global = window->mapToGlobal(at);
    qt_handleMouseEvent(window, at, global, m_buttons, t == QEvent::MouseMove ? Qt::NoButton : button, t, mods, m_time);
    m_time += kWithinClickMs;
    return true;
}

// A button pressed on a window that went away meanwhile is let go over a
// window that is still there, so that no button stays down.
void Input::letGo(Qt::MouseButton button)
{
    if (!(m_buttons & button))
        return;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (w->isVisible()) {
            const QPointF outside(-5, -5);
            m_buttons &= ~button;
            qt_handleMouseEvent(w, outside, w->mapToGlobal(outside), m_buttons, button, QEvent::MouseButtonRelease,
                                {}, m_time);
            QCoreApplication::processEvents();
            return;
        }
    }
    m_buttons &= ~button;
}

// The events of one gesture go in back to back, and pending events and
// timers are handled after it: a timer that a press starts (a drop-down
// list ignores the release of the click that opened it for a moment) then
// runs after the release in every run.
void Input::click(QWidget* window, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    m_time += kBetweenClicksMs;
    QPointer<QWidget> w(window);
    mouse(w, at, button, QEvent::MouseButtonPress, mods);
    if (!w || !mouse(w, at, button, QEvent::MouseButtonRelease, mods))
        letGo(button);
    QCoreApplication::processEvents();
}

void Input::doubleClick(QWidget* window, QPoint at)
{
    m_time += kBetweenClicksMs;
    QPointer<QWidget> w(window);
    for (int i = 0; i < 2 && w; ++i) {
        mouse(w, at, Qt::LeftButton, QEvent::MouseButtonPress, {});
        if (!w || !mouse(w, at, Qt::LeftButton, QEvent::MouseButtonRelease, {}))
            letGo(Qt::LeftButton);
    }
    QCoreApplication::processEvents();
}

void Input::drag(QWidget* window, QPoint from, QPoint to)
{
    m_time += kBetweenClicksMs;
    QPointer<QWidget> w(window);
    mouse(w, from, Qt::LeftButton, QEvent::MouseButtonPress, {});
    constexpr int kMoves = 4;
    for (int i = 1; i <= kMoves && w; ++i)
        mouse(w, from + (to - from) * i / kMoves, Qt::NoButton, QEvent::MouseMove, {});
    if (!w || !mouse(w, to, Qt::LeftButton, QEvent::MouseButtonRelease, {}))
        letGo(Qt::LeftButton);
    QCoreApplication::processEvents();
}

void Input::key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text)
{
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle)
        return;
    QTest::sendKeyEvent(QTest::Click, handle, key, text, mods);
}

void Input::wheel(QWidget* window, QPoint at, int delta, Qt::KeyboardModifiers mods)
{
    if (!window)
        return;
    QWidget* target = window->childAt(at);
    if (!target)
        target = window;
    const QPointF global = window->mapToGlobal(QPointF(at));
    QWheelEvent e(target->mapFromGlobal(global), global, QPoint(), QPoint(0, delta), m_buttons, mods,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::sendEvent(target, &e);
    QCoreApplication::processEvents();
}

} // namespace vandrel::monkey
