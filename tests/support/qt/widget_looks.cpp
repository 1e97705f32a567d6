/*
 * Measures single widgets in pixels: texts through font metrics, a combo box's field through its
 * style, and a group box's border by painting it into an image and scanning one column.
 */
#include "support/qt/widget_looks.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace vandrel::test {

int widestItem(const QComboBox& box)
{
    const QFontMetrics metrics(box.font());
    int widest = 0;
    for (int i = 0; i < box.count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box.itemText(i)));
    return widest;
}

int listTextRoom(const QComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    // initFrom fills in only what all widgets share; the style also needs these combo box settings
    // to place the field.
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    return field.width() - 2;
}

int frameBorderRow(QGroupBox& frame)
{
    QImage image(frame.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    frame.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // The top pixel of the column is the reference colour; the first row that differs is the
    // result, or -1 if none does.
    const int x = frame.width() / 2;
    for (int y = 1; y < image.height(); ++y)
        if (image.pixel(x, y) != image.pixel(x, 0))
            return y;
    return -1;
}

int labelTextEnd(const QLabel& label)
{
    return label.x() + label.contentsRect().left() + QFontMetrics(label.font()).horizontalAdvance(label.text());
}

} // namespace vandrel::test
