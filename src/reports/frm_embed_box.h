#pragma once
// The text box of the embedded-information editor. It shows every line break
// the same way, while the radio's text tells a lone CR, a lone LF and CR LF
// apart: each line break keeps its code units on its own character format,
// so they travel with it through the document's undo and redo, and through
// cut, copy, paste and drag and drop inside the box. A line break typed, or
// brought in as plain text, is CR LF, as the radio and the report take it.
//
// Every way text comes in (keys, input method, paste, drop) goes through one
// path that keeps the length limit before the document changes, so no state
// beyond the limit reaches the undo history.

#include "platform/paste_guard.h"

#include <QString>
#include <vector>

namespace vandrel {

// The longest text the editor takes, in code units.
inline constexpr int kEmbedTextLimit = 119;

class EmbedTextBox : public PasteSafePlainTextEdit {
    Q_OBJECT
public:
    // One entry per character of the box: the code units it stands for.
    using Pieces = std::vector<QString>;

    explicit EmbedTextBox(QWidget* parent = nullptr);

    // Shows text as loaded: its line breaks keep their code units, and it
    // stays acceptable at any length. Clears the undo history.
    void load(const QString& text);
    // Shows pieces, clearing the undo history.
    void setPieces(const Pieces& pieces);
    const Pieces& loaded() const { return m_loaded; }

    // The box's characters from box position from up to to (-1: the end).
    Pieces pieces(int from = 0, int to = -1) const;

    // How the limit treats a text of pieces with the caret at box position
    // caret after an edit.
    enum class Limit { Within, DropBeforeCaret, Undo };
    Limit limitFor(const Pieces& after, int caret) const;

signals:
    // An edit went past the limit and was cut back.
    void limitReached();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // Replaces the selection with entered, keeping the limit.
    void enter(const Pieces& entered);
    void warnIfCut();

    Pieces m_loaded;
    bool m_cut = false;
    bool m_inDrop = false;
};

// Joined code units.
QString unitsOf(const EmbedTextBox::Pieces& pieces);
// The code units before box position caret.
qsizetype unitsBefore(const EmbedTextBox::Pieces& pieces, int caret);
// after without the character before caret, then cut from the end to the limit.
EmbedTextBox::Pieces droppedBeforeCaret(EmbedTextBox::Pieces after, int caret);

} // namespace vandrel
