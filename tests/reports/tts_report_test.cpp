/*
 * Prints the TTS page into a sink that records texts and lines, then compares them with literal
 * page coordinates. The tests start from the factory ReportSource, and the last one changes some
 * fields before printing. Texts are looked up by exact position, so one that moves by a single
 * unit counts as missing.
 */
#include "reports/tts_report.h"

#include "report_fixtures.h"
#include "support/qt/recording_page_sink.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace vandrel::test {
namespace {

QString textAt(const RecordingPageSink& sink, double x, double y)
{
    for (const auto& t : sink.texts)
        if (t.x == x && t.y == y)
            return t.text;
    return QStringLiteral("<none>");
}

TEST(TtsPage, FactoryTableTextsSitUnderTheirColumns)
{
    RecordingPageSink sink;
    PrintTtsPage(sink, factoryReportSource());

    EXPECT_EQ(textAt(sink, 7100, 600), "440MHz~470MHz");
    EXPECT_EQ(textAt(sink, 800, 1100), "TTS");
    EXPECT_EQ(textAt(sink, 800, 1700), "SelCall: ");
    EXPECT_EQ(textAt(sink, 2400, 1700), "TTS");
    EXPECT_EQ(textAt(sink, 800, 2300), "Auto Reset Time: ");
    EXPECT_EQ(textAt(sink, 2400, 2300), "OFF");

    EXPECT_EQ(textAt(sink, 1240, 2920), "No.");
    const double headerX[] = {1840, 3040, 4240, 5440, 6640, 7840};
    const char* line1[] = {"Tone A", "Tone A", "Tone B", "Tone B", "Gap", "Group Call"};
    const char* line2[] = {"Freq(Hz)", "Dur.(s)", "Freq(Hz)", "Dur.(s)", "Time(s)", "Dur.(s)"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(textAt(sink, headerX[c], 2820), line1[c]);
        EXPECT_EQ(textAt(sink, headerX[c], 3030), line2[c]);
    }

    // Cells start 180 to the right of their column's header. Rows are 400 apart, so row 8 lies at
    // 3440 + 7 * 400 = 6240; checking the first and last rows also pins the spacing.
    const double cellX[] = {1240, 2020, 3220, 4420, 5620, 6820, 8020};
    const char* row1[] = {"1", "400", "0.5", "1141", "0.5", "0.5", "0.5"};
    const char* row8[] = {"8", "1001", "0.5", "2855", "0.5", "0.5", "0.5"};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(textAt(sink, cellX[c], 3440), row1[c]);
        EXPECT_EQ(textAt(sink, cellX[c], 6240), row8[c]);
    }
    // Cells and headers stay regular; the values above them are italic.
    for (const auto& t : sink.texts) {
        if (t.y >= 2700) {
            EXPECT_FALSE(t.font.italic) << t.text.toStdString();
        }
    }
}

TEST(TtsPage, RulesCloseTheTableAt6500)
{
    RecordingPageSink sink;
    PrintTtsPage(sink, factoryReportSource());

    // The set makes the check independent of drawing order. It would also hide a rule drawn twice,
    // which is why the number of recorded lines is compared as well.
    std::set<std::tuple<double, double, double, double>> rules;
    for (const auto& l : sink.lines) {
        EXPECT_EQ(l.thickness, 3);
        rules.insert({l.x1, l.y1, l.x2, l.y2});
    }
    std::set<std::tuple<double, double, double, double>> expected;
    for (double x : {1000, 1600, 2800, 4000, 5200, 6400, 7600, 8800})
        expected.insert({x, 2700, x, 6500});
    expected.insert({1000, 2700, 8800, 2700});
    // k = 0 is the rule under the header at 3300, and k = 8 gives the bottom edge at 3300 + 3200 =
    // 6500.
    for (int k = 0; k <= 8; ++k)
        expected.insert({1000, 3300.0 + 400 * k, 8800, 3300.0 + 400 * k});
    EXPECT_EQ(rules, expected);
    EXPECT_EQ(sink.lines.size(), expected.size());
}

TEST(TtsPage, AutoResetAndSelectCallValues)
{
    ReportSource source = factoryReportSource();
    source.resetTimeOff = false;
    source.resetTimeText = QStringLiteral("45");
    source.radio[0] = QStringLiteral("5 Tone");
    source.selCallPosition = 1;
    source.fiveToneStandard = QStringLiteral("CCIR1");
    RecordingPageSink sink;
    PrintTtsPage(sink, source);
    EXPECT_EQ(textAt(sink, 2400, 2300), "45s");
    EXPECT_EQ(textAt(sink, 2400, 1700), "5 Tone");
}

} // namespace
} // namespace vandrel::test
