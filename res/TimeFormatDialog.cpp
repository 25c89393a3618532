/*
 * Lays out the Time Format dialog as a constant control table: three radio buttons, the first
 * marked kGroup to start their group, beside Continue as the default button, Cancel and Help. The
 * table is wrapped into a 324 by 124 kTimeFormatDialog.
 */
#include "res/TimeFormatDialog.h"

#include "res/TimeFormatIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

constexpr std::array kControls = {
    ControlTemplate{K::GroupBox, -1, "Time Columns", {10, 8, 200, 104}},
    ControlTemplate{K::RadioButton, kIdcTimeFormatLocal, "Show Local Time", {22, 30, 180, 22}, s::kGroup},
    ControlTemplate{K::RadioButton, kIdcTimeFormatUtc, "Show UTC Time", {22, 56, 180, 22}},
    ControlTemplate{K::RadioButton, kIdcTimeFormatBoth, "Show Both Times", {22, 82, 180, 22}},
    ControlTemplate{K::PushButton, kIdcTimeFormatContinue, "Continue", {222, 14, 90, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {222, 50, 90, 28}},
    ControlTemplate{K::PushButton, kIdHelp, "Help", {222, 86, 90, 28}},
};

}  // namespace

const DialogTemplate kTimeFormatDialog{kDialogTimeFormat, "Time Format", 324, 124, kControls};

}  // namespace corvane::res
