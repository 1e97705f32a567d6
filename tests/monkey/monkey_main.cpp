// The random-input run: the real program, driven by a seeded random user,
// on the X display of the environment. See scripts/monkey.
//
//   MONKEY_SEED            seed of the run (default: a new one, printed)
//   MONKEY_SECONDS         how long to give input (default 60)
//   MONKEY_STEPS           stop after this many steps instead of a time
//   MONKEY_STEP_MS         pause between steps (default 10)
//   MONKEY_HANG_SECONDS    longest pause of the event loop outside a transfer (default 5)
//   MONKEY_TRANSFER_SECONDS  the same during a transfer (default 90)
//   MONKEY_WORK_DIR        folder for everything the run writes (default: a new temporary one)
//   MONKEY_NO_PASTE        no paste keys, middle clicks or Paste items in windows of
//                          this class ("*": anywhere); for local runs that step
//                          round a known fault
// Exit status: 0 done, 3 the program stopped answering, 2 the run could not
// start; a crash or a sanitizer report ends it with the sanitizer's status.

#include "driver.h"
#include "radio_moods.h"
#include "sandbox.h"
#include "step_log.h"
#include "watchdog.h"

#include <QApplication>
#include <QDir>
#include <QFont>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace {

double envNumber(const char* name, double fallback)
{
    const char* v = std::getenv(name);
    if (!v || !*v)
        return fallback;
    char* end = nullptr;
    const double d = std::strtod(v, &end);
    return end && *end == '\0' ? d : fallback;
}

vandrel::monkey::StepLog* gLog = nullptr;
std::map<std::string, int>* gWarnings = nullptr;

// Qt's warnings go into the step log where they happened, and are counted.
void onQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const std::string text = message.toStdString();
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", text.c_str());
        std::abort();
    }
    // Font fallbacks that the fonts of the machine lack say so on every text layout.
    if (type == QtDebugMsg || type == QtInfoMsg || message.trimmed().startsWith(QLatin1String("OpenType support missing")))
        return;
    if (gLog)
        gLog->note("  Qt: " + text);
    if (gWarnings)
        ++(*gWarnings)[text.substr(0, 160)];
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vandrel::monkey;
    Options opt;
    if (const char* s = std::getenv("MONKEY_SEED"); s && *s)
        opt.seed = std::strtoull(s, nullptr, 10);
    else
        opt.seed = std::random_device{}();
    opt.seconds = envNumber("MONKEY_SECONDS", 60);
    opt.maxSteps = long(envNumber("MONKEY_STEPS", 0));
    opt.stepMs = int(envNumber("MONKEY_STEP_MS", 10));
    opt.noPasteIn = QString::fromLocal8Bit(qgetenv("MONKEY_NO_PASTE"));
    const auto hang = std::chrono::milliseconds(long(envNumber("MONKEY_HANG_SECONDS", 5) * 1000));
    const auto transferHang = std::chrono::milliseconds(long(envNumber("MONKEY_TRANSFER_SECONDS", 90) * 1000));

    QString work = QString::fromLocal8Bit(qgetenv("MONKEY_WORK_DIR"));
    if (work.isEmpty()) {
        QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/vandrel-monkey-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("monkey: no temporary folder");
            return 2;
        }
        work = QString::fromLocal8Bit(pattern);
    }
    Sandbox sandbox(work);
    PtyRadio radio;
    if (!radio.ok()) {
        std::fprintf(stderr, "monkey: no pseudo-terminal for the radio\n");
        return 2;
    }
    Rng rng(opt.seed);
    sandbox.prepare(QString::fromStdString(radio.slaveName()), QStringLiteral(VANDREL_HELP_FILE), rng);
    StepLog log(QDir(work).filePath(QStringLiteral("steps.log")).toStdString(), opt.seed, 60);
    gLog = &log;
    std::map<std::string, int> warnings;
    gWarnings = &warnings;
    std::printf("monkey: seed %llu, %g s, work folder %s\n", static_cast<unsigned long long>(opt.seed), opt.seconds,
                work.toLocal8Bit().constData());
    std::fflush(stdout);

    qInstallMessageHandler(onQtMessage);
    QApplication app(argc, argv);
    // As main() sets it.
    QFont controls(QStringLiteral("Arial"));
    controls.setPointSizeF(8.25);
    QApplication::setFont(controls);

    int rc = 0;
    {
        Watchdog watchdog(log, hang, transferHang, [&radio] { return radio.lastHeardMs(); });
        watchdog.installDeathReports();
        sandbox.installSeams(rng, log);
        Driver driver(opt, sandbox.programFolder(), rng, log, watchdog, radio);
        driver.start();
        rc = app.exec();
        log.note("done: " + driver.summary());
        std::printf("monkey: seed %llu: %s\n", static_cast<unsigned long long>(opt.seed), driver.summary().c_str());
        sandbox.removeSeams();
    }
    int shown = 0;
    for (const auto& [text, count] : warnings)
        if (shown++ < 12)
            std::printf("monkey: Qt warned %dx: %s\n", count, text.c_str());
    gWarnings = nullptr;
    gLog = nullptr;
    return rc;
}
