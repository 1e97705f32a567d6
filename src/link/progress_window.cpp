#include "link/progress_window.h"

#include "platform/message_box.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace vandrel {

// The bar, drawn by the style like any QProgressBar. A step of a transfer
// moves only the end of the fill, and the Fusion style draws the bar the
// same at every x away from that end (its shading runs top to bottom), so a
// step repaints just a strip around the old and the new end; everything
// else keeps the pixels it has. Another style may draw the whole bar
// differently at each value, and gets the whole bar repainted.
class ProgressWindow::Bar final : public QProgressBar {
public:
    explicit Bar(QWidget* parent) : QProgressBar(parent)
    {
        // Painted whole by paintEvent, background included, so that the
        // window leaves what is outside a step's strip alone.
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
        // setValue repaints the whole bar once the fill has moved by a
        // chunk; the bar outside the strip is already right.
        m_only = part;
        setValue(value);
        m_only = QRect();
        if (m_paints == paints)
            repaint(part);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++m_paints;
        QStylePainter p(this);
        if (!m_only.isNull())
            p.setClipRect(m_only);
        const QWidget* w = window();
        p.setBrushOrigin(-mapTo(w, QPoint()));
        p.fillRect(rect(), w->palette().brush(w->backgroundRole()));
        QStyleOptionProgressBar opt;
        initStyleOption(&opt);
        p.drawControl(QStyle::CE_ProgressBar, opt);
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
        // The end of the fill reaches 3 pixels either side of it.
        constexpr int kEndWidth = 4;
        const int left = std::min(end(from), end(to)) - kEndWidth;
        const int right = std::max(end(from), end(to)) + kEndWidth;
        return QRect(left, 0, right - left + 1, height()) & rect();
    }

    QRect m_only;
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
