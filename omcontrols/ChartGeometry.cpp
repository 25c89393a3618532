#include "omcontrols/ChartGeometry.h"

#include "omcontrols/ControlProperties.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace corvane::omc {

namespace {

// Values beyond this are held to it, so that margins never overflow.
constexpr double kLargestValue = 1e300;

constexpr double kDaySeconds = 86400.0;
constexpr double kYearSeconds = 365.0 * kDaySeconds;
// Times beyond this many days (some 27 million years either way), or
// spans longer, are named as numbers of seconds: a count of days so long
// says nothing, and a little further on (some 9e15 s) a double no longer
// holds each second, so no time of day can be named.
constexpr double kMostDays = 1e10;
constexpr double kLongestNamedSeconds = kMostDays * kDaySeconds;
// The days a date names: 0001-01-01 to 9999-12-31, counted from 1970-01-01.
constexpr double kFirstCalendarDay = -719162;
constexpr double kLastCalendarDay = 2932896;
// The most lines a time axis draws, whatever its width.
constexpr int kMostGridLines = 100000;

// The date of a day counted from 1970-01-01, "14 Dec", or "2026-12-14"
// with its year.
std::string FormatDate(long long day, bool withYear)
{
    static constexpr std::array<const char*, 12> kMonths{
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    const unsigned month = static_cast<unsigned>(date.month());
    const unsigned dayOfMonth = static_cast<unsigned>(date.day());
    std::array<char, 32> text{};
    if (withYear)
        std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(date.year()), month, dayOfMonth);
    else
        std::snprintf(text.data(), text.size(), "%u %s", dayOfMonth, kMonths[(month + 11) % 12]);
    return text.data();
}

// A time as a number of seconds, with the digits that tell times step
// apart: down to the step's first digit ("1.0000001e+20" 1e13 apart).
std::string FormatSeconds(double t, double step)
{
    if (t == 0.0)
        return "0";
    double digits = 1.0;
    if (std::isfinite(step) && step > 0.0)
        digits = std::clamp(std::floor(std::log10(std::abs(t))) - std::floor(std::log10(step)) + 1.0, 1.0, 17.0);
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%.*g", static_cast<int>(digits), t);
    return text.data();
}

// The smallest of 1, 2, 5 and 10 times a power of ten seconds that is at
// least rough (positive, finite); rough itself where none is finite.
double NumberStep(double rough)
{
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        const double step = factor * power;
        if (std::isfinite(step) && step >= rough)
            return step;
    }
    return rough;
}

}  // namespace

int ClampSpanSeconds(int spanSeconds) { return std::clamp(spanSeconds, kMinChartSpanSeconds, kMaxChartSpanSeconds); }

TimeWindow ChartWindow(std::span<const SampleRing> pens, int spanSeconds, double fallbackEnd)
{
    bool any = false;
    double end = 0.0;
    for (const SampleRing& ring : pens) {
        if (ring.Empty() || !std::isfinite(ring.Latest().time))
            continue;
        end = any ? std::max(end, ring.Latest().time) : ring.Latest().time;
        any = true;
    }
    if (!any)
        end = std::isfinite(fallbackEnd) ? fallbackEnd : 0.0;
    return {end - ClampSpanSeconds(spanSeconds), end};
}

std::size_t FirstSampleAtOrAfter(const SampleRing& ring, double time)
{
    std::size_t low = 0;
    std::size_t high = ring.Size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (ring.At(middle).time < time)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::size_t FirstSampleAfter(const SampleRing& ring, double time)
{
    std::size_t low = 0;
    std::size_t high = ring.Size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (ring.At(middle).time <= time)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::vector<ColumnPair> ReduceToColumns(const SampleRing& ring, TimeWindow window, int columns)
{
    ColumnReducer reducer(window, columns);
    const std::size_t end = FirstSampleAfter(ring, window.end);
    for (std::size_t i = FirstSampleAtOrAfter(ring, window.start); i < end; ++i)
        reducer.Add(ring.At(i).time, ring.At(i).value);
    return reducer.Take();
}

std::vector<ColumnPair> ReduceToColumns(
    std::span<const double> times, std::span<const double> values, TimeWindow window, int columns)
{
    ColumnReducer reducer(window, columns);
    const std::size_t count = std::min(times.size(), values.size());
    for (std::size_t i = 0; i < count; ++i)
        if (times[i] >= window.start && times[i] <= window.end)
            reducer.Add(times[i], values[i]);
    return reducer.Take();
}

ValueRange FixedRange(double minimum, double maximum)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return {0.0, 100.0};
    if (minimum > maximum)
        std::swap(minimum, maximum);
    if (minimum == maximum)
        return AutoRange(minimum, maximum);
    return {std::max(minimum, -kLargestValue), std::min(maximum, kLargestValue)};
}

ValueRange AutoRange(double lowest, double highest)
{
    if (!std::isfinite(lowest) || !std::isfinite(highest) || lowest > highest)
        return {0.0, 1.0};
    lowest = std::clamp(lowest, -kLargestValue, kLargestValue);
    highest = std::clamp(highest, -kLargestValue, kLargestValue);
    const double spread = highest - lowest;
    if (spread <= std::abs(highest) * 1e-12 || spread == 0.0) {
        const double centre = lowest + spread / 2.0;
        const double half = centre == 0.0 ? 1.0 : std::abs(centre) * 0.05;
        return {centre - half, centre + half};
    }
    const double margin = spread / 20.0;
    return {lowest - margin, highest + margin};
}

RoundedScale RoundScale(ValueRange range, int maxDivisions)
{
    maxDivisions = std::clamp(maxDivisions, 1, 100);
    const double spread = range.high - range.low;
    if (!std::isfinite(spread) || spread <= 0.0)
        return {range, maxDivisions};
    const double rough = spread / maxDivisions;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    // Steps from the power up, until one covers the range in few enough
    // divisions; a hair of tolerance keeps ends already on a step.
    for (int attempt = 0; attempt < 4; ++attempt, power *= 10.0) {
        for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
            const double step = factor * power;
            if (step < rough * (1.0 - 1e-9))
                continue;
            const double low = std::floor(range.low / step + 1e-9) * step;
            const double high = std::ceil(range.high / step - 1e-9) * step;
            const double count = std::round((high - low) / step);
            if (std::isfinite(low) && std::isfinite(high) && count >= 1.0 && count <= maxDivisions)
                return {{low, high}, static_cast<int>(count)};
        }
    }
    return {range, maxDivisions};
}

double TimeGridStep(double spanSeconds, int maxLines)
{
    static constexpr std::array<double, 22> kSteps{1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200,
        3 * 3600, 6 * 3600, 12 * 3600, 86400, 2 * 86400, 7 * 86400, 30 * 86400, 365 * 86400};
    if (!std::isfinite(spanSeconds) || spanSeconds <= 0.0)
        return kSteps.front();
    const double lines = std::max(maxLines, 1);
    for (const double step : kSteps)
        if (spanSeconds / step <= lines)
            return step;
    // Beyond a year a step: whole years as many as needed.
    return std::ceil(spanSeconds / lines / kSteps.back()) * kSteps.back();
}

TimeGrid TimeGridLines(const TimeWindow& window, int maxLines)
{
    TimeGrid grid;
    const double start = window.start;
    const double end = window.end;
    if (!std::isfinite(start) || !std::isfinite(end) || !(end > start))
        return grid;
    const int lines = std::clamp(maxLines, 1, kMostGridLines);
    const double span = end - start;  // beyond a double for ends near its limits
    const double magnitude = std::max(std::abs(start), std::abs(end));
    if (magnitude <= kLongestNamedSeconds && span <= kLongestNamedSeconds) {
        grid.step = TimeGridStep(span, lines);
    } else {
        // The span a line, halved first where it is beyond a double, and
        // no less than a few units of the last place of the times (a
        // time 2^50 steps from zero), so that lines stay apart.
        double rough = std::isfinite(span)
            ? span / lines
            : std::min((end * 0.5 - start * 0.5) / lines * 2.0, std::numeric_limits<double>::max());
        rough = std::max(rough, std::ldexp(magnitude, -50));
        grid.step = NumberStep(rough);
    }
    // The numbers of the first and last step inside the window are whole
    // numbers within 2^52 of zero (the step is at least a second within
    // the named times, and the times are at most 2^50 steps beyond them),
    // so each line's number is exact and the lines run to the end.
    const double first = std::ceil(start / grid.step);
    const double last = std::floor(end / grid.step);
    const double count = std::clamp(last - first + 1.0, 0.0, double(lines) + 2.0);
    for (int i = 0; i < static_cast<int>(count); ++i) {
        const double t = (first + i) * grid.step;
        if (t >= start && t <= end)
            grid.lines.push_back(t);
    }
    return grid;
}

TimeWindow PlotterWindow(double first, double last)
{
    // The shortest window that tells its times apart.
    const double shortest = std::max(std::abs(first), std::abs(last)) * 1e-12;
    if (last > first && last - first >= shortest)
        return {first, last};
    const double half = last > first ? shortest / 2.0 : std::max(0.5, shortest / 2.0);
    const double middle = first + (last - first) / 2.0;
    TimeWindow window{middle - half, middle + half};
    if (!std::isfinite(window.end))
        window = {last - 2.0 * half, last};
    else if (!std::isfinite(window.start))
        window = {first, first + 2.0 * half};
    // Rounding never leaves a row outside.
    return {std::min(window.start, first), std::max(window.end, last)};
}

std::string FormatClockTime(double seconds, bool withSeconds)
{
    if (!std::isfinite(seconds))
        return {};
    // The remainder is exact for any time; the second is held to the day
    // before it becomes a whole number.
    double ofDay = std::fmod(seconds, kDaySeconds);
    if (ofDay < 0.0)
        ofDay += kDaySeconds;
    const int whole = static_cast<int>(std::clamp(std::floor(ofDay + 1e-6), 0.0, kDaySeconds - 1.0));
    std::array<char, 16> text{};
    if (withSeconds)
        std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text.data(), text.size(), "%02d:%02d", whole / 3600, whole / 60 % 60);
    return text.data();
}

std::string FormatTimeAxisLabel(double t, double step, double span, bool clockTimes)
{
    if (!std::isfinite(t))
        return {};
    const double day = std::floor(t / kDaySeconds);
    const bool dated = clockTimes && span > kDaySeconds;
    if (std::abs(t) > kLongestNamedSeconds || span > kLongestNamedSeconds
        || (dated && (day < kFirstCalendarDay || day > kLastCalendarDay)))
        return FormatSeconds(t, step);
    const bool seconds = !(step >= 60.0);
    if (!(span > kDaySeconds))
        return FormatClockTime(t, seconds);
    const auto days = static_cast<long long>(day);
    const std::string dayText = clockTimes ? FormatDate(days, span > kYearSeconds) : std::to_string(days) + "d";
    // Lines a whole number of days apart fall on midnight: the day says it all.
    if (step >= kDaySeconds && std::fmod(step, kDaySeconds) == 0.0)
        return dayText;
    return dayText + " " + FormatClockTime(t, seconds);
}

}  // namespace corvane::omc
