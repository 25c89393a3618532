#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Frequency Test": the running log of the frequency inputs' test, then
// "OK" and "Cancel".
extern const DialogTemplate kFrequencyTestDialog;

}  // namespace corvane::res
