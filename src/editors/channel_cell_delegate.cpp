/*
 * Paints a grid cell in two passes: the style draws the item with its text removed, then the text
 * is wrapped and drawn line by line on top. paint and cellLines share layOutInCell, so the lines
 * reported for a cell are wrapped by the same rule as those drawn, given the same text, font and
 * size.
 */
#include "editors/channel_cell_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace vandrel {

namespace {

// Lays text out in lines of the given width, breaking only between words;
// returns the height of all lines.
qreal layOut(QTextLayout& layout, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.clearLayout();
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how many words this line takes, so it must be set before the next
        // createLine and before the height is read.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// The narrowest layout, from the cell's width less its margins up to the
// cell's width and two pixels more, whose lines fit the cell's height.
qreal layOutInCell(QTextLayout& layout, const QSizeF& cell)
{
    const qreal first = cell.width() - 2 * ChannelCellDelegate::kMargin;
    qreal height = layOut(layout, first);
    // A cell 50 pixels wide is tried at 48, then at 49 up to 52 while the lines are too high. If
    // none fits, the last layout stands and the height returned exceeds the cell's.
    for (qreal width = first + 1; height > cell.height() && width <= cell.width() + 2; width += 1)
        height = layOut(layout, width);
    return height;
}

} // namespace

QStringList ChannelCellDelegate::cellLines(const QString& text, const QFont& font, const QSizeF& cell)
{
    QTextLayout layout(text, font);
    layOutInCell(layout, cell);
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // A wrapped line's range can include the space it broke at, which trimmed takes off.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    return lines;
}

void ChannelCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The style would otherwise draw the text as well, with its own margins.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget); // background and focus frame
    // Leaving here keeps the background and focus frame of a hidden cell, while its text is not
    // drawn in any colour.
    if (text.isEmpty() || index.data(kHiddenRole).toBool())
        return;

    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
    const QRectF rect = opt.rect;
    QTextLayout layout(text, opt.font);
    const qreal height = layOutInCell(layout, rect.size());

    painter->save();
    // Text that is too high or too wide is cut at the cell's edge instead of running into its
    // neighbours.
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(group, QPalette::Text));
    // The block is centred vertically whatever the item's alignment says; a block higher than the
    // cell loses the same amount at top and bottom.
    const qreal top = rect.top() + (rect.height() - height) / 2;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal left = rect.left() + kMargin;
        if (opt.displayAlignment & Qt::AlignHCenter)
            left = rect.left() + (rect.width() - line.naturalTextWidth()) / 2;
        else if (opt.displayAlignment & Qt::AlignRight)
            left = rect.right() + 1 - kMargin - line.naturalTextWidth();
        // draw adds the line's own position to the point given, so x is taken off while y, set in
        // layOut, stacks the lines.
        line.draw(painter, QPointF(left - line.x(), top));
    }
    painter->restore();
}

} // namespace vandrel
