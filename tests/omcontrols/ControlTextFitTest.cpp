#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlPainter.h"
#include "omcontrols/PlotterFile.h"
#include "omcontrols/TextFitLog.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"

#include "HangWatch.h"
#include "PlatformTestSupport.h"
#include "TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace corvane::omc {
namespace control_text_fit_test {
namespace {

// What a control shows while the check paints it: a value part way up its
// scale, and charts with a minute of history in each pen.
ControlState SampleState(int kind, const ControlProperties& p)
{
    ControlState state;
    state.hasValue = true;
    state.value = p.minimum + 0.625 * (p.maximum - p.minimum);
    if (kind == kind::kScrollingChart) {
        state.pens.resize(std::clamp<std::size_t>(p.pens.size(), 1, kMaxPens));
        for (std::size_t pen = 0; pen < state.pens.size(); ++pen) {
            const double shift = static_cast<double>(pen);
            for (int i = 0; i <= 60; ++i)
                state.pens[pen].Push({36000.0 + i, 40.0 + 10.0 * shift + 20.0 * std::sin(i / 7.0 + shift)});
        }
        state.time = 36060.0;
    }
    return state;
}

// A plotter's data as the logged-data converter's file gives it.
PlotterData SamplePlot(const std::vector<std::string>& names)
{
    PlotterData plot;
    plot.columnNames = names;
    plot.columns.resize(names.size());
    for (int i = 0; i <= 120; ++i) {
        plot.times.push_back(36000.0 + 30.0 * i);
        for (std::size_t c = 0; c < names.size(); ++c) {
            const double shift = static_cast<double>(c);
            plot.columns[c].push_back(30.0 + 12.0 * shift + 15.0 * std::cos(i / 11.0 + shift));
        }
    }
    return plot;
}

struct Painting {
    Bitmap picture;
    TextFitLog texts;
};

Painting Paint(int kind, Size size, const ControlProperties& p, const ControlState& state)
{
    constexpr int kMargin = 6;
    Painting painting{Bitmap(size.width + 2 * kMargin, size.height + 2 * kMargin), {}};
    painting.picture.Fill({255, 255, 255});
    {
        MemoryContext dc(painting.picture);
        PaintControl({dc, Rect::FromPointAndSize({kMargin, kMargin}, size), kind, p, state, &painting.texts});
        dc.Flush();
    }
    return painting;
}

std::string Listed(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += "\n  " + fault;
    return text;
}

std::string FileName(std::string_view name)
{
    std::string file = "omcontrols-default-";
    for (const char c : name)
        file += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return file + ".png";
}

class ControlTextFitTest : public test::PlatformTest {};

// Every kind placed on a page, at its placing size with its placing
// properties, writes each of its texts whole: its title, its scale's
// numbers, its value, its legend. A picture of each is kept to look at.
TEST_F(ControlTextFitTest, EveryKindWritesItsTextsWholeAtItsPlacingSize)
{
    for (const ControlKindInfo& info : ControlKindTable()) {
        SCOPED_TRACE(std::string(info.name));
        ControlProperties p = NewControlProperties(info.kind);
        ControlState state = SampleState(info.kind, p);
        if (info.kind == kind::kPlotter)
            state.plot = SamplePlot({"Temperature", "Pressure"});
        const Painting painting = Paint(info.kind, info.defaultSize, p, state);
        EXPECT_TRUE(painting.texts.Faults().empty()) << Listed(painting.texts.Faults());
        std::string error;
        EXPECT_TRUE(painting.picture.SavePng(test::OutputFile(FileName(info.name)), &error)) << error;
    }
}

// Charts with as many pens as a page commonly gives them, named as the
// program's probe points and a converted data file name them, fit their
// legends at the placing size.
TEST_F(ControlTextFitTest, ChartLegendsOfSeveralNamedPensFit)
{
    const std::vector<std::string> names{
        "Boiler Temperature", "Return Temperature", "Supply Pressure", "Flow Rate", "Outside Temperature"};
    struct Case {
        const char* name;
        int kind;
        std::size_t pens;
    };
    for (const Case& c : {Case{"chart-2", kind::kScrollingChart, 2}, Case{"chart-5", kind::kScrollingChart, 5},
             Case{"plotter-2", kind::kPlotter, 2}, Case{"plotter-5", kind::kPlotter, 5}}) {
        SCOPED_TRACE(c.name);
        const ControlKindInfo* info = FindControlKind(c.kind);
        ASSERT_NE(info, nullptr);
        ControlProperties p = NewControlProperties(c.kind);
        p.units = "degC";
        ControlState state;
        if (c.kind == kind::kScrollingChart) {
            p.pens.resize(c.pens);
            for (std::size_t i = 0; i < c.pens; ++i) {
                p.pens[i].probe = {static_cast<std::int32_t>(i + 1), names[i], "degC", 0, 0};
                p.pens[i].colour = {static_cast<std::uint8_t>(40 * i), 80, 160};
            }
            p.probe = p.pens[0].probe;
            state = SampleState(c.kind, p);
        } else {
            state = SampleState(c.kind, p);
            state.plot = SamplePlot({names.begin(), names.begin() + static_cast<std::ptrdiff_t>(c.pens)});
        }
        const Painting painting = Paint(c.kind, info->defaultSize, p, state);
        EXPECT_TRUE(painting.texts.Faults().empty()) << Listed(painting.texts.Faults());
        std::string error;
        EXPECT_TRUE(
            painting.picture.SavePng(test::OutputFile(std::string("omcontrols-legend-") + c.name + ".png"), &error))
            << error;
    }
}

// The check sees what it is for: a title too long for its control and a
// control too small for its scale's numbers are reported, by part and text.
TEST_F(ControlTextFitTest, ReportsTextsCutOrLeftOut)
{
    ControlProperties p = NewControlProperties(kind::kHorizontalLinearGauge);
    p.title = "The temperature of the water as it leaves the second boiler of the east wing, before the mixing valve";
    const Size size = FindControlKind(kind::kHorizontalLinearGauge)->defaultSize;
    const std::vector<std::string> cut = Paint(kind::kHorizontalLinearGauge, size, p, SampleState(0, p)).texts.Faults();
    ASSERT_FALSE(cut.empty());
    EXPECT_TRUE(cut.front().starts_with("title \"" + p.title + "\" needs")) << Listed(cut);

    const ControlProperties thermometer = NewControlProperties(kind::kThermometer);
    const std::vector<std::string> small
        = Paint(kind::kThermometer, {24, 60}, thermometer, SampleState(0, thermometer)).texts.Faults();
    bool numbersLeftOut = false;
    for (const std::string& fault : small)
        numbersLeftOut
            = numbersLeftOut || (fault.starts_with("scale number") && fault.ends_with("left out for lack of room"));
    EXPECT_TRUE(numbersLeftOut) << Listed(small);
}

// A plotter of a file larger than it reads writes where its plot ends,
// whole, above the plot at its placing size and in the plotter window's
// size, with its legend and scale; at a size without room for any text
// the check hears that the words were left out.
TEST_F(ControlTextFitTest, APlotterWritesWhereItsPlotEndsWhole)
{
    ControlProperties p = NewControlProperties(kind::kPlotter);
    ControlState state = SampleState(kind::kPlotter, p);
    state.plot = SamplePlot({"Temperature", "Pressure"});
    state.plot.endNotice = "The file is larger than the 64 MiB the Plotter reads: the plot ends at the row of "
                           "Local Date 03/15/24, Local Time 10:20:31, Elapsed 187234.";
    struct Case {
        const char* name;
        Size size;
    };
    for (const Case& c :
        {Case{"placing-size", FindControlKind(kind::kPlotter)->defaultSize}, Case{"plotter-window", Size{600, 400}}}) {
        SCOPED_TRACE(c.name);
        const Painting painting = Paint(kind::kPlotter, c.size, p, state);
        EXPECT_TRUE(painting.texts.Faults().empty()) << Listed(painting.texts.Faults());
        const auto notice
            = std::ranges::find_if(painting.texts.Entries(), [](const TextFit& fit) { return fit.part == "notice"; });
        ASSERT_NE(notice, painting.texts.Entries().end());
        EXPECT_EQ(notice->text, state.plot.endNotice);
        EXPECT_TRUE(notice->Fits());
        for (const TextFit& other : painting.texts.Entries()) {
            if (&other == &*notice)
                continue;
            EXPECT_TRUE(other.box.Intersect(notice->box).IsEmpty())
                << other.part << " \"" << other.text << "\" overlaps the notice";
        }
        // The words are drawn in the alarm colour where the log says.
        bool inked = false;
        for (int y = notice->room.top; y < notice->room.bottom && !inked; ++y)
            for (int x = notice->room.left; x < notice->room.right && !inked; ++x)
                inked = painting.picture.PixelAt(x, y) == p.alarmColour;
        EXPECT_TRUE(inked);
        std::string error;
        EXPECT_TRUE(
            painting.picture.SavePng(test::OutputFile(std::string("omcontrols-plot-end-") + c.name + ".png"), &error))
            << error;
    }
    const std::vector<std::string> small = Paint(kind::kPlotter, {120, 80}, p, state).texts.Faults();
    EXPECT_NE(
        std::ranges::find(small, "notice \"" + state.plot.endNotice + "\" is left out for lack of room"), small.end())
        << Listed(small);
}

// A data file's text of one column over hours of rows, each row's time
// as the function writes it.
std::string DataFileText(int hours, const std::function<std::string(int hour)>& time)
{
    std::string text = "Time,Level\n";
    for (int hour = 0; hour <= hours; ++hour)
        text += time(hour) + "," + std::to_string(40 + 15 * std::sin(hour / 9.0)) + "\n";
    return text;
}

// A plot longer than a day names the day in each time label, elapsed
// days for elapsed seconds and the date for clock times, each label
// whole, apart from the others and within the control; a plot within a
// day names the time of day. Pictures of each are kept to look at.
TEST_F(ControlTextFitTest, APlotterLongerThanADayNamesTheDayInItsTimeLabels)
{
    const auto elapsed = [](int hour) { return std::to_string(hour * 3600); };
    const auto dated = [](int hour) {
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), "2026-12-%02d %02d:00:00", 14 + hour / 24, hour % 24);
        return std::string(text.data());
    };
    const struct {
        const char* name;
        std::string file;
        const char* label;
    } cases[] = {
        {"hours", DataFileText(20, elapsed), R"(\d\d:\d\d)"},
        {"26-days", DataFileText(26 * 24, elapsed), R"(\d+d( \d\d:\d\d)?)"},
        {"dates", DataFileText(5 * 24, dated), R"(1[4-9] Dec( \d\d:\d\d)?)"},
        {"2-days", DataFileText(2 * 24, elapsed), R"([0-2]d( \d\d:\d\d)?)"},
        {"2-dated-days", DataFileText(2 * 24, dated), R"(1[4-6] Dec( \d\d:\d\d)?)"},
    };
    ControlProperties p = NewControlProperties(kind::kPlotter);
    for (const auto& c : cases) {
        ControlState state;
        state.plot = ReadPlotterFile(c.file);
        ASSERT_TRUE(state.plot.error.empty()) << c.name << ": " << state.plot.error;
        for (const Size size : {FindControlKind(kind::kPlotter)->defaultSize, Size{600, 300}, Size{1200, 300}}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.width));
            const Painting painting = Paint(kind::kPlotter, size, p, state);
            EXPECT_TRUE(painting.texts.Faults().empty()) << Listed(painting.texts.Faults());
            std::vector<TextFit> labels;
            for (const TextFit& fit : painting.texts.Entries())
                if (fit.part == "time label")
                    labels.push_back(fit);
            EXPECT_FALSE(labels.empty());
            std::set<std::string> texts;
            for (std::size_t i = 0; i < labels.size(); ++i) {
                EXPECT_TRUE(std::regex_match(labels[i].text, std::regex(c.label))) << labels[i].text;
                EXPECT_TRUE(texts.insert(labels[i].text).second) << labels[i].text << " twice";
                if (i > 0) {
                    EXPECT_TRUE(labels[i].box.Intersect(labels[i - 1].box).IsEmpty())
                        << labels[i - 1].text << " and " << labels[i].text << " overlap";
                }
            }
            std::string error;
            EXPECT_TRUE(painting.picture.SavePng(test::OutputFile(std::string("omcontrols-plotter-") + c.name + "-"
                                                     + std::to_string(size.width) + ".png"),
                &error))
                << error;
        }
    }
}

// A data file of one column whose rows have the times given, as the
// file writes them.
std::string TimesFileText(const std::vector<std::string>& times)
{
    std::string text = "Time,Level\n";
    for (std::size_t i = 0; i < times.size(); ++i)
        text += times[i] + "," + std::to_string(40 + 15 * std::sin(static_cast<double>(i) / 3.0)) + "\n";
    return text;
}

// Times 1e20 s and the seconds after it, as a counter writes them
// ("100000000000000000010"): too close to tell apart at that size, they
// read as a few times 16384 s apart.
std::vector<std::string> TimesNear1e20(int rows, int apart)
{
    std::vector<std::string> times;
    for (int i = 0; i < rows; ++i) {
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), "1%020d", i * apart);
        times.emplace_back(text.data());
    }
    return times;
}

// A plotter draws a file of any finite times to its end, with time labels
// each whole, apart from the others and telling their lines apart: times
// so large that a clock step no longer moves them, times whose seconds are
// beyond a whole number, the largest times a double holds, huge and small
// times together, one row, and rows all at one time. A paint that does not
// end fails the test. Pictures of each are kept to look at.
TEST_F(ControlTextFitTest, APlotterDrawsAFileOfAnyFiniteTimesToItsEndWithTimeLabels)
{
    constexpr const char* kNumber = R"(-?\d(\.\d+)?(e[-+]\d+)?)";
    constexpr const char* kClock = R"(\d\d:\d\d(:\d\d)?)";
    const std::string largest = "1.7976931348623157e308";
    const struct {
        const char* name;
        std::vector<std::string> times;
        const char* label;
    } cases[] = {
        {"near-1e20", TimesNear1e20(5000, 10), kNumber},
        {"1e20-apart-16384", {"1e20", "100000000000000016384", "100000000000000032768"}, kNumber},
        {"1e20-one-row", {"1e20"}, kNumber},
        {"1e20-all-equal", {"1e20", "1e20", "1e20", "1e20"}, kNumber},
        {"1e25", {"1e25", "1.000001e25", "1.000002e25", "1.000003e25"}, kNumber},
        {"1e300", {"1e300", "1.0000000001e300", "1.0000000002e300"}, kNumber},
        {"1e300-one-row", {"1e300"}, kNumber},
        {"minus-1e300-to-1e300", {"-1e300", "-1", "0", "1", "1e300"}, kNumber},
        {"huge-and-small", {"0", "60", "3600", "1e20"}, kNumber},
        {"largest-doubles", {"-" + largest, "0", largest}, kNumber},
        {"largest-double-one-row", {largest}, kNumber},
        {"one-row", {"3600"}, kClock},
        {"all-rows-equal", {"7200", "7200", "7200", "7200"}, kClock},
    };
    ControlProperties p = NewControlProperties(kind::kPlotter);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ControlState state;
        state.plot = ReadPlotterFile(TimesFileText(c.times));
        ASSERT_TRUE(state.plot.error.empty()) << state.plot.error;
        const Painting painting = [&] {
            const test::HangWatch watch(std::string("the plotter's paint of ") + c.name, std::chrono::seconds(60));
            return Paint(kind::kPlotter, {600, 300}, p, state);
        }();
        EXPECT_TRUE(painting.texts.Faults().empty()) << Listed(painting.texts.Faults());
        std::vector<std::string> labels;
        for (const TextFit& fit : painting.texts.Entries())
            if (fit.part == "time label")
                labels.push_back(fit.text);
        EXPECT_FALSE(labels.empty());
        EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), labels.size()) << "a label twice";
        for (const std::string& label : labels)
            EXPECT_TRUE(std::regex_match(label, std::regex(c.label))) << label;
        // The line is drawn in the pen's colour.
        bool inked = false;
        for (int y = 0; y < painting.picture.Height() && !inked; ++y)
            for (int x = 0; x < painting.picture.Width() && !inked; ++x)
                inked = painting.picture.PixelAt(x, y) == p.fill;
        EXPECT_TRUE(inked) << "no line";
        std::string error;
        EXPECT_TRUE(painting.picture.SavePng(
            test::OutputFile(std::string("omcontrols-plotter-times-") + c.name + ".png"), &error))
            << error;
    }
}

// A scrolling chart whose values come at times so large that its span
// (a day) is a few units of their last place is drawn to its end too.
TEST_F(ControlTextFitTest, AScrollingChartOfHugeTimesIsDrawnToItsEnd)
{
    ControlProperties p = NewControlProperties(kind::kScrollingChart);
    p.spanSeconds = kMaxChartSpanSeconds;
    ControlState state;
    state.hasValue = true;
    state.pens.resize(1);
    for (int i = 0; i <= 200; ++i)
        state.pens[0].Push({1e21 + i * 1000.0, 40.0 + 20.0 * std::sin(i / 7.0)});
    state.time = state.pens[0].Latest().time;
    const Painting painting = [&] {
        const test::HangWatch watch("the scrolling chart's paint at 1e21 s", std::chrono::seconds(60));
        return Paint(kind::kScrollingChart, {600, 300}, p, state);
    }();
    EXPECT_TRUE(painting.texts.Faults().empty()) << Listed(painting.texts.Faults());
    std::string error;
    EXPECT_TRUE(painting.picture.SavePng(test::OutputFile("omcontrols-scrolling-chart-times-1e21.png"), &error))
        << error;
}

}  // namespace
}  // namespace control_text_fit_test
}  // namespace corvane::omc
