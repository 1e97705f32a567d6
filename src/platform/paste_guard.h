#pragma once
// A multi-line plain text box that survives a paste from an empty clipboard
// or selection. Under X, when nobody owns the clipboard, the stock text
// control is handed data without a single format and crashes reading it;
// every way text comes in (keys, context menu, middle click, drop) ends in
// insertFromMimeData, so that is where the data is checked.
//
// The one-line boxes each take pasted text by one rule of their own, on
// every way it comes in (see routePastes).

#include <QPlainTextEdit>

#include <functional>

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

// How a one-line box takes text from the clipboard, the selection or a drop.
struct PasteRule {
    // The text replaces the box's whole text, cut to maxLength. Otherwise it
    // goes in at the caret as if typed: each character through typed (a null
    // result drops it), and no more than the box has room for.
    bool replaceWhole = false;
    int maxLength = 32767;
    std::function<QChar(QChar)> typed;
};

// Sends every way text comes into box (the paste keys, the context menu's
// Paste, a middle click, a drop) through rule. Install it after the box's
// own key filter, so that it sees the paste keys first.
void routePastes(QLineEdit& box, PasteRule rule);

// Brings text into box by its rule; text with nothing to take (as from a
// clipboard nobody owns) leaves the box as it is.
void pasteInto(QLineEdit& box, const QString& text);
// pasteInto with the clipboard's text (Edit > Paste).
void pasteClipboard(QLineEdit& box);

// The whole-text copy of an in-place editor: the box's whole text goes to
// the clipboard.
void copyWholeText(const QLineEdit& box);

} // namespace vandrel
