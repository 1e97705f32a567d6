#pragma once
// A multi-line plain text box that survives a paste from an empty clipboard
// or selection. Under X, when nobody owns the clipboard, the stock text
// control is handed data without a single format and crashes reading it;
// every way text comes in (keys, context menu, middle click, drop) ends in
// insertFromMimeData, so that is where the data is checked.

#include <QPlainTextEdit>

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

} // namespace vandrel
