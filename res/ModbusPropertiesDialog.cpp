/*
 * Lays out the Modbus addressing dialog as a constant template: an introductory note, a tree of
 * the open net's addressable icons, two numbered notes on entering register numbers, and OK,
 * Cancel and Help along the bottom right.
 */
#include "res/ModbusPropertiesDialog.h"

#include "res/ResourceIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// Controls stack down a 536-wide column at x 12: note to 54, tree 60..310, notes at 320 and
// 346..390, and buttons at 402..430, which leaves 12 pixels to the 442 height and to the 560
// width.
constexpr std::array kControls = {
    ControlTemplate{K::Static, kIdcModbusNoteIntro,
        "Icons in the currently open Program Net which can be assigned Modbus Register addresses and shared.  "
        "Valid table addresses range from 40001 to 49000.",
        {12, 10, 536, 44}},
    ControlTemplate{K::TreeView, kIdcModbusTree, "", {12, 60, 536, 250}},
    ControlTemplate{K::Static, kIdcModbusNoteZero,
        "1.  An entry of '0' indicates that the icon will not be accessible via Modbus. ", {12, 320, 536, 22}},
    ControlTemplate{K::Static, kIdcModbusNoteSteps,
        "2.  As two 16 bit registers are used per entry, number assignments must be in steps of 2. For example, "
        "Holding Registers 40101, 40103, 40105.",
        {12, 346, 536, 44}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {288, 402, 80, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {378, 402, 80, 28}},
    ControlTemplate{K::PushButton, kIdHelp, "Help", {468, 402, 80, 28}},
};

}  // namespace

// Wide enough for its caption in the title bar beside the window's buttons.
const DialogTemplate kModbusPropertiesDialog{kDialogModbusProperties,
    "Modbus Addressable Icons for remote RTU/Master or TCP/Client Access", 560, 442, kControls};

}  // namespace corvane::res
