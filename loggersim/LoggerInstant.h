#pragma once

#include <cstdint>

namespace corvane {

// The 5 ms ticks of a second, the sub-second count the logger's time
// stamps and real-time messages carry.
constexpr std::uint16_t kLoggerTicksPerSecond = 200;

// A moment on a clock: seconds since 1970 UTC and the 5 ms ticks past them
// (0 to 199).
struct LoggerInstant {
    std::int64_t seconds = 0;
    std::uint16_t ticks = 0;

    bool operator==(const LoggerInstant&) const = default;
};

}  // namespace corvane
