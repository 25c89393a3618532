#pragma once

namespace corvane::res {

// "Engine Accuracy Test Page": the analog inputs checked against the bench
// meter, range by range.
inline constexpr int kDialogEngineAccuracyTest = 492;
inline constexpr int kIdcAccuracyLog = 1148;
inline constexpr int kIdcAccuracySingleRange = 1517;
inline constexpr int kIdcAccuracySingleInput = 1002;
inline constexpr int kIdcAccuracyTestPositive = 1461;
inline constexpr int kIdcAccuracyTestNegative = 1037;
inline constexpr int kIdcAccuracyTestThreeVolt = 1038;
inline constexpr int kIdcAccuracyRunSingle = 1036;
inline constexpr int kIdcAccuracyClearLog = 1256;
inline constexpr int kIdcAccuracyInputsTested = 1483;
inline constexpr int kIdcAccuracyThreeVoltTested = 1484;

}  // namespace corvane::res
