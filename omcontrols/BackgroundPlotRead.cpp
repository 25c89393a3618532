#include "omcontrols/BackgroundPlotRead.h"

#include "omcontrols/PlotterFile.h"
#include "platform/Application.h"

#include <system_error>
#include <utility>

namespace corvane::omc {

BackgroundPlotRead::BackgroundPlotRead(std::string path, WindowHandle window, MessageId done) : path_(std::move(path))
{
    try {
        thread_ = std::jthread([this, window, done](std::stop_token stop) { Run(std::move(stop), window, done); });
    } catch (const std::system_error&) {
        Run({}, window, done);
    }
}

BackgroundPlotRead::~BackgroundPlotRead() = default;

void BackgroundPlotRead::Run(std::stop_token stop, WindowHandle window, MessageId done)
{
    data_ = ReadPlotterDataFile(path_, kMaxPlotterFileBytes, stop);
    finished_.store(true, std::memory_order_release);
    // The owner outlives the thread, and the application its windows; a
    // window gone meanwhile drops the message.
    if (!stop.stop_requested())
        Application::Instance().PostMessage(window, done);
}

PlotterData BackgroundPlotRead::Take()
{
    if (!Finished())
        return {};
    return std::move(data_);
}

}  // namespace corvane::omc
