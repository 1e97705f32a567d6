// The in-place editors of the channel grid: txtChFreq over the frequency
// cells, cboCTCDCS over the CTCSS/DCS cells, and the grid's own key and
// mouse events that open them.
#include "editors/channel_cell_editors.h"

#include "editors/channel_editor.h"
#include "editors/in_place_list.h"

#include "image/channel_frequency.h"
#include "platform/globals.h"
#include "platform/message_box.h"
#include "platform/paste_guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace vandrel {

namespace {

const QColor kReceiveGreen(0, 128, 0);
const QColor kTransmitTeal(0, 128, 128);

QString q(const std::string& s) { return QString::fromStdString(s); }

// A focus change that is a real move to another control of the window.
bool leavesForAnotherControl(QEvent* event)
{
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace

int InPlaceToneList::widestItem() const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    return widest;
}

QRect InPlaceToneList::arrowRect() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect styleArrow = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
    const int frame = style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, &opt, this);
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    // The arrow gives up what the widest item needs, down to a small button.
    const int room = inner.width() - widestItem() - 2 * kMargin;
    const int width = std::clamp(room, kMinArrowWidth, std::max(kMinArrowWidth, styleArrow.width()));
    return QRect(inner.right() + 1 - width, inner.top(), width, inner.height());
}

QRect InPlaceToneList::textRect() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const int frame = style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, &opt, this);
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    return QRect(inner.left() + kMargin, inner.top(), arrowRect().left() - inner.left() - 2 * kMargin,
                 inner.height());
}

void InPlaceToneList::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QString text = opt.currentText;
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    opt.subControls = QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxEditField;
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);

    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor colour = palette().color(group, QPalette::ButtonText);
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = arrowRect();
    arrow.palette.setColor(QPalette::WindowText, colour); // the arrow's colour, as the style's own box draws it
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);

    painter.setPen(colour);
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

double ChannelEditor::roundToStep(double f, int step) const
{
    // Far beyond any band a double has no fraction of a step left to round,
    // and the step count would not fit a whole number.
    return std::fabs(f) < 1e12 ? RoundToStep(f, step) : f;
}

double ChannelEditor::ClampFreqToBand(double f)
{
    return vandrel::ClampFreqToBand(f, lowerLimit(), upperLimit(), m_EditStep);
}

void ChannelEditor::frequencyInvalid()
{
    showMessage(Message{QStringLiteral("Frequency Invalid!"), QStringLiteral("Error"), MsgIcon::Exclamation,
                        MsgButtons::Ok});
    const int r = gridChannel->currentRow();
    const int c = gridChannel->currentColumn();
    txtChFreq->setText(cellText(r, c));
    hideFreqEditor();
}

void ChannelEditor::hideFreqEditor()
{
    m_freqShown = false;
    txtChFreq->hide();
}

void ChannelEditor::hideToneEditor()
{
    m_toneShown = false;
    cboCTCDCS->hide();
}

void ChannelEditor::txtChFreq_Validate()
{
    const int r = gridChannel->currentRow();
    const int c = gridChannel->currentColumn();
    const char sep = m_vocabulary.separator;
    if (txtChFreq->text().isEmpty()) {
        txtChFreq->setText(q(FormatFrequency(lowerLimit(), sep)));
        hideFreqEditor();
        return;
    }
    const int step = rowStepIndex(r, c);
    m_EditStep = static_cast<std::int16_t>(step);
    const auto f = ParseDecimal(txtChFreq->text().toStdString(), sep);
    if (!f) {
        frequencyInvalid();
        return;
    }
    const double rounded = roundToStep(*f, step);
    const QString text = q(FormatFrequency(ClampFreqToBand(rounded), sep));
    txtChFreq->setText(text);
    setCellText(r, c, text);
}

void ChannelEditor::txtChFreq_LostFocus() { hideFreqEditor(); }

void ChannelEditor::hideFrequencyEditor() { hideFreqEditor(); }

void ChannelEditor::freqEnter()
{
    // The focus leaving the editor commits it; the commit then runs once more,
    // which writes the lower limit when the entry was emptied.
    if (m_freqShown) {
        txtChFreq_Validate();
        txtChFreq_LostFocus();
    }
    gridChannel->setFocus(Qt::OtherFocusReason);
    txtChFreq_Validate();
    hideFreqEditor();
    const int r = gridChannel->currentRow();
    const int c = gridChannel->currentColumn();
    if (c + 1 < kCols)
        gridChannel->setCurrentCell(r, c + 1);
}

void ChannelEditor::freqArrow(bool up)
{
    const char sep = m_vocabulary.separator;
    const auto f = ParseDecimal(txtChFreq->text().toStdString(), sep);
    if (!f) {
        frequencyInvalid();
        return;
    }
    const int r = gridChannel->currentRow();
    const int c = gridChannel->currentColumn();
    const auto next = ArrowFrequency(*f, up, rowStepIndex(r, c), lowerLimit(), upperLimit());
    if (next)
        txtChFreq->setText(q(FormatFrequency(*next, sep)));
}

bool ChannelEditor::freqKeyPress(QKeyEvent* e)
{
    // The box's own copy would take only the selection; the copy keys are
    // Edit > Copy. The paste keys come in by the box's paste rule.
    if (e->matches(QKeySequence::Copy))
        return mnuEditCopy_Click();
    // Keys first (Esc, the keypad's decimal key, Up, Down).
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Escape:
        hideFreqEditor();
        return true;
    case Qt::Key_Up:
        freqArrow(true);
        return true;
    case Qt::Key_Down:
        freqArrow(false);
        return true;
    case Qt::Key_Period:
    case Qt::Key_Comma:
    case Qt::Key_Delete: // some layouts send the keypad decimal as Delete with Num Lock off
        if (keypad && e->key() != Qt::Key_Delete)
            gNumPadDecimal = 1;
        break;
    default:
        break;
    }
    // Then the typed character.
    const QString text = e->text();
    if (text.isEmpty())
        return false; // cursor keys and the like keep the box's own behaviour
    const QChar ch = text.at(0);
    if (ch == u'\r' || ch == u'\n') {
        freqEnter();
        return true;
    }
    if (ch.unicode() < 32 || ch.unicode() == 127)
        return false; // Backspace, Delete and the other control characters
    const QChar sep = QChar(static_cast<char16_t>(m_vocabulary.separator));
    const bool room = txtChFreq->text().size() - txtChFreq->selectedText().size() < kFreqMaxLength;
    if ((ch >= u'0' && ch <= u'9') || ch == sep)
        return room ? false : true;
    if ((ch == u'.' || ch == u',') && gNumPadDecimal == 1) {
        if (room)
            txtChFreq->insert(QString(sep));
        return true;
    }
    return true; // dropped
}

bool ChannelEditor::toneKeyPress(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        cboCTCDCS_Validate();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        hideToneEditor();
        return true;
    }
    return false;
}

void ChannelEditor::cboCTCDCS_Validate()
{
    const int r = gridChannel->currentRow();
    const int c = gridChannel->currentColumn();
    // A cell whose code is not in the list opens with nothing chosen; it is
    // then left as it was.
    if (cboCTCDCS->currentIndex() >= 0 && r >= 1 && (c == kColRxTone || c == kColTxTone)) {
        setCellText(r, c, cboCTCDCS->currentText());
        if (c == kColRxTone) {
            gridChannel->setCurrentCell(r, kColTailCut);
            const bool on = cellText(r, kColRxTone) != QLatin1String("OFF");
            setCellColour(r, kColTailCut, on ? kReceiveGreen : greyTextColour());
            setCellText(r, kColTailCut, q(TailCutForTone(cellText(r, kColRxTone).toStdString())));
            gridChannel->setCurrentCell(r, kColRxTone);
        }
    }
    hideToneEditor();
}

void ChannelEditor::commitCellEditors()
{
    if (m_freqShown) {
        txtChFreq_Validate();
        hideFreqEditor();
    }
    if (m_toneShown)
        cboCTCDCS_Validate();
}

// The editors lie over the cell as the grid draws it.
void ChannelEditor::openFreqEditor(int r, int c)
{
    const QRect cellRect = gridChannel->visualItemRect(cell(r, c));
    txtChFreq->move(gridChannel->viewport()->mapTo(m_fraChannel, cellRect.topLeft()) + QPoint(1, 0));
    m_freqShown = true;
    txtChFreq->show();
    txtChFreq->raise();
    txtChFreq->setText(cellText(r, c));
    txtChFreq->setSelection(0, 9);
    txtChFreq->setFocus(Qt::OtherFocusReason);
    QPalette p = txtChFreq->palette();
    p.setColor(QPalette::Text, c == kColRxFreq ? kReceiveGreen : kTransmitTeal);
    txtChFreq->setPalette(p);
}

void ChannelEditor::openToneEditor(int r, int c)
{
    const QRect cellRect = gridChannel->visualItemRect(cell(r, c));
    cboCTCDCS->move(gridChannel->viewport()->mapTo(m_fraChannel, cellRect.topLeft()));
    cboCTCDCS->setCurrentIndex(cboCTCDCS->findText(cellText(r, c)));
    QPalette p = cboCTCDCS->palette();
    const QColor colour = c == kColRxTone ? kReceiveGreen : kTransmitTeal;
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    cboCTCDCS->setPalette(p);
    // The drop-down's items in the column's colour too.
    QPalette items = cboCTCDCS->view()->palette();
    items.setColor(QPalette::Text, colour);
    cboCTCDCS->view()->setPalette(items);
    m_toneShown = true;
    cboCTCDCS->show();
    cboCTCDCS->raise();
    cboCTCDCS->setFocus(Qt::OtherFocusReason);
}

bool ChannelEditor::mnuEditCopy_Click()
{
    if (!m_freqShown)
        return false;
    copyWholeText(*txtChFreq);
    return true;
}

bool ChannelEditor::mnuEditPaste_Click()
{
    if (!m_freqShown)
        return false;
    pasteClipboard(*txtChFreq);
    return true;
}

bool ChannelEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtChFreq) {
        if (event->type() == QEvent::KeyPress)
            return freqKeyPress(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut && m_freqShown && leavesForAnotherControl(event)) {
            txtChFreq_Validate();
            txtChFreq_LostFocus();
        }
        return false;
    }
    if (watched == cboCTCDCS) {
        if (event->type() == QEvent::KeyPress)
            return toneKeyPress(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut && m_toneShown && listLosesFocusForGood(cboCTCDCS, event))
            cboCTCDCS_Validate();
        return false;
    }
    if (watched == gridChannel && event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab)
            return false; // moves the focus
        const QString text = ke->text();
        if (text.isEmpty() || text.at(0).unicode() == 127)
            return false; // cursor keys move the current cell as the grid does; Delete types nothing
        gridChannel_KeyPress(text.at(0) == u'\n' ? 13 : text.at(0).unicode());
        return true;
    }
    if (watched == m_gridViewport && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int button = me->button() == Qt::LeftButton    ? 1
                           : me->button() == Qt::RightButton ? 2
                           : me->button() == Qt::MiddleButton ? 4
                                                              : 0;
        int shift = 0;
        if (me->modifiers() & Qt::ShiftModifier)
            shift |= 1;
        if (me->modifiers() & Qt::ControlModifier)
            shift |= 2;
        if (me->modifiers() & Qt::AltModifier)
            shift |= 4;
        const QPoint p = me->position().toPoint();
        gridChannel_MouseUp(button, shift, twipsFromPxX(p.x()), twipsFromPxY(p.y()));
        return false;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vandrel
