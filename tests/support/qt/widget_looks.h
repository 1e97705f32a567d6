#pragma once
// Measures of what a widget shows on screen, for tests of texts that must
// read whole and controls that must not touch.

class QComboBox;
class QGroupBox;
class QLabel;

namespace vandrel::test {

// Widest item text of a list, in the list's font.
int widestItem(const QComboBox& box);

// Width the list's face gives its text: the style's text field, less the
// pixel the label keeps free on each side.
int listTextRoom(const QComboBox& box);

// The row of the frame's top border line, found in the frame as painted
// without its children, down the middle where no caption is.
int frameBorderRow(QGroupBox& frame);

// Where the label's text ends, in its parent's coordinates (left-aligned).
int labelTextEnd(const QLabel& label);

} // namespace vandrel::test
