#include "omcontrols/PlotterRowReducer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace corvane::omc {

namespace {

constexpr double kStretchGap = std::numeric_limits<double>::quiet_NaN();

// The least and greatest finite value of a run of values, and which of
// them came first.
class StretchExtremes {
public:
    void Add(double value)
    {
        if (!std::isfinite(value))
            return;
        if (!any_) {
            low_ = value;
            high_ = value;
            any_ = true;
        } else if (value < low_) {
            low_ = value;
            lowFirst_ = false;  // the new low comes after the high
        } else if (value > high_) {
            high_ = value;
            lowFirst_ = true;
        }
    }
    // The extreme that came first and the one that came last; gaps when
    // the run held no finite value.
    double First() const { return any_ ? (lowFirst_ ? low_ : high_) : kStretchGap; }
    double Second() const { return any_ ? (lowFirst_ ? high_ : low_) : kStretchGap; }

private:
    double low_ = 0.0;
    double high_ = 0.0;
    bool lowFirst_ = true;
    bool any_ = false;
};

}  // namespace

PlotterRowReducer::PlotterRowReducer(std::size_t columnCount, std::size_t maxRows)
    : columns_(columnCount), maxRows_(std::max<std::size_t>(maxRows, 4)), stretches_(maxRows_ / 2)
{}

void PlotterRowReducer::Append(double time, std::span<const double> values)
{
    times_.push_back(time);
    for (std::size_t c = 0; c < columns_.size(); ++c)
        columns_[c].push_back(c < values.size() ? values[c] : kStretchGap);
}

double PlotterRowReducer::StretchesFromOrigin(double time, double width) const
{
    const double offset = time - origin_;
    if (std::isfinite(offset))
        return offset / width;
    // Times further apart than a double reaches: halved, they are not.
    return (time * 0.5 - origin_ * 0.5) / (width * 0.5);
}

double PlotterRowReducer::WidthFor(double time) const
{
    // The time at the end of half the stretches, held to a double.
    const double half = static_cast<double>(stretches_ / 2);
    const double offset = time - origin_;
    const double width = std::isfinite(offset) ? offset / half : (time * 0.5 - origin_ * 0.5) / half * 2.0;
    return std::min(width, std::numeric_limits<double>::max());
}

std::size_t PlotterRowReducer::StretchOf(double time) const
{
    // While the stretches have no length (every row so far at the first
    // time) all rows are in the first; a time too far for any length the
    // stretches can take is in the last.
    const double at = StretchesFromOrigin(time, width_);
    if (!(at > 0.0))
        return 0;
    if (at >= static_cast<double>(stretches_ - 1))
        return stretches_ - 1;
    return static_cast<std::size_t>(at);
}

void PlotterRowReducer::StartReducing(double time)
{
    // The rows so far, and the new one, fill half the stretches.
    reduced_ = true;
    origin_ = times_.front();
    width_ = WidthFor(time);
    Refold();
}

void PlotterRowReducer::WidenFor(double time)
{
    if (width_ == 0.0) {
        // Every row so far is at the first time, in the first stretch
        // whatever its length: the first later time sets the length.
        if (time > origin_)
            width_ = WidthFor(time);
        return;
    }
    // Doubling keeps every old stretch inside one new one: the two rows of
    // a stretch stay together. The width doubles at most some two
    // thousand times in all, to the largest double.
    bool widened = false;
    while (StretchesFromOrigin(time, width_) >= static_cast<double>(stretches_) && std::isfinite(width_ * 2.0)) {
        width_ *= 2.0;
        widened = true;
    }
    if (widened)
        Refold();
}

void PlotterRowReducer::Refold()
{
    // Folds in place: a run of rows gives at most as many rows as it has,
    // so each is written at or before where it was read.
    const std::size_t count = times_.size();
    std::size_t written = 0;
    std::size_t read = 0;
    while (read < count) {
        const std::size_t stretch = StretchOf(times_[read]);
        std::size_t end = read + 1;
        while (end < count && StretchOf(times_[end]) <= stretch)
            ++end;
        if (end - read == 1) {
            times_[written] = times_[read];
            for (std::vector<double>& column : columns_)
                column[written] = column[read];
            ++written;
        } else {
            const double first = times_[read];
            const double last = times_[end - 1];
            for (std::vector<double>& column : columns_) {
                StretchExtremes extremes;
                for (std::size_t r = read; r < end; ++r)
                    extremes.Add(column[r]);
                column[written] = extremes.First();
                column[written + 1] = extremes.Second();
            }
            times_[written] = first;
            times_[written + 1] = last;
            written += 2;
        }
        read = end;
    }
    times_.resize(written);
    for (std::vector<double>& column : columns_)
        column.resize(written);
}

void PlotterRowReducer::Add(double time, std::span<const double> values)
{
    if (!times_.empty() && !(time >= times_.back()))
        time = times_.back();
    if (!reduced_) {
        if (times_.size() < maxRows_) {
            Append(time, values);
            return;
        }
        StartReducing(time);
    } else {
        WidenFor(time);
    }
    // The row opens a stretch of its own, or joins the last one.
    const std::size_t count = times_.size();
    const std::size_t last = StretchOf(times_[count - 1]);
    if (StretchOf(time) > last) {
        Append(time, values);
        return;
    }
    if (count < 2 || StretchOf(times_[count - 2]) != last) {
        // A stretch of one row becomes one of two: both rows as they came.
        Append(time, values);
        return;
    }
    times_[count - 1] = time;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        std::vector<double>& column = columns_[c];
        StretchExtremes extremes;
        extremes.Add(column[count - 2]);
        extremes.Add(column[count - 1]);
        extremes.Add(c < values.size() ? values[c] : kStretchGap);
        column[count - 2] = extremes.First();
        column[count - 1] = extremes.Second();
    }
}

void PlotterRowReducer::MoveTo(std::vector<double>& times, std::vector<std::vector<double>>& columns)
{
    times = std::move(times_);
    columns = std::move(columns_);
    times_.clear();
    columns_.clear();
    reduced_ = false;
    width_ = 0.0;
}

}  // namespace corvane::omc
