#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Program USB": the three steps, the logger serial number edit, "Program
// USB Device", the note about connecting, "Close".
extern const DialogTemplate kProgramUsbDialog;

}  // namespace corvane::res
