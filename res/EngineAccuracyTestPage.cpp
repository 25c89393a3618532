/*
 * Builds the constant template of the Engine Accuracy Test Page from one control list. Its
 * rectangles place the log on top, the test buttons in three columns under it, and the single-test
 * group and confirmation boxes below.
 */
#include "res/EngineAccuracyTestPage.h"

#include "res/EngineAccuracyTestIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// The button columns start at x 10, 200 and 390 and are 180 wide with 10 between them. The last
// ends at 570, flush with the log's right edge (10 + 560) and 10 inside the 580 width. Clear Log
// Trace reuses the third column.
constexpr std::array kControls = {
    ControlTemplate{K::Edit, kIdcAccuracyLog, "", {10, 10, 560, 230}, s::kMultiLine | s::kReadOnly},
    ControlTemplate{K::PushButton, kIdcAccuracyTestPositive, "Test Positive Inputs", {10, 250, 180, 28}},
    ControlTemplate{K::PushButton, kIdcAccuracyTestNegative, "Test Negative Inputs", {200, 250, 180, 28}},
    ControlTemplate{K::PushButton, kIdcAccuracyTestThreeVolt, "Test 3.2V Positive Range", {390, 250, 180, 28}},
    ControlTemplate{K::GroupBox, kIdStatic, "Single Test", {10, 286, 370, 66}},
    ControlTemplate{K::Static, kIdStatic, "Range", {22, 314, 50, 20}},
    ControlTemplate{K::Edit, kIdcAccuracySingleRange, "", {74, 310, 44, 24}, s::kNumber},
    ControlTemplate{K::Static, kIdStatic, "Input", {130, 314, 44, 20}},
    ControlTemplate{K::Edit, kIdcAccuracySingleInput, "", {176, 310, 44, 24}, s::kNumber},
    ControlTemplate{K::PushButton, kIdcAccuracyRunSingle, "Run Single Test", {232, 308, 138, 28}},
    ControlTemplate{K::PushButton, kIdcAccuracyClearLog, "Clear Log Trace", {390, 308, 180, 28}},
    ControlTemplate{K::CheckBox, kIdcAccuracyInputsTested, "Positive and negative inputs tested", {10, 362, 360, 20}},
    ControlTemplate{K::CheckBox, kIdcAccuracyThreeVoltTested, "3.2V range tested", {10, 386, 360, 20}},
};

}  // namespace

// A height of 416 leaves 10 below the last check box, which ends at 386 + 20 = 406.
const DialogTemplate kEngineAccuracyTestPage{
    kDialogEngineAccuracyTest, "Engine Accuracy Test Page", 580, 416, kControls};

}  // namespace corvane::res
