#include "link/progress_window.h"

#include "platform/message_box.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QList>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace vandrel {

// The bar, drawn by the style like any QProgressBar. A step of a transfer
// moves only the end of the fill, and the Fusion style draws the bar the
// same at every x away from that end (its shading runs top to bottom) and
// draws that end the same wherever it lies, away from the bar's own ends.
// So a step puts together, for the strip around the old and the new end,
// the pixels of three pictures of the bar drawn once (empty, filled, and the
// end of a fill), and writes them straight into the window's backing store:
// no widget paint, no style call. Where that does not hold (near the bar's
// ends, full, another style, a scaled screen) the style draws the strip.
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
        if (splice(before, value, part))
            return;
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
        m_looks = {};
        QProgressBar::changeEvent(e);
    }

    void resizeEvent(QResizeEvent* e) override
    {
        m_looks = {};
        QProgressBar::resizeEvent(e);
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
        drawAt(fresh, part.topLeft(), value());
        {
            QPainter p(&m_drawn);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(part.topLeft(), fresh);
        }
        const QRect r = e->rect();
        QPainter(this).drawImage(r, m_drawn, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
    }

private:
    // The bar at the value as the style draws it, from origin on, on the image.
    void drawAt(QImage& image, QPoint origin, int value) const
    {
        QPainter p(&image);
        p.translate(-origin);
        const QWidget* w = window();
        p.setBrushOrigin(-mapTo(w, QPoint()));
        p.fillRect(rect(), w->palette().brush(w->backgroundRole()));
        p.setBrushOrigin(QPoint());
        QStyleOptionProgressBar opt;
        initStyleOption(&opt);
        opt.progress = value;
        style()->drawControl(QStyle::CE_ProgressBar, &opt, &p, this);
    }

    bool plainFusion() const
    {
        return style()->name() == QLatin1String("fusion") && orientation() == Qt::Horizontal
            && !invertedAppearance() && layoutDirection() == Qt::LeftToRight && !isTextVisible();
    }

    QRect contentsRect() const
    {
        // Enough of the style option for the geometry: initStyleOption would
        // also format the bar's text, which is not shown.
        QStyleOptionProgressBar opt;
        opt.initFrom(this);
        opt.state |= QStyle::State_Horizontal;
        opt.minimum = minimum();
        opt.maximum = maximum();
        opt.progress = value();
        return style()->subElementRect(QStyle::SE_ProgressBarContents, &opt, this);
    }

    // Where the fill of the value ends, as the style computes it.
    static int fillEnd(const QRect& contents, int minimum, int maximum, int v)
    {
        const qint64 steps = std::max<qint64>(1, qint64(maximum) - minimum);
        return contents.left() + int((qint64(v) - minimum) * contents.width() / steps);
    }

    QRect partChanged(int from, int to) const
    {
        const bool pictured = looksCurrent() && m_looks.usable;
        if (!pictured && !plainFusion())
            return rect();
        const QRect contents = pictured ? m_looks.contents : contentsRect();
        auto end = [&](int v) { return fillEnd(contents, minimum(), maximum(), v); };
        const int left = std::min(end(from), end(to)) - kEndWidth;
        const int right = std::max(end(from), end(to)) + kEndWidth;
        return QRect(left, 0, right - left + 1, height()) & rect();
    }

    // What the style draws at the end of the fill reaches 3 pixels either
    // side of it; one more to spare.
    static constexpr int kEndWidth = 4;
    // An end this near either end of the bar meets the bar's rounded corners.
    static constexpr int kCornerWidth = 6;

    // Three pictures of the bar at one look (size, range, palette, state).
    struct Looks {
        bool built = false;
        bool usable = false;
        QSize size;
        int minimum = 0, maximum = 0;
        qint64 palette = 0;
        bool active = false;
        bool textVisible = false;
        Qt::Orientation orientation = Qt::Horizontal;
        bool inverted = false;
        QRect contents;
        QImage empty, filled, end;   // at the minimum, one short of the maximum, half way
        int endAt = 0;               // where the fill of `end` ends
    };

    bool looksCurrent() const
    {
        // A new style, font or layout direction comes with a change event,
        // which drops the pictures.
        return m_looks.built && m_looks.size == size() && m_looks.minimum == minimum()
            && m_looks.maximum == maximum() && m_looks.palette == palette().cacheKey()
            && m_looks.active == isActiveWindow() && m_looks.textVisible == isTextVisible()
            && m_looks.orientation == orientation() && m_looks.inverted == invertedAppearance();
    }

    QImage drawnAt(int v) const
    {
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        drawAt(image, QPoint(), v);
        return image;
    }

    // Whether a bar at v can be put together from the pictures.
    bool spliceable(int v) const
    {
        if (v <= m_looks.minimum)
            return true;
        if (v >= m_looks.maximum)
            return false;
        const QRect& c = m_looks.contents;
        const int e = fillEnd(c, m_looks.minimum, m_looks.maximum, v);
        return e - kEndWidth - kCornerWidth >= c.left() && e + kEndWidth + kCornerWidth <= c.right();
    }

    // Row y, columns [from, to] of the bar at v, put together from the pictures.
    void spliceRow(int v, int y, int from, int to, QRgb* out) const
    {
        const QImage& empty = m_looks.empty;
        if (v <= m_looks.minimum) {
            std::memcpy(out, reinterpret_cast<const QRgb*>(empty.constScanLine(y)) + from,
                        sizeof(QRgb) * std::size_t(to - from + 1));
            return;
        }
        const int e = fillEnd(m_looks.contents, m_looks.minimum, m_looks.maximum, v);
        const auto* filled = reinterpret_cast<const QRgb*>(m_looks.filled.constScanLine(y));
        const auto* end = reinterpret_cast<const QRgb*>(m_looks.end.constScanLine(y));
        const auto* none = reinterpret_cast<const QRgb*>(empty.constScanLine(y));
        for (int x = from; x <= to; ++x)
            *out++ = x < e - kEndWidth ? filled[x] : x > e + kEndWidth ? none[x] : end[x - e + m_looks.endAt];
    }

    void buildLooks()
    {
        m_looks = {};
        m_looks.built = true;
        m_looks.size = size();
        m_looks.minimum = minimum();
        m_looks.maximum = maximum();
        m_looks.palette = palette().cacheKey();
        m_looks.active = isActiveWindow();
        m_looks.textVisible = isTextVisible();
        m_looks.orientation = orientation();
        m_looks.inverted = invertedAppearance();
        if (!plainFusion() || devicePixelRatioF() != 1.0 || qint64(maximum()) - minimum() < 4)
            return;
        m_looks.contents = contentsRect();
        const int mid = minimum() + (maximum() - minimum()) / 2;
        m_looks.empty = drawnAt(minimum());
        m_looks.filled = drawnAt(maximum() - 1);
        m_looks.end = drawnAt(mid);
        m_looks.endAt = fillEnd(m_looks.contents, minimum(), maximum(), mid);
        m_looks.usable = spliceable(mid);
        // The pictures stand in for the style only if they put together what
        // it draws: checked whole at two values.
        for (int v : {minimum() + (maximum() - minimum()) / 4, maximum() - (maximum() - minimum()) / 4}) {
            if (!m_looks.usable || !spliceable(v))
                continue;
            const QImage drawn = drawnAt(v);
            std::vector<QRgb> row(static_cast<std::size_t>(width()));
            for (int y = 0; y < height() && m_looks.usable; ++y) {
                spliceRow(v, y, 0, width() - 1, row.data());
                m_looks.usable = std::memcmp(row.data(), drawn.constScanLine(y), sizeof(QRgb) * row.size()) == 0;
            }
        }
    }

    // The step from one value to another as pixels written into the backing
    // store; false when the style must draw it.
    bool splice(int from, int to, const QRect& part)
    {
        QWidget* w = window();
        QBackingStore* store = w->backingStore();
        QWindow* handle = w->windowHandle();
        if (!isVisible() || !store || !handle || !handle->isExposed() || part.isEmpty())
            return false;
        if (!looksCurrent())
            buildLooks();
        if (!m_looks.usable || !spliceable(from) || !spliceable(to))
            return false;
        const QRect target(mapTo(w, part.topLeft()), part.size());
        store->beginPaint(QRegion(target));
        auto* image = store->paintDevice()->devType() == QInternal::Image ? static_cast<QImage*>(store->paintDevice())
                                                                            : nullptr;
        const bool fits = image && image->devicePixelRatio() == 1.0 && image->rect().contains(target)
            && (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32
                || image->format() == QImage::Format_ARGB32_Premultiplied);
        if (fits) {
            for (int y = 0; y < part.height(); ++y)
                spliceRow(to, part.top() + y, part.left(), part.right(),
                          reinterpret_cast<QRgb*>(image->scanLine(target.top() + y)) + target.left());
        }
        store->endPaint();
        if (!fits)
            return false;
        // The value, without a paint: the backing store holds it already.
        setAttribute(Qt::WA_UpdatesDisabled, true);
        setValue(to);
        setAttribute(Qt::WA_UpdatesDisabled, false);
        // Later paints by the style start from the bar as it now is.
        m_drawn = QImage();
        return true;
    }

    QImage m_drawn;   // the bar as last painted
    QRect m_only;     // set while only this part has changed since
    int m_paints = 0;
    Looks m_looks;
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
    m_onScreenNow = false;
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

// While the progress window comes on screen, the paints that other windows
// ask for (the main window drawn again as it loses the focus) wait until the
// program handles events again: a transfer repaints only its own window.
class OtherPaintsHeld final : public QObject {
public:
    explicit OtherPaintsHeld(const QWidget& own) : m_own(own) { QCoreApplication::instance()->installEventFilter(this); }
    ~OtherPaintsHeld() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const QPointer<QWidget>& w : m_held)
            if (w)
                QCoreApplication::postEvent(w, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::UpdateRequest || !o->isWidgetType() || o == &m_own)
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (!m_held.contains(w))
            m_held.append(w);
        return true;
    }

private:
    const QWidget& m_own;
    QList<QPointer<QWidget>> m_held;
};
// Sends the whole window as painted already to the screen: this also mends
// what another window covered meanwhile, since no expose events are handled
// during a transfer. False when it is not on screen.
bool putWholeOnScreen(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (!window.isVisible() || !window.backingStore() || !handle || !handle->isExposed())
        return false;
    window.backingStore()->flush(QRegion(window.rect()), handle);
    return true;
}
} // namespace

void repaintOnScreen(QWidget& window)
{
    if (!window.isVisible())
        return;
    QEvent update(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &update);
    putWholeOnScreen(window);
}

void ProgressWindow::waitUntilOnScreen()
{
    if (!isVisible())
        return;
    OtherPaintsHeld held(*this);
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

bool ProgressWindow::event(QEvent* e)
{
    m_onScreenNow = false;
    return QWidget::event(e);
}

void ProgressWindow::repaintNow()
{
    // Right after a step the whole window is on screen as painted already.
    if (std::exchange(m_onScreenNow, false))
        return;
    repaintOnScreen(*this);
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
    m_onScreenNow = putWholeOnScreen(*this);
}

} // namespace vandrel
