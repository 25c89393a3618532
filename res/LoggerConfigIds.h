#pragma once

namespace corvane::res {

// The "Logger Configuration" dialog and its controls: the sheet's place,
// the progress display shown while items are read or written, and "Send
// to Logger".
inline constexpr int kDialogLoggerConfig = 355;
inline constexpr int kIdcLoggerConfigSheetFrame = 1212;
inline constexpr int kIdcLoggerConfigWait = 1412;
inline constexpr int kIdcLoggerConfigProgress = 1350;
inline constexpr int kIdcLoggerConfigSend = 6;

}  // namespace corvane::res
