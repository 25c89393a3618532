#pragma once

#include "omcontrols/ColumnReducer.h"
#include "omcontrols/SampleRing.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace corvane::omc {

// The values a chart's height covers, low below high.
struct ValueRange {
    double low = 0.0;
    double high = 1.0;
    friend bool operator==(const ValueRange&, const ValueRange&) = default;
};

// The chart's span in seconds, held to 10 s .. 24 h.
int ClampSpanSeconds(int spanSeconds);

// The window a scrolling chart shows: the span ending at the latest sample
// of any pen, or at fallbackEnd while every ring is empty.
TimeWindow ChartWindow(std::span<const SampleRing> pens, int spanSeconds, double fallbackEnd);

// The index of the first sample at or after the time (Size() when none),
// found by binary search in the time-ordered ring.
std::size_t FirstSampleAtOrAfter(const SampleRing& ring, double time);
// The index of the first sample after the time (Size() when none).
std::size_t FirstSampleAfter(const SampleRing& ring, double time);

// The pen's samples inside the window, reduced to one pair per column.
std::vector<ColumnPair> ReduceToColumns(const SampleRing& ring, TimeWindow window, int columns);
// The same for a plotter's column beside its times (the shorter decides).
std::vector<ColumnPair> ReduceToColumns(
    std::span<const double> times, std::span<const double> values, TimeWindow window, int columns);

// A fixed range as the user set it: ends swapped when reversed, a range
// of nothing widened, ends that are not finite replaced by 0 .. 100.
ValueRange FixedRange(double minimum, double maximum);
// A range around the values shown, with a margin of a twentieth of their
// spread on each side; a flat line gets a small range around its value.
// lowest > highest (nothing seen) gives 0 .. 1.
ValueRange AutoRange(double lowest, double highest);

// A value scale whose grid lines fall on round numbers.
struct RoundedScale {
    ValueRange range;
    int divisions = 1;
};

// The smallest widening of the range to whole steps of 1, 2, 2.5 or 5
// times a power of ten in at most maxDivisions divisions; the range itself
// in maxDivisions divisions when it cannot be so (nothing to cover, not finite).
RoundedScale RoundScale(ValueRange range, int maxDivisions);

// The step between time grid lines for the span so that at most maxLines
// lines are drawn: 1, 2, 5, 10, 15, 30 seconds, minutes and hours alike.
double TimeGridStep(double spanSeconds, int maxLines);

// The lines of a time axis across the window, at most about maxLines:
// the step between them and the time of each line inside the window, in
// order. The lines fall on whole steps of TimeGridStep, or, where the
// labels name times as numbers of seconds (FormatTimeAxisLabel: times
// beyond some 27 million years), of 1, 2 or 5 times a power of ten
// seconds; there a step is never so small against the times that two
// lines would be the same time. Each line is its step's number times the
// step, so that lines are found to the window's end however large the
// times; a window that is not finite or has no length has no lines.
struct TimeGrid {
    double step = 0.0;
    std::vector<double> lines;
};
TimeGrid TimeGridLines(const TimeWindow& window, int maxLines);

// The window a plotter shows of rows from the time first to the time last
// (finite, first <= last): the two, unless they are closer than a
// millionth of a millionth of their size, too close to tell apart on the
// axis (1e20 s and 16384 s later); then a window of that length around
// their middle, and when they are the same time one 1 s long where that
// is longer. At a time so near the largest double that the window would
// reach beyond it, the window ends, or starts, there.
TimeWindow PlotterWindow(double first, double last);

// The time of day of a time in seconds, "hh:mm:ss", or "hh:mm" without seconds.
std::string FormatClockTime(double seconds, bool withSeconds);

// The label of the time grid line at t, the lines step seconds apart
// across a span of seconds. Within a day it is the time of day
// (FormatClockTime, with seconds when the lines are under a minute apart).
// A span of more than a day passes midnight more than once, so each label
// carries its day too: elapsed seconds the whole days elapsed ("3d 06:00"),
// clock times (seconds since 1970) the date ("14 Dec 06:00", or
// "2026-12-14 06:00" over a year, where day and month alone repeat). Lines
// on whole days give the day alone ("3d", "14 Dec"). The day comes first
// and is kept short so that a label fits about the width of "00:00:00".
// A time, or a span, beyond what days and times of day name (more than
// some 27 million years, or clock times outside the years 1 to 9999) is
// a number of seconds with the digits that tell lines step apart
// ("1.0000001e+20", "-5e+299").
std::string FormatTimeAxisLabel(double t, double step, double span, bool clockTimes);

}  // namespace corvane::omc
