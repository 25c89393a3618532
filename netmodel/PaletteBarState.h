#pragma once

#include "netmodel/PaletteLayout.h"
#include "platform/Geometry.h"

#include <cstdint>

namespace corvane {

// What the palette window has to do after the bar's state changed.
struct PaletteBarActions {
    bool startHoverTimer = false;
    bool stopHoverTimer = false;
    bool startCollapseTimer = false;
    bool stopCollapseTimer = false;
    bool capture = false;
    bool releaseCapture = false;
    bool expanded = false;   // resize to the expanded size, show the cells and the check box
    bool collapsed = false;  // resize to the collapsed size, show the collapsed picture

    friend bool operator==(const PaletteBarActions&, const PaletteBarActions&) = default;
};

// A palette bar's behaviour without its window: collapsed to a small
// picture or expanded to its grid of cells with the "Keep Palette Open"
// check box below them, placed as the layout given at construction says
// (the net editor's icon palette, the page designer's object bar). Resting
// the pointer on the collapsed bar for four ticks of the hover timer
// expands it; once expanded, ticks of the collapse timer with the pointer
// away count up and collapse the bar at eight (unless the box is checked).
// Both timers count on one tick counter, which an expansion leaves alone:
// after an expansion by hovering it stands at 4, so four ticks away
// collapse the bar.
class PaletteBarState {
public:
    static constexpr std::uint32_t kCollapseTimer = 1;
    static constexpr std::uint32_t kCollapseIntervalMs = 250;
    static constexpr std::uint32_t kHoverTimer = 2;
    static constexpr std::uint32_t kHoverIntervalMs = 50;
    static constexpr int kHoverTicksToExpand = 4;
    static constexpr int kTicksAwayToCollapse = 8;

    explicit PaletteBarState(const PaletteLayout& layout) : layout_(layout) {}

    const PaletteLayout& Layout() const { return layout_; }
    bool IsCollapsed() const { return collapsed_; }
    Size CurrentSize() const { return collapsed_ ? layout_.collapsedSize : layout_.expandedSize; }
    int TickCount() const { return ticks_; }
    bool IsHoverTimerRunning() const { return hoverTimerRunning_; }
    // The check box exists only while expanded and starts unchecked at each
    // expansion; a bar that remembers it checks it again then.
    bool KeepOpen() const { return keepOpen_; }
    void SetKeepOpen(bool keepOpen);

    // The pointer moved over the bar.
    PaletteBarActions OnMouseMove();
    PaletteBarActions OnHoverTick(bool pointerInside);
    PaletteBarActions OnCollapseTick(bool pointerInside);
    PaletteBarActions Expand();
    // Refused (no actions) while the keep-open box is checked.
    PaletteBarActions Collapse();
    PaletteBarActions Toggle();

private:
    PaletteLayout layout_;
    bool collapsed_ = true;
    bool hoverTimerRunning_ = false;
    bool keepOpen_ = false;
    int ticks_ = 0;
};

}  // namespace corvane
