/*
 * Runs the printing code against a real QPrinter that writes PDF files into temporary folders, so
 * no printing device is needed. The first tests exercise the sink alone: page size, text measures,
 * text filtering, forced setup, and what happens when a document cannot start or is given up. The
 * last one sends all three reports through the print command and reads the finished file back with
 * pdftotext.
 */
#include "reports/print_command.h"

#include "report_fixtures.h"
#include "reports/embedded_report.h"
#include "reports/frm_print.h"
#include "reports/page_frame.h"
#include "reports/printer_page_sink.h"
#include "platform/printer_dialog.h"
#include "support/qt/scripted_messages.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

// Supplies the factory data; the source is public so that a test can alter it before running the
// command.
class Host : public ReportHost {
public:
    ReportSource source = factoryReportSource();
    ReportSource reportSource() const override { return source; }
};

// Chooses the PDF output before the report setup is applied, and returns the address of its
// argument so that a sink can be built in the same expression. The caller keeps ownership, and the
// printer has to outlive the sink.
QPrinter* pdfPrinter(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUpReportPrinter(printer);
    return &printer;
}

TEST(PrinterSink, PageIsA4PortraitInTwipsAndMeasuresInTwips)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    PrinterPageSink sink(*pdfPrinter(printer, dir.filePath("m.pdf")));
    // A4 is 210 by 297 mm; at 1440 twips per 25.4 mm that gives 11905.5 and 16837.8, rounded to
    // whole twips.
    EXPECT_EQ(sink.pageWidth(), 11906);
    EXPECT_EQ(sink.pageHeight(), 16838);
    // 9 pt is 180 twips; a line of text is a little taller.
    const double h = sink.textHeight("H", FontSpec{"Times New Roman", 9, false, false});
    EXPECT_GT(h, 180);
    EXPECT_LT(h, 260);
    const FontSpec arial{"Arial", 10, false, false};
    // Allows one twip of difference per letter.
    EXPECT_NEAR(sink.textWidth("MMMM", arial), 4 * sink.textWidth("M", arial), 4);
}

TEST(PrinterSink, MeasuresAlikeWhateverThePrinterResolution)
{
    QTemporaryDir dir;
    QPrinter fine(QPrinter::HighResolution);
    QPrinter coarse(QPrinter::ScreenResolution);
    // One device pixel is 1.2 twips at 1200 dpi but 9.6 at 150 dpi, so widths rounded to device
    // pixels would differ clearly between the two sinks.
    fine.setResolution(1200);
    coarse.setResolution(150);
    PrinterPageSink a(*pdfPrinter(fine, dir.filePath("a.pdf")));
    PrinterPageSink b(*pdfPrinter(coarse, dir.filePath("b.pdf")));
    const FontSpec mainFont{"Times New Roman", 9, false, false};
    const QString text = QStringLiteral("Vandrel Programming Software");
    EXPECT_DOUBLE_EQ(a.textWidth(text, mainFont), b.textWidth(text, mainFont));
    EXPECT_DOUBLE_EQ(a.textHeight("H", mainFont), b.textHeight("H", mainFont));
    // Zero units and line breaks take no room on the line.
    EXPECT_DOUBLE_EQ(a.textWidth(QString("ab") + QChar(0) + QChar(10) + QChar(13), mainFont),
                     a.textWidth("ab", mainFont));
}

TEST(PrinterSink, PaperTextLeavesControlCharactersOut)
{
    const QFont arial(QStringLiteral("Arial"), 8);
    // Five letters and 115 zero units make a field of 120, as a padded text looks after it is
    // read.
    const QString afterRead = QStringLiteral("Hello") + QString(115, QChar(0));
    EXPECT_EQ(paperText(afterRead, arial), "Hello");
    EXPECT_EQ(paperText(QChar(10) + QStringLiteral("second"), arial), "second");
    EXPECT_EQ(paperText(QStringLiteral("a\tb"), arial), "a\tb"); // a tab prints as space
    // The run line's tilde stays fullwidth where some font can draw it, a
    // plain one otherwise; never an empty box.
    const QString run = QStringLiteral(" CH2\uFF5ECH16  are Null");
    const QString shown = paperText(run, arial);
    // Which form appears depends on the fonts installed on the machine, so both are accepted.
    EXPECT_TRUE(shown == run || shown == QStringLiteral(" CH2~CH16  are Null")) << shown.toStdString();
}

TEST(PrinterSink, PrinterSetupForcesA4PortraitWhateverWasPicked)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    PrinterPageSink sink(*pdfPrinter(printer, dir.filePath("s.pdf")));
    // Starts from a font other than the expected one, so the first round's Arial 8 can only come
    // from the printer setup.
    sink.setFontName("Courier");
    sink.setFontSize(14);
    for (bool confirmed : {true, false}) {
        // The responder changes the paper in both rounds, even when it reports a cancel, so the
        // sink has to restore A4 portrait whatever the dialog returns.
        setPrinterDialogResponder([confirmed](QPrinter* p, const QString&) {
            p->setPageSize(QPageSize(QPageSize::Letter));
            p->setPageOrientation(QPageLayout::Landscape);
            return confirmed;
        });
        frmPrint dialog(&sink);
        dialog.cmdPrintSet->click();
        // The responder is shared state and would otherwise still answer for later tests.
        setPrinterDialogResponder({});
        EXPECT_EQ(sink.pageWidth(), 11906);
        EXPECT_EQ(sink.pageHeight(), 16838);
        EXPECT_EQ(sink.font().name, "Arial");
        EXPECT_EQ(sink.font().size, 8);
    }
}

TEST(PrinterSink, NowhereToPrintFailsAtTheFirstDrawing)
{
    ScriptedMessages messages;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat); // what Qt falls back to without a print system
    printer.setOutputFileName(QString());
    PrinterPageSink sink(printer);
    // Neither success nor failure, so the zero below must have been written by the call.
    int ok = -1;
    PrintPageFrame(sink, FontSpec{"Times New Roman", 9, false, false}, QDateTime::currentDateTime(), ok);
    EXPECT_EQ(ok, 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "No printer is installed.");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Exclamation);
    // After a failed start there is no document left to close, and ending must succeed without a
    // second error.
    sink.abandonDocument();
    EXPECT_TRUE(sink.endDocument());
}

TEST(PrinterSink, AbandonedDocumentWritesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("abandoned.pdf");
    QPrinter printer(QPrinter::HighResolution);
    PrinterPageSink sink(*pdfPrinter(printer, path));
    sink.setCurrentX(400);
    sink.setCurrentY(200);
    // Something has to be drawn first, or there would be no started document to give up.
    ASSERT_TRUE(sink.print("VEK"));
    sink.abandonDocument();
    EXPECT_TRUE(sink.endDocument());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(PrinterSink, AllThreeReportsPrintToAPdfFile)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";

    ScriptedMessages messages;
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, path);
    Host host;
    // The line break lets the last page show that both lines of the text are printed.
    host.source.embeddedInfo = embeddedInfoBytes("Hello radio\r\nsecond line");

    // The callback takes the place of the user: it ticks each box, presses OK and hands the
    // dialog's result back to the command.
    const auto choices = mnuFilePrint_Click(host, printerSinkFactory(&printer), [](QDialog& d) {
        auto& dialog = static_cast<frmPrint&>(d);
        for (QCheckBox* c : dialog.chkPrintOutput)
            c->setChecked(true);
        dialog.cmdOK->click();
        return dialog.result();
    });
    ASSERT_TRUE(choices);
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join("; ").toStdString();
    ASSERT_TRUE(QFile::exists(path));

    QProcess proc;
    // The dash sends the text to standard output, and -layout keeps words that share a printed
    // line together.
    proc.start(pdftotext, {"-layout", path, "-"});
    ASSERT_TRUE(proc.waitForFinished(30000));
    const QString text = QString::fromUtf8(proc.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the empty part after the last one is dropped
    // before counting.
    const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3) << text.toStdString();

    // The pages come in the fixed order channels, TTS, embedded text, and each is searched for
    // words from its own report.
    for (const char* word : {"VEK", "Vandrel Programming Software", "Channel Settings", "440MHz~470MHz",
                             "440.00000", "are Null", "Radio Record", "Key Program", "Scan without Signal."})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(word))) << word;
    for (const char* word : {"TTS", "Auto Reset Time:", "Tone A", "Group Call", "1141", "2855"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(word))) << word;
    for (const char* word : {"Embedded Information", "Hello radio", "second line"})
        EXPECT_TRUE(pages[2].contains(QString::fromUtf8(word))) << word;
}

} // namespace
} // namespace vandrel::test
