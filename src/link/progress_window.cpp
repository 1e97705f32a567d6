#include "link/progress_window.h"

#include "platform/message_box.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

namespace vandrel {

ProgressWindow::ProgressWindow(QWidget* owner) : QWidget(owner, Qt::Dialog)
{
    lblProgress = new QLabel(this);
    prbRdOrWt = new QProgressBar(this);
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

void ProgressWindow::PrgChange()
{
    load();
    const int v = m_PrgValue;
    prbRdOrWt->setValue(v < 0 ? 0 : v > prbRdOrWt->maximum() ? prbRdOrWt->maximum() : v);
    // A window manager slower than the wait at show time: keep letting it map the window.
    if (isVisible() && !(windowHandle() && windowHandle()->isExposed()))
        QCoreApplication::processEvents(kPaintOnly);
    // Paint now: no events are processed while a transfer runs.
    repaint();
}

} // namespace vandrel
