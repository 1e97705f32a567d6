/*
 * Builds the function view's lists, boxes and key selectors, and moves their values between the
 * controls and the codeplan image. A list's position is its value: decoding checks each position
 * against its list's count before showing it, and encoding hands the positions to the image
 * codecs. Changing a position, by the user or through setPosition, runs that list's handler, which
 * adjusts dependent controls and marks the data modified. Decoding and encoding each come in two
 * halves, one before and one after the channel grid's own step, and the second half of encoding
 * reads settings that the first half wrote.
 */
#include "editors/function_panels.h"

#include "editors/function_layout.h"
#include "image/defaults.h"
#include "image/identity.h"
#include "image/settings_codec.h"
#include "platform/globals.h"
#include "platform/message_box.h"
#include "platform/twips.h"
#include "platform/wheel_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QTableWidget>

namespace vandrel {

using namespace layout;

namespace {

QString fromU16(const std::u16string& s) { return QString::fromStdU16String(s); }

// The position of an item is what gets decoded and encoded, so the order of items is part of the
// data format and not just a matter of display.
QComboBox* makeList(QWidget* parent, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setEditable(false);
    layout::dropDownBelowTheBox(box);
    box->addItems(items);
    // Qt selects the first item when an empty list is filled, so the selection has to be cleared
    // after addItems, not before.
    box->setCurrentIndex(-1); // no selection until a codeplan is decoded
    return box;
}

// The end value is included: secondsItems(5, 35) gives OFF, 5s, 10s up to 35s, eight items, so
// position 3 reads 15s. "OFF" takes position 0.
QStringList secondsItems(int step, int last)
{
    QStringList items{QStringLiteral("OFF")};
    for (int s = step; s <= last; s += step)
        items << QStringLiteral("%1s").arg(s);
    return items;
}

// Sixteen items, 50ms to 200ms; position n reads 50 + 10n ms, so position 3 is 80ms.
QStringList digitTimeItems()
{
    QStringList items;
    for (int ms = 50; ms <= 200; ms += 10)
        items << QStringLiteral("%1ms").arg(ms);
    return items;
}

const QStringList kOffOn{QStringLiteral("OFF"), QStringLiteral("ON")};
// The order fixes the positions that keyCount tests. After "Unassigned" and a special item, Talk
// Around and Reverse fall at 5 and 6; without the special item they fall at 4 and 5. Inserting or
// moving a name here means changing those numbers too.
const QStringList kKeyFunctions{QStringLiteral("Scan"), QStringLiteral("Nuisance Delete"), QStringLiteral("Power Select"),
                                QStringLiteral("Talk Around"), QStringLiteral("Reverse"), QStringLiteral("Call"),
                                QStringLiteral("Selcall"), QStringLiteral("GroupCall")};

// An empty special leaves that item out, which moves each function up by one position: Scan is 2
// with a special item and 1 without. trailingBlankReverse changes only the text of Reverse, not
// its position.
QStringList keyItems(const QString& special, bool trailingBlankReverse = false)
{
    QStringList items{QStringLiteral("Unassigned")};
    if (!special.isEmpty())
        items << special;
    for (const auto& f : kKeyFunctions)
        items << (trailingBlankReverse && f == QLatin1String("Reverse") ? QStringLiteral("Reverse ") : f);
    return items;
}

// The label starts 45 twips below the given top, so a caller passes the same top as for the
// control beside it and the two texts line up.
QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* label = new QLabel(text, parent);
    placeTwips(label, left, top + 45, width, 240);
    return label;
}

} // namespace

FunctionPanels::FunctionPanels(EditorHost& host, const FunctionFrames& frames, QObject* parent)
    : QObject(parent), TwoToneTable(host, frames.fraTTS), m_host(host), m_frames(frames)
{
    // The lists are connected only after the frames are built. Filling a list changes its index,
    // which would otherwise run handlers early, and cboRadio_Click reaches into other frames, such
    // as cboFive and Label7 from buildRightFrames.
    buildRadioFrame();
    buildScanFrame();
    buildKeyFrame();
    buildRightFrames();
    buildPatrolFrame();
    buildTwoToneFrame();
    connectLists();
    connectEntries();
}

FunctionPanels::~FunctionPanels() = default;

// --- Building -------------------------------------------------------------

void FunctionPanels::buildRadioFrame()
{
    QWidget* f = m_frames.fraRadio;
    // Items, labels and cboRadio share one index, which is also the index into the decoded radio
    // positions and into kRadioListCounts. Reordering one of them alone would put a setting into
    // the wrong list.
    const std::array<QStringList, 12> items = {
        QStringList{QStringLiteral("TTS"), QStringLiteral("5 Tone")},
        kOffOn,
        secondsItems(5, 35),
        QStringList{QStringLiteral("OFF"), QStringLiteral("Signal"), QStringLiteral("Carrier")},
        secondsItems(30, 300),
        QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
        kOffOn,
        digitTimeItems(),
        digitTimeItems(),
        QStringList{QStringLiteral("OFF"), QStringLiteral("Connect ID"), QStringLiteral("Disconnect ID"), QStringLiteral("Both")},
        QStringList{QStringLiteral("OFF"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
        kOffOn,
    };
    const std::array<QString, 12> labels = {
        QStringLiteral("Select Call"), QStringLiteral("Beep Tone"), QStringLiteral("Battery Save"),
        QStringLiteral("Busy CH Lock"), QStringLiteral("Tx TOT"), QStringLiteral("Squelch Level"),
        QStringLiteral("Compander"), QStringLiteral("Digit Time"), QStringLiteral("Inter Digit Time"),
        QStringLiteral("PTT ID"), QStringLiteral("VOX Sensivity"), QStringLiteral("Beep Enable")};

    for (std::size_t i = 0; i < 12; ++i) {
        // Select Call shares the array and the handler of the radio lists but sits in a frame of
        // its own, so its label and list need that frame as parent.
        QWidget* parent = i == kSelectCall ? static_cast<QWidget*>(m_frames.fraSelCall) : f;
        cboRadio[i] = makeList(parent, items[i]);
        cboRadio[i]->setObjectName(QStringLiteral("cboRadio%1").arg(i));
        setListTextColor(cboRadio[i], 0, 0, 192);
        lblRadio[i] = new QLabel(labels[i], parent);
    }

    constexpr int kTop = 300, kStep = 430;
    // Screen order from top to bottom, not index order: each entry picks the list shown in that
    // row. Rows are 430 twips apart, so the seventh starts at 300 + 6 x 430 = 2880.
    const std::array<int, 7> left = {kBatterySave, kBeepTone, kTxTot, kBusyChLock, kSquelch, kCompander, kVox};
    for (std::size_t row = 0; row < left.size(); ++row) {
        const int top = kTop + static_cast<int>(row) * kStep;
        const auto i = static_cast<std::size_t>(left[row]);
        placeTwips(lblRadio[i], 120, top + 45, 1300, 240);
        // Narrow enough to leave the right column's labels room to read whole.
        placeTwips(cboRadio[i], 1460, top, 1140, kControlHeight);
    }

    txtANI = new QLineEdit(f);
    txtConnect = new QLineEdit(f);
    txtDisconnect = new QLineEdit(f);
    lblANI = new QLabel(QStringLiteral("Emerge ANI "), f);
    lblConnect = new QLabel(QStringLiteral("Connect ID"), f);
    lblDisconnect = new QLabel(QStringLiteral("Disconnect ID"), f);
    for (QLineEdit* box : {txtANI, txtConnect, txtDisconnect})
        box->setMaxLength(kIdentityMaxDigits);

    // The right column mixes lists and text boxes, so its rows carry pointers instead of list
    // indexes. Its tops use the same formula as the left column, which keeps the two columns
    // level.
    struct RightRow { QLabel* label; QWidget* control; };
    const std::array<RightRow, 7> right = {{
        {lblRadio[kBeepEnable], cboRadio[kBeepEnable]},
        {lblANI, txtANI},
        {lblRadio[kPttId], cboRadio[kPttId]},
        {lblConnect, txtConnect},
        {lblDisconnect, txtDisconnect},
        {lblRadio[kDigitTime], cboRadio[kDigitTime]},
        {lblRadio[kInterDigitTime], cboRadio[kInterDigitTime]},
    }};
    for (std::size_t row = 0; row < right.size(); ++row) {
        const int top = kTop + static_cast<int>(row) * kStep;
        // Wide enough for "Disconnect ID" in the PTT ID list and sixteen digits.
        // "Inter Digit Time", the longest label, keeps clear of its list.
        placeTwips(right[row].label, 2660, top + 45, 1180, 240);
        placeTwips(right[row].control, 3860, top, 1600, kControlHeight);
    }

    placeTwips(lblRadio[kSelectCall], 240, 405, 1400, 240);
    placeTwips(cboRadio[kSelectCall], 1800, 360, 1500, kControlHeight);
}

void FunctionPanels::buildScanFrame()
{
    QWidget* f = m_frames.fraScan;
    chkSignal = new QCheckBox(QStringLiteral("Signal"), f);
    // The frame's border runs below its caption: the box starts under it and
    // ends above the first row of lists.
    placeTwips(chkSignal, 120, 300, 1200, 240);

    // Counts in whole tenths, so the loop hits its end value exactly: (5, 100, 5) gives 0.5 to
    // 10.0 in 20 items and (3, 50, 1) gives 0.3 to 5.0 in 48. The texts carry the decimal
    // separator in force at this moment; buildScanLists makes them anew.
    auto tenths = [](int first, int last, int step) {
        QStringList items;
        for (int k = first; k <= last; k += step)
            items << fromU16(formatTenths(k, gDecimalSeparator));
        return items;
    };
    const std::array<QStringList, 7> items = {
        QStringList{QStringLiteral("CO"), QStringLiteral("TO")},
        tenths(5, 100, 5),
        {},
        [] {
            QStringList l{QStringLiteral("OFF")};
            for (int c = 1; c <= 16; ++c)
                l << QStringLiteral("CH%1").arg(c);
            return l;
        }(),
        tenths(3, 50, 1),
        tenths(5, 100, 5),
        QStringList{QStringLiteral("Current CH"), QStringLiteral("Last Stop CH"), QStringLiteral("Priority CH")},
    };
    const std::array<QString, 7> labels = {QStringLiteral("Scan Mode"), QStringLiteral("TO Scan Delay"), {},
                                           QStringLiteral("Priority CH"), QStringLiteral("Look Back"),
                                           QStringLiteral("Restore Time"), QStringLiteral("Revert CH")};
    for (std::size_t i = 0; i < 7; ++i) {
        // Index 2 has no list, so cboScan[2] is never created. The slot is kept so that the other
        // indexes match the scan positions of the settings; code that loops over cboScan must
        // expect a null there.
        if (i == 2)
            continue;
        cboScan[i] = makeList(f, items[i]);
        cboScan[i]->setObjectName(QStringLiteral("cboScan%1").arg(i));
        setListTextColor(cboScan[i], 0, 0, 192);
        lblScan[i] = new QLabel(labels[i], f);
    }
    const std::array<std::array<int, 2>, 3> rows = {{{kScanMode, kPriorityCh}, {kToScanDelay, kRevertCh},
                                                      {kRestoreTime, kLookBack}}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int top = 570 + static_cast<int>(r) * 370;
        for (std::size_t c = 0; c < 2; ++c) {
            const auto i = static_cast<std::size_t>(rows[r][c]);
            if (c == 0) {
                placeTwips(lblScan[i], 120, top + 45, 1400, 240);
                placeTwips(cboScan[i], 1560, top, 1100, kControlHeight);
            } else {
                placeTwips(lblScan[i], 2820, top + 45, 1100, 240);
                placeTwips(cboScan[i], 3960, top, 1450, kControlHeight);
            }
        }
    }
}

// Refills the three lists whose texts hold a decimal separator. They end with no selection, so a
// caller that wants to keep the positions has to read them before and set them again after.
void FunctionPanels::buildScanLists()
{
    auto rebuild = [](QComboBox* box, int first, int last, int step) {
        // Without the blocker, clearing and refilling would run cboScan_Click and mark the data
        // modified although no value was edited.
        const QSignalBlocker block(box);
        box->clear();
        for (int k = first; k <= last; k += step)
            box->addItem(fromU16(formatTenths(k, gDecimalSeparator)));
        box->setCurrentIndex(-1);
    };
    // Built from tenths so that the items are exact: k x 5 / 10 and k / 10 with one decimal.
    rebuild(cboScan[kToScanDelay], 5, 100, 5);
    rebuild(cboScan[kRestoreTime], 5, 100, 5);
    rebuild(cboScan[kLookBack], 3, 50, 1);
}

// Even indexes are Short keys in the left column and odd ones Long keys in the right, so i / 2 is
// the row: index 3, Long B, lands in row 1 at top 740.
void FunctionPanels::buildKeyFrame()
{
    QWidget* f = m_frames.fraKeyProgram;
    const std::array<QStringList, 6> items = {
        keyItems(QStringLiteral("Emergency Alert")),
        keyItems(QStringLiteral("Cancel Emergency Alert"), true),
        keyItems(QStringLiteral("Monitor")),
        keyItems({}),
        keyItems(QStringLiteral("Monitor")),
        keyItems({}),
    };
    const std::array<QString, 6> labels = {QStringLiteral("Short A"), QStringLiteral("Long A"), QStringLiteral("Short B"),
                                           QStringLiteral("Long B"), QStringLiteral("Short C"), QStringLiteral("Long C")};
    for (std::size_t i = 0; i < 6; ++i) {
        cboKey[i] = makeList(f, items[i]);
        cboKey[i]->setObjectName(QStringLiteral("cboKey%1").arg(i));
        setListTextColor(cboKey[i], 0, 0, 192);
        lblKey[i] = new QLabel(labels[i], f);
        // The Long column is the wider one: it must show "Cancel Emergency Alert".
        const int top = 300 + static_cast<int>(i / 2) * 440;
        if (i % 2 == 0) {
            placeTwips(lblKey[i], 120, top + 45, 640, 240);
            placeTwips(cboKey[i], 780, top, 1700, kControlHeight);
        } else {
            placeTwips(lblKey[i], 2560, top + 45, 580, 240);
            placeTwips(cboKey[i], 3160, top, 2250, kControlHeight);
        }
    }
    // Two one-item lists laid exactly over Short A (10) and Long A (11). cboKey_Click shows one of
    // them in place of the real list when the other key of the pair holds its emergency item.
    // Slots 6 to 9 are not created here.
    cboKey[10] = makeList(f, {QStringLiteral("Emergency Alert")});
    cboKey[11] = makeList(f, {QStringLiteral("Cancel Emergency Alert")});
    for (std::size_t i : {10u, 11u}) {
        cboKey[i]->setObjectName(QStringLiteral("cboKey%1").arg(i));
        cboKey[i]->setGeometry(cboKey[i - 10]->geometry());
        setListTextColor(cboKey[i], 192, 0, 0);
        cboKey[i]->hide();
    }
}

void FunctionPanels::buildRightFrames()
{
    cboTuneSwitch = makeList(m_frames.fraManulSwitch, {QStringLiteral("Enable"), QStringLiteral("Disable")});
    setListTextColor(cboTuneSwitch, 0, 0, 192);
    lblTuneSwitch = makeLabel(m_frames.fraManulSwitch, QStringLiteral("Manual Tune"), 240, 360, 1400);
    placeTwips(cboTuneSwitch, 1800, 360, 1500, kControlHeight);

    QWidget* r = m_frames.fraResetTime;
    lblResetTime = makeLabel(r, QStringLiteral("Auto Reset Time(s)"), 240, 330, 1700);
    chkResetTimeOFF = new QCheckBox(QStringLiteral("OFF"), r);
    placeTwips(chkResetTimeOFF, 2000, 345, 800, 270);
    txtResetTime = new QLineEdit(r);
    txtResetTime->setValidator(new TypedLengthLimit(kResetTimeMaxLength, txtResetTime));
    placeTwips(txtResetTime, 2900, 330, 700, kControlHeight);
    vsbResetTime = new QScrollBar(Qt::Vertical, r);
    // The bar rests in the middle of its range, so it can move by a step in either direction from
    // there.
    vsbResetTime->setRange(0, 2 * kSpinnerRest);
    vsbResetTime->setSingleStep(1);
    vsbResetTime->setPageStep(1);
    vsbResetTime->setValue(kSpinnerRest);
    placeTwips(vsbResetTime, 3600, 330, 255, kControlHeight);
    ignoreWheelUnlessFocused(vsbResetTime);

    cboFive = makeList(m_frames.fraFive, {});
    // The names are passed with their length, so they need no terminating null. Position n stands
    // for standard n + 1, as decodeSettingsAfterChannelGrid subtracts 1.
    for (const auto name : kFiveToneStandardNames)
        cboFive->addItem(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    cboFive->setCurrentIndex(-1);
    setListTextColor(cboFive, 0, 0, 192);
    Label7 = makeLabel(m_frames.fraFive, QStringLiteral("Standards"), 240, 360, 1400);
    placeTwips(cboFive, 1800, 360, 1500, kControlHeight);
}

void FunctionPanels::buildPatrolFrame()
{
    QWidget* f = m_frames.fraPatrol;
    Label3 = makeLabel(f, QStringLiteral("Patrol Register ID"), 120, 240, 1500);
    chkPatrol = new QCheckBox(QStringLiteral("ON"), f);
    placeTwips(chkPatrol, 120, 560, 800, 270);
    txtOwn = new QLineEdit(QStringLiteral("----"), f);
    txtOwn->setMaxLength(4);
    placeTwips(txtOwn, 120, 880, 700, kControlHeight);
    txtPart = new QLineEdit(QStringLiteral("------"), f);
    txtPart->setMaxLength(6);
    placeTwips(txtPart, 900, 880, 800, kControlHeight);
    setEntryEnabled(txtOwn, false);
    setEntryEnabled(txtPart, false);
}

// --- Wiring ---------------------------------------------------------------

void FunctionPanels::connectLists()
{
    auto wire = [this](QComboBox* box) {
        if (!box)
            return;
        connect(box, &QComboBox::currentIndexChanged, this, [this, box](int) {
            // The mark is set after the handler because setPosition, which the key handler may
            // call, clears it. Qt sends currentIndexChanged before activated, so listActivated
            // then finds the mark and does not run the handler a second time.
            runListHandler(box);
            m_changedByIndex = box;
        });
        connect(box, &QComboBox::activated, this, [this, box](int) { listActivated(box); });
    };
    for (auto* b : cboRadio)
        wire(b);
    for (auto* b : cboScan)
        wire(b);
    for (auto* b : cboKey)
        wire(b);
    wire(cboFive);
    wire(cboTuneSwitch);
    connect(chkSignal, &QCheckBox::stateChanged, this, [this](int) { chkSignal_Click(); });
}

void FunctionPanels::listActivated(QComboBox* box)
{
    // A choice that changed the index has already run the handler; choosing
    // the item already shown runs it here.
    const bool handled = m_changedByIndex == box;
    // Cleared on each choice; if it stayed set, choosing the shown item again later would be taken
    // for a change already handled.
    m_changedByIndex = nullptr;
    if (!handled)
        runListHandler(box);
}

// Finds the list by its pointer and passes its array index on. The null tests matter because
// cboScan has an empty slot, which a null box would otherwise match.
void FunctionPanels::runListHandler(QComboBox* box)
{
    for (std::size_t i = 0; i < cboRadio.size(); ++i)
        if (cboRadio[i] == box)
            return cboRadio_Click(static_cast<int>(i));
    for (std::size_t i = 0; i < cboScan.size(); ++i)
        if (box && cboScan[i] == box)
            return cboScan_Click(static_cast<int>(i));
    for (std::size_t i = 0; i < cboKey.size(); ++i)
        if (box && cboKey[i] == box)
            return cboKey_Click(static_cast<int>(i));
    if (box == cboFive)
        return cboFive_Click();
    if (box == cboTuneSwitch)
        return cboTuneSwitch_Click();
}

// Sets a list from code. A position outside the list is ignored, which is why the decoders test it
// themselves before calling and can report failure. A real change runs the list's handler at once,
// while setting the position already shown runs nothing.
void FunctionPanels::setPosition(QComboBox* box, int pos)
{
    if (!box || !listPositionValid(pos, box->count()))
        return;
    box->setCurrentIndex(pos);
    // No activated signal follows a change made by code, so the mark left by currentIndexChanged
    // is removed here; otherwise it would swallow the user's next choice of the item already
    // shown.
    m_changedByIndex = nullptr;
}

// Gives -1 both for a list that does not exist and for one without a selection; encoding passes
// that -1 on to the codecs.
int FunctionPanels::position(const QComboBox* box) const { return box ? box->currentIndex() : -1; }

namespace {
// Check states as the image rules count them: 0 clear, 1 ticked, 2 grey.
int checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}
} // namespace

// --- Looks ----------------------------------------------------------------

void FunctionPanels::setEntryEnabled(QWidget* w, bool enabled)
{
    if (!w)
        return;
    w->setEnabled(enabled);
    QPalette pal = w->palette();
    const QPalette app = QApplication::palette();
    const QColor background = enabled ? app.color(QPalette::Base) : app.color(QPalette::Button);
    pal.setColor(QPalette::Base, background);
    // A drop-down list paints its face with the button role.
    if (qobject_cast<QComboBox*>(w))
        pal.setColor(QPalette::Button, background);
    w->setPalette(pal);
}

void FunctionPanels::setListTextColor(QComboBox* box, int r, int g, int b)
{
    // Only the enabled looks: a disabled list keeps the system's grey text.
    const QColor c(r, g, b);
    auto colour = [&c](QPalette& pal) {
        for (auto group : {QPalette::Active, QPalette::Inactive})
            for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
                pal.setColor(group, role, c);
    };
    QPalette pal = box->palette();
    colour(pal);
    box->setPalette(pal);
    // The items of the drop-down show in the list's colour too.
    QPalette items = box->view()->palette();
    colour(items);
    box->view()->setPalette(items);
}

void FunctionPanels::setGridBackground(bool twoTone)
{
    const QPalette app = QApplication::palette();
    const QColor background = twoTone ? app.color(QPalette::HighlightedText) : app.color(QPalette::Button);
    // The cells are painted on the viewport, a widget with a palette of its own, so it is set
    // together with the grid.
    for (QWidget* w : {static_cast<QWidget*>(gridTTS), gridTTS->viewport()}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, background);
        w->setPalette(pal);
    }
}

void FunctionPanels::showError(const QString& text, const QString& title)
{
    showMessage(Message{text, title, MsgIcon::Exclamation, MsgButtons::Ok});
}

// --- List handlers --------------------------------------------------------

void FunctionPanels::cboRadio_Click(int /*Index*/)
{
    // A box that PTT ID takes out of use loses its digits to the placeholder. Going from "Both" to
    // "Connect ID" and back leaves the Disconnect ID box enabled but showing the placeholder, not
    // the earlier digits.
    const QString dashes = fromU16(std::u16string(kIdentityPlaceholder));
    switch (position(cboRadio[kPttId])) {
    case 0:
        setEntryEnabled(txtConnect, false);
        setEntryEnabled(txtDisconnect, false);
        txtConnect->setText(dashes);
        txtDisconnect->setText(dashes);
        break;
    case 1:
        setEntryEnabled(txtConnect, true);
        setEntryEnabled(txtDisconnect, false);
        txtDisconnect->setText(dashes);
        break;
    case 2:
        setEntryEnabled(txtConnect, false);
        setEntryEnabled(txtDisconnect, true);
        txtConnect->setText(dashes);
        break;
    case 3:
        setEntryEnabled(txtConnect, true);
        setEntryEnabled(txtDisconnect, true);
        break;
    default:
        break;
    }

    // The host hears of the mode even when it is -1, as happens while a first decode has not yet
    // reached this list. The controls below are switched only for a real choice: position 0
    // enables the two-tone table, position 1 the five-tone standards.
    const int mode = position(cboRadio[kSelectCall]);
    m_host.selCallModeChanged(mode);
    if (mode == 0 || mode == 1) {
        const bool twoTone = mode == 0;
        EnableTTSTable(twoTone);
        setGridBackground(twoTone);
        cboFive->setEnabled(!twoTone);
        m_frames.fraFive->setEnabled(!twoTone);
        Label7->setEnabled(!twoTone);
    }
    m_host.markModified();
}

void FunctionPanels::cboScan_Click(int /*Index*/) { m_host.markModified(); }
void FunctionPanels::cboFive_Click() { m_host.markModified(); }
void FunctionPanels::chkSignal_Click() { m_host.markModified(); }
// A changed Manual Tune setting is a change of the codeplan like any other.
void FunctionPanels::cboTuneSwitch_Click() { m_host.markModified(); }

// Returns 1 if the key is on Talk Around or Reverse, else 0. Long B and Long C have no special
// item, so their positions are one lower.
int FunctionPanels::keyCount(int member) const
{
    const int p = position(cboKey[static_cast<std::size_t>(member)]);
    // A Long key switched off by Monitor keeps its position but does not count. isEnabledTo looks
    // only at the state below the key frame, so disabling the whole frame does not change the
    // count.
    if (member == kLongB || member == kLongC)
        return (p == 4 || p == 5) && cboKey[static_cast<std::size_t>(member)]->isEnabledTo(m_frames.fraKeyProgram) ? 1 : 0;
    return (p == 5 || p == 6) ? 1 : 0;
}

// Applies the rules that tie the six keys together. It calls setPosition on other keys and so can
// re-enter itself; each inner call finishes, remembered positions included, before the outer one
// goes on. Indexes 10 and 11 come from the overlays and match none of the rules for a single key.
void FunctionPanels::cboKey_Click(int Index)
{
    QComboBox* shortA = cboKey[kShortA];
    QComboBox* longA = cboKey[kLongA];
    QComboBox* shortOverlay = cboKey[10];
    QComboBox* longOverlay = cboKey[11];

    // Emergency pair, Short A side.
    if (position(shortA) == 1 && shortOverlay->isHidden()) {
        longOverlay->show();
        longA->hide();
        shortA->show();
    } else {
        longA->show();
        longOverlay->hide();
    }
    // The pair is released together. When one key has left position 1 and the other still holds
    // it, the other goes back to "Unassigned": with both at 1, setting Short A to 0 also sets Long
    // A to 0.
    if (Index == kLongA && position(shortA) == 1 && position(longA) != 1)
        setPosition(shortA, 0);
    if (Index == kShortA && position(longA) == 1 && position(shortA) != 1)
        setPosition(longA, 0);
    // Emergency pair, Long A side.
    if (position(longA) == 1 && longOverlay->isHidden()) {
        shortOverlay->show();
        shortA->hide();
        longA->show();
    } else {
        shortA->show();
        shortOverlay->hide();
    }

    // Monitor coupling: a Short key on Monitor takes its Long key out of use.
    for (auto [s, l] : {std::pair{kShortB, kLongB}, std::pair{kShortC, kLongC}}) {
        // Position 1 is Monitor in the Short B and Short C lists. This step comes before the count
        // below, because keyCount leaves out a Long key disabled here.
        const bool monitor = position(cboKey[static_cast<std::size_t>(s)]) == 1;
        setEntryEnabled(cboKey[static_cast<std::size_t>(l)], !monitor);
        if (monitor)
            setListTextColor(cboKey[static_cast<std::size_t>(s)], 0, 128, 0);
        else
            setListTextColor(cboKey[static_cast<std::size_t>(s)], 0, 0, 192);
    }

    // Only one key may hold Talk Around or Reverse.
    const bool pairInUse = position(shortA) == 1 || position(longA) == 1;
    int count = 0;
    for (int m = pairInUse ? kShortB : kShortA; m <= kLongC; ++m)
        count += keyCount(m);
    if (count >= 2) {
        showMessage(Message{QStringLiteral("Talk Around or Reverse can't be present at the same time.If one key has been "
                                           "set to Talk Around or Reverse,any other key must not be set to Talk Around or "
                                           "Reverse."),
                            QStringLiteral("Talk Around Or Reverse"), MsgIcon::Exclamation, MsgButtons::Ok});
        // Puts the changed key back to its last accepted position. With Short A on Talk Around,
        // setting Long B to Reverse counts 2, and Long B returns to, say, 0. The nested handler
        // run then counts 1 and shows no second message.
        if (Index >= 0 && Index <= kLongC) {
            bool ok = false;
            // The text is not a number until the handler has stored positions once; in that case
            // the key stays as chosen.
            const int previous = m_RememberedKey[static_cast<std::size_t>(Index)].toInt(&ok);
            if (ok)
                setPosition(cboKey[static_cast<std::size_t>(Index)], previous);
        }
    }

    // Stored only after the limit was applied, so a refused position is never remembered as one to
    // return to.
    for (std::size_t m = 0; m < 6; ++m)
        m_RememberedKey[m] = QString::number(position(cboKey[m]));
    m_host.markModified();
}

// Puts both overlays on their single item. The handler runs for each in either case, which also
// brings the visible lists in line with the current key positions.
void FunctionPanels::resetKeyOverlays()
{
    for (std::size_t i : {10u, 11u}) {
        if (position(cboKey[i]) == 0)
            cboKey_Click(static_cast<int>(i)); // a write of the same item runs the handler too
        else
            setPosition(cboKey[i], 0);
    }
}

// --- Decoding -------------------------------------------------------------

bool FunctionPanels::decodeSettingsBeforeChannelGrid(const CodeplanImage& image)
{
    const auto p = decodeGlobalSettings(image.m_GlobalSettings);
    if (!listPositionValid(p.tuneSwitch, kTuneSwitchCount))
        return false;
    setPosition(cboTuneSwitch, p.tuneSwitch);
    for (std::size_t i = 0; i < 12; ++i) {
        if (!listPositionValid(p.radio[i], kRadioListCounts[i]))
            return false;
        setPosition(cboRadio[i], p.radio[i]);
    }
    chkSignal->setCheckState(p.signal ? Qt::Checked : Qt::Unchecked);

    // The identities come after the lists, because the PTT ID handler writes placeholders into the
    // Connect and Disconnect boxes and would overwrite texts set earlier. The PTT ID position also
    // takes part in decoding them.
    const auto ids = decodeIdentities(image, position(cboRadio[kPttId]));
    txtConnect->setText(fromU16(ids.connect));
    txtDisconnect->setText(fromU16(ids.disconnect));
    m_DisconnectDigitCount = static_cast<std::int16_t>(ids.disconnectDigitCount);
    txtANI->setText(fromU16(ids.ani));
    m_DigitCount = static_cast<std::int16_t>(ids.digitCount);
    return true;
}

bool FunctionPanels::decodeKeys(const std::array<Byte, 8>& keys)
{
    // The lists start from "Unassigned", so that a key of the codeplan shown
    // before cannot make the one-key limit refuse a key of this one.
    for (std::size_t m = 0; m < 6; ++m)
        setPosition(cboKey[m], 0);
    const auto positions = decodeKeyProgram(keys);
    // Each setPosition runs the key handler, so the pair, Monitor and one-key rules are applied
    // while the keys come in, Short A first and Long C last.
    for (std::size_t m = 0; m < 6; ++m) {
        if (!listPositionValid(positions[m], kKeyListCounts[m]))
            return false;
        setPosition(cboKey[m], positions[m]);
    }
    return true;
}

// Second half of decoding, run after the channel grid. It can change the image as well as the
// controls, so the image is not const. Returns false as soon as a value cannot be shown, leaving
// the controls after that point untouched.
bool FunctionPanels::decodeSettingsAfterChannelGrid(CodeplanImage& image)
{
    const auto p = decodeGlobalSettings(image.m_GlobalSettings);
    // The six indexes are listed by name because index 2 of the scan lists has no control.
    for (std::size_t i : {kScanMode, kToScanDelay, kPriorityCh, kLookBack, kRestoreTime, kRevertCh}) {
        if (!listPositionValid(p.scan[i], kScanListCounts[i]))
            return false;
        setPosition(cboScan[i], p.scan[i]);
    }
    chkPatrol->setCheckState(p.patrol ? Qt::Checked : Qt::Unchecked);

    if (!decodeKeys(image.m_KeyProgram))
        return false;

    auto& a = image.m_AutoResetFiveTone;
    // Standards count from 1, so 0 names none. The byte becomes 1 in the image and decoding stops
    // with false; a later decode of the same image gets past this test.
    if (a[2] == 0) {
        a[2] = 1;
        return false;
    }
    image.m_FiveToneStandard = a[2];
    if (!listPositionValid(a[2] - 1, kFiveToneListCount))
        return false;
    setPosition(cboFive, a[2] - 1);

    if (isTwoToneSystem(image.m_GlobalSettings)) {
        DecodeTwoToneTable(image);
        gridTTS->setEnabled(true);
        setGridBackground(true);
        cboFive->setEnabled(false);
        Label7->setEnabled(false);
    } else {
        setGridBackground(false);
        gridTTS->setEnabled(false);
        cboFive->setEnabled(true);
        Label7->setEnabled(true);
        // In the five-tone system the two-tone data of the image is reset, not just hidden, and
        // the disabled grid then shows the reset values.
        ResetTwoToneTable(image);
    }

    const auto reset = decodeAutoReset(a);
    // When the reset time is off, its box is disabled but keeps whatever text it showed before.
    if (reset.off) {
        chkResetTimeOFF->setCheckState(Qt::Checked);
        setEntryEnabled(txtResetTime, false);
        vsbResetTime->setEnabled(false);
    } else {
        chkResetTimeOFF->setCheckState(Qt::Unchecked);
        txtResetTime->setText(fromU16(reset.text));
        setEntryEnabled(txtResetTime, true);
        vsbResetTime->setEnabled(true);
    }
    return true;
}

// The image is reset first and the table decoded from it afterwards, so grid and image agree.
void FunctionPanels::ResetTwoToneTable(CodeplanImage& image)
{
    resetTwoToneTableImage(image);
    vsbResetTime->setValue(kSpinnerRest);
    DecodeTwoToneTable(image);
}

// --- Encoding -------------------------------------------------------------

void FunctionPanels::encodeSettingsBeforeChannelTable(CodeplanImage& image)
{
    GlobalSettingsPositions p;
    p.tuneSwitch = position(cboTuneSwitch);
    for (std::size_t i = 0; i < 12; ++i)
        p.radio[i] = position(cboRadio[i]);
    p.signal = checkValue(chkSignal);
    // Runs over all seven slots; the one without a list yields -1.
    for (std::size_t i = 0; i < 7; ++i)
        p.scan[i] = position(cboScan[i]);
    encodeGlobalSettings(p, image.m_GlobalSettings);

    const auto counts = encodeIdentities(txtConnect->text().toStdU16String(), txtDisconnect->text().toStdU16String(),
                                         txtANI->text().toStdU16String(), image);
    m_DigitCount = static_cast<std::int16_t>(counts.digitCount);
    m_DisconnectDigitCount = static_cast<std::int16_t>(counts.disconnectDigitCount);
}

void FunctionPanels::encodeSettingsAfterChannelTable(CodeplanImage& image)
{
    image.m_RadioID.fill(0);

    std::array<int, 6> keys{};
    for (std::size_t m = 0; m < 6; ++m)
        keys[m] = position(cboKey[m]);
    // The codec may decide that both A keys belong to the emergency pair. The lists are then moved
    // to match, which runs cboKey_Click, and Long B's state is set last so that the codec's result
    // stands.
    const auto result = encodeKeyProgram(keys, image.m_KeyProgram);
    if (result.setLongAEmergency)
        setPosition(cboKey[kLongA], 1);
    if (result.setShortAEmergency)
        setPosition(cboKey[kShortA], 1);
    setEntryEnabled(cboKey[kLongB], result.longBEnabled);

    encodeAutoReset(checkValue(chkResetTimeOFF), txtResetTime->text().toStdU16String(),
                    image.m_AutoResetFiveTone);

    TwoToneCells cells;
    // Row 0 and column 0 of the grid are not data. Grid cell (1, 1) goes to cells[0][0] and (8, 6)
    // to cells[7][5]; a grid position without an item leaves its text empty.
    for (int e = 1; e <= 8; ++e)
        for (int c = 1; c <= 6; ++c)
            if (const auto* item = gridTTS->item(e, c))
                cells[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(c - 1)] = item->text().toStdU16String();

    // Frequencies are written only for the two-tone system, and the standard is taken from cboFive
    // only for the other one. The two-tone times are written in both cases.
    if (isTwoToneSystem(image.m_GlobalSettings))
        encodeTwoToneFrequencies(cells, image.m_ToneFrequencies);
    else
        image.m_FiveToneStandard = encodeFiveToneStandard(position(cboFive), fiveToneStandards(), image);
    encodeTwoToneTimes(cells, gDecimalSeparator, image.m_TwoToneTimes);
    // The standard is held in a wider type than the byte it goes to. The test keeps the cast from
    // cutting it down, as 300 would turn into 44; a value out of range leaves the byte as it is.
    if (image.m_FiveToneStandard >= 0 && image.m_FiveToneStandard <= 255)
        image.m_AutoResetFiveTone[2] = static_cast<Byte>(image.m_FiveToneStandard);
}

} // namespace vandrel
