#pragma once
// Where the two scroll bars of the main window go when its size changes.
// Pure arithmetic in twips, so the rules can be checked without a window.

#include <cstdint>

namespace vandrel {

struct ScrollBarState {
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = false;
    int value = 0;
    std::int16_t maximum = 0;
};

struct ScrollLayout {
    ScrollBarState h;            // HScroll1
    ScrollBarState v;            // VScroll1
    double cornerLeft = 0, cornerTop = 0;
    bool cornerVisible = false;  // fraVHscroll
};

struct ScrollLayoutInput {
    double innerWidth = 0;   // SW
    double innerHeight = 0;  // SH, toolbar and status bar included
    double toolbarHeight = 0;
    double statusBarHeight = 0;
    double canvasWidth = 0;
    double canvasHeight = 0;
};

// Applies the resize rules to the bars as they stand. A maximum that would
// not fit 16 bits keeps the old one.
ScrollLayout layoutScrollBars(const ScrollLayout& current, const ScrollLayoutInput& in);

} // namespace vandrel
