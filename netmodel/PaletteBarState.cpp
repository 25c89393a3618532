/*
 * Keeps the palette bar's collapse and expand logic as pure state, returning for each event the
 * timer, capture and resize actions the window must carry out. A mouse move on the collapsed bar
 * starts the hover timer. Its ticks either expand the bar or give up, and the collapse timer's
 * ticks then count the time away until Collapse. Expand and Collapse may also be called directly,
 * and Toggle picks between them.
 */
#include "netmodel/PaletteBarState.h"

namespace corvane {

// Checking the box on a collapsed bar is ignored, so keepOpen_ is true only while the bar is
// expanded.
void PaletteBarState::SetKeepOpen(bool keepOpen) { keepOpen_ = keepOpen && !collapsed_; }

PaletteBarActions PaletteBarState::OnMouseMove()
{
    PaletteBarActions actions;
    if (!collapsed_ || hoverTimerRunning_)
        return actions;
    hoverTimerRunning_ = true;
    ticks_ = 0;
    actions.capture = true;
    actions.startHoverTimer = true;
    return actions;
}

PaletteBarActions PaletteBarState::OnHoverTick(bool pointerInside)
{
    PaletteBarActions actions;
    if (!hoverTimerRunning_) {
        actions.stopHoverTimer = true;
        return actions;
    }
    // The fourth tick inside makes ticks_ 4 and falls through to expand. A tick with the pointer
    // outside falls through at once and only ends the hover.
    if (pointerInside && ++ticks_ < kHoverTicksToExpand)
        return actions;
    hoverTimerRunning_ = false;
    actions.stopHoverTimer = true;
    actions.releaseCapture = true;
    if (pointerInside) {
        const PaletteBarActions expansion = Expand();
        actions.startCollapseTimer = expansion.startCollapseTimer;
        actions.expanded = expansion.expanded;
    }
    return actions;
}

PaletteBarActions PaletteBarState::OnCollapseTick(bool pointerInside)
{
    PaletteBarActions actions;
    if (collapsed_) {
        actions.stopCollapseTimer = true;
        return actions;
    }
    if (pointerInside)
        return actions;
    if (++ticks_ >= kTicksAwayToCollapse)
        return Collapse();
    return actions;
}

PaletteBarActions PaletteBarState::Expand()
{
    PaletteBarActions actions;
    // An expansion some other way ends a hover that was under way.
    if (hoverTimerRunning_) {
        hoverTimerRunning_ = false;
        actions.stopHoverTimer = true;
        actions.releaseCapture = true;
    }
    collapsed_ = false;
    keepOpen_ = false;
    actions.startCollapseTimer = true;
    actions.expanded = true;
    return actions;
}

PaletteBarActions PaletteBarState::Collapse()
{
    PaletteBarActions actions;
    if (collapsed_ || keepOpen_)
        return actions;
    collapsed_ = true;
    keepOpen_ = false;
    actions.stopCollapseTimer = true;
    actions.collapsed = true;
    return actions;
}

PaletteBarActions PaletteBarState::Toggle() { return collapsed_ ? Expand() : Collapse(); }

}  // namespace corvane
