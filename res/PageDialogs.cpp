/*
 * Defines four dialog templates as constant tables of controls: page size, background image and
 * security for the page designer, plus the data file plotter. In the page size and security
 * dialogs the first radio button carries the group style and the rest follow it in table order, so
 * each set forms one radio group. OK and Cancel stand in a column at the right. The plotter's
 * template lists no controls.
 */
#include "res/PageDialogs.h"

#include "res/PageIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// The size buttons stay together in the table: they are one radio group.
// The Width and Height edits under "Custom:" take what the user types.
constexpr std::array kPageSizeControls = {
    ControlTemplate{K::GroupBox, kIdStatic, "Desired Web Page Size", {12, 10, 300, 184}},
    ControlTemplate{K::RadioButton, kIdcPageSizeVga, "640 x 480 pixel (VGA)", {26, 34, 270, 22}, s::kGroup},
    ControlTemplate{K::RadioButton, kIdcPageSize800, "800 x 600", {26, 58, 270, 22}},
    ControlTemplate{K::RadioButton, kIdcPageSize1024, "1024 x 768", {26, 82, 270, 22}},
    ControlTemplate{K::RadioButton, kIdcPageSize1280, "1280 x 1024", {26, 106, 270, 22}},
    ControlTemplate{K::RadioButton, kIdcPageSizeCustom, "Custom:", {26, 130, 270, 22}},
    ControlTemplate{K::Static, kIdStatic, "Width", {46, 162, 48, 20}},
    ControlTemplate{K::Edit, kIdcPageWidth, "", {96, 158, 64, 24}},
    ControlTemplate{K::Static, kIdStatic, "Height", {172, 162, 52, 20}},
    ControlTemplate{K::Edit, kIdcPageHeight, "", {226, 158, 64, 24}},
    ControlTemplate{
        K::Static, kIdStatic, "Object placement will be constrained to specified screen size", {12, 204, 416, 20}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {330, 16, 98, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {330, 52, 98, 28}},
};

// The preview is 174 by 104; the picture fills 170 by 100 of it.
constexpr std::array kBackgroundControls = {
    ControlTemplate{K::CheckBox, kIdcBackgroundEnabled, "Background Image Enabled", {12, 12, 330, 22}},
    ControlTemplate{K::Edit, kIdcBackgroundPath, "", {12, 42, 330, 24}},
    ControlTemplate{K::PushButton, kIdcBackgroundBrowse, "&Browse...", {352, 40, 98, 28}},
    ControlTemplate{K::Static, kIdcBackgroundHint, "(JPG, GIF and BMP images are supported)", {12, 72, 330, 20}},
    ControlTemplate{K::CheckBox, kIdcBackgroundStretch, "Stretch to fill specified page size", {12, 98, 330, 22}},
    ControlTemplate{K::Picture, kIdcBackgroundPreview, "", {12, 128, 174, 104}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {352, 168, 98, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {352, 204, 98, 28}},
};

// The levels run none, Low, Medium and High down the group box, 24 pixels apart from 34. The box
// ends at 140, past the last button's bottom at 128.
constexpr std::array kSecurityControls = {
    ControlTemplate{K::GroupBox, kIdStatic, "Security Level", {12, 10, 200, 130}},
    ControlTemplate{K::RadioButton, kIdcSecurityNone, "none", {28, 34, 170, 22}, s::kGroup},
    ControlTemplate{K::RadioButton, kIdcSecurityLow, "Low", {28, 58, 170, 22}},
    ControlTemplate{K::RadioButton, kIdcSecurityMedium, "Medium", {28, 82, 170, 22}},
    ControlTemplate{K::RadioButton, kIdcSecurityHigh, "High", {28, 106, 170, 22}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {226, 16, 98, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {226, 52, 98, 28}},
};

}  // namespace

// Each dialog extends 12 pixels past its rightmost and lowest control: 428 + 12 = 440 and 224 + 12
// = 236 here, 450 + 12 = 462 and 232 + 12 = 244 for the background dialog, and 324 + 12 = 336 and
// 140 + 12 = 152 for security.
const DialogTemplate kCustomPageSetupDialog{kDialogCustomPageSetup, "Page Size", 440, 236, kPageSizeControls};
const DialogTemplate kBackgroundSetupDialog{
    kDialogBackgroundSetup, "Insert Background Image", 462, 244, kBackgroundControls};
const DialogTemplate kSecuritySetupDialog{kDialogSecuritySetup, "Web Page Security", 336, 152, kSecurityControls};
// An empty control list, so this table adds no child controls to the 640 by 420 dialog.
const DialogTemplate kPlotterDialog{kDialogPlotter, "Data File Plotter", 640, 420, {}};

}  // namespace corvane::res
