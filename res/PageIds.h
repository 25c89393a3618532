#pragma once

// Dialogs and control ids of the page designer's page size, background
// image and security dialogs, and of the data file plotter.

namespace corvane::res {

inline constexpr int kDialogCustomPageSetup = 386;
inline constexpr int kDialogBackgroundSetup = 387;
inline constexpr int kDialogSecuritySetup = 388;
inline constexpr int kDialogPlotter = 395;

// "Page Size": the size buttons are one radio group in this order, Custom last.
inline constexpr int kIdcPageSizeVga = 1234;
inline constexpr int kIdcPageSize800 = 1235;
inline constexpr int kIdcPageSize1024 = 1236;
inline constexpr int kIdcPageSize1280 = 1237;
inline constexpr int kIdcPageSizeCustom = 1238;
inline constexpr int kIdcPageWidth = 1003;
inline constexpr int kIdcPageHeight = 1002;

// "Insert Background Image".
inline constexpr int kIdcBackgroundEnabled = 1305;
inline constexpr int kIdcBackgroundPath = 1306;
inline constexpr int kIdcBackgroundPreview = 1307;
inline constexpr int kIdcBackgroundStretch = 1308;
inline constexpr int kIdcBackgroundHint = 1309;
inline constexpr int kIdcBackgroundBrowse = 5;

// "Web Page Security": the levels none, Low, Medium and High in this order.
inline constexpr int kIdcSecurityNone = 1234;
inline constexpr int kIdcSecurityLow = 1235;
inline constexpr int kIdcSecurityMedium = 1236;
inline constexpr int kIdcSecurityHigh = 1237;

}  // namespace corvane::res
