/*
 * Lays out the 400 by 194 Production Utilities dialog: an intro line, the Program USB and
 * Engineering Test buttons, an initially empty reason line and Close.
 */
#include "res/ProductionUtilitiesDialog.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;

// Rectangles read as x, y, width, height: Close's 298 + 90 and 152 + 30 end 12 units inside the
// dialog's edges, matching the left margin of 12.
constexpr std::array kControls = {
    ControlTemplate{
        K::Static, kIdStatic, "Tools for programming and testing loggers in production.", {12, 12, 376, 20}},
    ControlTemplate{K::PushButton, kIdcProductionProgramUsb, "Program USB...", {12, 44, 180, 30}},
    ControlTemplate{K::PushButton, kIdcProductionEngineTest, "Engineering Test...", {12, 84, 180, 30}},
    ControlTemplate{K::Static, kIdcProductionEngineReason, "", {12, 120, 376, 20}},
    ControlTemplate{K::PushButton, kIdCancel, "Close", {298, 152, 90, 30}},
};

}  // namespace

const DialogTemplate kProductionUtilitiesDialog{
    kDialogProductionUtilities, "Production Utilities", 400, 194, kControls};

}  // namespace corvane::res
