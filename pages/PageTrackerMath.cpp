/*
 * Keeps controls and their trackers on the page in the view's client coordinates, applying one
 * span rule to each axis in turn.
 */
#include "pages/PageTrackerMath.h"

#include <algorithm>

namespace corvane {

namespace {

// Keeps the span [low, high) within [first, last): moved onto it from
// before, cut to its length, moved back from beyond it.
void KeepSpanInside(int& low, int& high, int first, int last)
{
    // Example: low -30 and high 20, with first -10 and last 100, are shifted by 20 to [-10, 40).
    if (low < first) {
        high += first - low;
        low = first;
    }
    // A span longer than the page is cut to the page's length, so the shift back below can never
    // push low before first.
    high = std::min(high, low + (last - first));
    if (high > last) {
        low -= high - last;
        high = last;
    }
}

}  // namespace

Rect KeepInsidePage(Rect rect, const PageArea& page)
{
    KeepSpanInside(rect.left, rect.right, -page.scrollX, page.width - page.scrollX);
    KeepSpanInside(rect.top, rect.bottom, -page.scrollY, page.height - page.scrollY);
    return rect;
}

Rect PlaceControlRect(
    Rect trueRect, int margin, const PageArea& page, bool resizable, Size previousSize, bool symmetric)
{
    Rect control = KeepInsidePage(trueRect, page).Inflated(-margin, -margin);
    // Inflating by -margin can turn a small rectangle inside out; raising right and bottom to left
    // and top gives a zero width or height instead.
    control.right = std::max(control.right, control.left);
    control.bottom = std::max(control.bottom, control.top);
    if (!resizable)
        return Rect::FromPointAndSize(control.TopLeft(), previousSize);
    if (symmetric)
        control.bottom = control.top + control.Width();
    return control;
}

Point ClampDragTopLeft(Point proposed, const PageArea& page, Size control)
{
    // max is applied after min, so when last is below first, as for a control larger than the
    // page, the result is first.
    const auto clamp = [](int value, int first, int last) { return std::max(first, std::min(value, last)); };
    return {clamp(proposed.x, -page.scrollX, page.width - control.width - page.scrollX),
        clamp(proposed.y, -page.scrollY, page.height - control.height - page.scrollY)};
}

}  // namespace corvane
