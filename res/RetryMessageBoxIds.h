#pragma once

namespace corvane::res {

// "Production Test": the message box of the engineering test pages, with OK,
// Cancel and, when asked for, Retry (kIdRetry).
inline constexpr int kDialogRetryMessageBox = 540;
inline constexpr int kIdcRetryMessageBoxText = 1519;

}  // namespace corvane::res
