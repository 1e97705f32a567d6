/*
 * Lays out the channel grid, its check boxes and in-place editors, and moves channel data between
 * the host's image and the cells. Cell texts and box states are the working copy: FillChannelGrid
 * decodes the image into them, clicks and dialogs edit them, and EncodeChannelTable writes them
 * back. Clicks and keys act on the grid's current cell, so the setCurrentCell calls also decide
 * what the next key works on. The two look methods derive colours from boxes and texts and must
 * run after those are set. SetupChannelGrid has to run again once the decimal separator is known,
 * before a fill.
 */
#include "editors/channel_editor.h"

#include "editors/channel_cell_delegate.h"
#include "editors/channel_cell_editors.h"
#include "editors/channel_looks.h"
#include "editors/group_call_dialog.h"
#include "editors/sel_call_dialog.h"
#include "image/channel_frequency.h"
#include "image/rounding.h"
#include "platform/globals.h"
#include "platform/paste_guard.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace vandrel {

// Set to 1 by freqKeyPress when the keypad sends a period or comma; that character is then entered
// as the separator in force, whichever of the two it was.
std::int16_t gNumPadDecimal = 0;

namespace {

// Green marks the receive columns 1 to 6, teal the transmit columns 7 to 11 and navy columns 12 to
// 14, as the two look methods paint them.
const QColor kReceiveGreen(0, 128, 0);
const QColor kTransmitTeal(0, 128, 128);
const QColor kNavy(0, 0, 128);

// Column width factors of 770 twips.
constexpr double kColumnFactor[ChannelEditor::kCols] = {0.8,  1.16, 0.7,  1.22, 1.1, 0.95, 0.66, 1.16,
                                                        0.7,  1.22, 1.1,  0.85, 0.66, 0.8, 0.8};
// Indexed by column. The texts wrap at their spaces, and SetupChannelGrid makes the header row two
// header heights tall to take the lines.
const char* const kHeaders[ChannelEditor::kCols] = {
    "CH No.",     "Rx Freq  (MHz)", "Step (kHz)", "Rx CTC/DCS", "Rx  SelCall",   "Combo_ Signaling",
    "Tail Cut",   "Tx Freq  (MHz)", "Step (kHz)", "Tx CTC/DCS", "Tx  SelCall",   "High Tx Power",
    "PTT ID Enable", "Band With",   "Group Call"};

QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

// The controls are children of the two group boxes, which delete them; this object only keeps
// pointers. The vocabulary has to exist before buildControls, which fills the tone list from it.
ChannelEditor::ChannelEditor(EditorHost& host, QGroupBox* fraModel, QGroupBox* fraChannel, QObject* parent)
    : QObject(parent), m_host(host), m_fraModel(fraModel), m_fraChannel(fraChannel)
{
    // Both cell dialogs are run through this function and their result is read as soon as it
    // returns, so a replacement must also finish the dialog before returning.
    m_runDialog = [](QDialog& d) { return d.exec(); };
    buildVocabulary();
    buildControls();
}

ChannelEditor::~ChannelEditor() = default;

// Remembers the separator the vocabulary was built with, so that SetupChannelGrid can tell when it
// is out of date. Anything other than a comma is taken as a point.
void ChannelEditor::buildVocabulary()
{
    m_vocabularySeparator = gDecimalSeparator;
    m_vocabulary = ChannelVocabulary(static_cast<char>(gDecimalSeparator == u',' ? ',' : '.'));
}

// The DPI of fraChannel is used for all conversions here, including those for the controls in
// fraModel.
int ChannelEditor::pxX(double twips) const { return twipsToPixelsX(*m_fraChannel, twips); }
int ChannelEditor::pxY(double twips) const { return twipsToPixelsY(*m_fraChannel, twips); }
int ChannelEditor::twipsFromPxX(int pixels) const { return pixelsToWholeTwipsX(*m_fraChannel, pixels); }
int ChannelEditor::twipsFromPxY(int pixels) const { return pixelsToWholeTwipsY(*m_fraChannel, pixels); }

// Each of the four values is rounded on its own. At 96 DPI (15 twips to the pixel) the lower band
// box at 2160, 400 with size 900 by 315 lands at 144, 27 with size 60 by 21.
void ChannelEditor::placeTwips(QWidget* w, double left, double top, double width, double height) const
{
    w->setGeometry(pxX(left), pxY(top), pxX(width), pxY(height));
}

void ChannelEditor::buildControls()
{
    // Frequency band: label, lower box, "~", upper box, "MHz" on one line.
    model_l2 = new QLabel(QStringLiteral("RQ7100 Series"), m_fraModel);
    model_l2->setObjectName(QStringLiteral("model_l2"));
    placeTwips(model_l2, 240, 450, 1800, 255);
    txtFreqBandL = new QLineEdit(QStringLiteral("440"), m_fraModel);
    txtFreqBandL->setObjectName(QStringLiteral("txtFreqBandL"));
    placeTwips(txtFreqBandL, 2160, 400, 900, 315);
    Label5 = new QLabel(QStringLiteral("~"), m_fraModel);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignCenter);
    placeTwips(Label5, 3120, 450, 240, 255);
    txtFreqBandU = new QLineEdit(QStringLiteral("470"), m_fraModel);
    txtFreqBandU->setObjectName(QStringLiteral("txtFreqBandU"));
    placeTwips(txtFreqBandU, 3420, 400, 900, 315);
    Label6 = new QLabel(QStringLiteral("MHz"), m_fraModel);
    Label6->setObjectName(QStringLiteral("Label6"));
    placeTwips(Label6, 4440, 450, 600, 255);
    for (QLineEdit* box : {txtFreqBandL, txtFreqBandU}) {
        box->setEnabled(false); // the band changes only with a decoded image
        box->setAlignment(Qt::AlignCenter);
    }
    // Baseline for the change handlers, taken before they are connected, so that building the
    // boxes does not mark the document modified.
    m_lastBandL = txtFreqBandL->text();
    m_lastBandU = txtFreqBandU->text();
    connect(txtFreqBandL, &QLineEdit::textChanged, this, [this] { txtFreqBandL_Change(); });
    connect(txtFreqBandU, &QLineEdit::textChanged, this, [this] { txtFreqBandU_Change(); });

    gridChannel = new QTableWidget(kRows, kCols, m_fraChannel);
    gridChannel->setObjectName(QStringLiteral("gridChannel"));
    gridChannel->horizontalHeader()->hide();
    gridChannel->verticalHeader()->hide();
    // The table's own item editors stay off; text is edited in txtChFreq, cboCTCDCS or a dialog,
    // and written back with setCellText.
    gridChannel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridChannel->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab moves the focus to the next control, as everywhere in the window.
    gridChannel->setTabKeyNavigation(false);
    // No scrolling is needed because SetupChannelGrid sizes the grid to show its cells in full;
    // the check boxes beside the rows also count on the rows not moving.
    gridChannel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridChannel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridChannel->setWordWrap(true);
    gridChannel->setTextElideMode(Qt::ElideNone);
    // Thin cell margins, so the texts fit the columns as laid out in twips.
    gridChannel->setItemDelegate(new ChannelCellDelegate(gridChannel));
    // Qt's default minimum section size follows the font and style and could be larger than the
    // narrow columns; one pixel leaves the sizes to m_colTwips and m_rowTwips.
    gridChannel->horizontalHeader()->setMinimumSectionSize(1);
    gridChannel->verticalHeader()->setMinimumSectionSize(1);
    {
        // Fixed cells are disabled items (the view never makes them current);
        // they keep the normal text colour.
        QPalette p = gridChannel->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
        gridChannel->setPalette(p);
    }
    const QBrush fixedBack = gridChannel->palette().brush(QPalette::Button);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            // An item is created for each cell, because SetupChannelGrid, called at the end of
            // this method, uses cell() without a null check.
            auto* item = new QTableWidgetItem;
            if (r == 0 || c == 0) {
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(fixedBack);
            } else {
                // Enabled but neither selectable nor editable: the cell can become the current
                // one, which is what the click and key handlers need.
                item->setFlags(Qt::ItemIsEnabled);
            }
            gridChannel->setItem(r, c, item);
        }
    gridChannel->installEventFilter(this);
    // Key events arrive at the table but mouse events at its viewport, so both are filtered. The
    // pointer is kept for eventFilter to compare with.
    m_gridViewport = gridChannel->viewport();
    m_gridViewport->installEventFilter(this);

    lblNoCH = new QLabel(QStringLiteral("No CH"), m_fraChannel);
    lblNoTx = new QLabel(QStringLiteral("No Tx"), m_fraChannel);
    for (QLabel* l : {lblNoCH, lblNoTx}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    // Box i belongs to grid row i + 1. stateChanged also fires when code changes the state, so
    // FillChannelGrid runs these handlers too, and through them markModified.
    for (int i = 0; i < static_cast<int>(kChannelCount); ++i) {
        chkCH[i] = new QCheckBox(m_fraChannel);
        chkCH[i]->setObjectName(QStringLiteral("chkCH%1").arg(i));
        connect(chkCH[i], &QCheckBox::stateChanged, this, [this, i] { chkCH_Click(i); });
        chkTx[i] = new QCheckBox(m_fraChannel);
        chkTx[i]->setObjectName(QStringLiteral("chkTx%1").arg(i));
        connect(chkTx[i], &QCheckBox::stateChanged, this, [this, i] { chkTx_Click(i); });
    }

    txtChFreq = new QLineEdit(m_fraChannel);
    txtChFreq->setObjectName(QStringLiteral("txtChFreq"));
    txtChFreq->setFrame(false);
    txtChFreq->setAlignment(Qt::AlignCenter);
    txtChFreq->hide();
    txtChFreq->installEventFilter(this);
    // Whatever way text comes in, it replaces the whole entry.
    routePastes(*txtChFreq, PasteRule{true, kFreqMaxLength, {}});

    cboCTCDCS = new InPlaceToneList(m_fraChannel);
    cboCTCDCS->setObjectName(QStringLiteral("cboCTCDCS"));
    cboCTCDCS->setEditable(false);
    for (const auto& item : m_vocabulary.toneList)
        cboCTCDCS->addItem(q(item));
    cboCTCDCS->hide();
    cboCTCDCS->installEventFilter(this);

    SetupChannelGrid();
}

void ChannelEditor::applyColumnWidths()
{
    for (int c = 0; c < kCols; ++c)
        gridChannel->setColumnWidth(c, pxX(m_colTwips[c]));
}

void ChannelEditor::applyRowHeights()
{
    for (int r = 0; r < kRows; ++r)
        gridChannel->setRowHeight(r, pxY(m_rowTwips[r]));
}

// Sum of the column widths plus an allowance of 100 twips; SetupChannelGrid takes the 100 off
// again where it needs the bare sum.
int ChannelEditor::gridWidthTwips() const
{
    int sum = 0;
    for (int w : m_colTwips)
        sum += w;
    return sum + 100;
}

int ChannelEditor::gridHeightTwips() const
{
    int sum = 0;
    for (int h : m_rowTwips)
        sum += h;
    return sum + 100;
}

// Sets headers, row numbers, starting colours and all sizes. It may be run repeatedly: the texts
// of the data cells are left alone, and the tone list is refilled only when the separator has
// changed.
void ChannelEditor::SetupChannelGrid()
{
    // The separator is found at start-up; texts follow it.
    if (m_vocabularySeparator != gDecimalSeparator) {
        buildVocabulary();
        // Without the clear, the refilled list would hold the tones twice, once with each
        // separator.
        cboCTCDCS->clear();
        for (const auto& item : m_vocabulary.toneList)
            cboCTCDCS->addItem(q(item));
    }

    // Widths are kept as whole twips, for example 770 * 1.16 = 893.2, stored as 893 for the two
    // frequency columns.
    for (int c = 0; c < kCols; ++c)
        m_colTwips[c] = static_cast<int>(roundHalfEvenToInt(770.0 * kColumnFactor[c]));
    for (int c = 0; c < kCols; ++c) {
        cell(0, c)->setText(QString::fromLatin1(kHeaders[c]));
        cell(0, c)->setTextAlignment(Qt::AlignCenter);
    }
    for (int r = 1; r < kRows; ++r)
        for (int c = 1; c < kCols; ++c) {
            cell(r, c)->setTextAlignment(Qt::AlignCenter);
            // Starting colours only; ApplyChannelRowLook and ApplyTxColumnsLook together repaint
            // columns 1 to 14 when a row is filled or one of its boxes changes.
            if (c <= 9)
                cell(r, c)->setForeground(c <= 5 ? kReceiveGreen : kTransmitTeal);
        }

    const int h = kDesignedHeaderTwips;
    const int dataRow = static_cast<int>(roundHalfEvenToInt(1.1 * h));
    for (int r = 1; r < kRows; ++r) {
        m_rowTwips[r] = dataRow;
        cell(r, 0)->setText(QStringLiteral(" CH%1").arg(r));
        cell(r, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_rowTwips[0] = 2 * h;
    applyColumnWidths();
    applyRowHeights();

    // The grid's pixel size follows its cells so the cells fill it exactly.
    int cellsW = 0, cellsH = 0;
    for (int c = 0; c < kCols; ++c)
        cellsW += gridChannel->columnWidth(c);
    for (int r = 0; r < kRows; ++r)
        cellsH += gridChannel->rowHeight(r);
    const int frame = 2 * gridChannel->frameWidth();
    // Rounding column by column can add up to more than rounding the total: at 96 DPI two columns
    // of 893 twips take 60 pixels each, 120 together, while 1786 twips convert to 119. Taking the
    // larger of the two sizes keeps the last column and row from being cut off.
    gridChannel->setGeometry(pxX(m_gridLeftTwips), pxY(m_gridTopTwips),
                             std::max(pxX(gridWidthTwips()), cellsW + frame),
                             std::max(pxY(gridHeightTwips()), cellsH + frame));
    // The frame must also hold the check boxes. The Tx boxes end 100 + 40 + 300 + 260 = 700 twips
    // beyond the grid's left edge plus the bare column sum, so 880 leaves 180 for the grid's left
    // offset and the border. Change the box offsets below together with this number.
    const int frameW = gridWidthTwips() - 100 + 880;
    const int frameH = gridHeightTwips() - 100 + 580;
    QRect g = m_fraChannel->geometry();
    g.setSize(QSize(pxX(frameW), pxY(frameH)));
    m_fraChannel->setGeometry(g);

    // The order matters: raising the grid last would put it over the frequency editor. The tone
    // list is raised when a cell is clicked.
    gridChannel->raise();
    txtChFreq->raise();

    // Boxes beside the grid, one per data row, with the labels over the header row.
    const int boxLeftCH = m_gridLeftTwips + gridWidthTwips() + 40;
    const int boxLeftTx = boxLeftCH + 300;
    placeTwips(lblNoCH, boxLeftCH - 30, m_gridTopTwips, 300, m_rowTwips[0]);
    placeTwips(lblNoTx, boxLeftTx - 30, m_gridTopTwips, 300, m_rowTwips[0]);
    // rowViewportPosition counts from the viewport's top, so the grid's own position and frame are
    // added. Taking the tops and heights from the real rows keeps the boxes aligned without twip
    // rounding drifting down the rows.
    const int viewportTop = gridChannel->y() + gridChannel->frameWidth();
    for (int i = 0; i < static_cast<int>(kChannelCount); ++i) {
        const int top = viewportTop + gridChannel->rowViewportPosition(i + 1);
        const int height = gridChannel->rowHeight(i + 1);
        chkCH[i]->setGeometry(pxX(boxLeftCH), top, pxX(260), height);
        chkTx[i]->setGeometry(pxX(boxLeftTx), top, pxX(260), height);
    }

    // One size serves receive and transmit, because columns 1 and 7 share a width factor, as do
    // columns 3 and 9. The list keeps the height its style asks for.
    txtChFreq->resize(pxX(m_colTwips[1] + 10), pxY(m_rowTwips[1]));
    cboCTCDCS->resize(pxX(m_colTwips[3] + 10), cboCTCDCS->sizeHint().height());
}

// Null when the row or column is outside the grid, including the -1 of a grid without a current
// cell; cellText then gives an empty string and the setters do nothing.
QTableWidgetItem* ChannelEditor::cell(int row, int col) const { return gridChannel->item(row, col); }

QString ChannelEditor::cellText(int row, int col) const
{
    const QTableWidgetItem* item = cell(row, col);
    return item ? item->text() : QString();
}

void ChannelEditor::setCellText(int row, int col, const QString& text)
{
    if (QTableWidgetItem* item = cell(row, col))
        item->setText(text);
}

// The hidden flag follows the colour on each call, so painting a cell in any other colour also
// unhides it. The flag lets the delegate match the background really drawn, such as the highlight
// of the current cell, where the base colour alone would show.
void ChannelEditor::setCellColour(int row, int col, const QColor& colour)
{
    if (QTableWidgetItem* item = cell(row, col)) {
        item->setForeground(colour);
        item->setData(ChannelCellDelegate::kHiddenRole, colour == hiddenColour());
    }
}

QColor ChannelEditor::hiddenColour() const { return gridChannel->palette().color(QPalette::Base); }
QColor ChannelEditor::greyTextColour() const
{
    return gridChannel->palette().color(QPalette::Disabled, QPalette::WindowText);
}

// Row by row numbering that counts the fixed row and column: with 15 columns, row 2, column 3
// gives 15 * 2 + 3 = 33.
std::int16_t ChannelEditor::getChGridIndex(int iRow, int iCol) const
{
    return static_cast<std::int16_t>(kCols * iRow + iCol);
}

std::int16_t ChannelEditor::GetChCellIndex(int row, int col) const
{
    return static_cast<std::int16_t>(kCols * row + col);
}

// ---- image <-> grid ----

bool ChannelEditor::FillChannelGrid()
{
    // Channels are numbered from 0, grid rows from 1, as row 0 holds the headers. The fill stops
    // at the first channel that fails: rows above it stay filled, rows below keep what they had.
    for (int c = 0; c < static_cast<int>(kChannelCount); ++c) {
        const int r = c + 1;
        gridChannel->setCurrentCell(r, 1);
        const ChannelRowDecode d = DecodeChannelRow(m_host.image(), c, m_vocabulary);
        // In this order list 0 stands for the No CH box and -1 for the No Tx box; other values are
        // grid columns. A value the decoder did not supply leaves its box or cell unchanged.
        for (int k : kDecodeOrder) {
            if (k == 0) {
                if (d.noChannel)
                    chkCH[c]->setCheckState(*d.noChannel ? Qt::Checked : Qt::Unchecked);
                continue;
            }
            if (k == -1) {
                if (d.noTx)
                    chkTx[c]->setCheckState(*d.noTx ? Qt::Checked : Qt::Unchecked);
                continue;
            }
            if (!d.cells[k])
                continue;
            gridChannel->setCurrentCell(r, k);
            setCellText(r, k, q(*d.cells[k]));
            if (k == kColTailCut && d.tailCutGrey)
                setCellColour(r, k, greyTextColour());
        }
        // The failing row keeps the cells decoded before the error but does not get its looks
        // applied. The current cell is left on the failed column, so the caller can see where
        // decoding stopped.
        if (!d.ok) {
            gridChannel->setCurrentCell(r, d.failedColumn);
            return false;
        }
        gridChannel->setCurrentCell(r, kColGroupCall);
        // Called even though the box handlers do the same, because those run only when a box
        // changes state. It has to follow the texts, since the row look reads the Tail Cut text.
        ApplyChannelRowLook(c);
        ApplyTxColumnsLook(c);
    }
    // A full fill ends on the last cell it wrote.
    gridChannel->setCurrentCell(16, kColGroupCall);
    return true;
}

// Reads the cells, not the open editors: an entry still being typed is missing from the image
// unless commitCellEditors has run first.
void ChannelEditor::EncodeChannelTable()
{
    std::array<ChannelRowTexts, kChannelCount> rows;
    for (int c = 0; c < static_cast<int>(kChannelCount); ++c) {
        auto& row = rows[c];
        for (int k = 1; k < kCols; ++k)
            row.cells[k] = cellText(c + 1, k).toStdString();
        row.noChannel = chkCH[c]->checkState() != Qt::Unchecked;
        row.noTx = chkTx[c]->checkState() != Qt::Unchecked;
    }
    // The qualified name is needed, as the member function of the same name hides the free one.
    vandrel::EncodeChannelTable(m_host.image(), rows, m_vocabulary);
    gridChannel->setCurrentCell(16, kColGroupCall);
}

// ---- looks and boxes ----

void ChannelEditor::ApplyChannelRowLook(int c)
{
    if (c < 0 || c >= static_cast<int>(kChannelCount))
        return;
    const int r = c + 1;
    // Hiding only changes the colour. The texts stay in the cells, are still encoded, and show
    // again when the box is cleared.
    if (chkCH[c]->checkState() != Qt::Unchecked) {
        for (int k = 1; k < kCols; ++k)
            setCellColour(r, k, hiddenColour());
        gridChannel->setCurrentCell(r, 14);
        return;
    }
    // Columns 7 to 11 are left out here, so a row that becomes visible again also needs
    // ApplyTxColumnsLook, or its transmit cells stay hidden.
    for (int k = 1; k <= 6; ++k)
        setCellColour(r, k, kReceiveGreen);
    // Must come after the loop above, which paints this column green as well.
    if (cellText(r, kColTailCut) == QLatin1String("OFF"))
        setCellColour(r, kColTailCut, greyTextColour());
    for (int k = 12; k <= 14; ++k)
        setCellColour(r, k, kNavy);
    gridChannel->setCurrentCell(r, 13);
}

void ChannelEditor::ApplyTxColumnsLook(int c)
{
    if (c < 0 || c >= static_cast<int>(kChannelCount))
        return;
    const int r = c + 1;
    // Either box hides the transmit columns, so clearing No Tx shows nothing while No CH is still
    // set.
    const bool hidden = chkCH[c]->checkState() != Qt::Unchecked || chkTx[c]->checkState() != Qt::Unchecked;
    for (int k = 7; k <= 11; ++k)
        setCellColour(r, k, hidden ? hiddenColour() : kTransmitTeal);
    gridChannel->setCurrentCell(r, 11);
}

// Turns the call cells of all channels to OFF when the host's position differs from the stored
// mode. Run it before m_SelCallMode is updated, as MainWindow::selCallModeChanged does; with the
// new mode already stored the two would match and the old entries would remain.
void ChannelEditor::ResetSelCallCells()
{
    if (m_host.selectCallPosition() == m_SelCallMode)
        return;
    for (int k : {kColRxSelCall, kColTxSelCall, kColGroupCall})
        for (int r = 1; r < kRows; ++r)
            setCellText(r, k, QStringLiteral("OFF"));
    gridChannel->setCurrentCell(16, kColGroupCall);
}

// Runs on a state change and also from gridChannel_MouseUp for a click on a hidden row, where it
// just repaints and marks the document modified. Updates are held back so that the row is drawn
// once, after both looks are applied.
void ChannelEditor::chkCH_Click(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(kChannelCount))
        return;
    gridChannel->setUpdatesEnabled(false);
    ApplyChannelRowLook(Index);
    ApplyTxColumnsLook(Index);
    // No Tx is locked while the whole channel is off, but it keeps its state for when the channel
    // returns.
    chkTx[Index]->setEnabled(chkCH[Index]->checkState() == Qt::Unchecked);
    gridChannel->setUpdatesEnabled(true);
    m_host.markModified();
}

void ChannelEditor::chkTx_Click(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(kChannelCount))
        return;
    gridChannel->setUpdatesEnabled(false);
    ApplyTxColumnsLook(Index);
    gridChannel->setUpdatesEnabled(true);
    m_host.markModified();
}

// ---- band boxes ----

void ChannelEditor::txtFreqBandL_Change()
{
    // Only a real change of the text counts.
    if (txtFreqBandL->text() == m_lastBandL)
        return;
    m_lastBandL = txtFreqBandL->text();
    m_host.markModified();
}

void ChannelEditor::txtFreqBandU_Change()
{
    if (txtFreqBandU->text() == m_lastBandU)
        return;
    m_lastBandU = txtFreqBandU->text();
    m_host.markModified();
}

double ChannelEditor::lowerLimit() const
{
    const auto v = ParseWhole(txtFreqBandL->text().toStdString());
    // NaN stands for a band box that does not hold a whole number. It compares unequal even to
    // itself, so code using a limit has to test it with std::isnan.
    return v ? static_cast<double>(*v) : std::nan("");
}

double ChannelEditor::upperLimit() const
{
    const auto v = ParseWhole(txtFreqBandU->text().toStdString());
    return v ? static_cast<double>(*v) : std::nan("");
}

// ---- keys and clicks on the grid ----

void ChannelEditor::gridChannel_KeyPress(int KeyAscii)
{
    // Enter walks the data cells in reading order and wraps round: from row 3, column 14 to row 4,
    // column 1, and from row 16, column 14 to row 1, column 1.
    if (KeyAscii == 13) {
        int r = gridChannel->currentRow();
        int c = gridChannel->currentColumn();
        if (c < 14) {
            ++c;
        } else if (r < 16) {
            ++r;
            c = 1;
        } else {
            r = 1;
            c = 1;
        }
        gridChannel->setCurrentCell(r, c);
    } else if (KeyAscii == 32) {
        // Space acts as a left click on the current cell. The position only has to lie beyond the
        // fixed row and column to pass the test in gridChannel_MouseUp; it does not choose the
        // cell.
        gridChannel_MouseUp(1, 1, 700, 700);
    } else {
        // Any other character that reaches the grid makes the host close its open cell editors.
        m_host.closeCellEditors();
    }
}

int ChannelEditor::rowStepIndex(int r, int freqCol) const
{
    // Relies on each step column standing directly to the right of its frequency column.
    return StepIndexOf(cellText(r, freqCol + 1).toStdString(), m_vocabulary);
}

// X and Y are twips within the viewport and serve only to reject the fixed cells. The cell acted
// on is the current one, which the table has already set on the button press.
void ChannelEditor::gridChannel_MouseUp(int Button, int Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    if (Button != 1)
        return;
    // The fixed row and column as drawn, in twips.
    if (Y <= twipsFromPxY(gridChannel->rowHeight(0)) || X <= twipsFromPxX(gridChannel->columnWidth(0)))
        return;
    const int r = gridChannel->currentRow();
    const int c = gridChannel->currentColumn();
    // Also covers a grid without a current cell, whose row and column are -1.
    if (r < 1 || r >= kRows || c < 1 || c >= kCols)
        return;
    const QString s = cellText(r, c);
    const int ch = r - 1;

    // A hidden channel cannot be edited by clicking: its look is refreshed and no cell changes.
    // The same holds below for the transmit columns alone when No Tx is set.
    if (chkCH[ch]->checkState() != Qt::Unchecked) {
        chkCH_Click(ch);
        return;
    }
    if (chkTx[ch]->checkState() != Qt::Unchecked && c >= 7 && c <= 11) {
        chkTx_Click(ch);
        return;
    }

    if (c == kColRxFreq || c == kColTxFreq)
        openFreqEditor(r, c);
    else
        hideFreqEditor();

    if (c == kColRxStep || c == kColTxStep) {
        const StepToggle t = ToggleStep(s.toStdString(), m_vocabulary);
        // Set before the frequency is adjusted, because ClampFreqToBand takes its step from
        // m_EditStep and would otherwise use that of the last edited cell.
        m_EditStep = static_cast<std::int16_t>(t.stepIndex);
        setCellText(r, c, q(t.text));
        // A frequency that is not a number is left alone.
        if (const auto f = ParseDecimal(cellText(r, c - 1).toStdString(), m_vocabulary.separator)) {
            // The new step may not divide the old frequency, so the neighbouring cell is rounded
            // to the step first and then brought into the band.
            const double rounded = roundToStep(*f, t.stepIndex);
            setCellText(r, c - 1, q(FormatFrequency(ClampFreqToBand(rounded), m_vocabulary.separator)));
        }
    } else if (const auto flip = FlipCell(c, s.toStdString(), cellText(r, kColRxTone).toStdString(),
                                          m_vocabulary)) {
        setCellText(r, c, q(flip->text));
        if (flip->greyed)
            setCellColour(r, c, greyTextColour());
    }

    cboCTCDCS->raise();
    if (c == kColRxTone || c == kColTxTone)
        openToneEditor(r, c);
    else
        hideToneEditor();

    if (c == kColRxSelCall || c == kColTxSelCall)
        openSelCallDialog(c);
    else if (c == kColGroupCall)
        openGroupCallDialog();

    // Reached by each left click on a visible data cell, including one that only opened an editor
    // or whose dialog was cancelled.
    m_host.markModified();
}

void ChannelEditor::openSelCallDialog(int c)
{
    const int r = gridChannel->currentRow();
    QWidget* window = m_fraChannel->window();
    SelCallDialog dialog(cellText(r, c), window);
    const QPoint origin = window->frameGeometry().topLeft();
    // The offset is from the main window's corner, further right for the transmit column: at 96
    // DPI 4000 twips are 267 pixels and 8000 are 533.
    dialog.move(origin + QPoint(pxX(c == kColRxSelCall ? 4000 : 8000), pxY(3100)));
    const QColor colour = c == kColRxSelCall ? kReceiveGreen : kTransmitTeal;
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.optSig[0], dialog.optSig[1], dialog.optSig[2],
                                                       dialog.cboTwoSig, dialog.txtFiveSig})
        channelSetTextColour(w, colour);
    // The first option is always offered. Position 0 adds the second option with its list, any
    // other position the third with its text box, so the choices fit the mode ResetSelCallCells
    // compares with.
    if (m_host.selectCallPosition() == 0) {
        dialog.optSig[2]->hide();
        dialog.txtFiveSig->hide();
    } else {
        dialog.optSig[1]->hide();
        dialog.cboTwoSig->hide();
    }
    // Two conditions guard the cell: the dialog must be accepted and must hold a result. Otherwise
    // the old text stays.
    if (m_runDialog(dialog) == QDialog::Accepted && dialog.cellResult())
        setCellText(r, c, *dialog.cellResult());
}

void ChannelEditor::openGroupCallDialog()
{
    const int r = gridChannel->currentRow();
    const int c = gridChannel->currentColumn();
    QWidget* window = m_fraChannel->window();
    GroupCallDialog dialog(cellText(r, c), window);
    dialog.move(window->frameGeometry().topLeft() + QPoint(pxX(9000), pxY(3100)));
    // Passes on the same position 0 test that openSelCallDialog uses, so both dialogs follow one
    // setting; it has to be done before the dialog runs.
    dialog.followSystem(m_host.selectCallPosition() == 0);
    if (m_runDialog(dialog) == QDialog::Accepted && dialog.cellResult())
        setCellText(r, c, *dialog.cellResult());
}

} // namespace vandrel
