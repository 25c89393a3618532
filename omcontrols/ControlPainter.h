#pragma once

#include "omcontrols/ControlProperties.h"
#include "omcontrols/ControlState.h"
#include "omcontrols/TextFitLog.h"
#include "platform/Geometry.h"

namespace corvane {
class DeviceContext;
}

namespace corvane::omc {

// What one painting of a control needs: the context to draw into, the
// control's area in it, its properties and what it shows now; texts, when
// given, learns where each text went (TextFitLog).
struct PaintRequest {
    DeviceContext& dc;
    Rect area;
    int kind = 0;
    const ControlProperties& properties;
    const ControlState& state;
    TextFitLog* texts = nullptr;
};

// Draws a control of any known kind into its area (nothing outside it);
// an unknown kind draws a crossed frame.
void PaintControl(const PaintRequest& request);

// Whether the value is in one of the control's alarm bands.
bool InAlarm(const ControlProperties& properties, double value);

}  // namespace corvane::omc
