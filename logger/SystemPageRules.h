#pragma once

#include "shell/SettingProblem.h"

#include <array>
#include <string>
#include <vector>

namespace corvane {

// The rules of the System page of the configuration sheet, apart from its
// window.

// The battery thresholds stay within what the logger's internal supply can
// be: a cell of 3 to 4 volts, never below 2.0 V nor above 4.5 V.
constexpr double kLowestThresholdVolts = 2.0;
constexpr double kHighestThresholdVolts = 4.5;

// The page's boxes as the user left them.
struct SystemPageEntries {
    std::string unitName;
    // LOW, CRITICAL, STOP, OFF.
    std::array<std::string, 4> thresholds;
};

// Every problem of the page, in page order, each naming its field and rule
// (fields are the page's control ids): an empty Unit Name; a threshold that
// is not a number of volts within the range above; and a threshold above
// the nearest usable one before it, for they fall in the order LOW >=
// CRITICAL >= STOP >= OFF.
//
// With shown, the boxes as the page showed the logger's values, only what
// the user changed is judged: the name only when changed, the range only of
// a threshold changed (one the logger holds is used as it is), and a
// comparison only when one of its two thresholds changed, the other then
// named as the logger's. A box is changed when it reads otherwise than
// shown: another text that is not the same number of volts. Without shown
// every box counts as changed.
std::vector<SettingProblem> CheckSystemPage(
    const SystemPageEntries& entries, const SystemPageEntries* shown = nullptr);

}  // namespace corvane
