// Keyboard, mouse and focus events of the function view's entry controls,
// turned into the handlers' terms.

#include "editors/function_panels.h"
#include "editors/key_events.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>

namespace vandrel {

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

} // namespace vandrel
