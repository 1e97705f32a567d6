// Keyboard, mouse and focus events of the function view's entry controls,
// turned into the handlers' terms.

#include "editors/function_panels.h"
#include "platform/twips.h"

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
    // Tab moves the focus before any box sees the key.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return false;
    }
    if (watched == txtANI || watched == txtConnect || watched == txtDisconnect)
        return identityBoxEvent(static_cast<QLineEdit*>(watched), event);
    if (watched == txtResetTime)
        return resetTimeBoxEvent(event);
    if (watched == txtOwn || watched == txtPart)
        return patrolBoxEvent(static_cast<QLineEdit*>(watched), event);
    if (watched == txtTTSFreq)
        return frequencyEditorEvent(event);
    if (watched == cmbTTST)
        return durationListEvent(event);
    if (watched == gridTTS)
        return twoToneGridEvent(event);
    if (watched == m_ttsViewport && event->type() == QEvent::MouseButtonRelease)
        return twoToneClickEvent(static_cast<QMouseEvent*>(event));
    return QObject::eventFilter(watched, event);
}

// Emergency ANI, Connect ID and Disconnect ID: DTMF digits only, checked
// when the focus leaves.
bool FunctionPanels::identityBoxEvent(QLineEdit* box, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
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
    if (event->type() == QEvent::FocusOut && leavesForGood(event)) {
        if (box == txtANI)
            txtANI_Validate();
        else if (box == txtConnect)
            txtConnect_Validate();
        else
            txtDisconnect_Validate();
    }
    return false;
}

// The auto reset time: the up and down keys step it like its spinner.
bool FunctionPanels::resetTimeBoxEvent(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int code = platformKeyCode(ke);
        const bool kept = txtResetTime_KeyDown(code);
        const QChar c = typedChar(ke);
        if (!c.isNull())
            return !txtResetTime_KeyPress(c);
        return !kept || code == 38 || code == 40;
    }
    if (event->type() == QEvent::FocusOut && leavesForGood(event) && txtResetTime->isEnabled())
        txtResetTime_Validate();
    return false;
}

// The patrol codes: digits, "*" and "#".
bool FunctionPanels::patrolBoxEvent(QLineEdit* box, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const QChar c = typedChar(static_cast<QKeyEvent*>(event));
        if (c.isNull())
            return false;
        return !(c == QChar(8) || (c >= u'0' && c <= u'9') || c == u'*' || c == u'#');
    }
    if (event->type() == QEvent::FocusOut && leavesForGood(event)) {
        if (box == txtOwn)
            txtOwn_Validate();
        else
            txtPart_Validate();
    }
    return false;
}

// The 2-tone frequency editor over a grid cell.
bool FunctionPanels::frequencyEditorEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int code = platformKeyCode(ke);
        txtTTSFreq_KeyDown(code);
        if (code == 27 || code == 38 || code == 40)
            return true;
        const QChar c = typedChar(ke);
        if (!c.isNull())
            return !txtTTSFreq_KeyPress(c);
        return false;
    }
    case QEvent::MouseButtonRelease:
        // After the box has placed the caret.
        QMetaObject::invokeMethod(this, [this] { txtTTSFreq_Click(); }, Qt::QueuedConnection);
        return false;
    case QEvent::FocusOut:
        if (leavesForGood(event) && m_frequencyOpen) {
            txtTTSFreq_Validate();
            hideFrequencyEditor();
        }
        return false;
    default:
        return false;
    }
}

// The 2-tone duration list over a grid cell goes when the focus leaves it.
bool FunctionPanels::durationListEvent(QEvent* event)
{
    if (event->type() == QEvent::FocusOut && leavesForGood(event))
        cmbTTST->hide();
    return false;
}

// Keys on the 2-tone grid itself.
bool FunctionPanels::twoToneGridEvent(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const QChar c = typedChar(static_cast<QKeyEvent*>(event));
    if (c == QChar(13) || c == u' ') {
        gridTTS_KeyPress(c);
        return true;
    }
    // Any other character does nothing (the view would search for it and
    // move the current cell); the caret keys still move.
    return !c.isNull() && c.unicode() >= 32;
}

// A click on the 2-tone grid's cells, in twips within the grid.
bool FunctionPanels::twoToneClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    gridTTS_MouseUp(pixelsToWholeTwipsX(*gridTTS, p.x()), pixelsToWholeTwipsY(*gridTTS, p.y()));
    return false;
}

} // namespace vandrel
