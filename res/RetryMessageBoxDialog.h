#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Production Test": a message, then "OK", "Retry" and "Cancel"; its caller
// gives the caption and the message at run time.
extern const DialogTemplate kRetryMessageBoxDialog;

}  // namespace corvane::res
