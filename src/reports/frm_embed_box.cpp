#include "reports/frm_embed_box.h"

#include <QDataStream>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace vandrel {

namespace {

// The code units a line break stands for, on the format of its block
// separator. None means CR LF.
constexpr int kUnitsProperty = QTextFormat::UserProperty + 0x105;

// The box's own pieces on the clipboard and in a drag.
const QString kPiecesMime = QStringLiteral("application/x-vandrel-embedded-pieces");

const QString kCrLf = QStringLiteral("\r\n");

// The characters the document turns into a block separator.
bool breaksBlock(QChar c)
{
    return c == QChar(13) || c == QChar(10) || c == QChar::ParagraphSeparator || c == QChar(0xFDD0)
        || c == QChar(0xFDD1);
}

bool isLineBreak(const QString& piece) { return piece == kCrLf || (piece.size() == 1 && breaksBlock(piece[0])); }

// The radio's text as it is: every line break keeps its code units.
EmbedTextBox::Pieces loadedPieces(const QString& text)
{
    EmbedTextBox::Pieces pieces;
    pieces.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i] == QChar(13) && i + 1 < text.size() && text[i + 1] == QChar(10);
        pieces.push_back(text.mid(i, pair ? 2 : 1));
        i += pair ? 1 : 0;
    }
    return pieces;
}

// Text entered by the user: every line break is CR LF.
EmbedTextBox::Pieces typedPieces(const QString& text)
{
    EmbedTextBox::Pieces pieces;
    pieces.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (breaksBlock(c) || c == QChar::LineSeparator) {
            pieces.push_back(kCrLf);
            if (c == QChar(13) && i + 1 < text.size() && text[i + 1] == QChar(10))
                ++i;
        } else {
            pieces.push_back(QString(c));
        }
    }
    return pieces;
}

QString separatorUnits(const QTextBlock& block)
{
    const QVariant units = block.charFormat().property(kUnitsProperty);
    if (units.typeId() == QMetaType::QString && isLineBreak(units.toString()))
        return units.toString();
    return kCrLf;
}

// Inserts pieces at c, replacing its selection. Text without a line break
// goes in as one insertion, so that typing merges into one undo step as in
// any text box.
void insertPieces(QTextCursor& c, const EmbedTextBox::Pieces& pieces)
{
    if (std::none_of(pieces.begin(), pieces.end(), isLineBreak)) {
        c.insertText(unitsOf(pieces), QTextCharFormat());
        return;
    }
    c.beginEditBlock();
    c.removeSelectedText();
    QString run;
    auto flush = [&] {
        if (!run.isEmpty())
            c.insertText(run, QTextCharFormat());
        run.clear();
    };
    for (const QString& p : pieces) {
        if (!isLineBreak(p)) {
            run += p;
            continue;
        }
        flush();
        QTextCharFormat format;
        if (p != kCrLf)
            format.setProperty(kUnitsProperty, p);
        c.insertBlock(c.blockFormat(), format);
    }
    flush();
    c.endEditBlock();
}

// Pieces another box put on the clipboard or in a drag; false when there are none.
bool ownPieces(const QMimeData* source, EmbedTextBox::Pieces& pieces)
{
    if (!source || !source->hasFormat(kPiecesMime))
        return false;
    QStringList list;
    QDataStream in(source->data(kPiecesMime));
    in >> list;
    if (in.status() != QDataStream::Ok
        || !std::all_of(list.begin(), list.end(), [](const QString& p) { return p.size() == 1 || p == kCrLf; }))
        return false;
    pieces.assign(list.begin(), list.end());
    return true;
}

bool typesLineBreak(const QKeyEvent* e)
{
    return e->matches(QKeySequence::InsertParagraphSeparator) || e->matches(QKeySequence::InsertLineSeparator);
}

// Keys that type text, as the stock text box takes them.
bool typesText(const QKeyEvent* e)
{
    if (typesLineBreak(e))
        return true;
    const QString text = e->text();
    if (text.isEmpty())
        return false;
    const QChar c = text[0];
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c == QChar(9) || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

} // namespace

QString unitsOf(const EmbedTextBox::Pieces& pieces)
{
    QString s;
    for (const QString& p : pieces)
        s += p;
    return s;
}

qsizetype unitsBefore(const EmbedTextBox::Pieces& pieces, int caret)
{
    qsizetype n = 0;
    for (std::size_t i = 0; i < pieces.size() && i < static_cast<std::size_t>(std::max(caret, 0)); ++i)
        n += pieces[i].size();
    return n;
}

EmbedTextBox::Pieces droppedBeforeCaret(EmbedTextBox::Pieces after, int caret)
{
    if (caret >= 1 && static_cast<std::size_t>(caret) <= after.size())
        after.erase(after.begin() + (caret - 1));
    qsizetype units = unitsOf(after).size();
    while (units > kEmbedTextLimit) {
        units -= after.back().size();
        after.pop_back();
    }
    return after;
}

EmbedTextBox::EmbedTextBox(QWidget* parent) : PasteSafePlainTextEdit(parent) {}

void EmbedTextBox::load(const QString& text)
{
    m_loaded = loadedPieces(text);
    setPieces(m_loaded);
}

void EmbedTextBox::setPieces(const Pieces& pieces)
{
    QTextCursor c(document());
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    insertPieces(c, pieces);
    c.endEditBlock();
    document()->clearUndoRedoStacks();
    setTextCursor(QTextCursor(document()));
}

EmbedTextBox::Pieces EmbedTextBox::pieces(int from, int to) const
{
    const QTextDocument* doc = document();
    const int end = doc->characterCount() - 1;
    from = std::clamp(from, 0, end);
    to = to < 0 ? end : std::clamp(to, from, end);
    Pieces out;
    out.reserve(static_cast<std::size_t>(to - from));
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        const int start = b.position();
        if (start > from && start - 1 < to)
            out.push_back(separatorUnits(b));
        const QString text = b.text();
        for (int i = std::max(0, from - start); i < text.size() && start + i < to; ++i)
            out.push_back(QString(text[i]));
    }
    return out;
}

EmbedTextBox::Limit EmbedTextBox::limitFor(const Pieces& after, int caret) const
{
    if (unitsOf(after).size() <= kEmbedTextLimit || after == m_loaded)
        return Limit::Within;
    const qsizetype s = unitsBefore(after, caret);
    return s >= 1 && s <= kEmbedTextLimit + 1 ? Limit::DropBeforeCaret : Limit::Undo;
}

void EmbedTextBox::enter(const Pieces& entered)
{
    if (entered.empty())
        return;
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    Pieces after = pieces(0, start);
    after.insert(after.end(), entered.begin(), entered.end());
    const Pieces rest = pieces(c.selectionEnd());
    after.insert(after.end(), rest.begin(), rest.end());
    const int caret = start + static_cast<int>(entered.size());

    switch (limitFor(after, caret)) {
    case Limit::Within:
        insertPieces(c, entered);
        break;
    case Limit::DropBeforeCaret: {
        // What the user entered last goes, and the end is cut to the limit:
        // one edit, so one undo takes it back whole.
        const Pieces kept = droppedBeforeCaret(after, caret);
        c.beginEditBlock();
        insertPieces(c, Pieces(entered.begin(), entered.end() - 1));
        QTextCursor tail(document());
        tail.setPosition(static_cast<int>(kept.size()));
        tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        tail.removeSelectedText();
        c.endEditBlock();
        m_cut = true;
        break;
    }
    case Limit::Undo:
        m_cut = true;
        return;
    }
    setTextCursor(c);
}

void EmbedTextBox::warnIfCut()
{
    if (!m_cut || m_inDrop)
        return;
    m_cut = false;
    emit limitReached();
}

void EmbedTextBox::keyPressEvent(QKeyEvent* e)
{
    if (isReadOnly() || !typesText(e)) {
        PasteSafePlainTextEdit::keyPressEvent(e);
        return;
    }
    // A key with Alt is an access key or nothing, never text.
    const Qt::KeyboardModifiers mods = e->modifiers();
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) {
        e->ignore();
        return;
    }
    enter(typesLineBreak(e) ? Pieces{kCrLf} : typedPieces(e->text()));
    ensureCursorVisible();
    e->accept();
    warnIfCut();
}

void EmbedTextBox::inputMethodEvent(QInputMethodEvent* e)
{
    if (isReadOnly() || e->commitString().isEmpty() || e->replacementLength() != 0) {
        PasteSafePlainTextEdit::inputMethodEvent(e);
        return;
    }
    enter(typedPieces(e->commitString()));
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    PasteSafePlainTextEdit::inputMethodEvent(&rest);
    e->accept();
    warnIfCut();
}

void EmbedTextBox::dropEvent(QDropEvent* e)
{
    // The warning waits until the drop is done.
    m_inDrop = true;
    PasteSafePlainTextEdit::dropEvent(e);
    m_inDrop = false;
    warnIfCut();
}

bool EmbedTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return !isReadOnly()
        && ((source && source->hasFormat(kPiecesMime)) || PasteSafePlainTextEdit::canInsertFromMimeData(source));
}

void EmbedTextBox::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly())
        return;
    Pieces entered;
    if (!ownPieces(source, entered)) {
        const QString text = pastableText(source);
        // Even all in CR LF pairs, this many code units end past anything
        // the box may hold: the paste is undone, whatever it holds.
        if (text.size() / 2 > std::max<qsizetype>(kEmbedTextLimit + 1, static_cast<qsizetype>(m_loaded.size()))) {
            m_cut = true;
            warnIfCut();
            return;
        }
        entered = typedPieces(text);
    }
    enter(entered);
    ensureCursorVisible();
    warnIfCut();
}

QMimeData* EmbedTextBox::createMimeDataFromSelection() const
{
    const QTextCursor c = textCursor();
    const Pieces selected = pieces(c.selectionStart(), c.selectionEnd());
    auto* data = new QMimeData;
    data->setText(unitsOf(selected));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QStringList(selected.begin(), selected.end());
    data->setData(kPiecesMime, bytes);
    return data;
}

} // namespace vandrel
