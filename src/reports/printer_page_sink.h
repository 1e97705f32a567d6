#pragma once
// The real page sink: keeps the pages of one document and draws them on a
// QPrinter (the system's printer or a PDF file) when the document ends, so
// that an abandoned document never reaches the printer.

#include "reports/page_sink.h"

#include <QFont>
#include <QPrinter>
#include <functional>
#include <memory>
#include <vector>

namespace vandrel {

class PrinterPageSink : public PageSink {
public:
    // Draws on printer, which must outlive the sink; sets it to A4 portrait.
    explicit PrinterPageSink(QPrinter& printer);
    // Owns a printer of its own, set up for A4 portrait.
    PrinterPageSink();
    ~PrinterPageSink() override;

    int pageWidth() const override;
    int pageHeight() const override;
    double textWidth(const QString& text, const FontSpec& font) const override;
    double textHeight(const QString& text, const FontSpec& font) const override;
    bool newPage() override;
    bool endDocument() override;
    void abandonDocument() override;
    QPrinter* printer() override { return m_printer; }
    void applyPrinterSetup() override;

protected:
    bool drawText(double x, double y, const FontSpec& font, const QString& text) override;
    bool drawLine(double x1, double y1, double x2, double y2, int thickness) override;

private:
    struct Op {
        bool isText = false;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int thickness = 1;
        FontSpec font;
        QString text;
    };

    bool beginDocument();

    std::unique_ptr<QPrinter> m_ownPrinter;
    QPrinter* m_printer = nullptr;
    bool m_open = false;
    std::vector<std::vector<Op>> m_pages;
};

// Sets a printer to what every job prints on: A4 portrait, the whole paper
// as the coordinate space.
void setUpReportPrinter(QPrinter& printer);

// What goes on paper for a text drawn in font: control characters left
// out, and a fullwidth tilde that no installed font has drawn as "~".
QString paperText(const QString& text, const QFont& font);

} // namespace vandrel
