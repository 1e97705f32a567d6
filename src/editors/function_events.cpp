// Keyboard, mouse and focus events of the function view's entry controls,
// turned into the handlers' terms.

#include "editors/function_layout.h"
#include "editors/function_panels.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>

namespace vandrel {

namespace {

// The key code the handlers use: 48..57 the main-keyboard digits, 96..105
// the keypad digits, 65..90 letters, and the usual codes of the editing keys.
int platformKeyCode(const QKeyEvent* e)
{
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (keypad ? 96 : 48) + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 65 + (k - Qt::Key_A);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 255;
    }
}

// The character a key types, or a null character (Delete and the caret keys
// type none).
QChar typedChar(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return QChar(13);
    const QString t = e->text();
    if (t.isEmpty() || t[0] == QChar(127))
        return QChar();
    return t[0];
}

// A drop-down or menu opening, or another window (a message box among them)
// becoming active, takes the focus only for a while: no check runs then.
bool leavesForGood(const QEvent* event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace

bool FunctionPanels::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Tab moves the focus before any box sees the key.
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return false;
    }

    if (watched == txtANI || watched == txtConnect || watched == txtDisconnect) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (type == QEvent::KeyPress) {
            const QChar c = typedChar(static_cast<QKeyEvent*>(event));
            if (c.isNull())
                return false;
            const QChar passed = filterDtmfKey(c);
            if (passed.isNull())
                return true;
            if (passed != c) { // a small letter typed as its capital
                box->insert(QString(passed));
                m_host.markModified();
                return true;
            }
            return false;
        }
        if (type == QEvent::FocusOut && leavesForGood(event)) {
            if (box == txtANI)
                txtANI_Validate();
            else if (box == txtConnect)
                txtConnect_Validate();
            else
                txtDisconnect_Validate();
        }
        return false;
    }

    if (watched == txtResetTime) {
        if (type == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            const int code = platformKeyCode(ke);
            const bool kept = txtResetTime_KeyDown(code);
            const QChar c = typedChar(ke);
            if (!c.isNull())
                return !txtResetTime_KeyPress(c);
            return !kept || code == 38 || code == 40;
        }
        if (type == QEvent::FocusOut && leavesForGood(event) && txtResetTime->isEnabled())
            txtResetTime_Validate();
        return false;
    }

    if (watched == txtOwn || watched == txtPart) {
        if (type == QEvent::KeyPress) {
            const QChar c = typedChar(static_cast<QKeyEvent*>(event));
            if (c.isNull())
                return false;
            return !(c == QChar(8) || (c >= u'0' && c <= u'9') || c == u'*' || c == u'#');
        }
        if (type == QEvent::FocusOut && leavesForGood(event)) {
            if (watched == txtOwn)
                txtOwn_Validate();
            else
                txtPart_Validate();
        }
        return false;
    }

    return QObject::eventFilter(watched, event);
}

} // namespace vandrel
