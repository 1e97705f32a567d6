// The image decoder and the settings encoder over the real controls.
#include "codeplan_rig.h"

#include "image/defaults.h"

#include <QScrollBar>
#include <QTest>

#include <functional>

namespace vandrel::test {
namespace {

using ImageEdit = std::function<void(CodeplanImage&)>;
using ControlText = std::function<QString(CodeplanRig&)>;

QString radioText(CodeplanRig& r, int i) { return r.radio(i)->currentText(); }
QString scanText(CodeplanRig& r, int i) { return r.scan(i)->currentText(); }
QString keyText(CodeplanRig& r, int i) { return r.key(i)->currentText(); }

// Gives each test its own rig with the factory codeplan loaded. Tests edit image bytes and look at
// the controls, or set controls and look at the bytes.
class DecodeEncodeTest : public ::testing::Test {
protected:
    void SetUp() override { rig.load(); }

    // The factory image with an edit, decoded into the controls.
    bool decodeFactoryWith(const ImageEdit& edit)
    {
        // The image starts from its reset state each time, so edits of earlier calls do not add
        // up. The controls are not reset and still show the codeplan decoded before, which some
        // tests depend on. Messages are cleared so that those found afterwards come from this
        // decode.
        resetImageBeforeDecode(rig.m_Image);
        edit(rig.m_Image);
        rig.messages.clear();
        return rig.controller->DecodeImageToControls();
    }

    CodeplanRig rig;
};

TEST_F(DecodeEncodeTest, FactoryCodeplanShowsItsDefaults)
{
    EXPECT_EQ(rig.channels->txtFreqBandL->text(), "440");
    EXPECT_EQ(rig.channels->txtFreqBandU->text(), "470");
    EXPECT_EQ(rig.panels->cboTuneSwitch->currentText(), "Disable");
    const char* radio[12] = {"TTS", "ON", "OFF", "OFF", "60s", "2", "ON", "50ms", "50ms", "OFF", "OFF", "OFF"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(rig.radio(i)->currentText(), radio[i]) << "cboRadio " << i;
    // Index 2 is left out because that scan list does not exist.
    const std::pair<int, const char*> scan[] = {{0, "CO"}, {1, "0.5"}, {3, "OFF"}, {4, "0.5"}, {5, "0.5"}, {6, "Current CH"}};
    for (auto [i, text] : scan)
        EXPECT_EQ(rig.scan(i)->currentText(), text) << "cboScan " << i;
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(rig.position(rig.key(k)), 0) << "cboKey " << k;
    EXPECT_EQ(rig.panels->cboFive->currentText(), "ZVEI1");
    EXPECT_FALSE(rig.panels->chkSignal->isChecked());
    for (QLineEdit* id : {rig.panels->txtANI, rig.panels->txtConnect, rig.panels->txtDisconnect})
        EXPECT_EQ(id->text(), "----------------");
    EXPECT_EQ(rig.lblID->text(), "----------------");
    EXPECT_EQ(rig.lblVer->text(), "----------------");
    EXPECT_EQ(rig.panels->chkResetTimeOFF->checkState(), Qt::Checked);
    // The time box is disabled while the OFF box is ticked.
    EXPECT_FALSE(rig.panels->txtResetTime->isEnabled());

    // Column 0 is not compared, so column c is matched with tts1[c - 1].
    const char* tts1[6] = {"400", "0.5", "1141", "0.5", "0.5", "0.5"};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(rig.ttsCell(1, c), tts1[c - 1]);
    EXPECT_EQ(rig.ttsCell(8, 3), "2855");
    // The two-tone grid and the five-tone list exclude each other: with TTS selected the grid is
    // enabled and the list is not.
    EXPECT_TRUE(rig.panels->gridTTS->isEnabled());
    EXPECT_FALSE(rig.panels->cboFive->isEnabled());

    EXPECT_EQ(rig.cell(1, 1), "440.00000");
    EXPECT_EQ(rig.cell(1, 7), "440.00000");
    // A ticked box means the channel is not in use, so the factory codeplan has channel 1 in use
    // and channel 2 not.
    EXPECT_EQ(rig.channels->chkCH[0]->checkState(), Qt::Unchecked);
    EXPECT_EQ(rig.channels->chkCH[1]->checkState(), Qt::Checked);
    EXPECT_TRUE(rig.Picture1->isVisibleTo(&rig.window));
    EXPECT_TRUE(rig.messages.shown().empty());
    EXPECT_TRUE(rig.m_Image.m_EmbeddedInfo.empty());
    EXPECT_NE(rig.m_Image.gLastProgrammingTime[0], 0); // stamped
}

// First decodes an image that differs from the factory one in several places, then resets. The
// labels return to dashes although the ID and version bytes stay in the image, and the five-tone
// codes stay too. Embedded info, key functions and digit times go back to their defaults.
TEST_F(DecodeEncodeTest, ResetShowsTheDefaultsAndKeepsWhatItDoesNotOwn)
{
    ASSERT_TRUE(decodeFactoryWith([](CodeplanImage& i) {
        i.m_RadioID.fill('X');
        i.m_RadioVersion.fill('V');
        i.m_FiveToneCodes.bytes.fill(0x12);
        i.m_KeyProgram[0] = 0xC1;
        i.m_GlobalSettings[7] = 20;
        i.m_EmbeddedInfo.assign(240, 0x41);
    }));
    ASSERT_EQ(rig.lblID->text(), "XXXXXXXXXXXXXXXX");
    // Editor state outside the image is changed as well, to show that the reset covers it: the
    // edit step returns to 0 and the scroll bar to 50.
    rig.channels->m_EditStep = 1;
    rig.panels->vsbResetTime->setValue(40);

    rig.controller->ResetToDefaults();
    EXPECT_EQ(rig.lblID->text(), "----------------");
    EXPECT_EQ(rig.lblVer->text(), "----------------");
    EXPECT_EQ(rig.m_Image.m_RadioID[0], 'X');
    EXPECT_EQ(rig.m_Image.m_RadioVersion[0], 'V');
    EXPECT_EQ(rig.m_Image.m_FiveToneCodes(3, 4), 0x12);
    EXPECT_TRUE(rig.m_Image.m_EmbeddedInfo.empty());
    EXPECT_EQ(keyText(rig, 0), "Unassigned");
    EXPECT_EQ(keyText(rig, 1), "Unassigned");
    EXPECT_EQ(radioText(rig, 7), "50ms");
    EXPECT_EQ(rig.channels->m_EditStep, 0);
    EXPECT_EQ(rig.panels->vsbResetTime->value(), 50);
    // 440 MHz divided by 70400 is 6.25 kHz a step. 70400 is 0x11300, so the part above the low 16
    // bits is 1.
    EXPECT_EQ(rig.m_Image.m_ChannelTable(0, 3), 1); // 70400 steps at 440 MHz
    EXPECT_EQ(rig.m_Image.m_GlobalSettings[12], 0);
}

// One row of the table below: edit changes the factory image, shown reads a control after
// decoding, and expected is the text it must give.
struct DecodeCase {
    const char* name;
    ImageEdit edit;
    ControlText shown;
    const char* expected;
};

TEST_F(DecodeEncodeTest, StoredBytesShowInTheirControls)
{
    // Several fields share a byte. In 0x7A the high digit 7 gives 35 s of battery save in steps of
    // 5 s, and the low digit 10 gives a 300 s transmit limit in steps of 30 s. Scan delays are in
    // tenths of a second and go to the nearest half: 7 shows 0.5 and 8 shows 1.0. Band edges are
    // stored low byte first, so 174 and 1 make 256 + 174 = 430.
    const DecodeCase cases[] = {
        {"manual tune enable", [](auto& i) { i.m_GlobalSettings[13] = 0; },
         [](auto& r) { return r.panels->cboTuneSwitch->currentText(); }, "Enable"},
        {"5 tone", [](auto& i) { i.m_GlobalSettings[2] = 0; }, [](auto& r) { return radioText(r, 0); }, "5 Tone"},
        {"busy lock carrier", [](auto& i) { i.m_GlobalSettings[0] = 0x22; i.m_GlobalSettings[14] = 0x40; },
         [](auto& r) { return radioText(r, 3); }, "Carrier"},
        {"busy lock signal", [](auto& i) { i.m_GlobalSettings[0] = 0x22; }, [](auto& r) { return radioText(r, 3); },
         "Signal"},
        {"battery save 35 s", [](auto& i) { i.m_GlobalSettings[1] = 0x7A; }, [](auto& r) { return radioText(r, 2); },
         "35s"},
        {"tx tot 300 s", [](auto& i) { i.m_GlobalSettings[1] = 0x7A; }, [](auto& r) { return radioText(r, 4); },
         "300s"},
        {"squelch 3", [](auto& i) { i.m_GlobalSettings[0] = 0x03; }, [](auto& r) { return radioText(r, 5); }, "3"},
        {"squelch bits 0: no item", [](auto& i) { i.m_GlobalSettings[0] = 0x00; },
         [](auto& r) { return QString::number(r.position(r.radio(5))); }, "-1"},
        {"vox 3", [](auto& i) { i.m_GlobalSettings[0] = 0x0E; }, [](auto& r) { return radioText(r, 10); }, "3"},
        {"beep enable", [](auto& i) { i.m_GlobalSettings[0] = 0x12; }, [](auto& r) { return radioText(r, 11); }, "ON"},
        {"compander off", [](auto& i) { i.m_GlobalSettings[0] = 0x82; }, [](auto& r) { return radioText(r, 6); },
         "OFF"},
        {"digit time", [](auto& i) { i.m_GlobalSettings[7] = 20; }, [](auto& r) { return radioText(r, 7); }, "200ms"},
        {"inter digit time", [](auto& i) { i.m_GlobalSettings[8] = 12; }, [](auto& r) { return radioText(r, 8); },
         "120ms"},
        {"ptt id both", [](auto& i) { i.m_GlobalSettings[9] = 0xC0; }, [](auto& r) { return radioText(r, 9); }, "Both"},
        {"scan mode TO", [](auto& i) { i.m_GlobalSettings[3] = 0x80; }, [](auto& r) { return scanText(r, 0); }, "TO"},
        {"priority CH16", [](auto& i) { i.m_GlobalSettings[3] = 0x4F; }, [](auto& r) { return scanText(r, 3); },
         "CH16"},
        {"priority bits without the on bit", [](auto& i) { i.m_GlobalSettings[3] = 0x0F; },
         [](auto& r) { return scanText(r, 3); }, "OFF"},
        {"revert priority", [](auto& i) { i.m_GlobalSettings[3] = 0x20; }, [](auto& r) { return scanText(r, 6); },
         "Priority CH"},
        {"TO scan delay 7 rounds down", [](auto& i) { i.m_GlobalSettings[4] = 7; },
         [](auto& r) { return scanText(r, 1); }, "0.5"},
        {"TO scan delay 8 rounds up", [](auto& i) { i.m_GlobalSettings[4] = 8; },
         [](auto& r) { return scanText(r, 1); }, "1.0"},
        {"restore time", [](auto& i) { i.m_GlobalSettings[5] = 100; }, [](auto& r) { return scanText(r, 5); }, "10.0"},
        {"look back", [](auto& i) { i.m_GlobalSettings[6] = 50; }, [](auto& r) { return scanText(r, 4); }, "5.0"},
        {"signal", [](auto& i) { i.m_GlobalSettings[14] = 0x80; },
         [](auto& r) { return QString::number(r.panels->chkSignal->isChecked()); }, "1"},
        {"short A emergency", [](auto& i) { i.m_KeyProgram[0] = 0xC1; }, [](auto& r) { return keyText(r, 0); },
         "Emergency Alert"},
        {"short A scan", [](auto& i) { i.m_KeyProgram[0] = 0x83; }, [](auto& r) { return keyText(r, 0); }, "Scan"},
        {"long A cancel emergency", [](auto& i) { i.m_KeyProgram[1] = 0xC2; }, [](auto& r) { return keyText(r, 1); },
         "Cancel Emergency Alert"},
        {"long B scan", [](auto& i) { i.m_KeyProgram[3] = 0x83; }, [](auto& r) { return keyText(r, 3); }, "Scan"},
        {"long B under monitor", [](auto& i) { i.m_KeyProgram[2] = 0xC0; i.m_KeyProgram[3] = 0x83; },
         [](auto& r) { return keyText(r, 3); }, "Unassigned"},
        {"long C groupcall", [](auto& i) { i.m_KeyProgram[5] = 0x8A; }, [](auto& r) { return keyText(r, 5); },
         "GroupCall"},
        {"auto reset time", [](auto& i) { i.m_AutoResetFiveTone[0] = 120; },
         [](auto& r) { return r.panels->txtResetTime->text(); }, "120"},
        {"5-tone standard", [](auto& i) { i.m_GlobalSettings[2] = 0; i.m_AutoResetFiveTone[2] = 3; },
         [](auto& r) { return r.panels->cboFive->currentText(); }, "ZVEI3"},
        {"band edge above 32767", [](auto& i) { i.m_BandLimits[0] = 128; i.m_BandLimits[1] = 128; },
         [](auto& r) { return r.channels->txtFreqBandL->text(); }, "0"},
        {"upper band edge", [](auto& i) { i.m_BandLimits[2] = 174; i.m_BandLimits[3] = 1; },
         [](auto& r) { return r.channels->txtFreqBandU->text(); }, "430"},
        {"connect id, 5 digits",
         [](auto& i) {
             // 0x40 turns on the connect identity alone, so the disconnect box keeps its dashes.
             i.m_GlobalSettings[9] = 0x40;
             i.m_GlobalSettings[10] = 0xE5; // bits 7..5 carry no count
             // Digits are packed low half first: 0x21 is "12", 0x43 is "34" and 0x75 starts with
             // "5". The count of 5 ends there, so the 7 is not shown.
             i.m_PttIDs[0] = 0x21; i.m_PttIDs[1] = 0x43; i.m_PttIDs[2] = 0x75;
         },
         [](auto& r) { return r.panels->txtConnect->text() + "|" + r.panels->txtDisconnect->text(); },
         "12345|----------------"},
        {"digit count 20 gives 16 digits",
         [](auto& i) {
             i.m_GlobalSettings[9] = 0x80;
             // 20 is more than the sixteen digits that eight bytes can hold, so the display stops
             // at 16.
             i.m_GlobalSettings[11] = 20;
             // The disconnect digits occupy bytes 8 to 15. In 0x9A the low half A comes first and
             // shows as "0", then 9, so eight such bytes give "09" eight times.
             for (int b = 8; b < 16; ++b) i.m_PttIDs[b] = 0x9A;
         },
         [](auto& r) { return r.panels->txtDisconnect->text(); }, "0909090909090909"},
        {"ptt id off hides stored digits",
         [](auto& i) { i.m_GlobalSettings[10] = 4; i.m_GlobalSettings[11] = 6; i.m_PttIDs.fill(0x11); },
         [](auto& r) { return r.panels->txtConnect->text() + "|" + r.panels->txtDisconnect->text(); },
         "----------------|----------------"},
        {"emergency ANI", [](auto& i) { i.m_GlobalSettings[14] = 4; i.m_EmergencyANI[0] = 0xB0; i.m_EmergencyANI[1] = 0xAC; },
         [](auto& r) { return r.panels->txtANI->text(); }, "D*#0"},
        {"2-tone frequency and duration",
         [](auto& i) {
             // Each entry takes four bytes, two per tone, so entry 3 starts at byte 8. Low byte
             // first, 0xB8 and 0x0B make 0x0BB8, which is 3000.
             i.m_ToneFrequencies[8] = 0xB8; i.m_ToneFrequencies[9] = 0x0B; // entry 3 Tone A 3000
             // A row of this table holds two entries of four times each, so entry 3 starts row 1.
             // The times are tenths of a second: 100 shows as 10.0 in column 2, and the fourth
             // value, 3, as 0.3 in column 6.
             i.m_TwoToneTimes(1, 0) = 100; i.m_TwoToneTimes(1, 3) = 3;
         },
         [](auto& r) { return r.ttsCell(3, 1) + "|" + r.ttsCell(3, 2) + "|" + r.ttsCell(3, 6); }, "3000|10.0|0.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again gives each case factory controls, so a value left by the previous case
        // cannot satisfy the check.
        rig.load();
        EXPECT_TRUE(decodeFactoryWith(c.edit));
        EXPECT_EQ(c.shown(rig), c.expected);
        EXPECT_TRUE(rig.messages.shown().empty()) << rig.messages.texts().join("; ").toStdString();
    }
}

TEST_F(DecodeEncodeTest, RadioRecordLabelsShowTheBytesUpToTheFirstZero)
{
    ASSERT_TRUE(decodeFactoryWith([](CodeplanImage& i) {
        const char id[] = "RQ7101-00012345";
        // Fifteen characters leave the sixteenth byte free for 0x80, so the ID has no zero byte
        // and is shown to its full length.
        for (int k = 0; k < 15; ++k) i.m_RadioID[k] = static_cast<Byte>(id[k]);
        i.m_RadioID[15] = 0x80; // the euro sign of the ANSI page
        const char ver[] = "V1.02";
        for (int k = 0; k < 5; ++k) i.m_RadioVersion[k] = static_cast<Byte>(ver[k]);
    }));
    EXPECT_EQ(rig.lblID->text(), QStringLiteral("RQ7101-00012345") + QChar(0x20AC));
    // The zero bytes after the text show as nothing.
    EXPECT_EQ(rig.lblVer->text(), QStringLiteral("V1.02"));
}

// With five-tone signalling the two-tone bytes in the image are not shown. The decoder replaces
// them with the default table, both in the grid and in the image.
TEST_F(DecodeEncodeTest, FiveToneImageGetsTheDefaultTwoToneTable)
{
    ASSERT_TRUE(decodeFactoryWith([](CodeplanImage& i) {
        i.m_GlobalSettings[2] = 0;
        i.m_AutoResetFiveTone[2] = 3;
        i.m_AutoResetFiveTone[1] = 70;
        // The fillers 7 and 9 differ from the defaults, so leftovers from the image would be
        // noticed.
        i.m_ToneFrequencies.fill(7);
        i.m_TwoToneTimes.bytes.fill(9);
    }));
    EXPECT_EQ(rig.panels->cboFive->currentText(), "ZVEI3");
    EXPECT_FALSE(rig.panels->gridTTS->isEnabled());
    EXPECT_TRUE(rig.panels->cboFive->isEnabled());
    EXPECT_EQ(rig.ttsCell(1, 1), "400");
    EXPECT_EQ(rig.ttsCell(1, 2), "0.5");
    EXPECT_EQ(rig.m_Image.m_ToneFrequencies, kDefaultTwoToneFrequencies);
    // The chosen standard, 3, moves to m_FiveToneStandard, while these two bytes go from 70 and 3
    // to 1.
    EXPECT_EQ(rig.m_Image.m_AutoResetFiveTone[1], 1);
    EXPECT_EQ(rig.m_Image.m_AutoResetFiveTone[2], 1);
    EXPECT_EQ(rig.m_Image.m_FiveToneStandard, 3);
}

TEST_F(DecodeEncodeTest, GroupCallNibbleWithoutMeaningShowsOff)
{
    // The first decode puts "Tone A" in the cell, so the "OFF" expected later must come from the
    // second decode and not from the factory state.
    ASSERT_TRUE(decodeFactoryWith([](CodeplanImage& i) { i.m_ChannelTable(0, 15) = 0x11; }));
    ASSERT_EQ(rig.cell(1, 14), "Tone A");
    ASSERT_TRUE(decodeFactoryWith([](CodeplanImage& i) { i.m_ChannelTable(0, 15) = 0x35; }));
    EXPECT_EQ(rig.cell(1, 14), "OFF");
}

// Talk Around and Reverse may not both be assigned. Here one is left in a control by the previous
// codeplan while the other arrives in the new image, which must not count as a clash.
TEST_F(DecodeEncodeTest, KeysOfTheCodeplanShownBeforeDoNotRefuseNewOnes)
{
    // Long C held Reverse; the new codeplan has Talk Around on Short B only.
    ASSERT_TRUE(decodeFactoryWith([](CodeplanImage& i) { i.m_KeyProgram[5] = 0x87; }));
    ASSERT_EQ(keyText(rig, 5), "Reverse");
    ASSERT_TRUE(decodeFactoryWith([](CodeplanImage& i) { i.m_KeyProgram[2] = 0x86; }));
    EXPECT_TRUE(rig.messages.shown().empty());
    EXPECT_EQ(keyText(rig, 2), "Talk Around");
    EXPECT_EQ(keyText(rig, 5), "Unassigned");

    // One image with two such keys still shows the message.
    decodeFactoryWith([](CodeplanImage& i) { i.m_KeyProgram[2] = 0x86; i.m_KeyProgram[4] = 0x87; });
    // The key read later loses: Talk Around on key 2 is kept and Reverse on key 4 becomes
    // "Unassigned".
    ASSERT_EQ(rig.messages.shown().size(), 1u);
    EXPECT_EQ(rig.messages.shown()[0].title, "Talk Around Or Reverse");
    EXPECT_EQ(keyText(rig, 4), "Unassigned");
}

struct ErrorCase {
    const char* name;
    ImageEdit edit;
};

// A decode that meets such a value returns false and shows one message. Controls written before
// the failing step keep the new value, and those after it keep the previous codeplan's, so the
// window ends up with a mixture that the checks tell apart.
TEST_F(DecodeEncodeTest, ValueNoControlCanShowStopsWithTheDataError)
{
    const ErrorCase cases[] = {
        {"digit time 0", [](auto& i) { i.m_GlobalSettings[7] = 0; }},
        {"key function above 10", [](auto& i) { i.m_KeyProgram[0] = 0x8F; }},
        {"ctcss number 0", [](auto& i) { i.m_ChannelTable(0, 0) = 0xB1; i.m_ChannelTable(0, 4) = 0; }},
        {"5-tone standard 12", [](auto& i) { i.m_AutoResetFiveTone[2] = 12; }},
        {"5-tone standard 0", [](auto& i) { i.m_AutoResetFiveTone[2] = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig.load();
        // A codeplan shown before, so that what stays can be told apart.
        ASSERT_TRUE(decodeFactoryWith([](CodeplanImage& i) {
            // 120 unticks the OFF box and fills the time box. The factory image used for the
            // failing decode would tick the box again if its last step ran.
            i.m_AutoResetFiveTone[0] = 120;
            i.m_GlobalSettings[5] = 100;
        }));
        EXPECT_FALSE(decodeFactoryWith([&](CodeplanImage& i) {
            c.edit(i);
            // The low digit 3 means 90 s, while the codeplan shown before had the factory 60 s.
            i.m_GlobalSettings[1] = 0x03; // Tx TOT, written before every failing step
        }));
        ASSERT_EQ(rig.messages.shown().size(), 1u);
        const Message& msg = rig.messages.shown()[0];
        EXPECT_EQ(msg.text, "Data occur error in the Radio, please re-set.");
        EXPECT_EQ(msg.title, "Data Error");
        EXPECT_EQ(msg.icon, MsgIcon::Exclamation);
        // The picture must be visible after a failed decode too, not just after a complete one.
        EXPECT_TRUE(rig.Picture1->isVisibleTo(&rig.window));
        EXPECT_EQ(radioText(rig, 4), "90s");
        EXPECT_EQ(rig.panels->txtResetTime->text(), "120"); // the last step is never reached
        EXPECT_EQ(rig.panels->chkResetTimeOFF->checkState(), Qt::Unchecked);
    }
}

// The decode is refused, yet the byte in the image is changed from 0 to 1.
TEST_F(DecodeEncodeTest, StandardNumberZeroIsStoredAsOne)
{
    EXPECT_FALSE(decodeFactoryWith([](CodeplanImage& i) { i.m_AutoResetFiveTone[2] = 0; }));
    EXPECT_EQ(rig.m_Image.m_AutoResetFiveTone[2], 1);
}

// --- Encoder ---------------------------------------------------------------

// An image every control can show, with bits that carry no field set.
CodeplanImage richImage()
{
    // Begins with the reset image, so fields that are not set below hold the same values as in the
    // other tests.
    CodeplanImage i;
    resetImageBeforeDecode(i);
    auto& g = i.m_GlobalSettings;
    g[0] = 0xF7;            // beep, compander, busy, beep enable, VOX 1, squelch 3
    g[1] = 0x8A | 0x30;     // patrol bit, battery 3, TOT 10
    g[2] = 0x80 | 0x55;     // TTS, bits 6..0 carried
    // Channel numbers are stored from zero, so 4 stands for CH5.
    g[3] = 0xC0 | 0x10 | 4; // TO, priority CH5, revert last stop
    g[4] = 25; g[5] = 60; g[6] = 17; g[7] = 9; g[8] = 13;
    g[9] = 0xC0 | 0x2A;     // PTT both, bits 5..0 carried
    // The low five bits are the digit count, 3 here and 2 on the next line; the bits above it must
    // survive the round trip.
    g[10] = 0xA0 | 3;
    g[11] = 0xE0 | 2;
    g[13] = 0x33;           // manual tune enable, bits 6..0 carried
    g[14] = 0x80 | 0x40 | 5;
    g[15] = 0x99;
    // The three connect digits fill 0x21 and the low half of 0x03. The unused half is 0, as the
    // encoder must reproduce it, and the fillers 0xEE and 0xDD mark whole bytes it must leave
    // alone.
    i.m_PttIDs = {0x21, 0x03, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xBC, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD};
    // Five digits, as g[14] says: "12345" ends in the low half of 0x05, and the bytes with 0x77
    // lie beyond the count.
    i.m_EmergencyANI = {0x21, 0x43, 0x05, 0x77, 0x77, 0x77, 0x77, 0x77};
    // The first six bytes are the keys; the last two have no control and must come back unchanged.
    i.m_KeyProgram = {0x84, 0x85, 0x88, 0x83, 0x8A, 0x89, 0x5A, 0xA5};
    i.m_AutoResetFiveTone = {200, 7, 4, 11, 22, 33, 44, 55};
    i.m_BandLimits[6] = 0x12;
    i.m_BandLimits[7] = 0x34;
    // Row 2 holds entries 5 and 6, so column 5 is the Tone B duration of entry 6, set to 10.0 s.
    i.m_TwoToneTimes(2, 5) = 100;
    // Bytes 30 and 31 are Tone B of entry 8, changed from the factory 2855 to 3000.
    i.m_ToneFrequencies[30] = 0xB8;
    i.m_ToneFrequencies[31] = 0x0B;
    i.m_RadioID.fill('X');
    i.m_RadioVersion.fill('V');
    return i;
}

// Decodes an image and encodes the controls back without touching them. What has no control must
// survive in place, and what has one must be rebuilt to the same bytes. The few intended
// differences are written into expected first.
TEST_F(DecodeEncodeTest, EncodeAfterDecodeKeepsTheStoredBitsAndRebuildsTheRest)
{
    const CodeplanImage original = richImage();
    rig.m_Image = original;
    ASSERT_TRUE(rig.controller->DecodeImageToControls());
    ASSERT_TRUE(rig.messages.shown().empty()) << rig.messages.texts().join("; ").toStdString();
    rig.controller->EncodeControlsToImage();

    CodeplanImage expected = original;
    // Clears bit 7 only: 0xBA becomes 0x3A, with the battery and transmit limit digits intact.
    expected.m_GlobalSettings[1] &= 0x7F; // the patrol bit is never stored
    expected.m_GlobalSettings[12] = 1;    // channels in use, from the "No CH" boxes
    // Encoding clears the radio ID, while the version bytes are kept.
    expected.m_RadioID.fill(0);
    EXPECT_EQ(rig.m_Image.m_GlobalSettings, expected.m_GlobalSettings);
    EXPECT_EQ(rig.m_Image.m_PttIDs, expected.m_PttIDs);
    EXPECT_EQ(rig.m_Image.m_EmergencyANI, expected.m_EmergencyANI);
    EXPECT_EQ(rig.m_Image.m_KeyProgram, expected.m_KeyProgram);
    EXPECT_EQ(rig.m_Image.m_AutoResetFiveTone, expected.m_AutoResetFiveTone);
    EXPECT_EQ(rig.m_Image.m_BandLimits, expected.m_BandLimits);
    EXPECT_EQ(rig.m_Image.m_TwoToneTimes, expected.m_TwoToneTimes);
    EXPECT_EQ(rig.m_Image.m_ToneFrequencies, expected.m_ToneFrequencies);
    EXPECT_EQ(rig.m_Image.m_ChannelTable, expected.m_ChannelTable);
    EXPECT_EQ(rig.m_Image.m_RadioID, expected.m_RadioID);
    EXPECT_EQ(rig.m_Image.m_RadioVersion, expected.m_RadioVersion);
    EXPECT_TRUE(rig.Picture1->isVisibleTo(&rig.window));
}

// Indices run Short A, Long A, Short B, Long B, Short C, Long C, in both positions and bytes.
struct KeyCase {
    const char* name;
    std::array<int, 6> positions; // set Short keys first, then Long keys
    std::array<Byte, 6> bytes;
    int shortAAfter, longAAfter;
    bool longBEnabled;
};

TEST_F(DecodeEncodeTest, KeyListsBecomeKeyBytes)
{
    // The lists differ in their special entries, so one position can mean different bytes: 131 is
    // position 2 on Short A but position 1 on Long B. In the second case Short A is first set to
    // position 2, then choosing position 1 on Long A forces it back to 1, giving the pair 193 and
    // 194. Monitor, byte 192, on Short B or C leaves the Long key of the same letter at 0.
    const KeyCase cases[] = {
        {"emergency alert pairs itself", {1, 0, 0, 0, 0, 0}, {193, 194, 0, 0, 0, 0}, 1, 1, true},
        {"cancel emergency pairs itself", {2, 1, 0, 0, 0, 0}, {193, 194, 0, 0, 0, 0}, 1, 1, true},
        {"monitor clears long B", {0, 0, 1, 6, 0, 0}, {0, 0, 192, 0, 0, 0}, 0, 0, false},
        {"monitor clears long C", {0, 0, 0, 0, 1, 6}, {0, 0, 0, 0, 192, 0}, 0, 0, true},
        {"long B scan", {0, 0, 0, 1, 0, 0}, {0, 0, 0, 131, 0, 0}, 0, 0, true},
        {"functions", {2, 9, 3, 8, 4, 7}, {131, 138, 132, 138, 133, 137}, 2, 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rig.load();
        // The order matters: the Long keys are set after the Short ones, so the test shows that a
        // function chosen for Long B after Monitor on Short B still does not reach its byte.
        for (int k : {0, 2, 4, 1, 3, 5})
            rig.key(k)->setCurrentIndex(c.positions[static_cast<std::size_t>(k)]);
        // Messages caused by picking the functions are dropped, so the final check covers the
        // encoding alone.
        rig.messages.clear();
        rig.controller->EncodeControlsToImage();
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_EQ(rig.m_Image.m_KeyProgram[k], c.bytes[k]) << "key " << k;
        EXPECT_EQ(rig.position(rig.key(0)), c.shortAAfter);
        EXPECT_EQ(rig.position(rig.key(1)), c.longAAfter);
        EXPECT_EQ(rig.key(3)->isEnabled(), c.longBEnabled);
        EXPECT_TRUE(rig.messages.shown().empty());
    }
}

TEST_F(DecodeEncodeTest, GlobalListsBecomeTheirBits)
{
    rig.radio(3)->setCurrentIndex(2); // Busy CH Lock "Carrier"
    rig.scan(3)->setCurrentIndex(16); // Priority CH "CH16"
    rig.controller->EncodeControlsToImage();
    // A reference into the image, so the checks after the second encode read the new bytes without
    // fetching it again.
    const auto& g = rig.m_Image.m_GlobalSettings;
    EXPECT_EQ(g[0] & 0x20, 0x20);
    EXPECT_EQ(g[14] & 0x40, 0x40);
    // 0x40 switches the priority channel on and the low digit 15 is CH16 counted from zero,
    // together 0x4F.
    EXPECT_EQ(g[3] & 0x4F, 0x4F);

    rig.radio(3)->setCurrentIndex(1); // "Signal"
    rig.scan(3)->setCurrentIndex(0);
    rig.controller->EncodeControlsToImage();
    // "Signal" and "Carrier" share bit 0x20 in byte 0; bit 0x40 in byte 14 tells them apart and
    // must be cleared again here.
    EXPECT_EQ(g[0] & 0x20, 0x20);
    EXPECT_EQ(g[14] & 0x40, 0);
    EXPECT_EQ(g[3] & 0x40, 0);
    EXPECT_EQ(rig.m_Image.m_BandLimits[4], 0);
    EXPECT_EQ(rig.m_Image.m_BandLimits[5], 48);
}

// Standards are numbered from 1 but stored from 0, so list position 6 is row 6 and number 7. The
// first 32 bytes of the row replace the tone frequencies and byte 32 goes next to the standard
// number.
TEST_F(DecodeEncodeTest, FiveToneSystemCopiesTheChosenStandard)
{
    rig.radio(0)->setCurrentIndex(1);
    rig.panels->cboFive->setCurrentIndex(6); // "CCIR1"
    // 77 differs from the grid's value, so finding 5, which is 0.5 s, proves that the encoder
    // wrote the grid's duration over it.
    rig.m_Image.m_TwoToneTimes(0, 0) = 77;
    rig.controller->EncodeControlsToImage();
    const auto& row = fiveToneStandards()[6];
    EXPECT_EQ(rig.m_Image.m_FiveToneStandard, 7);
    EXPECT_EQ(rig.m_Image.m_AutoResetFiveTone[2], 7);
    EXPECT_EQ(rig.m_Image.m_AutoResetFiveTone[1], row[32]);
    for (std::size_t b = 0; b < 32; ++b)
        EXPECT_EQ(rig.m_Image.m_ToneFrequencies[b], row[b]) << b;
    EXPECT_EQ(rig.m_Image.m_TwoToneTimes(0, 0), 5); // still from the grid
}

// With PTT ID off both digit counts become 0, but the digit bytes keep their filler, even with an
// identity typed in the box.
TEST_F(DecodeEncodeTest, PttIdOffLeavesTheDigitBytes)
{
    rig.m_Image.m_PttIDs.fill(0x5A);
    rig.panels->txtConnect->setText("1234"); // never reaches the image while PTT ID is off
    rig.controller->EncodeControlsToImage();
    EXPECT_EQ(rig.m_Image.m_GlobalSettings[10] & 0x1F, 0);
    EXPECT_EQ(rig.m_Image.m_GlobalSettings[11] & 0x1F, 0);
    for (Byte b : rig.m_Image.m_PttIDs)
        EXPECT_EQ(b, 0x5A);
}

TEST_F(DecodeEncodeTest, TypingAnIdentityOrChoosingManualTuneMarksModified)
{
    rig.radio(9)->setCurrentIndex(3); // both identities editable
    // Typing needs this first, since an identity box takes part only when its PTT ID setting is
    // on.
    const auto typed = [&](QWidget* box) {
        static_cast<QLineEdit*>(box)->selectAll(); // the dashes fill the box
        // Marked as saved after selecting and just before typing, so the flags checked below can
        // come from the keystrokes alone.
        rig.markSaved();
        QTest::keyClicks(box, "12");
        return !rig.DataSaved && rig.DataChanged;
    };
    EXPECT_TRUE(typed(rig.panels->txtANI));
    EXPECT_TRUE(typed(rig.panels->txtConnect));
    EXPECT_TRUE(typed(rig.panels->txtDisconnect));

    rig.markSaved();
    // The factory choice is "Disable", so position 0 is a real change; a combo box does not signal
    // when the index stays the same.
    rig.panels->cboTuneSwitch->setCurrentIndex(0);
    EXPECT_FALSE(rig.DataSaved);
}

} // namespace
} // namespace vandrel::test
