#pragma once
// A multi-line plain text box that survives a paste from an empty clipboard
// or selection. Under X, when nobody owns the clipboard, the stock text
// control is handed data without a single format and crashes reading it;
// every way text comes in (keys, context menu, middle click, drop) ends in
// insertFromMimeData, so that is where the data is checked.

#include <QPlainTextEdit>

class QLineEdit;
class QMimeData;

namespace vandrel {

class PasteSafePlainTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

// The plain text of source; empty when there is none to take.
QString pastableText(const QMimeData* source);

// The whole-text copy and paste of an in-place editor: the box's whole text
// goes to the clipboard, and the clipboard's text replaces the box's whole
// text. A clipboard with no text (as when nobody owns it) leaves the box as
// it is rather than emptying it.
void copyWholeText(const QLineEdit& box);
void replaceWithClipboardText(QLineEdit& box);

} // namespace vandrel
