#pragma once
// Twips (1440 to the inch) against screen pixels. Layouts are given in twips;
// widgets are placed in pixels of the widget's logical DPI, across by the
// horizontal DPI and down by the vertical one. A conversion to a whole number
// rounds to the nearest, a half going to the even neighbour.

#include "image/rounding.h"

#include <QPaintDevice>
#include <QWidget>

namespace vandrel {

inline constexpr int kTwipsPerInch = 1440;

namespace twips_detail {
// A device that reports no DPI is taken as the usual screen.
inline int dpiOr96(int dpi) { return dpi > 0 ? dpi : 96; }
inline int toPixels(double twips, int dpi)
{
    return static_cast<int>(roundHalfEvenToInt(twips * dpiOr96(dpi) / kTwipsPerInch));
}
inline double toTwips(double pixels, int dpi) { return pixels * kTwipsPerInch / dpiOr96(dpi); }
} // namespace twips_detail

inline int twipsToPixelsX(const QPaintDevice& d, double twips) { return twips_detail::toPixels(twips, d.logicalDpiX()); }
inline int twipsToPixelsY(const QPaintDevice& d, double twips) { return twips_detail::toPixels(twips, d.logicalDpiY()); }

// Exact, for the layout rules that go on computing in twips.
inline double pixelsToTwipsX(const QPaintDevice& d, double pixels) { return twips_detail::toTwips(pixels, d.logicalDpiX()); }
inline double pixelsToTwipsY(const QPaintDevice& d, double pixels) { return twips_detail::toTwips(pixels, d.logicalDpiY()); }

// Rounded, where a handler takes whole twips (a mouse position, a cell size).
inline int pixelsToWholeTwipsX(const QPaintDevice& d, double pixels)
{
    return static_cast<int>(roundHalfEvenToInt(pixelsToTwipsX(d, pixels)));
}
inline int pixelsToWholeTwipsY(const QPaintDevice& d, double pixels)
{
    return static_cast<int>(roundHalfEvenToInt(pixelsToTwipsY(d, pixels)));
}

// Whole twips per pixel, as the layout rules take it (15 at 96 DPI).
inline int twipsPerPixelX(const QPaintDevice& d)
{
    return static_cast<int>(roundHalfEvenToInt(double(kTwipsPerInch) / twips_detail::dpiOr96(d.logicalDpiX())));
}
inline int twipsPerPixelY(const QPaintDevice& d)
{
    return static_cast<int>(roundHalfEvenToInt(double(kTwipsPerInch) / twips_detail::dpiOr96(d.logicalDpiY())));
}

// Places a widget in its parent, all four measures in twips.
inline void placeTwips(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(twipsToPixelsX(*w, left), twipsToPixelsY(*w, top), twipsToPixelsX(*w, width),
                   twipsToPixelsY(*w, height));
}

} // namespace vandrel
