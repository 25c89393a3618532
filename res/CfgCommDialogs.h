/*
 * Declares the communication page template defined in CfgCommDialogs.cpp.
 */
#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

extern const DialogTemplate kCfgCommPage;

}  // namespace corvane::res
