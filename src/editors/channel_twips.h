#pragma once
// Twips (1440 to the inch) to pixels of a widget's logical DPI.

#include "image/rounding.h"

#include <QFont>
#include <QPaintDevice>
#include <QWidget>

namespace vandrel {

inline int channelTwipsToPx(const QPaintDevice& d, double twips)
{
    const int dpi = d.logicalDpiX() > 0 ? d.logicalDpiX() : 96;
    return static_cast<int>(roundHalfEvenToInt(twips * dpi / 1440.0));
}

inline int channelPxToTwips(const QPaintDevice& d, int pixels)
{
    const int dpi = d.logicalDpiX() > 0 ? d.logicalDpiX() : 96;
    return static_cast<int>(roundHalfEvenToInt(pixels * 1440.0 / dpi));
}

inline void channelPlaceTwips(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(channelTwipsToPx(*w, left), channelTwipsToPx(*w, top), channelTwipsToPx(*w, width),
                   channelTwipsToPx(*w, height));
}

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
