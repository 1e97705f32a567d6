/*
 * Brings clipboard, selection and drop text into edit boxes under a rule for each box. routePastes
 * hangs a PasteRouter on a QLineEdit as both child and event filter; the router turns each way in
 * into a call of paste(), which applies the PasteRule. pasteInto finds the router again among the
 * box's children, so no separate table of boxes is kept. The multi-line box does without a router
 * and checks the data in its own two overrides, with pastableText shared by both kinds.
 */
#include "platform/paste_guard.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace vandrel {

QString pastableText(const QMimeData* source)
{
    // The formats are checked before hasText(), so data without a single format is never asked for
    // its text.
    if (!source || source->formats().isEmpty() || !source->hasText())
        return {};
    return source->text();
}

void copyWholeText(const QLineEdit& box)
{
    if (QClipboard* clip = QGuiApplication::clipboard())
        clip->setText(box.text());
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

namespace {

QString clipboardText(QClipboard::Mode mode)
{
    const QClipboard* clip = QGuiApplication::clipboard();
    return clip ? clip->text(mode) : QString();
}

// Catches each way in before the box's stock handler, which would insert
// the text at the caret whatever the box's rule.
class PasteRouter : public QObject {
public:
    PasteRouter(QLineEdit& box, PasteRule rule) : QObject(&box), m_box(box), m_rule(std::move(rule))
    {
        box.installEventFilter(this);
    }

    void paste(const QString& text)
    {
        if (m_box.isReadOnly() || !m_box.isEnabled())
            return;
        // The whole-text rule skips typed and the control character check; empty text must not
        // clear the box.
        if (m_rule.replaceWhole) {
            if (!text.isEmpty())
                m_box.setText(text.left(m_rule.maxLength));
            return;
        }
        // Selected text counts as free because insert() overwrites it: with maxLength 8, six
        // characters and two of them selected, room is 8 - (6 - 2) = 4. Zero or less takes
        // nothing.
        const int room = m_rule.maxLength - (m_box.text().size() - m_box.selectedText().size());
        QString taken;
        for (const QChar c : text) {
            if (taken.size() >= room)
                break;
            // Line breaks and tabs fall out here without using up room, so "12", a line break and
            // "34" go in as "1234".
            if (c.unicode() < 32 || c.unicode() == 127)
                continue; // types nothing
            const QChar passed = m_rule.typed ? m_rule.typed(c) : c;
            if (!passed.isNull())
                taken += passed;
        }
        // insert() deletes the selection even when given empty text, so a paste whose characters
        // were all refused must not reach it.
        if (!taken.isEmpty())
            m_box.insert(taken);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_box)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                paste(clipboardText(QClipboard::Clipboard));
                // Returning true keeps the event from the box, which would otherwise insert the
                // text a second time.
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection()) {
                // Dropping the highlight first makes the text go in at the caret instead of
                // replacing the selected part.
                m_box.deselect();
                paste(clipboardText(QClipboard::Selection));
                return true;
            }
            return false;
        case QEvent::ContextMenu:
            showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        case QEvent::Drop:
            drop(static_cast<QDropEvent*>(event));
            return true;
        default:
            return false;
        }
    }

private:
    void showContextMenu(const QPoint& at)
    {
        QMenu* menu = m_box.createStandardContextMenu();
        const QString pasteText = QLineEdit::tr("&Paste");
        for (QAction* action : menu->actions()) {
            // The object name does not depend on the language; the text is the fallback, compared
            // by its start because a shortcut may follow it.
            if (action->objectName() == QLatin1String("edit-paste") || action->text().startsWith(pasteText)) {
                // The stock paste must be cut off first, or one click would run both handlers.
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                QObject::connect(action, &QAction::triggered, this,
                                 [this] { paste(clipboardText(QClipboard::Clipboard)); });
            }
        }
        // popup() returns at once, so the menu has to outlive this call and frees itself when
        // closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    }

    void drop(QDropEvent* event)
    {
        const QString text = pastableText(event->mimeData());
        if (text.isEmpty() || m_box.isReadOnly()) {
            event->ignore();
        } else {
            // Moving the caret to the drop point also clears the selection, so paste() adds to the
            // text there.
            if (!m_rule.replaceWhole)
                m_box.setCursorPosition(m_box.cursorPositionAt(event->position().toPoint()));
            paste(text);
            // Reporting a copy, not a move, keeps the drag's source from deleting its text.
            event->setDropAction(Qt::CopyAction);
            event->accept();
        }
        // Takes away the caret the drag showed at the pointer.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&m_box, &leave);
    }

    QLineEdit& m_box;
    PasteRule m_rule;
};

PasteRouter* routerOf(QLineEdit& box)
{
    // PasteRouter has no Q_OBJECT macro, so qobject_cast cannot tell it apart and dynamic_cast is
    // used.
    for (QObject* child : box.children())
        if (auto* router = dynamic_cast<PasteRouter*>(child))
            return router;
    return nullptr;
}

} // namespace

void routePastes(QLineEdit& box, PasteRule rule)
{
    // One router per box: a second call replaces the rule, and the new filter, installed last,
    // runs first.
    delete routerOf(box);
    new PasteRouter(box, std::move(rule));
}

void pasteInto(QLineEdit& box, const QString& text)
{
    if (PasteRouter* router = routerOf(box))
        router->paste(text);
}

void pasteClipboard(QLineEdit& box) { pasteInto(box, clipboardText(QClipboard::Clipboard)); }

} // namespace vandrel
