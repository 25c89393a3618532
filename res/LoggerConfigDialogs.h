#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Logger Configuration".
extern const DialogTemplate kLoggerConfigDialog;

}  // namespace corvane::res
