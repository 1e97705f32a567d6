#pragma once
// Focus rules of a drop-down list shown in place over a grid cell.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>

namespace vandrel {

// Whether a focus-out of the list is the focus really going to another
// control. A drop-down opening takes the focus into its popup, and on its
// first opening Qt also reports that with the reason "other"; another window
// (a message box among them) becoming active takes it only for a while.
inline bool listLosesFocusForGood(const QComboBox* box, const QEvent* event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return false;
    const QWidget* popup = box->view()->window();
    if (popup->isVisible())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    return !(focus && (focus == box || popup->isAncestorOf(focus)));
}

} // namespace vandrel
