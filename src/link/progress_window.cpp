#include "link/progress_window.h"

#include "platform/message_box.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace vandrel {

// The bar, drawn by the style like any QProgressBar. A step of a transfer
// moves only the end of the fill, and the Fusion style draws the bar the
// same at every x away from that end (its shading runs top to bottom), so a
// step has the style draw just a strip around the old and the new end, and
// the rest is copied from the bar as drawn before. Another style may draw
// the whole bar differently at each value, and has it drawn whole.
class ProgressWindow::Bar final : public QProgressBar {
public:
    explicit Bar(QWidget* parent) : QProgressBar(parent)
    {
        // paintEvent covers every pixel, background included.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // setValue, with the change painted at once.
    void step(int value)
    {
        const int before = this->value();
        if (value == before)
            return;
        const QRect part = partChanged(before, value);
        const int paints = m_paints;
        // setValue repaints the whole bar once the fill has moved by a chunk.
        m_only = part;
        setValue(value);
        if (m_paints == paints)
            repaint(part);
        m_only = QRect();
    }

protected:
    void changeEvent(QEvent* e) override
    {
        // A new look (style, palette, font, enabled) is drawn whole.
        m_drawn = QImage();
        QProgressBar::changeEvent(e);
    }

    void paintEvent(QPaintEvent* e) override
    {
        ++m_paints;
        const qreal dpr = devicePixelRatioF();
        QRect part = m_only;
        if (m_drawn.size() != size() * dpr || m_drawn.devicePixelRatio() != dpr) {
            m_drawn = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
            m_drawn.setDevicePixelRatio(dpr);
            part = QRect();
        }
        if (part.isNull())
            part = rect();
        // The style draws on an image of the part alone: it sets clips of
        // its own, and nothing may reach the pixels beside the part.
        QImage fresh(part.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        fresh.setDevicePixelRatio(dpr);
        {
            QPainter p(&fresh);
            p.translate(-part.topLeft());
            const QWidget* w = window();
            p.setBrushOrigin(-mapTo(w, QPoint()));
            p.fillRect(rect(), w->palette().brush(w->backgroundRole()));
            p.setBrushOrigin(QPoint());
            QStyleOptionProgressBar opt;
            initStyleOption(&opt);
            style()->drawControl(QStyle::CE_ProgressBar, &opt, &p, this);
        }
        {
            QPainter p(&m_drawn);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(part.topLeft(), fresh);
        }
        const QRect r = e->rect();
        QPainter(this).drawImage(r, m_drawn, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
    }

private:
    QRect partChanged(int from, int to) const
    {
        if (style()->name() != QLatin1String("fusion") || orientation() != Qt::Horizontal
            || invertedAppearance() || layoutDirection() != Qt::LeftToRight || isTextVisible())
            return rect();
        // Enough of the style option for the geometry: initStyleOption would
        // also format the bar's text, which is not shown.
        QStyleOptionProgressBar opt;
        opt.initFrom(this);
        opt.state |= QStyle::State_Horizontal;
        opt.minimum = minimum();
        opt.maximum = maximum();
        opt.progress = value();
        const QRect contents = style()->subElementRect(QStyle::SE_ProgressBarContents, &opt, this);
        const qint64 steps = std::max<qint64>(1, qint64(maximum()) - minimum());
        auto end = [&](int v) {
            return contents.left() + int((qint64(v) - minimum()) * contents.width() / steps);
        };
        // What the style draws at the end of the fill reaches 3 pixels either
        // side of it; one more to spare.
        constexpr int kEndWidth = 4;
        const int left = std::min(end(from), end(to)) - kEndWidth;
        const int right = std::max(end(from), end(to)) + kEndWidth;
        return QRect(left, 0, right - left + 1, height()) & rect();
    }

    QImage m_drawn;   // the bar as last painted
    QRect m_only;     // set while only this part has changed since
    int m_paints = 0;
};

ProgressWindow::ProgressWindow(QWidget* owner) : QWidget(owner, Qt::Dialog)
{
    lblProgress = new QLabel(this);
    prbRdOrWt = m_bar = new Bar(this);
    prbRdOrWt->setMinimum(0);
    prbRdOrWt->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProgress);
    layout->addWidget(prbRdOrWt);
    setFixedSize(360, 90);
    setWindowModality(Qt::NonModal);
}

void ProgressWindow::setPrgCaption(const QString& caption)
{
    m_PrgCaption = caption.isEmpty() ? kApplicationTitle : caption;
}

void ProgressWindow::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    prbRdOrWt->setValue(0);
    lblProgress->setText(m_PrgCaption);
}

void ProgressWindow::setBarMaximum(int maximum)
{
    load();
    prbRdOrWt->setMaximum(maximum);
}

int ProgressWindow::barValue() const { return prbRdOrWt->value(); }
int ProgressWindow::barMaximum() const { return prbRdOrWt->maximum(); }
QString ProgressWindow::labelText() const { return lblProgress->text(); }

namespace {
// Window-system work only: no input, no serial notifiers.
constexpr auto kPaintOnly = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
// A window manager that never maps the window must not hold up the transfer.
constexpr int kExposeBoundMs = 500;
} // namespace

void ProgressWindow::waitUntilOnScreen()
{
    if (!isVisible())
        return;
    QElapsedTimer t;
    t.start();
    for (;;) {
        QCoreApplication::processEvents(kPaintOnly);
        const QWindow* w = windowHandle();
        if ((w && w->isExposed()) || t.elapsed() >= kExposeBoundMs)
            break;
        QThread::msleep(5);
    }
}

void ProgressWindow::putOnScreen()
{
    // Sends what is painted already: it also mends what another window
    // covered meanwhile, since no expose events are handled during a transfer.
    if (isVisible() && backingStore() && windowHandle() && windowHandle()->isExposed())
        backingStore()->flush(QRegion(rect()), windowHandle());
}

void ProgressWindow::repaintNow()
{
    if (!isVisible())
        return;
    QEvent update(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &update);
    putOnScreen();
}

void ProgressWindow::PrgChange()
{
    load();
    const int v = m_PrgValue;
    // A window manager slower than the wait at show time: keep letting it map the window.
    if (isVisible() && !(windowHandle() && windowHandle()->isExposed()))
        QCoreApplication::processEvents(kPaintOnly);
    // Paint now: no events are processed while a transfer runs.
    m_bar->step(v < 0 ? 0 : v > prbRdOrWt->maximum() ? prbRdOrWt->maximum() : v);
    putOnScreen();
}

} // namespace vandrel
