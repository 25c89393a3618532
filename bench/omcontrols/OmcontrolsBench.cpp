// The display controls against their budget: one frame at 60 Hz (16.7 ms)
// for a redraw of a full scrolling chart, one probe block of 50 ms for a
// page of bound controls brought up to date and repainted, and a chart's
// history that stays at its ring's size however long it is fed.
#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlPainter.h"
#include "omcontrols/LiveControl.h"
#include "omcontrols/ProbeRegistry.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Clock.h"  // completes the Application's clock for its destruction here
#include "platform/DeviceContext.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace corvane::bench {
namespace {

using omc::LiveControl;
using omc::ProbeRegistry;
using SteadyClock = std::chrono::steady_clock;

constexpr double kFrameMs = 1000.0 / 60.0;  // one frame at 60 Hz, 16.7 ms
constexpr double kBlockMs = 50.0;           // the program sends probe data every 50 ms
constexpr int kPens = 8;
constexpr int kSamplesPerPen = 10'000;

double Milliseconds(SteadyClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// "P" and the number, built in place (GCC 12 at -O3 warns of a literal + string).
std::string PointName(std::int32_t point)
{
    std::string name = "P";
    name += std::to_string(point);
    return name;
}

// An offscreen application to draw with; each benchmark makes its own and
// ends it before returning.
std::unique_ptr<Application> MakeApplication()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return std::make_unique<Application>(std::vector<std::string>{"corvane-bench"});
}

constexpr std::array<RgbColour, kPens> kPenColours{RgbColour{0, 0, 160}, RgbColour{200, 0, 0}, RgbColour{0, 140, 0},
    RgbColour{160, 0, 160}, RgbColour{0, 140, 160}, RgbColour{200, 120, 0}, RgbColour{90, 90, 90}, RgbColour{0, 0, 0}};

// A scrolling chart whose eight pens follow points 1 to 8, spanning the
// time its rings hold at one sample a second.
LiveControl MakeChart(int span)
{
    LiveControl chart;
    chart.kind = omc::kind::kScrollingChart;
    chart.properties.title = "Eight pens";
    chart.properties.spanSeconds = span;
    chart.properties.pens.resize(kPens);
    for (int pen = 0; pen < kPens; ++pen) {
        const std::int32_t point = pen + 1;
        chart.properties.pens[static_cast<std::size_t>(pen)].colour = kPenColours[static_cast<std::size_t>(pen)];
        chart.properties.pens[static_cast<std::size_t>(pen)].probe = {point, PointName(point), "", 0, 0};
    }
    chart.properties.probe = chart.properties.pens[0].probe;
    chart.state.pens.resize(kPens);
    return chart;
}

double PenValue(int pen, double time) { return 50.0 + 40.0 * std::sin(time / (20.0 + 7.0 * pen) + pen); }

// (a) One redraw of an 800 by 400 chart of eight full pens into a bitmap.
void BM_ScrollingChartRedraw(benchmark::State& state)
{
    const auto app = MakeApplication();
    LiveControl chart = MakeChart(kSamplesPerPen);
    for (int i = 0; i < kSamplesPerPen; ++i)
        for (int pen = 0; pen < kPens; ++pen)
            chart.state.pens[static_cast<std::size_t>(pen)].Push({double(i), PenValue(pen, i)});
    chart.state.hasValue = true;
    chart.state.time = kSamplesPerPen - 1;
    Bitmap picture(800, 400);
    double totalMs = 0.0;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        {
            MemoryContext dc(picture);
            omc::PaintControl({dc, Rect{0, 0, 800, 400}, chart.kind, chart.properties, chart.state});
            dc.Flush();
        }
        totalMs += Milliseconds(SteadyClock::now() - start);
        benchmark::DoNotOptimize(picture);
    }
    const double perRedraw = totalMs / static_cast<double>(state.iterations());
    state.counters["ms_per_redraw"] = perRedraw;
    state.counters["frame_ratio"] = perRedraw / kFrameMs;
    std::fprintf(stderr, "chart 800x400, %d pens x %d samples: %.2f ms per redraw, %.2f of a 60 Hz frame (16.7 ms)\n",
        kPens, kSamplesPerPen, perRedraw, perRedraw / kFrameMs);
}
BENCHMARK(BM_ScrollingChartRedraw)->Unit(benchmark::kMillisecond);

// (b) A page of forty bound controls of mixed kinds, each block: a batch
// with a new value for every probe point, the controls brought up to date
// and each changed control painted into its own bitmap.
void BM_ProbeBlockOfFortyControls(benchmark::State& state)
{
    const auto app = MakeApplication();
    constexpr std::array kKinds{omc::kind::kAngularGauge, omc::kind::kThermometer, omc::kind::kVerticalBarMeter,
        omc::kind::kHorizontalLinearGauge, omc::kind::kDigitalReadout, omc::kind::kLed, omc::kind::kLedBarGraph,
        omc::kind::kTank, omc::kind::kOdometer, omc::kind::kTogglingText};
    constexpr int kControls = 40;
    ProbeRegistry registry;
    std::vector<std::unique_ptr<LiveControl>> owned;
    std::vector<LiveControl*> controls;
    std::vector<Bitmap> pictures;
    for (int i = 0; i < kControls; ++i) {
        const std::int32_t point = i + 1;
        registry.Add({point, PointName(point), "bar", 0, 0, false, 0.0, 0.0});
        auto control = std::make_unique<LiveControl>();
        control->kind = kKinds[static_cast<std::size_t>(i) % kKinds.size()];
        control->properties.probe = {point, PointName(point), "bar", 0, 0};
        control->properties.highAlarmOn = true;
        const omc::ControlKindInfo* info = omc::FindControlKind(control->kind);
        pictures.emplace_back(info->defaultSize.width, info->defaultSize.height);
        controls.push_back(control.get());
        owned.push_back(std::move(control));
    }
    // Two charts of four pens each follow the first eight points.
    for (int c = 0; c < 2; ++c) {
        auto chart = std::make_unique<LiveControl>(MakeChart(600));
        chart->properties.pens.resize(4);
        chart->state.pens.resize(4);
        for (int pen = 0; pen < 4; ++pen)
            chart->properties.pens[static_cast<std::size_t>(pen)].probe.number = c * 4 + pen + 1;
        chart->properties.probe = chart->properties.pens[0].probe;
        pictures.emplace_back(400, 250);
        controls.push_back(chart.get());
        owned.push_back(std::move(chart));
    }

    double totalMs = 0.0;
    std::size_t painted = 0;
    int block = 0;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        const double time = block * 0.05;
        registry.StartBatch(time);
        for (int i = 0; i < kControls; ++i)
            registry.AddData(i + 1, 50.0 + 45.0 * std::sin(time + i), controls);
        registry.EndBatch();
        for (const std::size_t changed : registry.UpdateControls(time, controls)) {
            LiveControl& control = *controls[changed];
            Bitmap& picture = pictures[changed];
            MemoryContext dc(picture);
            omc::PaintControl(
                {dc, Rect{0, 0, picture.Width(), picture.Height()}, control.kind, control.properties, control.state});
            dc.Flush();
            ++painted;
        }
        totalMs += Milliseconds(SteadyClock::now() - start);
        ++block;
    }
    const double perBlock = totalMs / static_cast<double>(state.iterations());
    state.counters["controls"] = static_cast<double>(controls.size());
    state.counters["painted_per_block"] = static_cast<double>(painted) / static_cast<double>(state.iterations());
    state.counters["ms_per_block"] = perBlock;
    state.counters["block_ratio"] = perBlock / kBlockMs;
    state.counters["frame_ratio"] = perBlock / kFrameMs;
    std::fprintf(stderr,
        "probe block, %zu controls: %.2f ms per block, %.3f of the 50 ms block, %.2f of a 60 Hz frame (16.7 ms)\n",
        controls.size(), perBlock, perBlock / kBlockMs, perBlock / kFrameMs);
}
BENCHMARK(BM_ProbeBlockOfFortyControls)->Unit(benchmark::kMillisecond);

// (c) A chart fed a million samples through the registry keeps no more
// than its rings hold.
void BM_ChartFedAMillionSamples(benchmark::State& state)
{
    constexpr int kSamples = 1'000'000;
    ProbeRegistry registry;
    registry.Add({1, "Flow", "l/s", 0, 0, false, 0.0, 0.0});
    std::size_t held = 0;
    std::size_t capacity = 0;
    for (auto _ : state) {
        LiveControl chart = MakeChart(600);
        chart.properties.pens.resize(1);
        chart.state.pens.resize(1);
        LiveControl* const controls[] = {&chart};
        for (int i = 0; i < kSamples; ++i) {
            registry.StartBatch(i);
            registry.AddData(1, PenValue(0, i), controls);
            registry.EndBatch();
        }
        held = 0;
        capacity = 0;
        for (const omc::SampleRing& ring : chart.state.pens) {
            held += ring.Size();
            capacity += ring.Capacity();
        }
        benchmark::DoNotOptimize(held);
    }
    const double ringBytes = static_cast<double>(capacity * sizeof(omc::Sample));
    state.counters["samples_fed"] = kSamples;
    state.counters["samples_held"] = static_cast<double>(held);
    state.counters["ring_bytes"] = ringBytes;
    state.counters["ring_capacity"] = static_cast<double>(capacity);
    std::fprintf(stderr, "chart fed %d samples: holds %zu of a ring of %zu, %.0f bytes (%zu bytes a sample)\n",
        kSamples, held, capacity, ringBytes, sizeof(omc::Sample));
    if (held > capacity)
        state.SkipWithError("the chart holds more samples than its ring");
}
BENCHMARK(BM_ChartFedAMillionSamples)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::bench
