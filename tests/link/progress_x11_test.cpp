// The progress window on a real X display: what the X server shows of it
// while a transfer runs, read back from the server.

#include "link/progress_window.h"
#include "link/radio_commands.h"
#include "support/core/simulated_port.h"
#include "support/qt/scripted_messages.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <xcb/xcb.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace vandrel {
namespace {

QImage rgb(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }

// What the X server holds for the window, against the window painted whole.
bool onScreenAsDrawn(ProgressWindow& w)
{
    return rgb(w.screen()->grabWindow(w.winId())) == rgb(w.grab());
}

// The transfer's clock, looking at the screen before each of its waits.
class LookingClock final : public Clock {
public:
    LookingClock(test::VirtualClock& inner, std::function<void()> look) : m_inner(inner), m_look(std::move(look)) {}
    Duration now() const override { return m_inner.now(); }
    void sleep(Duration d) override
    {
        m_look();
        m_inner.sleep(d);
    }

private:
    test::VirtualClock& m_inner;
    std::function<void()> m_look;
};

// Counts the paints of one widget, but for those of the test's own renders.
class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool counting = true;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && counting)
            ++paints;
        return false;
    }
};

// Every step of a transfer reaches the screen as it is drawn, and the bar
// advances to its end; the label, which never changes, is not painted again.
TEST(ProgressWindowX11Test, EveryStepOfATransferReachesTheScreen)
{
    const struct {
        const char* name;
        int maximum;
        std::function<TransferResult(RadioCommands&, CodeplanImage&)> run;
    } transfers[] = {
        {"Read", 505, [](RadioCommands& c, CodeplanImage& i) { return c.read(i, 1); }},
        {"Write Embedded Info", 150, [](RadioCommands& c, CodeplanImage& i) { return c.writeEmbedded(i, 1); }},
    };
    for (const auto& t : transfers) {
        test::ScriptedMessages messages;
        test::SimulatedRadio radio;
        test::VirtualClock virtualClock;
        test::SimulatedPort port(virtualClock, radio);
        RadioCommands* commands = nullptr;
        std::vector<int> shown;
        int wrongOnScreen = 0;
        PaintCounter labelPaints;
        LookingClock clock(virtualClock, [&] {
            ProgressWindow* w = commands ? commands->ui().progressWindow() : nullptr;
            if (!w || (!shown.empty() && shown.back() == w->barValue()))
                return;
            shown.push_back(w->barValue());
            labelPaints.counting = false;
            wrongOnScreen += !onScreenAsDrawn(*w);
            labelPaints.counting = true;
        });
        RadioCommands c(nullptr, port, clock, {});
        commands = &c;
        bool exposed = false;
        c.ui().onProgressOpened = [&](ProgressWindow& w) {
            exposed = w.windowHandle() && w.windowHandle()->isExposed();
            w.lblProgress->installEventFilter(&labelPaints);
        };
        CodeplanImage image;
        ASSERT_EQ(t.run(c, image), TransferResult::Success) << t.name;
        EXPECT_TRUE(exposed) << t.name;
        EXPECT_EQ(wrongOnScreen, 0) << t.name;
        ASSERT_GT(shown.size(), 20u) << t.name;
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << t.name;
        EXPECT_EQ(shown.back(), t.maximum) << t.name;
        EXPECT_EQ(labelPaints.paints, 0) << t.name;
    }
}

// Keeps expose events from one window, as a transfer handles no events.
class ExposeHolder final : public QAbstractNativeEventFilter {
public:
    explicit ExposeHolder(WId window) : m_window(xcb_window_t(window)) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        return (e->response_type & 0x7f) == XCB_EXPOSE
            && reinterpret_cast<const xcb_expose_event_t*>(e)->window == m_window;
    }

private:
    xcb_window_t m_window;
};

void letTheServerWork(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

// Another window laid over the progress window and taken away again leaves
// its marks there while the transfer handles no events: the next step and
// the explicit repaint put the whole window back.
TEST(ProgressWindowX11Test, StepsMendWhatAnotherWindowCovered)
{
    const std::function<void(ProgressWindow&)> mends[] = {
        [](ProgressWindow& w) {
            w.setPrgValue(w.PrgValue() + 5);
            w.PrgChange();
        },
        [](ProgressWindow& w) { w.repaintNow(); },
    };
    for (const auto& mend : mends) {
        ProgressWindow w;
        w.setPrgCaption("Reading data from the radio ...");
        w.setBarMaximum(505);
        w.move(100, 100);
        w.show();
        w.waitUntilOnScreen();
        w.repaintNow();
        w.setPrgValue(200);
        w.PrgChange();
        ASSERT_TRUE(onScreenAsDrawn(w));

        ExposeHolder holder(w.winId());
        QCoreApplication::instance()->installNativeEventFilter(&holder);
        {
            QWidget cover(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
            QPalette red;
            red.setColor(QPalette::Window, Qt::red);
            cover.setPalette(red);
            cover.setAutoFillBackground(true);
            cover.setGeometry(w.geometry());
            cover.show();
            letTheServerWork(300);
            cover.hide();
            letTheServerWork(300);
        }
        ASSERT_FALSE(onScreenAsDrawn(w)) << "the cover left no marks to mend";
        mend(w);
        EXPECT_TRUE(onScreenAsDrawn(w));
        QCoreApplication::instance()->removeNativeEventFilter(&holder);
    }
}

} // namespace
} // namespace vandrel
