#pragma once
// What the reports draw on: the printer's page, in twips from the top-left
// corner of the page. The state (position, font, rule thickness) carries
// over from one call to the next and from page to page, as on a printer.
//
// Header-only, so that test sinks need nothing but this file.

#include <QString>

class QPrinter;

namespace vandrel {

struct FontSpec {
    QString name = QStringLiteral("Arial");
    double size = 8; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

class PageSink {
public:
    virtual ~PageSink() = default;

    // Page size in twips.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    const FontSpec& font() const { return m_font; }
    void setFontName(const QString& name) { m_font.name = name; }
    void setFontSize(double points) { m_font.size = points; }
    void setFontBold(bool on) { m_font.bold = on; }
    void setFontItalic(bool on) { m_font.italic = on; }

    // Rule thickness in device pixels.
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels) { m_drawWidth = pixels; }

    // A black rule in the current thickness; the end becomes the current position.
    bool line(double x1, double y1, double x2, double y2)
    {
        if (!drawLine(x1, y1, x2, y2, m_drawWidth))
            return false;
        m_x = x2;
        m_y = y2;
        return true;
    }

    // Prints text with the top-left of its line at the current position,
    // then ends the line (x back to 0, y one text height lower).
    bool print(const QString& text)
    {
        if (!drawText(m_x, m_y, m_font, text))
            return false;
        m_x = 0;
        m_y += textHeight(text.isEmpty() ? QStringLiteral("H") : text, m_font);
        return true;
    }

    // Text extent in twips in the given font, as the main window measures
    // its own text (the reports measure only in the main window's font).
    virtual double textWidth(const QString& text, const FontSpec& font) const = 0;
    virtual double textHeight(const QString& text, const FontSpec& font) const = 0;

    virtual bool newPage() = 0;
    // Releases the document to the printer. Ending a document in which
    // nothing was drawn does nothing and succeeds.
    virtual bool endDocument() = 0;
    // Discards everything drawn since the document began.
    virtual void abandonDocument() = 0;

    // Description of the last failure.
    QString errorText() const { return m_error; }

    // The printer behind the sink, for the printer set-up dialog; none in tests.
    virtual QPrinter* printer() { return nullptr; }
    // What printer set-up forces, whatever was picked in the dialog:
    // A4 portrait, twips, Arial 8 pt.
    virtual void applyPrinterSetup()
    {
        m_font.name = QStringLiteral("Arial");
        m_font.size = 8;
    }

protected:
    virtual bool drawText(double x, double y, const FontSpec& font, const QString& text) = 0;
    virtual bool drawLine(double x1, double y1, double x2, double y2, int thickness) = 0;
    void setErrorText(const QString& text) { m_error = text; }

private:
    double m_x = 0;
    double m_y = 0;
    FontSpec m_font;
    int m_drawWidth = 1;
    QString m_error;
};

} // namespace vandrel
