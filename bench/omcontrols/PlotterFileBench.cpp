// The Plotter's reading of a data file: a file at its read limit (64 MiB,
// some days of a one-second session) is read and reduced to the rows a
// plot keeps, and a file of as many rows as it keeps is read point for
// point. Each reports the time of a read, its speed and the rows kept.
// The whole road of such a file in the control's properties dialog, from
// leaving the File field to the preview drawn (the file read off the
// dialog's thread, its rows reduced, the preview drawn), is timed against
// its peer, the read of the same text from memory: vs_read is the road's
// time over the read's (1.0: the road adds nothing to the read).
#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlPropertiesDialog.h"
#include "omcontrols/PlotterFile.h"
#include "omcontrols/ProbeRegistry.h"
#include "omcontrols/PropertiesDialogTemplates.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/Clock.h"  // completes the Application's clock for its destruction here
#include "platform/Control.h"
#include "platform/Notification.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace corvane::bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

// A data file of a one-second session of four points, the time in
// elapsed seconds as the converter writes it, of at least the bytes given
// or of the rows given, whichever comes first.
std::string SessionText(std::size_t bytes, std::size_t rows)
{
    std::string text = "Elapsed,Flow,Level,Pressure,Pump Running\n";
    char line[128];
    for (std::size_t row = 0; row < rows && text.size() < bytes; ++row) {
        const double t = static_cast<double>(row);
        const int length
            = std::snprintf(line, sizeof line, "%zu,%.3f,%.2f,%.1f,%s\n", row, 12.0 + 3.0 * std::sin(t / 600.0),
                2.0 + t / 1e6, row % 86'400 < 43'200 ? 101.3 : 99.8, row / 3600 % 2 == 0 ? "TRUE" : "FALSE");
        text.append(line, static_cast<std::size_t>(length));
    }
    return text;
}

void ReadAndReport(benchmark::State& state, const std::string& text, const char* what)
{
    std::size_t kept = 0;
    double last = 0.0;
    const auto start = SteadyClock::now();
    for (auto _ : state) {
        const omc::PlotterData data = omc::ReadPlotterFile(text);
        kept = data.times.size();
        last = data.times.empty() ? -1.0 : data.times.back();
        benchmark::DoNotOptimize(kept);
    }
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count()
        / static_cast<double>(state.iterations());
    const double mib = static_cast<double>(text.size()) / (1 << 20);
    state.counters["ms_per_read"] = ms;
    state.counters["mib_per_s"] = mib / (ms / 1000.0);
    state.counters["rows_kept"] = static_cast<double>(kept);
    std::fprintf(stderr, "%s: %.1f MiB read in %.0f ms (%.0f MiB/s), %zu rows kept, the last at %.0f s\n", what, mib,
        ms, mib / (ms / 1000.0), kept, last);
    if (kept > omc::kMaxPlotterRows)
        state.SkipWithError("more rows kept than the plotter keeps");
}

// (a) A file at the read limit: every row read, reduced to the rows kept.
// The test build, unoptimised, reads an eighth of it, still more rows
// than the plotter keeps.
void BM_PlotterReadsAFileAtItsReadLimit(benchmark::State& state)
{
#ifdef NDEBUG
    constexpr std::size_t kBytes = omc::kMaxPlotterFileBytes;
#else
    constexpr std::size_t kBytes = omc::kMaxPlotterFileBytes / 8;
#endif
    const std::string text = SessionText(kBytes, static_cast<std::size_t>(-1));
    ReadAndReport(state, text, "file at the read limit");
}
BENCHMARK(BM_PlotterReadsAFileAtItsReadLimit)->Unit(benchmark::kMillisecond);

// (b) A file of as many rows as the plotter keeps, read point for point.
// The test build reads an eighth of them.
void BM_PlotterReadsAsManyRowsAsItKeeps(benchmark::State& state)
{
#ifdef NDEBUG
    constexpr std::size_t kRows = omc::kMaxPlotterRows;
#else
    constexpr std::size_t kRows = omc::kMaxPlotterRows / 8;
#endif
    const std::string text = SessionText(static_cast<std::size_t>(-1), kRows);
    ReadAndReport(state, text, "rows the plotter keeps");
}
BENCHMARK(BM_PlotterReadsAsManyRowsAsItKeeps)->Unit(benchmark::kMillisecond);

double Milliseconds(SteadyClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// (c) The whole road of a file at the read limit in a plotter's properties
// dialog: the File field left on the file, and the dialog waited for until
// its read is in and the preview drawn; beside it the peer, the read of the
// same text from memory. The test build takes an eighth of the file.
void BM_PlotterDialogRoadOfAFileAtItsReadLimit(benchmark::State& state)
{
#ifdef NDEBUG
    constexpr std::size_t kBytes = omc::kMaxPlotterFileBytes;
#else
    constexpr std::size_t kBytes = omc::kMaxPlotterFileBytes / 8;
#endif
    constexpr auto kBound = std::chrono::seconds(120);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto app = std::make_unique<Application>(std::vector<std::string>{"corvane-bench"});
    const std::string text = SessionText(kBytes, static_cast<std::size_t>(-1));
    std::string name = "corvane-plotter-road-";
    name += std::to_string(::getpid());
    name += ".csv";
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary) << text;
    const omc::ProbeRegistry probes;

    double roadMs = 0.0;
    double readMs = 0.0;
    std::size_t kept = 0;
    bool late = false;
    for (auto _ : state) {
        omc::ControlPropertiesDialog dialog(
            omc::kind::kPlotter, omc::NewControlProperties(omc::kind::kPlotter), probes);
        dialog.Create();
        app->ProcessPending();
        dialog.GetControl(omc::properties_id::kFile)->SetText(path.string());
        NotifyEvent left;
        left.code = Notification::KillFocus;
        left.controlId = omc::properties_id::kFile;
        const auto start = SteadyClock::now();
        dialog.Notify(left);
        while (dialog.ReadingPlot() && !late) {
            app->ProcessPending();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            late = SteadyClock::now() - start > kBound;
        }
        roadMs += Milliseconds(SteadyClock::now() - start);
        if (auto* ok = dialog.GetControlAs<ButtonControl>(kIdOk))
            ok->Click();
        if (const std::optional<omc::PlotterData> plot = dialog.TakePlot())
            kept = plot->times.size();

        const auto peerStart = SteadyClock::now();
        const omc::PlotterData peer = omc::ReadPlotterFile(text);
        readMs += Milliseconds(SteadyClock::now() - peerStart);
        benchmark::DoNotOptimize(peer.times.data());
    }
    std::filesystem::remove(path);
    const double iterations = static_cast<double>(state.iterations());
    const double road = roadMs / iterations;
    const double read = readMs / iterations;
    const double mib = static_cast<double>(text.size()) / (1 << 20);
    state.counters["ms_road"] = road;
    state.counters["ms_read"] = read;
    state.counters["vs_read"] = read > 0.0 ? road / read : 0.0;
    state.counters["rows_kept"] = static_cast<double>(kept);
    std::fprintf(stderr,
        "whole road of a %.1f MiB file in the properties dialog (read, reduce, draw the preview): %.0f ms; "
        "the read of its text from memory: %.0f ms; ratio %.2f; %zu rows kept\n",
        mib, road, read, read > 0.0 ? road / read : 0.0, kept);
    if (late)
        state.SkipWithError("the dialog's read did not end");
    else if (kept == 0)
        state.SkipWithError("the dialog read no rows");
}
BENCHMARK(BM_PlotterDialogRoadOfAFileAtItsReadLimit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane::bench
