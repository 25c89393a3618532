// The Plotter's reading of a data file: a file at its read limit (64 MiB,
// some days of a one-second session) is read and reduced to the rows a
// plot keeps, and a file of as many rows as it keeps is read point for
// point. Each reports the time of a read, its speed and the rows kept.
#include "omcontrols/PlotterFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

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

}  // namespace
}  // namespace corvane::bench
