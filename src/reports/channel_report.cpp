/*
 * Draws the channel table and the radio's settings as text at fixed page coordinates.
 * PrintChannelTable begins with the model line and returns the y to hand to PrintRadioSettings as
 * startY. Below that point heading and row share one running y by reference, each moving it past
 * what it drew. Font settings on the sink are relied on to last from call to call, so the order of
 * the style changes matters.
 */
#include "reports/channel_report.h"

#include "reports/page_frame.h"

#include <array>

namespace vandrel {

namespace {

// A null header2 means a heading of one line. A null noTxText means the cell is printed even when
// the channel has "No Tx" ticked.
struct TableColumn {
    int x;
    const char* header1;
    const char* header2;
    // The column handed to channelCellIndex. The table skips 2 and 8, so a column's place in
    // kColumns is not its grid column.
    int gridColumn;
    const char* noTxText; // printed in place of the cell when "No Tx" is ticked
};

constexpr std::array<TableColumn, 13> kColumns{{
    {480, "CH No.", nullptr, 0, nullptr},
    {1160, "Rx Freq", "(MHz)", 1, nullptr},
    {2180, "Rx", "CTC/DCS", 3, nullptr},
    {3130, "Rx", "SelCall", 4, nullptr},
    {4000, "Combo_", "Signaling", 5, nullptr},
    {4880, "Tail", "Cut", 6, nullptr},
    {5440, "Tx Freq", "(MHz)", 7, "--------"},
    {6420, "Tx", "CTC/DCS", 9, "----"},
    {7390, "Tx", "SelCall", 10, "----"},
    {8300, "High Tx", "Power", 11, "----"},
    {9020, "PTT ID", "Enalbe", 12, nullptr},
    {9700, "Band", "Width", 13, nullptr},
    {10420, "Group", "Call", 14, nullptr},
}};

// Table line n, counted from zero, sits at 2200 + 380 * n.
constexpr int kFirstSlotY = 2200;
constexpr int kSlotStep = 380;

// Both numbers count from 1 and are included in the run.
QString runLine(int first, int last)
{
    if (first == last)
        return QStringLiteral(" CH%1  is Null").arg(first);
    return QStringLiteral(" CH%1\uFF5ECH%2  are Null").arg(first).arg(last);
}

// Leaves size 8 behind for the rows that follow. Without bold the weight is not touched, so the
// text takes whatever weight is set.
void heading(PageSink& sink, long& y, const QString& text, bool bold = false)
{
    sink.setFontItalic(false);
    sink.setFontSize(12);
    if (bold)
        sink.setFontBold(true);
    prnt1(sink, 800, y, text);
    if (bold)
        sink.setFontBold(false);
    y += 350;
    sink.setFontSize(8);
}

// Labels are upright and values italic. Italic is still on at the end, so plain text drawn after a
// row has to switch it off first.
void row(PageSink& sink, long& y, const QString& leftLabel, const QString& leftValue,
         const QString& rightLabel, const QString& rightValue, int step = 350)
{
    sink.setFontItalic(false);
    prnt1(sink, 800, y, leftLabel);
    sink.setFontItalic(true);
    prnt1(sink, 2800, y, leftValue);
    sink.setFontItalic(false);
    prnt1(sink, 6400, y, rightLabel);
    sink.setFontItalic(true);
    prnt1(sink, 8000, y, rightValue);
    y += step;
}

} // namespace

void printModelLine(PageSink& sink, const ReportSource& source, bool labelsFirst)
{
    const QString band =
        source.bandLower + QStringLiteral("MHz~") + source.bandUpper + QStringLiteral("MHz");
    sink.setFontName(QStringLiteral("Arial"));
    sink.setFontSize(10);
    sink.setFontBold(false);
    sink.setFontItalic(false);
    // Both branches put the same four texts at the same places; only the order of the calls on the
    // sink differs.
    if (labelsFirst) {
        prnt1(sink, 2200, 600, QStringLiteral("Model: "));
        prnt1(sink, 5400, 600, QStringLiteral("Frequency Band: "));
        sink.setFontItalic(true);
        prnt1(sink, 3000, 600, QStringLiteral("RQ7100 Series"));
        prnt1(sink, 7100, 600, band);
    } else {
        prnt1(sink, 2200, 600, QStringLiteral("Model: "));
        sink.setFontItalic(true);
        prnt1(sink, 3000, 600, QStringLiteral("RQ7100 Series"));
        sink.setFontItalic(false);
        prnt1(sink, 5400, 600, QStringLiteral("Frequency Band: "));
        sink.setFontItalic(true);
        prnt1(sink, 7100, 600, band);
    }
    sink.setFontItalic(false);
}

long PrintChannelTable(PageSink& sink, const ReportSource& source)
{
    printModelLine(sink, source, false);

    sink.setFontSize(12);
    prnt1(sink, 800, 1200, QStringLiteral("Channel Settings"));

    sink.setFontSize(8);
    for (const TableColumn& c : kColumns) {
        // A single heading line sits at 1700, halfway between the two lines of the others.
        if (!c.header2) {
            prnt1(sink, c.x, 1700, QString::fromUtf8(c.header1));
            continue;
        }
        prnt1(sink, c.x, 1600, QString::fromUtf8(c.header1));
        prnt1(sink, c.x, 1800, QString::fromUtf8(c.header2));
    }

    sink.setFontItalic(true);
    int lines = 0;
    long y = kFirstSlotY;
    const int channels = static_cast<int>(kChannelCount);
    for (int i = 1; i <= channels;) {
        // Counted in printed lines, not channels, since a run of empty channels takes one line.
        // With channel 1 in use, 2 to 5 empty and 6 in use, the lines fall at 2200, 2580 and 2960;
        // if that is the end, 3060 is returned.
        y = kFirstSlotY + kSlotStep * lines;
        if (!source.noChannel[i - 1]) {
            const bool noTx = source.noTx[i - 1];
            for (const TableColumn& c : kColumns) {
                // Columns without a replacement text print their cell as usual, so the receive
                // side of the channel still shows.
                const QString text = noTx && c.noTxText
                    ? QString::fromUtf8(c.noTxText)
                    : source.channelCells[channelCellIndex(i, c.gridColumn)];
                prnt1(sink, c.x, y, text);
            }
            ++lines;
            ++i;
            continue;
        }
        int last = i;
        // noChannel counts from zero, so index last is the channel after last. The bound is tested
        // first to stay inside the array at the final channel.
        while (last < channels && source.noChannel[last])
            ++last;
        prnt1(sink, 480, y, runLine(i, last));
        ++lines;
        i = last + 1;
    }
    // y is still that of the last line drawn, as it is set at the top of the loop and not moved on
    // afterwards.
    return y + 100;
}

void PrintRadioSettings(PageSink& sink, const ReportSource& source, long startY)
{
    const auto& r = source.radio;
    const auto& k = source.keys;
    // With a startY of 3060 the first heading lands at 3550, its row at 3900 and the next heading
    // at 4390.
    long y = startY + 490;

    heading(sink, y, QStringLiteral("Radio Record"), true);
    row(sink, y, QStringLiteral("ID Number: "), source.radioId,
        QStringLiteral("Version of Firmware: "), source.firmwareVersion, 490);

    QString selCall = r[0];
    // The standard is named for position 1 only; otherwise r[0] goes out alone.
    if (source.selCallPosition == 1)
        selCall += QStringLiteral(" (Standards: ") + source.fiveToneStandard + QStringLiteral(")");

    heading(sink, y, QStringLiteral("Global Radio Settings"));
    // The indexes into r follow the layout of source.radio, not the printed order, so moving a row
    // must not renumber them.
    row(sink, y, QStringLiteral("Battery Save: "), r[2], QStringLiteral("SelCall: "), selCall);
    row(sink, y, QStringLiteral("Beep Tone: "), r[1], QStringLiteral("Digit Time: "), r[7]);
    row(sink, y, QStringLiteral("Tx TOT: "), r[4], QStringLiteral("Inter Digit Time: "), r[8]);
    row(sink, y, QStringLiteral("Busy Channel Lock: "), r[3], QStringLiteral("Beep Enable: "), r[11]);
    row(sink, y, QStringLiteral("Squelch Level: "), r[5], QStringLiteral("PTT ID: "), r[9]);
    row(sink, y, QStringLiteral("Compander: "), r[6], QStringLiteral("Connect ID: "), source.connectId);
    row(sink, y, QStringLiteral("VOX Sensitivity: "), r[10], QStringLiteral("Disconnect ID: "),
        source.disconnectId);
    // The larger step of 490 leaves a gap before the next heading.
    row(sink, y, QStringLiteral("Manual Tune"), source.tuneSwitch, QStringLiteral("Emergency Ani: "),
        source.emergencyAni, 490);

    const auto& s = source.scan;
    heading(sink, y, QStringLiteral("Scan Information"));
    row(sink, y, QStringLiteral("Scan Mode: "), s[0], QStringLiteral("Priority CH: "), s[3]);
    row(sink, y, QStringLiteral("TO Scan Delay: "), s[1], QStringLiteral("Revert CH: "), s[6]);
    row(sink, y, QStringLiteral("Restore Time: "), s[5], QStringLiteral("Look Back: "), s[4]);
    sink.setFontItalic(false);
    prnt1(sink, 800, y,
          source.scanWithSignal ? QStringLiteral("Scan with Signal.") : QStringLiteral("Scan without Signal."));
    y += 490;

    // While the emergency pair is in use an overlay list stands in for a key list.
    const QString shortA = source.shortAListVisible ? k[0] : k[10];
    // Chosen apart from shortA, so one may come from a key list and the other from an overlay.
    const QString longA = source.longAListVisible ? k[1] : k[11];
    heading(sink, y, QStringLiteral("Key Program"));
    row(sink, y, QStringLiteral("Short A: "), shortA, QStringLiteral("Long A: "), longA);
    row(sink, y, QStringLiteral("Short B: "), k[2], QStringLiteral("Long B: "), k[3]);
    row(sink, y, QStringLiteral("Short C: "), k[4], QStringLiteral("Long C: "), k[5]);
}

} // namespace vandrel
