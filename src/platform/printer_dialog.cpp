/*
 * Asks the installed responder first and builds the real dialog only when there is none.
 */
#include "platform/printer_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace vandrel {

namespace {
PrinterDialogResponder& responder()
{
    // Constructed on first use, so installing a responder works even during static initialisation.
    static PrinterDialogResponder r;
    return r;
}
} // namespace

void setPrinterDialogResponder(PrinterDialogResponder r) { responder() = std::move(r); }

bool showPrinterDialog(QPrinter* printer, const QString& title, QWidget* parent)
{
    if (responder())
        return responder()(printer, title);
    if (!printer)
        return false;
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vandrel
