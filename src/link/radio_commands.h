#pragma once
// The radio commands of the main window: the four transfers and the port
// command, over the real serial port and clock (or any given ones).
//
// The main window keeps one RadioCommands for its life and calls
//   mnuRead_Click       -> read(image, m_CommPort)
//   mnuWrite_Click      -> write(image, m_CommPort)
//   mnuReadEmbed_Click  -> readEmbedded(image, m_CommPort)
//   mnuWriteEmbed_Click -> writeEmbedded(image, m_CommPort)
//   mnuPort_Click       -> if (choosePort(m_CommPort)) panel 2 := portStatusText(m_CommPort)
// Each runs to its end on the calling (UI) thread; the only windows shown are
// the message boxes (through showMessage), the band question and the
// progress window, in which nothing but painting happens meanwhile.

#include "image/profile_store.h"
#include "link/progress_window.h"
#include "link/protocol/radio_link.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace vandrel {

struct RadioCommandHooks {
    std::function<void()> closeCellEditors;          // CloseCellEditors
    std::function<void()> decodeImageToControls;     // after a good Read; may throw
    std::function<void()> encodeControlsToImage;     // before a Write
    std::function<void(std::array<Byte, 16>&)> makeTimestamp;   // empty: MakeTimestampID(stamp, 16, localNow())
    std::function<void(const QString&)> setCaption;  // the main window's caption
    std::function<void()> enableFileClose;           // mnuFileClose enabled
};

// TransferUi over the main window: messages through showMessage, a fresh
// ProgressWindow per transfer, the wait cursor.
class QtTransferUi final : public TransferUi {
public:
    QtTransferUi(QWidget* mainWindow, RadioCommandHooks hooks);
    ~QtTransferUi() override;

    void closeCellEditors() override;
    void repaintMainWindow() override;
    void setBusyCursor(bool busy) override;
    void setCaption(const std::string& caption) override;
    void enableFileClose() override;
    void message(const std::string& text, const std::string& title, LinkIcon icon) override;
    bool askYesNo(const std::string& text, const std::string& title) override;
    void openProgress(const std::string& windowCaption, const std::string& label, int maximum) override;
    void setProgress(int value) override;
    void repaintProgress() override;
    void closeProgress() override;

    // The window of the running transfer, or null.
    ProgressWindow* progressWindow() const { return m_progress.get(); }
    // Tests watch each window a transfer opens.
    std::function<void(ProgressWindow&)> onProgressOpened;

private:
    QPointer<QWidget> m_mainWindow;
    RadioCommandHooks m_hooks;
    std::unique_ptr<ProgressWindow> m_progress;
    bool m_busy = false;
};

class RadioCommands {
public:
    // The real port: deviceForPort maps COM 1..16 to a device name
    // (portDeviceName with the settings file, in the program).
    RadioCommands(QWidget* mainWindow, std::function<QString(int)> deviceForPort, RadioCommandHooks hooks);
    // The same with portDeviceName over the settings file, which must outlive this.
    RadioCommands(QWidget* mainWindow, const ProfileStore& settings, RadioCommandHooks hooks);
    // Any port and clock, for tests and other transports. Both must outlive this.
    RadioCommands(QWidget* mainWindow, SerialPort& port, Clock& clock, RadioCommandHooks hooks);
    ~RadioCommands();

    TransferResult read(CodeplanImage& image, int commPort);
    TransferResult write(CodeplanImage& image, int commPort);
    TransferResult readEmbedded(CodeplanImage& image, int commPort);
    TransferResult writeEmbedded(CodeplanImage& image, int commPort);
    bool choosePort(int& commPort);

    RadioLink& link() { return *m_link; }
    QtTransferUi& ui() { return *m_ui; }

private:
    QWidget* m_mainWindow;
    std::unique_ptr<SerialPort> m_ownPort;
    std::unique_ptr<Clock> m_ownClock;
    std::unique_ptr<QtTransferUi> m_ui;
    std::unique_ptr<RadioLink> m_link;
};

} // namespace vandrel
