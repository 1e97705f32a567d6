#pragma once
// A page sink that records what the reports draw, in twips, for tests.
// Text extents come from a fixed table so that layouts are predictable:
// every character is charWidth twips wide (wideChars count wideWidth) and
// every line is lineHeight twips high, whatever the font.

#include "reports/page_sink.h"

#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

namespace vandrel {
inline void PrintTo(const FontSpec& f, std::ostream* os)
{
    *os << f.name.toStdString() << " " << f.size << (f.bold ? " bold" : "") << (f.italic ? " italic" : "");
}
} // namespace vandrel

namespace vandrel::test {

struct RecordedText {
    int page = 0;
    double x = 0;
    double y = 0;
    QString text;
    FontSpec font;
};

struct RecordedLine {
    int page = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int thickness = 0;
};

class RecordingPageSink : public PageSink {
public:
    int width = 11906;  // A4 portrait
    int height = 16838;
    double charWidth = 100;
    QString wideChars;
    double wideWidth = 300;
    double lineHeight = 200;
    // Drawing on this page (0-based) fails with failText; -1: never.
    int failOnPage = -1;
    QString failText = QStringLiteral("Printer error");
    bool failEnd = false; // endDocument fails with failText

    std::vector<RecordedText> texts;
    std::vector<RecordedLine> lines;
    std::vector<FontSpec> measuredIn; // fonts passed to textWidth
    int page = 0;                     // pages started so far minus one
    int endCount = 0;                 // endDocument calls
    int abandonCount = 0;
    int setupCount = 0;               // applyPrinterSetup calls
    bool documentOpen = false;        // something drawn and not yet ended
    int printedPages = 0;             // pages of the last ended document

    int pageWidth() const override { return width; }
    int pageHeight() const override { return height; }
    double textWidth(const QString& text, const FontSpec& font) const override;
    double textHeight(const QString& text, const FontSpec& font) const override;
    bool newPage() override;
    bool endDocument() override;
    void abandonDocument() override;
    void applyPrinterSetup() override;

    // Helpers for checks.
    std::vector<RecordedText> onPage(int p) const;
    QStringList textsOnPage(int p) const;
    const RecordedText* find(const QString& text, int p = -1) const;
    std::vector<RecordedText> atY(double y, int p = -1) const;

protected:
    bool drawText(double x, double y, const FontSpec& font, const QString& text) override;
    bool drawLine(double x1, double y1, double x2, double y2, int thickness) override;

private:
    bool failing();
};

} // namespace vandrel::test
