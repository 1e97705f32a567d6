/*
 * Builds the main window and runs its life from loading to closing. The constructor makes the
 * widgets; Form_Load has to follow, as it creates the editors, reads the port and sets the first
 * view. Menu items and toolbar buttons meet in the same click handlers, and two of these swap the
 * channel and function views on one canvas. The canvas position and size are kept in twips and
 * become pixels when a widget is placed. An event filter turns client resizes into a new scroll
 * layout and clicks on free areas into closing the open cell editors. Closing passes through
 * Form_Unload, which can refuse.
 */
#include "app/main_window.h"

#include "app/about_dialog.h"
#include "app/codeplan_controller.h"
#include "app/artwork.h"
#include "app/comm_port_setting.h"
#include "app/help_window.h"
#include "app/modal_runner.h"
#include "app/passing_focus.h"
#include "app/settings_file.h"
#include "platform/twips.h"
#include "editors/channel_editor.h"
#include "editors/function_panels.h"
#include "link/radio_commands.h"
#include "platform/globals.h"
#include "platform/message_box.h"
#include "platform/return_key.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QAbstractItemView>

#include <utility>

namespace vandrel {

// The constructor does not set this pointer. The destructor clears it, but only when it points to
// the window being destroyed.
MainWindow* gMainForm = nullptr;

namespace {
// A twip is 1/1440 inch. At 96 dots per inch a pixel is 15 twips, so 280 is a little under 19
// pixels.
constexpr int kScrollBarThickness = 280;  // twips
constexpr int kCornerSize = 280;
const QString kNoCaptionDash = QStringLiteral("----------------");

// Runs one step of the load or unload; a step that fails is skipped.
template <typename Step>
void skipOnFailure(Step&& step)
{
    // Swallowing the exception lets the steps after this one still run. Whatever the step changed
    // before it threw stays changed, so callers set a default first where they need one.
    try {
        step();
    } catch (...) {
    }
}

// Height a bar has, or will have once the window is laid out.
int barHeight(const QWidget* w)
{
    // A bar that is hidden on purpose also takes the second path and reports its preferred height,
    // not 0.
    if (w->isVisible())
        return w->height();
    return w->sizeHint().height();
}
} // namespace

MainWindow::MainWindow(const QString& appPath, QWidget* parent)
    : MainWindow(appPath, nullptr, parent)
{
}

// A store passed in becomes the window's own. A null one, as the shorter constructor passes, is
// replaced by the settings file in the program's folder.
MainWindow::MainWindow(const QString& appPath, std::unique_ptr<ProfileStore> settingsFile, QWidget* parent)
    : QMainWindow(parent), m_AppPath(appPath), m_SettingsFile(std::move(settingsFile))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kProgramTitle);
    // The window's own font; the controls on the canvas use Arial.
    setFont(QFont(QStringLiteral("Times New Roman"), 9));
    if (!m_SettingsFile)
        m_SettingsFile = makeSettingsFile(settingsFilePath());

    // The order matters: createCanvas measures the status bar, and updateClock writes into the
    // status-bar panels, so both need createStatusBar to have run.
    createMenus();
    createToolBar();
    createStatusBar();
    createCanvas();
    m_passingFocus = new PassingFocus(this);
    letReturnPressFocusedButtons();

    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &MainWindow::updateClock);
    m_clock->start();
    // The timer fires for the first time after a second, so the date and time are filled in now.
    updateClock();
}

MainWindow::~MainWindow()
{
    // Nothing may watch the widgets while they go: the editors and this
    // window filter their events.
    delete m_passingFocus;
    m_passingFocus = nullptr;
    m_Radio.reset();
    m_Codeplan.reset();
    if (m_client) {
        // findChildren goes down through the whole tree below the client widget. The status bar is
        // not in that tree, so it is added by hand.
        QList<QObject*> watched{m_client};
        for (QObject* o : m_client->findChildren<QObject*>())
            watched << o;
        watched << sbStatusBar;
        for (QObject* o : watched) {
            // Qt ignores the removal of a filter that was never installed, so there is no need to
            // know which object is watched by whom.
            o->removeEventFilter(this);
            if (m_ChannelEditor)
                o->removeEventFilter(m_ChannelEditor);
            if (m_FunctionPanels)
                o->removeEventFilter(m_FunctionPanels);
        }
    }
    // takeCentralWidget hands ownership to the caller, hence the delete. The canvas, frames,
    // labels and scroll bars go with it, so their member pointers must not be used from here on.
    // The editors are deleted after the widgets they worked on.
    delete takeCentralWidget();
    delete m_FunctionPanels;
    m_FunctionPanels = nullptr;
    delete m_ChannelEditor;
    m_ChannelEditor = nullptr;
    // The program's window lives to the end; a window of a test may not.
    if (gMainForm == this)
        gMainForm = nullptr;
}

// ---------------------------------------------------------------- building

void MainWindow::createMenus()
{
    // Makes one menu item. An empty key leaves it without a shortcut and a null handler without a
    // reaction. The connection copies the member pointer, because the argument is gone by the time
    // the item is triggered.
    auto item = [this](QMenu* menu, const char* name, const QString& caption,
                       const QKeySequence& key, void (MainWindow::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        if (handler)
            connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    QMenuBar* bar = menuBar();

    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileOpen = item(mnuFile, "mnuFileOpen", QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O),
                       &MainWindow::mnuFileOpen_Click);
    mnuFileClose = item(mnuFile, "mnuFileClose", QStringLiteral("&Close"), {}, &MainWindow::mnuFileClose_Click);
    mnuFileClose->setEnabled(false);
    mnuFile->addSeparator();
    mnuFileSave = item(mnuFile, "mnuFileSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                       &MainWindow::mnuFileSave_Click);
    mnuFileSaveAs = item(mnuFile, "mnuFileSaveAs", QStringLiteral("Save &As..."), {}, &MainWindow::mnuFileSaveAs_Click);
    mnuFile->addSeparator();
    mnuFilePrint = item(mnuFile, "mnuFilePrint", QStringLiteral("&Print..."), {}, &MainWindow::mnuFilePrint_Click);
    sepRecentTop = mnuFile->addSeparator();
    sepRecentTop->setVisible(false);
    // The slots count from 1, so that the index equals the number passed to mnuRecentFile_Click.
    // The items start hidden and without a caption.
    for (int i = 1; i <= 4; ++i) {
        QAction* a = mnuFile->addAction(QString());
        a->setObjectName(QStringLiteral("mnuRecentFile%1").arg(i));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] { mnuRecentFile_Click(i); });
        mnuRecentFile[static_cast<std::size_t>(i)] = a;
    }
    seperator4 = mnuFile->addSeparator();
    seperator4->setObjectName(QStringLiteral("seperator4"));
    seperator4->setVisible(false);
    mnuFileExit = item(mnuFile, "mnuFileExit", QStringLiteral("E&Xit"), {}, &MainWindow::mnuFileExit_Click);

    // The Edit menu is hidden for good. In the menu bar, even hidden, it
    // would hold the access key E that "&Embedded Information" needs, so it
    // stays out of the bar; its items' shortcuts act through the window.
    mnuEdit = new QMenu(QStringLiteral("&Edit"), this);
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditCopy = item(mnuEdit, "mnuEditCopy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                       &MainWindow::mnuEditCopy_Click);
    mnuEditCopy->setVisible(false);
    mnuEditPaste = item(mnuEdit, "mnuEditPaste", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
                        &MainWindow::mnuEditPaste_Click);
    mnuEdit->menuAction()->setVisible(false);
    addActions({mnuEditCopy, mnuEditPaste});

    mnuOption = bar->addMenu(QStringLiteral("&Option"));
    mnuOption->setObjectName(QStringLiteral("mnuOption"));
    mnuChannel = item(mnuOption, "mnuChannel", QStringLiteral("&Channels Settings"), QKeySequence(Qt::Key_F5),
                      &MainWindow::mnuChannel_Click);
    mnuChannel->setCheckable(true);
    mnuChannel->setChecked(true);
    mnuOption->addSeparator();
    mnuFunc = item(mnuOption, "mnuFunc", QStringLiteral("&Function Settings"), QKeySequence(Qt::Key_F6),
                   &MainWindow::mnuFunc_Click);
    mnuFunc->setCheckable(true);
    // A checkable action flips itself on trigger; the handlers set the state.

    mnuOperate = bar->addMenu(QStringLiteral("&Program"));
    mnuOperate->setObjectName(QStringLiteral("mnuOperate"));
    mnuRead = item(mnuOperate, "mnuRead", QStringLiteral("&Read"), QKeySequence(Qt::CTRL | Qt::Key_R),
                   &MainWindow::mnuRead_Click);
    mnuOperate->addSeparator();
    mnuWrite = item(mnuOperate, "mnuWrite", QStringLiteral(" &Write"), QKeySequence(Qt::CTRL | Qt::Key_W),
                    &MainWindow::mnuWrite_Click);

    mnuEmbedInfo = bar->addMenu(QStringLiteral("&Embedded Information"));
    mnuEmbedInfo->setObjectName(QStringLiteral("mnuEmbedInfo"));
    mnuEmbed = item(mnuEmbedInfo, "mnuEmbed", QStringLiteral("Embedded &Info..."), QKeySequence(Qt::Key_F2),
                    &MainWindow::mnuEmbed_Click);
    mnuEmbedInfo->addSeparator();
    mnuReadEmbed = item(mnuEmbedInfo, "mnuReadEmbed", QStringLiteral("&Read Embedded Info"), QKeySequence(Qt::Key_F3),
                        &MainWindow::mnuReadEmbed_Click);
    mnuWriteEmbed = item(mnuEmbedInfo, "mnuWriteEmbed", QStringLiteral(" &Write Embedded Info"),
                         QKeySequence(Qt::Key_F4), &MainWindow::mnuWriteEmbed_Click);
    sep9 = mnuEmbedInfo->addSeparator();
    sep9->setObjectName(QStringLiteral("sep9"));
    // The null handler means that choosing this item does nothing; Form_Load hides it together
    // with sep9.
    mnuWriteID = item(mnuEmbedInfo, "mnuWriteID", QStringLiteral("ID Number"), {}, nullptr);

    mnuComm_Port = bar->addMenu(QStringLiteral("&Comm-Port"));
    mnuComm_Port->setObjectName(QStringLiteral("mnuComm_Port"));
    mnuPort = item(mnuComm_Port, "mnuPort", QStringLiteral("&Port...     "), QKeySequence(Qt::Key_F9),
                   &MainWindow::mnuPort_Click);

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpContents = item(mnuHelp, "mnuHelpContents", QStringLiteral("&Contents"), {},
                           &MainWindow::mnuHelpContents_Click);
    mnuHelpSearchForHelpOn = item(mnuHelp, "mnuHelpSearchForHelpOn", QStringLiteral("&Index..."), {},
                                  &MainWindow::mnuHelpSearchForHelpOn_Click);
    mnuHelp->addSeparator();
    mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", QStringLiteral("&About..."), {}, &MainWindow::mnuHelpAbout_Click);
}

void MainWindow::createToolBar()
{
    tbToolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setIconSize(QSize(16, 16));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, tbToolBar);

    struct Button {
        const char* key;
        const char* tip;
    };
    // Empty key: a separator.
    static const Button buttons[13] = {
        {"New", "new"},       {"Open", "Open"},   {"Save", "Save"},  {"", ""},
        {"Print", "Print"},   {"", ""},           {"Read", "Read"},  {"Write", "Write"},
        {"", ""},             {"Port", "COM Port"}, {"", ""},        {"ChanWin", "Channel Windows"},
        {"FuncWin", "Function Windows"},
    };
    // Positions count from 1 and separators take one too, which puts "ChanWin" at 12 and "FuncWin"
    // at 13. The view handlers and InitMainWindow use those two numbers, so an entry inserted
    // before them means changing the numbers there as well.
    for (int pos = 1; pos <= 13; ++pos) {
        const Button& b = buttons[pos - 1];
        QAction* a = nullptr;
        if (*b.key == '\0') {
            a = tbToolBar->addSeparator();
        } else {
            const QString key = QLatin1String(b.key);
            a = tbToolBar->addAction(toolbarIcon(key), QString());
            a->setObjectName(key);
            // The key is kept in the action as well, where the toolbarButton overload that takes a
            // key finds it.
            a->setData(key);
            a->setToolTip(QLatin1String(b.tip));
            connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        }
        m_toolButtons[static_cast<std::size_t>(pos)] = a;
    }
}

void MainWindow::createStatusBar()
{
    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(false);
    // A control: Arial, not the window's own font.
    QFont controls(QStringLiteral("Arial"));
    // QFont's constructor takes whole points only, so a fractional size is set separately.
    controls.setPointSizeF(8.25);
    sbStatusBar->setFont(controls);
    setStatusBar(sbStatusBar);
    for (int i = 1; i <= 4; ++i) {
        auto* label = new QLabel(sbStatusBar);
        label->setObjectName(QStringLiteral("sbPanel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        sbPanels[static_cast<std::size_t>(i)] = label;
        // Panel 1 takes the free width for the title. Panels 2 to 4, for the port, the date and
        // the time, are permanent widgets, which Qt keeps at the right end and does not cover with
        // temporary messages.
        if (i == 1)
            sbStatusBar->addWidget(label, 1);
        else
            sbStatusBar->addPermanentWidget(label);
    }
    sbStatusBar->installEventFilter(this);
}

// Makes a frame on Picture1, which must exist by then. Position and size are in twips, relative to
// the canvas. Installing the filter is what brings clicks on the frame to eventFilter.
QGroupBox* MainWindow::createFrame(const char* name, const QString& caption, int left, int top, int width,
                                   int height)
{
    auto* f = new QGroupBox(caption, Picture1);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(twipsToPixelsX(*this, left), twipsToPixelsY(*this, top), twipsToPixelsX(*this, width),
                   twipsToPixelsY(*this, height));
    f->installEventFilter(this);
    return f;
}

void MainWindow::createCanvas()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(m_client);
    // Form_Resize is called from this filter, so the scroll layout follows the size of the client
    // area and not that of the whole window.
    m_client->installEventFilter(this);

    Picture1 = new QWidget(m_client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(false);
    // Controls use Arial 8.25 points; frame captions the highlight colour.
    QFont controls(QStringLiteral("Arial"));
    controls.setPointSizeF(8.25);
    Picture1->setFont(controls);
    // A style sheet stops the font from reaching the frames' children, so it
    // names the controls' font itself.
    Picture1->setStyleSheet(QStringLiteral("QWidget { font-family: \"Arial\"; font-size: 8.25pt; }\n"
                                           "QGroupBox::title { color: palette(highlight); }"));
    Picture1->installEventFilter(this);

    // Two sets of frames share the same space: fraModel and fraRadio both begin at 80, 195. One
    // set has to be hidden while the other is shown, which mnuChannel_Click and mnuFunc_Click take
    // care of.
    fraModel = createFrame("fraModel", QStringLiteral("Frequency Band"), 80, 195, 5535, 1060);
    fraRadioMcuInfo = createFrame("fraRadioMcuInfo", QStringLiteral("Radio Record"), 5760, 195, 5885, 1060);
    fraChannel = createFrame("fraChannel", QStringLiteral("Channel Settings"), 80, 1440, 11655, 6255);
    fraRadio = createFrame("fraRadio", QStringLiteral("Global Radio Settings"), 80, 195, 5535, 3380);
    fraScan = createFrame("fraScan", QStringLiteral("Scan Information"), 80, 3647, 5535, 1680);
    fraKeyProgram = createFrame("fraKeyProgram", QStringLiteral("Key Program"), 80, 5400, 5535, 1680);
    fraManulSwitch = createFrame("fraManulSwitch", QStringLiteral("Manual Tune Enable"), 5760, 195, 5865, 945);
    fraResetTime = createFrame("fraResetTime", QStringLiteral("Auto Reset Time"), 5760, 1200, 5865, 840);
    fraSelCall = createFrame("fraSelCall", QStringLiteral("Select Call"), 5760, 2120, 5865, 820);
    fraTTS = createFrame("fraTTS", QStringLiteral("TTS"), 5780, 3000, 5865, 3120);
    fraFive = createFrame("fraFive", QStringLiteral("5 Tone"), 5760, 6225, 5865, 855);
    fraPatrol = createFrame("fraPatrol", QStringLiteral("Patrol Register"), 8280, 5625, 1815, 1455);
    fraManulSwitch->hide();
    fraPatrol->hide();

    // Makes one line of the radio record, 255 twips high. The labels start hidden and Form_Load
    // shows them.
    auto label = [this](const char* name, const QString& text, int left, int top, int width) {
        auto* l = new QLabel(text, fraRadioMcuInfo);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(twipsToPixelsX(*this, left), twipsToPixelsY(*this, top), twipsToPixelsX(*this, width),
                       twipsToPixelsY(*this, 255));
        l->hide();
        return l;
    };
    lblIDText = label("lblIDText", QStringLiteral("ID Number:"), 240, 330, 1900);
    lblID = label("lblID", kNoCaptionDash, 2200, 330, 3500);
    lblVerText = label("lblVerText", QStringLiteral("Version of Firmware:"), 240, 690, 1900);
    lblVer = label("lblVer", kNoCaptionDash, 2200, 690, 3500);

    // The canvas as designed; the channel grid set-up sizes it to the grid.
    setCanvasSizeTwips(80 + 11655, 5400 + 1680 + pixelsToTwipsY(*this, barHeight(sbStatusBar)));

    // The bars are children of the client widget, not of Picture1, so they stay in place when the
    // canvas moves under them.
    HScroll1 = new QScrollBar(Qt::Horizontal, m_client);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = new QScrollBar(Qt::Vertical, m_client);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setTracking(false);  // the change runs when the thumb is let go
        bar->setMinimum(0);
        bar->setMaximum(0);
    }
    // These are starting values. Form_Resize hands m_scroll to layoutScrollBars as the former
    // state and replaces it with the result.
    m_scroll.h.height = kScrollBarThickness;
    m_scroll.h.width = 4800;
    m_scroll.v.width = kScrollBarThickness;
    m_scroll.v.height = 3600;
    // The value goes into m_scroll before the canvas moves, because MovePic and the next scroll
    // layout read it from there and not from the bar.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        m_scroll.h.value = v;
        HScroll1_Change();
    });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        m_scroll.v.value = v;
        VScroll1_Change();
    });

    fraVHscroll = new QFrame(m_client);
    fraVHscroll->setObjectName(QStringLiteral("fraVHscroll"));
    fraVHscroll->setFrameShape(QFrame::NoFrame);
    fraVHscroll->setAutoFillBackground(true);
    fraVHscroll->resize(twipsToPixelsX(*this, kCornerSize), twipsToPixelsY(*this, kCornerSize));
    fraVHscroll->installEventFilter(this);

    // Command1 is a place to park the focus. It lies outside the visible area but is not hidden,
    // since a hidden widget cannot take the focus. Sending the focus here takes it away from an
    // open cell editor.
    Command1 = new QPushButton(m_client);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(-200, -200, 20, 20);
    Command1->setFocusPolicy(Qt::StrongFocus);

    // PicCaption and PicBorder are never shown here; they hold the pictures that ApplyWindowSkin
    // reads, so createCanvas has to run before Form_Load.
    PicCaption = new QLabel(m_client);
    PicCaption->setObjectName(QStringLiteral("PicCaption"));
    PicCaption->setPixmap(captionBitmap());
    PicCaption->hide();
    PicBorder = new QLabel(m_client);
    PicBorder->setObjectName(QStringLiteral("PicBorder"));
    PicBorder->setPixmap(borderBitmap());
    PicBorder->hide();
}

// ---------------------------------------------------------------- load

void MainWindow::Form_Load()
{
    // The image starts out empty before InitMainWindow sets up the editors; the default values
    // follow further down, once the editors exist.
    m_Image = CodeplanImage{};
    InitMainWindow();

    m_FileName.clear();
    // Port 1 is set first, so a read that throws still leaves a valid port. The "No Comm" text
    // passed along with the key stands for port 1 too.
    m_CommPort = 1;
    skipOnFailure([this] {
        m_CommPort = commPortFromSetting(
            m_SettingsFile->readString(kCommPortSection, kCommPortKey, kNoCommMarker));
    });
    setStatusPanelText(2, QStringLiteral("COM ") + QString::number(m_CommPort));

    skipOnFailure([this] { ResetToDefaults(); });
    m_CurrentView = 1;
    skipOnFailure([this] { RefreshRecentFileMenu(); });
    // This comes after ResetToDefaults, so that filling in the defaults does not count as an edit
    // and no question about saving follows from it.
    markSaved();

    // The function frames go, which leaves the channel view that m_CurrentView announces.
    // fraManulSwitch is not in the list because createCanvas has hidden it.
    for (QGroupBox* f : {fraTTS, fraResetTime, fraKeyProgram, fraScan, fraSelCall, fraRadio, fraPatrol, fraFive})
        f->hide();
    for (QLabel* l : {lblID, lblIDText, lblVer, lblVerText})
        l->show();
    sep9->setVisible(false);
    mnuWriteID->setVisible(false);
    mnuChannel->setChecked(true);
    mnuFunc->setChecked(false);
    skipOnFailure([this] { InitEmbedFontDefaults(); });
    Command1->lower();
    // The focus starts on the parked button, not inside an editor.
    Command1->setFocus();
}

void MainWindow::InitMainWindow()
{
    resize(800, 600);

    // placeCanvas takes the toolbar height off again, so the canvas begins 0.4 of that height
    // above the client area. With a toolbar of 400 twips the top is 240, which is placed at -160.
    m_canvasLeft = -40;
    m_canvasTop = 0.6 * toolbarHeightTwips();
    placeCanvas();

    m_Skin = std::make_unique<cNeoCaption>();
    ApplyWindowSkin(this, *m_Skin);

    DetectDecimalSeparator();

    // The channel grid set-up also puts the program title into the caption
    // and status-bar panel 1; the editors then size the canvas.
    setStatusPanelText(1, kProgramTitle);
    setWindowTitle(kProgramTitle);
    setupEditors();
    // The frames are measured only after setupEditors, which may resize them. With the designed
    // sizes the width is 80 + 11655 = 11735 twips and the height 5400 + 1680 = 7080 plus the
    // status bar.
    const QRect channel = fraChannel->geometry();
    const QRect keys = fraKeyProgram->geometry();
    setCanvasSizeTwips(pixelsToTwipsX(*this, channel.x() + channel.width()),
                       pixelsToTwipsY(*this, keys.y() + keys.height()) + statusBarHeightTwips());

    HScroll1->hide();
    VScroll1->hide();
    fraVHscroll->hide();
    // The flags must agree with the bars just hidden, since applyScrollLayout sets the visibility
    // from m_scroll.
    m_scroll.h.visible = m_scroll.v.visible = m_scroll.cornerVisible = false;

    // The button of the view on display is disabled; the channel view comes first.
    toolbarButton(12)->setEnabled(false);

    // The labels follow the user's locale: "25" and "12.5", or "12,5" where the comma is the
    // decimal sign. "25" already has two digits, so the padding adds nothing to it.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    m_WideBandLabel = locale.toString(25.0, 'f', 0).rightJustified(2, locale.zeroDigit().at(0));
    m_NarrowBandLabel = locale.toString(12.5, 'f', 1);
}

void MainWindow::DetectDecimalSeparator()
{
    // 46 is the character code of the point and 44 that of the comma. The point is assumed until
    // the trial below fails.
    gDecimalSeparator = 46;
    bool ok = false;
    const double v = QLocale().toDouble(QStringLiteral("9.55"), &ok);
    // A comma locale may reject "9.55" or take the point for a group separator and read 955; both
    // end here. A range is tested because 9.55 has no exact binary form.
    if (!ok || v < 9.54 || v > 9.56)
        gDecimalSeparator = 44;
}

void MainWindow::ApplyWindowSkin(QMainWindow* form, cNeoCaption& skin)
{
    skin.ActiveCaptionColor = QColor(255, 255, 255);
    skin.InActiveCaptionColor = QColor(192, 192, 192);
    skin.ActiveMenuColor = QColor(0, 0, 255);
    skin.ActiveMenuColorOver = QColor(255, 0, 0);
    skin.InActiveMenuColor = QColor(0, 0, 255);
    skin.MenuBackgroundColor = QColor(212, 208, 200);
    skin.CaptionFont = QFont(QStringLiteral("Arial"));
    skin.CaptionFont.setPointSizeF(9.25);
    skin.MenuFont = QFont(QStringLiteral("Arial"));
    skin.MenuFont.setPointSizeF(8.5);
    const QPixmap caption = PicCaption->pixmap();
    const QPixmap border = PicBorder->pixmap();
    skin.Attach(form, &caption, &border, 19, 20, 90, 140, 240, 400);
}

// Widens just the drop-down list, in pixels; the closed box keeps its width. A null combo box is
// ignored.
void MainWindow::SetComboWidth(QComboBox* oComboBox, int lWidth)
{
    if (oComboBox && oComboBox->view())
        oComboBox->view()->setMinimumWidth(lWidth);
}

void MainWindow::MovePic()
{
    // Works from the values kept in m_scroll and adds fixed offsets, unlike the two scroll
    // handlers. A horizontal value of 300 puts the left edge at 60 - 300 = -240 twips.
    m_canvasLeft = 60 - m_scroll.h.value;
    m_canvasTop = 2 * statusBarHeightTwips() - m_scroll.v.value;
    placeCanvas();
}

// ---------------------------------------------------------------- unload

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Form_Unload changes this to nonzero only to refuse; ignoring the event then keeps the window
    // open.
    std::int16_t cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0)
        event->ignore();
    else
        event->accept();
}

void MainWindow::Form_Unload(std::int16_t& Cancel)
{
    // Both settings are written before the question about unsaved edits, so they are stored even
    // when closing is cancelled. Each has its own guard, so one failed write does not prevent the
    // other. The port is written as a plain number, such as "3", which commPortFromSetting reads
    // back.
    skipOnFailure([this] {
        m_SettingsFile->writeString(kCommPortSection, kCommPortKey, std::to_string(m_CommPort));
    });
    skipOnFailure([this] {
        m_SettingsFile->writeString(kFileNameSection, kDefaultFileKey, m_FileName.toStdString());
    });

    // Yes saves first; a save that did not happen (dialog cancelled, write
    // failed) keeps the window open rather than losing the edits.
    if (m_Codeplan && !m_Codeplan->QueryUnsavedOnUnload()) {
        // Returning here leaves the other windows open and the stored window placement untouched.
        Cancel = 1;
        return;
    }

    // topLevelWidgets returns a list of its own, so closing windows does not disturb the walk.
    // This window is left out because its own closing is already under way.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        QWidget* w = *it;
        if (w != this && w->isWindow() && w->isVisible())
            w->close();
    }

    // A minimized window's frame does not describe its usual place, so the placement stored
    // earlier is kept. Values are written in twips: at 15 twips per pixel, x = 100 is stored as
    // "1500".
    if (!isMinimized()) {
        const QRect g = frameGeometry();
        QSettings placement(kApplicationTitle, kApplicationTitle);
        placement.beginGroup(QStringLiteral("Settings"));
        placement.setValue(QStringLiteral("MainLeft"), QString::number(g.x() * twipsPerPixelX(*this)));
        placement.setValue(QStringLiteral("MainTop"), QString::number(g.y() * twipsPerPixelY(*this)));
        placement.setValue(QStringLiteral("MainWidth"), QString::number(g.width() * twipsPerPixelX(*this)));
        placement.setValue(QStringLiteral("MainHeight"), QString::number(g.height() * twipsPerPixelY(*this)));
        placement.endGroup();
    }
}

void MainWindow::mnuFileExit_Click() { close(); }

// ---------------------------------------------------------------- state

void MainWindow::markModified()
{
    // DataChanged and DataSaved are opposites. markModified and markSaved both write the two
    // together, so use them and do not set one flag alone.
    DataChanged = true;
    DataSaved = false;
}

void MainWindow::markSaved()
{
    DataChanged = false;
    DataSaved = true;
}

QString MainWindow::settingsFilePath() const
{
    return QDir(m_AppPath).filePath(QStringLiteral("Vandrel.ini"));
}

QString MainWindow::helpFilePath() const
{
    return QDir(m_AppPath).filePath(QStringLiteral("Vandrel.hlp"));
}

void MainWindow::setStatusPanelText(int panel, const QString& text)
{
    // Panels count from 1. Another number is ignored here, and statusPanelText answers it with an
    // empty string.
    if (panel >= 1 && panel <= 4)
        sbPanels[static_cast<std::size_t>(panel)]->setText(text);
}

QString MainWindow::statusPanelText(int panel) const
{
    if (panel >= 1 && panel <= 4)
        return sbPanels[static_cast<std::size_t>(panel)]->text();
    return QString();
}

QAction* MainWindow::toolbarButton(int position) const
{
    // A position may also name a separator, which is returned like a button; a position outside 1
    // to 13 gives null.
    if (position >= 1 && position <= 13)
        return m_toolButtons[static_cast<std::size_t>(position)];
    return nullptr;
}

QAction* MainWindow::toolbarButton(const QString& key) const
{
    // createToolBar leaves slot 0 unfilled, hence the null test. Separators are passed over, and
    // an unknown key gives null.
    for (QAction* a : m_toolButtons)
        if (a && !a->isSeparator() && a->data().toString() == key)
            return a;
    return nullptr;
}

void MainWindow::updateClock()
{
    const QLocale locale;
    setStatusPanelText(3, locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    setStatusPanelText(4, locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}

HelpWindow* MainWindow::helpWindow()
{
    // The help window is created on first use and kept, so later calls show the same one. As its
    // parent, this window deletes it.
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(this);
    return m_helpWindow;
}

// ---------------------------------------------------------------- views

// An open cell editor stays open in the view that is left, and has the focus
// again when its view comes back; nothing is committed on the way.
void MainWindow::leaveView(std::initializer_list<QGroupBox*> frames, QPointer<QWidget>& focusKept)
{
    // This has to run before the frames are hidden, because Qt takes the focus away from a widget
    // that is hidden. When the focus is in none of the frames, focusKept keeps its former value.
    QWidget* focus = QApplication::focusWidget();
    for (QGroupBox* f : frames) {
        if (focus && f->isAncestorOf(focus)) {
            // focusKept is a QPointer, so it turns null by itself if the widget is deleted while
            // the other view is shown.
            focusKept = focus;
            m_passingFocus->whilePassing([this] { Command1->setFocus(Qt::OtherFocusReason); });
            return;
        }
    }
}

void MainWindow::enterView(QPointer<QWidget>& focusKept)
{
    // Taking the pointer out clears the store, so one departure leads to one return at most.
    QWidget* w = std::exchange(focusKept, nullptr);
    // The focus goes back only while it is still parked on Command1; if something else has taken
    // it, it stays there. The visibility test is why callers show the frames first.
    if (w && w->isVisible() && w->isEnabled() && QApplication::focusWidget() == Command1)
        m_passingFocus->whilePassing([w] { w->setFocus(Qt::OtherFocusReason); });
}

void MainWindow::mnuChannel_Click()
{
    const auto functionFrames = {fraTTS, fraResetTime, fraKeyProgram, fraScan, fraSelCall, fraRadio, fraPatrol,
                                 fraFive, fraManulSwitch};
    // leaveView comes before the hiding and enterView after the showing, as each needs the frames
    // visible.
    leaveView(functionFrames, m_functionViewFocus);
    for (QGroupBox* f : functionFrames)
        f->hide();
    for (QGroupBox* f : {fraRadioMcuInfo, fraChannel, fraModel})
        f->show();
    // Both marks are set outright. Choosing the view that is already shown makes Qt uncheck its
    // item, and this line checks it again.
    mnuChannel->setChecked(true);
    mnuFunc->setChecked(false);
    toolbarButton(12)->setEnabled(false);
    toolbarButton(13)->setEnabled(true);
    m_CurrentView = 1;
    enterView(m_channelViewFocus);
}

void MainWindow::mnuFunc_Click()
{
    const auto channelFrames = {fraRadioMcuInfo, fraChannel, fraModel};
    leaveView(channelFrames, m_channelViewFocus);
    Command1->lower();
    // fraPatrol is missing from this list, so switching to the function view does not bring it up,
    // although mnuChannel_Click hides it with the others.
    for (QGroupBox* f : {fraTTS, fraResetTime, fraKeyProgram, fraScan, fraSelCall, fraRadio, fraFive, fraManulSwitch})
        f->show();
    for (QGroupBox* f : channelFrames)
        f->hide();
    mnuChannel->setChecked(false);
    mnuFunc->setChecked(true);
    toolbarButton(12)->setEnabled(true);
    toolbarButton(13)->setEnabled(false);
    m_CurrentView = 2;
    enterView(m_functionViewFocus);
}

void MainWindow::tbToolBar_ButtonClick(const QString& Button)
{
    // repaint draws at once and does not wait for the event loop, so the window is redrawn before
    // the handler starts.
    repaint();
    if (Button == QLatin1String("Open"))
        mnuFileOpen_Click();
    else if (Button == QLatin1String("Save"))
        mnuFileSave_Click();
    else if (Button == QLatin1String("Print"))
        mnuFilePrint_Click();
    else if (Button == QLatin1String("Read"))
        mnuRead_Click();
    else if (Button == QLatin1String("Write"))
        mnuWrite_Click();
    else if (Button == QLatin1String("Port"))
        mnuPort_Click();
    else if (Button == QLatin1String("ChanWin"))
        mnuChannel_Click();
    else if (Button == QLatin1String("FuncWin"))
        mnuFunc_Click();
}

// ---------------------------------------------------------------- canvas and scrolling

double MainWindow::toolbarHeightTwips() const
{
    return pixelsToTwipsY(*this, barHeight(tbToolBar));
}

double MainWindow::statusBarHeightTwips() const
{
    return pixelsToTwipsY(*this, barHeight(sbStatusBar));
}

void MainWindow::setCanvasSizeTwips(double width, double height)
{
    // The exact size in twips is kept for Form_Resize, so the scroll layout does not work with a
    // size rounded to pixels.
    m_canvasWidth = width;
    m_canvasHeight = height;
    if (Picture1)
        Picture1->resize(twipsToPixelsX(*this, width), twipsToPixelsY(*this, height));
}

void MainWindow::placeCanvas()
{
    // Form coordinates include the toolbar; the client widget starts below it.
    Picture1->move(twipsToPixelsX(*this, m_canvasLeft),
                   twipsToPixelsY(*this, m_canvasTop - toolbarHeightTwips()));
}

void MainWindow::HScroll1_Change()
{
    // Scroll values are twips: a value of 300 puts the left edge of the canvas at -300.
    m_canvasLeft = -HScroll1->value();
    placeCanvas();
}

void MainWindow::VScroll1_Change()
{
    // The toolbar height is added because m_canvasTop counts from the top of the form. placeCanvas
    // subtracts it again, so the value 0 puts the canvas at the very top of the client area.
    m_canvasTop = toolbarHeightTwips() - VScroll1->value();
    placeCanvas();
}

void MainWindow::Form_Resize()
{
    // Applying the layout changes the bars' values and visibility, which runs further handlers.
    // The flag keeps a nested call from computing a new layout while this one is half applied.
    if (m_inResize || !m_client)
        return;
    m_inResize = true;
    const double tb = toolbarHeightTwips();
    const double sb = statusBarHeightTwips();
    ScrollLayoutInput in;
    in.innerWidth = pixelsToTwipsX(*this, m_client->width());
    // The layout counts in form coordinates, so the toolbar and status bar are added to the client
    // height: 400 + 7000 + 300 gives 7700 twips.
    in.innerHeight = tb + pixelsToTwipsY(*this, m_client->height()) + sb;
    in.toolbarHeight = tb;
    in.statusBarHeight = sb;
    in.canvasWidth = m_canvasWidth;
    in.canvasHeight = m_canvasHeight;
    m_scroll = layoutScrollBars(m_scroll, in);
    applyScrollLayout();
    m_inResize = false;
}

void MainWindow::applyScrollLayout()
{
    const double tb = toolbarHeightTwips();
    // Converts from form to client coordinates by taking off the toolbar height, as placeCanvas
    // does for the canvas.
    auto place = [this, tb](QWidget* w, double left, double top, double width, double height) {
        w->setGeometry(twipsToPixelsX(*this, left), twipsToPixelsY(*this, top - tb), twipsToPixelsX(*this, width),
                       twipsToPixelsY(*this, height));
    };
    // The width of one pixel in twips, used for both bars. At 15 twips per pixel an arrow click
    // moves the canvas by 15 and a page step by 240, which is 16 pixels.
    const int small = twipsPerPixelX(*this);
    struct Pair {
        QScrollBar* bar;
        ScrollBarState* state;
    };
    for (Pair p : {Pair{HScroll1, &m_scroll.h}, Pair{VScroll1, &m_scroll.v}}) {
        place(p.bar, p.state->left, p.state->top, p.state->width, p.state->height);
        // The maximum is set before the value, since Qt limits a value to the range in force. A
        // thumb at 900 drops to 600 when the maximum becomes 600. Such a change emits
        // valueChanged, and its handler moves the canvas.
        p.bar->setMaximum(std::max<int>(0, p.state->maximum));
        // Only a hidden bar takes the value from the layout; a visible one keeps the place the
        // user gave it, within the new range.
        if (!p.state->visible)
            p.bar->setValue(p.state->value);
        // The value is read back from the bar because Qt may have limited it, and m_scroll has to
        // match.
        p.state->value = p.bar->value();
        p.bar->setSingleStep(small);
        p.bar->setPageStep(16 * small);
        p.bar->setVisible(p.state->visible);
        // The bars and the canvas are siblings, so a bar must be raised to lie above the canvas.
        p.bar->raise();
    }
    fraVHscroll->move(twipsToPixelsX(*this, m_scroll.cornerLeft), twipsToPixelsY(*this, m_scroll.cornerTop - tb));
    fraVHscroll->raise();
    fraVHscroll->setVisible(m_scroll.cornerVisible);
    // The status bar takes no focus, so the focus stays where it is.
}

// ---------------------------------------------------------------- clicks

void MainWindow::closeCellEditors()
{
    // Committing a cell or moving the focus can lead back to this method; the flag makes such an
    // inner call return at once.
    if (m_closingEditors)
        return;
    m_closingEditors = true;
    // The commit comes before the focus moves, so the editors still have their cell open when they
    // are asked to store it.
    commitEditors();
    if (Command1)
        Command1->setFocus();
    m_closingEditors = false;
}

// A click on a free area ends cell editing, whichever frame it hits, so these handlers share one
// body.
void MainWindow::Form_Click() { closeCellEditors(); }
void MainWindow::Picture1_Click() { closeCellEditors(); }
void MainWindow::fraChannel_Click() { closeCellEditors(); }
void MainWindow::fraModel_Click() { closeCellEditors(); }
void MainWindow::fraRadio_Click() { closeCellEditors(); }
void MainWindow::fraScan_Click() { closeCellEditors(); }
void MainWindow::fraKeyProgram_Click() { closeCellEditors(); }
void MainWindow::fraResetTime_Click() { closeCellEditors(); }
void MainWindow::fraSelCall_Click() { closeCellEditors(); }
void MainWindow::fraTTS_Click() { closeCellEditors(); }
void MainWindow::fraFive_Click() { closeCellEditors(); }
void MainWindow::fraPatrol_Click() { closeCellEditors(); }
void MainWindow::sbStatusBar_Click() { closeCellEditors(); }

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Resize) {
        Form_Resize();
        // Returning false lets the client widget handle its own resize as well.
        return false;
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return QMainWindow::eventFilter(watched, event);
    // A click counts when the left button is let go, not when it is pressed.
    const auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() != Qt::LeftButton)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // The position is relative to the watched widget, so dragging out of the widget before letting
    // go cancels the click.
    if (!w || !w->rect().contains(me->position().toPoint()))
        return false;
    // A handled click stops here, so that the canvas under a frame does not
    // see it a second time. "Radio Record", "Manual Tune Enable" and the
    // corner frame have no click handler: their clicks stop without one.
    if (watched == fraRadioMcuInfo || watched == fraManulSwitch || watched == fraVHscroll)
        return true;
    if (watched == m_client)
        Form_Click();
    else if (watched == Picture1)
        Picture1_Click();
    else if (watched == fraChannel)
        fraChannel_Click();
    else if (watched == fraModel)
        fraModel_Click();
    else if (watched == fraRadio)
        fraRadio_Click();
    else if (watched == fraScan)
        fraScan_Click();
    else if (watched == fraKeyProgram)
        fraKeyProgram_Click();
    else if (watched == fraResetTime)
        fraResetTime_Click();
    else if (watched == fraSelCall)
        fraSelCall_Click();
    else if (watched == fraTTS)
        fraTTS_Click();
    else if (watched == fraFive)
        fraFive_Click();
    else if (watched == fraPatrol)
        fraPatrol_Click();
    else if (watched == sbStatusBar)
        sbStatusBar_Click();
    else
        return false;
    return true;
}

// ---------------------------------------------------------------- help and About

void MainWindow::showHelp(bool index)
{
    // An open cell is committed before the help window takes the focus.
    closeCellEditors();
    // HelpWindow reports an unreadable file itself, so the returned flag is not needed here. This
    // catch is for exceptions thrown on the way.
    try {
        if (index)
            helpWindow()->showIndex(helpFilePath(), QString());
        else
            helpWindow()->showContents(helpFilePath());
    } catch (const std::exception& e) {
        showMessage(Message{QString::fromLocal8Bit(e.what()), kApplicationTitle, MsgIcon::None, MsgButtons::Ok},
                    this);
    }
}

void MainWindow::mnuHelpContents_Click() { showHelp(false); }

void MainWindow::mnuHelpSearchForHelpOn_Click() { showHelp(true); }

void MainWindow::mnuHelpAbout_Click()
{
    // Owned by nothing, yet centred over the window that shows it.
    AboutDialog about(nullptr);
    // Subtracting the dialog's own centre makes the two centres meet. With the window's centre at
    // 500, 400 and a dialog of 300 by 200, whose centre is 149, 99 in whole pixels, the dialog
    // goes to 351, 301.
    about.move(frameGeometry().center() - about.rect().center());
    runModal(about);
}

} // namespace vandrel
