/*
 * Turns a counter value into fractional wheel positions. It scales the value by the decimals,
 * wraps it at the wheel count and lets each wheel carry part of the roll of the wheels to its
 * right.
 */
#include "omcontrols/OdometerWheels.h"

#include "omcontrols/ScaleGeometry.h"

#include <algorithm>
#include <cmath>

namespace corvane::omc {

// The top limit keeps at least one wheel for the whole part, so a single wheel shows no decimals.
int OdometerDecimals(int decimals, int wheels) { return std::clamp(decimals, 0, ClampSegments(wheels) - 1); }

std::vector<double> OdometerWheelPositions(double value, int wheels, int decimals)
{
    const int count = ClampSegments(wheels);
    const int places = OdometerDecimals(decimals, count);
    double shown = value * std::pow(10.0, places);
    if (!std::isfinite(shown) || shown < 0.0)
        shown = 0.0;
    shown = std::fmod(shown, std::pow(10.0, count));
    std::vector<double> positions(static_cast<std::size_t>(count), 0.0);
    for (int place = 0; place < count; ++place) {  // place 0: the last wheel
        const double unit = std::pow(10.0, place);
        const double digit = std::fmod(std::floor(shown / unit), 10.0);
        const double below = std::fmod(shown, unit);  // what the wheels to the right show
        // For 19.5 on three wheels, the last wheel stands at 9.5. The middle wheel has 9.5 below
        // it and rolls 0.5, to 1.5. The first has 19.5 - 99 below zero, so it stays at 0.
        const double roll = place == 0 ? shown - std::floor(shown) : std::max(0.0, below - (unit - 1.0));
        positions[static_cast<std::size_t>(count - 1 - place)] = digit + std::clamp(roll, 0.0, 1.0);
    }
    return positions;
}

}  // namespace corvane::omc
