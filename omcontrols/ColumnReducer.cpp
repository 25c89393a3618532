#include "omcontrols/ColumnReducer.h"

#include <algorithm>
#include <cmath>

namespace corvane::omc {

ColumnReducer::ColumnReducer(TimeWindow window, int columns) : start_(window.start), columns_(std::max(columns, 0))
{
    const double span = window.end - window.start;
    if (std::isfinite(span) && span > 0.0 && std::isfinite(window.start))
        scale_ = columns_ / span;
}

void ColumnReducer::Add(double time, double value)
{
    if (columns_ == 0 || !std::isfinite(value) || !std::isfinite(time))
        return;
    const double x = std::clamp(std::floor((time - start_) * scale_), 0.0, double(columns_ - 1));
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
