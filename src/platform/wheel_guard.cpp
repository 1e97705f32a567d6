/*
 * Keeps the wheel from changing controls that lack the focus, by an event filter that each guarded
 * control owns as its child.
 */
#include "platform/wheel_guard.h"

#include <QComboBox>
#include <QEvent>

namespace vandrel {

namespace {
class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && !widget->hasFocus()) {
            // Both steps are needed: returning true keeps the event from the control, and ignoring
            // it lets Qt offer the wheel to the parent, which can then scroll.
            event->ignore();
            return true;
        }
        return false;
    }
};
} // namespace

void ignoreWheelUnlessFocused(QWidget* control) { control->installEventFilter(new WheelGuard(control)); }

void guardListsFromWheel(QWidget* root)
{
    for (QComboBox* list : root->findChildren<QComboBox*>()) {
        // Without wheel focus a turn of the wheel neither focuses nor changes it.
        if (list->focusPolicy() == Qt::WheelFocus)
            list->setFocusPolicy(Qt::StrongFocus);
        ignoreWheelUnlessFocused(list);
    }
}

} // namespace vandrel
