#include "omcontrols/ColumnReducer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::omc {

double WindowShare(const TimeWindow& window, double time)
{
    if (!std::isfinite(window.start) || !std::isfinite(window.end) || !(window.end > window.start))
        return std::numeric_limits<double>::quiet_NaN();
    const double span = window.end - window.start;
    if (std::isfinite(span))
        return (time - window.start) / span;
    // Ends further apart than a double reaches: halved, they are not.
    return (time * 0.5 - window.start * 0.5) / (window.end * 0.5 - window.start * 0.5);
}

ColumnReducer::ColumnReducer(TimeWindow window, int columns) : window_(window), columns_(std::max(columns, 0))
{
    const double span = window.end - window.start;
    if (std::isfinite(span) && span > 0.0 && std::isfinite(window.start) && std::isfinite(columns_ / span))
        scale_ = columns_ / span;
}

void ColumnReducer::Add(double time, double value)
{
    if (columns_ == 0 || !std::isfinite(value) || !std::isfinite(time))
        return;
    // A window without length puts every sample in the first column; the
    // column is held to the plot's before it becomes a whole number.
    double x = scale_ > 0.0 ? (time - window_.start) * scale_ : WindowShare(window_, time) * columns_;
    x = std::isnan(x) ? 0.0 : std::clamp(std::floor(x), 0.0, double(columns_ - 1));
    const int column = static_cast<int>(x);
    if (open_ && column == column_) {
        if (value < low_) {
            low_ = value;
            lowFirst_ = false;  // the new low comes after the high
        } else if (value > high_) {
            high_ = value;
            lowFirst_ = true;
        }
        return;
    }
    Close();
    open_ = true;
    column_ = column;
    low_ = value;
    high_ = value;
    lowFirst_ = true;
}

void ColumnReducer::Close()
{
    if (!open_)
        return;
    pairs_.push_back(lowFirst_ ? ColumnPair{column_, low_, high_} : ColumnPair{column_, high_, low_});
    open_ = false;
}

std::vector<ColumnPair> ColumnReducer::Take()
{
    Close();
    return std::move(pairs_);
}

}  // namespace corvane::omc
