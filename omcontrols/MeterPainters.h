#pragma once

#include "omcontrols/ControlPainter.h"

namespace corvane::omc {

// Scales and readouts: thermometer, bar meters, linear and log gauges,
// angular gauges, odometer, digital readout, LED and LED bar graph.
// Each returns false for a kind it does not draw.
bool PaintMeter(const PaintRequest& request);

}  // namespace corvane::omc
