// The identity boxes, the auto reset time with its OFF box and spinner, and
// the patrol register codes.

#include "editors/function_panels.h"

#include "image/identity.h"
#include "image/settings_codec.h"
#include "platform/message_box.h"
#include "platform/paste_guard.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace vandrel {

namespace {

const QString kAutoResetInvalid = QStringLiteral("Auot Reset Time Invalid!");
const QString kSpinnerInvalid = QStringLiteral("Auto Reset Time Invalid!");

// The optional is empty when the text does not parse as a whole number, so a caller has to handle
// that case before it uses the value.
std::optional<int> numberOf(const QLineEdit* box) { return parseWholeNumber(box->text().toStdU16String()); }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// '-' passes here although filterDtmfKey refuses it as a key, so dashes put into a box by code
// cause no message. Lower-case a to d fail; the filter raises them to capitals on the way in.
bool isDtmfCheckChar(QChar c)
{
    return isDigit(c) || c == u'#' || c == u'*' || (c >= u'A' && c <= u'D') || c == u'-';
}

} // namespace

void FunctionPanels::connectEntries()
{
    for (QLineEdit* box : {txtANI, txtConnect, txtDisconnect, txtResetTime, txtOwn, txtPart})
        box->installEventFilter(this);
    // Pasted text meets the key filter and the length limit of typed text.
    for (QLineEdit* box : {txtANI, txtConnect, txtDisconnect})
        routePastes(*box, PasteRule{false, kIdentityMaxDigits, filterDtmfKey});
    // A null character stands for one that is refused, the same sign filterDtmfKey gives.
    routePastes(*txtResetTime, PasteRule{false, kResetTimeMaxLength, [](QChar c) { return isDigit(c) ? c : QChar(); }});
    // Dashes are refused here though checkPatrolCode accepts them: they are the filling
    // chkPatrol_Click writes when the register is off.
    const auto patrolKey = [](QChar c) { return isDigit(c) || c == u'*' || c == u'#' ? c : QChar(); };
    routePastes(*txtOwn, PasteRule{false, 4, patrolKey});
    routePastes(*txtPart, PasteRule{false, 6, patrolKey});
    // Typing an identity changes the codeplan.
    for (QLineEdit* box : {txtANI, txtConnect, txtDisconnect})
        connect(box, &QLineEdit::textEdited, this, [this] { m_host.markModified(); });
    // textChanged, unlike textEdited, also fires for setText, so a step of the spinner or a value
    // brought back into range marks the codeplan as modified too.
    connect(txtResetTime, &QLineEdit::textChanged, this, [this] { txtResetTime_Change(); });
    connect(vsbResetTime, &QScrollBar::valueChanged, this, [this] { vsbResetTime_Change(); });
    connect(chkResetTimeOFF, &QCheckBox::stateChanged, this, [this] { chkResetTimeOFF_Click(); });
    connect(chkPatrol, &QCheckBox::stateChanged, this, [this] { chkPatrol_Click(); });
    for (QLineEdit* box : {txtOwn, txtPart})
        connect(box, &QLineEdit::textChanged, this, [this] { m_host.markModified(); });
}

// --- Identities -----------------------------------------------------------

QChar FunctionPanels::filterDtmfKey(QChar c)
{
    // Character 8 is backspace and passes along with the DTMF characters; 'b' comes back as 'B'.
    if (c == QChar(8) || c == u'#' || c == u'*' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'D'))
        return c;
    if (c >= u'a' && c <= u'd')
        return c.toUpper();
    return QChar();
}

// Stops at the first bad character and replaces the whole entry, so one message appears however
// many characters are wrong. An empty box passes, as the loop has nothing to test.
void FunctionPanels::checkIdentity(QLineEdit* box, const QString& message)
{
    const QString text = box->text();
    for (const QChar c : text) {
        if (!isDtmfCheckChar(c)) {
            showError(message);
            box->setText(QString::fromStdU16String(std::u16string(kIdentityPlaceholder)));
            return;
        }
    }
}

void FunctionPanels::txtANI_Validate() { checkIdentity(txtANI, QStringLiteral("Emergency ANI Invalid!")); }
void FunctionPanels::txtConnect_Validate() { checkIdentity(txtConnect, QStringLiteral("Connect ID Invalid!")); }
void FunctionPanels::txtDisconnect_Validate() { checkIdentity(txtDisconnect, QStringLiteral("Disconnect ID Invalid!")); }

// --- Auto reset time ------------------------------------------------------

void FunctionPanels::txtResetTime_Change() { m_host.markModified(); }

// Brings the entry into 1..255: "0" becomes "1", "300" becomes "255", and text that does not parse
// gets the message and then "1". checkOffWhenLow decides whether a value below 1 also ticks the
// OFF box, whose handler then disables the entry and the spinner.
void FunctionPanels::applyResetTimeRange(bool checkOffWhenLow, const QString& invalidMessage)
{
    const auto n = numberOf(txtResetTime);
    if (!n) {
        showError(invalidMessage);
        txtResetTime->setText(QStringLiteral("1"));
        return;
    }
    if (*n < 1) {
        txtResetTime->setText(QStringLiteral("1"));
        if (checkOffWhenLow)
            chkResetTimeOFF->setCheckState(Qt::Checked);
    } else if (*n > 255) {
        txtResetTime->setText(QStringLiteral("255"));
    }
}

// 38 is Up and 40 is Down, as in platformKeyCode. Down at "1" gives "0", which the range step
// turns into "1" with OFF ticked; Up at "255" gives "256" and falls back to "255". Other codes
// from 32 up, the digits 48..57 excepted, return before the range step.
bool FunctionPanels::txtResetTime_KeyDown(int keyCode)
{
    if (keyCode == 38 || keyCode == 40) {
        if (const auto n = numberOf(txtResetTime))
            txtResetTime->setText(QString::number(*n + (keyCode == 38 ? 1 : -1)));
    } else if (keyCode >= 32 && !(keyCode >= 48 && keyCode <= 57)) {
        return false;
    }
    applyResetTimeRange(true, kAutoResetInvalid);
    return true;
}

// Enter checks the entry and is then refused as a character; digits and backspace are let through.
bool FunctionPanels::txtResetTime_KeyPress(QChar c)
{
    if (c == QChar(13)) {
        txtResetTime_Validate();
        return false;
    }
    return (c >= u'0' && c <= u'9') || c == QChar(8);
}

// An empty entry quietly becomes "1"; it is settled before the range step, which can show a
// message.
void FunctionPanels::txtResetTime_Validate()
{
    if (txtResetTime->text().isEmpty()) {
        txtResetTime->setText(QStringLiteral("1"));
        return;
    }
    applyResetTimeRange(true, kAutoResetInvalid);
}

// The scroll bar serves as a pair of arrows: it rests at kSpinnerRest, and a value off that point
// is one step, a smaller one counting up and a larger one down, whatever the distance.
void FunctionPanels::vsbResetTime_Change()
{
    const int value = vsbResetTime->value();
    if (value == kSpinnerRest)
        return;
    if (const auto n = numberOf(txtResetTime))
        txtResetTime->setText(QString::number(*n + (value < kSpinnerRest ? 1 : -1)));
    // Going back to rest emits valueChanged again. The test at the top ends that inner call, which
    // would otherwise count one down.
    vsbResetTime->setValue(kSpinnerRest);
    if (!numberOf(txtResetTime)) {
        // The message box would take the mouse release away from the held
        // arrow, which then keeps stepping behind it: let go of it first.
        QMouseEvent letGo(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(vsbResetTime, &letGo);
    }
    // The spinner never switches auto reset off.
    applyResetTimeRange(false, kSpinnerInvalid);
}

void FunctionPanels::chkResetTimeOFF_Click()
{
    // A partly checked box counts as OFF here, while chkPatrol_Click takes just the fully checked
    // state as on.
    const bool off = chkResetTimeOFF->checkState() != Qt::Unchecked;
    setEntryEnabled(txtResetTime, !off);
    vsbResetTime->setEnabled(!off);
    m_host.markModified();
}

// --- Patrol register ------------------------------------------------------

void FunctionPanels::chkPatrol_Click()
{
    const bool on = chkPatrol->checkState() == Qt::Checked;
    setEntryEnabled(txtOwn, on);
    setEntryEnabled(txtPart, on);
    // Switching off overwrites both codes, so what was typed is lost. The dashes number 4 and 6,
    // the lengths the two validators ask for; a change to one needs the other.
    if (!on) {
        txtOwn->setText(QStringLiteral("----"));
        txtPart->setText(QStringLiteral("------"));
    }
    m_host.markModified();
}

// A wrong length gets a message and keeps the text; a wrong character replaces the whole code by
// dashes. With length 4, "12#" is reported and stays, "12A4" becomes "----" and "12-4" passes.
void FunctionPanels::checkPatrolCode(QLineEdit* box, int length, const QString& lengthMessage)
{
    const QString text = box->text();
    if (text.size() != length) {
        showError(lengthMessage);
        return;
    }
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || c == u'#' || c == u'*' || c == u'-')) {
            showError(QStringLiteral("Patrol Code Invalid!"));
            box->setText(QString(length, u'-'));
            return;
        }
    }
}

void FunctionPanels::txtOwn_Validate() { checkPatrolCode(txtOwn, 4, QStringLiteral("The length of Own Code must be 4!")); }
void FunctionPanels::txtPart_Validate() { checkPatrolCode(txtPart, 6, QStringLiteral("The length of Part Code must be 6!")); }

} // namespace vandrel
