#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace corvane::omc {

// Keeps the rows of a plotter's data, added in time order, within a bound
// of rows, so that a file of any length is plotted from its first row to
// its last in bounded memory.
//
// Up to the bound every row is kept as it came. The row after it starts
// the reduction: the time from the first row on is cut into stretches of
// equal length, at most half the bound of them, and the rows of each
// stretch are folded into at most two: at the stretch's first time and at
// its last, holding for each column the least and the greatest value of
// the stretch in the order they came, so that a step or a spike, however
// short, stays in the plot at its stretch. A stretch of one row keeps that
// row. Stretches start out so that the rows so far fill half of them;
// when a row falls past the last, each stretch becomes twice as long (two
// becoming one, folded the same way). A value that is not finite is a
// gap: a stretch keeps the extremes of its finite values, and a column
// without any in a stretch keeps a gap there.
class PlotterRowReducer {
public:
    // A bound below 4 is taken as 4.
    PlotterRowReducer(std::size_t columnCount, std::size_t maxRows);

    // Adds a row of one value per column (missing values are gaps, more
    // are ignored). Times are finite and never go back; a time before the
    // last row's is taken as the last row's.
    void Add(double time, std::span<const double> values);

    const std::vector<double>& Times() const { return times_; }
    const std::vector<std::vector<double>>& Columns() const { return columns_; }
    // Whether rows were folded into stretches.
    bool Reduced() const { return reduced_; }

    // Hands the rows over, leaving the reducer empty.
    void MoveTo(std::vector<double>& times, std::vector<std::vector<double>>& columns);

private:
    void Append(double time, std::span<const double> values);
    void StartReducing(double time);
    void WidenFor(double time);
    void Refold();
    std::size_t StretchOf(double time) const;
    // How many stretches of the width the time is from the first row's,
    // for any finite times, however far apart.
    double StretchesFromOrigin(double time, double width) const;
    // The width at which the time ends half the stretches.
    double WidthFor(double time) const;

    std::vector<double> times_;
    std::vector<std::vector<double>> columns_;
    std::size_t maxRows_ = 0;
    std::size_t stretches_ = 0;  // the most stretches: half the bound
    bool reduced_ = false;
    double origin_ = 0.0;  // where the first stretch starts: the first row's time
    double width_ = 0.0;   // a stretch's length in seconds; 0 while every row has the first time
};

}  // namespace corvane::omc
