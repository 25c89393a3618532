#pragma once

namespace corvane::res {

// The trace window of the production tools: a log of time-stamped lines.
inline constexpr int kDialogDebug = 150;
inline constexpr int kIdcDebugClearTrace = 125;
inline constexpr int kIdcDebugTrace = 1005;
inline constexpr int kIdcDebugHideWindow = 1006;

}  // namespace corvane::res
