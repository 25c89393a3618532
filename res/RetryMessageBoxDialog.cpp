/*
 * Defines the retry message box layout: a wide text area above a row of three buttons, bound with
 * its dialog id, caption and size into one DialogTemplate.
 */
#include "res/RetryMessageBoxDialog.h"

#include "res/RetryMessageBoxIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// The buttons are 90 wide and 6 apart (44 to 134, 140 to 230, 236 to 326), and only OK carries
// kDefault.
constexpr std::array kControls = {
    ControlTemplate{K::Static, kIdcRetryMessageBoxText, "Message", {16, 14, 338, 72}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {44, 100, 90, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdRetry, "Retry", {140, 100, 90, 28}},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {236, 100, 90, 28}},
};

}  // namespace

const DialogTemplate kRetryMessageBoxDialog{kDialogRetryMessageBox, "Production Test", 370, 140, kControls};

}  // namespace corvane::res
