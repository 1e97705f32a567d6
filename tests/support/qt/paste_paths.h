#pragma once
// The ways a user brings text into a text box, sent as real events: keys to
// the focused widget, a middle click, the context menu's Paste, a drop. Meant
// for a real X display, where the clipboard and selection can have no owner.

#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

class QLineEdit;
class QMimeData;
class QWidget;

namespace vandrel::test {

enum class PastePath { CtrlV, ShiftInsert, MiddleClick, ContextMenu, Drop };

const char* pastePathName(PastePath p);
const std::vector<PastePath>& allPastePaths();

// Pastes into box by path what the clipboard (for a middle click the
// selection) holds; a drop brings dropped. Mouse events go to mouseTarget
// (the viewport of a scrolling box) at at. For the context menu with an
// empty clipboard, text is put there to enable Paste and let go again while
// the menu is open, as when the owning program quits.
void pasteBy(PastePath path, QWidget* box, QWidget* mouseTarget, QPoint at, const QMimeData& dropped);

// In the shown window, for each path: opens the box with open() (as the user
// gets to it), gives it the focus, puts the caret at its end and pastes text
// from the clipboard, the selection or a drop (at the box's right end). An
// empty text pastes from a clipboard and selection left as they are. check
// then looks at the box and its text before the paste.
void pasteEveryWay(QWidget* window, const std::function<QLineEdit*()>& open, const QString& text,
                   const std::function<void(QLineEdit* box, const QString& before)>& check);

} // namespace vandrel::test
