#pragma once
// The program's own artwork, drawn in code: logo and toolbar images.

#include <QIcon>
#include <QPixmap>

namespace vandrel {

// A square logo of the given side in pixels: a hand-held radio.
QPixmap programLogo(int side);

// The 16 x 16 toolbar image for a toolbar key ("Open", "Port", ...).
QIcon toolbarIcon(const QString& key);

// The caption and border bitmaps of the skin (640 x 48 and 70 x 10 pixels).
QPixmap captionBitmap();
QPixmap borderBitmap();

} // namespace vandrel
