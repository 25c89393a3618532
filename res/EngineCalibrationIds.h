/*
 * Control ids of the Engine Calibration Page, used by its template in EngineCalibrationPage.cpp.
 */
#pragma once

namespace corvane::res {

// "Engine Calibration Page": the analog front end's gains, the DAC outputs,
// the shunts, the temperature offset and the reference measured.
inline constexpr int kDialogEngineCalibration = 140;
// 1148 is also the log id of the accuracy and miscellaneous test pages. Values repeat only between
// different dialogs; every id in this list is distinct.
inline constexpr int kIdcCalibrationLog = 1148;
inline constexpr int kIdcCalibrationRun = 1458;
// The step buttons' ids do not follow their order on the page: DAC, reference, offset and shunts
// take 1475 to 1478, while the page shows shunts, offset, then reference after DAC. Placement
// comes from the row passed to Button, not from these numbers.
inline constexpr int kIdcCalibrationDac = 1475;
inline constexpr int kIdcCalibrationShunts = 1478;
inline constexpr int kIdcCalibrationOffset = 1477;
inline constexpr int kIdcCalibrationReference = 1476;
inline constexpr int kIdcCalibrationSetDacs = 1469;
// 1036 is shared with the accuracy page's Run Single Test button and the misc page's Toggle
// Outputs button.
inline constexpr int kIdcCalibrationSend = 1036;
inline constexpr int kIdcCalibrationMeterVolts = 1258;
inline constexpr int kIdcCalibrationNullMeter = 1259;
// 1440 to 1456 are consecutive, but the page's columns and rows do not follow this sequence.
inline constexpr int kIdcCalibrationDacATestPoint = 1440;
inline constexpr int kIdcCalibrationDacATerminal = 1441;
inline constexpr int kIdcCalibrationDacBTestPoint = 1442;
inline constexpr int kIdcCalibrationDacBTerminal = 1443;
inline constexpr int kIdcCalibrationR1 = 1444;
inline constexpr int kIdcCalibrationR2 = 1445;
inline constexpr int kIdcCalibrationR3 = 1446;
inline constexpr int kIdcCalibrationOffsetValue = 1447;
inline constexpr int kIdcCalibrationReferenceValue = 1448;
inline constexpr int kIdcCalibrationOutputVolts = 1449;
inline constexpr int kIdcCalibrationLoggerTemp = 1450;
inline constexpr int kIdcCalibrationActualTemp = 1451;
inline constexpr int kIdcCalibrationLoggerReference = 1452;
inline constexpr int kIdcCalibrationLoggerCjc = 1453;
inline constexpr int kIdcCalibrationConstantsSent = 1454;
inline constexpr int kIdcCalibrationArraySent = 1455;
inline constexpr int kIdcCalibrationDacTested = 1456;

}  // namespace corvane::res
