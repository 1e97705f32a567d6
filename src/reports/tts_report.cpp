/*
 * Draws the page for the two-tone table: the model line, a heading, two label and value lines,
 * then a ruled grid with a header band and eight data rows. A running y places each part below the
 * last, and the grid is measured from the y reached at its top. Font size, italics and line width
 * are set on the sink ahead of the calls that rely on them, so the order of the statements decides
 * how each text looks.
 */
#include "reports/tts_report.h"

#include "reports/channel_report.h"
#include "reports/page_frame.h"

#include <array>

namespace vandrel {

namespace {

// A null header2 marks a column with a one-line header, which is then printed between the heights
// used for two-line headers.
struct TtsColumn {
    int rule;  // left rule x
    const char* header1;
    const char* header2;
    int headerX;
    int cellX;
};

// The row loop indexes this table by grid column, so it needs kTtsGridCols entries in the order of
// ttsCells.
constexpr std::array<TtsColumn, 7> kColumns{{
    {1000, "No.", nullptr, 1240, 1240},
    {1600, "Tone A", "Freq(Hz)", 1840, 2020},
    {2800, "Tone A", "Dur.(s)", 3040, 3220},
    {4000, "Tone B", "Freq(Hz)", 4240, 4420},
    {5200, "Tone B", "Dur.(s)", 5440, 5620},
    {6400, "Gap", "Time(s)", 6640, 6820},
    {7600, "Group Call", "Dur.(s)", 7840, 8020},
}};
constexpr int kRightRule = 8800;
constexpr int kHeaderBand = 600;
constexpr int kRowHeight = 400;
// Data rows without the header row, so one less than kTtsGridRows; a larger value would index past
// ttsCells.
constexpr int kRows = 8;

} // namespace

void PrintTtsPage(PageSink& sink, const ReportSource& source)
{
    printModelLine(sink, source, true);

    long y = 1100;
    sink.setFontSize(12);
    prnt1(sink, 800, y, QStringLiteral("TTS"));

    y += 600;
    sink.setFontSize(8);
    prnt1(sink, 800, y, QStringLiteral("SelCall: "));
    sink.setFontItalic(true);
    prnt1(sink, 2400, y, source.radio[0]);

    y += 600;
    sink.setFontItalic(false);
    prnt1(sink, 800, y, QStringLiteral("Auto Reset Time: "));
    sink.setFontItalic(true);
    prnt1(sink, 2400, y,
          source.resetTimeOff ? QStringLiteral("OFF") : source.resetTimeText + QStringLiteral("s"));

    y += 400;
    const long T = y;
    // y is 2700 here, so the grid ends at 2700 + 600 + 8 * 400 = 6500.
    const long bottom = T + kHeaderBand + kRows * kRowHeight;
    sink.setDrawWidth(3);
    for (const TtsColumn& c : kColumns)
        sink.line(c.rule, T, c.rule, bottom);
    sink.line(kRightRule, T, kRightRule, bottom);
    sink.line(kColumns[0].rule, T, kRightRule, T);
    // Runs to kRows inclusive: k = 0 rules off the header band at 3300 and k = 8 closes the table
    // at 6500.
    for (int k = 0; k <= kRows; ++k) {
        const long ry = T + kHeaderBand + kRowHeight * k;
        sink.line(kColumns[0].rule, ry, kRightRule, ry);
    }

    sink.setFontItalic(false);
    for (const TtsColumn& c : kColumns) {
        if (!c.header2) {
            prnt1(sink, c.headerX, T + 220, QString::fromUtf8(c.header1));
            continue;
        }
        prnt1(sink, c.headerX, T + 120, QString::fromUtf8(c.header1));
        prnt1(sink, c.headerX, T + 330, QString::fromUtf8(c.header2));
    }

    // Starts at 1 because row 0 of ttsCells is the header row, which kColumns supplies here. Row 1
    // prints at T + 740, 140 below its upper rule.
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 0; c < kTtsGridCols; ++c)
            prnt1(sink, kColumns[c].cellX, T + 740 + kRowHeight * (r - 1),
                  source.ttsCells[ttsCellIndex(r, c)]);
    }
}

} // namespace vandrel
