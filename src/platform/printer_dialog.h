#pragma once
// The printer set-up dialog behind a seam: tests install a responder in
// place of the real, modal QPrintDialog.

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace vandrel {

// Shows the printer dialog with the given title on printer (which may be
// null when there is no printer object, as in tests). The choices made are
// applied to printer when confirmed. Returns true when confirmed.
bool showPrinterDialog(QPrinter* printer, const QString& title, QWidget* parent = nullptr);

using PrinterDialogResponder = std::function<bool(QPrinter* printer, const QString& title)>;
// An empty function restores the real dialog.
void setPrinterDialogResponder(PrinterDialogResponder responder);

} // namespace vandrel
