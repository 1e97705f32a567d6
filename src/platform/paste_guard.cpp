#include "platform/paste_guard.h"

#include <QMimeData>

namespace vandrel {

QString pastableText(const QMimeData* source)
{
    if (!source || source->formats().isEmpty() || !source->hasText())
        return {};
    return source->text();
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
