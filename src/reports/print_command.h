#pragma once
// File > Print: asks which reports to print in "Print Output" and prints
// them as one document, each report on its own page with the page frame.
//
// Wiring for the main window (menu File > Print and the toolbar button):
//
//     class MainReportHost : public ReportHost { ... };   // fills ReportSource
//     auto choices = mnuFilePrint_Click(host, printerSinkFactory(), runModal);
//     if (choices) { PrintChannels = choices->PrintChannels; ... }

#include "reports/dialog_runner.h"
#include "reports/page_sink.h"
#include "reports/report_source.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace vandrel {

// What the print command needs of the main window.
class ReportHost {
public:
    virtual ~ReportHost() = default;
    // Commits and hides any open in-place cell editor (CloseCellEditors).
    virtual void closeCellEditors() {}
    // The texts the controls show now; taken after the options dialog closed.
    virtual ReportSource reportSource() const = 0;
    // The time printed in the page frame.
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};

// Creates the printer for one job; null when none can be made.
using PageSinkFactory = std::function<std::unique_ptr<PageSink>()>;

// Real printers. With a printer given, every job goes to it (so a printer
// or PDF file picked in "Printer Setup" stays for later jobs); without, each
// job gets the system's default printer.
PageSinkFactory printerSinkFactory(QPrinter* shared = nullptr);

struct PrintChoices {
    bool PrintChannels = false;
    bool PrintTts = false;
    bool PrintEmbedded = false;
};

// The print command. Returns the choices copied from the dialog (all false
// after the close button), or nothing when the dialog was cancelled or
// could not be shown.
std::optional<PrintChoices> mnuFilePrint_Click(ReportHost& host, const PageSinkFactory& makeSink,
                                               const DialogRunner& runDialog = execDialog);

} // namespace vandrel
