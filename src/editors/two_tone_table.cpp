// The 2-tone table: grid set-up, the frequency editor and the duration list.
#include "editors/two_tone_table.h"

#include "editors/function_layout.h"
#include "editors/in_place_list.h"
#include "editors/key_events.h"
#include "image/settings_codec.h"
#include "platform/globals.h"
#include "platform/message_box.h"
#include "platform/paste_guard.h"
#include "platform/twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>

namespace vandrel {

using namespace layout;

namespace {

// Row 0 holds the headings and column 0 the entry numbers, so the data sit in rows 1..8 and
// columns 1..6.
constexpr int kRows = 9;
constexpr int kCols = 7;
// More than the 4 characters set as the limit for typing; txtTTSFreq_Validate brings the value
// into range afterwards. Nine digits still fit a 32-bit int.
constexpr int kPastedFrequencyLength = 9;
const QString kFrequencyInvalid = QStringLiteral("TTS Frequency Invalid!");

// The default serves columns 5 and 6; the fixed column 0 takes the button colours in InitTTSGrid
// instead.
QColor columnColor(int col)
{
    switch (col) {
    case 1:
    case 2:
        return kToneAGreen;
    case 3:
    case 4:
        return kToneBTeal;
    default:
        return kDurationOlive;
    }
}

} // namespace

// Watches the grid and its editors for the table.
class TwoToneTable::Events : public QObject {
public:
    explicit Events(TwoToneTable& table) : m_table(table) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A true from filter() stops the event before the watched control sees it.
        return m_table.filter(watched, event) || QObject::eventFilter(watched, event);
    }

private:
    TwoToneTable& m_table;
};

// m_events is both the event filter and the context object of the connections and queued calls, so
// these end with it and cannot reach a table that is gone.
TwoToneTable::TwoToneTable(EditorHost& host, QGroupBox* fraTTS)
    : m_ttsHost(host), m_fraTTS(fraTTS), m_events(std::make_unique<Events>(*this))
{
}

// Defined here, where Events is a complete type, as the unique_ptr needs to delete it.
TwoToneTable::~TwoToneTable() = default;

// Creates the grid and the two editors that float over it, all as children of the frame. It must
// run before the other methods, which use these controls without a test for null.
void TwoToneTable::buildTwoToneFrame()
{
    QWidget* f = m_fraTTS;
    gridTTS = new QTableWidget(kRows, kCols, f);
    gridTTS->setObjectName(QStringLiteral("gridTTS"));
    // 60 twips below the frame's 240 so that the grid clears the frame's
    // border line, which the window's frame style draws lower; the bottom
    // stays where it was.
    placeTwips(gridTTS, 120, 300, 5640, 2775);
    gridTTS->horizontalHeader()->hide();
    gridTTS->verticalHeader()->hide();
    // The view's own editing is off; cells change through txtTTSFreq and cmbTTST alone as far as
    // the user is concerned.
    gridTTS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTTS->setSelectionMode(QAbstractItemView::SingleSelection);
    gridTTS->setTabKeyNavigation(false);
    gridTTS->installEventFilter(m_events.get());
    m_ttsViewport = gridTTS->viewport();
    // Mouse events of an item view arrive at its viewport and key events at the view itself, so
    // both need the filter.
    m_ttsViewport->installEventFilter(m_events.get());

    txtTTSFreq = new QLineEdit(f);
    txtTTSFreq->setValidator(new TypedLengthLimit(4, txtTTSFreq));
    txtTTSFreq->resize(twipsToPixelsX(*txtTTSFreq, 850), twipsToPixelsY(*txtTTSFreq, 300));
    txtTTSFreq->hide();
    txtTTSFreq->installEventFilter(m_events.get());
    // Whatever way text comes in, it replaces the whole entry, as in the
    // channel grid's frequency editor.
    routePastes(*txtTTSFreq, PasteRule{true, kPastedFrequencyLength, {}});

    cmbTTST = new QComboBox(f);
    cmbTTST->setEditable(false);
    dropDownBelowTheBox(cmbTTST);
    cmbTTST->resize(twipsToPixelsX(*cmbTTST, 865), cmbTTST->sizeHint().height());
    cmbTTST->hide();
    cmbTTST->installEventFilter(m_events.get());
    QObject::connect(cmbTTST, &QComboBox::activated, m_events.get(), [this] { cmbTTST_Click(); });
    // Catches changes that come without activated. A pick may run the handler twice, which writes
    // the same text again. While the list is hidden, a change of index must not touch the cell.
    QObject::connect(cmbTTST, &QComboBox::currentIndexChanged, m_events.get(), [this] {
        if (!cmbTTST->isHidden())
            cmbTTST_Click();
    });
}

void TwoToneTable::buildDurationList()
{
    // The first item added to an empty list becomes the current one. Unblocked, that would write
    // the shortest duration into the current cell if the list were showing.
    const QSignalBlocker block(cmbTTST);
    cmbTTST->clear();
    // The separator must be the one DecodeTwoToneTable used for the cells, or findText in
    // openCellEditor finds no match. There is no entry for zero.
    for (int k = 1; k <= 100; ++k)
        cmbTTST->addItem(QString::fromStdU16String(formatTenths(k, gDecimalSeparator)));
}

// Fills the grid with its items, and so has to run before DecodeTwoToneTable, which skips a cell
// that has none.
void TwoToneTable::InitTTSGrid()
{
    static const std::array<QString, kCols> headers = {
        QStringLiteral("No."), QStringLiteral("Tone A Freq(Hz)"), QStringLiteral("Tone A Dur.(s)"),
        QStringLiteral("Tone B Freq(Hz)"), QStringLiteral("Tone B Dur.(s)"), QStringLiteral("Gap Time(s)"),
        QStringLiteral("Group Call Dur.(s)")};
    const QPalette app = QApplication::palette();
    // A smaller header font lets "Group Call Dur.(s)" wrap into its column.
    QFont headerFont = gridTTS->font();
    headerFont.setPointSizeF(7.5);
    auto fixedCell = [&](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        // Fixed cells never become the current cell.
        item->setFlags(Qt::NoItemFlags);
        item->setForeground(app.color(QPalette::ButtonText));
        item->setBackground(app.color(QPalette::Button));
        item->setTextAlignment(Qt::AlignCenter);
        return item;
    };

    // 500 + 6 * 847 = 5582 twips, inside the grid's 5640. The rows take 586 + 8 * 268 = 2730 of
    // its 2775. Larger values would bring up scroll bars.
    gridTTS->setColumnWidth(0, twipsToPixelsX(*gridTTS, 500));
    for (int c = 1; c < kCols; ++c)
        gridTTS->setColumnWidth(c, twipsToPixelsX(*gridTTS, 847));
    for (int c = 0; c < kCols; ++c) {
        auto* header = fixedCell(headers[static_cast<std::size_t>(c)]);
        header->setFont(headerFont);
        gridTTS->setItem(0, c, header);
    }
    for (int r = 1; r < kRows; ++r) {
        gridTTS->setRowHeight(r, twipsToPixelsY(*gridTTS, 268));
        gridTTS->setItem(r, 0, fixedCell(QString::number(r)));
        for (int c = 1; c < kCols; ++c) {
            // setItem hands the item to the grid, which deletes it.
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignCenter);
            item->setForeground(columnColor(c));
            gridTTS->setItem(r, c, item);
        }
    }
    gridTTS->setRowHeight(0, twipsToPixelsY(*gridTTS, 586));
    gridTTS->setWordWrap(true);
    // Starts on a data cell, so that Enter and Space have a valid cell to work from.
    gridTTS->setCurrentCell(1, 1);
}

void TwoToneTable::DecodeTwoToneTable(const CodeplanImage& image)
{
    // The decoded cells count from 0 and the grid's data from 1: cells[0][0] goes to row 1, column
    // 1, the first Tone A frequency.
    const auto cells = decodeTwoToneTable(image, gDecimalSeparator);
    for (int c = 1; c < kCols; ++c)
        for (int e = 1; e <= 8; ++e)
            if (auto* item = gridTTS->item(e, c))
                item->setText(QString::fromStdU16String(cells[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(c - 1)]));
}

void TwoToneTable::EnableTTSTable(bool enable)
{
    if (!enable) {
        // Cleared before the hide, so text still being typed is dropped: hiding a box with the
        // focus causes a focus-out, and filter() would store the text if the flag were still set.
        m_frequencyOpen = false;
        txtTTSFreq->hide();
        cmbTTST->hide();
    }
    gridTTS->setEnabled(enable);
    m_fraTTS->setEnabled(enable);
}

bool TwoToneTable::frequencyEditorOpen() const { return m_frequencyOpen; }

// Closes without storing. The flag goes first for the same reason as in EnableTTSTable; a caller
// that wants the text kept runs txtTTSFreq_Validate before.
void TwoToneTable::hideFrequencyEditor()
{
    m_frequencyOpen = false;
    txtTTSFreq->hide();
}

void TwoToneTable::closeTwoToneEditors()
{
    // Validation writes the typed frequency to the cell and needs the box's text and the current
    // cell as they were while editing, so it comes before the hide. The list needs no such step,
    // as a pick is written at once.
    if (m_frequencyOpen) {
        txtTTSFreq_Validate();
        hideFrequencyEditor();
    }
    cmbTTST->hide();
}

void TwoToneTable::placeEditorOverCurrentCell(QWidget* editor)
{
    // visualRect is in viewport coordinates, while the editors are children of the frame, hence
    // the mapping.
    const QRect cell = gridTTS->visualRect(gridTTS->model()->index(gridTTS->currentRow(), gridTTS->currentColumn()));
    const QPoint origin = gridTTS->viewport()->mapTo(m_fraTTS, cell.topLeft());
    editor->move(origin);
    // The editor grows to cover the cell but does not shrink, so the size from an earlier, larger
    // cell stays.
    editor->resize(std::max(editor->width(), cell.width()), std::max(editor->height(), cell.height()));
}

// x and y are twips from the viewport's corner. They serve just to rule out the heading row and
// the number column; the cell that opens is the current one, not one looked up from the point.
void TwoToneTable::gridTTS_MouseUp(int x, int y)
{
    const int headerHeight = pixelsToWholeTwipsY(*gridTTS, gridTTS->rowHeight(0));
    const int numberWidth = pixelsToWholeTwipsX(*gridTTS, gridTTS->columnWidth(0));
    if ((y >= 0 && y <= headerHeight) || (x >= 0 && x <= numberWidth))
        return;
    openCellEditor();
}

void TwoToneTable::openCellEditor()
{
    const int row = gridTTS->currentRow();
    const int col = gridTTS->currentColumn();
    const auto* item = gridTTS->item(row, col);
    // With no current cell, row and col are -1 and item is null.
    if (row < 1 || col < 1 || !item) {
        m_ttsHost.markModified();
        return;
    }
    if (col == 1 || col == 3) {
        QPalette pal = txtTTSFreq->palette();
        pal.setColor(QPalette::Text, columnColor(col));
        txtTTSFreq->setPalette(pal);
        placeEditorOverCurrentCell(txtTTSFreq);
        txtTTSFreq->setText(item->text());
        txtTTSFreq->show();
        txtTTSFreq->raise();
        // Set together with showing the box: the focus-out handling, the Edit commands and
        // closeTwoToneEditors go by this flag, not by visibility.
        m_frequencyOpen = true;
        txtTTSFreq->setFocus();
        txtTTSFreq->setSelection(0, 4);
    } else {
        hideFrequencyEditor();
    }
    if (col == 2 || col >= 4) {
        QPalette pal = cmbTTST->palette();
        pal.setColor(QPalette::Text, columnColor(col));
        pal.setColor(QPalette::ButtonText, columnColor(col));
        cmbTTST->setPalette(pal);
        // The drop-down's items in the column's colour too.
        QPalette items = cmbTTST->view()->palette();
        items.setColor(QPalette::Text, columnColor(col));
        cmbTTST->view()->setPalette(items);
        placeEditorOverCurrentCell(cmbTTST);
        // Shown before its index is set, so currentIndexChanged may run cmbTTST_Click. The current
        // cell is already the one being opened, and it gets its own text back.
        cmbTTST->show();
        cmbTTST->raise();
        // A stored duration outside the list ("0.0") leaves it without a choice.
        cmbTTST->setCurrentIndex(cmbTTST->findText(item->text()));
        cmbTTST->setFocus();
    } else {
        cmbTTST->hide();
    }
    // Opening an editor already counts as a modification, whether or not a value changes.
    m_ttsHost.markModified();
}

void TwoToneTable::gridTTS_KeyPress(QChar c)
{
    if (c == QChar(13)) {
        int row = gridTTS->currentRow();
        int col = gridTTS->currentColumn();
        if (col < 6) {
            ++col;
        } else {
            // Enter walks along the row and then down: (3, 6) goes to (4, 1), and (8, 6) wraps to
            // (1, 1).
            row = row < 8 ? row + 1 : 1;
            col = 1;
        }
        gridTTS->setCurrentCell(row, col);
    } else if (c == u' ') {
        // The point lies beyond the 586 twips of the heading and the 500 of the number column, so
        // Space gets past the test in gridTTS_MouseUp and opens the current cell. Wider fixed
        // cells would need a larger point.
        gridTTS_MouseUp(1000, 1000);
    }
}

// Escape (27) closes the box and leaves the cell as it was. Up (38) and Down (40) step the number
// in the box alone.
void TwoToneTable::txtTTSFreq_KeyDown(int keyCode)
{
    if (keyCode == 27) {
        hideFrequencyEditor();
        return;
    }
    if (keyCode != 38 && keyCode != 40)
        return;
    if (const auto n = parseWholeNumber(txtTTSFreq->text().toStdU16String())) {
        // No range here: Up at 3000 shows 3001, and txtTTSFreq_Validate makes it 3000 again when
        // the box is left.
        txtTTSFreq->setText(QString::number(*n + (keyCode == 38 ? 1 : -1)));
    } else {
        frequencyInvalid();
        if (const auto* item = gridTTS->item(gridTTS->currentRow(), gridTTS->currentColumn()))
            txtTTSFreq->setText(item->text());
    }
}

// Returns true for a character the box may take; filter() turns that round, since its true means
// the event is used up.
bool TwoToneTable::txtTTSFreq_KeyPress(QChar c)
{
    if (c == QChar(13)) {
        // Kept because hideFrequencyEditor clears the flag. Validation also has to come before
        // setCurrentCell, as it writes to whichever cell is current.
        const bool wasOpen = m_frequencyOpen;
        txtTTSFreq_Validate();
        hideFrequencyEditor();
        gridTTS->setFocus();
        // From a Tone A frequency Enter goes on to its duration; from column 3 it stays in place.
        if (wasOpen && gridTTS->currentColumn() == 1)
            gridTTS->setCurrentCell(gridTTS->currentRow(), 2);
        return false;
    }
    // Characters below 32 pass so that backspace still works.
    return (c >= u'0' && c <= u'9') || c.unicode() < 32;
}

// Selects from the caret onwards, at most four characters: with "1234" and the caret after the 1,
// "234" is selected.
void TwoToneTable::txtTTSFreq_Click() { txtTTSFreq->setSelection(txtTTSFreq->cursorPosition(), 4); }

// Stores the box's text in the current cell as a value in 288..3000: an empty box or "12" gives
// "288", "3500" gives "3000". Text that does not parse brings a message and the cell's old text
// back into the box, and the cell is left alone.
void TwoToneTable::txtTTSFreq_Validate()
{
    QString text = txtTTSFreq->text();
    auto* item = gridTTS->item(gridTTS->currentRow(), gridTTS->currentColumn());
    if (text.isEmpty()) {
        text = QStringLiteral("288");
    } else {
        const auto n = parseWholeNumber(text.toStdU16String());
        if (!n) {
            frequencyInvalid();
            if (item)
                txtTTSFreq->setText(item->text());
            return;
        }
        if (*n < 288)
            text = QStringLiteral("288");
        else if (*n >= 3001)
            text = QStringLiteral("3000");
    }
    txtTTSFreq->setText(text);
    if (item && gridTTS->currentRow() >= 1 && gridTTS->currentColumn() >= 1)
        item->setText(text);
}

void TwoToneTable::cmbTTST_Click()
{
    // Without a choice, as for a stored duration that is not in the list, the cell keeps its text.
    if (cmbTTST->currentIndex() < 0)
        return;
    auto* item = gridTTS->item(gridTTS->currentRow(), gridTTS->currentColumn());
    if (item && gridTTS->currentRow() >= 1 && gridTTS->currentColumn() >= 1)
        item->setText(cmbTTST->currentText());
}

void TwoToneTable::frequencyInvalid()
{
    showMessage(Message{kFrequencyInvalid, QStringLiteral("Error"), MsgIcon::Exclamation, MsgButtons::Ok});
}

// false tells the caller that no frequency is being edited and nothing was copied;
// mnuEditPaste_Click answers in the same way.
bool TwoToneTable::mnuEditCopy_Click()
{
    if (!m_frequencyOpen)
        return false;
    copyWholeText(*txtTTSFreq);
    return true;
}

bool TwoToneTable::mnuEditPaste_Click()
{
    if (!m_frequencyOpen)
        return false;
    pasteClipboard(*txtTTSFreq);
    return true;
}

bool TwoToneTable::filter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == txtTTSFreq) {
        if (type == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            // The box's own copy would take only the selection; the copy
            // keys are Edit > Copy. The paste keys come in by the paste rule.
            if (ke->matches(QKeySequence::Copy))
                return mnuEditCopy_Click();
            const int code = platformKeyCode(ke);
            if (code == 27 || code == 38 || code == 40) {
                txtTTSFreq_KeyDown(code);
                return true;
            }
            const QChar c = typedChar(ke);
            // A null character, as the caret keys and Delete give, goes on to the box unfiltered.
            if (!c.isNull())
                return !txtTTSFreq_KeyPress(c);
            return false;
        }
        if (type == QEvent::MouseButtonRelease) {
            // After the box has placed the caret.
            QMetaObject::invokeMethod(m_events.get(), [this] { txtTTSFreq_Click(); }, Qt::QueuedConnection);
            return false;
        }
        // The flag keeps a box already closed by Enter or Escape from being validated again when
        // hiding it moves the focus.
        if (type == QEvent::FocusOut && leavesForGood(event) && m_frequencyOpen) {
            txtTTSFreq_Validate();
            hideFrequencyEditor();
        }
        return false;
    }

    if (watched == cmbTTST) {
        // Hiding stores nothing and need not, but it must not happen while the drop-down itself
        // has the focus, or the list would vanish on opening.
        if (type == QEvent::FocusOut && listLosesFocusForGood(cmbTTST, event))
            cmbTTST->hide();
        return false;
    }

    if (watched == gridTTS) {
        if (type == QEvent::KeyPress) {
            const QChar c = typedChar(static_cast<QKeyEvent*>(event));
            // Handled here and stopped, so that the view does not act on the key as well.
            if (c == QChar(13) || c == u' ') {
                gridTTS_KeyPress(c);
                return true;
            }
            // Any other character does nothing (the view would search for it
            // and move the current cell); the caret keys still move.
            if (!c.isNull() && c.unicode() >= 32)
                return true;
        }
        return false;
    }

    if (watched == m_ttsViewport && type == QEvent::MouseButtonRelease) {
        // The heading row is an ordinary row inside the viewport, so y = 0 is its top edge, as
        // gridTTS_MouseUp expects. The event goes on, so the view can finish its own handling of
        // the release.
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        gridTTS_MouseUp(pixelsToWholeTwipsX(*gridTTS, p.x()), pixelsToWholeTwipsY(*gridTTS, p.y()));
        return false;
    }
    return false;
}

} // namespace vandrel
