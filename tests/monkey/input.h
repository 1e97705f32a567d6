#pragma once
// Mouse, key and wheel input delivered as the window system delivers it:
// through the window, so that modal blocking, popups, mouse grabs, focus and
// shortcuts apply as they do for a user. Each call may run nested event
// loops (a click that opens a dialog returns when the dialog has closed).

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;
class QWindow;

namespace vandrel::monkey {

class Input {
public:
    // The X server's own pointer, key and focus events are dropped: the
    // server's pointer sits still somewhere on the screen, and its entering
    // and leaving of windows as they open and close would mix with the
    // run's clicks at times that differ from run to run (a release taken
    // for the end of a press elsewhere). Only the run's input remains, and
    // the run activates the windows it gives input to.
    Input();
    ~Input();

    void click(QWidget* window, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods = {});
    void doubleClick(QWidget* window, QPoint at);
    // Press at from, a few moves, release at to.
    void drag(QWidget* window, QPoint from, QPoint to);
    void key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text);
    void wheel(QWidget* window, QPoint at, int delta, Qt::KeyboardModifiers mods = {});

private:
    // False when the window has gone.
    bool mouse(QWidget* window, QPoint at, Qt::MouseButton button, int type, Qt::KeyboardModifiers mods);
    void letGo(Qt::MouseButton button);

    class QuietWindowSystem;
    QuietWindowSystem* m_quiet = nullptr;
    int m_time = 1000;
    Qt::MouseButtons m_buttons;
};

} // namespace vandrel::monkey
