#pragma once
// Draws the text of a channel-grid cell with the thin margins of a flex grid.
//
// The style's item text margins (several pixels a side) are more than the
// narrow columns of the grid can spare: "440.00000" or "High Tx Power" would
// be clipped or elided at the widths the grid is laid out with. This
// delegate lets the style draw the cell's background and focus frame and
// lays the text out itself: word-wrapped with a one-pixel margin, centred
// lines, and, when the wrapped lines would not fit the cell's height, a
// slightly wider layout whose lines may reach into the margins (a glyph's
// side bearings), so that a header keeps its two lines.

#include <QStyledItemDelegate>

class QFont;
class QRectF;

namespace vandrel {

class ChannelCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Text margin on each side, in pixels.
    static constexpr int kMargin = 1;
    // A cell whose text is drawn in the colour of the background under it,
    // whatever the style paints there (the current cell's highlight too).
    static constexpr int kHiddenRole = Qt::UserRole + 1;

    // The lines text is drawn in within a cell of the given size: the words
    // of each line, as wrapped.
    static QStringList cellLines(const QString& text, const QFont& font, const QSizeF& cell);
};

} // namespace vandrel
