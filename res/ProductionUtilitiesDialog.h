#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Production Utilities": the chooser of the production tools, opened by
// the Logger menu's item when the ShowProduction setting is on.
inline constexpr int kDialogProductionUtilities = 703;
inline constexpr int kIdcProductionProgramUsb = 2101;
inline constexpr int kIdcProductionEngineTest = 2102;
// Why Engineering Test is unavailable; empty while it is available.
inline constexpr int kIdcProductionEngineReason = 2103;

extern const DialogTemplate kProductionUtilitiesDialog;

}  // namespace corvane::res
