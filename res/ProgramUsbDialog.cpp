/*
 * Lays out the 400 by 252 Program USB dialog from the control table below, with the Program USB
 * Device button marked with the default style.
 */
#include "res/ProgramUsbDialog.h"

#include "res/ProgramUsbIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// Rows step down the dialog in reading order: the serial number edit starts at x 196, just right
// of its label's 30 + 160 = 190, and Close again ends at 388 and 240, 12 units inside the edges.
constexpr std::array kControls = {
    ControlTemplate{K::Static, kIdStatic, "1) Enter the Logger's Serial Number below:", {12, 12, 376, 20}},
    ControlTemplate{K::Static, kIdStatic, "Logger Serial Number:", {30, 42, 160, 20}},
    ControlTemplate{K::Edit, kIdcProgramUsbSerialNumber, "", {196, 38, 130, 26}},
    ControlTemplate{K::Static, kIdStatic, "2) Connect the Logger to the PC using the USB cable.", {12, 78, 376, 20}},
    ControlTemplate{K::Static, kIdStatic, "3) Press the Program USB Device button", {12, 108, 376, 20}},
    ControlTemplate{K::PushButton, kIdcProgramUsbProgram, "Program USB Device", {30, 136, 180, 30}, s::kDefault},
    ControlTemplate{K::Static, kIdStatic, "Note: you do not need to connect using connect dialog", {12, 180, 376, 20}},
    ControlTemplate{K::PushButton, kIdCancel, "Close", {298, 210, 90, 30}},
};

}  // namespace

const DialogTemplate kProgramUsbDialog{kDialogProgramUsb, "Program USB", 400, 252, kControls};

}  // namespace corvane::res
