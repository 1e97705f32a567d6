/*
 * Converts the embedded bytes to text and back, and prints the text under a title. Spacing and
 * line breaks are worked out from mainFont, while the text itself is drawn in Arial 8.
 */
#include "reports/embedded_report.h"

#include "image/rounding.h"
#include "reports/page_frame.h"

namespace vandrel {

QString embeddedInfoText(const std::vector<Byte>& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size() / 2));
    // Written as i + 1 < size() because size() - 1 would wrap round on an empty vector.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8))));
    return text;
}

std::vector<Byte> embeddedInfoBytes(const QString& text)
{
    std::vector<Byte> bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()) * 2);
    for (QChar c : text) {
        bytes.push_back(static_cast<Byte>(c.unicode() & 0xFF));
        bytes.push_back(static_cast<Byte>(c.unicode() >> 8));
    }
    return bytes;
}

namespace {

// Only the blank is trimmed; zero code units and other white space stay.
QString trimBlanks(const QString& s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s[first] == QLatin1Char(' '))
        ++first;
    while (last > first && s[last - 1] == QLatin1Char(' '))
        --last;
    return s.mid(first, last - first);
}

} // namespace

void PrintEmbeddedInfoPage(PageSink& sink, const std::vector<Byte>& embeddedInfo,
                           const FontSpec& mainFont, long startY)
{
    long y = startY;
    // A text height of 200 gives 240 between wrapped lines and 360 after a paragraph.
    const long s1 = static_cast<long>(roundHalfEvenToInt(1.2 * sink.textHeight(QStringLiteral("H"), mainFont)));
    const long s2 = static_cast<long>(roundHalfEvenToInt(1.5 * s1));
    const long wrapWidth = sink.pageWidth() - 2 * 400 - 200;

    sink.setFontName(QStringLiteral("Arial"));
    sink.setFontSize(12);
    sink.setFontBold(false);
    sink.setFontItalic(false);
    prnt1(sink, 400, y, QStringLiteral("Embedded Information"));

    y += s2;
    sink.setFontSize(8);

    const QString text = trimBlanks(embeddedInfoText(embeddedInfo));
    // Tested after trimming, so text made of blanks alone counts as none.
    if (text.isEmpty()) {
        sink.setFontItalic(true);
        prnt1(sink, 800, y, QStringLiteral("No Embedded Information."));
        sink.setFontItalic(false);
        return;
    }

    // Positions are one-based, as the wrapping rule is stated; the last
    // character of what is left is never examined and goes out with it.
    QString rest = text;
    qsizetype n = rest.size();
    qsizetype i = 1;
    long w = 0;
    while (i < n) {
        const QChar c = rest[i - 1];
        // The running width is rounded after each character, so the order of adding is part of the
        // result.
        w = static_cast<long>(roundHalfEvenToInt(w + sink.textWidth(QString(c), mainFont)));
        const bool paragraph = c == QChar(13);
        const bool overflow = !paragraph && w > wrapWidth;
        if (paragraph || overflow) {
            // The character at i is left out of the line. With a wrapWidth of 10000 and characters
            // 3000 wide, the fourth brings w to 12000, three are printed and the fourth starts the
            // next line.
            qsizetype keep = i - 1;
            if (overflow && keep == 0)
                keep = 1; // a character wider than the line goes out alone
            prnt1(sink, 400, y, rest.left(keep));
            y += paragraph ? s2 : s1;
            const qsizetype skip = paragraph ? i : keep; // the carriage return is dropped
            rest = rest.mid(skip);
            n = rest.size();
            w = 0;
            // The increment below makes this 1, so the new rest is measured from its first
            // character.
            i = 0;
        }
        ++i;
    }
    // Text of a single character skips the loop and is printed here.
    prnt1(sink, 400, y, rest);
}

} // namespace vandrel
