#include "omcontrols/BackgroundPlotRead.h"

#include "omcontrols/PlotterFile.h"
#include "platform/Application.h"

#include <system_error>
#include <utility>

namespace corvane::omc {

BackgroundPlotRead::BackgroundPlotRead(std::string path, WindowHandle window, MessageId done) : path_(std::move(path))
{
    // The application outlives its windows and so this read, which ends
    // with its owner; a window gone meanwhile drops the message.
    Application* app = Application::Exists() ? &Application::Instance() : nullptr;
    try {
        thread_ = std::jthread(
            [this, app, window, done](std::stop_token stop) { Run(std::move(stop), app, window, done); });
    } catch (const std::system_error&) {
        Run({}, app, window, done);
    }
}

BackgroundPlotRead::~BackgroundPlotRead() = default;

void BackgroundPlotRead::Run(std::stop_token stop, Application* app, WindowHandle window, MessageId done)
{
    data_ = ReadPlotterDataFile(path_, kMaxPlotterFileBytes, stop);
    finished_.store(true, std::memory_order_release);
    if (app != nullptr && !stop.stop_requested())
        app->PostMessage(window, done);
}

PlotterData BackgroundPlotRead::Take()
{
    if (!Finished())
        return {};
    return std::move(data_);
}

}  // namespace corvane::omc
