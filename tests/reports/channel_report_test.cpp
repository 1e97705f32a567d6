/*
 * Prints the channel table and the radio settings into a RecordingPageSink, which keeps each text
 * with its position and font, and checks them by exact coordinates. A test starts from
 * factoryReportSource, changes the few fields it is about and prints. PrintChannelTable returns
 * the height at which the next block may start, and PrintRadioSettings takes it as its start, so
 * the length of the table decides where the settings land. The expected numbers therefore hang
 * together: a changed row height moves everything below it.
 */
#include "reports/channel_report.h"

#include "report_fixtures.h"
#include "support/qt/recording_page_sink.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vandrel::test {
namespace {

// Exact comparison works because the positions are whole numbers, which a double holds without
// rounding. Gives the first match in printing order, or null. The pointer leads into sink.texts,
// so it must not be used after more text is printed or the sink is gone.
const RecordedText* textAt(const RecordingPageSink& sink, double x, double y)
{
    for (const auto& t : sink.texts)
        if (t.x == x && t.y == y)
            return &t;
    return nullptr;
}

QString textAtOrNone(const RecordingPageSink& sink, double x, double y)
{
    const RecordedText* t = textAt(sink, x, y);
    return t ? t->text : QStringLiteral("<none>");
}

TEST(ChannelTable, FactoryPageShowsModelLineChannelOneAndOneRunLine)
{
    RecordingPageSink sink;
    const ReportSource source = factoryReportSource();
    const long next = PrintChannelTable(sink, source);

    struct Expect { double x, y; const char* text; double size; bool italic; };
    // With the factory data only channel 1 is in use. It has the row at 2200, and channels 2 to 16
    // share the next one, 380 lower at 2580.
    const Expect expected[] = {
        {2200, 600, "Model: ", 10, false},
        {3000, 600, "RQ7100 Series", 10, true},
        {5400, 600, "Frequency Band: ", 10, false},
        {7100, 600, "440MHz~470MHz", 10, true},
        {800, 1200, "Channel Settings", 12, false},
        {480, 1700, "CH No.", 8, false},
        {1160, 1600, "Rx Freq", 8, false},
        {1160, 1800, "(MHz)", 8, false},
        {4000, 1600, "Combo_", 8, false},
        {9020, 1800, "Enalbe", 8, false},
        {10420, 1800, "Call", 8, false},
        {480, 2200, " CH1", 8, true},
        {1160, 2200, "440.00000", 8, true},
        {2180, 2200, "OFF", 8, true},
        {4000, 2200, "OR", 8, true},
        {5440, 2200, "440.00000", 8, true},
        {8300, 2200, "Permit", 8, true},
        {9700, 2200, "25", 8, true},
        {480, 2580, " CH2\uFF5E" "CH16  are Null", 8, true},
    };
    for (const Expect& e : expected) {
        const RecordedText* t = textAt(sink, e.x, e.y);
        // Has to be an ASSERT: the checks after it read through the pointer.
        ASSERT_NE(t, nullptr) << e.text;
        EXPECT_EQ(t->text, QString::fromUtf8(e.text));
        EXPECT_EQ(t->font.name, "Arial") << e.text;
        EXPECT_EQ(t->font.size, e.size) << e.text;
        EXPECT_EQ(t->font.italic, e.italic) << e.text;
        EXPECT_FALSE(t->font.bold) << e.text;
    }
    // The step columns 2 and 8 are not printed: 13 cells in the channel row.
    EXPECT_EQ(sink.atY(2200).size(), 13u);
    // The last line is at 2580, and 100 more are left below it: 2680.
    EXPECT_EQ(next, 2680);

    PrintRadioSettings(sink, source, next);
    const RecordedText* heading = sink.find("Radio Record");
    ASSERT_NE(heading, nullptr);
    // The first heading of the settings stands 490 below the start it is given: 2680 + 490 = 3170.
    EXPECT_EQ(heading->y, 3170);
    EXPECT_TRUE(heading->font.bold);
}

// Neighbouring unused channels share one line with the first and last number, while a single one
// is named alone and with "is" in place of "are". A channel in use between two runs keeps them
// apart.
TEST(ChannelTable, RunsOfUnusedChannelsCollapseIntoOneLineEach)
{
    struct Case {
        const char* name;
        std::vector<int> unused; // channel numbers with "No CH" ticked
        QStringList lines;       // texts at x 480, top to bottom
    };
    // Builds the first-column texts of the channels from..to, both included, with the leading
    // blank that the table prints.
    auto inUse = [](int from, int to) {
        QStringList l;
        for (int c = from; c <= to; ++c)
            l << QStringLiteral(" CH%1").arg(c);
        return l;
    };
    const Case cases[] = {
        {"last channel alone", {16}, inUse(1, 15) << " CH16  is Null"},
        {"run in the middle", {3, 4, 5}, inUse(1, 2) << " CH3\uFF5E" "CH5  are Null" << inUse(6, 16)},
        {"single between channels in use", {7}, inUse(1, 6) << " CH7  is Null" << inUse(8, 16)},
        {"first channel alone", {1}, QStringList{" CH1  is Null"} << inUse(2, 16)},
        {"two runs", {1, 2, 10, 11, 12, 13, 14, 15, 16},
         QStringList{" CH1\uFF5E" "CH2  are Null"} << inUse(3, 9) << " CH10\uFF5E" "CH16  are Null"},
        {"all unused", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {" CH1\uFF5E" "CH16  are Null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportSource source = factoryReportSource();
        // The factory data marks channels as unused, so the flags are cleared before the case sets
        // its own. Channel numbers start at 1, the flags at 0.
        source.noChannel.fill(false);
        for (int ch : c.unused)
            source.noChannel[ch - 1] = true;
        RecordingPageSink sink;
        const long next = PrintChannelTable(sink, source);

        QStringList lines;
        std::vector<double> ys;
        // The column heading "CH No." is at x 480 too, but at y 1700; the lower bound leaves it
        // out.
        for (const auto& t : sink.texts)
            if (t.x == 480 && t.y >= 2200) {
                lines << t.text;
                ys.push_back(t.y);
            }
        EXPECT_EQ(lines, c.lines);
        // A collapsed run takes up one row and leaves no gap for the channels it stands for.
        for (std::size_t k = 0; k < ys.size(); ++k)
            EXPECT_EQ(ys[k], 2200 + 380 * double(k));
        // The "two runs" case prints 1 + 7 + 1 = 9 lines, so the last is at 2200 + 380 * 8 = 5240
        // and the next block may start at 5340.
        EXPECT_EQ(next, 2200 + 380 * (c.lines.size() - 1) + 100);
    }
}

TEST(ChannelTable, NoTxPrintsDashesInTheFourTransmitColumnsOnly)
{
    ReportSource source = factoryReportSource();
    // Index 0 is channel 1, the row at 2200. channelCellIndex, by contrast, takes the channel
    // number itself.
    source.noTx[0] = true;
    // Cells 12 and 14 are printed at x 9020 and 10420, to the right of the transmit columns. With
    // texts of their own they show that the dashes stop before them.
    source.channelCells[channelCellIndex(1, 12)] = QStringLiteral("ON");
    source.channelCells[channelCellIndex(1, 14)] = QStringLiteral("Tone A");
    RecordingPageSink sink;
    PrintChannelTable(sink, source);

    // The frequency column gets eight dashes, the other three get four.
    EXPECT_EQ(textAtOrNone(sink, 5440, 2200), "--------");
    EXPECT_EQ(textAtOrNone(sink, 6420, 2200), "----");
    EXPECT_EQ(textAtOrNone(sink, 7390, 2200), "----");
    EXPECT_EQ(textAtOrNone(sink, 8300, 2200), "----");
    EXPECT_EQ(textAtOrNone(sink, 1160, 2200), "440.00000");
    EXPECT_EQ(textAtOrNone(sink, 9020, 2200), "ON");
    EXPECT_EQ(textAtOrNone(sink, 9700, 2200), "25");
    EXPECT_EQ(textAtOrNone(sink, 10420, 2200), "Tone A");
}

TEST(RadioSettings, EveryLabelAndValueSitsAtItsPlace)
{
    ReportSource source = factoryReportSource();
    source.radioId = QStringLiteral("ID0123456789ABCD");
    // The trailing blanks belong to the expected text: the version is printed without trimming.
    source.firmwareVersion = QStringLiteral("V1.02   ");
    RecordingPageSink sink;
    const long startY = 2680;
    PrintRadioSettings(sink, source, startY);
    // All expected heights are offsets from the first heading, at 2680 + 490 = 3170. Rows follow
    // each other by 350, and a new heading comes 490 after the last row, as in 350 + 490 = 840.
    const double Y0 = startY + 490;

    struct Expect { double x, dy; const char* text; double size; bool italic; };
    // Labels are at x 800 and 6400, their values at 2800 and 8000. Some values are not listed
    // here, but the count of texts after the loop includes them.
    const Expect expected[] = {
        {800, 0, "Radio Record", 12, false},
        {800, 350, "ID Number: ", 8, false},
        {2800, 350, "ID0123456789ABCD", 8, true},
        {6400, 350, "Version of Firmware: ", 8, false},
        {8000, 350, "V1.02   ", 8, true},
        {800, 840, "Global Radio Settings", 12, false},
        {800, 1190, "Battery Save: ", 8, false},
        {2800, 1190, "OFF", 8, true},
        {6400, 1190, "SelCall: ", 8, false},
        {8000, 1190, "TTS", 8, true},
        {800, 1540, "Beep Tone: ", 8, false},
        {2800, 1540, "ON", 8, true},
        {6400, 1540, "Digit Time: ", 8, false},
        {8000, 1540, "50ms", 8, true},
        {800, 1890, "Tx TOT: ", 8, false},
        {2800, 1890, "60s", 8, true},
        {6400, 1890, "Inter Digit Time: ", 8, false},
        {800, 2240, "Busy Channel Lock: ", 8, false},
        {6400, 2240, "Beep Enable: ", 8, false},
        {800, 2590, "Squelch Level: ", 8, false},
        {2800, 2590, "2", 8, true},
        {6400, 2590, "PTT ID: ", 8, false},
        {800, 2940, "Compander: ", 8, false},
        {6400, 2940, "Connect ID: ", 8, false},
        {8000, 2940, "----------------", 8, true},
        {800, 3290, "VOX Sensitivity: ", 8, false},
        {6400, 3290, "Disconnect ID: ", 8, false},
        {800, 3640, "Manual Tune", 8, false},
        {2800, 3640, "Disable", 8, true},
        {6400, 3640, "Emergency Ani: ", 8, false},
        {800, 4130, "Scan Information", 12, false},
        {800, 4480, "Scan Mode: ", 8, false},
        {2800, 4480, "CO", 8, true},
        {6400, 4480, "Priority CH: ", 8, false},
        {800, 4830, "TO Scan Delay: ", 8, false},
        {6400, 4830, "Revert CH: ", 8, false},
        {8000, 4830, "Current CH", 8, true},
        {800, 5180, "Restore Time: ", 8, false},
        {6400, 5180, "Look Back: ", 8, false},
        {800, 5530, "Scan without Signal.", 8, false},
        {800, 6020, "Key Program", 12, false},
        {800, 6370, "Short A: ", 8, false},
        {2800, 6370, "Unassigned", 8, true},
        {6400, 6370, "Long A: ", 8, false},
        {800, 6720, "Short B: ", 8, false},
        {6400, 6720, "Long B: ", 8, false},
        {800, 7070, "Short C: ", 8, false},
        {6400, 7070, "Long C: ", 8, false},
        {8000, 7070, "Unassigned", 8, true},
    };
    for (const Expect& e : expected) {
        const RecordedText* t = textAt(sink, e.x, Y0 + e.dy);
        ASSERT_NE(t, nullptr) << e.text;
        EXPECT_EQ(t->text, QString::fromUtf8(e.text));
        EXPECT_EQ(t->font.size, e.size) << e.text;
        EXPECT_EQ(t->font.italic, e.italic) << e.text;
        EXPECT_EQ(t->font.bold, e.dy == 0) << e.text; // only "Radio Record" is bold
    }
    // 4 headings, 15 rows of 4 texts, the signal sentence.
    EXPECT_EQ(sink.texts.size(), 4u + 15u * 4u + 1u);
    // The last text printed is a value, so the sink is left in the value font, italic at size 8.
    EXPECT_TRUE(sink.font().italic);
    EXPECT_EQ(sink.font().size, 8);
}

TEST(RadioSettings, SelectCallKeysAndSignalFollowTheControls)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*edit)(ReportSource&);
        double x, dy;
        const char* text;
    };
    // A key's own list counts only while it is visible. With the Short A list hidden, "Emergency
    // Alert" is printed although the key holds "Call"; with the Long A list hidden, "Cancel
    // Emergency Alert" replaces "Scan". Covering Long A leaves the text of Short A alone.
    const Case cases[] = {
        {"5 Tone names its standard",
         [](ReportSource& s) { s.radio[0] = "5 Tone"; s.selCallPosition = 1; s.fiveToneStandard = "CCIR1"; },
         8000, 1190, "5 Tone (Standards: CCIR1)"},
        {"TTS names no standard", [](ReportSource& s) { s.fiveToneStandard = "CCIR1"; }, 8000, 1190, "TTS"},
        {"Short A hidden behind its overlay",
         [](ReportSource& s) { s.keys[0] = "Call"; s.shortAListVisible = false; }, 2800, 6370,
         "Emergency Alert"},
        {"Long A hidden behind its overlay",
         [](ReportSource& s) { s.keys[0] = "Emergency Alert"; s.keys[1] = "Scan"; s.longAListVisible = false; },
         8000, 6370, "Cancel Emergency Alert"},
        {"Short A own list while Long A is covered",
         [](ReportSource& s) { s.keys[0] = "Emergency Alert"; s.longAListVisible = false; }, 2800, 6370,
         "Emergency Alert"},
        {"scan with signal", [](ReportSource& s) { s.scanWithSignal = true; }, 800, 5530, "Scan with Signal."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new source per case, so that no edit carries over into the next one.
        ReportSource source = factoryReportSource();
        c.edit(source);
        RecordingPageSink sink;
        PrintRadioSettings(sink, source, 2680);
        EXPECT_EQ(textAtOrNone(sink, c.x, 3170 + c.dy), QString::fromUtf8(c.text));
    }
}

TEST(RadioSettings, SixteenTableLinesStillFitAboveTheBottomRule)
{
    ReportSource source = factoryReportSource();
    // With no channel unused nothing collapses, which gives the longest table: 16 lines, ending at
    // 2200 + 380 * 15 + 100 = 8000.
    source.noChannel.fill(false);
    RecordingPageSink sink;
    const long next = PrintChannelTable(sink, source);
    EXPECT_EQ(next, 8000);
    PrintRadioSettings(sink, source, next);
    double lowest = 0;
    for (const auto& t : sink.texts)
        lowest = std::max(lowest, t.y);
    // The last row of the settings is 7070 below their first heading: 8000 + 490 + 7070 = 15560.
    EXPECT_EQ(lowest, 15560);
    EXPECT_LT(lowest, sink.height - 1100);
}

} // namespace
} // namespace vandrel::test
