/*
 * Edits the embedded text in a dialog and writes it back to the image once confirmed. A line break
 * is one character in the box but may be CR LF in the data, so each box character is kept beside
 * the piece of data it stands for. A change in the box runs followBoxChange, which updates
 * m_boxPieces, then rtxtbEmbed_Change, which accepts them into m_pieces or cuts back an edit that
 * is too long. Both rebuild nothing in the image: mnuEmbed_Click does that from m_EmbedData after
 * the dialog has ended.
 */
#include "reports/frm_embed.h"

#include "image/rounding.h"
#include "platform/font_dialog.h"
#include "platform/message_box.h"
#include "platform/paste_guard.h"
#include "reports/embedded_report.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace vandrel {

// These outlive the dialog, so a font chosen once is used again the next time it opens.
QString gEmbedFontName = QStringLiteral("Arial");
std::int32_t gEmbedFontSize = 8;
bool gEmbedFontBold = false;
bool gEmbedFontItalic = false;

void InitEmbedFontDefaults()
{
    gEmbedFontName = QStringLiteral("Arial");
    gEmbedFontSize = 8;
    gEmbedFontBold = false;
    gEmbedFontItalic = false;
}

namespace {

// The radio's area holds 120 characters.
constexpr qsizetype kAreaChars = 120;

// One piece per character the box shows: CR LF together, any other code
// unit alone.
std::vector<QString> piecesOf(const QString& text)
{
    std::vector<QString> pieces;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "A", CR, LF, "B" gives three pieces; the step below then passes over the line feed.
        const qsizetype n = text[i] == QChar(13) && i + 1 < text.size() && text[i + 1] == QChar(10) ? 2 : 1;
        pieces.push_back(text.mid(i, n));
        i += n - 1;
    }
    return pieces;
}

// CR LF, a lone CR and a lone LF look alike in the box; the piece keeps which one it was. A piece
// must not be empty.
QChar boxCharOf(const QString& piece)
{
    const QChar c = piece[0];
    return c == QChar(13) || c == QChar(10) ? QChar(10) : c;
}

// A character entered in the box; a line break becomes CR LF.
QString pieceOfBoxChar(QChar c)
{
    // The document's raw text marks line ends with separator characters, not line feeds.
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(10) || c == QChar(13))
        return QStringLiteral("\r\n");
    return QString(c);
}

QString joined(const std::vector<QString>& pieces)
{
    QString s;
    for (const QString& p : pieces)
        s += p;
    return s;
}

void applyEmbedFont(QWidget* w)
{
    QFont f = w->font();
    f.setFamily(gEmbedFontName);
    // Qt takes positive point sizes only, so any other value leaves the widget's size as it was.
    if (gEmbedFontSize > 0)
        f.setPointSize(gEmbedFontSize);
    f.setBold(gEmbedFontBold);
    f.setItalic(gEmbedFontItalic);
    w->setFont(f);
}

} // namespace

// The bytes are used as character codes, and the last two are not shown: "0123456789ABCD" gives
// "0123-45-67, 89:AB:CD".
QString lastProgrammingTimeText(const std::array<Byte, 16>& stamp)
{
    auto part = [&](int from, int count) {
        QString s;
        for (int i = from; i < from + count; ++i)
            s.append(QChar(static_cast<char16_t>(stamp[static_cast<std::size_t>(i)])));
        return s;
    };
    return part(0, 4) + '-' + part(4, 2) + '-' + part(6, 2) + QStringLiteral(", ") + part(8, 2) + ':'
        + part(10, 2) + ':' + part(12, 2);
}

frmEmbed::frmEmbed(const std::array<Byte, 16>& lastProgrammingTime, const QString& embedData, QWidget* parent)
    : QDialog(parent), m_EmbedData(embedData), m_lastTime(lastProgrammingTime)
{
    setWindowTitle(QStringLiteral("Embedded Information"));
    setFont(QFont(QStringLiteral("Arial"), 9));

    rtxtbEmbed = new PasteSafePlainTextEdit(this);
    rtxtbEmbed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rtxtbEmbed->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* timeCaption = new QLabel(QStringLiteral("Last Programming Time"), this);
    lblLastTime = new QLabel(this);
    cmdFont = new QPushButton(QStringLiteral("Font..."), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // Buttons in a dialog are auto-default unless told otherwise, and Return would press one of
    // them.
    for (QPushButton* b : {cmdFont, cmdOK, cmdCancel})
        b->setAutoDefault(false);

    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(timeCaption);
    timeRow->addWidget(lblLastTime, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdFont);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rtxtbEmbed, 1);
    layout->addLayout(timeRow);
    layout->addLayout(buttons);
    resize(420, 260);

    // Every change of the document is followed first, then checked as a whole.
    connect(rtxtbEmbed->document(), &QTextDocument::contentsChange, this, &frmEmbed::followBoxChange);
    connect(rtxtbEmbed, &QPlainTextEdit::textChanged, this, &frmEmbed::rtxtbEmbed_Change);
    connect(cmdFont, &QPushButton::clicked, this, &frmEmbed::cmdFont_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmEmbed::cmdOK_Click);
    // Esc and the close button reject the dialog, as Cancel does.
    connect(cmdCancel, &QPushButton::clicked, this, &frmEmbed::cmdCancel_Click);

    // Only cmdOK_Click clears this, so any other way of closing counts as cancelling.
    CancelPressed = true;
    LoadEmbedDisplay();
}

void frmEmbed::LoadEmbedDisplay()
{
    lblLastTime->setText(lastProgrammingTimeText(m_lastTime));
    // The box shows the text before the first zero; the zero and what follows are kept aside in
    // m_tail.
    const qsizetype zero = m_EmbedData.indexOf(QChar(0));
    m_tail = zero < 0 ? QString() : m_EmbedData.mid(zero);
    // Data longer than the area sets its own length as the bound, so it is not shortened just by
    // being opened.
    m_areaChars = std::max(kAreaChars, m_EmbedData.size());
    m_pieces = piecesOf(zero < 0 ? m_EmbedData : m_EmbedData.left(zero));
    {
        // The change handling runs exactly once, whether or not the box changed.
        const QSignalBlocker quiet(rtxtbEmbed);
        setBoxText(m_pieces);
    }
    rtxtbEmbed_Change();
    applyEmbedFont(rtxtbEmbed);
}

QString frmEmbed::boxRawText() const { return rtxtbEmbed->document()->toRawText(); }

void frmEmbed::setBoxText(const Pieces& pieces)
{
    QString box;
    for (const QString& p : pieces)
        box += boxCharOf(p);
    // The signal blocker in LoadEmbedDisplay silences the box but not its document, so this flag
    // is what stops followBoxChange there.
    m_settingBox = true;
    rtxtbEmbed->setPlainText(box);
    m_settingBox = false;
    m_boxText = boxRawText();
    // m_boxPieces must hold one entry for each character of m_boxText, since positions in one are
    // used as indexes into the other.
    m_boxPieces = pieces;
    if (m_boxText.size() != static_cast<qsizetype>(pieces.size())) {
        // The box did not take the text one for one; what it holds counts.
        m_boxPieces.clear();
        for (QChar c : m_boxText)
            m_boxPieces.push_back(pieceOfBoxChar(c));
    }
}

void frmEmbed::followBoxChange(int position, int removed, int added)
{
    if (m_settingBox)
        return;
    const QString now = boxRawText();
    const QString& before = m_boxText;
    const qsizetype oldSize = before.size();
    // A report that does not fit both texts is replaced by "everything changed", which the
    // comparison below narrows again.
    if (position < 0 || removed < 0 || added < 0 || position + removed > oldSize || position + added > now.size()
        || oldSize - removed + added != now.size()) {
        position = 0;
        removed = static_cast<int>(oldSize);
        added = static_cast<int>(now.size());
    }
    // The document may report more than changed: the ends that are equal
    // keep the characters they stood for.
    int head = 0;
    // If "abcd" becomes "abXd" and is reported as four removed and four added, head is 2 and tail
    // is 1. One piece is replaced and the other three keep their data.
    while (head < removed && head < added && before[position + head] == now[position + head])
        ++head;
    int tail = 0;
    // Stopping short of head keeps a character from being counted at both ends, as when "aa"
    // becomes "a".
    while (tail < removed - head && tail < added - head
           && before[position + removed - 1 - tail] == now[position + added - 1 - tail])
        ++tail;
    Pieces entered;
    for (int i = position + head; i < position + added - tail; ++i)
        entered.push_back(pieceOfBoxChar(now[i]));
    const auto from = m_boxPieces.begin() + position + head;
    m_boxPieces.erase(from, m_boxPieces.begin() + position + removed - tail);
    // The position is worked out afresh because erasing made the earlier iterator invalid.
    m_boxPieces.insert(m_boxPieces.begin() + position + head, entered.begin(), entered.end());
    m_boxText = now;
}

void frmEmbed::updateEmbedData()
{
    const QString text = joined(m_pieces);
    // With an area of 120, text of 100 and a tail of 30, the first 20 of the tail fit. m_tail
    // itself stays whole, so shortening the text brings the rest back. The lower bound of zero
    // matters because left() with a negative count returns the whole string.
    m_EmbedData = text + m_tail.left(std::max<qsizetype>(0, m_areaChars - text.size()));
}

// Counted in data characters: just after the CR LF in "A", CR LF, "B" the box says 2 and this says
// 3.
int frmEmbed::caretPosition() const
{
    const auto boxPos = std::min<std::size_t>(static_cast<std::size_t>(rtxtbEmbed->textCursor().position()),
                                              m_boxPieces.size());
    int s = 0;
    for (std::size_t i = 0; i < boxPos; ++i)
        s += static_cast<int>(m_boxPieces[i].size());
    return s;
}

void frmEmbed::setCaretPosition(int dataPosition)
{
    int at = 0;
    // Runs one past the last piece so that the caret can go to the very end. A position inside a
    // CR LF or beyond the text matches nothing and leaves the caret alone.
    for (std::size_t i = 0; i <= m_boxPieces.size(); ++i) {
        if (at == dataPosition) {
            QTextCursor c = rtxtbEmbed->textCursor();
            c.setPosition(static_cast<int>(i));
            rtxtbEmbed->setTextCursor(c);
            return;
        }
        if (i < m_boxPieces.size())
            at += static_cast<int>(m_boxPieces[i].size());
    }
}

void frmEmbed::rtxtbEmbed_Change()
{
    // Setting the box's text below signals a change again; this stops the nested run.
    if (m_inChange)
        return;
    m_inChange = true;
    if (joined(m_boxPieces).size() > kEmbedTextLimit) {
        const int s = caretPosition();
        int dropped = 1;
        // Typing one character into full text puts the caret within this range, and only that
        // piece is removed. With the caret outside it, m_pieces still holds the last accepted
        // text, so the whole change is undone.
        if (s >= 1 && s <= kEmbedTextLimit + 1) {
            // The piece before the caret goes whole: a line break typed last
            // is two characters.
            Pieces cut = m_boxPieces;
            const auto before = cut.begin() + (rtxtbEmbed->textCursor().position() - 1);
            dropped = static_cast<int>(before->size());
            cut.erase(before);
            // After a paste one piece may not be enough, and the excess then comes off the end.
            while (joined(cut).size() > kEmbedTextLimit)
                cut.pop_back();
            m_pieces = cut;
        }
        setBoxText(m_pieces);
        setCaretPosition(s - dropped);
        updateEmbedData();
        // Cleared before the message appears, so a change arriving while it is up is still
        // handled.
        m_inChange = false;
        showMessage({QStringLiteral("It has been reached to the Top Size of the Input Text."),
                     kApplicationTitle, MsgIcon::None, MsgButtons::Ok},
                    this);
        return;
    }
    m_pieces = m_boxPieces;
    updateEmbedData();
    m_inChange = false;
}

void frmEmbed::cmdFont_Click()
{
    const FontChoice preset{gEmbedFontName, double(gEmbedFontSize), gEmbedFontBold, gEmbedFontItalic};
    const std::optional<FontChoice> chosen = showFontDialog(preset, this);
    if (!chosen)
        return;
    gEmbedFontName = chosen->name;
    // The size is kept as a whole number: 10.5 becomes 10, a half going to the even side.
    gEmbedFontSize = static_cast<std::int32_t>(roundHalfEvenToInt(chosen->size));
    gEmbedFontBold = chosen->bold;
    gEmbedFontItalic = chosen->italic;
    applyEmbedFont(rtxtbEmbed);
    rtxtbEmbed->update();
}

void frmEmbed::cmdOK_Click()
{
    CancelPressed = false;
    accept();
}

void frmEmbed::cmdCancel_Click() { reject(); }

void mnuEmbed_Click(CodeplanImage& image, const std::function<void()>& closeCellEditors,
                    const DialogRunner& runDialog)
{
    if (closeCellEditors)
        closeCellEditors();
    // The editor works on its own text, so cancelling needs no undo in the image.
    frmEmbed editor(image.gLastProgrammingTime, embeddedInfoText(image.m_EmbeddedInfo));
    if (runDialog)
        runDialog(editor);
    else
        editor.exec();
    // Unchanged text leaves the bytes alone, an odd last byte included.
    if (!editor.CancelPressed && editor.m_EmbedData != embeddedInfoText(image.m_EmbeddedInfo))
        image.m_EmbeddedInfo = embeddedInfoBytes(editor.m_EmbedData);
}

} // namespace vandrel
