#pragma once

#include <vector>

namespace corvane::omc {

// The span of time a chart shows across its width, in seconds.
struct TimeWindow {
    double start = 0.0;
    double end = 0.0;
};

// Where the time falls in the window: 0 at its start, 1 at its end, below
// 0 before it and above 1 after it. Finite for any finite ends and time,
// even where the span between them is beyond a double (-1e308 .. 1e308);
// NaN for a window that is not finite or has no length, or a time that
// is no number.
double WindowShare(const TimeWindow& window, double time);

// What one pixel column of a chart draws of a pen: the lowest and highest
// value of the samples falling into it, in the order they came, so that
// the line through the pairs keeps the shape of the full data.
struct ColumnPair {
    int column = 0;
    double first = 0.0;
    double second = 0.0;
    friend bool operator==(const ColumnPair&, const ColumnPair&) = default;
};

// Folds time-ordered samples into one ColumnPair per pixel column, so a
// pen of ten thousand samples draws as at most two points per column.
// Samples outside the window go to the first or last column; values that
// are not finite are left out.
class ColumnReducer {
public:
    ColumnReducer(TimeWindow window, int columns);

    void Add(double time, double value);
    // The pairs of the samples added, by column.
    std::vector<ColumnPair> Take();

private:
    void Close();

    TimeWindow window_;
    double scale_ = 0.0;  // columns per second; 0 where the span is beyond a double or none
    int columns_ = 0;
    std::vector<ColumnPair> pairs_;
    bool open_ = false;
    int column_ = 0;
    double low_ = 0.0;
    double high_ = 0.0;
    bool lowFirst_ = true;
};

}  // namespace corvane::omc
