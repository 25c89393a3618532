/*
 * Parses the numbers a logger's test texts carry and judges an analog reading against the bench
 * meter: a strict number parser backs ChannelFrequency and BracketedValue, and EvaluateAccuracy
 * combines RangeFullScale and PercentError into a verdict and its log lines.
 */
#include "production/TestMeasures.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace corvane {

namespace {

constexpr double kNegligible = 1e-6;
constexpr double kWorst = 100.0;
constexpr double kPassLimit = 0.3;
constexpr int kThreeVoltRange = 9;

// A decimal number filling the whole of text (blanks around allowed).
std::optional<double> NumberOf(std::string_view text)
{
    // strtod needs a NUL-ended text, which a string_view does not promise, so the view is copied.
    const std::string copy(text);
    const char* begin = copy.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod leaves end at begin when no number starts the text; after trailing blanks anything
    // else, as in "12.5x", rejects it, and so do infinities and NaN.
    if (end == begin)
        return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
        ++end;
    if (*end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string Formatted(const char* format, double a, double b = 0, double c = 0, double d = 0)
{
    std::array<char, 256> buffer{};
    // printf ignores arguments beyond the format's conversions, so every format gets four doubles;
    // output past 255 characters is cut.
    std::snprintf(buffer.data(), buffer.size(), format, a, b, c, d);
    return buffer.data();
}

}  // namespace

double PercentError(double difference, double base)
{
    if (base == 0.0 || !std::isfinite(difference) || !std::isfinite(base))
        return kWorst;
    const double percent = difference / base * 100.0;
    if (std::fabs(percent) < kNegligible)
        return 0.0;
    // Example: 0.02 on a 3.2 base gives 0.625; 5 on 3.2 gives 156.25, held at 100, and -5 also
    // gives +100.
    if (percent < -kWorst || percent > kWorst)
        return kWorst;
    return percent;
}

std::optional<double> ChannelFrequency(std::string_view report, int channel)
{
    constexpr std::array<std::string_view, 4> kMarkers = {"f1:", "f2:", "f3:", "f4:"};
    if (channel < 0 || channel > 3 || !report.starts_with(kMarkers[0]))
        return std::nullopt;
    const auto index = static_cast<std::size_t>(channel);
    const std::size_t start = report.find(kMarkers[index]);
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::size_t from = start + kMarkers[index].size();
    std::size_t to = report.size();
    if (index + 1 < kMarkers.size()) {
        const std::size_t next = report.find(kMarkers[index + 1], from);
        // The value is followed by one separator before the next marker.
        if (next == std::string_view::npos || next == from)
            return std::nullopt;
        // Example: "f1:10.5,f2:20" for channel 0 has from 3 and next 8, so to is 7 and "10.5" is
        // parsed.
        to = next - 1;
    }
    return NumberOf(report.substr(from, to - from));
}

std::optional<double> BracketedValue(std::string_view text)
{
    const std::size_t open = text.find('[');
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t close = text.find(']', open + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    // Only the first '[' and the first ']' after it count: "a [1.5] [2]" gives 1.5.
    return NumberOf(text.substr(open + 1, close - open - 1));
}

double RangeFullScale(int range)
{
    constexpr std::array<double, 8> kFullScale = {3.2, 1.6, 0.8, 0.32, 0.16, 0.125, 0.095, 0.03};
    // Range 9 is checked first since it lies outside the table's indices 0..7.
    if (range == kThreeVoltRange)
        return kFullScale[0];
    if (range < 0 || range >= static_cast<int>(kFullScale.size()))
        return 0.0;
    return kFullScale[static_cast<std::size_t>(range)];
}

AccuracyResult EvaluateAccuracy(const AccuracyCheck& check)
{
    AccuracyResult result;
    result.fullScale = RangeFullScale(check.range);
    // With a zero gain off range 9 the adjustment would divide by zero, so the raw reading is kept
    // for the log and the error forced to 100.
    const bool calibrated = check.range == kThreeVoltRange || check.gain != 0.0;
    result.adjusted = check.range == kThreeVoltRange ? check.loggerValue
        : calibrated                                 ? (check.loggerValue - check.offset) / check.gain
                                                     : check.loggerValue;
    result.errorPercent = calibrated ? PercentError(result.adjusted - check.meterValue, result.fullScale) : kWorst;
    // An error of exactly 0.3 % fails; fabs lets negative errors pass by their size.
    result.passed = std::fabs(result.errorPercent) < kPassLimit;
    result.lines.push_back(Formatted("Full Scale = %f", result.fullScale));
    result.lines.push_back(Formatted("MeterVal =%f  Gain = %f Offset=%f AdjustedLoggerValue = %f", check.meterValue,
        check.gain, check.offset, result.adjusted));
    result.lines.push_back(Formatted("Error= %f%%", result.errorPercent));
    result.lines.emplace_back(result.passed ? "Test PASSES!" : "************* Error - Test Failed! **********");
    return result;
}

}  // namespace corvane
