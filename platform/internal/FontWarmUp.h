#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace corvane::internal {

// Reads the machine's font configuration and fills the toolkit's font
// database on a thread of its own while the program starts, so the first
// window that measures text finds them ready, or nearly, instead of reading
// them itself. The configuration is read at once, beside the making of the
// GUI application; ToolkitReady waits for it (from then on every font the
// toolkit looks for uses it, never a second reading of its own) and lets
// the thread fill the database, which whoever asks the toolkit for a font
// meanwhile waits for. The fonts are the same. The destructor waits for
// the thread.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // The GUI application exists: waits until the configuration is read,
    // then lets the thread fill the database.
    void ToolkitReady();

private:
    enum class State { Waiting, Ready, Cancelled };

    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Waiting;
    bool configurationRead_ = false;
    std::thread thread_;
};

}  // namespace corvane::internal
