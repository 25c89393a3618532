#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The arithmetic and texts of the production tests, apart from their
// dialogs.

// An error in percent of base: 0 when its size is below 1e-6, 100 when it
// lies outside -100..100, and 100 (a failure) when base is 0, which would
// otherwise divide by zero.
double PercentError(double difference, double base);

// A logger's frequency report "f1:<A>,f2:<B>,f3:<C>,f4:<D>": channel 0..3's
// value, the text after its marker up to the character before the next
// marker (each value is followed by one separator), channel 3's to the end.
// Nothing when the text does not start with "f1:", a marker is missing, the
// channel is out of range or the value is not a number.
std::optional<double> ChannelFrequency(std::string_view report, int channel);

// The number a logger's test text holds between '[' and ']' (as in
// "Cjc [25.31]"); nothing without both brackets or a number between them.
std::optional<double> BracketedValue(std::string_view text);

// Comparing one of the logger's analog readings with the bench meter.
struct AccuracyCheck {
    int range = 0;           // 0..7 the input ranges, 9 the 3.2 V range
    double loggerValue = 0;  // the logger's raw reading
    double gain = 1;         // the logger's calibration of the range
    double offset = 0;
    double meterValue = 0;
};

struct AccuracyResult {
    double fullScale = 0;     // volts
    double adjusted = 0;      // the logger's reading after its calibration
    double errorPercent = 0;  // of full scale
    bool passed = false;
    std::vector<std::string> lines;  // for the test log
};

// Full scale in volts of a range: 0 and 9 3.2, 1 1.6, 2 0.8, 3 0.32,
// 4 0.16, 5 0.125, 6 0.095, 7 0.03; 0 for any other.
double RangeFullScale(int range);

// The reading adjusted by its calibration ((value - offset) / gain; the raw
// value on the 3.2 V range), its error against the meter in percent of
// full scale, passed below 0.3 %, and the log lines that say so. A zero
// gain or an unknown range fails with an error of 100 %.
AccuracyResult EvaluateAccuracy(const AccuracyCheck& check);

}  // namespace corvane
