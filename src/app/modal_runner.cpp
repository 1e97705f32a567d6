/*
 * Runs modal dialogs through one replaceable function held for the whole program; while it is
 * empty, QDialog::exec runs them.
 */
#include "app/modal_runner.h"

#include <QDialog>

namespace vandrel {

namespace {
ModalRunner& runner()
{
    static ModalRunner r;
    return r;
}
} // namespace

int runModal(QDialog& dialog)
{
    if (runner())
        return runner()(dialog);
    return dialog.exec();
}

void setModalRunner(ModalRunner r) { runner() = std::move(r); }

} // namespace vandrel
