#pragma once

#include "omcontrols/ControlState.h"
#include "platform/Message.h"

#include <atomic>
#include <string>
#include <thread>

namespace corvane {
class Application;
}

namespace corvane::omc {

// Reads a plotter's data file (ReadPlotterDataFile) on a thread of its own,
// so that the window that wants it goes on answering meanwhile, and posts
// that window the message given once the data is ready. Ending it asks a
// read still running to stop and waits the moment that takes; a stopped
// read posts nothing. Where no thread can be started, the file is read at
// once on the calling thread.
class BackgroundPlotRead {
public:
    BackgroundPlotRead(std::string path, WindowHandle window, MessageId done);
    ~BackgroundPlotRead();
    BackgroundPlotRead(const BackgroundPlotRead&) = delete;
    BackgroundPlotRead& operator=(const BackgroundPlotRead&) = delete;

    const std::string& Path() const { return path_; }
    // Whether the data is ready; its message may still be on its way.
    bool Finished() const { return finished_.load(std::memory_order_acquire); }
    // The data read, once Finished; handed over once.
    PlotterData Take();

private:
    void Run(std::stop_token stop, Application* app, WindowHandle window, MessageId done);

    const std::string path_;
    PlotterData data_;
    std::atomic<bool> finished_{false};
    std::jthread thread_;  // last: it starts once the rest is made, and stops and joins first
};

}  // namespace corvane::omc
