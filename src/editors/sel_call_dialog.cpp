/*
 * Edits one select-call cell: off, a 2-tone entry picked from a list, or a five-digit code typed
 * into a box. Form_Load turns the cell text into an option with its list position or code, and
 * remembers that state so that OK can tell whether anything changed. The code is checked when the
 * focus leaves its box and again on OK; if a mouse press on a button took the focus, eventFilter
 * puts the check off until the click has been handled. m_closing and m_checkAfterClick keep the
 * check from running during a close or a second time after OK.
 */
#include "editors/sel_call_dialog.h"

#include "editors/channel_looks.h"
#include "platform/twips.h"
#include "platform/message_box.h"
#include "platform/paste_guard.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace vandrel {

namespace {

void badCode(const QString& text)
{
    showMessage(Message{text, QStringLiteral("Error"), MsgIcon::Exclamation, MsgButtons::Ok});
}

} // namespace

SelCallDialog::SelCallDialog(const QString& cellText, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTwoFive"));
    setWindowTitle(QStringLiteral("TTS/5 Tone"));
    setFont(channelControlFont());
    setFixedSize(twipsToPixelsX(*this, 2745), twipsToPixelsY(*this, 1650));

    const char* captions[3] = {"OFF", "TTS", "5 Tone"};
    const int tops[3] = {765, 360, 360};
    for (int i = 0; i < 3; ++i) {
        optSig[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        placeTwips(optSig[i], 405, tops[i], 1000, 255);
        // setChecked does not emit clicked, which is why Form_Load calls optSig_Click itself after
        // it checks an option.
        connect(optSig[i], &QRadioButton::clicked, this, [this, i] { optSig_Click(i); });
    }
    cboTwoSig = new QComboBox(this);
    // The position is the number less one; Form_Load and cmdOK_Click both count on that.
    for (int n = 1; n <= 8; ++n)
        cboTwoSig->addItem(QString::number(n));
    placeTwips(cboTwoSig, 1530, 321, 735, 315);
    txtFiveSig = new QLineEdit(this);
    txtFiveSig->setMaxLength(5);
    placeTwips(txtFiveSig, 1530, 329, 735, 285);
    txtFiveSig->installEventFilter(this);
    // Pasted text meets the digit filter of typed text.
    routePastes(*txtFiveSig, PasteRule{false, 5, [](QChar c) { return c >= u'0' && c <= u'9' ? c : QChar(); }});

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    placeTwips(cmdOK, 360, 1245, 800, 300);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    placeTwips(cmdCancel, 1600, 1245, 800, 300);
    // Neither is a default button; Esc cancels through QDialog::reject.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &SelCallDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &SelCallDialog::cmdCancel_Click);
    // The buttons are watched for the mouse release on which a postponed code check is queued.
    for (QAbstractButton* b : buttons())
        b->installEventFilter(this);

    // Has to come last, as it sets and reads the controls created above.
    Form_Load(cellText);
}

void SelCallDialog::Form_Load(const QString& text)
{
    if (text == QLatin1String("OFF")) {
        optSig[0]->setChecked(true);
        optSig_Click(0);
        cboTwoSig->setCurrentIndex(0);
        cboTwoSig->setEnabled(false);
        txtFiveSig->setEnabled(false);
    } else if (text.startsWith(QLatin1String("TTS"))) {
        optSig[1]->setChecked(true);
        optSig_Click(1);
        // An entry outside 1..8 (a radio can hold one) shows no item.
        bool number = false;
        // "TTS 3" leaves " 3", so position 2; "TTS 9" gives 8, which is past the last item, and so
        // -1.
        const int position = text.mid(3).trimmed().toInt(&number) - 1;
        cboTwoSig->setCurrentIndex(number && position >= 0 && position < cboTwoSig->count() ? position : -1);
    } else if (text.startsWith(QLatin1String("5T"))) {
        optSig[2]->setChecked(true);
        optSig_Click(2);
        // "5T 12345" puts "12345" into the box.
        txtFiveSig->setText(text.right(5));
    }
    // Taken once the controls have their loaded values. A text of no known kind checks no option
    // and leaves the state's option at -1, for which an unchanged OK writes nothing.
    m_loadedText = text;
    m_loadedState = shownState();
}

SelCallDialog::ShownState SelCallDialog::shownState() const
{
    int option = -1;
    for (int i = 0; i < 3; ++i)
        if (optSig[i]->isChecked())
            option = i;
    return {option, cboTwoSig->currentIndex(), txtFiveSig->text()};
}

void SelCallDialog::optSig_Click(int Index)
{
    cboTwoSig->setEnabled(Index == 1);
    txtFiveSig->setEnabled(Index == 2);
}

// Repairs the code as well as testing it: on a fault it shows a message, fills the code up to five
// digits, and gives the box the focus with all of it selected.
bool SelCallDialog::txtFiveSig_Validate()
{
    QString text = txtFiveSig->text();
    const int look = std::min<int>(5, text.size());
    for (int i = 0; i < look; ++i) {
        // isDigit() also accepts the digits of other scripts, hence the limit to ASCII.
        if (!text[i].isDigit() || text[i].unicode() > 127) {
            // Keeps the digits before the bad character: "12A45" becomes "12", then "12000".
            text.truncate(i);
            badCode(QStringLiteral("Invalide 5 Tone!"));
            txtFiveSig->setText((text + QStringLiteral("00000")).left(5));
            txtFiveSig->setFocus();
            txtFiveSig->selectAll();
            return false;
        }
    }
    if (text.size() != 5) {
        // Too short a code keeps its digits at the front: "123" becomes "12300".
        badCode(QStringLiteral("The number of 5 Tone must be five!"));
        txtFiveSig->setText((text + QStringLiteral("00000")).left(5));
        txtFiveSig->setFocus();
        txtFiveSig->selectAll();
        return false;
    }
    return true;
}

void SelCallDialog::cmdOK_Click()
{
    m_checkAfterClick = false; // checked here
    // A repair does not hold up the OK: "123" is reported, becomes "12300" in the box and is then
    // written as "5T 12300".
    if (optSig[2]->isChecked())
        txtFiveSig_Validate();
    // Unchanged, the cell keeps its text, also one the dialog cannot show
    // ("TTS 0", a code with nibbles above 9).
    if (shownState() == m_loadedState && m_loadedState.option >= 0) {
        m_result = m_loadedText;
    } else if (optSig[1]->isChecked()) {
        // Position 2 gives "TTS 3".
        m_result = QStringLiteral("TTS ") + QString::number(cboTwoSig->currentIndex() + 1);
    } else if (optSig[2]->isChecked()) {
        m_result = QStringLiteral("5T ") + txtFiveSig->text();
    } else if (optSig[0]->isChecked()) {
        m_result = QStringLiteral("OFF");
    }
    accept();
}

void SelCallDialog::cmdCancel_Click()
{
    m_result.reset();
    reject();
}

void SelCallDialog::done(int r)
{
    // Set before the base class hides the dialog, so that the focus leaving the code box during
    // the close starts no check and no message.
    m_closing = true;
    // accept() and reject() both end here, so Esc drops the result as Cancel does.
    if (r != QDialog::Accepted)
        m_result.reset();
    QDialog::done(r);
}

// Both the filter installed in the constructor and the search in eventFilter use this list, so a
// new button has to be added here to get the postponed check.
std::array<QAbstractButton*, 5> SelCallDialog::buttons() const
{
    return {optSig[0], optSig[1], optSig[2], cmdOK, cmdCancel};
}

void SelCallDialog::checkLeftCode()
{
    // The box drops its selection after its focus-out; the repaired code
    // gets the focus and the selection back once the move is over.
    if (!txtFiveSig_Validate())
        QTimer::singleShot(0, txtFiveSig, [box = txtFiveSig] {
            box->setFocus();
            box->selectAll();
        });
}

bool SelCallDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFiveSig) {
        if (event->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(event)->text();
            // Control characters and 127 pass, so backspace and delete still reach the box.
            if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127 && !(t[0] >= u'0' && t[0] <= u'9'))
                return true; // dropped
        } else if (event->type() == QEvent::FocusOut && !m_closing && isVisible()) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            const auto all = buttons();
            // The new focus widget is already in place when the focus-out arrives, so the search
            // finds the button being pressed.
            const bool pressOnButton = reason == Qt::MouseFocusReason
                                       && (QGuiApplication::mouseButtons() & Qt::LeftButton)
                                       && std::find(all.begin(), all.end(), QApplication::focusWidget()) != all.end();
            // A message box between the press and the release would swallow
            // the click: the button's click goes first, then the check (OK
            // checks by itself, Cancel drops the code).
            if (pressOnButton)
                m_checkAfterClick = true;
            else if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                checkLeftCode();
        }
    } else if (event->type() == QEvent::MouseButtonRelease && m_checkAfterClick) {
        // Queued, so that it runs after the release has clicked the button.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // By now OK has cleared the flag and Cancel has set m_closing. After a click on an
                // option, or a release away from the button, neither holds and the check runs.
                if (!m_checkAfterClick || m_closing)
                    return;
                m_checkAfterClick = false;
                checkLeftCode();
            },
            Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vandrel
