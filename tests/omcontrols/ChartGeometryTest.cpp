/*
 * Checks the chart geometry helpers against tables of cases. The helpers find samples by time in a
 * wrapping ring, choose a chart's time window over several pens, and reduce samples to one low and
 * high pair per pixel column. Other cases check value ranges and rounded scales, time grid steps,
 * and clock and time-axis labels, including NaN, infinity and the largest doubles. The last test
 * chains PlotterWindow, TimeGridLines and FormatTimeAxisLabel as drawing an axis would, checking
 * every line and label they produce together.
 */
#include "omcontrols/ChartGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace corvane::omc {
namespace chart_geometry_test {
namespace {

// NaN and infinity feed the cases that must be left out, clamped or given a fallback.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Samples are pushed in the order given. Past the capacity the oldest are overwritten, as the wrap
// test's capacity of 4 after 6 pushes shows.
SampleRing RingOf(std::initializer_list<Sample> samples, std::size_t capacity = 16)
{
    SampleRing ring(capacity);
    for (const Sample& s : samples)
        ring.Push(s);
    return ring;
}

TEST(ChartGeometry, FindsTheWindowsEndsByTimeInAWrappedRing)
{
    // Capacity 4 after 6 pushes: the ring has wrapped and holds t = 3, 4, 4, 6.
    const SampleRing ring = RingOf({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {6, 0}}, 4);
    struct Case {
        double time;
        std::size_t atOrAfter;
        std::size_t after;
    };
    // The indices count from the oldest sample held, not from storage slots. For t = 4.0 the first
    // sample at or after is index 1 (the first 4), and the first after is index 3 (the 6). A time
    // past the last sample gives the count, 4; a time before the first gives 0. The infinities
    // fall at the two ends.
    for (const Case& c : std::vector<Case>{{0.0, 0, 0}, {3.0, 0, 1}, {3.5, 1, 1}, {4.0, 1, 3}, {5.0, 3, 3}, {6.0, 3, 4},
             {7.0, 4, 4}, {-kInf, 0, 0}, {kInf, 4, 4}}) {
        EXPECT_EQ(FirstSampleAtOrAfter(ring, c.time), c.atOrAfter) << c.time;
        EXPECT_EQ(FirstSampleAfter(ring, c.time), c.after) << c.time;
    }
    // An empty ring answers 0 to both searches.
    EXPECT_EQ(FirstSampleAtOrAfter(SampleRing(4), 1.0), 0u);
    EXPECT_EQ(FirstSampleAfter(SampleRing(4), 1.0), 0u);
}

TEST(ChartGeometry, TheWindowEndsAtTheLatestSampleOfAnyPenWithItsSpanClamped)
{
    std::vector<SampleRing> pens;
    pens.push_back(RingOf({{100, 1}, {500, 1}}));
    pens.push_back(RingOf({{200, 1}, {700, 1}}));
    pens.emplace_back(4);  // empty
    struct Case {
        int span;
        double start;
    };
    // The end is the latest time of any pen, 700 from the second pen; the empty pen is ignored.
    // The start is end minus span: 600 gives 100. Spans of 1 and -5 both give 690, so the span is
    // raised to 10 s. 100000 is cut to a day, 86400 s.
    for (const Case& c : std::vector<Case>{{600, 100}, {1, 690}, {-5, 690}, {100000, 700.0 - 86400}}) {
        const TimeWindow window = ChartWindow(pens, c.span, 0.0);
        EXPECT_EQ(window.end, 700.0) << c.span;
        EXPECT_EQ(window.start, c.start) << c.span;
    }
    const std::vector<SampleRing> empty(2, SampleRing(4));
    // With no samples at all, the end falls back to the last argument, 1000. A NaN there gives an
    // end of 0.
    EXPECT_EQ(ChartWindow(empty, 60, 1000.0).end, 1000.0);
    EXPECT_EQ(ChartWindow(empty, 60, kNaN).end, 0.0);
}

TEST(ChartGeometry, ReducesEachColumnToItsLowAndHighInTheOrderTheyCame)
{
    // Window 0 .. 10 s over 5 columns: 2 s a column.
    const SampleRing ring = RingOf({{-1, 99},    // before the window: left out
        {0.0, 5}, {0.5, 9}, {1.0, 1}, {1.5, 4},  // column 0: high 9 then low 1
        {2.0, 3}, {3.0, 7},                      // column 1: low 3 then high 7
        {4.5, 2},                                // column 2: one sample
        {6.0, kNaN}, {7.0, kInf},                // column 3: nothing finite
        {9.0, 6}, {10.0, 8},                     // column 4 (the end belongs to the last column)
        {11.0, 99}});                            // after the window: left out
    // Each pair is {column, first, second}, with the low and high in the order they arrived.
    // Columns are 2 s wide: t = 4.5 lands in column 2, and t = 10.0, the window's end, lands in
    // column 4, not 5. Column 3 holds only NaN and infinity, so no pair is produced for it. The
    // sample 5 at t = 0 is neither extreme, so it is dropped.
    const std::vector<ColumnPair> expected{{0, 9, 1}, {1, 3, 7}, {2, 2, 2}, {4, 6, 8}};
    EXPECT_EQ(ReduceToColumns(ring, {0.0, 10.0}, 5), expected);

    const std::vector<double> times{-1, 0.0, 0.5, 1.0, 1.5, 2.0, 3.0, 4.5, 6.0, 7.0, 9.0, 10.0, 11.0};
    const std::vector<double> values{99, 5, 9, 1, 4, 3, 7, 2, kNaN, kInf, 6, 8, 99};
    EXPECT_EQ(ReduceToColumns(times, values, {0.0, 10.0}, 5), expected);
    // Columns shorter than the times: only the common part.
    EXPECT_EQ(ReduceToColumns(times, std::vector<double>(values.begin(), values.begin() + 3), {0.0, 10.0}, 5),
        (std::vector<ColumnPair>{{0, 5, 9}}));
}

TEST(ChartGeometry, ReductionSurvivesDegenerateWindowsAndSizes)
{
    const SampleRing ring = RingOf({{0, 1}, {5, 2}, {10, 3}});
    // Zero or negative column counts produce nothing.
    EXPECT_TRUE(ReduceToColumns(ring, {0.0, 10.0}, 0).empty());
    EXPECT_TRUE(ReduceToColumns(ring, {0.0, 10.0}, -3).empty());
    // A window of no time puts what it holds into the first column.
    EXPECT_EQ(ReduceToColumns(ring, {5.0, 5.0}, 10), (std::vector<ColumnPair>{{0, 2, 2}}));
    // A NaN window or an empty ring gives no pairs.
    EXPECT_TRUE(ReduceToColumns(ring, {kNaN, kNaN}, 10).empty());
    EXPECT_TRUE(ReduceToColumns(SampleRing(4), {0.0, 10.0}, 10).empty());
}

TEST(ChartGeometry, ManySamplesBecomeAtMostOnePairPerColumn)
{
    // Samples 0.06 s apart cover 0 to 599.94 s, so every 0.75 s column of the 800 holds 12 or 13
    // samples and appears once, in order. The sine runs over many periods, so its peaks of plus
    // and minus 100 occur inside the window.
    SampleRing ring(10000);
    for (int i = 0; i < 10000; ++i)
        ring.Push({i * 0.06, std::sin(i * 0.01) * 100.0});
    const auto pairs = ReduceToColumns(ring, {0.0, 600.0}, 800);
    ASSERT_EQ(pairs.size(), 800u);
    for (std::size_t i = 0; i < pairs.size(); ++i)
        ASSERT_EQ(pairs[i].column, int(i));
    // The extremes of the whole pen survive the reduction.
    double low = 0.0;
    double high = 0.0;
    for (const ColumnPair& pair : pairs) {
        low = std::min({low, pair.first, pair.second});
        high = std::max({high, pair.first, pair.second});
    }
    EXPECT_NEAR(low, -100.0, 0.01);
    EXPECT_NEAR(high, 100.0, 0.01);
}

TEST(ChartGeometry, RangesAreOrderedFiniteAndNeverEmpty)
{
    struct Case {
        const char* what;
        ValueRange range;
        double low;
        double high;
    };
    // A fixed range swaps reversed limits. Equal limits are widened by 1 on each side, and
    // anything not finite falls back to 0 to 100. An auto range adds 5% of its span on each side
    // (0..100 gives -5..105). A flat line is widened by 5% of its value (40 gives 38..42, -200
    // gives -210..-190), or by 1 at zero. A low above the high, or a value that is not finite,
    // gives 0 to 1.
    const std::vector<Case> cases{
        {"fixed as set", FixedRange(-10, 50), -10, 50},
        {"fixed reversed", FixedRange(50, -10), -10, 50},
        {"fixed of nothing around 20", FixedRange(20, 20), 19, 21},
        {"fixed not finite", FixedRange(kNaN, 5), 0, 100},
        {"fixed infinite", FixedRange(0, kInf), 0, 100},
        {"auto with margins", AutoRange(0, 100), -5, 105},
        {"auto flat line", AutoRange(40, 40), 38, 42},
        {"auto flat at zero", AutoRange(0, 0), -1, 1},
        {"auto flat negative", AutoRange(-200, -200), -210, -190},
        {"auto nothing seen", AutoRange(1, -1), 0, 1},
        {"auto not finite", AutoRange(kNaN, 3), 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.range.low, c.low, 1e-9) << c.what;
        EXPECT_NEAR(c.range.high, c.high, 1e-9) << c.what;
    }
    // Flat lines at tiny or huge magnitudes must still come back finite and strictly ordered,
    // where a 5% margin alone would vanish or overflow.
    for (const double v : {1e-300, 1e308, -1e308, std::numeric_limits<double>::max()}) {
        const ValueRange flat = AutoRange(v, v);
        EXPECT_TRUE(std::isfinite(flat.low) && std::isfinite(flat.high)) << v;
        EXPECT_LT(flat.low, flat.high) << v;
    }
    // The span itself must stay finite, so the range returned is narrower than the full double
    // range it was given.
    const ValueRange widest = AutoRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    EXPECT_TRUE(std::isfinite(widest.high - widest.low));
}

TEST(ChartGeometry, RoundedScalesCoverTheRangeInRoundSteps)
{
    struct Case {
        ValueRange range;
        int maxDivisions;
        ValueRange rounded;
        int divisions;
    };
    // The steps found here are 5, 20, 50, 0.002, 1 and 0.5, each 1, 2 or 5 times a power of ten.
    // The first case divides 11 by 5, giving 2.2, so the step becomes 5 and covers 995..1015 in 4
    // divisions. With 0 divisions allowed, the range is kept in one division. A flat or infinite
    // range is returned as given, with the maximum number of divisions.
    for (const Case& c : std::vector<Case>{{{999.5, 1010.5}, 5, {995, 1015}, 4}, {{0, 100}, 5, {0, 100}, 5},
             {{-5, 105}, 5, {-50, 150}, 4}, {{0.013, 0.0171}, 4, {0.012, 0.018}, 3}, {{-3, -1}, 2, {-3, -1}, 2},
             {{-1, 1}, 5, {-1, 1}, 4}, {{1, 2}, 0, {1, 2}, 1}, {{5, 5}, 4, {5, 5}, 4}, {{1, kInf}, 4, {1, kInf}, 4}}) {
        const RoundedScale got = RoundScale(c.range, c.maxDivisions);
        EXPECT_NEAR(got.range.low, c.rounded.low, 1e-9) << c.range.low << " .. " << c.range.high;
        EXPECT_DOUBLE_EQ(got.range.high, c.rounded.high) << c.range.low << " .. " << c.range.high;
        EXPECT_EQ(got.divisions, c.divisions) << c.range.low << " .. " << c.range.high;
    }
}

TEST(ChartGeometry, TimeGridStepsAreWholeClockStepsThatFit)
{
    struct Case {
        double span;
        int lines;
        double step;
    };
    // Each step is a whole clock step that gives no more lines than asked. 600 s in 6 lines takes
    // 120 s, since 60 s would need 10 lines. With 0 lines the step is a whole day. A zero or NaN
    // span falls back to 1 s.
    for (const Case& c : std::vector<Case>{{10, 10, 1}, {10, 4, 5}, {60, 6, 10}, {600, 6, 120}, {600, 10, 60},
             {3600, 5, 900}, {86400, 8, 3 * 3600}, {86400, 0, 86400}, {0, 5, 1}, {kNaN, 5, 1}}) {
        EXPECT_EQ(TimeGridStep(c.span, c.lines), c.step) << c.span << " in " << c.lines;
    }
    // For spans far beyond a day the step keeps growing, so the line count is still kept.
    EXPECT_LE(1e10 / TimeGridStep(1e10, 10), 10.0);
}

TEST(ChartGeometry, ClockTimesShowTheTimeOfDay)
{
    // Only the time of day is shown, with fractions cut off: 9.7 s shows as 09. A negative time
    // wraps back into the day before. With false the seconds are dropped, and NaN gives an empty
    // string.
    EXPECT_EQ(FormatClockTime(0, true), "00:00:00");
    EXPECT_EQ(FormatClockTime(3600 * 13 + 60 * 5 + 9.7, true), "13:05:09");
    EXPECT_EQ(FormatClockTime(86400.0 * 19000 + 3600 * 23 + 59 * 60 + 59, true), "23:59:59");
    EXPECT_EQ(FormatClockTime(-1, true), "23:59:59");
    EXPECT_EQ(FormatClockTime(3600 * 7 + 30 * 60, false), "07:30");
    EXPECT_EQ(FormatClockTime(kNaN, true), "");
}

// A time axis within a day names the time of day. Over a day each label
// names its day too, in about the width of "00:00:00": elapsed seconds
// their whole days ("3d 12:00"), clock times their date ("14 Dec 06:00");
// lines a whole number of days apart name the day alone.
TEST(ChartGeometry, TimeAxisLabelsOfASpanOverADayNameTheirDay)
{
    // Each case gives the time, the grid step, the window's span and whether the time is a clock
    // time. Before the start, -1 h counts down to day -1 and shows 23:00 of it.
    constexpr double kHour = 3600.0;
    constexpr double kDay = 86400.0;
    constexpr double kDec14 = 20801 * kDay;  // 2026-12-14 as seconds since 1970
    struct Case {
        const char* what;
        double t;
        double step;
        double span;
        bool clock;
        const char* label;
    };
    for (const Case& c : std::vector<Case>{
             {"elapsed within a day", 6 * kHour, kHour, 12 * kHour, false, "06:00"},
             {"elapsed within a day in seconds", 6 * kHour + 30, 30, 600, false, "06:00:30"},
             {"elapsed a whole day", kDay, 3 * kHour, kDay, false, "00:00"},
             {"clock across midnight", kDec14 + 23 * kHour, kHour, 2 * kHour, true, "23:00"},
             {"26 days elapsed on days", 21 * kDay, 7 * kDay, 26 * kDay, false, "21d"},
             {"26 days elapsed at midnight", 3 * kDay, 12 * kHour, 26 * kDay, false, "3d 00:00"},
             {"26 days elapsed at noon", 3 * kDay + 12 * kHour, 12 * kHour, 26 * kDay, false, "3d 12:00"},
             {"2 days elapsed, the first", 0, kDay, 2 * kDay, false, "0d"},
             {"elapsed before the start", -kHour, 6 * kHour, 2 * kDay, false, "-1d 23:00"},
             {"clock days on days", kDec14, kDay, 5 * kDay, true, "14 Dec"},
             {"clock days within a day", kDec14 + 6 * kHour, 6 * kHour, 3 * kDay, true, "14 Dec 06:00"},
             {"clock over a year", kDec14, 30 * kDay, 400 * kDay, true, "2026-12-14"},
             {"clock on a leap day", 19782 * kDay, 2 * kDay, 20 * kDay, true, "29 Feb"},
             {"a time that is no number", kNaN, kDay, 3 * kDay, true, ""},
         }) {
        EXPECT_EQ(FormatTimeAxisLabel(c.t, c.step, c.span, c.clock), c.label) << c.what;
    }
}

// Times and spans beyond what days and times of day name are numbers of
// seconds with the digits that tell lines a step apart; within them the
// day and time of day are named as before.
TEST(ChartGeometry, TimesBeyondDaysAreLabelledInSeconds)
{
    constexpr double kDay = 86400.0;
    struct Case {
        const char* what;
        double t;
        double step;
        double span;
        bool clock;
        const char* label;
    };
    // At 1e25 one step of 1e19 is a change in the seventh significant digit, so the label carries
    // seven digits. At 8e14 s, 8e14 / 86400 is 9259259259 days with 22400 s left, which is 06:13
    // in the hour-step format. Clock times this late fall back to plain seconds.
    for (const Case& c : std::vector<Case>{
             {"1e25 in steps of 1e19", 1e25, 1e19, 1e20, false, "1e+25"},
             {"a step after 1e25", 1.000001e25, 1e19, 1e20, false, "1.000001e+25"},
             {"1e20 within a day", 1e20, 3600, kDay / 2, false, "1e+20"},
             {"-5e299 on an axis from -1e300 to 1e300", -5e299, 1e299, 2e300, false, "-5e+299"},
             {"zero on that axis", 0, 1e299, 2e300, false, "0"},
             {"clock times after the year 9999", 4e11, kDay, 30 * kDay, true, "4e+11"},
             {"elapsed days up to the limit", 8e14, 3600, 2 * kDay, false, "9259259259d 06:13"},
         }) {
        EXPECT_EQ(FormatTimeAxisLabel(c.t, c.step, c.span, c.clock), c.label) << c.what;
    }
}

// A plotter's time axis over rows of any finite times reaches the end of
// its window in a bounded number of lines, each inside the window and
// labelled apart from the others: huge times whose seconds a double no
// longer tells apart, the largest doubles, one row, rows at one time.
TEST(ChartGeometry, TimeAxesOfAnyFiniteTimesEndWithLabelsThatTellTheirLinesApart)
{
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kDec14 = 20801 * 86400.0;  // 2026-12-14 as seconds since 1970
    struct Case {
        const char* what;
        double first;
        double last;
        int maxLines;
        bool clock;
    };
    for (const Case& c : std::vector<Case>{
             {"hours of clock times", kDec14 + 6 * 3600, kDec14 + 20 * 3600, 8, true},
             {"1e20 and 16384 s later", 1e20, 1e20 + 16384, 5, false},
             {"one row at 1e20", 1e20, 1e20, 5, false},
             {"1e20 to 1e9 s later in many lines", 1e20, 1e20 + 1e9, 100000, false},
             {"1e25 and after", 1e25, 1.000003e25, 10, false},
             {"-1e300 to 1e300", -1e300, 1e300, 6, false},
             {"the largest doubles", -kMax, kMax, 4, false},
             {"the largest double alone", kMax, kMax, 4, false},
             {"the lowest double alone", -kMax, -kMax, 4, false},
             {"huge and small", 0, 1e20, 5, false},
             {"clock times and a huge time", kDec14, 1e20, 5, true},
             {"one row", 3600, 3600, 5, false},
         }) {
        SCOPED_TRACE(c.what);
        // The window must be finite, hold both row times and have positive width, even for one
        // row, a single time, or the largest doubles.
        const TimeWindow window = PlotterWindow(c.first, c.last);
        ASSERT_TRUE(std::isfinite(window.start) && std::isfinite(window.end));
        EXPECT_LE(window.start, c.first);
        EXPECT_GE(window.end, c.last);
        ASSERT_GT(window.end, window.start);
        const TimeGrid grid = TimeGridLines(window, c.maxLines);
        ASSERT_FALSE(grid.lines.empty());
        // Up to two lines beyond the requested count are allowed.
        EXPECT_LE(grid.lines.size(), static_cast<std::size_t>(c.maxLines) + 2);
        std::set<std::string> labels;
        for (std::size_t i = 0; i < grid.lines.size(); ++i) {
            const double t = grid.lines[i];
            EXPECT_TRUE(t >= window.start && t <= window.end) << t;
            if (i > 0) {
                EXPECT_GT(t, grid.lines[i - 1]);
            }
            // Each label is built with the grid's step and the window's span, as the drawn axis
            // would do. The set catches any label that appears twice.
            const std::string label = FormatTimeAxisLabel(t, grid.step, window.end - window.start, c.clock);
            EXPECT_FALSE(label.empty()) << t;
            EXPECT_TRUE(labels.insert(label).second) << label << " twice";
        }
    }
}

}  // namespace
}  // namespace chart_geometry_test
}  // namespace corvane::omc
