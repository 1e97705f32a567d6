/*
 * Builds a fixed-size splash window from a twips layout and paints its background from a pixmap
 * drawn once. The constructor places the banner, logo and text lines on an inner frame and then
 * calls Form_Load, which fills in the banner's title and draws the raised border. paintEvent only
 * copies that pixmap, so a change of look needs Form_Load to run again before a repaint.
 */
#include "app/splash_window.h"

#include "app/artwork.h"
#include "platform/twips.h"
#include "platform/message_box.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace vandrel {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmFlash"));
    auto px = [this](int tw) { return twipsToPixelsX(*this, tw); };
    auto py = [this](int tw) { return twipsToPixelsY(*this, tw); };
    setFixedSize(px(6795), py(5055));

    // The caption-less frame that holds everything.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::NoFrame);
    // The inset of 150 twips is 10 pixels at 96 DPI, which leaves the border of up to 4 pixels
    // uncovered by the frame.
    frame->setGeometry(px(150), px(150), width() - 2 * px(150), height() - 2 * px(150));

    QFont arial(QStringLiteral("Arial"), 10);
    Image1 = new QLabel(frame);
    Image1->setPixmap(programLogo(px(1500)));
    Image1->setGeometry(px(200), py(1500), px(1500), py(1500));

    Command1 = new QPushButton(frame);
    QFont banner(QStringLiteral("Arial"), 15);
    banner.setBold(true);
    Command1->setFont(banner);
    // The banner is a button used as a label, so it must not take the keyboard focus.
    Command1->setFocusPolicy(Qt::NoFocus);
    Command1->setGeometry(px(100), py(200), frame->width() - 2 * px(100), py(700));

    // Adds one text line to the frame. It starts 1900 twips from the left and its width is the
    // frame's less 2000, which leaves about 100 twips free on the right.
    auto line = [&](const QString& text, int top, int size, bool bold) {
        auto* l = new QLabel(text, frame);
        QFont f = arial;
        f.setPointSize(size);
        f.setBold(bold);
        l->setFont(f);
        l->setGeometry(px(1900), py(top), frame->width() - px(2000), py(420));
        return l;
    };
    lblSeries = line(QStringLiteral("RQ7100 Radio Series"), 1450, 14, true);
    lblMaker = line(QStringLiteral("Codeplan programming for two-way radios"), 2050, 10, false);
    lblVersion = line(QStringLiteral("Version 2004.1.3"), 2550, 9, false);
    lblFrequency = line(QStringLiteral("440 - 470 MHz"), 2950, 9, false);
    // Both labels are created and filled but stay out of sight until something shows them.
    lblVersion->hide();
    lblFrequency->hide();
    lblNotice1 = line(QStringLiteral("Sixteen channels, function settings, 2-tone and 5-tone tables."), 3700, 8,
                      false);
    lblNotice2 = line(QStringLiteral("Keep a saved copy of every codeplan before writing a radio."), 4000, 8, false);

    // This comes last because Form_Load writes to Command1 and sizes the drawing from the window's
    // final width and height.
    Form_Load();
}

void SplashWindow::Form_Load()
{
    const QColor grey(192, 192, 192);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, grey);
    setPalette(pal);
    setAutoFillBackground(true);

    Command1->setText(kProgramTitle);

    const int w = width();
    const int h = height();
    m_drawing = QPixmap(w, h);
    m_drawing.fill(grey);
    QPainter p(&m_drawing);
    // Four nested outlines, each one pixel further in, make the raised edge: white on the left and
    // top, dark grey on the right and bottom. At 453 pixels wide the right-hand lines fall on
    // columns 452 down to 449.
    for (int i = 1; i <= 4; ++i) {
        p.setPen(QColor(255, 255, 255));
        p.drawLine(i, i, i, h - i);
        p.drawLine(i, i, w - i, i);
        p.setPen(QColor(64, 64, 64));
        p.drawLine(w - i, i, w - i, h - i);
        p.drawLine(i, h - i, w - i, h - i);
    }
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_drawing);
}

} // namespace vandrel
