#pragma once
// Twips (1440 to the inch) against screen pixels. The window layout is given
// in twips; widgets are placed in pixels of the widget's logical DPI.

#include "image/rounding.h"

#include <QPaintDevice>

namespace vandrel {

inline constexpr int kTwipsPerInch = 1440;

// Whole twips per pixel, as the layout rules take it (15 at 96 DPI).
inline int twipsPerPixelX(const QPaintDevice& d)
{
    const int dpi = d.logicalDpiX() > 0 ? d.logicalDpiX() : 96;
    return static_cast<int>(roundHalfEvenToInt(double(kTwipsPerInch) / dpi));
}
inline int twipsPerPixelY(const QPaintDevice& d)
{
    const int dpi = d.logicalDpiY() > 0 ? d.logicalDpiY() : 96;
    return static_cast<int>(roundHalfEvenToInt(double(kTwipsPerInch) / dpi));
}

inline int twipsToPixelsX(const QPaintDevice& d, double twips)
{
    const int dpi = d.logicalDpiX() > 0 ? d.logicalDpiX() : 96;
    return static_cast<int>(roundHalfEvenToInt(twips * dpi / kTwipsPerInch));
}
inline int twipsToPixelsY(const QPaintDevice& d, double twips)
{
    const int dpi = d.logicalDpiY() > 0 ? d.logicalDpiY() : 96;
    return static_cast<int>(roundHalfEvenToInt(twips * dpi / kTwipsPerInch));
}
inline double pixelsToTwipsX(const QPaintDevice& d, double px)
{
    const int dpi = d.logicalDpiX() > 0 ? d.logicalDpiX() : 96;
    return px * kTwipsPerInch / dpi;
}
inline double pixelsToTwipsY(const QPaintDevice& d, double px)
{
    const int dpi = d.logicalDpiY() > 0 ? d.logicalDpiY() : 96;
    return px * kTwipsPerInch / dpi;
}

} // namespace vandrel
