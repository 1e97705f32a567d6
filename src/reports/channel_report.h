#pragma once
// Report 1: the model line and the channel table, then the radio settings
// on the same page.

#include "reports/page_sink.h"
#include "reports/report_source.h"

namespace vandrel {

// Draws the model line and the channel table; returns the y at which the
// settings continue (the last table line's y plus 100).
long PrintChannelTable(PageSink& sink, const ReportSource& source);

// Draws "Radio Record", "Global Radio Settings", "Scan Information" and
// "Key Program" from startY + 490 on.
void PrintRadioSettings(PageSink& sink, const ReportSource& source, long startY);

// The model line shared by reports 1 and 2 ("Model: ... Frequency Band: ...");
// report 2 prints both labels before the values.
void printModelLine(PageSink& sink, const ReportSource& source, bool labelsFirst);

} // namespace vandrel
