#pragma once
// Moves the codeplan between the image, the editing controls and the data
// file: the image decoder and the settings encoder over the real controls,
// the control steps of the factory reset, the File commands and the
// recent-file menu.
//
// The controller holds no state of the codeplan itself; it works on what the
// main window owns (image, editors, caption, flags, menu items, settings
// file), handed over once as a CodeplanWiring.

#include <QString>

#include <array>
#include <cstdint>

class QAction;
class QLabel;
class QWidget;

namespace vandrel {

class ChannelEditor;
class EditorHost;
class FunctionPanels;
class MainWindow;
class ProfileStore;

struct CodeplanWiring {
    QWidget* window = nullptr;     // its caption carries the file state
    EditorHost* host = nullptr;    // the image, closeCellEditors
    ChannelEditor* channels = nullptr;
    FunctionPanels* panels = nullptr;
    QWidget* Picture1 = nullptr;   // hidden while the controls are written or read
    QLabel* lblID = nullptr;
    QLabel* lblVer = nullptr;
    QAction* mnuFileClose = nullptr;
    std::array<QAction*, 5> mnuRecentFile{}; // items 1..4; [0] unused
    QAction* seperator4 = nullptr;
    ProfileStore* settings = nullptr;
    // File state.
    QString* m_FileName = nullptr;
    const QString* m_AppPath = nullptr;
    bool* DataSaved = nullptr;
    bool* DataChanged = nullptr;
    std::int16_t* m_CloseCancelled = nullptr;
};

class CodeplanController {
public:
    explicit CodeplanController(const CodeplanWiring& wiring);

    // Everything the controller needs of a main window whose editors are built.
    static CodeplanWiring wiringFor(MainWindow& window, ChannelEditor& channels, FunctionPanels& panels);
    // The same with the window's own editors (m_ChannelEditor, m_FunctionPanels).
    static CodeplanWiring wiringFor(MainWindow& window);

    // Image -> controls. On a stored value no control can show it stops,
    // shows "Data occur error in the Radio, please re-set." and returns false;
    // the controls written before keep their new values.
    bool DecodeImageToControls();
    // Controls -> image. Never fails; a value that cannot be stored is skipped.
    void EncodeControlsToImage();
    // The factory-default codeplan into the image and the controls. Sets no
    // flags.
    void ResetToDefaults();

    // File commands. The save commands return whether the file was written.
    void mnuFileOpen_Click();
    bool mnuFileSave_Click();
    bool mnuFileSaveAs_Click();
    void mnuFileClose_Click();
    // By value: the close it may run first saves, which changes m_FileName,
    // the very member the callers pass.
    void OpenDataFile(QString path);

    // The unsaved-data question when the main window closes: false when the
    // window must stay open (Cancel, or Yes and the save did not happen).
    bool QueryUnsavedOnUnload();

    void RefreshRecentFileMenu();
    void mnuRecentFile_Click(int Index);

    // The texts of the radio-record labels from the image.
    void DecodeRadioID();
    void ShowRadioVersion();
    // m_RadioID := 0.
    void ClearRadioID();

    // Caption forms of the file state.
    static QString captionForFile(const QString& path);
    QString caption() const;

private:
    void setCaption(const QString& text);
    void markSaved();
    bool writeFile(const QString& failureText);
    // Asks the unsaved-data question: Cancel, or Yes with no save, gives false.
    bool saveOrDiscardUnsaved();
    void hideFrequencyEditors();
    void showDecodeError();

    CodeplanWiring m;
};

} // namespace vandrel
