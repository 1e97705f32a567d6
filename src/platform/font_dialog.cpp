#include "platform/font_dialog.h"

#include "platform/message_box.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>

namespace vandrel {

namespace {
FontDialogResponder& responder()
{
    static FontDialogResponder r;
    return r;
}

constexpr double kMinFontSize = 1;
constexpr double kMaxFontSize = 512;

// The stock dialog's Size box takes whole points only and drops any other
// key without a word. Here it takes any text; OK checks it and says why it
// refuses, and a fraction such as 10.5 is kept for the caller to round.
class FractionFontDialog : public QFontDialog {
public:
    FractionFontDialog(const QFont& initial, QWidget* parent) : QFontDialog(parent)
    {
        setOption(QFontDialog::DontUseNativeDialog);
        setCurrentFont(initial);
        for (QLineEdit* e : findChildren<QLineEdit*>()) {
            if (qobject_cast<const QIntValidator*>(e->validator()))
                m_sizeEdit = e;
            else if (qobject_cast<QGroupBox*>(e->parentWidget()))
                m_sample = e;
        }
        if (m_sizeEdit) {
            m_sizeEdit->setValidator(nullptr);
            // After the dialog's own update, which knows whole points only.
            connect(m_sizeEdit, &QLineEdit::textChanged, this, &FractionFontDialog::showSampleSize);
        }
    }

    // The size chosen, in points; only meaningful after OK.
    double chosenSize() const { return m_size; }

    void accept() override
    {
        if (!m_sizeEdit) {
            m_size = currentFont().pointSizeF();
            QFontDialog::accept();
            return;
        }
        const std::optional<double> size = typedSize();
        if (!size) {
            showMessage({QStringLiteral("The font size must be a number from 1 to 512."), kApplicationTitle,
                         MsgIcon::Exclamation, MsgButtons::Ok},
                        this);
            m_sizeEdit->setFocus(Qt::OtherFocusReason);
            m_sizeEdit->selectAll();
            return;
        }
        m_size = *size;
        QFontDialog::accept();
    }

private:
    std::optional<double> typedSize() const
    {
        QString text = m_sizeEdit->text().trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double size = QLocale::c().toDouble(text, &ok);
        if (!ok || !(size >= kMinFontSize && size <= kMaxFontSize))
            return std::nullopt;
        return size;
    }

    void showSampleSize()
    {
        const std::optional<double> size = typedSize();
        if (!m_sample || !size)
            return;
        QFont f = m_sample->font();
        f.setPointSizeF(*size);
        m_sample->setFont(f);
    }

    QLineEdit* m_sizeEdit = nullptr;
    QLineEdit* m_sample = nullptr;
    double m_size = 0;
};

} // namespace

void setFontDialogResponder(FontDialogResponder r) { responder() = std::move(r); }

QFont fontDialogPreset(const FontChoice& preset)
{
    QFont initial(preset.name);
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

std::optional<FontChoice> showFontDialog(const FontChoice& preset, QWidget* parent)
{
    if (responder())
        return responder()(preset);

    FractionFontDialog dialog(fontDialogPreset(preset), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    return FontChoice{chosen.family(), dialog.chosenSize(), chosen.bold(), chosen.italic()};
}

} // namespace vandrel
