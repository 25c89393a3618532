// Opening and saving a page of 200 display controls through the page
// document and the display-controls library, against its peer: the same
// bytes written atomically, read back whole and parsed as markup, with no
// controls made. Reports both times and their ratio.
#include "base/AtomicFile.h"
#include "display/CControlHandler.h"
#include "display/DisplayServices.h"
#include "markup/CMarkup.h"
#include "pages/CControlHandlingDoc.h"
#include "pages/PagePalette.h"
#include "pages/PageServices.h"
#include "platform/Application.h"
#include "platform/Clock.h"  // completes the Application's clock for its destruction here
#include "platform/MdiFrame.h"
#include "platform/SettingsStore.h"
#include "platform/ToolWindow.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace corvane {
namespace {

// The loop walks this many palette slots; slots holding the picture kind are passed over and a
// control the library refuses is not tracked, so the page can hold fewer controls, and the
// "controls" counter reports the trackers actually made.
constexpr int kControls = 200;
// The palette kind the placing loop skips.
constexpr int kImageKind = 25;

constexpr std::array kFileMenu = {MenuCommand(100, "E&xit")};
constexpr std::array kMenuBar = {MenuPopup("&File", kFileMenu)};
// The frame is created with this one-popup menu, a File menu whose only command is the exit
// command.
constexpr MenuTemplate kMenu{2, kMenuBar};

// Services the page document asks for, with the object serving as its own display services: it
// hands out the loaded handler and a settings store of its own, while the data cache and comms
// services are null and the recent-page, folder and notice calls do nothing.
class BenchPageServices final : public PageServices, public DisplayServices {
public:
    explicit BenchPageServices(CControlHandler& handler) : handler_(handler) {}
    DisplayServices& Display() override { return *this; }
    CControlHandler* ControlHandler() const override { return &handler_; }
    CDataCache* DataCache() const override { return nullptr; }
    CommsWindowServices* CommsServices() override { return nullptr; }
    SettingsStore& Settings() override { return settings_; }
    std::string ControlLibrary() override { return CORVANE_OMCONTROLS_LIBRARY; }
    std::string ControlLibVersion() override { return {}; }
    std::string NetCacheFolder() override { return {}; }
    void AddRecentPage(const std::filesystem::path&) override {}
    void RefreshRecentPageMenu() override {}
    void SaveRecentLists() override {}
    void RememberPageFolder(const std::filesystem::path&) override {}
    void PostNotice(std::string, int) override {}

private:
    CControlHandler& handler_;
    SettingsStore settings_;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// An offscreen frame and page window are built and controls placed once; each iteration then times
// a save and reopen of the page, and separately the peer's atomic write, whole read and markup
// parse of the same text.
void BM_OpenAndSaveAPageOf200Controls(benchmark::State& state)
{
    // The last argument 0 keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application app(std::vector<std::string>{"corvane-bench"});
    MdiFrame frame;
    frame.Create("Corvane", kMenu);
    ToolWindow page(frame, "Page");
    page.SetClientSize({1000, 1000});
    page.Show(true);
    // The window's pending events run before the library is loaded against its handle.
    app.ProcessPending();

    CControlHandler handler(CORVANE_OMCONTROLS_LIBRARY);
    // Any nonzero result counts as a failed load; the run is skipped, with no controls and no
    // files made.
    if (handler.LoadControlLibrary(page.Handle()) != 0) {
        state.SkipWithError("the display-controls library did not load");
        return;
    }
    BenchPageServices services(handler);
    CControlHandlingDoc doc(services);
    doc.SetControlWindow(page.Handle());
    for (int i = 0; i < kControls; ++i) {
        // The cell cycles through palette indices 0 to kLastPaletteIndex, so kinds repeat once the
        // palette is exhausted.
        const int cell = i % (kLastPaletteIndex + 1);
        const int kind = kPaletteKinds[static_cast<std::size_t>(cell)];
        if (kind == kImageKind)
            continue;  // a picture of its own would be copied beside the page
        int index = -1;
        // Twenty controls to a row, 45 apart across and 90 apart down: i = 21 lands at x 10 + 1 *
        // 45 = 55, y 10 + 1 * 90 = 100.
        if (handler.AddControlToWindow(page.Handle(), kind, 10 + i % 20 * 45, 10 + i / 20 * 90, index) == 0)
            doc.AddTrackerForControl(index);
    }
    const std::filesystem::path folder
        = std::filesystem::temp_directory_path() / ("corvane-page-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "page.xml";
    const std::filesystem::path peerPath = folder / "peer.xml";

    double pageMs = 0;
    double peerMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(doc.OnSaveDocument(path));
        benchmark::DoNotOptimize(doc.OnOpenDocument(path));
        pageMs += MillisecondsSince(start);

        // The peer writes the document's built page text, so both sides handle the same bytes.
        const std::string& text = doc.BuiltPageXml();
        start = std::chrono::steady_clock::now();
        (void)WriteFileAtomically(peerPath, std::string_view(text));
        // The read is capped at 16u << 20 = 16,777,216 bytes.
        const FileContents read = ReadWholeFile(peerPath, 16u << 20);
        CMarkup markup(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
        benchmark::DoNotOptimize(markup.IsWellFormedDocument());
        peerMs += MillisecondsSince(start);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["controls"] = static_cast<double>(doc.Trackers().size());
    state.counters["page_ms"] = pageMs / runs;
    state.counters["peer_ms"] = peerMs / runs;
    // Page time over peer time, so above 1 means the document path is slower; 0 when the peer
    // measured nothing.
    state.counters["ratio"] = peerMs > 0 ? pageMs / peerMs : 0;
    (void)handler.ReleaseWindowControls(page.Handle());
    (void)handler.DetachAllWindows();
    // Removes the page, the peer file and their folder.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenAndSaveAPageOf200Controls)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
