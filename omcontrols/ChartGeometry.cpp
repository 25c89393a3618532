#include "omcontrols/ChartGeometry.h"

#include "omcontrols/ControlProperties.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace corvane::omc {

namespace {

// Values beyond this are held to it, so that margins never overflow.
constexpr double kLargestValue = 1e300;

constexpr double kDaySeconds = 86400.0;
constexpr double kYearSeconds = 365.0 * kDaySeconds;
// Days beyond this (some 27 million years either way) are named by the
// time of day alone: no calendar names them.
constexpr double kMostDays = 1e10;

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

std::string FormatClockTime(double seconds, bool withSeconds)
{
    if (!std::isfinite(seconds))
        return {};
    const double ofDay = seconds - std::floor(seconds / 86400.0) * 86400.0;
    const int whole = std::clamp(static_cast<int>(std::floor(ofDay + 1e-6)), 0, 86399);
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
    const bool seconds = !(step >= 60.0);
    const double day = std::floor(t / kDaySeconds);
    if (!(span > kDaySeconds) || std::abs(day) > kMostDays)
        return FormatClockTime(t, seconds);
    const auto days = static_cast<long long>(day);
    const std::string dayText
        = clockTimes ? FormatDate(days, span > kYearSeconds) : std::to_string(days) + "d";
    // Lines a whole number of days apart fall on midnight: the day says it all.
    if (step >= kDaySeconds && std::fmod(step, kDaySeconds) == 0.0)
        return dayText;
    return dayText + " " + FormatClockTime(t, seconds);
}

}  // namespace corvane::omc
