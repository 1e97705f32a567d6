#pragma once
// Key and focus events of the function view's entry controls, in the terms
// their handlers take.

#include <QFocusEvent>
#include <QKeyEvent>

namespace vandrel {

// The key code the handlers use: 48..57 the main-keyboard digits, 96..105
// the keypad digits, 65..90 letters, and the usual codes of the editing keys.
inline int platformKeyCode(const QKeyEvent* e)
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
inline QChar typedChar(const QKeyEvent* e)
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
inline bool leavesForGood(const QEvent* event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace vandrel
