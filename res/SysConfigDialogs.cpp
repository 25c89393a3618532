/*
 * Builds the System, Network and Front Panel pages of the configuration sheet as compile-time
 * control tables, and wraps each in a DialogTemplate at the end. Small constexpr helpers compute
 * row tops, segment positions and label widths, so repeated controls line up; each control
 * rectangle is x, y, width, height. On the Network page the standby box and the Wi-Fi group are
 * created hidden, and the two combo boxes carry no items here, since their fixed lists are in
 * SysConfigDialogs.h.
 */
#include "res/SysConfigDialogs.h"

#include "res/SysConfigIds.h"

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// The pages share the size of the sheet's Modbus page.
constexpr int kPageWidth = 540;
constexpr int kPageHeight = 472;

// System: labels and fields of the identification rows.
constexpr int kRow = 32;
// Row n's top is 12 plus 32 per row, so row 4, the MAC address, sits at 140, and each 24-high
// field leaves a gap of 8 before the next.
constexpr int Row(int n) { return 12 + n * kRow; }
// Labels sit 3 below their row and are 20 high, which centres them on the 24-high field beside
// them.
constexpr ControlTemplate Label(int id, std::string_view text, int row)
{
    return {K::Static, id, text, {12, Row(row) + 3, 112, 20}};
}
// Fields run from 130 to 314, left of the Logger Model group at 330; read-only values pass
// s::kReadOnly.
constexpr ControlTemplate Field(int id, int row, std::uint32_t style = 0)
{
    return {K::Edit, id, "", {130, Row(row), 184, 24}, style};
}

// A threshold's label and edit, side by side in the thresholds group.
constexpr int kThresholdTop = 204;
// The caller gives each label its x and width so that it ends just before its edit: LOW spans 20
// to 60 and its edit starts at 64.
constexpr ControlTemplate ThresholdLabel(std::string_view text, int x, int width)
{
    return {K::Static, kIdStatic, text, {x, kThresholdTop + 3, width, 20}};
}
constexpr ControlTemplate ThresholdEdit(int id, int x) { return {K::Edit, id, "", {x, kThresholdTop, 56, 24}}; }

constexpr std::array kSystemControls = {
    Label(kIdStatic, "Unit ID:", 0),
    Field(kIdcSysUnitId, 0),
    Label(kIdStatic, "Unit Name:", 1),
    Field(kIdcSysUnitName, 1),
    Label(kIdStatic, "Serial Number:", 2),
    Field(kIdcSysSerialNumber, 2, s::kReadOnly),
    Label(kIdStatic, "Brand:", 3),
    Field(kIdcSysBrand, 3, s::kReadOnly),
    Label(kIdcSysMacAddressLabel, "MAC address:", 4),
    Field(kIdcSysMacAddress, 4, s::kReadOnly),
    ControlTemplate{K::GroupBox, kIdStatic, "Logger Model", {330, 8, 202, 92}},
    ControlTemplate{K::Static, kIdcSysModel, "", {342, 34, 180, 20}},
    ControlTemplate{K::CheckBox, kIdcSysRunAsBasic, "Run as BASIC model", {342, 64, 180, 22}},
    ControlTemplate{K::GroupBox, kIdStatic, "Battery Discharge Thresholds (Volts)", {8, 180, 524, 98}},
    ThresholdLabel("LOW", 20, 40),
    ThresholdEdit(kIdcSysThresholdLow, 64),
    ThresholdLabel("CRITICAL", 134, 70),
    ThresholdEdit(kIdcSysThresholdCritical, 208),
    ThresholdLabel("STOP", 278, 44),
    ThresholdEdit(kIdcSysThresholdStop, 326),
    ThresholdLabel("OFF", 396, 36),
    ThresholdEdit(kIdcSysThresholdOff, 436),
    ControlTemplate{K::PushButton, kIdcSysThresholdDefault, "Default", {20, 240, 90, 28}},
    ControlTemplate{K::GroupBox, kIdStatic, "Calibration", {8, 290, 524, 170}},
    ControlTemplate{K::CheckBox, kIdcSysUpdateCalibration, "Update Calibration", {20, 312, 200, 22}},
    ControlTemplate{K::Static, kIdStatic, "Last Cal", {20, 347, 114, 20}},
    ControlTemplate{K::Edit, kIdcSysLastCalibration, "", {140, 344, 260, 24}, s::kDisabled},
    ControlTemplate{K::Static, kIdStatic, "Cal Due", {20, 381, 114, 20}},
    ControlTemplate{K::Edit, kIdcSysCalibrationDue, "", {140, 378, 260, 24}, s::kDisabled},
    ControlTemplate{K::Static, kIdStatic, "Calibration Note", {20, 415, 114, 20}},
    ControlTemplate{K::Edit, kIdcSysCalibrationNote, "", {140, 412, 380, 24}, s::kDisabled},
};

// Network: an address row of four segment edits with dots between them.
constexpr int kSegmentX = 130;
// Segments are 46 wide and start 58 apart, which leaves 12 for the dot; segment 3 spans 304 to
// 350.
constexpr int kSegmentStep = 58;
constexpr ControlTemplate Segment(int id, int y, int n)
{
    return {K::Edit, id, "", {kSegmentX + n * kSegmentStep, y, 46, 24}, s::kNumber};
}
// The dot starts 49 into segment n's step, so for n 0 it covers 179 to 185, between the first edit
// ending at 176 and the second starting at 188. Only n 0 to 2 are used, because no dot follows the
// last segment.
constexpr ControlTemplate Dot(int y, int n)
{
    return {K::Static, kIdStatic, ".", {kSegmentX + n * kSegmentStep + 49, y + 3, 6, 20}};
}
// The width is 124 minus x, so every address label ends at 124: x 12 gives 112, and the indented
// DNS labels at x 20 give 104.
constexpr ControlTemplate AddressLabel(std::string_view text, int x, int y)
{
    return {K::Static, kIdStatic, text, {x, y + 3, 124 - x, 20}};
}

// The address rows at 44, 76 and 108 step by 32, and the DNS rows at 166 and 200 sit inside the
// DNS group.
constexpr std::array kNetworkControls = {
    ControlTemplate{K::CheckBox, kIdcNetDhcp, "DHCP", {12, 12, 200, 22}},
    AddressLabel("IP address", 12, 44),
    Segment(kIdcNetIpAddress1, 44, 0),
    Dot(44, 0),
    Segment(kIdcNetIpAddress2, 44, 1),
    Dot(44, 1),
    Segment(kIdcNetIpAddress3, 44, 2),
    Dot(44, 2),
    Segment(kIdcNetIpAddress4, 44, 3),
    AddressLabel("Subnet mask", 12, 76),
    Segment(kIdcNetMask1, 76, 0),
    Dot(76, 0),
    Segment(kIdcNetMask2, 76, 1),
    Dot(76, 1),
    Segment(kIdcNetMask3, 76, 2),
    Dot(76, 2),
    Segment(kIdcNetMask4, 76, 3),
    AddressLabel("Gateway", 12, 108),
    Segment(kIdcNetGateway1, 108, 0),
    Dot(108, 0),
    Segment(kIdcNetGateway2, 108, 1),
    Dot(108, 1),
    Segment(kIdcNetGateway3, 108, 2),
    Dot(108, 2),
    Segment(kIdcNetGateway4, 108, 3),
    ControlTemplate{K::GroupBox, kIdStatic, "DNS", {8, 142, 374, 94}},
    AddressLabel("Primary", 20, 166),
    Segment(kIdcNetPrimaryDns1, 166, 0),
    Dot(166, 0),
    Segment(kIdcNetPrimaryDns2, 166, 1),
    Dot(166, 1),
    Segment(kIdcNetPrimaryDns3, 166, 2),
    Dot(166, 2),
    Segment(kIdcNetPrimaryDns4, 166, 3),
    AddressLabel("Secondary", 20, 200),
    Segment(kIdcNetSecondaryDns1, 200, 0),
    Dot(200, 0),
    Segment(kIdcNetSecondaryDns2, 200, 1),
    Dot(200, 1),
    Segment(kIdcNetSecondaryDns3, 200, 2),
    Dot(200, 2),
    Segment(kIdcNetSecondaryDns4, 200, 3),
    ControlTemplate{K::CheckBox, kIdcNetStandby, "Enable Standby Power Mode", {12, 248, 300, 22}, s::kHidden},
    ControlTemplate{K::GroupBox, kIdcNetWifiGroup, "WiFi  (WPA2-PSK)", {8, 280, 524, 140}, s::kHidden},
    ControlTemplate{K::Static, kIdcNetSsidLabel, "SSID", {20, 307, 80, 20}, s::kHidden},
    ControlTemplate{K::Edit, kIdcNetSsid, "", {110, 304, 300, 24}, s::kHidden},
    ControlTemplate{K::Static, kIdcNetPskLabel, "PSK", {20, 341, 80, 20}, s::kHidden},
    ControlTemplate{K::Edit, kIdcNetPsk, "", {110, 338, 300, 24}, s::kHidden},
    ControlTemplate{K::Static, kIdcNetChannelLabel, "Channel", {20, 375, 80, 20}, s::kHidden},
    ControlTemplate{K::ComboBox, kIdcNetChannel, "", {110, 372, 150, 24}, s::kDropDownList | s::kHidden},
    ControlTemplate{K::Static, kIdcNetTxPowerLabel, "TX Power", {280, 375, 80, 20}, s::kHidden},
    ControlTemplate{K::ComboBox, kIdcNetTxPower, "", {366, 372, 150, 24}, s::kDropDownList | s::kHidden},
};

// The interval edits accept numbers only and step 80 apart from x 24. The lockout check box is 44
// high with s::kMultiLine, so its two-line caption fits.
constexpr std::array kFrontPanelControls = {
    ControlTemplate{K::GroupBox, kIdStatic, "Probe/Message Auto-Sequence Intervals", {8, 8, 524, 70}},
    ControlTemplate{K::Edit, kIdcPanelInterval1, "", {24, 38, 60, 24}, s::kNumber},
    ControlTemplate{K::Edit, kIdcPanelInterval2, "", {104, 38, 60, 24}, s::kNumber},
    ControlTemplate{K::Edit, kIdcPanelInterval3, "", {184, 38, 60, 24}, s::kNumber},
    ControlTemplate{K::Edit, kIdcPanelInterval4, "", {264, 38, 60, 24}, s::kNumber},
    ControlTemplate{K::Static, kIdStatic, "Key Sequence", {12, 101, 112, 20}},
    ControlTemplate{K::Edit, kIdcPanelKeySequence, "", {130, 98, 100, 24}},
    ControlTemplate{K::Static, kIdcPanelHelpText, kFrontPanelHelpText, {12, 134, 516, 124}},
    ControlTemplate{
        K::CheckBox, kIdcPanelLockout, "Allow front panel lockout\nin Program Nets", {12, 270, 300, 44}, s::kMultiLine},
};

}  // namespace

// All three pages use 540 by 472, and every control ends inside that: the lowest, the calibration
// group, ends at 460.
const DialogTemplate kSysConfigPage{kDialogSysConfigPage, "System", kPageWidth, kPageHeight, kSystemControls};
const DialogTemplate kNetworkPage{kDialogNetworkPage, "Network", kPageWidth, kPageHeight, kNetworkControls};
const DialogTemplate kFrontPanelCfgPage{
    kDialogFrontPanelCfgPage, "Front Panel", kPageWidth, kPageHeight, kFrontPanelControls};

}  // namespace corvane::res
