#include "platform/font_dialog.h"

#include <QFont>
#include <QFontDialog>

namespace vandrel {

namespace {
FontDialogResponder& responder()
{
    static FontDialogResponder r;
    return r;
}
} // namespace

void setFontDialogResponder(FontDialogResponder r) { responder() = std::move(r); }

std::optional<FontChoice> showFontDialog(const FontChoice& preset, QWidget* parent)
{
    if (responder())
        return responder()(preset);

    QFont initial(preset.name);
    if (preset.size > 0)
        initial.setPointSizeF(preset.size);
    initial.setBold(preset.bold);
    initial.setItalic(preset.italic);

    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return FontChoice{chosen.family(), chosen.pointSizeF(), chosen.bold(), chosen.italic()};
}

} // namespace vandrel
