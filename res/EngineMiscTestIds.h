#pragma once

namespace corvane::res {

// The frequency test of the logger's four frequency inputs against the bench
// meter; its log is the engineering pages' log control (1148).
inline constexpr int kDialogFrequencyTest = 538;
inline constexpr int kIdcFrequencyTestLog = 1148;

// The lithium battery state of a logger, polled while the dialog is open.
inline constexpr int kDialogLithiumTest = 504;
inline constexpr int kIdcLithiumState = 1001;

// The engineering test page of the logger's miscellaneous hardware: its
// tests' buttons and the boxes the technician checks for each part found
// working; its log is the engineering pages' log control (1148).
inline constexpr int kDialogEngineMiscTestPage = 501;
inline constexpr int kIdcMiscToggleOutputs = 1036;
inline constexpr int kIdcMiscLcdTest = 1039;
inline constexpr int kIdcMiscLoopbackTest = 1256;
inline constexpr int kIdcMiscMemoryTest = 1257;
inline constexpr int kIdcMiscFrontPanelTest = 1258;
inline constexpr int kIdcMiscVBattTest = 1481;
inline constexpr int kIdcMiscLithiumTest = 1482;
inline constexpr int kIdcMiscCardTest = 1483;
inline constexpr int kIdcMiscDigitalInputsTest = 1484;
inline constexpr int kIdcMiscConfirmedGroup = 1489;
inline constexpr int kIdcMiscVBattOk = 1490;
inline constexpr int kIdcMiscDigitalInputsOk = 1491;
inline constexpr int kIdcMiscEthernetOk = 1492;
inline constexpr int kIdcMiscLithiumOk = 1493;
inline constexpr int kIdcMiscOutputsOk = 1494;
inline constexpr int kIdcMiscLcdOk = 1495;
inline constexpr int kIdcMiscMemoryOk = 1496;
inline constexpr int kIdcMiscPortsOk = 1497;
inline constexpr int kIdcMiscFrontPanelOk = 1498;
inline constexpr int kIdcMiscCardOk = 1499;
inline constexpr int kIdcMiscTevlinkOk = 1500;
inline constexpr int kIdcMiscLog = 1148;

}  // namespace corvane::res
