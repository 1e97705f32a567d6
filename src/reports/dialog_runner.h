#pragma once
// How a command shows its modal dialog: exec() in the program, a function
// that drives the dialog's controls in tests.

#include <QDialog>
#include <functional>

namespace vandrel {

// Returns the dialog's result code.
using DialogRunner = std::function<int(QDialog&)>;

inline int execDialog(QDialog& dialog) { return dialog.exec(); }

} // namespace vandrel
