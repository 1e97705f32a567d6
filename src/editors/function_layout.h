#pragma once
// Placement of the function view's controls, given in twips (1440 to the
// inch) and turned into pixels of the widget's logical DPI.

#include "image/rounding.h"

#include <QColor>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPalette>
#include <QValidator>
#include <QWidget>

namespace vandrel::layout {

inline int twipsToPixels(int twips, int dpi)
{
    if (dpi <= 0)
        dpi = 96;
    return static_cast<int>(roundHalfEvenToInt(double(twips) * dpi / 1440.0));
}

inline int pixelsToTwips(int pixels, int dpi)
{
    if (dpi <= 0)
        dpi = 96;
    return static_cast<int>(roundHalfEvenToInt(double(pixels) * 1440.0 / dpi));
}

inline int px(const QWidget* w, int twips) { return twipsToPixels(twips, w->logicalDpiX()); }
inline int pxY(const QWidget* w, int twips) { return twipsToPixels(twips, w->logicalDpiY()); }

inline void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(px(w, left), pxY(w, top), px(w, width), pxY(w, height));
}

// The typing limit of a box whose text code may set longer (a stepped
// number): unlike a maximum length, it leaves setText() alone.
class TypedLengthLimit : public QValidator {
public:
    TypedLengthLimit(int length, QObject* parent) : QValidator(parent), m_length(length) {}
    State validate(QString& input, int&) const override { return input.size() <= m_length ? Acceptable : Invalid; }

private:
    int m_length;
};

// A drop-down list opens below the box, with a scroll bar past ten items,
// not as a menu over the whole screen. Ten keep the key lists, whose items
// are the widest, free of a scroll bar that would cut them.
inline void dropDownBelowTheBox(QComboBox* box)
{
    box->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    box->setMaxVisibleItems(10);
    box->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Standard control height.
inline constexpr int kControlHeight = 315;

inline const QColor kListBlue{0, 0, 192};
inline const QColor kOverlayRed{192, 0, 0};
inline const QColor kMonitorGreen{0, 128, 0};
inline const QColor kToneAGreen{0, 128, 0};
inline const QColor kToneBTeal{0, 128, 128};
inline const QColor kDurationOlive{128, 128, 0};

} // namespace vandrel::layout
