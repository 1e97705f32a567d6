#include "app/passing_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenuBar>
#include <QWidget>

#include <utility>

namespace vandrel {

namespace {
bool passingReason(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

void tellFocusOut(QWidget* w, Qt::FocusReason reason)
{
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(w, &out);
}
} // namespace

PassingFocus::PassingFocus(QWidget* window)
    : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

PassingFocus::~PassingFocus() { qApp->removeEventFilter(this); }

bool PassingFocus::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusOut && type != QEvent::FocusIn)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != m_window || qobject_cast<QMenuBar*>(w))
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();

    if (type == QEvent::FocusOut) {
        // The menu bar takes the focus from the keyboard only while its menus
        // are walked, and gives it back when they close.
        if (passingReason(reason) || (reason != Qt::MenuBarFocusReason && m_passing == 0))
            return false;
        if (!m_left.contains(w))
            m_left.append(w);
        tellFocusOut(w, Qt::PopupFocusReason);
        return true;
    }

    if (m_left.removeAll(w) > 0)
        return false;
    if (m_left.isEmpty() || m_passing != 0 || passingReason(reason) || reason == Qt::MenuBarFocusReason)
        return false;
    // The focus went on to another control: those left behind lose it now.
    const QList<QPointer<QWidget>> left = std::exchange(m_left, {});
    for (const QPointer<QWidget>& l : left)
        if (l)
            tellFocusOut(l, reason);
    return false;
}

} // namespace vandrel
