/*
 * Checks the geometry used when controls are moved, resized and dragged on a page that may be
 * scrolled. A PageArea holds the scroll offset and the page size, so in view coordinates the page
 * runs from minus the offset to the size minus the offset. KeepInsidePage moves a rectangle back
 * onto that span and cuts it where it is larger. PlaceControlRect turns a tracker rectangle into a
 * control rectangle: it removes the handle margin, keeps fixed or square sizes, and keeps the
 * control on the page. ClampDragTopLeft limits where a dragged control's corner may go.
 */
#include "pages/PageTrackerMath.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace page_tracker_math_test {
namespace {

// Formats a rectangle as (left, top, right, bottom) so a failure message shows the whole result.
std::string Text(const Rect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", "
        + std::to_string(r.bottom) + ")";
}

constexpr PageArea kPage{0, 0, 1000, 800};
constexpr PageArea kScrolled{200, 100, 1000, 800};  // shows the page from (200, 100)

TEST(PageTrackerMathTest, KeepInsidePageMovesAndCutsOntoThePage)
{
    struct Case {
        const char* name;
        Rect rect;
        PageArea page;
        Rect expected;
    };
    // A rectangle that sticks out on one side keeps its size and is moved back. One larger than
    // the page is cut to it, so the "taller" case, 900 high, ends up spanning 0 to 800.
    const Case cases[] = {
        {"inside", {10, 10, 110, 60}, kPage, {10, 10, 110, 60}},
        {"left of the page", {-20, 10, 80, 60}, kPage, {0, 10, 100, 60}},
        {"above the page", {10, -5, 110, 45}, kPage, {10, 0, 110, 50}},
        {"beyond the right", {950, 10, 1050, 60}, kPage, {900, 10, 1000, 60}},
        {"beyond the bottom", {10, 780, 110, 830}, kPage, {10, 750, 110, 800}},
        {"wider than the page", {-50, 0, 1100, 50}, kPage, {0, 0, 1000, 50}},
        {"taller than the page", {0, 100, 50, 1000}, kPage, {0, 0, 50, 800}},
        {"scrolled, inside", {-150, -50, -50, 0}, kScrolled, {-150, -50, -50, 0}},
        {"scrolled, before the page", {-250, -120, -150, -70}, kScrolled, {-200, -100, -100, -50}},
        // The page ends at 800 - 200 across and 700 - 100 down in the view.
        {"scrolled, beyond the right", {750, 10, 850, 60}, kScrolled, {700, 10, 800, 60}},
        {"scrolled, beyond the bottom", {10, 680, 110, 730}, kScrolled, {10, 650, 110, 700}},
    };
    for (const Case& c : cases) {
        const Rect kept = KeepInsidePage(c.rect, c.page);
        EXPECT_EQ(kept, c.expected) << c.name << ": " << Text(kept);
    }
}

TEST(PageTrackerMathTest, ControlsLandOnTheTrackerLessItsHandles)
{
    constexpr int kMargin = 5;  // handle size 6
    struct Case {
        const char* name;
        Rect trueRect;
        PageArea page;
        bool resizable;
        Size previous;
        bool symmetric;
        Rect expected;
    };
    // In "resized", removing the margin of 5 from (95, 95, 305, 205) gives (100, 100, 300, 200).
    // In "beyond the right", the control is kept a margin inside the page, so its right edge stops
    // at 995 and not 1000. The larger-than-page case is cut to (5, 5, 995, 795). A fixed size is
    // taken from previous, anchored at the top-left. A symmetric control comes out square: 100
    // wide by 200 high becomes 100 by 100.
    const Case cases[] = {
        {"resized", {95, 95, 305, 205}, kPage, true, {100, 50}, false, {100, 100, 300, 200}},
        {"beyond the right", {950, 95, 1060, 155}, kPage, true, {100, 50}, false, {895, 100, 995, 150}},
        {"fixed size keeps its size", {95, 95, 305, 205}, kPage, false, {40, 40}, false, {100, 100, 140, 140}},
        {"fixed and symmetric", {95, 95, 305, 205}, kPage, false, {64, 64}, true, {100, 100, 164, 164}},
        {"symmetric", {95, 95, 205, 305}, kPage, true, {100, 100}, true, {100, 100, 200, 200}},
        {"scrolled, left of the page", {-400, 95, -290, 155}, kScrolled, true, {100, 50}, false, {-195, 100, -95, 150}},
        {"larger than the page", {-10, -10, 1200, 900}, kPage, true, {100, 50}, false, {5, 5, 995, 795}},
    };
    for (const Case& c : cases) {
        // The margin is what PlaceControlRect removes from each side of the tracker rectangle.
        const Rect placed = PlaceControlRect(c.trueRect, kMargin, c.page, c.resizable, c.previous, c.symmetric);
        EXPECT_EQ(placed, c.expected) << c.name << ": " << Text(placed);
    }

    // Applying the trackers again leaves every control where it is.
    Rect control{100, 100, 300, 180};
    // Each pass inflates the control by the margin, as a tracker would, and places it back. Drift
    // of even one pixel per pass would show after ten passes.
    for (int apply = 0; apply < 10; ++apply)
        control = PlaceControlRect(control.Inflated(kMargin, kMargin), kMargin, kPage, true, control.Extent(), false);
    EXPECT_EQ(control, (Rect{100, 100, 300, 180})) << Text(control);
}

TEST(PageTrackerMathTest, DraggedControlsStayOnThePage)
{
    constexpr Size kControl{100, 50};
    struct Case {
        const char* name;
        Point proposed;
        PageArea page;
        Size control;
        Point expected;
    };
    // The corner may go no further than the page's far edge less the control's size: 1000 - 100 =
    // 900 across and 800 - 50 = 750 down, with no handle margin. A control wider than the page is
    // pinned to the page's left edge.
    const Case cases[] = {
        {"inside", {10, 10}, kPage, kControl, {10, 10}},
        {"before the page", {-5, -8}, kPage, kControl, {0, 0}},
        {"beyond the page", {950, 790}, kPage, kControl, {900, 750}},
        {"at the last place", {900, 750}, kPage, kControl, {900, 750}},
        {"scrolled, before the page", {-250, -150}, kScrolled, kControl, {-200, -100}},
        {"scrolled, beyond the page", {750, 700}, kScrolled, kControl, {700, 650}},
        {"wider than the page", {50, 10}, kPage, {1200, 50}, {0, 10}},
    };
    for (const Case& c : cases) {
        // The scrolled cases shift both limits by the offset, so the corner stays between (-200,
        // -100) and (700, 650).
        const Point p = ClampDragTopLeft(c.proposed, c.page, c.control);
        EXPECT_EQ(p, c.expected) << c.name << ": " << p.x << ", " << p.y;
    }
}

}  // namespace
}  // namespace page_tracker_math_test
}  // namespace corvane
