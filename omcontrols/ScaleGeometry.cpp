/*
 * Turns a control's raw limits into a range that can be drawn, then works out positions, ticks,
 * labels, dial angles, alarm bands and lit segments on it. LinearScale or LogScale makes the
 * ScaleRange, and the other functions take such a range and map values to fractions 0..1 along it.
 * ScaleTicks builds on ScaleValueAt and FormatScaleNumber for its labels, and uses DecadeLabel for
 * log decades.
 */
#include "omcontrols/ScaleGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace corvane::omc {

namespace {

// Drawing caps: larger requested tick counts and decimals are clamped to these.
constexpr int kMaxMajorTicks = 50;
constexpr int kMaxMinorTicks = 20;
constexpr int kMaxDecimals = 9;
// The width in decades of a substitute log range.
constexpr int kFallbackDecades = 3;

}  // namespace

// Each step repairs one case. A non-finite minimum becomes 0, a non-finite maximum becomes minimum
// + 100, and equal limits or an overflowing span get minimum + 1.
ScaleRange LinearScale(double minimum, double maximum)
{
    if (!std::isfinite(minimum))
        minimum = 0.0;
    if (!std::isfinite(maximum))
        maximum = minimum + 100.0;
    if (maximum == minimum || !std::isfinite(maximum - minimum))
        maximum = minimum + 1.0;
    if (maximum == minimum)  // so large a minimum that 1 does not count
        maximum = minimum * 2.0 + 1.0;
    // If doubling overflowed or the span is still infinite, the default 0..100 is returned.
    if (!std::isfinite(maximum) || !std::isfinite(maximum - minimum))
        return {0.0, 100.0, false};
    return {minimum, maximum, false};
}

// Example: minimum 0 and maximum 500 take the second branch. log10(500) is about 2.7, so top is 3
// and the range is 1 to 1000.
ScaleRange LogScale(double minimum, double maximum)
{
    const bool minimumUsable = std::isfinite(minimum) && minimum > 0.0;
    const bool maximumUsable = std::isfinite(maximum) && maximum > 0.0;
    if (minimumUsable && maximumUsable && minimum < maximum)
        return {minimum, maximum, true};
    const auto decade = [](double exponent) { return std::pow(10.0, exponent); };
    // The 1e-300..1e300 bounds keep the three-decade range from overflowing or underflowing.
    if (maximumUsable && maximum > 1e-300 && maximum < 1e300) {
        const double top = std::ceil(std::log10(maximum));
        return {decade(top - kFallbackDecades), decade(top), true};
    }
    if (minimumUsable && minimum > 1e-300 && minimum < 1e300) {
        const double bottom = std::floor(std::log10(minimum));
        return {decade(bottom), decade(bottom + kFallbackDecades), true};
    }
    return {1.0, decade(kFallbackDecades), true};
}

// On a log scale, values are compared with the ends before log10 is taken, so zero or negative
// values land at 0 without a NaN. A linear range that runs downward still maps correctly: with
// minimum 100 and maximum 0, the value 25 gives (25 - 100) / -100 = 0.75.
double ScaleFraction(const ScaleRange& scale, double value)
{
    if (std::isnan(value))
        return 0.0;
    double fraction = 0.0;
    if (scale.logarithmic) {
        if (value <= scale.minimum)
            return 0.0;
        if (value >= scale.maximum)
            return 1.0;
        const double low = std::log10(scale.minimum);
        const double span = std::log10(scale.maximum) - low;
        fraction = span > 0.0 ? (std::log10(value) - low) / span : 0.0;
    } else {
        const double span = scale.maximum - scale.minimum;
        if (span == 0.0 || !std::isfinite(span))
            return 0.0;
        fraction = (value - scale.minimum) / span;
    }
    if (std::isnan(fraction))
        return 0.0;
    return std::clamp(fraction, 0.0, 1.0);
}

// Nothing is clamped here, so fractions outside 0..1 extrapolate past the ends. The log branch
// takes a positive range such as LogScale makes.
double ScaleValueAt(const ScaleRange& scale, double fraction)
{
    if (scale.logarithmic) {
        const double low = std::log10(scale.minimum);
        return std::pow(10.0, low + fraction * (std::log10(scale.maximum) - low));
    }
    return scale.minimum + fraction * (scale.maximum - scale.minimum);
}

std::vector<ScaleTick> ScaleTicks(const ScaleRange& scale, int majorTicks, int minorTicks, int decimals)
{
    std::vector<ScaleTick> ticks;
    // With 4 majors and 5 parts, the majors sit at 0, 0.25, 0.5, 0.75 and 1, with four minors
    // inside each quarter (0.05, 0.1, 0.15, 0.2, ...). The loop breaks after the last major so
    // that no minors go past 1.
    if (!scale.logarithmic) {
        const int majors = std::clamp(majorTicks, 1, kMaxMajorTicks);
        const int parts = std::clamp(minorTicks, 1, kMaxMinorTicks);
        for (int major = 0; major <= majors; ++major) {
            const double fraction = static_cast<double>(major) / majors;
            ticks.push_back({fraction, true, FormatScaleNumber(ScaleValueAt(scale, fraction), decimals)});
            if (major == majors)
                break;
            for (int minor = 1; minor < parts; ++minor)
                ticks.push_back({(major + static_cast<double>(minor) / parts) / majors, false, {}});
        }
        return ticks;
    }
    const double low = std::log10(scale.minimum);
    const double high = std::log10(scale.maximum);
    const double span = high - low;
    // A range that does not strictly increase in log space gives no ticks.
    if (!(span > 0.0))
        return ticks;
    const auto fractionOf = [&](double logValue) { return (logValue - low) / span; };
    constexpr double kNear = 1e-9;
    // Far too many decades would be far too many ticks: label every n-th.
    const int firstDecade = static_cast<int>(std::floor(low + kNear));
    const int lastDecade = static_cast<int>(std::ceil(high - kNear));
    // Example: 1 to 1e30 spans 30 decades, so step is 2. Every second decade is labelled and the
    // minor ticks are left out. Spans of up to 23 decades keep step 1.
    const int step = std::max(1, (lastDecade - firstDecade) / 12);
    // When the minimum is no whole decade, a major is added at 0 with decimals from its decade. A
    // minimum of 2 gets "2", and 0.2 (firstDecade -1) gets "0.2".
    const bool endsAreDecades = std::abs(low - std::round(low)) < kNear;
    if (!endsAreDecades)
        ticks.push_back({0.0, true, FormatScaleNumber(scale.minimum, std::max(0, -firstDecade))});
    for (int decade = firstDecade; decade <= lastDecade; ++decade) {
        const double fraction = fractionOf(decade);
        // The kNear tolerance keeps decades that fall on an end despite rounding in log10.
        if (fraction >= -kNear && fraction <= 1.0 + kNear && (decade - firstDecade) % step == 0)
            ticks.push_back({std::clamp(fraction, 0.0, 1.0), true, DecadeLabel(decade)});
        if (step != 1)
            continue;
        for (int multiple = 2; multiple <= 9; ++multiple) {
            const double minorFraction = fractionOf(decade + std::log10(multiple));
            if (minorFraction > kNear && minorFraction < 1.0 - kNear)
                ticks.push_back({minorFraction, false, {}});
        }
    }
    // The same applies to the maximum, with decimals from the decade below the rounded-up one. A
    // maximum of 0.5 has lastDecade 0, so it gets 1 decimal and reads "0.5".
    if (std::abs(high - std::round(high)) >= kNear)
        ticks.push_back({1.0, true, FormatScaleNumber(scale.maximum, std::max(0, -lastDecade + 1))});
    // The end ticks are appended out of order, so a stable sort restores ascending fraction and
    // keeps equal fractions in insertion order.
    std::stable_sort(
        ticks.begin(), ticks.end(), [](const ScaleTick& a, const ScaleTick& b) { return a.fraction < b.fraction; });
    return ticks;
}

// Magnitudes from 1e15 up use exponent form with at most 3 decimals, which keeps the text short.
// Below that, %f with up to 9 decimals fits the 64-byte buffer.
std::string FormatScaleNumber(double value, int decimals)
{
    if (std::isnan(value))
        return "----";
    if (std::isinf(value))
        return value > 0 ? "9e99" : "-9e99";
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    char text[64];
    const double magnitude = std::abs(value);
    if (magnitude >= 1e15)
        std::snprintf(text, sizeof text, "%.*e", std::min(decimals, 3), value);
    else
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result(text);
    // A negative value that rounds to zero, such as -0.004 with 2 decimals ("-0.00"), holds only
    // '-', '0' and '.', so its sign is dropped.
    if (result.starts_with('-') && result.find_first_not_of("-0.") == std::string::npos)
        result.erase(0, 1);  // never "-0.0"
    return result;
}

// There are three forms. Exponents of 5 and above or -4 and below use "1e" notation (6 gives
// "1e6"). Exponents 0..4 give a 1 followed by that many zeros (3 gives "1000"). Exponents -1..-3
// give "0.", then zeros, then a 1.
std::string DecadeLabel(int exponent)
{
    // Built in place: GCC 12 at -O3 takes a literal + string here for an
    // overlapping copy (-Werror=restrict) and fails the optimised build.
    if (exponent >= 5 || exponent <= -4) {
        std::string label = "1e";
        label += std::to_string(exponent);
        return label;
    }
    if (exponent >= 0) {
        std::string label(static_cast<std::size_t>(exponent) + 1, '0');
        label.front() = '1';
        return label;
    }
    // For exponent -2 the string starts as "0000". Setting the point at index 1 and a 1 at the end
    // gives "0.01".
    std::string label(static_cast<std::size_t>(-exponent) + 2, '0');  // "0." zeros "1"
    label[1] = '.';
    label.back() = '1';
    return label;
}

// Fraction 0 gives 225, 0.5 gives 90 (straight up) and 1 gives -45. NaN counts as 0, and other
// values are clamped first.
double DialAngleDegrees(double fraction)
{
    if (std::isnan(fraction))
        fraction = 0.0;
    return kDialStartDegrees - kDialSweepDegrees * std::clamp(fraction, 0.0, 1.0);
}

// Each band runs from the limit's fraction to its end, ordered with min and max, and bands no
// wider than 1e-6 are dropped. On 0..100, a low alarm at 20 gives 0..0.2 and a high alarm at 80
// gives 0.8..1, while a limit at or past its end gives no band. With minimum 100 and maximum 0,
// the low end is 1, so a low alarm at 20 covers 0.8..1.
std::vector<ScaleBand> AlarmBands(
    const ScaleRange& scale, bool lowAlarmOn, double lowAlarm, bool highAlarmOn, double highAlarm)
{
    constexpr double kThinnest = 1e-6;
    const double lowEnd = scale.minimum <= scale.maximum ? 0.0 : 1.0;
    std::vector<ScaleBand> bands;
    const auto add = [&](double limit, double end) {
        if (std::isnan(limit))
            return;
        const double at = ScaleFraction(scale, limit);
        const ScaleBand band{std::min(at, end), std::max(at, end)};
        if (band.to - band.from > kThinnest)
            bands.push_back(band);
    };
    if (lowAlarmOn)
        add(lowAlarm, lowEnd);
    if (highAlarmOn)
        add(highAlarm, 1.0 - lowEnd);
    return bands;
}

int ClampSegments(int segments) { return std::clamp(segments, 1, kMaxSegments); }

// Rounds to the nearest with lround, halves away from zero: 10 segments at 0.25 light 3. NaN
// lights none.
int LitSegments(double fraction, int segments)
{
    const int count = ClampSegments(segments);
    if (std::isnan(fraction))
        return 0;
    return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * count));
}

}  // namespace corvane::omc
