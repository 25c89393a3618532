#pragma once

#include "platform/Message.h"

namespace corvane {

// The heartbeat brought into its range (CheckHeartbeat of CommPageRules.h);
// an out-of-range value is told to the user in a box over owner. Needs the
// running Application.
int CheckHeartbeat(int minutes, WindowHandle owner);

}  // namespace corvane
