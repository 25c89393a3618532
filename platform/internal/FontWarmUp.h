#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace corvane::internal {

// Reads the machine's font configuration and fills the toolkit's font
// database on a thread of its own while the program starts, so the first
// window that measures text finds them ready, or nearly, instead of reading
// them itself. The configuration is read at once, beside the making of the
// GUI application and whatever the program does before its first window;
// that window waits for it (AwaitConfiguration: from then on every font the
// toolkit looks for uses it, never a second reading of its own). Once the
// application is ready the thread fills the database, which whoever asks
// the toolkit for a font meanwhile waits for. The fonts are the same. The
// destructor waits for the thread.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // The GUI application exists: the thread may fill the database once
    // the configuration is read.
    void ToolkitReady();
    // Waits until the configuration is read. Whatever first measures or
    // draws text waits here, so that the toolkit never reads the
    // configuration a second time beside the thread.
    void AwaitConfiguration();

private:
    enum class State { Waiting, Ready, Cancelled };

    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Waiting;
    bool configurationRead_ = false;
    std::thread thread_;
};

// Waits until the running application's font configuration is read; returns
// at once when it is, or when no application runs. Any thread.
void AwaitFontConfiguration();

}  // namespace corvane::internal
