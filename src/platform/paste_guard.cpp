/*
 * Checks that data offered for pasting or dropping holds text before a widget takes it. Both
 * overrides of the multi-line box ask pastableText, so what the box says it can insert and what it
 * does insert agree.
 */
#include "platform/paste_guard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

namespace vandrel {

QString pastableText(const QMimeData* source)
{
    // The empty format list is tested first, so such data is turned away before hasText() or
    // text() touches it.
    if (!source || source->formats().isEmpty() || !source->hasText())
        return {};
    return source->text();
}

void copyWholeText(const QLineEdit& box)
{
    if (QClipboard* clip = QGuiApplication::clipboard())
        clip->setText(box.text());
}

void replaceWithClipboardText(QLineEdit& box)
{
    if (QClipboard* clip = QGuiApplication::clipboard()) {
        // Read once, so the text tested is the text set.
        const QString text = clip->text();
        if (!text.isEmpty())
            box.setText(text);
    }
}

bool PasteSafePlainTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return !isReadOnly() && !pastableText(source).isEmpty();
}

void PasteSafePlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    // Taken as plain text at the caret, as the stock handler would, but
    // without handing it the data.
    const QString text = pastableText(source);
    if (isReadOnly() || text.isEmpty())
        return;
    insertPlainText(text);
    ensureCursorVisible();
}

} // namespace vandrel
