#pragma once

namespace corvane::res {

// "Time Format": the time columns of a raw ".xid" file converted into text.
inline constexpr int kDialogTimeFormat = 485;
inline constexpr int kIdcTimeFormatLocal = 1797;
inline constexpr int kIdcTimeFormatUtc = 1798;
inline constexpr int kIdcTimeFormatBoth = 1799;
inline constexpr int kIdcTimeFormatContinue = 1800;

}  // namespace corvane::res
