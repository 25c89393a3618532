/*
 * Builds the Miscellaneous Tests page template from one control list: test buttons in a
 * three-by-three grid, a group of confirmation boxes under them, and the read-only log at the
 * bottom. The buttons and log share the column constants, while the boxes use their own x
 * positions inset inside the group.
 */
#include "res/EngineMiscTestPage.h"

#include "res/EngineMiscTestIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// Three columns of test buttons, the confirmation boxes in a group below
// them, and the log under all.
constexpr int kColumn1 = 8;
// Columns step by 184, a 176-wide button plus 8 between. The third column ends at 376 + 176 = 552,
// matching the group and log, which start at 8 and are 544 wide.
constexpr int kColumn2 = 192;
constexpr int kColumn3 = 376;
constexpr int kButtonWidth = 176;
// Boxes start at x 20, 196 and 372, the first 12 inside the group's left edge. At 168 wide, the
// last column ends at 540, within the group's 552.
constexpr int kBoxWidth = 168;

// Button rows are 34 apart (8, 42, 76) and box rows 22 apart (132 to 198). The last box row ends
// at 218, inside the group that runs from 112 to 228. This group has its own id rather than
// kIdStatic, unlike the accuracy page's group. A box's place in the grid does not match the place
// of its test button.
constexpr std::array kControls = {
    ControlTemplate{K::PushButton, kIdcMiscToggleOutputs, "Toggle Outputs", {kColumn1, 8, kButtonWidth, 28}},
    ControlTemplate{K::PushButton, kIdcMiscLcdTest, "Run LCD Test", {kColumn2, 8, kButtonWidth, 28}},
    ControlTemplate{K::PushButton, kIdcMiscLoopbackTest, "Loopback Test", {kColumn3, 8, kButtonWidth, 28}},
    ControlTemplate{K::PushButton, kIdcMiscMemoryTest, "Memory Test", {kColumn1, 42, kButtonWidth, 28}},
    ControlTemplate{K::PushButton, kIdcMiscFrontPanelTest, "Front Panel Button Test", {kColumn2, 42, kButtonWidth, 28}},
    ControlTemplate{K::PushButton, kIdcMiscVBattTest, "VBatt Accuracy Test", {kColumn3, 42, kButtonWidth, 28}},
    ControlTemplate{K::PushButton, kIdcMiscLithiumTest, "Lithium Test", {kColumn1, 76, kButtonWidth, 28}},
    ControlTemplate{K::PushButton, kIdcMiscDigitalInputsTest, "Digital Inputs Test", {kColumn2, 76, kButtonWidth, 28}},
    ControlTemplate{K::PushButton, kIdcMiscCardTest, "CF Card Test", {kColumn3, 76, kButtonWidth, 28}},
    ControlTemplate{K::GroupBox, kIdcMiscConfirmedGroup, "Confirmed Working", {kColumn1, 112, 544, 116}},
    ControlTemplate{K::CheckBox, kIdcMiscVBattOk, "VBatt", {20, 132, kBoxWidth, 20}},
    ControlTemplate{K::CheckBox, kIdcMiscDigitalInputsOk, "Digital Inputs", {196, 132, kBoxWidth, 20}},
    ControlTemplate{K::CheckBox, kIdcMiscEthernetOk, "Ethernet", {372, 132, kBoxWidth, 20}},
    ControlTemplate{K::CheckBox, kIdcMiscLithiumOk, "Lithium Battery", {20, 154, kBoxWidth, 20}},
    ControlTemplate{K::CheckBox, kIdcMiscOutputsOk, "Outputs", {196, 154, kBoxWidth, 20}},
    ControlTemplate{K::CheckBox, kIdcMiscLcdOk, "LCD", {372, 154, kBoxWidth, 20}},
    ControlTemplate{K::CheckBox, kIdcMiscMemoryOk, "Memory", {20, 176, kBoxWidth, 20}},
    ControlTemplate{K::CheckBox, kIdcMiscPortsOk, "Serial Ports", {196, 176, kBoxWidth, 20}},
    ControlTemplate{K::CheckBox, kIdcMiscFrontPanelOk, "Front Panel Buttons", {372, 176, kBoxWidth, 20}},
    ControlTemplate{K::CheckBox, kIdcMiscCardOk, "CF Card", {20, 198, kBoxWidth, 20}},
    ControlTemplate{K::CheckBox, kIdcMiscTevlinkOk, "Tevlink", {196, 198, kBoxWidth, 20}},
    ControlTemplate{K::Edit, kIdcMiscLog, "", {kColumn1, 236, 544, 156}, s::kMultiLine | s::kReadOnly},
};

}  // namespace

// The 400 height leaves 8 below the log, which runs from 236 to 392.
const DialogTemplate kEngineMiscTestPage{kDialogEngineMiscTestPage, "Miscellaneous Tests", 560, 400, kControls};

}  // namespace corvane::res
