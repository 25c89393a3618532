/*
 * Lays out four settings dialogs as constant tables of ControlTemplate entries. Each entry gives a
 * control kind, an id, its text, a rectangle of x, y, width and height, and optional control_style
 * flags joined with |. Each table is bound to one exported DialogTemplate at the end of the file,
 * together with its dialog id, caption and overall width and height. Labels, groups and a
 * separator without a named id use -1. In the server layout the four MQTT controls start with
 * kHidden, so the mail and file transfer rows are the visible set as laid out.
 */
#include "res/ServerSettingsDialogs.h"

#include "res/ServerSettingsIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// One layout for the three kinds of server: the user name, passwords and
// security choice are for mail and file transfer, the heartbeat and the
// MQTT switch (over the same rows) for MQTT; the dialog shows one set.
// The security buttons are labelled by the dialog.
constexpr std::array kServerSettingsControls = {
    ControlTemplate{K::Static, -1, "Server Name:", {16, 20, 120, 20}},
    ControlTemplate{K::Edit, kIdcServerName, "", {140, 16, 268, 24}},
    ControlTemplate{K::Static, -1, "Server Port:", {16, 52, 120, 20}},
    ControlTemplate{K::Edit, kIdcServerPort, "", {140, 48, 90, 24}, s::kNumber},
    ControlTemplate{K::Static, kIdcServerUserNameLabel, "User Name:", {16, 84, 120, 20}},
    ControlTemplate{K::Edit, kIdcServerUserName, "", {140, 80, 268, 24}},
    ControlTemplate{K::Static, kIdcServerPasswordLabel, "Password:", {16, 116, 120, 20}},
    ControlTemplate{K::Edit, kIdcServerPassword, "", {140, 112, 268, 24}, s::kPassword},
    ControlTemplate{K::Static, kIdcServerVerifyLabel, "Verify:", {16, 148, 120, 20}},
    ControlTemplate{K::Edit, kIdcServerVerify, "", {140, 144, 268, 24}, s::kPassword},
    ControlTemplate{K::Static, kIdcServerHeartbeatLabel, "MQTT Heartbeat:", {16, 84, 120, 20}, s::kHidden},
    ControlTemplate{K::Edit, kIdcServerHeartbeat, "", {140, 80, 60, 24}, s::kNumber | s::kHidden},
    ControlTemplate{K::Static, kIdcServerHeartbeatUnits, "minutes (1 - 60)", {208, 84, 200, 20}, s::kHidden},
    ControlTemplate{K::CheckBox, kIdcServerDisableMqtt, "Disable MQTT (See Help!)", {16, 116, 300, 22}, s::kHidden},
    ControlTemplate{K::GroupBox, kIdcServerSecurityGroup, "Security", {16, 178, 392, 58}},
    ControlTemplate{K::RadioButton, kIdcServerSecurityFirst, "", {28, 202, 92, 22}, s::kGroup},
    ControlTemplate{K::RadioButton, kIdcServerSecuritySecond, "", {122, 202, 92, 22}},
    ControlTemplate{K::RadioButton, kIdcServerSecurityThird, "", {216, 202, 92, 22}},
    ControlTemplate{K::RadioButton, kIdcServerSecurityFourth, "", {310, 202, 92, 22}},
    ControlTemplate{K::GroupBox, -1, "Retry Parameters", {16, 246, 392, 62}},
    ControlTemplate{K::Static, -1, "Number of Retries", {28, 274, 130, 20}},
    ControlTemplate{K::Edit, kIdcServerRetries, "", {160, 270, 44, 24}, s::kNumber},
    ControlTemplate{K::Static, -1, "Minutes Between", {220, 274, 130, 20}},
    ControlTemplate{K::Edit, kIdcServerMinutes, "", {352, 270, 44, 24}, s::kNumber},
    ControlTemplate{K::PushButton, kIdOk, "OK", {112, 322, 88, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {216, 322, 88, 28}},
    ControlTemplate{K::PushButton, kIdHelp, "Help", {320, 322, 88, 28}},
};

// Reset to Defaults sits at x 240, clear of the port fields that end at 130 + 90 = 220. The
// untitled group box, 2 high, draws a horizontal rule at y 120, between the checkbox (which ends
// at 106) and the buttons at 134. The buttons are 88 wide and 100 apart, and they end at 380, the
// rule's right edge.
constexpr std::array kAdvancedNetworkControls = {
    ControlTemplate{K::Static, -1, "TCP Port", {16, 20, 110, 20}},
    ControlTemplate{K::Edit, kIdcAdvancedTcpPort, "", {130, 16, 90, 24}, s::kNumber},
    ControlTemplate{K::Static, kIdcAdvancedHttpPortLabel, "HTTP Port", {16, 52, 110, 20}},
    ControlTemplate{K::Edit, kIdcAdvancedHttpPort, "", {130, 48, 90, 24}, s::kNumber},
    ControlTemplate{K::CheckBox, kIdcAdvancedEnableHttp, "Enable HTTP (Web) Server", {16, 84, 240, 22}},
    ControlTemplate{K::PushButton, kIdcAdvancedResetDefaults, "Reset to Defaults", {240, 16, 140, 28}},
    ControlTemplate{K::GroupBox, -1, "", {16, 120, 364, 2}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {92, 134, 88, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {192, 134, 88, 28}},
    ControlTemplate{K::PushButton, kIdHelp, "Help", {292, 134, 88, 28}},
};

// The three lists carry no entries. "Low-power Mode" sits on its group's
// title line.
constexpr std::array kWiFiModeControls = {
    ControlTemplate{K::Static, -1, "Service Selection ID", {16, 20, 150, 20}},
    ControlTemplate{K::Edit, kIdcWiFiSsid, "", {170, 16, 250, 24}},
    ControlTemplate{K::Static, -1, "Private Shared Key", {16, 52, 150, 20}},
    ControlTemplate{K::Edit, kIdcWiFiKey, "", {170, 48, 250, 24}},
    ControlTemplate{K::GroupBox, -1, "WiFi", {16, 84, 196, 94}},
    ControlTemplate{K::Static, -1, "Channel", {28, 110, 70, 20}},
    ControlTemplate{K::ComboBox, kIdcWiFiChannel, "", {104, 106, 96, 24}},
    ControlTemplate{K::Static, -1, "Tx Power", {28, 142, 70, 20}},
    ControlTemplate{K::ComboBox, kIdcWiFiTxPower, "", {104, 138, 96, 24}},
    ControlTemplate{K::GroupBox, -1, "SSID Scan", {224, 84, 196, 94}},
    ControlTemplate{K::Static, -1, "Number", {236, 110, 100, 20}},
    ControlTemplate{K::Edit, kIdcWiFiScanNumber, "", {340, 106, 68, 24}, s::kNumber},
    ControlTemplate{K::Static, -1, "Duration (ms)", {236, 142, 100, 20}},
    ControlTemplate{K::Edit, kIdcWiFiScanDuration, "", {340, 138, 68, 24}, s::kNumber},
    ControlTemplate{K::GroupBox, -1, "Low-power mode", {16, 190, 404, 94}},
    ControlTemplate{K::CheckBox, kIdcWiFiLowPower, "Low-power Mode", {150, 186, 150, 22}},
    ControlTemplate{K::Static, -1, "Listen Interval", {28, 216, 110, 20}},
    ControlTemplate{K::ComboBox, kIdcWiFiListenInterval, "", {144, 212, 96, 24}, s::kDropDownList},
    ControlTemplate{K::Static, -1, "Broadcasts", {28, 250, 110, 20}},
    ControlTemplate{K::CheckBox, kIdcWiFiReceiveAll, "Receive All", {144, 248, 150, 22}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {232, 298, 88, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {332, 298, 88, 28}},
};

// The three checkboxes are stacked 30 apart at x 24. OK and Cancel form a column at x 180, right
// of the checkboxes' 164 right edge, instead of a bottom row.
constexpr std::array kChangeLogLevelControls = {
    ControlTemplate{K::CheckBox, kIdcLogLevelComms, "Comms", {24, 20, 140, 22}},
    ControlTemplate{K::CheckBox, kIdcLogLevelDebug, "Debug", {24, 50, 140, 22}},
    ControlTemplate{K::CheckBox, kIdcLogLevelErrors, "Errors", {24, 80, 140, 22}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {180, 18, 88, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {180, 54, 88, 28}},
};

}  // namespace

// Width 424 leaves a 16 margin past the widest fields (140 + 268 = 408), matching the left inset,
// and height 364 leaves 14 below the buttons that end at 350. The caption names mail, though the
// table serves all three kinds.
const DialogTemplate kServerSettingsDialog{
    kDialogServerSettings, "Email (SMTP) Settings", 424, 364, kServerSettingsControls};
// Width 396 leaves 16 beyond the Help button's right edge at 380, and height 176 leaves 14 below
// the buttons that end at 162.
const DialogTemplate kAdvancedNetworkDialog{
    kDialogAdvancedNetwork, "Advanced Network Settings", 396, 176, kAdvancedNetworkControls};
// The widest rows end at 420, so width 436 keeps a 16 margin; the buttons end at 326, 14 above the
// height of 340.
const DialogTemplate kWiFiModeDialog{kDialogWiFiMode, "WiFi Mode", 436, 340, kWiFiModeControls};
// The caption is the literal "Dialog". Width 284 and height 118 leave 16 past the buttons' right
// edge (268) and below the last checkbox (102).
const DialogTemplate kChangeLogLevelDialog{kDialogChangeLogLevel, "Dialog", 284, 118, kChangeLogLevelControls};

}  // namespace corvane::res
