// Real-time values through the value cache into the display-controls
// library: 64 tags at 20 blocks a second, each tag shown by a gauge on one
// page. Reports the time per block against the 50 ms a block has at that
// rate, and the cache's memory after a simulated day (bounded by the
// elements it keeps).
#include "display/CControlHandler.h"
#include "display/CDataCache.h"

#include "markup/CMarkup.h"
#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlProperties.h"
#include "omcontrols/ControlSettings.h"
#include "platform/Application.h"
#include "platform/Clock.h"  // completes the Application's clock for its destruction here
#include "platform/MdiFrame.h"
#include "platform/ToolWindow.h"

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace corvane {
namespace {

constexpr int kTags = 64;
constexpr std::uint32_t kBlocksPerSecond = 20;
constexpr double kBudgetMs = 1000.0 / kBlocksPerSecond;  // 50 ms
// A day of blocks; an hour in a sanitized build, whose run as a test must
// stay short (either is far past the elements the cache keeps).
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t kSimulatedHours = 1;
#else
constexpr std::uint64_t kSimulatedHours = 24;
#endif
constexpr std::uint64_t kBlocksPerDay = kSimulatedHours * 3600ULL * kBlocksPerSecond;

constexpr std::array kFileMenu = {MenuCommand(100, "E&xit")};
constexpr std::array kMenuBar = {MenuPopup("&File", kFileMenu)};
constexpr MenuTemplate kMenu{2, kMenuBar};

void PutLE(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The block of one time stamp: every tag with a value that moves.
void FillBlock(std::vector<std::uint8_t>& block, std::uint64_t n)
{
    PutLE(block, 0, 1, 4);
    PutLE(block, 4, static_cast<std::uint32_t>(1'700'000'000 + n / kBlocksPerSecond), 4);
    PutLE(block, 8, static_cast<std::uint32_t>(n % kBlocksPerSecond), 2);
    for (int tag = 0; tag < kTags; ++tag) {
        const std::size_t at = 10 + 6 * static_cast<std::size_t>(tag);
        PutLE(block, at, static_cast<std::uint32_t>(tag + 1), 2);
        PutLE(block, at + 2,
            std::bit_cast<std::uint32_t>(static_cast<float>((n + static_cast<std::uint64_t>(tag)) % 100)), 4);
    }
}

// A page's Control element of a gauge bound to the tag.
std::string GaugeText(int tag)
{
    omc::ControlProperties properties;
    properties.probe.number = tag;
    properties.probe.name = "Tag " + std::to_string(tag);
    properties.probe.units.assign(1, '%');
    CMarkup markup;
    markup.AddElement("Control");
    markup.AddChildElement("X", std::to_string(10 + (tag - 1) % 8 * 110));
    markup.AddChildElement("Y", std::to_string(10 + (tag - 1) / 8 * 110));
    markup.AddChildElement("Width", "100");
    markup.AddChildElement("Height", "100");
    markup.AddChildElement("Settings", omc::WriteControlSettings(omc::kind::kAngularGauge, properties));
    return markup.GetDocument();
}

void BM_BlockIntoBoundGauges(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application app(std::vector<std::string>{"corvane-bench"});
    MdiFrame frame;
    frame.Create("Corvane", kMenu);
    ToolWindow page(frame, "Page");
    page.SetClientSize({900, 900});
    page.Show(true);
    app.ProcessPending();

    CControlHandler handler(CORVANE_OMCONTROLS_LIBRARY);
    if (handler.LoadControlLibrary(page.Handle()) != 0) {
        state.SkipWithError("the display-controls library did not load");
        return;
    }
    (void)handler.AttachWindow(page.Handle(), 0x2003);
    int bound = 0;
    for (int tag = 1; tag <= kTags; ++tag) {
        (void)handler.AddProbePoint(tag, "Tag " + std::to_string(tag), "%", 0, 0);
        int index = -1;
        if (handler.AddControlFromSettings(page.Handle(), omc::kind::kAngularGauge, GaugeText(tag), index) == 0)
            ++bound;
    }
    CDataCache cache;
    cache.SetControlHandler(&handler);
    cache.SetElementCapacity(handler.GetProbePointCount());
    cache.Enable();
    cache.Resume();

    std::vector<std::uint8_t> block(10 + 6 * kTags, 0);
    std::uint64_t n = 0;
    for (auto _ : state) {
        FillBlock(block, n++);
        benchmark::DoNotOptimize(cache.AddData(block, kTags));
        app.ProcessPending();  // the repaints the values asked for
    }
    state.counters["gauges"] = bound;
    state.counters["s_per_block"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["budget_s"] = kBudgetMs / 1000.0;
    (void)handler.ReleaseWindowControls(page.Handle());
    (void)handler.DetachAllWindows();
    (void)handler.RemoveAllProbePoints();
}
BENCHMARK(BM_BlockIntoBoundGauges)->Unit(benchmark::kMillisecond);

// A day of blocks at 20 a second through the cache (paused, so the
// controls take no time): the memory it holds at the end.
void BM_CacheMemoryAfterADay(benchmark::State& state)
{
    std::vector<std::uint8_t> block(10 + 6 * kTags, 0);
    std::size_t bytes = 0;
    std::size_t elements = 0;
    for (auto _ : state) {
        CDataCache cache([](std::uint32_t) {});
        cache.SetElementCapacity(kTags);
        cache.Enable();
        for (std::uint64_t n = 0; n < kBlocksPerDay; ++n) {
            FillBlock(block, n);
            (void)cache.AddData(block, kTags);
        }
        bytes = cache.MemoryBytes();
        elements = cache.ElementCount();
    }
    state.counters["hours"] = static_cast<double>(kSimulatedHours);
    state.counters["blocks"] = static_cast<double>(kBlocksPerDay);
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["cache_KiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_CacheMemoryAfterADay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace corvane
