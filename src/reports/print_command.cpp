/*
 * Runs one print job from the options dialog to the finished document. The sink is made before the
 * dialog, because printer set-up works on it, and then receives the chosen reports in a fixed
 * order. A failed frame or page change abandons the whole document, so no partial job is released.
 */
#include "reports/print_command.h"

#include "platform/message_box.h"
#include "reports/channel_report.h"
#include "reports/embedded_report.h"
#include "reports/frm_print.h"
#include "reports/page_frame.h"
#include "reports/printer_page_sink.h"
#include "reports/tts_report.h"

namespace vandrel {

PageSinkFactory printerSinkFactory(QPrinter* shared)
{
    // The sink only refers to a shared printer, which must outlive it; without one, the sink owns
    // its printer and the set-up ends with the job.
    return [shared]() -> std::unique_ptr<PageSink> {
        if (shared)
            return std::make_unique<PrinterPageSink>(*shared);
        return std::make_unique<PrinterPageSink>();
    };
}

std::optional<PrintChoices> mnuFilePrint_Click(ReportHost& host, const PageSinkFactory& makeSink,
                                               const DialogRunner& runDialog)
{
    host.closeCellEditors();

    std::unique_ptr<PageSink> sink = makeSink ? makeSink() : nullptr;
    if (!sink)
        return std::nullopt;

    frmPrint dialog(sink.get());
    if (runDialog)
        runDialog(dialog);
    else
        dialog.exec();

    if (dialog.CancelPressed) {
        sink->endDocument(); // nothing drawn: nothing printed
        return std::nullopt;
    }

    PrintChoices choices;
    choices.PrintChannels = dialog.m_chk0;
    choices.PrintTts = dialog.m_chk1;
    choices.PrintEmbedded = dialog.m_chk2;
    // Reached through the close button, which leaves CancelPressed false.
    if (!choices.PrintChannels && !choices.PrintTts && !choices.PrintEmbedded) {
        sink->endDocument();
        return choices;
    }

    const ReportSource source = host.reportSource();
    // Taken once, so every frame of the job shows the same time.
    const QDateTime now = host.now();
    auto abandon = [&]() {
        sink->abandonDocument();
        return choices;
    };

    int ok = 0;
    if (choices.PrintChannels) {
        PrintPageFrame(*sink, source.mainWindowFont, now, ok);
        if (!ok)
            return abandon();
        // The table's result is handed to the radio settings, so the table has to be printed
        // first.
        const long y = PrintChannelTable(*sink, source);
        PrintRadioSettings(*sink, source, y);
    }
    if (choices.PrintTts) {
        // The first report uses the page that drawing opens by itself; TTS alone therefore needs
        // no page change here, and asking for one would leave a blank sheet in front.
        if (choices.PrintChannels && !sink->newPage())
            return abandon();
        PrintPageFrame(*sink, source.mainWindowFont, now, ok);
        if (!ok)
            return abandon();
        PrintTtsPage(*sink, source);
    }
    if (choices.PrintEmbedded) {
        if ((choices.PrintChannels || choices.PrintTts) && !sink->newPage())
            return abandon();
        PrintPageFrame(*sink, source.mainWindowFont, now, ok);
        if (!ok)
            return abandon();
        PrintEmbeddedInfoPage(*sink, source.embeddedInfo, source.mainWindowFont, 600);
    }

    // The printer sink only records until this call, so printer errors can still surface here.
    // Abandoning keeps its error text, which is read afterwards.
    if (!sink->endDocument()) {
        // Saying nothing here would let a job that never printed look printed.
        sink->abandonDocument();
        showMessage({sink->errorText(), kApplicationTitle, MsgIcon::Exclamation, MsgButtons::Ok});
    }
    return choices;
}

} // namespace vandrel
