// Time to decode the codeplan image into every editing control of the main
// window, and to encode the controls back, on the loaded and shown window.
// "with repaint" adds the event processing that follows, in which the
// changed controls are drawn.
//
//   vandrel_bench_codeplan [runs]   (default 50; median and slowest shown)

#include "app/codeplan_controller.h"
#include "app/main_window.h"
#include "editors/channel_editor.h"
#include "editors/function_panels.h"
#include "image/channel_record.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vandrel;

namespace {

struct Stats {
    double median, slowest;
};

Stats measure(int runs, const std::function<void()>& body)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        body();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    int messages = 0;
    setMessageResponder([&](const Message&) { ++messages; return MsgAnswer::Ok; });
    QTemporaryDir folder;
    MainWindow window(folder.path());
    window.Form_Load();
    window.show();
    app.processEvents();
    CodeplanController controller(CodeplanController::wiringFor(window));
    controller.ResetToDefaults();
    app.processEvents();

    // Decoding the same image twice changes no control, and an unchanged
    // control costs almost nothing; so each decode alternates between the
    // factory codeplan and one in which every function list, every channel
    // frequency and both channel boxes differ.
    CodeplanImage images[2] = {window.m_Image, window.m_Image};
    FunctionPanels& panels = *window.m_FunctionPanels;
    ChannelEditor& channels = *window.m_ChannelEditor;
    auto other = [](QComboBox* box) {
        if (box && box->count() > 1)
            box->setCurrentIndex((box->currentIndex() + 1) % box->count());
    };
    std::for_each(panels.cboRadio.begin(), panels.cboRadio.end(), other);
    std::for_each(panels.cboScan.begin(), panels.cboScan.end(), other);
    std::for_each(panels.cboKey.begin(), panels.cboKey.end(), other);
    for (int row = 1; row <= int(kChannelCount); ++row) {
        for (int col : {kColRxFreq, kColTxFreq})
            if (QTableWidgetItem* item = channels.gridChannel->item(row, col))
                item->setText(QString::asprintf("%03d.12500", 440 + row));
        if (QCheckBox* box = channels.chkTx[row - 1])
            box->setChecked(!box->isChecked());
    }
    controller.EncodeControlsToImage();
    images[1] = window.m_Image;
    if (images[1] == images[0])
        std::printf("warning: the second codeplan equals the first\n");
    int next = 0;
    auto decode = [&] {
        window.m_Image = images[next];
        next ^= 1;
        controller.DecodeImageToControls();
    };
    auto encode = [&] { controller.EncodeControlsToImage(); };
    const Stats d = measure(runs, decode);
    const Stats dr = measure(runs, [&] { decode(); app.processEvents(); });
    // Encode after a decode each time, so the controls always hold a fresh codeplan.
    std::vector<double> encodes;
    for (int i = 0; i < runs; ++i) {
        decode();
        encodes.push_back(measure(1, encode).median);
    }
    std::sort(encodes.begin(), encodes.end());
    const Stats e{encodes[encodes.size() / 2], encodes.back()};
    const Stats er = measure(runs, [&] { decode(); app.processEvents(); encode(); app.processEvents(); });
    std::printf("%-8s %10s %10s %18s\n", "step", "median ms", "max ms", "with repaint ms");
    std::printf("%-8s %10.2f %10.2f %18.2f\n", "decode", d.median, d.slowest, dr.median);
    std::printf("%-8s %10.2f %10.2f %18.2f  (decode and encode)\n", "encode", e.median, e.slowest, er.median);
    std::printf("%d runs each, main window loaded and shown\n", runs);
    if (messages)
        std::printf("(%d messages were shown during the runs)\n", messages);
    return 0;
}
