/*
 * Checks FunctionPanels against the codeplan image: how its lists react to a user's choice, how
 * decoding fills the controls and how encoding writes them back. choose() stands for the user,
 * setting the index and then reporting the activation. Most tests begin with decodeDefaults(),
 * which loads the factory settings and clears the host's counters. Rules between controls, such as
 * key conflicts and the emergency pair, are read from the controls, the host's counters and the
 * scripted messages.
 */
#include "function_panels_fixture.h"

#include "image/settings_codec.h"

using namespace vandrel;
using namespace vandrel::test;

namespace {
// Compared character by character, including the missing blanks after the full stop and comma.
const QString kTalkAroundMessage = QStringLiteral(
    "Talk Around or Reverse can't be present at the same time.If one key has been set to Talk Around or "
    "Reverse,any other key must not be set to Talk Around or Reverse.");
// Stands in an identity box that the PTT ID setting has switched off.
const QString kDashes = QStringLiteral("----------------");
} // namespace

// The counts are constants kept apart from the code that fills the lists, so an item added on one
// side has to be added on the other.
TEST_F(FunctionPanelsTest, ListsHoldTheItemsTheCodecCountsOn)
{
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(panels->cboRadio[i]->count(), kRadioListCounts[i]) << "cboRadio " << i;
    for (std::size_t i : {0u, 1u, 3u, 4u, 5u, 6u})
        EXPECT_EQ(panels->cboScan[i]->count(), kScanListCounts[i]) << "cboScan " << i;
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(panels->cboKey[i]->count(), kKeyListCounts[i]) << "cboKey " << i;
    EXPECT_EQ(panels->cboFive->count(), kFiveToneListCount);
    EXPECT_EQ(radio(kTxTot)->itemText(1), "30s");
    EXPECT_EQ(radio(kTxTot)->itemText(10), "300s");
    EXPECT_EQ(radio(kDigitTime)->itemText(15), "200ms");
    // The blank at the end belongs to the item text.
    EXPECT_EQ(key(kLongA)->itemText(6), "Reverse ");
    EXPECT_EQ(key(kLongB)->itemText(4), "Talk Around");
    // CH16 is item 16, so item 0 stands before the channels.
    EXPECT_EQ(panels->cboScan[kPriorityCh]->itemText(16), "CH16");
    EXPECT_EQ(panels->cboFive->itemText(2), "ZVEI3");
}

TEST_F(FunctionPanelsTest, ScanAndDurationListsFollowTheDecimalSeparator)
{
    gDecimalSeparator = u',';
    // The fixture has already built these lists with a point, so they have to be built again after
    // the separator changes.
    panels->buildScanLists();
    panels->buildDurationList();
    EXPECT_EQ(panels->cboScan[kToScanDelay]->itemText(0), "0,5");
    EXPECT_EQ(panels->cboScan[kRestoreTime]->itemText(19), "10,0");
    EXPECT_EQ(panels->cboScan[kLookBack]->itemText(0), "0,3");
    // The list runs in tenths from 0,3, so item 47 is 0,3 + 4,7 = 5,0.
    EXPECT_EQ(panels->cboScan[kLookBack]->itemText(47), "5,0");
    EXPECT_EQ(panels->cmbTTST->itemText(99), "10,0");
}

TEST_F(FunctionPanelsTest, TalkAroundOrReverseOnOneKeyOnly)
{
    decodeDefaults();
    // The same function has different positions in different lists: Talk Around is item 4 in Long
    // B and Long C but 5 in Long A and Short B, with Reverse right after it.
    choose(key(kLongC), 5); // Reverse
    choose(key(kShortB), 5); // Talk Around: refused
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, kTalkAroundMessage);
    EXPECT_EQ(messages.shown()[0].title, "Talk Around Or Reverse");
    EXPECT_EQ(messages.shown()[0].icon, MsgIcon::Exclamation);
    // A refused choice falls back to item 0, and the activation still marks the codeplan modified.
    EXPECT_EQ(key(kShortB)->currentIndex(), 0);
    EXPECT_GT(host.modified, 0);

    // A Long key switched off by Monitor does not count.
    messages.clear();
    choose(key(kLongC), 4); // Talk Around
    choose(key(kShortC), 1); // Monitor disables Long C
    EXPECT_FALSE(key(kLongC)->isEnabled());
    // The disabled key keeps its Talk Around, yet the conflict check passes over it, so Short B
    // may take Reverse.
    EXPECT_EQ(key(kLongC)->currentIndex(), 4);
    choose(key(kShortB), 6); // Reverse
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(key(kShortB)->currentIndex(), 6);
}

// Emergency Alert on Short A and its cancel on Long A belong together. Choosing either one hides
// the other key's list and shows an overlay in its place: key 11 over Long A, key 10 over Short A.
TEST_F(FunctionPanelsTest, EmergencyPairShowsOneListAndAnOverlay)
{
    decodeDefaults();
    choose(key(kLongA), 2); // Scan
    choose(key(kShortA), 1); // Emergency Alert
    EXPECT_TRUE(key(kLongA)->isHidden());
    EXPECT_FALSE(key(11)->isHidden());
    EXPECT_TRUE(key(10)->isHidden());
    choose(key(kShortA), 2);
    EXPECT_FALSE(key(kLongA)->isHidden());
    EXPECT_TRUE(key(11)->isHidden());
    // The hidden list kept its choice and shows it again once the pair is dissolved.
    EXPECT_EQ(key(kLongA)->currentText(), "Scan");

    choose(key(kShortA), 7); // Call
    choose(key(kLongA), 1); // Cancel Emergency Alert
    EXPECT_TRUE(key(kShortA)->isHidden());
    EXPECT_FALSE(key(10)->isHidden());
    choose(key(kLongA), 0);
    EXPECT_FALSE(key(kShortA)->isHidden());
    EXPECT_TRUE(key(10)->isHidden());
    EXPECT_EQ(key(kShortA)->currentText(), "Call");

    // Choosing the only item of an overlay marks the codeplan modified and changes nothing else.
    choose(key(kShortA), 1);
    host.modified = 0;
    choose(key(11), 0);
    EXPECT_EQ(host.modified, 1);
    EXPECT_TRUE(key(kLongA)->isHidden());
}

// A key hidden by the emergency overlay is left out of the conflict check, like one disabled by
// Monitor, although its list still holds Talk Around.
TEST_F(FunctionPanelsTest, KeyBehindTheEmergencyOverlayIsNotCounted)
{
    decodeDefaults();
    choose(key(kLongA), 5); // Talk Around
    choose(key(kShortA), 1); // Emergency Alert hides Long A
    choose(key(kShortB), 5); // Talk Around
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(key(kShortB)->currentIndex(), 5);
}

TEST_F(FunctionPanelsTest, MonitorColoursShortKeyAndDisablesLongKey)
{
    decodeDefaults();
    choose(key(kShortB), 1);
    EXPECT_FALSE(key(kLongB)->isEnabled());
    // The short key turns green while it is set to Monitor and goes back to blue with any change
    // to item 0.
    EXPECT_EQ(key(kShortB)->palette().color(QPalette::ButtonText), QColor(0, 128, 0));
    choose(key(kShortB), 0);
    EXPECT_TRUE(key(kLongB)->isEnabled());
    EXPECT_EQ(key(kShortB)->palette().color(QPalette::ButtonText), QColor(0, 0, 192));
}

// Item 3 opens both identity boxes, item 1 only the connect box and item 0 neither. A box that is
// switched off loses its text for good.
TEST_F(FunctionPanelsTest, PttIdEnablesAndWipesTheIdentityBoxes)
{
    decodeDefaults();
    choose(radio(kPttId), 3);
    EXPECT_TRUE(panels->txtConnect->isEnabled());
    EXPECT_TRUE(panels->txtDisconnect->isEnabled());
    panels->txtConnect->setText("123");
    panels->txtDisconnect->setText("456");
    choose(radio(kPttId), 1);
    EXPECT_EQ(panels->txtDisconnect->text(), kDashes);
    EXPECT_FALSE(panels->txtDisconnect->isEnabled());
    EXPECT_EQ(panels->txtConnect->text(), "123");
    choose(radio(kPttId), 3);
    // Opening the box again does not bring back "456".
    EXPECT_EQ(panels->txtDisconnect->text(), kDashes);
    choose(radio(kPttId), 0);
    EXPECT_EQ(panels->txtConnect->text(), kDashes);
    EXPECT_FALSE(panels->txtConnect->isEnabled());
}

TEST_F(FunctionPanelsTest, SelectCallSwitchesTheTablesAndTellsTheChannelGrid)
{
    decodeDefaults();
    choose(radio(kSelectCall), 1);
    // The host is told the new mode, so that the channel grid can follow.
    EXPECT_EQ(host.selCallModes, std::vector<int>{1});
    EXPECT_FALSE(panels->gridTTS->isEnabled());
    EXPECT_TRUE(panels->cboFive->isEnabled());
    EXPECT_TRUE(frames.fraFive->isEnabled());
    choose(radio(kBeepTone), 0); // any other setting re-applies the mode
    EXPECT_EQ(host.selCallModes, (std::vector<int>{1, 1}));
    choose(radio(kSelectCall), 0);
    EXPECT_TRUE(panels->gridTTS->isEnabled());
    EXPECT_FALSE(panels->cboFive->isEnabled());
    EXPECT_FALSE(panels->Label7->isEnabled());
}

TEST_F(FunctionPanelsTest, SettingsMarkTheCodeplanModified)
{
    decodeDefaults();
    choose(panels->cboTuneSwitch, 1);
    EXPECT_EQ(host.modified, 1);
    choose(panels->cboScan[kRevertCh], 2);
    panels->chkSignal->setChecked(true);
    choose(panels->cboFive, 4);
    // The revert channel, the signal box and the standard add one each to the first change.
    // setChecked from code counts as well.
    EXPECT_EQ(host.modified, 4);
}

TEST_F(FunctionPanelsTest, DecodingKeysDoesNotCompareWithThePreviousCodeplan)
{
    decodeDefaults();
    // The key bytes run short then long for keys A, B and C. A value here is 128 plus the function
    // number, 6 for Talk Around and 7 for Reverse.
    host.img.m_KeyProgram[5] = 128 | 6; // Long C Talk Around in the codeplan shown
    ASSERT_TRUE(decode());
    EXPECT_EQ(key(kLongC)->currentIndex(), 4);

    // Long C still shows Talk Around from the previous image. Comparing Short B with the lists as
    // they stand would raise a false conflict.
    host.img.m_KeyProgram = {0, 0, 128 | 7, 0, 0, 0, 0, 0}; // Short B Reverse
    ASSERT_TRUE(decode());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(key(kShortB)->currentIndex(), 6);
    EXPECT_EQ(key(kLongC)->currentIndex(), 0);

    // Within one image the conflict is real: Short B comes first and keeps Reverse, Short C drops
    // to item 0 after one message, and the decode still succeeds.
    host.img.m_KeyProgram = {0, 0, 128 | 7, 0, 128 | 6, 0, 0, 0}; // two of them in one image
    ASSERT_TRUE(decode());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(key(kShortC)->currentIndex(), 0);
}

TEST_F(FunctionPanelsTest, DecodeFailsAtValuesNoListShows)
{
    struct Case { std::size_t byte; Byte value; };
    for (const Case c : {Case{7, 0}, Case{4, 255}, Case{6, 60}}) {
        // The image is reset for each case, so the one changed byte is the reason for the failure.
        resetImageBeforeDecode(host.img);
        host.img.m_GlobalSettings[c.byte] = c.value;
        EXPECT_FALSE(decode()) << "byte " << c.byte;
    }
    resetImageBeforeDecode(host.img);
    host.img.m_KeyProgram[0] = 128 | 11; // function number above 10
    EXPECT_FALSE(decode());

    resetImageBeforeDecode(host.img);
    host.img.m_AutoResetFiveTone[2] = 0;
    // Cleared by hand so that the check below shows whether the decode touched the box.
    panels->chkResetTimeOFF->setChecked(false);
    EXPECT_FALSE(decode());
    // The decode reports failure for standard 0 but also sets the byte to 1 in the image.
    EXPECT_EQ(host.img.m_AutoResetFiveTone[2], 1);
    EXPECT_FALSE(panels->chkResetTimeOFF->isChecked()); // auto reset not reached

    host.img.m_AutoResetFiveTone[2] = 12;
    EXPECT_FALSE(decode());
}

TEST_F(FunctionPanelsTest, FiveToneImageShowsTheStandardAndTheDefaultTable)
{
    resetImageBeforeDecode(host.img);
    host.img.m_GlobalSettings[2] = 0;
    // Byte 0 is the reset time shown as "30". Byte 2 is the standard, counted from 1, so 3 selects
    // list item 2.
    host.img.m_AutoResetFiveTone = {30, 77, 3, 0, 0, 0, 0, 0};
    // A recognisable filler: the grid must show the default tones and times, not these values.
    host.img.m_ToneFrequencies.fill(9);
    ASSERT_TRUE(decode());
    EXPECT_EQ(panels->cboFive->currentText(), "ZVEI3");
    EXPECT_EQ(host.img.m_FiveToneStandard, 3);
    EXPECT_FALSE(panels->gridTTS->isEnabled());
    EXPECT_EQ(cell(1, 1), "400");
    EXPECT_EQ(cell(1, 2), "0.5");
    // The decode sets both bytes to 1 in the image, while the standard it read is kept in
    // m_FiveToneStandard.
    EXPECT_EQ(host.img.m_AutoResetFiveTone[1], 1);
    EXPECT_EQ(host.img.m_AutoResetFiveTone[2], 1);
    EXPECT_EQ(panels->txtResetTime->text(), "30");
    EXPECT_FALSE(panels->chkResetTimeOFF->isChecked());
}

// Sets bits that have no control beside the ones that do, then decodes and encodes. Whatever the
// panels do not show has to come through unchanged, apart from the exceptions set in expected.
TEST_F(FunctionPanelsTest, DecodeThenEncodeKeepsTheBitsNoControlShows)
{
    resetImageBeforeDecode(host.img);
    auto& g = host.img.m_GlobalSettings;
    g[0] = 0x80 | 0x20 | 0x0C | 2;   // beep, busy lock, VOX 3, squelch 2
    g[1] = 0x80 | 0x35;              // patrol on, battery save 3, TOT 5
    g[2] |= 0x2B;
    g[3] = 0x40 | 0x10 | 4;          // priority CH5, revert last stop
    g[9] = 0xC0 | 0x15;              // PTT ID both
    g[10] = 0xA0 | 3;
    g[11] = 0x40 | 2;
    g[12] = 7;
    g[13] = 0x80 | 0x11;
    g[14] = 0x80 | 0x40 | 2;         // signal, carrier, ANI 2 digits
    g[15] = 0x99;
    // Digits are packed low nibble first: 0x21, 0x03 read as 123. The second identity starts at
    // byte 8, where 0x54 reads as 45.
    host.img.m_PttIDs = {0x21, 0x03, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0x54, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    host.img.m_EmergencyANI = {0x98, 0xEE, 0, 0, 0, 0, 0, 0};
    // 193 and 194 are the emergency pair and 192 is Monitor on Short B. The last two bytes belong
    // to no key and must survive.
    host.img.m_KeyProgram = {193, 194, 192, 131, 128 | 8, 128 | 10, 0x5A, 0xA5};
    host.img.m_AutoResetFiveTone = {25, 40, 4, 1, 2, 3, 4, 5};
    // Filled with a non-zero value because the array is expected to be all zero at the end.
    host.img.m_RadioID.fill(7);
    // Taken before the decode, so that changes the decode makes to the image are caught too.
    const CodeplanImage before = host.img;

    ASSERT_TRUE(decode());
    EXPECT_EQ(radio(kBusyChLock)->currentText(), "Carrier");
    EXPECT_EQ(panels->cboScan[kPriorityCh]->currentText(), "CH5");
    EXPECT_EQ(panels->txtConnect->text(), "123");
    EXPECT_EQ(panels->txtDisconnect->text(), "45");
    EXPECT_EQ(panels->txtANI->text(), "89");
    EXPECT_TRUE(panels->chkPatrol->isChecked());
    encode();

    CodeplanImage expected = before;
    expected.m_GlobalSettings[1] &= 0x7F; // the patrol bit is always written clear
    expected.m_KeyProgram[3] = 0;         // Long B behind Monitor
    // Byte 12 belongs to the channel-table step, which is not run here.
    EXPECT_EQ(host.img.m_RadioID, (std::array<Byte, 16>{}));
    EXPECT_EQ(host.img.m_GlobalSettings, expected.m_GlobalSettings);
    EXPECT_EQ(host.img.m_PttIDs, expected.m_PttIDs);
    EXPECT_EQ(host.img.m_EmergencyANI, expected.m_EmergencyANI);
    EXPECT_EQ(host.img.m_KeyProgram, expected.m_KeyProgram);
    EXPECT_EQ(host.img.m_AutoResetFiveTone, expected.m_AutoResetFiveTone);
    EXPECT_EQ(host.img.m_ToneFrequencies, expected.m_ToneFrequencies);
    EXPECT_EQ(host.img.m_TwoToneTimes, expected.m_TwoToneTimes);
}

// Choosing one half of the emergency pair is enough. The encode writes 193 and 194 for both keys
// and sets the other list to match, from whichever side the pair was begun.
TEST_F(FunctionPanelsTest, EncodeCompletesTheEmergencyPair)
{
    decodeDefaults();
    choose(key(kShortA), 1);
    encode();
    EXPECT_EQ(host.img.m_KeyProgram[0], 193);
    EXPECT_EQ(host.img.m_KeyProgram[1], 194);
    EXPECT_EQ(key(kLongA)->currentText(), "Cancel Emergency Alert");

    decodeDefaults();
    // Short A holds another function first, which the encode has to replace with Emergency Alert.
    choose(key(kShortA), 2);
    choose(key(kLongA), 1);
    encode();
    EXPECT_EQ(host.img.m_KeyProgram[0], 193);
    EXPECT_EQ(key(kShortA)->currentText(), "Emergency Alert");
}

TEST_F(FunctionPanelsTest, FiveToneEncodeCopiesTheChosenStandard)
{
    decodeDefaults();
    choose(radio(kSelectCall), 1);
    choose(panels->cboFive, 6); // CCIR1
    // The 2-tone grid is switched off in this mode, but its times are still encoded.
    panels->gridTTS->item(3, 2)->setText("1.0");
    encode();
    const auto& row = fiveToneStandards()[6];
    // The stored standard counts from 1, so list item 6 is written as 7, here and in byte 2 of the
    // auto reset array.
    EXPECT_EQ(host.img.m_FiveToneStandard, 7);
    EXPECT_EQ(host.img.m_AutoResetFiveTone[2], 7);
    // The first 32 entries of a standard's row are the tone bytes; entry 32 goes to byte 1 of the
    // auto reset array.
    EXPECT_EQ(host.img.m_AutoResetFiveTone[1], static_cast<Byte>(row[32]));
    for (std::size_t i = 0; i < 32; ++i)
        EXPECT_EQ(host.img.m_ToneFrequencies[i], static_cast<Byte>(row[i])) << i;
    // Times are stored in tenths: "1.0" becomes 10. Row 3 of the grid begins the second record.
    EXPECT_EQ(host.img.m_TwoToneTimes(1, 0), 10); // still rebuilt from the grid
    EXPECT_EQ(host.img.m_GlobalSettings[2] & 0x80, 0);
}

TEST_F(FunctionPanelsTest, CommaLocaleDurationsRoundTrip)
{
    gDecimalSeparator = u',';
    resetImageBeforeDecode(host.img);
    host.img.m_TwoToneTimes(0, 3) = 100;
    ASSERT_TRUE(decode());
    EXPECT_EQ(cell(1, 6), "10,0");
    // Grid row 2 still belongs to record 0: its column 5 is time 6, and "2,5" is stored as 25. Row
    // 1 column 6 is time 3.
    panels->gridTTS->item(2, 5)->setText("2,5");
    encode();
    EXPECT_EQ(host.img.m_TwoToneTimes(0, 3), 100);
    EXPECT_EQ(host.img.m_TwoToneTimes(0, 6), 25);
}

TEST_F(FunctionPanelsTest, ListsAndLabelsShowTheirWholeTextInTheWindowFont)
{
    // The main window gives its frames Arial 8.25 points this way.
    window.setStyleSheet(QStringLiteral("QWidget { font-family: \"Arial\"; font-size: 8.25pt; }"));
    decodeDefaults();
    std::vector<QComboBox*> lists(panels->cboRadio.begin(), panels->cboRadio.end());
    for (std::size_t i : {0u, 1u, 3u, 4u, 5u, 6u})
        lists.push_back(panels->cboScan[i]);
    for (std::size_t i : {0u, 1u, 2u, 3u, 4u, 5u, 10u, 11u})
        lists.push_back(key(static_cast<int>(i)));
    lists.push_back(panels->cboFive);
    lists.push_back(panels->cboTuneSwitch);
    for (QComboBox* box : lists) {
        // The window is never shown here, so the style sheet's font has to be applied by hand
        // before the size hint is measured.
        box->ensurePolished();
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
    }
    for (QLineEdit* box : {panels->txtANI, panels->txtConnect, panels->txtDisconnect}) {
        box->ensurePolished();
        // Room for sixteen digits, plus 8 pixels for the box's borders and margins.
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(QString(16, u'0')) + 8);
    }
    for (QGroupBox* frame : window.findChildren<QGroupBox*>())
        for (QLabel* label : frame->findChildren<QLabel*>()) {
            label->ensurePolished();
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
}

// Controls that are switched off must look like the system's own, although the panels give them
// colours while they are on.
TEST_F(FunctionPanelsTest, SwitchedOffControlsShowTheSystemLooks)
{
    decodeDefaults();
    const QPalette system = QApplication::palette();
    choose(key(kShortB), 1); // Monitor switches Long B off
    const QPalette longB = key(kLongB)->palette();
    EXPECT_EQ(longB.color(QPalette::Disabled, QPalette::ButtonText), system.color(QPalette::Disabled, QPalette::ButtonText));
    EXPECT_EQ(longB.color(QPalette::Button), system.color(QPalette::Button));
    // The key's blue stays in the active colours, so it is back as soon as the list is enabled.
    EXPECT_EQ(longB.color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 192));

    choose(radio(kSelectCall), 1); // 5 Tone: the 2-tone cells in button face
    EXPECT_EQ(panels->gridTTS->viewport()->palette().color(QPalette::Base), system.color(QPalette::Button));
    EXPECT_EQ(panels->cboFive->palette().color(QPalette::Disabled, QPalette::ButtonText),
              system.color(QPalette::Disabled, QPalette::ButtonText));
    choose(radio(kSelectCall), 0);
    // When the 2-tone table is switched on again, its background comes from the system's
    // highlighted text colour and no longer from the button face.
    EXPECT_EQ(panels->gridTTS->viewport()->palette().color(QPalette::Base), system.color(QPalette::HighlightedText));
}
