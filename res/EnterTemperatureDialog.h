#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Enter Temperature": the actual temperature in degrees Celsius, OK and
// Cancel.
extern const DialogTemplate kEnterTemperatureDialog;

}  // namespace corvane::res
