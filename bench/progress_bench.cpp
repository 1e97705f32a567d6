// Processor time of the progress window alone, on the platform
// QT_QPA_PLATFORM names: its set-up (created, shown, on screen, first
// repaint), one step of the bar, and its unloading, as a Read drives it.
// The gap between steps lets the caches go cold as the protocol's waits do.
//
//   vandrel_bench_progress [runs] [gap ms]   (default 10 runs, 1 ms; median shown)
#include "link/progress_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace vandrel;

namespace {

double cpu()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont controls(QStringLiteral("Arial"));
    controls.setPointSizeF(8.25);
    QApplication::setFont(controls);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    const int gap = argc > 2 ? std::atoi(argv[2]) : 1;
    QWidget main;
    main.resize(800, 600);
    main.show();
    (void)QTest::qWaitForWindowExposed(&main);
    std::vector<double> opens, steps, closes;
    for (int r = 0; r < runs; ++r) {
        QTest::qWait(50);
        double c0 = cpu();
        auto w = std::make_unique<ProgressWindow>(&main);
        w->setPrgCaption("Reading data from the radio ...");
        w->setBarMaximum(505);
        w->move(main.frameGeometry().center() - w->rect().center());
        w->show();
        w->setWindowTitle("Read");
        w->waitUntilOnScreen();
        w->repaintNow();
        double c1 = cpu();
        for (int k = 0; k <= 101; ++k) {
            w->setPrgValue(5 * k);
            w->PrgChange();
            QThread::msleep(gap);
        }
        double c2 = cpu();
        w->hide();
        w.reset();
        double c3 = cpu();
        opens.push_back((c1 - c0) * 1e3);
        steps.push_back((c2 - c1) * 1e3 / 102);
        closes.push_back((c3 - c2) * 1e3);
    }
    auto med = [](std::vector<double> v) { std::sort(v.begin(), v.end()); return v[v.size() / 2]; };
    std::printf("set-up %.3f ms, step %.4f ms, unload %.3f ms of processor time (median of %d runs, %d ms between steps)\n",
                med(opens), med(steps), med(closes), runs, gap);
    return 0;
}
