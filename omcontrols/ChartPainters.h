#pragma once

#include "omcontrols/ControlPainter.h"

namespace corvane::omc {

// The charts: each draws inside request.area with the context's clip and
// antialiasing set by the caller.
void PaintScrollingChart(const PaintRequest& request);
void PaintPlotter(const PaintRequest& request);

// The colour of a chart's pen i (0 .. kMaxPens - 1): the pen's own when it
// has settings, else the control's fill for the first and a colour of the
// default set for the others.
RgbColour PenColour(const ControlProperties& properties, std::size_t pen);

}  // namespace corvane::omc
