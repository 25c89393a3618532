#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Time Format": the three time-column choices, "Continue", "Cancel", "Help".
extern const DialogTemplate kTimeFormatDialog;

}  // namespace corvane::res
