#pragma once

#include <string>
#include <vector>

namespace corvane::omc {

// The pure arithmetic of a meter's scale, apart from any drawing: where a
// value lies on a linear or logarithmic scale, where the ticks go and what
// they say, and where a dial's needle points.

// A range made safe to draw: finite, never empty, and for a log scale
// strictly positive. A linear range may run downward (minimum > maximum).
struct ScaleRange {
    double minimum = 0.0;
    double maximum = 100.0;
    bool logarithmic = false;
    friend bool operator==(const ScaleRange&, const ScaleRange&) = default;
};

// A linear range from the control's limits: non-finite limits become
// 0 and 100, equal limits are widened to minimum + 1.
ScaleRange LinearScale(double minimum, double maximum);

// A log range: with 0 < minimum < maximum the limits as given; otherwise a
// range of whole decades: three decades below a usable maximum, three
// above a usable minimum, or 1 to 1000.
ScaleRange LogScale(double minimum, double maximum);

// Where a value lies, from 0 at the minimum to 1 at the maximum, clamped
// to 0..1; NaN lies at 0.
double ScaleFraction(const ScaleRange& scale, double value);

// The value at a fraction of the scale (0..1).
double ScaleValueAt(const ScaleRange& scale, double fraction);

struct ScaleTick {
    double fraction = 0.0;  // 0..1 along the scale
    bool major = false;
    std::string label;  // majors only
    friend bool operator==(const ScaleTick&, const ScaleTick&) = default;
};

// The ticks of a scale, in ascending fraction. Linear: majorTicks
// divisions (1..50), each split into minorTicks parts (1..20: minorTicks -
// 1 minor ticks between two majors), labels with `decimals` places (0..9).
// Log: a major tick and label at each decade inside the range (and at both
// ends when they are no decade), minor ticks at 2..9 times each decade.
std::vector<ScaleTick> ScaleTicks(const ScaleRange& scale, int majorTicks, int minorTicks, int decimals);

// A number with `decimals` places (0..9), never "-0"; very large or
// small magnitudes in exponent form; "----" for NaN.
std::string FormatScaleNumber(double value, int decimals);

// The label of a decade 10^exponent: "0.01", "1", "1000", "1e6".
std::string DecadeLabel(int exponent);

// A dial's scale runs clockwise over 270 degrees, from 225 degrees (lower
// left) at the minimum to -45 degrees (lower right) at the maximum; angles
// counter-clockwise from the x axis, as drawn on screen.
inline constexpr double kDialStartDegrees = 225.0;
inline constexpr double kDialSweepDegrees = 270.0;
double DialAngleDegrees(double fraction);

// A stretch of a scale, as fractions from <= to.
struct ScaleBand {
    double from = 0.0;
    double to = 0.0;
    friend bool operator==(const ScaleBand&, const ScaleBand&) = default;
};

// The alarm bands of a scale that are switched on and not empty: the low
// band from the low limit to the scale's low end, the high band from the
// high limit to its high end (either end of a range that runs downward).
std::vector<ScaleBand> AlarmBands(
    const ScaleRange& scale, bool lowAlarmOn, double lowAlarm, bool highAlarmOn, double highAlarm);

// Segment counts of bar graphs and odometers, clamped to 1..64.
inline constexpr int kMaxSegments = 64;
int ClampSegments(int segments);

// How many of `segments` LEDs are lit at a fraction of the range (rounded
// to the nearest; none at 0, all at 1).
int LitSegments(double fraction, int segments);

}  // namespace corvane::omc
