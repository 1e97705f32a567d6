/*
 * Checks how the embedded text is broken into lines on the page, and how it is turned into bytes
 * and back. printPage sends a text through embeddedInfoBytes into PrintEmbeddedInfoPage, with a
 * sink whose character widths are fixed, so each break can be worked out by hand. The title comes
 * first at 600 and the body starts at 960. The measuring font and the printing font are separate,
 * and one test holds them apart.
 */
#include "reports/embedded_report.h"

#include "support/qt/recording_page_sink.h"

#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

// Compared member by member, doubles included, so whole pages can be matched as vectors.
struct Line {
    double x, y;
    QString text;
    bool italic;
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this by argument lookup, which is why it sits in the namespace of Line; a
// failed comparison then shows readable lines.
void PrintTo(const Line& l, std::ostream* os)
{
    *os << "(" << l.x << ", " << l.y << ", \"" << l.text.toStdString() << "\"" << (l.italic ? ", italic" : "")
        << ")";
}

// Page 1000 + 1000 twips wide: the wrap width is 1000; characters are 100
// twips wide ("W" 300); "H" is 200 high, so s1 = 240 and s2 = 360.
std::vector<Line> printPage(const QString& text, RecordingPageSink& sink)
{
    sink.width = 2000;
    sink.wideChars = QStringLiteral("W");
    PrintEmbeddedInfoPage(sink, embeddedInfoBytes(text), FontSpec{"Times New Roman", 9, false, false}, 600);
    std::vector<Line> out;
    for (const auto& t : sink.texts)
        out.push_back({t.x, t.y, t.text, t.font.italic});
    return out;
}

TEST(EmbeddedPage, WrapsByCharacterAndAtCarriageReturns)
{
    const Line title{400, 600, "Embedded Information", false};
    struct Case {
        const char* name;
        QString text;
        std::vector<Line> lines; // after the title
    };
    const Case cases[] = {
        {"one short line", "Hello", {{400, 960, "Hello", false}}},
        {"empty", "", {{800, 960, "No Embedded Information.", true}}},
        {"only blanks", "    ", {{800, 960, "No Embedded Information.", true}}},
        {"blanks trimmed, other white space kept", "  \tab  ", {{400, 960, "\tab", false}}},
        {"CR LF in the middle: the line feed starts the next line", "ab\r\ncd",
         {{400, 960, "ab", false}, {400, 1320, "\ncd", false}}},
        {"long text wraps inside words once past the width", "abcdefghijklmnopqrstuvwxy",
         {{400, 960, "abcdefghij", false}, {400, 1200, "klmnopqrst", false}, {400, 1440, "uvwxy", false}}},
        {"the last character is never examined", "abcdefghijk", {{400, 960, "abcdefghijk", false}}},
        {"a closing carriage return stays on the last line", "ab\r", {{400, 960, "ab\r", false}}},
        {"an empty paragraph gives a line of its line feed", "a\r\n\r\nb",
         {{400, 960, "a", false}, {400, 1320, "\n", false}, {400, 1680, "\nb", false}}},
        {"wide characters count their width", "WWWWab", {{400, 960, "WWW", false}, {400, 1200, "Wab", false}}},
        {"zero code units stay part of the text", QString("ab") + QChar(0) + "c",
         {{400, 960, QString("ab") + QChar(0) + "c", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPageSink sink;
        std::vector<Line> expected{title};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(printPage(c.text, sink), expected);
    }
}

TEST(EmbeddedPage, CharacterWiderThanTheLineDoesNotStall)
{
    RecordingPageSink sink;
    // One W is now wider than the whole line. A line still takes at least one character, so the
    // wrapping moves on and ends.
    sink.wideWidth = 1500;
    const auto lines = printPage(QStringLiteral("WaWb"), sink);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].text, "W");
    EXPECT_EQ(lines[2].text, "a");
    EXPECT_EQ(lines[3].text, "W");
    EXPECT_EQ(lines[4].text, "b");
    EXPECT_EQ(lines[4].y, 960 + 3 * 240);
}

TEST(EmbeddedPage, MeasuresInTheMainWindowFontWhateverThePrinterFont)
{
    RecordingPageSink sink;
    sink.setFontName(QStringLiteral("Courier"));
    printPage(QStringLiteral("abcdefghijklmnop"), sink);
    // Without this the loop would pass even if nothing had been measured.
    ASSERT_FALSE(sink.measuredIn.empty());
    for (const FontSpec& f : sink.measuredIn)
        EXPECT_EQ(f, (FontSpec{"Times New Roman", 9, false, false}));
    // Measuring at size 9 does not leak into the font used for printing.
    EXPECT_EQ(sink.font().size, 8);
    EXPECT_FALSE(sink.font().italic);
}

TEST(EmbeddedInfoBytes, RoundTripLowByteFirst)
{
    // The middle pair 0x3A, 0x30 reads as 0x303A, low byte first.
    const std::vector<Byte> bytes{0x41, 0x00, 0x3A, 0x30, 0x0D, 0x00};
    const QString text = embeddedInfoText(bytes);
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text[1].unicode(), 0x303A);
    EXPECT_EQ(embeddedInfoBytes(text), bytes);
    // Zero bytes become zero characters and are not cut off: 240 bytes give 120.
    EXPECT_EQ(embeddedInfoText(std::vector<Byte>(240)).size(), 120);
    EXPECT_TRUE(embeddedInfoText({}).isEmpty());
}

} // namespace
} // namespace vandrel::test
