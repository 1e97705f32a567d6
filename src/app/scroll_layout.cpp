/*
 * Works out both scroll bars and the corner between them from a copy of the current state, so
 * whatever no rule touches carries over. Positions come first, then visibility, then lengths and
 * maxima. The order matters because each bar takes room from the other: the horizontal bar is
 * decided, then the vertical one, then the horizontal one again.
 */
#include "app/scroll_layout.h"

#include "image/rounding.h"

#include <limits>

namespace vandrel {

namespace {
void setMaximum(ScrollBarState& bar, double value)
{
    const auto m = roundHalfEvenToInt(value);
    if (m >= std::numeric_limits<std::int16_t>::min() && m <= std::numeric_limits<std::int16_t>::max())
        bar.maximum = static_cast<std::int16_t>(m);
}

void hideAndZero(ScrollBarState& bar)
{
    // The value goes back to 0 so that a bar shown again later starts at its origin.
    bar.value = 0;
    bar.visible = false;
}
} // namespace

ScrollLayout layoutScrollBars(const ScrollLayout& current, const ScrollLayoutInput& in)
{
    ScrollLayout s = current;
    ScrollBarState& h = s.h;
    ScrollBarState& v = s.v;
    const double SW = in.innerWidth, SH = in.innerHeight;
    const double TB = in.toolbarHeight, SB = in.statusBarHeight;
    const double PW = in.canvasWidth, PH = in.canvasHeight;

    h.left = 0;
    h.top = SH - SB - h.height;
    v.left = SW - v.width;
    v.top = TB;

    if (PW > SW)
        h.visible = true;
    else
        hideAndZero(h);

    const double hTop = roundHalfEven(h.top);

    if (h.visible && hTop - h.height < PH)
        v.visible = true;
    else if (PH > hTop)
        v.visible = true;
    else
        hideAndZero(v);

    // A vertical bar narrows the view and can call for the horizontal one: with SW 10000, v.width
    // 250 and PW 9900, only 9750 is left, so h is shown although PW is below SW.
    if (v.visible && SW - v.width < PW)
        h.visible = true;
    else if (PW > SW)
        h.visible = true;
    else
        hideAndZero(h);

    if (SW > v.width) {
        if (v.visible)
            h.width = SW - v.width;
    } else {
        v.visible = false;
    }

    if (TB < h.top) {
        if (h.visible)
            v.height = h.top - TB;
    } else {
        v.visible = false;
    }

    if (SB + TB + h.height > SH)
        h.visible = false;

    if (h.visible && v.visible) {
        // Each range grows by the other bar's thickness: the figures above give 9900 - 10000 + 250
        // = 150.
        setMaximum(h, PW - SW + v.width);
        h.width = SW - v.width;
        setMaximum(v, PH - hTop + h.height);
        v.height = h.top - TB;
    } else {
        if (h.visible) {
            setMaximum(h, PW - SW);
            h.width = SW;
        }
        if (v.visible) {
            setMaximum(v, PH - hTop);
            // With no horizontal bar, the vertical one also takes the strip that bar would fill.
            v.height = h.top - TB + h.height;
        }
    }

    s.cornerTop = h.top;
    s.cornerLeft = v.left;
    s.cornerVisible = h.visible && v.visible;
    return s;
}

} // namespace vandrel
