#include "omcontrols/PlotterRowReducer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace corvane::omc {
namespace plotter_row_reducer_test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A column as text, NaN written as "nan", for comparing whole columns.
std::vector<std::string> Texts(const std::vector<double>& values)
{
    std::vector<std::string> texts;
    for (const double v : values)
        texts.push_back(std::isnan(v) ? "nan" : std::to_string(v));
    return texts;
}

// Rows up to the bound are kept as they came: equal times, gaps and all.
TEST(PlotterRowReducer, KeepsEveryRowAsItCameUpToItsBound)
{
    const std::vector<double> times{0, 1, 1, 2.5, 3, 3, 3, 7};
    const std::vector<double> a{5, -1, 4, kNaN, 2, 2, 9, -3};
    const std::vector<double> b{kNaN, kNaN, 1, 2, 3, 4, 5, 6};
    PlotterRowReducer reducer(2, times.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        reducer.Add(times[i], std::vector<double>{a[i], b[i]});
    EXPECT_FALSE(reducer.Reduced());
    EXPECT_EQ(reducer.Times(), times);
    ASSERT_EQ(reducer.Columns().size(), 2u);
    EXPECT_EQ(Texts(reducer.Columns()[0]), Texts(a));
    EXPECT_EQ(Texts(reducer.Columns()[1]), Texts(b));

    reducer.Add(8, std::vector<double>{0, 0});
    EXPECT_TRUE(reducer.Reduced()) << "one row past the bound";
    EXPECT_LE(reducer.Times().size(), times.size());
}

// Past its bound the reducer keeps the first and the last time, and a step
// or a one-row spike wherever it falls: among the rows folded when the
// bound is passed, just after it, at either end, and after the stretches
// doubled many times. Every value kept is the step's or the spike's value
// at its side of the event, and the event lies within a stretch's length
// (at most four times the span over the bound) of where it was. A column
// of gaps stays gaps; a column with gaps keeps its values and its peak.
TEST(PlotterRowReducer, PastItsBoundKeepsEveryStepAndSpikeAtItsTimeFromTheFirstRowToTheLast)
{
    enum class Event { StepUp, StepDown, Spike, Dip };
    struct Case {
        const char* what;
        std::size_t rows;
        std::size_t bound;
        Event event;
        std::size_t at;  // the row of the event
    };
    const Case cases[] = {
        {"spike among the rows folded when the bound is passed", 40, 16, Event::Spike, 5},
        {"spike just after the bound", 40, 16, Event::Spike, 17},
        {"spike in the first row", 40, 16, Event::Spike, 0},
        {"spike in the last row", 40, 16, Event::Spike, 39},
        {"spike after many doublings", 5000, 16, Event::Spike, 3333},
        {"dip among the folded rows", 300, 20, Event::Dip, 11},
        {"dip after many doublings", 5000, 20, Event::Dip, 4998},
        {"step up at the bound", 300, 16, Event::StepUp, 16},
        {"step up after many doublings", 5000, 16, Event::StepUp, 4321},
        {"step down among the folded rows", 1000, 64, Event::StepDown, 40},
        {"step down after many doublings", 5000, 64, Event::StepDown, 2500},
        {"the smallest bound", 500, 4, Event::Spike, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows 1.5 s apart, a little uneven.
        const auto timeOf = [](std::size_t row) { return 100.0 + 1.5 * double(row) + (row % 3 == 0 ? 0.25 : 0.0); };
        const double eventTime = timeOf(c.at);
        const auto expected = [&](double time) {
            switch (c.event) {
            case Event::StepUp: return time < eventTime ? 0.0 : 1.0;
            case Event::StepDown: return time < eventTime ? 1.0 : 0.0;
            case Event::Spike: return time == eventTime ? 50.0 : 0.0;
            case Event::Dip: return time == eventTime ? -40.0 : 0.0;
            }
            return 0.0;
        };
        // The third column: a gap in every other row, 3 in the others but
        // 30 in the first of them from the event's row on.
        const std::size_t gappyPeak = c.at % 2 == 1 || c.at + 1 == c.rows ? c.at : c.at + 1;
        const auto gappy = [&](std::size_t row) {
            return row % 2 == 0 && row != gappyPeak ? kNaN : row == gappyPeak ? 30.0 : 3.0;
        };
        PlotterRowReducer reducer(3, c.bound);
        for (std::size_t row = 0; row < c.rows; ++row)
            reducer.Add(timeOf(row), std::vector<double>{expected(timeOf(row)), kNaN, gappy(row)});

        EXPECT_TRUE(reducer.Reduced());
        const std::vector<double>& times = reducer.Times();
        ASSERT_FALSE(times.empty());
        EXPECT_LE(times.size(), c.bound);
        EXPECT_EQ(times.front(), timeOf(0));
        EXPECT_EQ(times.back(), timeOf(c.rows - 1));
        EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
        ASSERT_EQ(reducer.Columns().size(), 3u);
        for (const std::vector<double>& column : reducer.Columns())
            ASSERT_EQ(column.size(), times.size());
        const std::vector<double>& values = reducer.Columns()[0];
        const double stretch = 4.0 * (timeOf(c.rows - 1) - timeOf(0)) / double(c.bound);

        if (c.event == Event::StepUp || c.event == Event::StepDown) {
            // Each value on its side of the step; the last row before it
            // and the first after it within a stretch of the step.
            const double before = expected(eventTime - 1.0);
            double lastBefore = -1e300;
            double firstAfter = 1e300;
            for (std::size_t i = 0; i < times.size(); ++i) {
                const bool isBefore = values[i] == before;
                EXPECT_TRUE(isBefore || values[i] == expected(eventTime)) << "row " << i << ": " << values[i];
                if (isBefore)
                    lastBefore = std::max(lastBefore, times[i]);
                else
                    firstAfter = std::min(firstAfter, times[i]);
                EXPECT_EQ(isBefore, times[i] < eventTime) << "row " << i << " at " << times[i];
            }
            EXPECT_LT(lastBefore, eventTime);
            EXPECT_GE(firstAfter, eventTime);
            EXPECT_LE(firstAfter - lastBefore, stretch);
        } else {
            // The spike's value once, within a stretch of its time; zero
            // everywhere else.
            const double peak = expected(eventTime);
            std::size_t peaks = 0;
            for (std::size_t i = 0; i < times.size(); ++i) {
                if (values[i] == peak) {
                    ++peaks;
                    EXPECT_LE(std::abs(times[i] - eventTime), stretch) << "at " << times[i];
                } else {
                    EXPECT_EQ(values[i], 0.0) << "row " << i;
                }
            }
            EXPECT_EQ(peaks, 1u);
        }
        for (const double gap : reducer.Columns()[1])
            EXPECT_TRUE(std::isnan(gap)) << gap;
        for (const double some : reducer.Columns()[2])
            EXPECT_TRUE(std::isnan(some) || some == 3.0 || some == 30.0) << some;
        EXPECT_NE(std::count(reducer.Columns()[2].begin(), reducer.Columns()[2].end(), 3.0), 0);
        EXPECT_EQ(std::count(reducer.Columns()[2].begin(), reducer.Columns()[2].end(), 30.0), 1)
            << "the peak of a column with gaps";
    }
}

// Rows that share the first time past the bound fold into one stretch,
// and time moving on after them spreads the later rows over stretches;
// a time that goes back is taken as the last row's.
TEST(PlotterRowReducer, RowsAtOneTimePastTheBoundFoldTogetherAndTimeNeverGoesBack)
{
    PlotterRowReducer reducer(1, 8);
    for (int i = 0; i < 20; ++i)
        reducer.Add(5.0, std::vector<double>{i == 13 ? -7.0 : double(i % 4)});
    EXPECT_TRUE(reducer.Reduced());
    EXPECT_EQ(reducer.Times(), (std::vector<double>{5.0, 5.0}));
    EXPECT_EQ(reducer.Columns()[0], (std::vector<double>{3.0, -7.0})) << "the high came before the low";
    for (int i = 0; i < 200; ++i)
        reducer.Add(6.0 + i, std::vector<double>{i == 150 ? 99.0 : 1.0});
    reducer.Add(2.0, std::vector<double>{1.0});
    const std::vector<double>& times = reducer.Times();
    EXPECT_LE(times.size(), 8u);
    EXPECT_EQ(times.front(), 5.0);
    EXPECT_EQ(times.back(), 205.0);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    const std::vector<double>& values = reducer.Columns()[0];
    EXPECT_EQ(*std::min_element(values.begin(), values.end()), -7.0);
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), 99.0);
}

// Rows whose times are further apart than a double reaches (-1.6e308 to
// 1.6e308) are still cut into stretches of their time: the rows near the
// first stay apart from the last, rather than all folding into one
// stretch with it.
TEST(PlotterRowReducer, TimesFurtherApartThanADoubleReachesKeepTheirStretches)
{
    PlotterRowReducer reducer(1, 8);
    for (int k = 0; k < 8; ++k)
        reducer.Add(-1.6e308 + k * 0.1e308, std::vector<double>{double(k)});
    reducer.Add(1.6e308, std::vector<double>{8.0});
    EXPECT_TRUE(reducer.Reduced());
    const std::vector<double>& times = reducer.Times();
    ASSERT_LE(times.size(), 8u);
    EXPECT_EQ(times.front(), -1.6e308);
    EXPECT_EQ(times.back(), 1.6e308);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    EXPECT_NE(std::count_if(times.begin(), times.end(), [](double t) { return t > -1.6e308 && t < 0.0; }), 0)
        << "the rows near the first keep a stretch of their own";
    const std::vector<double>& values = reducer.Columns()[0];
    EXPECT_EQ(*std::min_element(values.begin(), values.end()), 0.0);
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), 8.0);
}

}  // namespace
}  // namespace plotter_row_reducer_test
}  // namespace corvane::omc
