#pragma once

#include "platform/DialogTemplate.h"

namespace corvane::res {

// "Custom Web Page": the web icon's dialog.
inline constexpr int kDialogWeb = 153;
inline constexpr int kIdcWebPageFile = 825;
inline constexpr int kIdcWebBackground = 826;
inline constexpr int kIdcWebComponents = 1347;
inline constexpr int kIdcWebModified = 1392;
inline constexpr int kIdcWebPageName = 1536;
inline constexpr int kIdcWebDesign = 3;

extern const DialogTemplate kWebDialog;

}  // namespace corvane::res
