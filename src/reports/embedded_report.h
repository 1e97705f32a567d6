#pragma once
// Report 3: the embedded-information text, wrapped by character to the page
// width as measured in the main window's font.

#include "image/codeplan_image.h"
#include "reports/page_sink.h"

#include <QString>
#include <vector>

namespace vandrel {

// startY is the y of the page title (the print command passes 600).
void PrintEmbeddedInfoPage(PageSink& sink, const std::vector<Byte>& embeddedInfo,
                           const FontSpec& mainFont, long startY);

// m_EmbeddedInfo as text: every two bytes, low byte first, one UTF-16 code
// unit; an odd last byte is no character.
QString embeddedInfoText(const std::vector<Byte>& bytes);
// The reverse: two bytes per code unit, low byte first.
std::vector<Byte> embeddedInfoBytes(const QString& text);

} // namespace vandrel
