#pragma once

#include "omcontrols/ControlProperties.h"
#include "omcontrols/ControlState.h"

#include <cstddef>

namespace corvane::omc {

// One control as the probe values reach it: its kind, its properties and
// what it shows now. fed is set when a chart's history grew since the
// control was last brought up to date.
struct LiveControl {
    int kind = 0;
    ControlProperties properties;
    ControlState state;
    bool fed = false;
};

// The probe point a pen of the control follows: a chart's first pen follows
// the control's own probe point.
inline const ProbeBinding& PenProbe(const LiveControl& control, std::size_t pen)
{
    if (pen == 0 || pen >= control.properties.pens.size())
        return control.properties.probe;
    return control.properties.pens[pen].probe;
}

}  // namespace corvane::omc
