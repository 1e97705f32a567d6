// Time of a paste into the embedded-information editor that ends far past
// its limit (6.6 MB of text, Ctrl+V), which is undone with a warning, and
// of typing one character, on the shown editor.
//
//   vandrel_bench_embed [runs]   (default 5; the average shown)

#include "platform/message_box.h"
#include "reports/frm_embed.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace vandrel;

namespace {

// Average milliseconds of body over runs.
double averageMs(int runs, const std::function<void()>& body)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runs; ++i)
        body();
    return double(t.nsecsElapsed()) / 1e6 / runs;
}

void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &up);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    int messages = 0;
    setMessageResponder([&](const Message&) { ++messages; return MsgAnswer::Ok; });

    frmEmbed editor({}, QString(100, QLatin1Char('b')));
    editor.show();
    editor.rtxtbEmbed->setFocus();
    editor.rtxtbEmbed->moveCursor(QTextCursor::End);
    QApplication::processEvents();

    QApplication::clipboard()->setText(QString(3'300'000, QLatin1Char('p')));
    const double paste = averageMs(runs, [&] {
        press(editor.rtxtbEmbed, Qt::Key_V, Qt::ControlModifier, {});
        QApplication::processEvents();
    });
    const double typing = averageMs(runs * 20, [&] {
        press(editor.rtxtbEmbed, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        press(editor.rtxtbEmbed, Qt::Key_Backspace, Qt::NoModifier, {});
        QApplication::processEvents();
    });
    std::printf("paste of 6.6 MB past the limit: %.2f ms (%d warnings)\n", paste, messages);
    std::printf("one character typed and taken back: %.3f ms\n", typing);
    return 0;
}
