#pragma once
// Report 2: the 2-tone ("TTS") signalling table.

#include "reports/page_sink.h"
#include "reports/report_source.h"

namespace vandrel {

void PrintTtsPage(PageSink& sink, const ReportSource& source);

} // namespace vandrel
