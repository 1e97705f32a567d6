#pragma once
// The main window frmMain: menus, toolbar, status bar, the scrolling canvas
// with the frames of both views, and the file-state variables. Editors plug
// into the frames and reach the window through EditorHost.
//
// Construction builds the window as designed; Form_Load() then runs the
// load (image, set-up, settings, defaults, channel view). Tests construct
// and load a window on a temporary program folder.

#include "app/caption_skin.h"
#include "app/scroll_layout.h"
#include "editors/editor_host.h"
#include "image/codeplan_image.h"
#include "image/profile_store.h"
#include "reports/print_command.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QTimer;
class QToolBar;

namespace vandrel {

class ChannelEditor;
class Clock;
class CodeplanController;
class RadioCommands;
class SerialPort;
class FunctionPanels;
class HelpWindow;
class PassingFocus;

class MainWindow : public QMainWindow, public EditorHost {
    Q_OBJECT
public:
    // appPath: the program's folder, which holds "Vandrel.ini" and "Vandrel.hlp".
    explicit MainWindow(const QString& appPath, QWidget* parent = nullptr);
    // With a settings store of the caller's (null: "Vandrel.ini" in appPath).
    MainWindow(const QString& appPath, std::unique_ptr<ProfileStore> settingsFile, QWidget* parent = nullptr);
    ~MainWindow() override;

    // EditorHost
    CodeplanImage& image() override { return m_Image; }
    void markModified() override;
    void closeCellEditors() override;
    void CloseCellEditors() { closeCellEditors(); }
    int selectCallPosition() override;
    void selCallModeChanged(int mode) override;
    // DataChanged := false, DataSaved := true.
    void markSaved();

    // Life cycle.
    void Form_Load();
    void InitMainWindow();
    void DetectDecimalSeparator();
    // Cancel set to 1 keeps the window open.
    void Form_Unload(std::int16_t& Cancel);
    void Form_Resize();

    // Codeplan reset and the pieces of the load that other commands share.
    void ResetToDefaults();
    void RefreshRecentFileMenu();
    void InitEmbedFontDefaults();

    // Frame helpers.
    void ApplyWindowSkin(QMainWindow* form, cNeoCaption& skin);
    void SetComboWidth(QComboBox* oComboBox, int lWidth);
    void MovePic();

    // Menu commands.
    void mnuFileOpen_Click();
    void mnuFileClose_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFilePrint_Click();
    void mnuRecentFile_Click(int Index);
    void mnuFileExit_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuChannel_Click();
    void mnuFunc_Click();
    void mnuRead_Click();
    void mnuWrite_Click();
    void mnuEmbed_Click();
    void mnuReadEmbed_Click();
    void mnuWriteEmbed_Click();
    void mnuPort_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    void mnuHelpAbout_Click();

    // Toolbar: Button is the button's key ("Open", "ChanWin", ...).
    void tbToolBar_ButtonClick(const QString& Button);

    void HScroll1_Change();
    void VScroll1_Change();

    // Clicks on the background only commit an open cell editor.
    void Form_Click();
    void Picture1_Click();
    void fraChannel_Click();
    void fraModel_Click();
    void fraRadio_Click();
    void fraScan_Click();
    void fraKeyProgram_Click();
    void fraResetTime_Click();
    void fraSelCall_Click();
    void fraTTS_Click();
    void fraFive_Click();
    void fraPatrol_Click();
    void sbStatusBar_Click();

    // The settings file "Vandrel.ini" in the program folder.
    ProfileStore& settingsFile() { return *m_SettingsFile; }
    QString settingsFilePath() const;
    QString helpFilePath() const;

    // Status-bar panels 1..4.
    void setStatusPanelText(int panel, const QString& text);
    QString statusPanelText(int panel) const;

    // Toolbar button by position 1..13 (separators included) or by key.
    QAction* toolbarButton(int position) const;
    QAction* toolbarButton(const QString& key) const;

    // The help window, created on first use.
    HelpWindow* helpWindow();

    // Canvas place and size in twips (relative to the form's client area,
    // toolbar included).
    double canvasLeftTwips() const { return m_canvasLeft; }
    double canvasTopTwips() const { return m_canvasTop; }
    void setCanvasSizeTwips(double width, double height);
    double canvasWidthTwips() const { return m_canvasWidth; }
    double canvasHeightTwips() const { return m_canvasHeight; }
    // Toolbar and status-bar heights in twips as the layout rules use them.
    double toolbarHeightTwips() const;
    double statusBarHeightTwips() const;
    const ScrollLayout& scrollLayout() const { return m_scroll; }

    // State of the codeplan and its file.
    CodeplanImage m_Image;
    QString m_AppPath;
    QString m_FileName;
    bool DataSaved = true;
    bool DataChanged = false;
    std::int16_t m_CommPort = 1;
    std::int16_t m_CurrentView = 1;   // 1 channel view, 2 function view
    std::int16_t m_CloseCancelled = 0;
    QString m_WideBandLabel;
    QString m_NarrowBandLabel;
    std::unique_ptr<cNeoCaption> m_Skin;

    // The editors in the frames, made by the window set-up (owned by the window).
    ChannelEditor* m_ChannelEditor = nullptr;
    FunctionPanels* m_FunctionPanels = nullptr;
    // Decoder, encoder, factory reset, File commands and recent-file menu.
    std::unique_ptr<CodeplanController> m_Codeplan;
    // The reports chosen in the last print dialog.
    PrintChoices m_PrintChoices;

    // The four transfers and the port command, over the port that the
    // settings file maps, or over the given port and clock (both must
    // outlive the window).
    RadioCommands& radio();
    void useRadioPort(SerialPort& port, Clock& clock);

    // Menus and items.
    QMenu* mnuFile = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* sepRecentTop = nullptr;  // hidden, never shown
    std::array<QAction*, 5> mnuRecentFile{};  // items 1..4; [0] is unused (null)
    QAction* seperator4 = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditCopy = nullptr;
    QAction* mnuEditPaste = nullptr;
    QMenu* mnuOption = nullptr;
    QAction* mnuChannel = nullptr;
    QAction* mnuFunc = nullptr;
    QMenu* mnuOperate = nullptr;
    QAction* mnuRead = nullptr;
    QAction* mnuWrite = nullptr;
    QMenu* mnuEmbedInfo = nullptr;
    QAction* mnuEmbed = nullptr;
    QAction* mnuReadEmbed = nullptr;
    QAction* mnuWriteEmbed = nullptr;
    QAction* sep9 = nullptr;
    QAction* mnuWriteID = nullptr;
    QMenu* mnuComm_Port = nullptr;
    QAction* mnuPort = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuHelpSearchForHelpOn = nullptr;
    QAction* mnuHelpAbout = nullptr;

    QToolBar* tbToolBar = nullptr;
    QStatusBar* sbStatusBar = nullptr;
    std::array<QLabel*, 5> sbPanels{};  // panels 1..4; [0] is unused (null)

    // The canvas and everything on it.
    QWidget* Picture1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QFrame* fraVHscroll = nullptr;
    QPushButton* Command1 = nullptr;  // focus sink, off the visible area
    QLabel* PicCaption = nullptr;
    QLabel* PicBorder = nullptr;

    QGroupBox* fraModel = nullptr;
    QGroupBox* fraRadioMcuInfo = nullptr;
    QGroupBox* fraChannel = nullptr;
    QGroupBox* fraRadio = nullptr;
    QGroupBox* fraScan = nullptr;
    QGroupBox* fraKeyProgram = nullptr;
    QGroupBox* fraManulSwitch = nullptr;
    QGroupBox* fraResetTime = nullptr;
    QGroupBox* fraSelCall = nullptr;
    QGroupBox* fraTTS = nullptr;
    QGroupBox* fraFive = nullptr;
    QGroupBox* fraPatrol = nullptr;

    // "Radio Record": the radio's ID and firmware version.
    QLabel* lblIDText = nullptr;
    QLabel* lblID = nullptr;
    QLabel* lblVerText = nullptr;
    QLabel* lblVer = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createCanvas();
    QGroupBox* createFrame(const char* name, const QString& caption, int left, int top, int width,
                           int height);
    void placeCanvas();
    void applyScrollLayout();
    void updateClock();
    // The editors inside the frames (main_window_editors.cpp).
    void setupEditors();
    void commitEditors();
    void showHelp(bool index);
    // The view switch: the focus leaves the frames being hidden for the
    // focus button, and comes back to where it was in the view being shown.
    void leaveView(std::initializer_list<QGroupBox*> frames, QPointer<QWidget>& focusKept);
    void enterView(QPointer<QWidget>& focusKept);

    void createRadioCommands();

    std::unique_ptr<ProfileStore> m_SettingsFile;
    SerialPort* m_radioPort = nullptr;
    Clock* m_radioClock = nullptr;
    std::unique_ptr<RadioCommands> m_Radio;  // after the settings file: it reads the port map
    std::array<QAction*, 14> m_toolButtons{};  // positions 1..13
    QWidget* m_client = nullptr;               // central widget under the toolbar
    QTimer* m_clock = nullptr;
    HelpWindow* m_helpWindow = nullptr;
    PassingFocus* m_passingFocus = nullptr;
    QPointer<QWidget> m_channelViewFocus, m_functionViewFocus;
    ScrollLayout m_scroll;
    double m_canvasLeft = 0, m_canvasTop = 0;
    double m_canvasWidth = 0, m_canvasHeight = 0;
    bool m_closingEditors = false;
    bool m_inResize = false;
};

// The one main window, set by Main and never cleared.
extern MainWindow* gMainForm;

} // namespace vandrel
