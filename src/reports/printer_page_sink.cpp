#include "reports/printer_page_sink.h"

#include "image/rounding.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrinterInfo>
#include <QScreen>

namespace vandrel {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerMm = 1440 / 25.4;

QFont qfont(const FontSpec& spec)
{
    QFont f(spec.name);
    f.setPointSizeF(spec.size > 0 ? spec.size : 8);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    return f;
}

bool someFontHas(char32_t c)
{
    static QHash<char32_t, bool> known;
    const auto it = known.constFind(c);
    if (it != known.constEnd())
        return *it;
    bool found = false;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontMetricsF(QFont(family)).inFontUcs4(c)) {
            found = true;
            break;
        }
    }
    known.insert(c, found);
    return found;
}

// Control characters but the tab have no glyph: the zero units after a text read from
// the radio, or the line feed that starts a line after a carriage return,
// would otherwise come out as empty boxes.
QString withoutControls(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t'))
            out.append(c);
    return out;
}

// Pixels of the screen the main window is on, in twips.
double screenTwips(double pixels, bool vertical)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    double dpi = 96;
    if (screen)
        dpi = vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX();
    return pixels * kTwipsPerInch / (dpi > 0 ? dpi : 96);
}

} // namespace

QString paperText(const QString& text, const QFont& font)
{
    // The run lines use the fullwidth tilde; where no installed font has it, a
    // plain tilde reads the same rather than an empty box.
    constexpr char16_t kFullwidthTilde = 0xFF5E;
    QString out = withoutControls(text);
    if (!out.contains(QChar(kFullwidthTilde)) || QFontMetricsF(font).inFontUcs4(kFullwidthTilde)
        || someFontHas(kFullwidthTilde))
        return out;
    out.replace(QChar(kFullwidthTilde), QLatin1Char('~'));
    return out;
}

void setUpReportPrinter(QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

PrinterPageSink::PrinterPageSink(QPrinter& printer) : m_printer(&printer)
{
    setUpReportPrinter(*m_printer);
}

PrinterPageSink::PrinterPageSink()
    : m_ownPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_printer(m_ownPrinter.get())
{
    setUpReportPrinter(*m_printer);
}

PrinterPageSink::~PrinterPageSink() = default;

int PrinterPageSink::pageWidth() const
{
    const QRectF r = m_printer->pageLayout().fullRect(QPageLayout::Millimeter);
    return static_cast<int>(roundHalfEvenToInt(r.width() * kTwipsPerMm));
}

int PrinterPageSink::pageHeight() const
{
    const QRectF r = m_printer->pageLayout().fullRect(QPageLayout::Millimeter);
    return static_cast<int>(roundHalfEvenToInt(r.height() * kTwipsPerMm));
}

// Measured as the main window measures its own text, on the screen, so that
// the title and the embedded page come out the same on every printer.
double PrinterPageSink::textWidth(const QString& text, const FontSpec& font) const
{
    return screenTwips(QFontMetricsF(qfont(font)).horizontalAdvance(withoutControls(text)), false);
}

double PrinterPageSink::textHeight(const QString&, const FontSpec& font) const
{
    return screenTwips(QFontMetricsF(qfont(font)).height(), true);
}

bool PrinterPageSink::beginDocument()
{
    if (m_open)
        return true;
    // Without a print system Qt falls back to a PDF file that has no name,
    // which nothing can be printed to either.
    const bool nowhere = m_printer->outputFormat() == QPrinter::NativeFormat
        ? QPrinterInfo::availablePrinterNames().isEmpty() || !m_printer->isValid()
        : m_printer->outputFileName().isEmpty();
    if (nowhere) {
        setErrorText(QStringLiteral("No printer is installed."));
        return false;
    }
    m_open = true;
    m_pages.assign(1, {});
    return true;
}

bool PrinterPageSink::drawText(double x, double y, const FontSpec& font, const QString& text)
{
    if (!beginDocument())
        return false;
    Op op;
    op.isText = true;
    op.x1 = x;
    op.y1 = y;
    op.font = font;
    op.text = text;
    m_pages.back().push_back(std::move(op));
    return true;
}

bool PrinterPageSink::drawLine(double x1, double y1, double x2, double y2, int thickness)
{
    if (!beginDocument())
        return false;
    Op op;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.thickness = thickness;
    m_pages.back().push_back(std::move(op));
    return true;
}

bool PrinterPageSink::newPage()
{
    if (!beginDocument())
        return false;
    m_pages.emplace_back();
    return true;
}

void PrinterPageSink::abandonDocument()
{
    m_pages.clear();
    m_open = false;
}

bool PrinterPageSink::endDocument()
{
    if (!m_open)
        return true;
    std::vector<std::vector<Op>> pages;
    pages.swap(m_pages);
    m_open = false;

    QPainter painter;
    if (!painter.begin(m_printer)) {
        setErrorText(QStringLiteral("The printer could not start the document."));
        return false;
    }
    const double sx = m_printer->resolution() / kTwipsPerInch;
    const double sy = sx;
    bool first = true;
    for (const auto& page : pages) {
        if (!first && !m_printer->newPage()) {
            painter.end();
            setErrorText(QStringLiteral("The printer could not start a new page."));
            return false;
        }
        first = false;
        for (const Op& op : page) {
            if (op.isText) {
                painter.setFont(qfont(op.font));
                const QFontMetricsF fm(painter.font(), m_printer);
                painter.setPen(Qt::black);
                painter.drawText(QPointF(op.x1 * sx, op.y1 * sy + fm.ascent()), paperText(op.text, painter.font()));
            } else {
                QPen pen(Qt::black);
                pen.setWidth(op.thickness > 0 ? op.thickness : 1);
                painter.setPen(pen);
                painter.drawLine(QPointF(op.x1 * sx, op.y1 * sy), QPointF(op.x2 * sx, op.y2 * sy));
            }
        }
    }
    if (!painter.end()) {
        setErrorText(QStringLiteral("The printer could not finish the document."));
        return false;
    }
    return true;
}

void PrinterPageSink::applyPrinterSetup()
{
    setUpReportPrinter(*m_printer);
    PageSink::applyPrinterSetup();
}

} // namespace vandrel
