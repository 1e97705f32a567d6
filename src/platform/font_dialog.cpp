/*
 * Lets the user pick a font family, style and size in a modal dialog and returns the choice, or
 * nothing when it is cancelled. showFontDialog() asks an installed responder first and builds the
 * dialog only when there is none. The dialog fills its lists and sets the preset before it
 * connects any signal; from then on changes to the choice redraw the sample. The size is settled
 * only when OK passes its check, and chosen() is read after that.
 */
#include "platform/font_dialog.h"

#include "image/rounding.h"
#include "platform/message_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>

namespace vandrel {

namespace {
FontDialogResponder& responder()
{
    // One responder for the whole process, empty until setFontDialogResponder() sets it.
    static FontDialogResponder r;
    return r;
}

constexpr std::int64_t kMinFontSize = 1;
constexpr std::int64_t kMaxFontSize = 512;

struct FontStyle {
    const char* name;
    bool bold;
    bool italic;
};
// The order is fixed: the row is worked out as bold * 2 + italic, and chosen() uses the row of the
// style list as an index into this table.
constexpr std::array<FontStyle, 4> kStyles{{
    {"Regular", false, false},
    {"Italic", false, true},
    {"Bold", true, false},
    {"Bold Italic", true, true},
}};

// A family list, a style list and a size box of our own. The size box is
// the only keeper of the size: choosing a family or a style never touches
// it, so a size typed with a fraction (in either decimal sign) lasts until
// OK, which checks it and says why it refuses.
class FontDialog : public QDialog {
public:
    FontDialog(const FontChoice& preset, QWidget* parent) : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("Font"));

        m_families = new QListWidget(this);
        m_families->addItems(QFontDatabase::families());
        m_styles = new QListWidget(this);
        for (const FontStyle& s : kStyles)
            m_styles->addItem(QString::fromLatin1(s.name));
        m_size = new QLineEdit(this);
        m_sizes = new QListWidget(this);
        // Written in the user's locale, like the preset size below, so that showSizeInList() can
        // compare the texts.
        for (int points : QFontDatabase::standardSizes())
            m_sizes->addItem(QLocale().toString(points));
        m_sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
        m_sample->setAlignment(Qt::AlignCenter);
        m_sample->setMinimumHeight(60);

        auto* familyCaption = new QLabel(QStringLiteral("&Font"), this);
        familyCaption->setBuddy(m_families);
        auto* styleCaption = new QLabel(QStringLiteral("Font st&yle"), this);
        styleCaption->setBuddy(m_styles);
        auto* sizeCaption = new QLabel(QStringLiteral("&Size"), this);
        sizeCaption->setBuddy(m_size);

        auto* sample = new QGroupBox(QStringLiteral("Sample"), this);
        (new QVBoxLayout(sample))->addWidget(m_sample);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        // accept() is virtual, so OK runs the override below with its size check.
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* grid = new QGridLayout(this);
        grid->addWidget(familyCaption, 0, 0);
        grid->addWidget(styleCaption, 0, 1);
        grid->addWidget(sizeCaption, 0, 2);
        grid->addWidget(m_families, 1, 0, 2, 1);
        grid->addWidget(m_styles, 1, 1, 2, 1);
        grid->addWidget(m_size, 1, 2);
        grid->addWidget(m_sizes, 2, 2);
        grid->addWidget(sample, 3, 0, 1, 3);
        grid->addWidget(buttons, 4, 0, 1, 3);
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 2);
        grid->setColumnStretch(2, 1);
        resize(460, 360);

        const QFont initial = fontDialogPreset(preset);
        // This match ignores case, so a preset "arial" still finds "Arial".
        const QList<QListWidgetItem*> family = m_families->findItems(initial.family(), Qt::MatchFixedString);
        if (!family.isEmpty())
            m_families->setCurrentItem(family.first());
        // Kept for chosen(), which falls back on it when no family in the list is selected.
        m_presetFamily = initial.family();
        // Bold without italic gives 1 * 2 + 0 = 2, the row of "Bold".
        m_styles->setCurrentRow(int(preset.bold) * 2 + int(preset.italic));
        m_size->setText(QLocale().toString(preset.size));
        showSizeInList();

        // Connected only now, so that setting the preset does not draw the sample from a
        // half-filled dialog; hence the showSample() call after the connections. setText() emits
        // textChanged but not textEdited, so a size picked from the list redraws the sample
        // without searching the list again.
        connect(m_sizes, &QListWidget::currentTextChanged, m_size, &QLineEdit::setText);
        connect(m_size, &QLineEdit::textEdited, this, &FontDialog::showSizeInList);
        connect(m_families, &QListWidget::currentRowChanged, this, &FontDialog::showSample);
        connect(m_styles, &QListWidget::currentRowChanged, this, &FontDialog::showSample);
        connect(m_size, &QLineEdit::textChanged, this, &FontDialog::showSample);
        showSample();
        m_families->setFocus(Qt::OtherFocusReason);
    }

    // The font chosen; its size only after OK.
    FontChoice chosen() const
    {
        const QListWidgetItem* family = m_families->currentItem();
        // The current row is -1 when no style is selected; that counts as "Regular".
        const FontStyle& style = kStyles[static_cast<std::size_t>(std::max(m_styles->currentRow(), 0))];
        return FontChoice{family ? family->text() : m_presetFamily, m_chosenSize, style.bold, style.italic};
    }

    // Returning without the base call keeps the dialog open, with the refused text selected for
    // typing over.
    void accept() override
    {
        const std::optional<double> size = typedSize();
        if (!size) {
            showMessage({QStringLiteral("The font size must be a number from 1 to 512."), kApplicationTitle,
                         MsgIcon::Exclamation, MsgButtons::Ok},
                        this);
            m_size->setFocus(Qt::OtherFocusReason);
            m_size->selectAll();
            return;
        }
        m_chosenSize = *size;
        QDialog::accept();
    }

private:
    // Digits with at most one decimal point or comma, no sign and no
    // exponent, whose whole number of points is from 1 to 512.
    std::optional<double> typedSize() const
    {
        // Takes "10", "10.", "8,25" and ".5"; refuses "+10", "1e2" and "1.000,5".
        static const QRegularExpression number(QStringLiteral("^([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
        QString text = m_size->text().trimmed();
        if (!number.match(text).hasMatch())
            return std::nullopt;
        // With the comma replaced, the C locale reads the text the same whatever the user's
        // locale: "8,25" gives 8.25.
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double size = QLocale::c().toDouble(text, &ok);
        // The limits are checked on the rounded size, but the size is returned as typed: 10.5
        // stays 10.5.
        const std::int64_t points = roundHalfEvenToInt(size);
        if (!ok || points < kMinFontSize || points > kMaxFontSize)
            return std::nullopt;
        return size;
    }

    // The size list marks the typed size when it lists it, and nothing else.
    void showSizeInList()
    {
        // Without this, typing a size that is not listed would clear the current row, the list
        // would report an empty text, and the connection to the size box would wipe what the user
        // is typing.
        const QSignalBlocker quiet(m_sizes);
        // Compared as text, not as a number: "12" marks the row "12", while "12.0" marks none.
        const QList<QListWidgetItem*> size = m_sizes->findItems(m_size->text().trimmed(), Qt::MatchExactly);
        m_sizes->setCurrentRow(size.isEmpty() ? -1 : m_sizes->row(size.first()));
    }

    void showSample()
    {
        const FontChoice c = chosen();
        QFont f(c.name);
        f.setBold(c.bold);
        f.setItalic(c.italic);
        // While the size is incomplete or out of range, the sample is drawn in Qt's default size
        // instead.
        if (const std::optional<double> size = typedSize())
            f.setPointSizeF(*size);
        m_sample->setFont(f);
    }

    // The widgets belong to the dialog as their Qt parent, which deletes them.
    QListWidget* m_families = nullptr;
    QListWidget* m_styles = nullptr;
    QLineEdit* m_size = nullptr;
    QListWidget* m_sizes = nullptr;
    QLabel* m_sample = nullptr;
    QString m_presetFamily;
    // Stays 0 until accept() has passed the typed size.
    double m_chosenSize = 0;
};

} // namespace

void setFontDialogResponder(FontDialogResponder r) { responder() = std::move(r); }

QFont fontDialogPreset(const FontChoice& preset)
{
    QFont initial(preset.name);
    // Qt refuses a point size of zero or less, so such a preset leaves the font at its default
    // size.
    if (preset.size > 0)
        initial.setPointSizeF(preset.size);
    initial.setBold(preset.bold);
    initial.setItalic(preset.italic);
    // A name the system only substitutes (Arial by a metric twin) is not in
    // the dialog's list; preset the family that really draws it instead.
    if (!QFontDatabase::families().contains(preset.name, Qt::CaseInsensitive))
        initial.setFamily(QFontInfo(initial).family());
    return initial;
}

// A responder gets the preset alone, and its answer is returned as it is, without the size check
// that OK makes.
std::optional<FontChoice> showFontDialog(const FontChoice& preset, QWidget* parent)
{
    if (responder())
        return responder()(preset);

    FontDialog dialog(preset, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

} // namespace vandrel
