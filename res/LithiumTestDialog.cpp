/*
 * Describes the "Lithium Test Dialog" as a constant template: a label and a read-only edit share
 * one line, with the 20-high label 4 pixels below the 24-high edit's top, and "OK" and "Cancel"
 * sit under them.
 */
#include "res/LithiumTestDialog.h"

#include "res/EngineMiscTestIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

constexpr std::array kControls = {
    ControlTemplate{K::Static, kIdStatic, "Lithium Battery State:", {16, 22, 160, 20}},
    ControlTemplate{K::Edit, kIdcLithiumState, "", {180, 18, 110, 24}, s::kReadOnly},
    ControlTemplate{K::PushButton, kIdOk, "OK", {96, 66, 94, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {198, 66, 94, 28}},
};

}  // namespace

const DialogTemplate kLithiumTestDialog{kDialogLithiumTest, "Lithium Test Dialog", 308, 106, kControls};

}  // namespace corvane::res
