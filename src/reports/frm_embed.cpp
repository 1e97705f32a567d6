/*
 * Edits the embedded-information text in a modal dialog with a length limit and a selectable font.
 * mnuEmbed_Click turns the image's bytes into text, runs frmEmbed on it and writes bytes back only
 * after OK with changed text. Inside the dialog each text change passes through rtxtbEmbed_Change,
 * which keeps m_accepted as the last text allowed and m_EmbedData as the result to hand back.
 */
#include "reports/frm_embed.h"

#include "image/rounding.h"
#include "platform/font_dialog.h"
#include "platform/message_box.h"
#include "reports/embedded_report.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace vandrel {

// The font outlives the dialog: cmdFont_Click sets these and the next opening uses them, even if
// the dialog is then cancelled.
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

void applyEmbedFont(QWidget* w)
{
    QFont f = w->font();
    f.setFamily(gEmbedFontName);
    // Qt takes only point sizes above zero; a chosen 0.4 rounds to 0, and the widget then keeps
    // the size it had.
    if (gEmbedFontSize > 0)
        f.setPointSize(gEmbedFontSize);
    f.setBold(gEmbedFontBold);
    f.setItalic(gEmbedFontItalic);
    w->setFont(f);
}

} // namespace

// Takes each byte as one character: "abcdefghijklmn" comes out as "abcd-ef-gh, ij:kl:mn". The last
// two bytes are not shown.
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

    // Two pointers to one box: m_box reaches the limit and piece functions that QPlainTextEdit
    // lacks.
    rtxtbEmbed = m_box = new EmbedTextBox(this);
    rtxtbEmbed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rtxtbEmbed->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* timeCaption = new QLabel(QStringLiteral("Last Programming Time"), this);
    lblLastTime = new QLabel(this);
    cmdFont = new QPushButton(QStringLiteral("Font..."), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return would then
    // press one of them from elsewhere in the dialog.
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

    connect(rtxtbEmbed, &QPlainTextEdit::textChanged, this, &frmEmbed::rtxtbEmbed_Change);
    connect(m_box, &EmbedTextBox::limitReached, this, &frmEmbed::warnLimit);
    connect(cmdFont, &QPushButton::clicked, this, &frmEmbed::cmdFont_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmEmbed::cmdOK_Click);
    // Esc and the close button reject the dialog, as Cancel does.
    connect(cmdCancel, &QPushButton::clicked, this, &frmEmbed::cmdCancel_Click);

    // Set before anything is shown and cleared by cmdOK_Click, so closing the dialog any other way
    // counts as cancelling.
    CancelPressed = true;
    LoadEmbedDisplay();
}

void frmEmbed::LoadEmbedDisplay()
{
    lblLastTime->setText(lastProgrammingTimeText(m_lastTime));
    // Keeps the full text, because the box shows it only up to the first zero unit: of "AB", a
    // zero and "CD", just "AB" is seen.
    m_loadedData = m_EmbedData;
    const qsizetype zero = m_EmbedData.indexOf(QChar(0));
    {
        // A textChanged during loading would run rtxtbEmbed_Change while m_accepted is not yet
        // set.
        const QSignalBlocker quiet(rtxtbEmbed);
        m_box->load(zero < 0 ? m_EmbedData : m_EmbedData.left(zero));
    }
    m_accepted = m_box->loaded();
    // Text that is already too long is shown uncut; the user is only told.
    if (unitsOf(m_accepted).size() > kEmbedTextLimit)
        warnLimit();
    applyEmbedFont(rtxtbEmbed);
}

void frmEmbed::rtxtbEmbed_Change()
{
    // setPieces below can raise textChanged again, and this flag stops the handler from calling
    // itself.
    if (m_inChange)
        return;
    const EmbedTextBox::Pieces now = m_box->pieces();
    const int caret = rtxtbEmbed->textCursor().position();
    const EmbedTextBox::Limit limit = m_box->limitFor(now, caret);
    if (limit == EmbedTextBox::Limit::Within) {
        m_accepted = now;
    } else {
        // Only a change made by the program gets here: what the user enters
        // keeps the limit before it reaches the box.
        if (limit == EmbedTextBox::Limit::DropBeforeCaret)
            m_accepted = droppedBeforeCaret(now, caret);
        m_inChange = true;
        m_box->setPieces(m_accepted);
        m_inChange = false;
        // One character before the caret is gone, so a caret at 5 goes back to 4, provided the
        // text still reaches that far.
        if (limit == EmbedTextBox::Limit::DropBeforeCaret && caret - 1 <= static_cast<int>(m_accepted.size())) {
            QTextCursor c = rtxtbEmbed->textCursor();
            c.setPosition(caret - 1);
            rtxtbEmbed->setTextCursor(c);
        }
    }
    // Back at the loaded text, the result is the full original again, with whatever followed a
    // zero unit; after a real edit it is the box's text alone.
    m_EmbedData = m_accepted == m_box->loaded() ? m_loadedData : unitsOf(m_accepted);
    // The message is modal, so it waits until the text, the caret and m_EmbedData agree.
    if (limit != EmbedTextBox::Limit::Within)
        warnLimit();
}

void frmEmbed::warnLimit()
{
    showMessage({QStringLiteral("It has been reached to the Top Size of the Input Text."), kApplicationTitle,
                 MsgIcon::None, MsgButtons::Ok},
                this);
}

void frmEmbed::cmdFont_Click()
{
    const FontChoice preset{gEmbedFontName, double(gEmbedFontSize), gEmbedFontBold, gEmbedFontItalic};
    const std::optional<FontChoice> chosen = showFontDialog(preset, this);
    if (!chosen)
        return;
    gEmbedFontName = chosen->name;
    // The dialog allows fractions but whole points are stored, halves going to the even neighbour:
    // 8.5 becomes 8 and 9.5 becomes 10.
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
    // Runs before the image is read, so anything it changes there is already in the text the
    // dialog opens with.
    if (closeCellEditors)
        closeCellEditors();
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
