/*
 * Builds two dialog templates at compile time: the "Logger Status" sheet and the small "Enable
 * Logger" prompt. Small constexpr helpers turn a row or flag index into a pixel rectangle, so the
 * status table lists only ids, texts and indexes. The left column's rows, the two flag groups and
 * the message list are placed from shared constants. The dialog's own width and height are derived
 * from the right column and the button row, so changing one constant moves everything placed after
 * it.
 */
#include "res/LoggerStatusDialogs.h"

#include "res/LoggerStatusIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// The logger's values in a column on the left; on the right the two groups
// of flags, each in two columns, and the runtime messages under them, so
// that the dialog fits a screen 600 pixels high.
constexpr int kLabelX = 12;
// Fields start 4 pixels past the 150-wide labels (12 + 150 = 162) and end at 166 + 240 = 406,
// leaving 14 pixels before the right column at 420.
constexpr int kFieldX = 166;
constexpr int kFieldWidth = 240;
constexpr int kRow = 26;
// Top of value row n: row 0 is at 12, and row 17 is at 12 + 17 * 26 = 454.
constexpr int Row(int n) { return 12 + n * kRow; }

// Labels are 20 high and start 3 pixels below their row, so they sit inside the 24-high field
// beside them.
constexpr ControlTemplate Label(int id, std::string_view text, int row)
{
    return {K::Static, id, text, {kLabelX, Row(row) + 3, 150, 20}};
}
// Every field is read-only, and style only adds flags to that; no row in the table passes one.
constexpr ControlTemplate Field(int id, int row, std::uint32_t style = 0)
{
    return {K::Edit, id, "", {kFieldX, Row(row), kFieldWidth, 24}, s::kReadOnly | style};
}

constexpr int kRightX = 420;
constexpr int kRightWidth = 560;
// The right column spans 420..980. A flag is 12 narrower than its 268-wide column, which leaves a
// gap before the next column.
constexpr int kFlagColumnWidth = 268;
constexpr int kFlagPitch = 24;
// Height of a group box: 24 for its caption, one pitch per row and 6 below the last; 4 rows give
// 24 + 96 + 6 = 126.
constexpr int GroupHeight(int rows) { return 24 + rows * kFlagPitch + 6; }
constexpr int kSystemTop = 12;
constexpr int kSystemRows = 4;
// The session group starts 8 pixels under the system group: 12 + 126 + 8 = 146.
constexpr int kSessionTop = kSystemTop + GroupHeight(kSystemRows) + 8;
constexpr int kSessionRows = 5;
// Flag n of a group, its columns filled top to bottom.
constexpr ControlTemplate Flag(int id, std::string_view text, int top, int rows, int n)
{
    // n / rows picks the column and n % rows the row. With 4 rows, system flag 6 lands in column
    // 1, row 2, at x = 432 + 268 = 700 and y = 12 + 24 + 48 = 84. A third column would start at
    // 968 and run past the group's right edge at 980, so a group holds at most 2 * rows flags.
    return {K::CheckBox, id, text,
        {kRightX + 12 + (n / rows) * kFlagColumnWidth, top + 24 + (n % rows) * kFlagPitch, kFlagColumnWidth - 12, 22}};
}
constexpr ControlTemplate SystemFlag(int id, std::string_view text, int n)
{
    return Flag(id, text, kSystemTop, kSystemRows, n);
}
constexpr ControlTemplate SessionFlag(int id, std::string_view text, int n)
{
    return Flag(id, text, kSessionTop, kSessionRows, n);
}
// The five-row session group is 150 high, so the label falls at 146 + 150 + 10 = 306 and the list
// starts at 328.
constexpr int kMessagesLabelTop = kSessionTop + GroupHeight(kSessionRows) + 10;
constexpr int kMessagesTop = kMessagesLabelTop + 22;
// The list ends with the last value on the left; the buttons lie under it.
constexpr int kMessagesBottom = Row(17) + 24;
// Row 17 ends at 454 + 24 = 478, so the list is 478 - 328 = 150 high and the buttons start at 490.
constexpr int kButtonTop = kMessagesBottom + 12;

// The two signal rows' labels carry their own ids rather than kIdStatic, so code can reach them by
// id; every other label shares kIdStatic.
constexpr std::array kStatusControls = {
    Label(kIdStatic, "Unit Name", 0),
    Field(kIdcStatusUnitName, 0),
    Label(kIdStatic, "Unit ID", 1),
    Field(kIdcStatusUnitId, 1),
    Label(kIdStatic, "Firmware Version", 2),
    Field(kIdcStatusFirmware, 2),
    Label(kIdStatic, "Logger Time", 3),
    Field(kIdcStatusLoggerTime, 3),
    Label(kIdStatic, "Time Rule", 4),
    Field(kIdcStatusTimeRule, 4),
    Label(kIdStatic, "UTC Offset", 5),
    Field(kIdcStatusUtcOffset, 5),
    Label(kIdStatic, "Logger Mode", 6),
    Field(kIdcStatusMode, 6),
    Label(kIdStatic, "Program Net Name", 7),
    Field(kIdcStatusNetName, 7),
    Label(kIdStatic, "Program Description", 8),
    Field(kIdcStatusNetDescription, 8),
    Label(kIdStatic, "Log Memory Size", 9),
    Field(kIdcStatusMemorySize, 9),
    Label(kIdStatic, "Log Memory Used", 10),
    Field(kIdcStatusMemoryUsed, 10),
    Label(kIdStatic, "Net Memory Used", 11),
    Field(kIdcStatusNetMemory, 11),
    Label(kIdStatic, "Ext. Supply Volts", 12),
    Field(kIdcStatusSupplyVolts, 12),
    Label(kIdStatic, "Int. Battery Volts", 13),
    Field(kIdcStatusBatteryVolts, 13),
    Label(kIdStatic, "Clock Battery Volts", 14),
    Field(kIdcStatusClockBattery, 14),
    Label(kIdStatic, "Logger Temp", 15),
    Field(kIdcStatusTemperature, 15),
    Label(kIdcStatusSignal1Label, "Signal Strength", 16),
    Field(kIdcStatusSignal1, 16),
    Label(kIdcStatusSignal2Label, "Signal Quality", 17),
    Field(kIdcStatusSignal2, 17),
    ControlTemplate{K::GroupBox, kIdStatic, "System errors/warnings (Read only)",
        {kRightX, kSystemTop, kRightWidth, GroupHeight(kSystemRows)}},
    SystemFlag(kIdcFlagBatteryCritical, "Main battery is critically low", 0),
    SystemFlag(kIdcFlagBatteryLow, "Main battery is low", 1),
    SystemFlag(kIdcFlagClockCritical, "RTC battery is critically low", 2),
    SystemFlag(kIdcFlagClockLow, "RTC battery is low", 3),
    SystemFlag(kIdcFlagMemoryError, "Log memory error", 4),
    SystemFlag(kIdcFlagNetInitError, "Error when initializing program net", 5),
    SystemFlag(kIdcFlagNoNet, "No program net is loaded", 6),
    ControlTemplate{K::GroupBox, kIdStatic, "Logging session errors/warnings (Click to clear)",
        {kRightX, kSessionTop, kRightWidth, GroupHeight(kSessionRows)}},
    SessionFlag(kIdcFlagBatteryOverload, "Session halted by battery overload", 0),
    SessionFlag(kIdcFlagLowBatteryHalt, "Session halted by Low battery", 1),
    SessionFlag(kIdcFlagFatalReset, "Logger was reset by fatal error", 2),
    SessionFlag(kIdcFlagWatchdog, "Watchdog was triggered", 3),
    SessionFlag(kIdcFlagUserReset, "Logger was reset by user", 4),
    SessionFlag(kIdcFlagPowerFailed, "External power failed", 5),
    SessionFlag(kIdcFlagBusError, "Tevlink error during net scan", 6),
    SessionFlag(kIdcFlagIconError, "Icon error during net scan", 7),
    SessionFlag(kIdcFlagBehindSchedule, "Net scan is behind schedule", 8),
    ControlTemplate{K::Static, kIdStatic, "Runtime Messages", {kRightX, kMessagesLabelTop, 200, 20}},
    ControlTemplate{
        K::ListBox, kIdcStatusMessages, "", {kRightX, kMessagesTop, kRightWidth, kMessagesBottom - kMessagesTop}},
    ControlTemplate{K::PushButton, kIdcStatusRefresh, "Refresh", {kRightX + kRightWidth - 184, kButtonTop, 88, 28}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {kRightX + kRightWidth - 88, kButtonTop, 88, 28}, s::kDefault},
};

// Three buttons, 140, 140 and 100 wide and 8 pixels apart (12..152, 160..300, 308..408), span the
// 396-wide text above them.
constexpr std::array kEnableControls = {
    ControlTemplate{K::Edit, kIdcEnableMemoryText, "", {12, 12, 396, 84}, s::kReadOnly | s::kMultiLine},
    ControlTemplate{K::PushButton, kIdcEnableAppend, "Enable and Append", {12, 110, 140, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdcEnableErase, "Erase and Enable", {160, 110, 140, 28}},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {308, 110, 100, 28}},
};

}  // namespace

// The size follows the layout: 420 + 560 + 12 = 992 wide and 490 + 28 + 12 = 530 high, a 12-pixel
// margin after the right column and after the button row.
const DialogTemplate kLoggerStatusDialog{
    kDialogLoggerStatus, "Logger Status", kRightX + kRightWidth + 12, kButtonTop + 28 + 12, kStatusControls};
const DialogTemplate kEnableIntMemDialog{kDialogEnableIntMem, "Enable Logger", 420, 150, kEnableControls};

}  // namespace corvane::res
