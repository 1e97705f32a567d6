// The reports printed from a real main window: what MainReportHost takes
// from the controls, through the report pages into a recording sink.
#include "app_test_support.h"

#include "app/report_host.h"
#include "editors/channel_editor.h"
#include "editors/function_panels.h"
#include "reports/channel_report.h"
#include "reports/tts_report.h"
#include "support/qt/recording_page_sink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace vandrel::test {
namespace {

using ReportHostTest = WindowTest;

QString textAt(const RecordingPageSink& sink, double x, double y)
{
    for (const auto& t : sink.texts)
        if (t.x == x && t.y == y)
            return t.text;
    return QStringLiteral("<none>");
}

TEST_F(ReportHostTest, FactoryCodeplanPrintsWhatTheControlsShow)
{
    MainWindow& w = load();
    const ReportSource source = MainReportHost(w).reportSource();
    EXPECT_EQ(source.mainWindowFont.name, w.font().family());
    EXPECT_EQ(source.mainWindowFont.size, 9);

    RecordingPageSink sink;
    const long next = PrintChannelTable(sink, source);
    // The table returns the height at which the next section starts, and the settings must be
    // printed from that value. Here the last line of the table stands at 2580, and the settings
    // begin 100 below it.
    EXPECT_EQ(next, 2680);
    PrintRadioSettings(sink, source, next);
    const ChannelEditor& ch = *w.m_ChannelEditor;
    const FunctionPanels& fn = *w.m_FunctionPanels;

    struct Expect { double x, y; QString text; };
    const Expect expected[] = {
        {7100, 600, ch.txtFreqBandL->text() + "MHz~" + ch.txtFreqBandU->text() + "MHz"},
        {480, 2200, ch.cellText(1, 0)},
        {1160, 2200, ch.cellText(1, 1)},
        {4880, 2200, ch.cellText(1, 6)},
        {10420, 2200, ch.cellText(1, 14)},
        {480, 2580, QStringLiteral(" CH2\uFF5E" "CH16  are Null")},
        {2800, 3520, w.lblID->text()},
        {8000, 3520, w.lblVer->text()},
        {2800, 4360, fn.cboRadio[2]->currentText()},
        {8000, 4360, fn.cboRadio[0]->currentText()},
        {8000, 4710, fn.cboRadio[7]->currentText()},
        {2800, 5410, fn.cboRadio[3]->currentText()},
        {8000, 6110, fn.txtConnect->text()},
        {2800, 6810, fn.cboTuneSwitch->currentText()},
        {8000, 6810, fn.txtANI->text()},
        {2800, 7650, fn.cboScan[0]->currentText()},
        {8000, 8000, fn.cboScan[6]->currentText()},
        {8000, 8350, fn.cboScan[4]->currentText()},
        {2800, 9540, fn.cboKey[0]->currentText()},
        {8000, 10240, fn.cboKey[5]->currentText()},
    };
    for (const Expect& e : expected) {
        // An empty control would agree with an empty printed text and prove nothing, so the
        // control must hold some text first.
        EXPECT_FALSE(e.text.isEmpty()) << e.x << "," << e.y;
        EXPECT_EQ(textAt(sink, e.x, e.y), e.text) << e.x << "," << e.y;
    }
    EXPECT_EQ(textAt(sink, 800, 8700), fn.chkSignal->isChecked() ? "Scan with Signal." : "Scan without Signal.");
}

TEST_F(ReportHostTest, ChangedControlsReachTheReports)
{
    MainWindow& w = load();
    ChannelEditor& ch = *w.m_ChannelEditor;
    FunctionPanels& fn = *w.m_FunctionPanels;
    fn.cboRadio[0]->setCurrentIndex(1); // 5 Tone
    fn.cboFive->setCurrentIndex(2);
    // The newly used channel takes the row at 2580. The line for the unused channels moves down
    // one row of 380 to 2960, and all settings below move with it.
    ch.chkCH[1]->setChecked(false);     // channel 2 in use
    ch.chkTx[1]->setChecked(true);
    // The box is flipped rather than set, so the printed sentence has to differ from the one in
    // the factory plan, whichever that is.
    fn.chkSignal->setChecked(!fn.chkSignal->isChecked());
    fn.chkResetTimeOFF->setChecked(false);
    fn.txtResetTime->setText("45");
    const QString standard = fn.cboFive->currentText();

    RecordingPageSink sink;
    // The source is taken after the last change to the controls, so both reports below print the
    // changed state.
    const ReportSource source = MainReportHost(w).reportSource();
    PrintRadioSettings(sink, source, PrintChannelTable(sink, source));
    EXPECT_EQ(textAt(sink, 480, 2580), " CH2");
    EXPECT_EQ(textAt(sink, 5440, 2580), "--------");
    EXPECT_EQ(textAt(sink, 480, 2960), QStringLiteral(" CH3\uFF5E" "CH16  are Null"));
    // One more table row shifts this line by 380: it was at 4360 in the factory plan and is now at
    // 4740. The scan sentence moves in the same way from 8700 to 9080.
    EXPECT_EQ(textAt(sink, 8000, 4740), "5 Tone (Standards: " + standard + ")");
    EXPECT_EQ(textAt(sink, 800, 9080), fn.chkSignal->isChecked() ? "Scan with Signal." : "Scan without Signal.");

    RecordingPageSink tts;
    PrintTtsPage(tts, source);
    EXPECT_EQ(textAt(tts, 2400, 1700), "5 Tone");
    EXPECT_EQ(textAt(tts, 2400, 2300), fn.txtResetTime->text() + "s");
    EXPECT_EQ(textAt(tts, 2020, 3440), fn.gridTTS->item(1, 1)->text());
    // Together with the cell before, this checks the grid's spacing in both directions: seven rows
    // span 6240 - 3440 = 2800 and five columns span 8020 - 2020 = 6000.
    EXPECT_EQ(textAt(tts, 8020, 6240), fn.gridTTS->item(8, 6)->text());
}

TEST_F(ReportHostTest, EmergencyOverlaysPrintFromEitherView)
{
    MainWindow& w = load();
    FunctionPanels& fn = *w.m_FunctionPanels;
    for (bool functionView : {false, true}) {
        SCOPED_TRACE(functionView ? "function view" : "channel view");
        for (int side : {0, 1}) {
            // The four rounds share one window, so both keys go back to the first entry. Otherwise
            // the emergency choice of an earlier round would still be set on the other key.
            fn.cboKey[0]->setCurrentIndex(0);
            fn.cboKey[1]->setCurrentIndex(0);
            fn.cboKey[static_cast<std::size_t>(side)]->setCurrentIndex(1); // Emergency Alert / Cancel Emergency Alert
            if (functionView)
                w.mnuFunc_Click();
            else
                w.mnuChannel_Click();
            // Noted before printing, because the view decides whether this frame is on screen and
            // the report has to work in both cases.
            const bool frameShown = fn.cboKey[0]->parentWidget()->isVisible();

            RecordingPageSink sink;
            // No table is printed here. The height 2680 is passed directly, which puts the key
            // lines at 9540 as in the factory plan.
            PrintRadioSettings(sink, MainReportHost(w).reportSource(), 2680);
            EXPECT_EQ(textAt(sink, 2800, 9540), "Emergency Alert");
            EXPECT_EQ(textAt(sink, 8000, 9540), "Cancel Emergency Alert");
            // Printing must leave the frame as it found it, whether shown or hidden.
            EXPECT_EQ(fn.cboKey[0]->parentWidget()->isVisible(), frameShown);
        }
    }
}

} // namespace
} // namespace vandrel::test
