/*
 * Declares, as inline constexpr ints, the dialog id and control ids of four dialogs, each group
 * headed by its dialog id. Several values also appear in SysConfigIds.h, such as 1720 for both
 * Wi-Fi channel controls, but within each dialog here every id is distinct.
 */
#pragma once

// Ids of the server settings dialog and of the advanced network, Wi-Fi,
// log level dialogs.
namespace corvane::res {

// "Email (SMTP) Settings", "FTP Server Settings", "MQTT settings".
inline constexpr int kDialogServerSettings = 468;
inline constexpr int kIdcServerName = 1424;
inline constexpr int kIdcServerPort = 1003;
inline constexpr int kIdcServerUserName = 1423;
inline constexpr int kIdcServerPassword = 1002;
inline constexpr int kIdcServerVerify = 1004;
// The four security choices take consecutive ids 1849 to 1852, in First to Fourth order.
inline constexpr int kIdcServerSecurityFirst = 1849;
inline constexpr int kIdcServerSecuritySecond = 1850;
inline constexpr int kIdcServerSecurityThird = 1851;
inline constexpr int kIdcServerSecurityFourth = 1852;
inline constexpr int kIdcServerRetries = 1957;
inline constexpr int kIdcServerMinutes = 1958;
inline constexpr int kIdcServerHeartbeat = 1963;
inline constexpr int kIdcServerDisableMqtt = 1962;
// The six label and unit statics take consecutive ids 14681 to 14686.
inline constexpr int kIdcServerUserNameLabel = 14681;
inline constexpr int kIdcServerPasswordLabel = 14682;
inline constexpr int kIdcServerVerifyLabel = 14683;
inline constexpr int kIdcServerSecurityGroup = 14684;
inline constexpr int kIdcServerHeartbeatLabel = 14685;
inline constexpr int kIdcServerHeartbeatUnits = 14686;

// "Advanced Network Settings".
inline constexpr int kDialogAdvancedNetwork = 461;
inline constexpr int kIdcAdvancedTcpPort = 1417;
inline constexpr int kIdcAdvancedHttpPort = 1201;
inline constexpr int kIdcAdvancedHttpPortLabel = 1447;
inline constexpr int kIdcAdvancedEnableHttp = 1446;
inline constexpr int kIdcAdvancedResetDefaults = 1284;

// "WiFi Mode".
inline constexpr int kDialogWiFiMode = 606;
inline constexpr int kIdcWiFiSsid = 1722;
inline constexpr int kIdcWiFiKey = 1724;
inline constexpr int kIdcWiFiChannel = 1720;
inline constexpr int kIdcWiFiTxPower = 1751;
inline constexpr int kIdcWiFiScanNumber = 1726;
inline constexpr int kIdcWiFiScanDuration = 1728;
inline constexpr int kIdcWiFiLowPower = 1712;
inline constexpr int kIdcWiFiListenInterval = 1705;
inline constexpr int kIdcWiFiReceiveAll = 1714;

// The log level dialog, captioned "Dialog".
inline constexpr int kDialogChangeLogLevel = 266;
// The log level ids are not one run: Debug is 11017, while Comms and Errors are 1015 and 1016.
inline constexpr int kIdcLogLevelComms = 1015;
inline constexpr int kIdcLogLevelDebug = 11017;
inline constexpr int kIdcLogLevelErrors = 1016;

}  // namespace corvane::res
