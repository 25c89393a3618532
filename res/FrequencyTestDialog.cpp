/*
 * Lays out the "Frequency Test" dialog as a constant template: a read-only multi-line log fills
 * most of the 460 by 310 client area, and "OK" and "Cancel" sit right-aligned beneath it.
 */
#include "res/FrequencyTestDialog.h"

#include "res/EngineMiscTestIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

constexpr std::array kControls = {
    ControlTemplate{K::Edit, kIdcFrequencyTestLog, "", {10, 10, 440, 250}, s::kMultiLine | s::kReadOnly},
    ControlTemplate{K::PushButton, kIdOk, "OK", {254, 272, 94, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {356, 272, 94, 28}},
};

}  // namespace

const DialogTemplate kFrequencyTestDialog{kDialogFrequencyTest, "Frequency Test", 460, 310, kControls};

}  // namespace corvane::res
