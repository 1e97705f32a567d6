#pragma once
// Return presses the button that has the focus in the program's dialogs,
// although none of their buttons is a default button: with the focus on
// anything else, Return does nothing.

namespace vandrel {

// Installs the rule on the application; further calls do nothing.
void letReturnPressFocusedButtons();

} // namespace vandrel
