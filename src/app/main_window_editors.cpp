// The editors that live in the frames of the main window.
#include "app/main_window.h"

namespace vandrel {

// Builds the channel grid editor (fraModel, fraChannel) and the function
// panels (fraRadio .. fraPatrol); runs where the window set-up lays out the
// grids.
void MainWindow::setupEditors()
{
}

// Commits and hides every open in-place cell editor.
void MainWindow::commitEditors()
{
}

} // namespace vandrel
