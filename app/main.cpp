// The corvane program: the shell with the Communication Window and the net
// editor, and stand-ins of the parts that are still to come.

#include "app/CCorvaneApp.h"
#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "app/NetEditorAssembly.h"
#include "app/PlaceholderNeighbours.h"
#include "platform/Application.h"
#include "platform/Clock.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// Returns the process exit code: Run's result while running, 0 for a second instance and 1 when
// start fails.
int main(int argc, char** argv)
{
    // Application takes the arguments as strings, argv[0] included.
    std::vector<std::string> arguments(argv, argv + argc);
    corvane::Application app(arguments);

    corvane::CorvaneAppOptions options;
    std::error_code error;
    // On Linux this link names the running executable; on error, options.executable keeps its
    // default.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        options.executable = self;
    }
    // Every change to the neighbours must come before they are moved into CCorvaneApp below. The
    // value cache and display controls given here replace those from MakePlaceholderNeighbours.
    corvane::ShellNeighbours neighbours = corvane::MakePlaceholderNeighbours();
    neighbours.valueCache = [] { return std::make_unique<corvane::DataCacheValueCache>(); };
    neighbours.displayControls = [] { return std::make_unique<corvane::ControlHandlerBinding>(); };
    corvane::InstallProgramWindows(neighbours, corvane::ProgramDevicePlaces());
    corvane::CCorvaneApp corvaneApp(app, std::move(neighbours), options);
    switch (corvaneApp.InitInstance()) {
    case corvane::CCorvaneApp::StartResult::Running: return corvaneApp.Run();
    case corvane::CCorvaneApp::StartResult::SecondInstance: return 0;
    case corvane::CCorvaneApp::StartResult::Failed: break;
    }
    return 1;
}
