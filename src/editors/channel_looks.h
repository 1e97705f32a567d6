#pragma once
// Fonts and colours of the channel view's controls and of the dialogs opened
// from its grid.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace vandrel {

// The controls' font, also of the dialogs opened from the grid (a dialog
// does not take its owner's font).
inline QFont channelControlFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    return f;
}

// Text colour of a control's captions, entries and lists.
inline void channelSetTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, colour);
    w->setPalette(p);
}

} // namespace vandrel
