#pragma once
// The random user: from a timer, one step at a time, it clicks, types and
// picks menu commands on whatever window is in front (a popup, the modal
// dialog or message box, or one of the program's windows). The timer is
// armed anew before each step, so the steps go on inside the nested event
// loops that a step opens; no input goes in while a transfer runs.

#include "app/start_up.h"
#include "input.h"
#include "radio_moods.h"
#include "rng.h"
#include "step_log.h"
#include "watchdog.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QTimer;
class QWidget;

namespace vandrel {
class MainWindow;
}

namespace vandrel::monkey {

struct Key;

struct Options {
    std::uint64_t seed = 0;
    double seconds = 60;
    long maxSteps = 0;    // when set, the run ends after so many steps rather than seconds
    int stepMs = 10;
    // No paste keys, middle clicks or Paste items in windows of this class
    // ("*": any window); for local runs that step round a known fault.
    QString noPasteIn;
};

class Driver : public QObject {
    Q_OBJECT
public:
    Driver(const Options& options, const QString& programFolder, Rng& rng, StepLog& log, Watchdog& watchdog,
           PtyRadio& radio);
    ~Driver() override;

    // Starts the program as main() does, then the steps.
    void start();
    // One line of figures for the end of the run.
    std::string summary() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    void runTick();
    void runStep();
    void step();
    void windDown();
    void finish();
    void restartProgram();
    void updateTransfer();
    bool timeUp() const;
    bool settled() const;

    // Steps by the kind of window in front.
    void onMenu(QWidget* menu);
    void onPopup(QWidget* popup);
    void onMessageBox(QWidget* box);
    void onWindow(QWidget* window);

    // Single actions, each logged as the step.
    void clickAt(QWidget* window, QPoint at, Qt::MouseButton button, const char* what = "click");
    void clickSomewhere(QWidget* window, Qt::MouseButton button, const char* what = "click");
    void pressKey(QWidget* window, const Key& key);
    void pressRandomKey(QWidget* window);
    void typeText(QWidget* window);
    void clickMenuTitle();
    void changeClipboard();
    void resizeMainWindow();

    QWidget* pickWindow();
    bool pasteAllowed(const QWidget* window) const;
    QPoint pointIn(QWidget* window);
    // A transfer runs for seconds at the radio's speed: one in so many
    // steps at most, so that most of the run is spent on the editors.
    bool transferAllowed() const { return m_steps - m_lastTransferStep >= kTransferSpacing; }
    QPoint pointAvoidingTransfers(QWidget* window);
    bool keyStartsTransfer(QWidget* window, const Key& key) const;
    void activate(QWidget* window);
    void logStep(const std::string& what);

    Options m_opt;
    QString m_programFolder;
    Rng& m_rng;
    StepLog& m_log;
    Watchdog& m_watchdog;
    PtyRadio& m_radio;
    Input m_input;
    SystemStartClock m_clock;
    std::unique_ptr<MainWindow> m_window;
    QTimer* m_beat = nullptr;
    QTimer* m_tick = nullptr;
    QElapsedTimer m_elapsed;

    static constexpr long kTransferSpacing = 600;
    long m_steps = 0;
    long m_lastTransferStep = -kTransferSpacing;
    std::vector<int> m_stepLevels;   // event-loop level of each running step
    bool m_winding = false;
    int m_windTicks = 0;
    int m_waitedForScreen = 0;
    bool m_finished = false;
    QPointer<QWidget> m_progress;
    bool m_progressShown = false;
    bool m_busyCursor = false;
    quint64 m_nextSerial = 1;

    int m_restarts = 0;
    int m_transfers = 0;
    int m_messages = 0;
    std::set<std::string> m_messageTexts;
    std::set<std::string> m_windowsSeen;
};

} // namespace vandrel::monkey
