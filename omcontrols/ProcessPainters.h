#pragma once

#include "omcontrols/ControlPainter.h"

namespace corvane::omc {

// Plant pictures, texts and charts: tank, valve, pipe, motor, image, text
// label, toggling text, plotter and scrolling chart. Returns false for a
// kind it does not draw.
bool PaintProcess(const PaintRequest& request);

}  // namespace corvane::omc
