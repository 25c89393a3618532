/*
 * Tests PaletteBarState, which turns mouse moves, hover ticks, collapse ticks, Toggle and the
 * keep-open check box into a PaletteBarActions set. That set tells the caller which timers to
 * start or stop, when to capture or release the mouse, and whether the bar expanded or collapsed.
 * A first OnMouseMove captures the mouse and starts the hover timer. kHoverTicksToExpand ticks
 * with the pointer inside expand the bar and hand over to the collapse timer. Collapse ticks away
 * count up to 8, then collapse it. The tests also check PaletteLayout hit testing, where CellAt
 * and CellRect map points and indices through a fixed grid.
 */
#include "netmodel/PaletteBarState.h"

#include "netmodel/PaletteCells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace palette_bar_state_test {
namespace {

// Expands the bar by resting the pointer on it for the four hover ticks.
PaletteBarState ExpandedByHovering()
{
    PaletteBarState state(kIconPaletteLayout);
    // The move comes first because it starts the hover timer that the following ticks feed.
    state.OnMouseMove();
    for (int tick = 0; tick < PaletteBarState::kHoverTicksToExpand; ++tick)
        state.OnHoverTick(true);
    return state;
}

// Cells are numbered row by row, six to a row: (100, 100) is column 100 / 32 = 3 and row 3, so
// cell 3 * 6 + 3 = 21. The ninth row holds only cell 48.
TEST(PaletteBarStateTest, CellsAreSixColumnsByNineRowsOfThirtyTwoPixels)
{
    struct Case {
        Point point;
        int cell;
    };
    const Case cases[] = {
        {{0, 0}, 0},
        {{31, 31}, 0},
        {{32, 0}, 1},
        {{191, 0}, 5},
        {{0, 32}, 6},
        {{100, 100}, 21},
        {{191, 255}, 47},
        {{192, 0}, -1},  // the seventh column, beside the cells
        {{200, 40}, -1},
        {{0, 256}, 48},  // the ninth row: the web page alone
        {{0, 288}, -1},  // the check box below it
        {{60, 300}, -1},
        {{-1, 10}, -1},
        {{10, -1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(kIconPaletteLayout.CellAt(c.point), c.cell);
        // Each hit must also lie in that cell's rectangle, so CellAt and CellRect agree.
        if (c.cell >= 0) {
            EXPECT_TRUE(kIconPaletteLayout.CellRect(c.cell).Contains(c.point));
        }
    }
    // Cell 47 is row 7, column 5: left 5 * 32 = 160, top 7 * 32 = 224, one cell wide and high.
    EXPECT_EQ(kIconPaletteLayout.CellRect(47), (Rect{160, 224, 192, 256}));
    EXPECT_EQ(kIconPaletteLayout.CellRect(48), (Rect{0, 256, 32, 288}));
    // Indices outside the table, past the end or negative, give an empty rectangle rather than a
    // hit.
    EXPECT_EQ(kIconPaletteLayout.CellRect(54), Rect{});
    EXPECT_EQ(kIconPaletteLayout.CellRect(-1), Rect{});
}

// The assertions read the layout's fields: a 40 x 40 collapsed size, a 170 x 204 expanded size, a
// five-by-five grid of 32-pixel cells, and a check box rectangle below the grid.
TEST(PaletteBarStateTest, AnotherLayoutGivesItsOwnSizesAndGrid)
{
    // Five columns by five rows, as the page designer's object bar has them.
    constexpr PaletteLayout kFiveByFive{{40, 40}, {170, 204}, 5, 5, 32, {10, 175, 200, 190}};
    PaletteBarState state(kFiveByFive);
    EXPECT_EQ(state.CurrentSize(), (Size{40, 40}));
    EXPECT_TRUE(state.Expand().expanded);
    EXPECT_EQ(state.CurrentSize(), (Size{170, 204}));
    EXPECT_EQ(state.Layout().CellCount(), 25);
    struct Case {
        Point point;
        int cell;
    };
    const Case cases[] = {
        {{0, 0}, 0},
        {{159, 0}, 4},
        {{0, 32}, 5},
        {{70, 40}, 7},
        {{159, 159}, 24},
        {{160, 0}, -1},
        {{20, 182}, -1},  // the check box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(kFiveByFive.CellAt(c.point), c.cell);
    }
    // Cell 7 is row 1, column 2: left 64, top 32.
    EXPECT_EQ(kFiveByFive.CellRect(7), (Rect{64, 32, 96, 64}));
    EXPECT_EQ(kFiveByFive.CellRect(25), Rect{});
}

TEST(PaletteBarStateTest, HoveringFourTicksExpandsAndCollapsesAfterFourTicksAway)
{
    PaletteBarState state(kIconPaletteLayout);
    EXPECT_TRUE(state.IsCollapsed());
    EXPECT_EQ(state.CurrentSize(), (Size{40, 40}));

    PaletteBarActions start;
    start.capture = true;
    start.startHoverTimer = true;
    // The first move both captures the mouse and starts the hover timer in a single action set.
    EXPECT_EQ(state.OnMouseMove(), start);
    EXPECT_EQ(state.OnMouseMove(), PaletteBarActions{}) << "the hover timer already runs";
    // Ticks one to three with the pointer inside change nothing visible; only the fourth expands.
    for (int tick = 1; tick < 4; ++tick)
        EXPECT_EQ(state.OnHoverTick(true), PaletteBarActions{});

    PaletteBarActions expand;
    expand.stopHoverTimer = true;
    expand.releaseCapture = true;
    expand.startCollapseTimer = true;
    expand.expanded = true;
    // Expansion stops the hover timer, releases capture and starts the collapse timer at once, so
    // only one timer runs.
    EXPECT_EQ(state.OnHoverTick(true), expand);
    EXPECT_FALSE(state.IsCollapsed());
    EXPECT_FALSE(state.IsHoverTimerRunning());
    EXPECT_EQ(state.CurrentSize(), (Size{202, 333}));
    // The counter keeps its 4 from hovering, and collapse counting carries on from there.
    EXPECT_EQ(state.TickCount(), 4);
    EXPECT_EQ(state.OnMouseMove(), PaletteBarActions{}) << "moves over the expanded bar start nothing";

    // Ticks with the pointer on the bar leave the counter; away they count up to 8.
    const std::vector<bool> pointerInside{false, true, false, true, false};
    for (const bool inside : pointerInside)
        EXPECT_EQ(state.OnCollapseTick(inside), PaletteBarActions{});
    // From 4, the three ticks away raise it to 7, while the two inside leave it; the next tick
    // away reaches 8.
    EXPECT_EQ(state.TickCount(), 7);
    PaletteBarActions collapse;
    collapse.stopCollapseTimer = true;
    collapse.collapsed = true;
    EXPECT_EQ(state.OnCollapseTick(false), collapse);
    EXPECT_TRUE(state.IsCollapsed());

    PaletteBarActions stopOnly;
    stopOnly.stopCollapseTimer = true;
    // Only the timer stop is returned, without a second collapse.
    EXPECT_EQ(state.OnCollapseTick(false), stopOnly) << "a late tick of the collapsed bar stops its timer";
}

// For 0 to 3 ticks inside, a tick with the pointer away ends the hover: timer stopped, capture
// released, bar still collapsed.
TEST(PaletteBarStateTest, PointerLeavingWithinTheHoverTimeDoesNotExpand)
{
    // Away at the first, second, third or fourth tick: under 200 ms on the bar.
    for (int ticksInside = 0; ticksInside < PaletteBarState::kHoverTicksToExpand; ++ticksInside) {
        SCOPED_TRACE(ticksInside);
        PaletteBarState state(kIconPaletteLayout);
        state.OnMouseMove();
        for (int tick = 0; tick < ticksInside; ++tick)
            state.OnHoverTick(true);
        PaletteBarActions leave;
        leave.stopHoverTimer = true;
        leave.releaseCapture = true;
        EXPECT_EQ(state.OnHoverTick(false), leave);
        EXPECT_TRUE(state.IsCollapsed());
        EXPECT_FALSE(state.IsHoverTimerRunning());
        // The next visit starts counting afresh.
        state.OnMouseMove();
        // The counter is reset by the new visit, not left at the count from the previous one.
        EXPECT_EQ(state.TickCount(), 0);
        EXPECT_TRUE(state.IsHoverTimerRunning());
    }
}

TEST(PaletteBarStateTest, KeepOpenHoldsTheBarUntilUncheckedThenTheNextTickAwayCollapses)
{
    PaletteBarState state = ExpandedByHovering();
    state.SetKeepOpen(true);
    // With keep-open set, no number of ticks away collapses the bar.
    for (int tick = 0; tick < 20; ++tick)
        EXPECT_EQ(state.OnCollapseTick(false), PaletteBarActions{});
    EXPECT_EQ(state.Toggle(), PaletteBarActions{}) << "toggling does not collapse it either";
    EXPECT_FALSE(state.IsCollapsed());

    state.SetKeepOpen(false);
    EXPECT_EQ(state.OnCollapseTick(true), PaletteBarActions{}) << "a tick with the pointer on the bar";
    // Once unchecked, a single tick away collapses the bar without counting anew.
    EXPECT_TRUE(state.OnCollapseTick(false).collapsed);
    EXPECT_TRUE(state.IsCollapsed());
    EXPECT_FALSE(state.KeepOpen());
    state.SetKeepOpen(true);
    // SetKeepOpen is ignored while collapsed.
    EXPECT_FALSE(state.KeepOpen()) << "the collapsed bar has no check box";

    EXPECT_TRUE(state.Toggle().expanded);
    // Toggle expands a collapsed bar, and the expansion resets keep-open to false.
    EXPECT_FALSE(state.KeepOpen()) << "each expansion shows the box unchecked";
}

TEST(PaletteBarStateTest, ToggleDuringAHoverEndsTheHover)
{
    PaletteBarState state(kIconPaletteLayout);
    state.OnMouseMove();
    state.OnHoverTick(true);
    PaletteBarActions expand;
    expand.stopHoverTimer = true;
    expand.releaseCapture = true;
    expand.startCollapseTimer = true;
    expand.expanded = true;
    // A Toggle after one hover tick returns the same actions as an expansion by hovering.
    EXPECT_EQ(state.Toggle(), expand);
    EXPECT_FALSE(state.IsHoverTimerRunning());
    EXPECT_EQ(state.TickCount(), 1) << "an expansion leaves the counter";

    PaletteBarActions collapse;
    collapse.stopCollapseTimer = true;
    collapse.collapsed = true;
    // A second Toggle collapses the open bar at once and stops its collapse timer.
    EXPECT_EQ(state.Toggle(), collapse);
}

}  // namespace
}  // namespace palette_bar_state_test
}  // namespace corvane
