#include "reports/print_command.h"

#include "platform/printer_dialog.h"
#include "report_fixtures.h"
#include "reports/embedded_report.h"
#include "reports/frm_print.h"
#include "support/qt/recording_page_sink.h"
#include "support/qt/scripted_messages.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

// Hands the command a sink that records into one the test keeps.
class ForwardingSink : public PageSink {
public:
    // Holds only a reference, so the recording sink has to outlive this one.
    explicit ForwardingSink(RecordingPageSink& target) : m_target(target) {}
    int pageWidth() const override { return m_target.pageWidth(); }
    int pageHeight() const override { return m_target.pageHeight(); }
    double textWidth(const QString& t, const FontSpec& f) const override { return m_target.textWidth(t, f); }
    double textHeight(const QString& t, const FontSpec& f) const override { return m_target.textHeight(t, f); }
    bool newPage() override { return m_target.newPage(); }
    bool endDocument() override
    {
        const bool ok = m_target.endDocument();
        // The command asks this sink for the error, not the recorder behind it, so the text is
        // copied across after the call.
        setErrorText(m_target.errorText());
        return ok;
    }
    void abandonDocument() override { m_target.abandonDocument(); }
    // The base call resets this sink's own state; the second one lets the recorder count the
    // setup.
    void applyPrinterSetup() override
    {
        PageSink::applyPrinterSetup();
        m_target.applyPrinterSetup();
    }

protected:
    // Position and font arrive as arguments here, but the recorder's print() works from its
    // current settings, so each is set before printing. Leaving one out would record the text with
    // the value of an earlier call.
    bool drawText(double x, double y, const FontSpec& f, const QString& t) override
    {
        m_target.setCurrentX(x);
        m_target.setCurrentY(y);
        m_target.setFontName(f.name);
        m_target.setFontSize(f.size);
        m_target.setFontBold(f.bold);
        m_target.setFontItalic(f.italic);
        const bool ok = m_target.print(t);
        setErrorText(m_target.errorText());
        return ok;
    }
    bool drawLine(double x1, double y1, double x2, double y2, int thickness) override
    {
        // line() takes no thickness, so it has to be set as the draw width first.
        m_target.setDrawWidth(thickness);
        const bool ok = m_target.line(x1, y1, x2, y2);
        setErrorText(m_target.errorText());
        return ok;
    }

private:
    RecordingPageSink& m_target;
};

// Logs the order in which the command calls it and changes a cell only when the editors are
// closed. Data read too early would therefore still hold the old frequency.
class FakeHost : public ReportHost {
public:
    ReportSource source = factoryReportSource();
    QStringList calls;
    void closeCellEditors() override
    {
        calls << "close";
        // The value being typed into channel 1's frequency cell.
        source.channelCells[channelCellIndex(1, 1)] = QStringLiteral("441.00000");
    }
    ReportSource reportSource() const override
    {
        // The interface makes this method const, yet the call must be logged; the cast is valid
        // because the fixture's host is not a const object.
        const_cast<FakeHost*>(this)->calls << "source";
        return source;
    }
};

// The recorder, host and message list are shared by all steps of a test, so a test that runs the
// command repeatedly has to reset what it counts.
class PrintCommand : public testing::Test {
protected:
    ScriptedMessages messages;
    RecordingPageSink sink;
    FakeHost host;

    PageSinkFactory factory()
    {
        // Each call makes a new forwarding sink that the command owns, while what it records stays
        // in the fixture.
        return [this] { return std::make_unique<ForwardingSink>(sink); };
    }

    // Shows the dialog without a modal loop, lets the test drive it and returns its result to the
    // command. The outcome is empty when the dialog was cancelled.
    std::optional<PrintChoices> run(const std::function<void(frmPrint&)>& drive)
    {
        return mnuFilePrint_Click(host, factory(), [&](QDialog& d) {
            auto& dialog = static_cast<frmPrint&>(d);
            dialog.show();
            drive(dialog);
            return dialog.result();
        });
    }

    // Returns a driver for run(). The choices are captured by value, since the driver is called
    // after this function has returned.
    static std::function<void(frmPrint&)> choose(bool c0, bool c1, bool c2)
    {
        return [=](frmPrint& d) {
            d.chkPrintOutput[0]->setChecked(c0);
            d.chkPrintOutput[1]->setChecked(c1);
            d.chkPrintOutput[2]->setChecked(c2);
            d.cmdOK->click();
        };
    }

    // Which report each printed page carries.
    QStringList pageKinds() const
    {
        QStringList kinds;
        for (int p = 0; p <= sink.page; ++p) {
            QString kind = "?";
            for (const auto& t : sink.onPage(p)) {
                if (t.text == "Channel Settings")
                    kind = "channels";
                else if (t.text == "TTS" && t.y == 1100)
                    kind = "tts";
                else if (t.text == "Embedded Information" && t.y == 600)
                    kind = "embedded";
            }
            EXPECT_TRUE(sink.textsOnPage(p).contains("VEK")) << "page " << p << " has no frame";
            kinds << kind;
        }
        return kinds;
    }
};

TEST_F(PrintCommand, EachChosenReportGetsOnePageInFixedOrder)
{
    struct Case { bool c0, c1, c2; QStringList pages; };
    const Case cases[] = {
        {false, true, false, {"tts"}},
        {true, false, true, {"channels", "embedded"}},
        {true, true, true, {"channels", "tts", "embedded"}},
        {false, false, true, {"embedded"}},
        {true, false, false, {"channels"}},
        {false, true, true, {"tts", "embedded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages.join(",").toStdString());
        // Assigned in place, so the factory goes on using the same object while pages and counters
        // start afresh for the case.
        sink = RecordingPageSink();
        const auto choices = run(choose(c.c0, c.c1, c.c2));
        ASSERT_TRUE(choices);
        EXPECT_EQ(choices->PrintChannels, c.c0);
        EXPECT_EQ(choices->PrintTts, c.c1);
        EXPECT_EQ(choices->PrintEmbedded, c.c2);
        EXPECT_EQ(pageKinds(), c.pages);
        EXPECT_EQ(sink.printedPages, c.pages.size());
        // However many reports are chosen, they share one document: with three boxes ticked there
        // are three pages but a single end.
        EXPECT_EQ(sink.endCount, 1);
        EXPECT_EQ(sink.abandonCount, 0);
        EXPECT_FALSE(sink.documentOpen);
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PrintCommand, CancelAndTheCloseButtonPrintNothing)
{
    const auto cancelled = run([](frmPrint& d) {
        d.chkPrintOutput[0]->setChecked(true);
        d.cmdCancel->click();
    });
    // Cancel gives no choices at all, whereas closing the window below gives choices with each
    // flag false, even though a box was ticked.
    EXPECT_FALSE(cancelled);
    const auto closed = run([](frmPrint& d) {
        d.chkPrintOutput[1]->setChecked(true);
        d.close();
    });
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->PrintChannels || closed->PrintTts || closed->PrintEmbedded);

    EXPECT_TRUE(sink.texts.empty());
    EXPECT_EQ(sink.printedPages, 0);
    EXPECT_FALSE(sink.documentOpen);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PrintCommand, OkWithNothingChosenAsksAgainAndKeepsTheDialogOpen)
{
    bool stillOpen = false;
    bool boxesClear = false;
    const auto choices = run([&](frmPrint& d) {
        d.cmdOK->click();
        // Noted inside the callback, because the dialog belongs to the command and can't be
        // inspected after run() returns.
        stillOpen = d.isVisible();
        boxesClear = !d.chkPrintOutput[0]->isChecked() && !d.chkPrintOutput[1]->isChecked()
            && !d.chkPrintOutput[2]->isChecked();
        // The second attempt shows that the refused OK left the dialog usable.
        d.chkPrintOutput[1]->setChecked(true);
        d.cmdOK->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(boxesClear);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Please select items you want to print.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages.shown()[0].title, "Vandrel");
    ASSERT_TRUE(choices);
    EXPECT_EQ(sink.printedPages, 1);
}

TEST_F(PrintCommand, FrameFailureOnSecondPageAbandonsTheFirstToo)
{
    // Pages count from zero, so the channel page is drawn before the frame of the TTS page fails.
    sink.failOnPage = 1;
    sink.failText = QStringLiteral("Printer error");
    run(choose(true, true, true));
    EXPECT_EQ(sink.abandonCount, 1);
    // The page already drawn does not count as printed, because the document is given up as a
    // whole.
    EXPECT_EQ(sink.printedPages, 0);
    EXPECT_FALSE(sink.documentOpen);
    EXPECT_TRUE(sink.onPage(2).empty()); // the third report is not started
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Printer error");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Exclamation);
}

TEST_F(PrintCommand, NoPrinterIsReportedAndNothingPrints)
{
    sink.failOnPage = 0;
    sink.failText = QStringLiteral("No printer is installed.");
    run(choose(false, false, true));
    EXPECT_EQ(messages.texts(), QStringList{"No printer is installed."});
    EXPECT_EQ(sink.printedPages, 0);
    // The document is abandoned even though its first page never got through.
    EXPECT_EQ(sink.abandonCount, 1);
}

TEST_F(PrintCommand, FailureToReleaseTheDocumentIsReported)
{
    // Drawing succeeds here and only the end of the document fails, so the error has to be picked
    // up after the last page.
    sink.failEnd = true;
    sink.failText = QStringLiteral("The printer could not start the document.");
    run(choose(true, false, false));
    EXPECT_EQ(messages.texts(), QStringList{"The printer could not start the document."});
    EXPECT_EQ(sink.printedPages, 0);
}

TEST_F(PrintCommand, CellBeingTypedIsCommittedBeforeItIsPrinted)
{
    run(choose(true, false, false));
    // Guards the front() call below; at least one close and one read of the source are expected.
    ASSERT_GE(host.calls.size(), 2);
    EXPECT_EQ(host.calls.front(), "close");
    EXPECT_EQ(host.calls.indexOf("close"), 0);
    const RecordedText* cell = sink.find("441.00000");
    ASSERT_NE(cell, nullptr);
    // The position ties the new value to channel 1's cell: finding the text alone would not show
    // where it was printed.
    EXPECT_EQ(cell->x, 1160);
    EXPECT_EQ(cell->y, 2200);
}

TEST_F(PrintCommand, PrinterSetupCancelledStillForcesTheReportSetup)
{
    QString title;
    setPrinterDialogResponder([&](QPrinter*, const QString& t) {
        title = t;
        // False means the user cancelled, yet the setup must still be applied once, and the
        // printing that follows must work.
        return false;
    });
    run([](frmPrint& d) {
        d.cmdPrintSet->click();
        d.chkPrintOutput[0]->setChecked(true);
        d.cmdOK->click();
    });
    setPrinterDialogResponder({});
    EXPECT_EQ(title, "Printer Setup");
    EXPECT_EQ(sink.setupCount, 1);
    EXPECT_EQ(sink.printedPages, 1);
}

// Each box draws its indicator and caption whole, about the row it was laid
// out on (at 96 DPI, 15 twips a pixel).
TEST(PrintDialog, CheckBoxesAreTallEnoughForWhatTheyDraw)
{
    frmPrint dialog(nullptr);
    dialog.show();
    const int rowCentres[3] = {360 + 195 / 2, 900 + 210 / 2, 1350 + 285 / 2};
    for (int i = 0; i < 3; ++i) {
        const QCheckBox* box = dialog.chkPrintOutput[static_cast<std::size_t>(i)];
        EXPECT_GE(box->height(), box->sizeHint().height()) << i;
        EXPECT_NEAR(box->geometry().center().y(), rowCentres[i] / 15.0, 1.0) << i;
        EXPECT_EQ(box->x(), 120 / 15) << i;
        EXPECT_TRUE(dialog.rect().contains(box->geometry())) << i;
    }
}

TEST(PrintDialog, ShowsThreeChoicesAndThreeButtons)
{
    // No sink is needed, as the test looks at the dialog and does not press the printer button.
    frmPrint dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Print Output");
    QStringList boxes;
    for (QCheckBox* c : dialog.findChildren<QCheckBox*>()) {
        boxes << c->text();
        EXPECT_FALSE(c->isChecked());
    }
    // findChildren() goes through the children in their order within the parent, so this also
    // fixes the order in which the boxes are created.
    EXPECT_EQ(boxes, (QStringList{"Channel Settings and Global Settings", "TTS", "Embedded Information"}));
    QStringList shown;
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        // Hidden buttons are left out of the list but still have to pass the two checks below.
        if (b->isVisible())
            shown << b->text();
        // With no default button, Enter pressed elsewhere in the dialog cannot start a print by
        // accident.
        EXPECT_FALSE(b->isDefault());
        EXPECT_FALSE(b->autoDefault());
    }
    EXPECT_EQ(shown, (QStringList{"&OK", "&Cancel", "&Printer..."}));
    EXPECT_EQ(dialog.focusWidget(), dialog.cmdPrintSet);
    EXPECT_FALSE(dialog.m_chk0 || dialog.m_chk1 || dialog.m_chk2 || dialog.CancelPressed);

    // No cancel button: Esc leaves the dialog open.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // A plain QDialog hides itself on Esc, so staying visible shows that the dialog handles the
    // key differently.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.CancelPressed);
}

} // namespace
} // namespace vandrel::test
