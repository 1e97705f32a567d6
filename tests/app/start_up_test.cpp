/*
 * Checks that start-up keeps a splash window on screen for a minimum time while the main window
 * loads, and then swaps the two. Time comes from a fake clock, so the tests do not really wait: a
 * sleep is recorded and moves the clock on by its length. The test of Main looks at the windows
 * from inside such a sleep, because the splash is no longer visible once Main returns.
 */
#include "app_test_support.h"

#include "app/splash_window.h"
#include "app/start_up.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace vandrel::test {
namespace {

using namespace std::chrono;

// A clock that moves only when asked to, or when the program sleeps.
class FakeClock : public StartClock {
public:
    TimePoint now() override
    {
        ++reads;
        return t;
    }
    void sleepFor(milliseconds d) override
    {
        sleeps.push_back(d);
        // The hook runs before the time moves on, so it sees the windows as they are when the
        // sleep begins. It may be empty, and calling an empty std::function would throw.
        if (onSleep)
            onSleep();
        t += d;
    }
    TimePoint t{hours(1000)};
    int reads = 0;
    std::vector<milliseconds> sleeps;
    std::function<void()> onSleep;
};

// The tests compare the sum of the sleeps, so the wait may be made in one piece or in several.
milliseconds total(const std::vector<milliseconds>& v)
{
    milliseconds sum{0};
    for (auto d : v)
        sum += d;
    return sum;
}

TEST(SplashWait, WaitsTheRestOfTheMinimumFromTheNotedTime)
{
    FakeClock clock;
    const auto t0 = clock.t;
    clock.t += milliseconds(450);  // the load took 0.45 s
    waitUntilElapsed(clock, t0, kSplashMinimum);
    // The minimum is 1200 ms, of which the load has used 450, leaving 750.
    EXPECT_EQ(total(clock.sleeps), milliseconds(750));
    EXPECT_EQ(clock.t - t0, milliseconds(1200));
}

TEST(SplashWait, NoWaitWhenTheLoadTookLongerThanTheMinimum)
{
    FakeClock clock;
    const auto t0 = clock.t;
    clock.t += milliseconds(2500);
    waitUntilElapsed(clock, t0, kSplashMinimum);
    // The remaining time would be negative here. No sleep is allowed at all, not even one of zero
    // length.
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST(SplashWindow, DrawsARaisedBorderOnLightGrey)
{
    SplashWindow splash;
    EXPECT_EQ(splash.Command1->text(), QStringLiteral("Vandrel Programming Software"));
    EXPECT_TRUE(splash.Command1->font().bold());
    EXPECT_EQ(splash.Command1->font().pointSize(), 15);
    // isHidden() reports a label hidden on purpose. isVisible() would be false for all labels
    // here, as the splash itself has not been shown.
    EXPECT_TRUE(splash.lblVersion->isHidden());
    EXPECT_TRUE(splash.lblFrequency->isHidden());
    EXPECT_EQ(splash.lblSeries->text(), QStringLiteral("RQ7100 Radio Series"));

    const QImage img = splash.drawing().toImage();
    const int w = img.width(), h = img.height();
    const QRgb white = qRgb(255, 255, 255), dark = qRgb(64, 64, 64), grey = qRgb(192, 192, 192);
    // The samples lie at the middle of each side, away from the corners where light and dark meet.
    // On the right and at the bottom they count inwards from the last pixel, w - 1 and h - 1.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(img.pixel(i, h / 2), white) << i;
        EXPECT_EQ(img.pixel(w / 2, i), white) << i;
        EXPECT_EQ(img.pixel(w - i, h / 2), dark) << i;
        EXPECT_EQ(img.pixel(w / 2, h - i), dark) << i;
    }
    // One pixel further in the border has ended, so it is no wider than checked above.
    EXPECT_EQ(img.pixel(5, h / 2), grey);
    EXPECT_EQ(img.pixel(w / 2, h / 2), grey);
}

TEST(Main, KeepsTheSplashUpWhileWaitingThenShowsTheLoadedWindow)
{
    QTemporaryDir dir;
    ScriptedMessages messages;
    FakeClock clock;
    bool splashShownWhileWaiting = true;
    bool windowHiddenWhileWaiting = true;
    clock.onSleep = [&] {
        bool splash = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<SplashWindow*>(w) && w->isVisible())
                splash = true;
        // The flags start true and are only ever combined with "and", so one wrong moment during
        // the wait stays recorded.
        splashShownWhileWaiting = splashShownWhileWaiting && splash;
        // The window must already exist and show its port while the splash waits, which means that
        // loading comes before the wait. The null check comes first because the hook may run with
        // no window set.
        windowHiddenWhileWaiting = windowHiddenWhileWaiting && gMainForm && !gMainForm->isVisible()
            && gMainForm->statusPanelText(2) == QStringLiteral("COM 1");
    };

    auto window = Main(dir.path(), clock);

    ASSERT_NE(window, nullptr);
    EXPECT_EQ(gMainForm, window.get());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->m_AppPath, dir.path());
    // This also proves that the hook ran; without a sleep the two flags below would still hold
    // their starting values.
    EXPECT_EQ(total(clock.sleeps), kSplashMinimum);  // the fake load took no time
    EXPECT_TRUE(splashShownWhileWaiting);
    EXPECT_TRUE(windowHiddenWhileWaiting);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<SplashWindow*>(w) && w->isVisible());
    window->markSaved();
}

} // namespace
} // namespace vandrel::test
