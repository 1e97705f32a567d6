#pragma once
// Shared pieces of the function view's controls: their height in twips,
// typing limits, drop-down behaviour and colours.

#include <QColor>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPalette>
#include <QValidator>
#include <QWidget>

namespace vandrel::layout {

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
