/*
 * Watches key presses of the whole application and turns Return or Enter on a focused, non-default
 * push button of a dialog into a click.
 */
#include "platform/return_key.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace vandrel {

namespace {
class ReturnPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The number pad's Enter carries the keypad modifier, so that one is let through.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        // A button that may be a default one answers Return itself.
        if (!button || button->autoDefault() || button->isDefault() || !qobject_cast<QDialog*>(button->window()))
            return false;
        // A held key clicks once. Repeats, and Return on a disabled button, are still swallowed
        // below.
        if (button->isEnabled() && button->isVisible() && !key->isAutoRepeat())
            button->click();
        return true;
    }
};
} // namespace

void letReturnPressFocusedButtons()
{
    // Goes null when the application is destroyed, so a later one gets its own filter.
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new ReturnPressesButton(qApp);
    qApp->installEventFilter(installed);
}

} // namespace vandrel
