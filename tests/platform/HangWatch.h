#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

namespace corvane::test {

// Watches a piece of a test that could loop for good (a paint, a read)
// from a thread of its own: when the watch is not ended within the bound,
// it names what it watched and ends the test program with a failure, so
// the test fails rather than hangs. The bound is generous, well above what
// the work takes under the sanitizers; the watch ends when it goes out of
// scope.
class HangWatch {
public:
    HangWatch(std::string what, std::chrono::seconds bound)
        : what_(std::move(what)), thread_([this, bound](std::stop_token stop) { Watch(stop, bound); })
    {}
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

private:
    void Watch(std::stop_token stop, std::chrono::seconds bound)
    {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // Only the watch's end (a stop asked for) wakes it before the bound.
        (void)wake.wait_for(lock, stop, bound, [] { return false; });
        if (stop.stop_requested())
            return;
        std::fprintf(
            stderr, "\nFAILED: %s did not end within %lld s\n", what_.c_str(), static_cast<long long>(bound.count()));
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    const std::string what_;
    std::jthread thread_;  // last: asked to stop and joined first
};

}  // namespace corvane::test
