/*
 * Stands in for a printer: each draw that succeeds is kept in a list with its page number, and
 * text is measured from fixed sizes. Drawing or starting a page opens the document; a successful
 * endDocument or an abandonDocument closes it. The recorded texts and lines outlive both, so the
 * query methods still work after the job has ended.
 */
#include "support/qt/recording_page_sink.h"

namespace vandrel::test {

double RecordingPageSink::textWidth(const QString& text, const FontSpec& font) const
{
    const_cast<RecordingPageSink*>(this)->measuredIn.push_back(font);
    // With wideChars "W" and the default widths, "Wii" gives 300 + 100 + 100 = 500; an empty text
    // gives 0.
    double w = 0;
    for (QChar c : text)
        w += wideChars.contains(c) ? wideWidth : charWidth;
    return w;
}

double RecordingPageSink::textHeight(const QString&, const FontSpec&) const
{
    return lineHeight;
}

bool RecordingPageSink::failing()
{
    // Callers test this before they record, so a refused draw leaves no entry and does not open
    // the document.
    if (failOnPage >= 0 && page == failOnPage) {
        setErrorText(failText);
        return true;
    }
    return false;
}

bool RecordingPageSink::drawText(double x, double y, const FontSpec& font, const QString& text)
{
    if (failing())
        return false;
    documentOpen = true;
    texts.push_back({page, x, y, text, font});
    return true;
}

bool RecordingPageSink::drawLine(double x1, double y1, double x2, double y2, int thickness)
{
    if (failing())
        return false;
    documentOpen = true;
    lines.push_back({page, x1, y1, x2, y2, thickness});
    return true;
}

bool RecordingPageSink::newPage()
{
    documentOpen = true;
    ++page;
    return true;
}

bool RecordingPageSink::endDocument()
{
    ++endCount;
    // A failed end keeps the document open and printedPages unchanged; with no document open,
    // failEnd has no effect.
    if (failEnd && documentOpen) {
        setErrorText(failText);
        return false;
    }
    if (documentOpen)
        printedPages = page + 1;
    documentOpen = false;
    return true;
}

void RecordingPageSink::abandonDocument()
{
    ++abandonCount;
    documentOpen = false;
    printedPages = 0;
}

void RecordingPageSink::applyPrinterSetup()
{
    ++setupCount;
    PageSink::applyPrinterSetup();
}

std::vector<RecordedText> RecordingPageSink::onPage(int p) const
{
    std::vector<RecordedText> out;
    for (const auto& t : texts)
        if (t.page == p)
            out.push_back(t);
    return out;
}

QStringList RecordingPageSink::textsOnPage(int p) const
{
    QStringList out;
    for (const auto& t : texts)
        if (t.page == p)
            out << t.text;
    return out;
}

const RecordedText* RecordingPageSink::find(const QString& text, int p) const
{
    // The first match in drawing order wins. The pointer leads into texts, so a later drawText may
    // invalidate it.
    for (const auto& t : texts)
        if (t.text == text && (p < 0 || t.page == p))
            return &t;
    return nullptr;
}

std::vector<RecordedText> RecordingPageSink::atY(double y, int p) const
{
    std::vector<RecordedText> out;
    for (const auto& t : texts)
        if (t.y == y && (p < 0 || t.page == p))
            out.push_back(t);
    return out;
}

} // namespace vandrel::test
