#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Miscellaneous Tests": the engineering page of the logger's outputs, LCD,
// loopbacks, memory, front panel, batteries, digital inputs and memory
// card, the boxes the technician checks for each part found working, and
// the test log.
extern const DialogTemplate kEngineMiscTestPage;

}  // namespace corvane::res
