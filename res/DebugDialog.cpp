/*
 * Builds the trace window's template from three controls under kDialogDebug. The log spans from 10
 * to 470, the same width as the two buttons' outer edges.
 */
#include "res/DebugDialog.h"

#include "res/DebugDialogIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

constexpr std::array kControls = {
    ControlTemplate{K::Edit, kIdcDebugTrace, "", {10, 10, 460, 250}, s::kMultiLine | s::kReadOnly},
    ControlTemplate{K::PushButton, kIdcDebugClearTrace, "Clear Trace", {10, 270, 110, 28}},
    ControlTemplate{K::PushButton, kIdcDebugHideWindow, "Hide Window", {360, 270, 110, 28}},
};

}  // namespace

const DialogTemplate kDebugDialog{kDialogDebug, "Dialog", 480, 308, kControls};

}  // namespace corvane::res
