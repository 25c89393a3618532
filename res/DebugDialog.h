#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Dialog": the trace window, a read-only log with "Clear Trace" and
// "Hide Window" below it.
extern const DialogTemplate kDebugDialog;

}  // namespace corvane::res
