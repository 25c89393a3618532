#pragma once

#include "platform/Message.h"

#include <string>

namespace corvane {

// The MQTT heartbeat, in minutes, is 1 to 60.
inline constexpr int kMinHeartbeatMinutes = 1;
inline constexpr int kMaxHeartbeatMinutes = 60;

struct HeartbeatCorrection {
    int minutes = 0;
    // What the user is told when the value was out of range; empty otherwise.
    std::string notice;
};

// The heartbeat brought into its range, with the notice that says so.
HeartbeatCorrection CorrectHeartbeat(int minutes);

// The heartbeat brought into its range; an out-of-range value is told to
// the user in a box over owner. Needs the running Application.
int CheckHeartbeat(int minutes, WindowHandle owner);

}  // namespace corvane
