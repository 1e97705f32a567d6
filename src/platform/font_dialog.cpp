#include "platform/font_dialog.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

namespace vandrel {

namespace {
FontDialogResponder& responder()
{
    static FontDialogResponder r;
    return r;
}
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

    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, fontDialogPreset(preset), parent);
    if (!ok)
        return std::nullopt;
    return FontChoice{chosen.family(), chosen.pointSizeF(), chosen.bold(), chosen.italic()};
}

} // namespace vandrel
