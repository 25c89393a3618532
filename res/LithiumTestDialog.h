#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Lithium Test Dialog": the logger's lithium battery state ("Good" or
// "Low") beside its label, then "OK" and "Cancel".
extern const DialogTemplate kLithiumTestDialog;

}  // namespace corvane::res
