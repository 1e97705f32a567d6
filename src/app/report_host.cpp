/*
 * Takes a snapshot of the main window's controls into one ReportSource by value, so that a report
 * works on plain text and flags instead of widgets. reportSource reads the channel editor, the
 * identity labels, the function panels and the image's embedded text in turn, while
 * closeCellEditors passes straight on to the window. Reading does not close an open cell editor,
 * so an entry still being typed is in the snapshot only if closeCellEditors has committed it
 * first.
 */
#include "app/report_host.h"

#include "app/main_window.h"
#include "editors/channel_editor.h"
#include "editors/function_panels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace vandrel {

namespace {
// A missing control reads as empty text, or as not ticked below, so a partly built panel still
// gives a complete snapshot.
QString textOf(const QComboBox* box) { return box ? box->currentText() : QString(); }
QString textOf(const QLineEdit* box) { return box ? box->text() : QString(); }
// A partially checked box counts as ticked too.
bool ticked(const QCheckBox* box) { return box && box->checkState() != Qt::Unchecked; }
} // namespace

void MainReportHost::closeCellEditors() { m_window.closeCellEditors(); }

ReportSource MainReportHost::reportSource() const
{
    ReportSource s;
    const ChannelEditor* ch = m_window.m_ChannelEditor;
    const FunctionPanels* fn = m_window.m_FunctionPanels;
    // Without a channel editor these fields keep the defaults of ReportSource; the function panels
    // below are treated alike.
    if (ch) {
        for (int r = 0; r < kChannelGridRows; ++r)
            for (int c = 0; c < kChannelGridCols; ++c)
                s.channelCells[static_cast<std::size_t>(channelCellIndex(r, c))] = ch->cellText(r, c);
        for (std::size_t i = 0; i < kChannelCount; ++i) {
            s.noChannel[i] = ticked(ch->chkCH[i]);
            s.noTx[i] = ticked(ch->chkTx[i]);
        }
        s.bandLower = textOf(ch->txtFreqBandL);
        s.bandUpper = textOf(ch->txtFreqBandU);
    }
    // Unlike the panels' boxes, these two labels are read without a null test, so they must exist
    // before a report is asked for.
    s.radioId = m_window.lblID->text();
    s.firmwareVersion = m_window.lblVer->text();
    if (fn) {
        for (std::size_t i = 0; i < s.radio.size(); ++i)
            s.radio[i] = textOf(fn->cboRadio[i]);
        // The position is -1 when the box exists but has nothing chosen, and 0 when there is no
        // box.
        s.selCallPosition = fn->cboRadio[0] ? fn->cboRadio[0]->currentIndex() : 0;
        s.fiveToneStandard = textOf(fn->cboFive);
        s.tuneSwitch = textOf(fn->cboTuneSwitch);
        s.connectId = textOf(fn->txtConnect);
        s.disconnectId = textOf(fn->txtDisconnect);
        s.emergencyAni = textOf(fn->txtANI);
        for (std::size_t i = 0; i < s.scan.size(); ++i)
            s.scan[i] = textOf(fn->cboScan[i]);
        s.scanWithSignal = ticked(fn->chkSignal);
        for (std::size_t i = 0; i < s.keys.size(); ++i)
            s.keys[i] = textOf(fn->cboKey[i]);
        // isHidden tells whether the list itself was hidden; isVisible would also be false
        // whenever a parent page is not showing.
        s.shortAListVisible = fn->cboKey[0] && !fn->cboKey[0]->isHidden();
        s.longAListVisible = fn->cboKey[1] && !fn->cboKey[1]->isHidden();
        if (const QTableWidget* grid = fn->gridTTS) {
            for (int r = 0; r < kTtsGridRows; ++r)
                for (int c = 0; c < kTtsGridCols; ++c) {
                    // A table cell that was never given an item returns null and is stored as
                    // empty text.
                    const QTableWidgetItem* item = grid->item(r, c);
                    s.ttsCells[static_cast<std::size_t>(ttsCellIndex(r, c))] = item ? item->text() : QString();
                }
        }
        s.resetTimeOff = ticked(fn->chkResetTimeOFF);
        s.resetTimeText = textOf(fn->txtResetTime);
    }
    s.embeddedInfo = m_window.m_Image.m_EmbeddedInfo;
    const QFont own = m_window.font();
    // pointSizeF is -1 for a font sized in pixels, and 9 points is used then.
    s.mainWindowFont = FontSpec{own.family(), own.pointSizeF() > 0 ? own.pointSizeF() : 9, own.bold(), own.italic()};
    return s;
}

} // namespace vandrel
