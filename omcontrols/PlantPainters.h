#pragma once

#include "omcontrols/ControlPainter.h"

namespace corvane::omc {

// The plant pictures: each draws inside request.area with the context's
// clip and antialiasing set by the caller.
void PaintTank(const PaintRequest& request);
void PaintValve(const PaintRequest& request);
void PaintPipe(const PaintRequest& request);
void PaintMotor(const PaintRequest& request);

// Whether the control shows a running, open or flowing state: a value that
// is there, finite and not zero.
bool IsOn(const ControlState& state);

}  // namespace corvane::omc
