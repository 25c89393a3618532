/*
 * Declares, as inline constexpr ints, the dialog ids of the three configuration pages and the ids
 * of their controls, grouped by page. Values repeat across pages: 1002 names both the System unit
 * ID edit and the first Front Panel interval edit. Within each page every id is distinct.
 */
#pragma once

// Dialogs and control ids of the System, Network and Front Panel pages of
// the logger configuration sheet.

namespace corvane::res {

// These are the pages' own dialog ids, passed to their DialogTemplates in SysConfigDialogs.cpp.
inline constexpr int kDialogSysConfigPage = 345;
inline constexpr int kDialogNetworkPage = 348;
inline constexpr int kDialogFrontPanelCfgPage = 600;

// "System".
inline constexpr int kIdcSysUnitId = 1002;
inline constexpr int kIdcSysUnitName = 1035;
inline constexpr int kIdcSysSerialNumber = 1003;
inline constexpr int kIdcSysBrand = 1662;
inline constexpr int kIdcSysMacAddress = 1661;
inline constexpr int kIdcSysMacAddressLabel = 1660;
inline constexpr int kIdcSysModel = 1911;
inline constexpr int kIdcSysRunAsBasic = 1947;
inline constexpr int kIdcSysThresholdLow = 1936;
inline constexpr int kIdcSysThresholdCritical = 1937;
inline constexpr int kIdcSysThresholdStop = 1938;
// OFF's id 1935 is below LOW's 1936, so the threshold ids do not follow the on-page order LOW,
// CRITICAL, STOP, OFF.
inline constexpr int kIdcSysThresholdOff = 1935;
inline constexpr int kIdcSysThresholdDefault = 1940;
inline constexpr int kIdcSysUpdateCalibration = 1759;
// The calibration ids run downward from 11066 to 11064, against the order of their rows.
inline constexpr int kIdcSysLastCalibration = 11066;
inline constexpr int kIdcSysCalibrationDue = 11065;
inline constexpr int kIdcSysCalibrationNote = 11064;

// "Network": each address has four segment edits, the most significant
// segment first.
inline constexpr int kIdcNetIpAddress1 = 1188;
inline constexpr int kIdcNetIpAddress2 = 1189;
inline constexpr int kIdcNetIpAddress3 = 1190;
inline constexpr int kIdcNetIpAddress4 = 1191;
inline constexpr int kIdcNetMask1 = 1200;
// The mask ids jump from 1200 to 1204, so adding one to the first mask id does not reach the
// others. The IP, gateway and DNS groups are each consecutive.
inline constexpr int kIdcNetMask2 = 1204;
inline constexpr int kIdcNetMask3 = 1205;
inline constexpr int kIdcNetMask4 = 1206;
inline constexpr int kIdcNetGateway1 = 1207;
inline constexpr int kIdcNetGateway2 = 1208;
inline constexpr int kIdcNetGateway3 = 1209;
inline constexpr int kIdcNetGateway4 = 1210;
inline constexpr int kIdcNetPrimaryDns1 = 1192;
inline constexpr int kIdcNetPrimaryDns2 = 1193;
inline constexpr int kIdcNetPrimaryDns3 = 1194;
inline constexpr int kIdcNetPrimaryDns4 = 1195;
inline constexpr int kIdcNetSecondaryDns1 = 1196;
inline constexpr int kIdcNetSecondaryDns2 = 1197;
inline constexpr int kIdcNetSecondaryDns3 = 1198;
inline constexpr int kIdcNetSecondaryDns4 = 1199;
// 1201 falls in the gap after kIdcNetMask1.
inline constexpr int kIdcNetDhcp = 1201;
inline constexpr int kIdcNetStandby = 1712;
inline constexpr int kIdcNetWifiGroup = 1713;
inline constexpr int kIdcNetSsidLabel = 1714;
inline constexpr int kIdcNetSsid = 1618;
inline constexpr int kIdcNetPskLabel = 1715;
inline constexpr int kIdcNetPsk = 1620;
inline constexpr int kIdcNetChannelLabel = 1716;
inline constexpr int kIdcNetChannel = 1720;
inline constexpr int kIdcNetTxPowerLabel = 1717;
inline constexpr int kIdcNetTxPower = 1682;

// "Front Panel".
inline constexpr int kIdcPanelInterval1 = 1002;
inline constexpr int kIdcPanelInterval2 = 1003;
inline constexpr int kIdcPanelInterval3 = 1004;
inline constexpr int kIdcPanelInterval4 = 1005;
inline constexpr int kIdcPanelKeySequence = 1628;
inline constexpr int kIdcPanelLockout = 1037;
inline constexpr int kIdcPanelHelpText = 1893;

}  // namespace corvane::res
