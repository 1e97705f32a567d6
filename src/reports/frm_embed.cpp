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
#include <QVBoxLayout>

namespace vandrel {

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

// The box holds one line break character where the text holds CR LF.
QString toBox(const QString& data)
{
    QString s = data;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar(13), QChar(10));
    return s;
}

QString fromBox(const QString& box)
{
    QString s = box;
    s.replace(QChar(0x2029), QChar(10));
    s.replace(QChar(10), QStringLiteral("\r\n"));
    return s;
}

void applyEmbedFont(QWidget* w)
{
    QFont f = w->font();
    f.setFamily(gEmbedFontName);
    if (gEmbedFontSize > 0)
        f.setPointSize(gEmbedFontSize);
    f.setBold(gEmbedFontBold);
    f.setItalic(gEmbedFontItalic);
    w->setFont(f);
}

} // namespace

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
    connect(cmdFont, &QPushButton::clicked, this, &frmEmbed::cmdFont_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmEmbed::cmdOK_Click);
    // Esc and the close button reject the dialog, as Cancel does.
    connect(cmdCancel, &QPushButton::clicked, this, &frmEmbed::cmdCancel_Click);

    CancelPressed = true;
    LoadEmbedDisplay();
}

void frmEmbed::LoadEmbedDisplay()
{
    lblLastTime->setText(lastProgrammingTimeText(m_lastTime));
    {
        // The change handling runs exactly once, whether or not the box changed.
        const QSignalBlocker quiet(rtxtbEmbed);
        setBoxText(m_EmbedData);
    }
    rtxtbEmbed_Change();
    applyEmbedFont(rtxtbEmbed);
}

void frmEmbed::setBoxText(const QString& data)
{
    const qsizetype zero = data.indexOf(QChar(0));
    rtxtbEmbed->setPlainText(toBox(zero < 0 ? data : data.left(zero)));
}

int frmEmbed::caretPosition() const
{
    const int boxPos = rtxtbEmbed->textCursor().position();
    const QString box = rtxtbEmbed->toPlainText();
    return boxPos + static_cast<int>(box.left(boxPos).count(QChar(10)));
}

void frmEmbed::setCaretPosition(int dataPosition)
{
    const QString data = fromBox(rtxtbEmbed->toPlainText());
    if (dataPosition < 0 || dataPosition > data.size())
        return;
    const int breaks = static_cast<int>(data.left(dataPosition).count(QStringLiteral("\r\n")));
    QTextCursor c = rtxtbEmbed->textCursor();
    c.setPosition(dataPosition - breaks);
    rtxtbEmbed->setTextCursor(c);
}

void frmEmbed::rtxtbEmbed_Change()
{
    if (m_inChange)
        return;
    m_inChange = true;
    const QString data = fromBox(rtxtbEmbed->toPlainText());
    if (data.size() > kEmbedTextLimit) {
        const int s = caretPosition();
        int dropped = 1;
        if (s >= 1 && s <= kEmbedTextLimit + 1) {
            // A line break typed last is two characters and goes as a whole.
            if (s >= 2 && data[s - 1] == QChar(10) && data[s - 2] == QChar(13))
                dropped = 2;
            QString cut = (data.left(s - dropped) + data.mid(s)).left(kEmbedTextLimit);
            if (cut.endsWith(QChar(13)))
                cut.chop(1);
            m_EmbedData = cut;
        }
        setBoxText(m_EmbedData);
        setCaretPosition(s - dropped);
        m_inChange = false;
        showMessage({QStringLiteral("It has been reached to the Top Size of the Input Text."),
                     kApplicationTitle, MsgIcon::None, MsgButtons::Ok},
                    this);
        return;
    }
    m_EmbedData = data;
    m_inChange = false;
}

void frmEmbed::cmdFont_Click()
{
    const FontChoice preset{gEmbedFontName, double(gEmbedFontSize), gEmbedFontBold, gEmbedFontItalic};
    const std::optional<FontChoice> chosen = showFontDialog(preset, this);
    if (!chosen)
        return;
    gEmbedFontName = chosen->name;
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
    frmEmbed editor(image.gLastProgrammingTime, embeddedInfoText(image.m_EmbeddedInfo));
    if (runDialog)
        runDialog(editor);
    else
        editor.exec();
    if (!editor.CancelPressed)
        image.m_EmbeddedInfo = embeddedInfoBytes(editor.m_EmbedData);
}

} // namespace vandrel
