/*
 * Builds the Engine Calibration Page template with small constexpr helpers that turn a column x
 * and a row number into rectangles. The measured values form a two-column grid under the log, and
 * the step buttons form a column beside it. Changing one layout constant moves every control
 * placed from it. The helpers compute only rectangles; ids, texts and styles come straight from
 * the calls in the control list.
 */
#include "res/EngineCalibrationPage.h"

#include "res/EngineCalibrationIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// The measured values in two columns under the log: a label, then its edit.
constexpr int kRowTop = 200;
// Rows are 30 apart and edits are 24 high, leaving 6 between rows. Row 6 starts at 200 + 6 * 30 =
// 380, and its edit ends at 404, under the page's 418 height.
constexpr int kRowStep = 30;
// Left: label 10..142, then edit 144..228. Right: label 236..368, then edit 370..454. The right
// edits therefore end exactly at the log's right edge (10 + 444).
constexpr int kLeftLabel = 10;
constexpr int kLeftEdit = 144;
constexpr int kRightLabel = 236;
constexpr int kRightEdit = 370;
constexpr int kLabelWidth = 132;
constexpr int kEditWidth = 84;

constexpr ControlTemplate Label(std::string_view text, int x, int row)
{
    // Labels sit 4 below their row so the 20-high text lines up with the 24-high edit beside it.
    // Row 0 gives a label at y 204 next to an edit at y 200.
    return ControlTemplate{K::Static, kIdStatic, text, {x, kRowTop + row * kRowStep + 4, kLabelWidth, 20}};
}

constexpr ControlTemplate Value(int id, int x, int row, std::uint32_t style = 0)
{
    // Style defaults to 0, a plain editable field. The three calls that pass s::kReadOnly are the
    // Logger readings, which the user cannot type into.
    return ControlTemplate{K::Edit, id, "", {x, kRowTop + row * kRowStep, kEditWidth, 24}, style};
}

// The calibration steps' buttons in a column beside the log.
constexpr int kButtonLeft = 468;
// Buttons span 468..650, clear of the log's edge at 454 and 10 inside the page's 660 width.
constexpr int kButtonWidth = 182;

constexpr ControlTemplate Button(int id, std::string_view text, int row)
{
    // Rows step by 32 for 28-high buttons, leaving a gap of 4. Row 8 sits at 10 + 8 * 32 = 266 and
    // ends at 294, above the first check box at 310.
    return ControlTemplate{K::PushButton, id, text, {kButtonLeft, 10 + row * 32, kButtonWidth, 28}};
}

constexpr std::array kControls = {
    ControlTemplate{K::Edit, kIdcCalibrationLog, "", {10, 10, 444, 180}, s::kMultiLine | s::kReadOnly},
    Button(kIdcCalibrationRun, "Run Calibration", 0),
    Button(kIdcCalibrationDac, "Calibrate DAC", 1),
    Button(kIdcCalibrationShunts, "Measure Shunts", 2),
    Button(kIdcCalibrationOffset, "Measure Offset", 3),
    Button(kIdcCalibrationReference, "Measure Reference", 4),
    Button(kIdcCalibrationSetDacs, "Manually Set DACs", 5),
    Button(kIdcCalibrationSend, "Send", 6),
    Button(kIdcCalibrationMeterVolts, "SetupMeterVolts", 7),
    Button(kIdcCalibrationNullMeter, "NullMeter", 8),
    Label("DAC A Test Point", kLeftLabel, 0),
    Value(kIdcCalibrationDacATestPoint, kLeftEdit, 0),
    Label("DAC A Terminal Strip", kLeftLabel, 1),
    Value(kIdcCalibrationDacATerminal, kLeftEdit, 1),
    Label("DAC B Test Point", kLeftLabel, 2),
    Value(kIdcCalibrationDacBTestPoint, kLeftEdit, 2),
    Label("DAC B Terminal Strip", kLeftLabel, 3),
    Value(kIdcCalibrationDacBTerminal, kLeftEdit, 3),
    Label("Output Voltage (V)", kLeftLabel, 4),
    Value(kIdcCalibrationOutputVolts, kLeftEdit, 4),
    Label("Actual Temp ('C)", kLeftLabel, 5),
    Value(kIdcCalibrationActualTemp, kLeftEdit, 5),
    Label("Logger Temp ('C)", kLeftLabel, 6),
    Value(kIdcCalibrationLoggerTemp, kLeftEdit, 6, s::kReadOnly),
    Label("Shunt R1", kRightLabel, 0),
    Value(kIdcCalibrationR1, kRightEdit, 0),
    Label("Shunt R2", kRightLabel, 1),
    Value(kIdcCalibrationR2, kRightEdit, 1),
    Label("Shunt R3", kRightLabel, 2),
    Value(kIdcCalibrationR3, kRightEdit, 2),
    Label("Offset", kRightLabel, 3),
    Value(kIdcCalibrationOffsetValue, kRightEdit, 3),
    Label("2.5V Reference", kRightLabel, 4),
    Value(kIdcCalibrationReferenceValue, kRightEdit, 4),
    Label("Logger 2.5V", kRightLabel, 5),
    Value(kIdcCalibrationLoggerReference, kRightEdit, 5, s::kReadOnly),
    Label("Logger CJC", kRightLabel, 6),
    Value(kIdcCalibrationLoggerCjc, kRightEdit, 6, s::kReadOnly),
    ControlTemplate{K::CheckBox, kIdcCalibrationConstantsSent, "Cal Constants Sent", {kButtonLeft, 310, 182, 20}},
    ControlTemplate{K::CheckBox, kIdcCalibrationArraySent, "Calibration Array Sent", {kButtonLeft, 336, 182, 20}},
    ControlTemplate{K::CheckBox, kIdcCalibrationDacTested, "DAC Tested", {kButtonLeft, 362, 182, 20}},
};

}  // namespace

// The 660 by 418 size is fixed here; neither the helpers nor the list check that controls fit
// inside it.
const DialogTemplate kEngineCalibrationPage{kDialogEngineCalibration, "Engine Calibration Page", 660, 418, kControls};

}  // namespace corvane::res
