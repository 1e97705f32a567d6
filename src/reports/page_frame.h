#pragma once
// The page frame every report page carries, and the one primitive that
// places body text.

#include "reports/page_sink.h"

#include <QDateTime>
#include <QString>

namespace vandrel {

// Moves to (x, y) and prints txtPrnt there; a failure is ignored.
void prnt1(PageSink& sink, double x, double y, const QString& txtPrnt);

// Draws the frame of the current page: "VEK", the program title ending
// 1300 twips from the right edge (measured in mainFont), the two rules and
// the date and time. On a failure shows the sink's description and sets
// ok to 0; otherwise ok is 1.
void PrintPageFrame(PageSink& sink, const FontSpec& mainFont, const QDateTime& now, int& ok);

// Short date, then long time, in the system's locale.
QString generalDateText(const QDateTime& when);

} // namespace vandrel
