/*
 * Paints the pictures with QPainter into new pixmaps, so no image files are needed and the
 * functions share no state. The logo is laid out on a grid of 64 units and scaled to the wanted
 * side, while the toolbar pictures are drawn directly on 16 pixels. Shapes are painted back to
 * front, so the order of the calls decides what covers what. Since they use QPixmap, the functions
 * need a running GUI application.
 */
#include "app/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vandrel {

QPixmap programLogo(int side)
{
    QPixmap pm(side, side);
    // A new pixmap holds undefined pixels until it is filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are grid units: with a side of 80 the factor is 1.25, and the body
    // of 30 by 46 units becomes 37.5 by 57.5 pixels.
    p.scale(side / 64.0, side / 64.0);
    // Antenna, body, display, speaker grille and keys.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(QRectF(38, 2, 5, 18), 2, 2);
    // The gradient spans the whole grid, but the body covers only units 18 to 48, so neither end
    // colour is reached. The body also hides the lowest four units of the antenna drawn before it.
    QLinearGradient body(0, 0, 64, 0);
    body.setColorAt(0, QColor(30, 60, 110));
    body.setColorAt(1, QColor(70, 110, 170));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(18, 16, 30, 46), 5, 5);
    p.setBrush(QColor(180, 220, 180));
    p.drawRect(QRectF(23, 22, 20, 10));
    p.setBrush(QColor(20, 30, 50));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(24, 36 + i * 4, 18, 2));
    p.setBrush(QColor(230, 230, 230));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawEllipse(QRectF(24 + c * 7, 50 + r * 5, 4, 3));
    return pm;
}

namespace {
// Draws one shaft and two head strokes that meet at its lower or upper end. The painter keeps the
// arrow's pen afterwards, so callers set their own again.
void arrow(QPainter& p, bool down, const QColor& c)
{
    p.setPen(QPen(c, 2));
    p.drawLine(8, 2, 8, 12);
    if (down) {
        p.drawLine(4, 8, 8, 12);
        p.drawLine(12, 8, 8, 12);
    } else {
        p.drawLine(4, 6, 8, 2);
        p.drawLine(12, 6, 8, 2);
    }
}
} // namespace

QIcon toolbarIcon(const QString& key)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(0, 0, 0), paper(255, 255, 255), blue(0, 0, 160), green(0, 128, 0);
    p.setPen(ink);
    // Keys are compared exactly, including case; a key that matches no branch yields a fully
    // transparent icon. With a one-pixel pen an outlined rectangle reaches one pixel past its
    // width, so 1 plus 13 ends at pixel 14.
    if (key == QLatin1String("New")) {
        p.setBrush(paper);
        p.drawRect(3, 1, 9, 13);
    } else if (key == QLatin1String("Open")) {
        p.setBrush(QColor(230, 200, 90));
        p.drawRect(1, 4, 13, 9);
        p.drawRect(1, 3, 5, 1);
    } else if (key == QLatin1String("Save")) {
        p.setBrush(blue);
        p.drawRect(1, 1, 13, 13);
        p.setBrush(paper);
        p.drawRect(4, 1, 7, 5);
        p.drawRect(4, 9, 7, 5);
    } else if (key == QLatin1String("Print")) {
        p.setBrush(paper);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(1, 6, 13, 6);
        p.setBrush(paper);
        p.drawRect(4, 10, 7, 4);
    } else if (key == QLatin1String("Read")) {
        arrow(p, true, green);
        p.setPen(ink);
        p.drawLine(2, 14, 13, 14);
    } else if (key == QLatin1String("Write")) {
        arrow(p, false, QColor(160, 0, 0));
        p.setPen(ink);
        p.drawLine(2, 14, 13, 14);
    } else if (key == QLatin1String("Port")) {
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(1, 4, 13, 7);
        p.setBrush(ink);
        for (int i = 0; i < 4; ++i)
            p.drawPoint(4 + i * 2, 7);
    } else if (key == QLatin1String("ChanWin")) {
        p.setBrush(paper);
        p.drawRect(1, 1, 13, 13);
        // Row lines fall at 4, 7, 10 and 13, inside the frame from 1 to 14.
        for (int y = 4; y < 14; y += 3)
            p.drawLine(1, y, 14, y);
        p.drawLine(5, 1, 5, 14);
    } else if (key == QLatin1String("FuncWin")) {
        p.setBrush(paper);
        p.drawRect(1, 1, 13, 13);
        p.setBrush(green);
        p.drawRect(3, 3, 3, 3);
        p.drawRect(3, 9, 3, 3);
        p.drawLine(8, 4, 12, 4);
        p.drawLine(8, 10, 12, 10);
    }
    return QIcon(pm);
}

QPixmap captionBitmap()
{
    QPixmap pm(640, 48);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 640, 0);
    g.setColorAt(0, QColor(0, 0, 128));
    g.setColorAt(1, QColor(16, 132, 208));
    // The gradient covers the whole pixmap, so no fill is needed before it.
    p.fillRect(pm.rect(), g);
    return pm;
}

QPixmap borderBitmap()
{
    QPixmap pm(70, 10);
    pm.fill(QColor(192, 192, 192));
    return pm;
}

} // namespace vandrel
