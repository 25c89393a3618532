// Wake-ups of the idle program beside a bare toolkit main window, in the
// same run. The program runs here as the corvane program runs it (the same
// windows, offscreen, with folders of its own under the build folder), the
// Communication Window in front and nobody using it: first disconnected,
// then connected to a simulated logger with its shipped defaults, through
// the connect dialog, with no stream running. The measure is the voluntary
// context switches of every thread of the program over the same number of
// seconds (the simulated logger's own thread left out); the peer is the bare
// main window of the start-up benchmark, a process of its own, over the
// same time. Counters: wake-ups a second of each, and the ratio of the
// program's to the bare window's (the bare window's count taken as at least
// one, so that a peer that never wakes still gives a ratio).
//
// Each state is watched for 10 seconds so that the quick test run stays
// quick; set CORVANE_BENCH_LARGE=1 for 60.
#include "app/CCorvaneApp.h"
#include "app/CMainFrame.h"
#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "app/NetEditorAssembly.h"
#include "app/PlaceholderNeighbours.h"
#include "app/ShellMessages.h"
#include "comms/ConnectionDirectory.h"
#include "commwindow/CConnectDialog.h"
#include "commwindow/CLaunchDoc.h"
#include "commwindow/CLaunchView.h"
#include "loggersim/SimulatedLogger.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/Clock.h"
#include "platform/ListViewControl.h"
#include "platform/Window.h"
#include "res/ResourceIds.h"
#include "testsupport/QuietPrompts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::uint32_t WatchSeconds()
{
    const char* large = std::getenv("CORVANE_BENCH_LARGE");
    return large != nullptr && std::string(large) == "1" ? 60 : 10;
}

// A folder of its own for one run, emptied first.
fs::path MakeRunFolder(const std::string& name)
{
    const fs::path folder = fs::path(CORVANE_IDLE_RUN_DIR) / name;
    std::error_code error;
    fs::remove_all(folder, error);
    for (const char* sub : {"work", "home", "share", "run", "logger", "peer"})
        fs::create_directories(folder / sub);
    fs::permissions(folder / "run", fs::perms::owner_all, fs::perm_options::replace);
    return folder;
}

// The voluntary context switches of each thread of a process so far.
std::map<std::string, std::uint64_t> VoluntarySwitches(const fs::path& process)
{
    std::map<std::string, std::uint64_t> switches;
    std::error_code error;
    for (const fs::directory_entry& task : fs::directory_iterator(process / "task", error)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            constexpr std::string_view kField = "voluntary_ctxt_switches:";
            if (line.starts_with(kField)) {
                switches[task.path().filename().string()] = std::strtoull(line.c_str() + kField.size(), nullptr, 10);
                break;
            }
        }
    }
    return switches;
}

std::set<std::string> Threads(const fs::path& process)
{
    std::set<std::string> threads;
    for (const auto& [thread, count] : VoluntarySwitches(process))
        threads.insert(thread);
    return threads;
}

// The switches between two readings, threads that ended included with what
// they had at the first, threads in skip left out.
std::uint64_t SwitchesBetween(const std::map<std::string, std::uint64_t>& before,
    const std::map<std::string, std::uint64_t>& after, const std::set<std::string>& skip)
{
    std::uint64_t total = 0;
    for (const auto& [thread, count] : after) {
        if (skip.contains(thread))
            continue;
        const auto earlier = before.find(thread);
        total += count - (earlier != before.end() ? std::min(earlier->second, count) : 0);
    }
    return total;
}

// A window that answers the connect dialog as a user would: the saved
// connection selected and Connect pressed; the dialog closes itself once
// the hardware query has ended.
class ConnectDriver final : public corvane::Window {
public:
    explicit ConnectDriver(corvane::CLaunchView& view) : view_(view) {}

    std::intptr_t OnMessage(corvane::Message& message) override
    {
        corvane::CConnectDialog* dialog = view_.OpenConnectDialog();
        if (dialog == nullptr)
            return 0;
        if (!pressed_) {
            pressed_ = true;
            auto* list = dialog->GetControlAs<corvane::ListViewControl>(corvane::res::kIdcConnectList);
            (void)list->SetItemSelected(dialog->FindListRow("Simulated logger"));
            dialog->GetControlAs<corvane::ButtonControl>(corvane::res::kIdcConnectNow)->Click();
        } else if (message.id == corvane::kTimerMessage && ++ticks_ > 600) {
            dialog->EndDialog(corvane::kIdAbort);  // keeps a broken build from hanging
        }
        return 0;
    }

private:
    corvane::CLaunchView& view_;
    bool pressed_ = false;
    int ticks_ = 0;
};

// The bare main window, started in the folder given and ended on leaving.
class BareWindowProcess {
public:
    explicit BareWindowProcess(const fs::path& folder)
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view text(*entry);
            if (!text.starts_with("QT_QPA_PLATFORM=") && !text.starts_with("HOME="))
                environment.emplace_back(text);
        }
        environment.push_back("QT_QPA_PLATFORM=offscreen");
        environment.push_back("HOME=" + folder.string());
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        line_ = folder / "shown.txt";
        std::string program = CORVANE_BARE_WINDOW_PATH;
        std::string lineFile = line_.string();
        char* argv[] = {program.data(), lineFile.data(), nullptr};
        if (::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
            pid_ = -1;
    }
    ~BareWindowProcess()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    BareWindowProcess(const BareWindowProcess&) = delete;
    BareWindowProcess& operator=(const BareWindowProcess&) = delete;

    bool Shown() const
    {
        std::error_code error;
        return pid_ > 0 && fs::file_size(line_, error) > 0 && !error;
    }
    fs::path Proc() const { return fs::path("/proc") / std::to_string(pid_); }

private:
    pid_t pid_ = -1;
    fs::path line_;
};

struct Measured {
    double programPerSecond = 0;
    double barePerSecond = 0;
    std::string error;
};

// Watches the program (pumping its loop as its own Run does) and the bare
// window over the same seconds. The readings are taken on a thread of their
// own, left out of the count, while the program's loop runs on past the
// window, so that ending the wait does not wake the program inside it.
Measured Watch(corvane::Application& app, const BareWindowProcess& bare, std::set<std::string> notProgram)
{
    const std::uint32_t seconds = WatchSeconds();
    // The program settles first: what a start or a connect leaves to do
    // (pictures made ahead, the first command update) is not idle.
    app.WaitMilliseconds(2000);
    Measured measured;
    std::thread reader([&] {
        notProgram.insert(std::to_string(::gettid()));
        const auto programBefore = VoluntarySwitches("/proc/self");
        const auto bareBefore = VoluntarySwitches(bare.Proc());
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        const auto programAfter = VoluntarySwitches("/proc/self");
        const auto bareAfter = VoluntarySwitches(bare.Proc());
        if (std::getenv("CORVANE_IDLE_THREADS") != nullptr) {
            for (const auto& [thread, count] : programAfter) {
                const auto earlier = programBefore.find(thread);
                std::ifstream name(fs::path("/proc/self/task") / thread / "comm");
                std::string comm;
                std::getline(name, comm);
                std::fprintf(stderr, "  thread %s %s%s: %llu\n", thread.c_str(), comm.c_str(),
                    notProgram.contains(thread) ? " (not the program's)" : "",
                    static_cast<unsigned long long>(count - (earlier != programBefore.end() ? earlier->second : 0)));
            }
        }
        measured.programPerSecond
            = static_cast<double>(SwitchesBetween(programBefore, programAfter, notProgram)) / elapsed;
        measured.barePerSecond = static_cast<double>(SwitchesBetween(bareBefore, bareAfter, {})) / elapsed;
    });
    app.WaitMilliseconds(seconds * 1000 + 1000);
    reader.join();
    return measured;
}

void BM_IdleAgainstBareWindow(benchmark::State& state)
{
    const fs::path folder = MakeRunFolder("idle");
    setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
    // Offscreen wherever it is run from, as its peer is.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    corvane::Application app({"corvane"});
    corvane::testsupport::QuietPrompts prompts;
    app.SetPromptSink(&prompts);

    // The simulated logger first, so that its thread is known and left out.
    const std::set<std::string> before = Threads("/proc/self");
    corvane::SimulatorOptions simulatorOptions;
    simulatorOptions.stateFolder = folder / "logger";
    corvane::SimulatedLogger logger(simulatorOptions);
    if (!logger.Start()) {
        state.SkipWithError(("the simulated logger did not start: " + logger.StartError()).c_str());
        return;
    }
    std::set<std::string> notProgram;
    for (const std::string& thread : Threads("/proc/self"))
        if (!before.contains(thread))
            notProgram.insert(thread);

    corvane::ConnectionDirectory directory;
    corvane::OM_DIRECTORY_ENTRY network;
    network.name = "Simulated logger";
    network.kind = 0;
    network.address = "127.0.0.1";
    network.ipPort = logger.Port();
    directory.Append(network);
    if (directory.Save(folder / "work" / "dir.bin")) {
        state.SkipWithError("the saved connections could not be written");
        return;
    }

    corvane::CorvaneAppOptions options;
    options.settingsFile = folder / "settings.ini";
    options.instanceSocket = folder / "run" / "instance.sock";
    options.dataFolder = folder / "work";
    options.homeFolder = folder / "home";
    options.desktopDataHome = folder / "share";
    options.registerDesktopFiles = false;
    corvane::ShellNeighbours neighbours = corvane::MakePlaceholderNeighbours();
    neighbours.valueCache = [] { return std::make_unique<corvane::DataCacheValueCache>(); };
    neighbours.displayControls = [] { return std::make_unique<corvane::ControlHandlerBinding>(); };
    corvane::InstallProgramWindows(neighbours, corvane::ProgramDevicePlaces());
    corvane::CCorvaneApp program(app, std::move(neighbours), options);
    if (program.InitInstance() != corvane::CCorvaneApp::StartResult::Running) {
        state.SkipWithError("the program did not start");
        return;
    }
    (void)program.MainFrame()->PostMessage(
        corvane::kActivateKindMessage, 0, static_cast<std::intptr_t>(corvane::WindowKind::CommWindow));
    app.ProcessPending();
    auto* document = dynamic_cast<corvane::CLaunchDoc*>(program.CommWindowDocument());
    auto* view = document != nullptr ? dynamic_cast<corvane::CLaunchView*>(document->FirstView()) : nullptr;
    if (view == nullptr) {
        state.SkipWithError("the Communication Window is not there");
        return;
    }

    BareWindowProcess bare(folder / "peer");
    for (int round = 0; round < 600 && !bare.Shown(); ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!bare.Shown()) {
        state.SkipWithError("the bare main window did not show");
        return;
    }

    Measured disconnected;
    Measured connected;
    for (auto _ : state) {
        disconnected = Watch(app, bare, notProgram);
        ConnectDriver driver(*view);
        (void)driver.SetTimer(1, 50);
        view->ShowConnectDialog();
        (void)driver.KillTimer(1);
        app.ProcessPending();
        if (!view->IsConnected()) {
            state.SkipWithError("the program did not connect to the simulated logger");
            break;
        }
        connected = Watch(app, bare, notProgram);
    }
    const auto ratio = [](const Measured& measured) {
        return measured.programPerSecond / std::max(measured.barePerSecond, 1.0 / WatchSeconds());
    };
    state.counters["disconnected_per_s"] = disconnected.programPerSecond;
    state.counters["connected_per_s"] = connected.programPerSecond;
    state.counters["bare_window_per_s"] = std::max(disconnected.barePerSecond, connected.barePerSecond);
    state.counters["ratio_disconnected"] = ratio(disconnected);
    state.counters["ratio_connected"] = ratio(connected);
    std::fprintf(stderr,
        "idle wake-ups a second over %u s: corvane disconnected %.2f, connected %.2f; bare window %.2f, %.2f; "
        "ratios %.2f, %.2f\n",
        WatchSeconds(), disconnected.programPerSecond, connected.programPerSecond, disconnected.barePerSecond,
        connected.barePerSecond, ratio(disconnected), ratio(connected));
    program.ExitInstance();
}
BENCHMARK(BM_IdleAgainstBareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
