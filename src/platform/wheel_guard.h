#pragma once
// Lists and spinners below the pointer ignore the mouse wheel unless they
// have the focus, so scrolling over the window never changes a setting by
// accident.

class QWidget;

namespace vandrel {

// Guards one control.
void ignoreWheelUnlessFocused(QWidget* control);

// Guards every combo box inside root (call once its editors are built).
void guardListsFromWheel(QWidget* root);

} // namespace vandrel
