// Wall and processor time of the four radio transfers at 9600 baud: the real
// QSerialPort on a pseudo-terminal, the progress window on screen, the
// simulated radio paced at line speed at the other end. Each wall time is
// set beside the floor that the protocol's own waits and the bytes on the
// line give. Processor time is the program's: every thread of the process
// (the UI thread, Qt's X connection and paint threads) but the simulated
// radio's.
//
//   vandrel_bench_transfers [rounds]     (default 3; the median is shown)
// on the platform QT_QPA_PLATFORM names (offscreen when unset; xcb draws on
// the X display DISPLAY names).

#include "line_radio.h"
#include "paced_port.h"

#include "link/radio_commands.h"
#include "link/real_serial_port.h"
#include "link/protocol/memory_map.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace vandrel;
using namespace std::chrono;

namespace {

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double wallSeconds() { return duration<double>(steady_clock::now().time_since_epoch()).count(); }

// The shortest a transfer can take by the protocol's rules against a radio
// that answers at once: every fixed wait, each poll loop ending one 20 ms
// step after its reply is in (a reply that is still on the line at the
// first check costs a second step), and every byte the program sends at
// 12 bits a byte. Replies travel while the program waits, so only the
// program's own bytes add to the waits.
struct Floor {
    double read, write, readEmbedded, writeEmbedded;
};

Floor protocolFloor()
{
    const double B = duration<double, std::milli>(bench::kByteTime).count();
    const double open = 80;
    const double read = open + (80 + 4 * B + 40 + 10)          // "rEAD", ack in the 2nd poll step, 10 ms take
                        + kReadBlockCount * (10 + 4 * B + 40 + 10)   // request, 12-byte reply in the 2nd step, take
                        + (4 * B + 50);                        // read end
    const double write = open + (80 + 5 * B + 40 + 10) + 20    // "wRITE", identity, the 20 ms before the blocks
                         + kWriteBlockCount * (12 * B + 20 + 20)     // block, 20 ms, ack in the 1st step
                         + (12 * B + 50 + 20);                 // end frame, 50 ms, "OK" in the 1st step
    const double readEmbedded = open + (80 + 4 * B + 20 + 20)  // "rEAD", 20 ms more, ack in the 1st step
                                + kReadEmbeddedBlockCount * (10 + 4 * B + 40) + (4 * B + 50);
    const double writeEmbedded = open + (80 + 5 * B + 40 + 10) + 20
                                 + kWriteEmbeddedBlockCount * (12 * B + 40)   // ack in the 2nd step
                                 + (12 * B + 50);              // final reply taken at once
    return {read / 1000, write / 1000, readEmbedded / 1000, writeEmbedded / 1000};
}

// The real clock, noting how much longer than asked each sleep lasted.
class OversleepClock final : public Clock {
public:
    Duration now() const override { return m_inner.now(); }
    void sleep(Duration d) override
    {
        const Duration start = m_inner.now();
        m_inner.sleep(d);
        m_over += (m_inner.now() - start) - d;
    }
    double takeOversleepSeconds()
    {
        const double s = duration<double>(m_over).count();
        m_over = Duration::zero();
        return s;
    }

private:
    SteadyClock m_inner;
    Duration m_over{};
};

struct Run {
    double wall;
    double cpu;          // the program's threads
    double uiCpu;        // the UI thread alone
    double oversleep;
    TransferResult result;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    bench::LineRadio radio;
    if (!radio.ok()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    setMessageResponder([](const Message& m) {
        return m.buttons == MsgButtons::YesNo || m.buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes : MsgAnswer::Ok;
    });
    const QString device = radio.slaveName();
    RealSerialPort real([device](int) { return device; });
    bench::PacedPort port(real, bench::kByteTime);
    OversleepClock clock;
    RadioCommandHooks hooks;
    hooks.setCaption = [](const QString&) {};
    RadioCommands commands(nullptr, port, clock, hooks);

    CodeplanImage image;
    using Body = std::function<TransferResult()>;
    struct Item {
        const char* name;
        Body body;
        double floor;
        std::vector<Run> runs;
    };
    const Floor floor = protocolFloor();
    std::vector<Item> items = {
        {"Read", [&] { return commands.read(image, 1); }, floor.read, {}},
        {"Write", [&] {
             radio.withRadio([&](test::SimulatedRadio& r) {
                 const auto& b = image.m_BandLimits;
                 r.setBand(b[0] | b[1] << 8, b[2] | b[3] << 8);
                 return 0;
             });
             return commands.write(image, 1);
         }, floor.write, {}},
        {"Read Embedded Info", [&] { return commands.readEmbedded(image, 1); }, floor.readEmbedded, {}},
        {"Write Embedded Info", [&] { return commands.writeEmbedded(image, 1); }, floor.writeEmbedded, {}},
    };
    for (int round = 0; round < rounds; ++round) {
        for (Item& item : items) {
            app.processEvents();
            clock.takeOversleepSeconds();
            const double w0 = wallSeconds(), c0 = threadCpuSeconds(), p0 = processCpuSeconds() - radio.cpuSeconds();
            const TransferResult r = item.body();
            item.runs.push_back({wallSeconds() - w0, processCpuSeconds() - radio.cpuSeconds() - p0,
                                 threadCpuSeconds() - c0, clock.takeOversleepSeconds(), r});
        }
    }

    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("%-20s %9s %9s %7s %8s %9s %9s %12s\n", "transfer", "wall s", "floor s", "ratio", "cpu s", "cpu/wall",
                "ui/wall", "oversleep s");
    int failed = 0;
    for (Item& item : items) {
        std::sort(item.runs.begin(), item.runs.end(), [](const Run& a, const Run& b) { return a.wall < b.wall; });
        const Run& m = item.runs[item.runs.size() / 2];
        bool ok = std::all_of(item.runs.begin(), item.runs.end(),
                              [](const Run& r) { return r.result == TransferResult::Success; });
        failed += !ok;
        std::printf("%-20s %9.3f %9.3f %7.3f %8.3f %8.2f%% %8.2f%% %12.3f%s\n", item.name, m.wall, item.floor,
                    m.wall / item.floor, m.cpu, 100.0 * m.cpu / m.wall, 100.0 * m.uiCpu / m.wall, m.oversleep,
                    ok ? "" : "  (a run failed)");
    }
    std::printf("median of %d rounds; floor = protocol waits + program's bytes at 9600 baud, 12 bits a byte;\n"
                "cpu = all the program's threads, ui = the UI thread alone;\n"
                "oversleep = how much longer than asked the protocol's sleeps lasted\n",
                rounds);
    return failed ? 1 : 0;
}
