#pragma once
// Modal dialogs of the frame run through one function, so that tests can
// answer them without anything blocking.

#include <functional>

class QDialog;

namespace vandrel {

// Returns the dialog's result code.
using ModalRunner = std::function<int(QDialog&)>;

int runModal(QDialog& dialog);
// An empty function restores QDialog::exec.
void setModalRunner(ModalRunner runner);

} // namespace vandrel
