/*
 * Places text on a page sink and draws the frame around a report page. Each print ends its line
 * and moves the sink's position, so both coordinates are set again before every piece of text. The
 * frame stops at its first failed drawing call and reports that through ok.
 */
#include "reports/page_frame.h"

#include "platform/message_box.h"

#include <QLocale>
#include <QRegularExpression>

namespace vandrel {

void prnt1(PageSink& sink, double x, double y, const QString& txtPrnt)
{
    sink.setCurrentX(x);
    sink.setCurrentY(y);
    sink.print(txtPrnt);
}

QString generalDateText(const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    // The long time format may name the time zone; the general date shows none.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Removes a whole run of t with the space before it: "HH:mm:ss t" becomes "HH:mm:ss". Trimming
    // below covers a zone that came first.
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(when.time(), timeFormat.trimmed());
}

void PrintPageFrame(PageSink& sink, const FontSpec& mainFont, const QDateTime& now, int& ok)
{
    ok = 1;
    const QString title = kProgramTitle;
    const int W = sink.pageWidth();
    const int H = sink.pageHeight();

    sink.setFontItalic(true);
    sink.setFontName(QStringLiteral("Arial"));
    sink.setFontSize(9);

    bool drawn = true;
    sink.setCurrentX(400);
    sink.setCurrentY(200);
    drawn = drawn && sink.print(QStringLiteral("VEK"));
    if (drawn) {
        const double w = sink.textWidth(title, mainFont);
        // On A4, 11906 twips wide, a title measuring 3000 starts at 7606. The font set above stays
        // on the sink after the frame is done.
        sink.setCurrentX(W - w - 1300);
        sink.setCurrentY(200);
        drawn = sink.print(title);
    }
    if (drawn) {
        sink.setDrawWidth(6);
        drawn = sink.line(400, 440, W - 1000, 440) && sink.line(400, H - 1100, W - 1000, H - 1100);
    }
    if (drawn) {
        sink.setCurrentX(W - 2800);
        sink.setCurrentY(H - 1060);
        drawn = sink.print(generalDateText(now));
    }
    if (drawn)
        return;

    ok = 0;
    showMessage({sink.errorText(), kApplicationTitle, MsgIcon::Exclamation, MsgButtons::Ok});
}

} // namespace vandrel
