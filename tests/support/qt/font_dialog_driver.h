#pragma once
// Works the real font dialog as a user does, for tests on a real display.

#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace vandrel::test {

// The box captioned Size in the open font dialog.
QLineEdit* fontSizeBox(QWidget* dialog);

// Clicks into Size and replaces its text by typing.
void typeFontSize(QWidget* dialog, const QString& typed);
// Clicks the item text in the list captioned caption ("&Font", "Font st&yle").
void clickFontListItem(QWidget* dialog, const QString& caption, const QString& text);
// Clicks OK.
void clickFontDialogOk(QWidget* dialog);
// typeFontSize, then OK.
void typeFontSizeAndOk(QWidget* dialog, const QString& typed);

// Clicks Cancel.
void cancelFontDialog(QWidget* dialog);

// Runs drive on the modal dialog once it is open; call it before what opens
// the dialog. The dialog is closed if drive leaves it open.
void whenFontDialogOpens(std::function<void(QWidget*)> drive);

} // namespace vandrel::test
