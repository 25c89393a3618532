/*
 * Defines the Enter Temperature dialog: a prompt, one edit for the value, and OK and Cancel.
 */
#include "res/EnterTemperatureDialog.h"

#include "res/EnterTemperatureIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// Controls keep a 14 margin inside the 300 width. OK carries s::kDefault, and Cancel ends at 286,
// flush with the edit above.
constexpr std::array kControls = {
    ControlTemplate{K::Static, kIdStatic, "Enter Actual Temperature in 'C", {14, 14, 272, 20}},
    ControlTemplate{K::Edit, kIdcEnterTemperatureValue, "", {14, 40, 272, 24}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {100, 78, 90, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {196, 78, 90, 28}},
};

}  // namespace

const DialogTemplate kEnterTemperatureDialog{kDialogEnterTemperature, "Enter Temperature", 300, 116, kControls};

}  // namespace corvane::res
