#pragma once
// The font dialog behind a seam: tests install a responder in place of the
// real, modal dialog (a family list, a style list and a size box that takes
// fractions).

#include <QString>
#include <functional>
#include <optional>

class QFont;
class QWidget;

namespace vandrel {

struct FontChoice {
    QString name;
    double size = 8; // points, possibly fractional
    bool bold = false;
    bool italic = false;
    bool operator==(const FontChoice&) const = default;
};

// The font the dialog opens on: preset, under a family the dialog lists.
QFont fontDialogPreset(const FontChoice& preset);

// Shows the font dialog preset with preset; empty when cancelled.
std::optional<FontChoice> showFontDialog(const FontChoice& preset, QWidget* parent = nullptr);

using FontDialogResponder = std::function<std::optional<FontChoice>(const FontChoice& preset)>;
// An empty function restores the real dialog.
void setFontDialogResponder(FontDialogResponder responder);

} // namespace vandrel
