#include "res/LoggerConfigDialogs.h"

#include "res/LoggerConfigIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// The sheet lies over the frame, as high as its largest page needs, so that
// the dialog fits a screen 600 pixels high; the wait text and the progress
// bar show in its place while items are read or written.
constexpr std::array kControls = {
    ControlTemplate{K::Static, kIdcLoggerConfigSheetFrame, "", {8, 8, 600, 508}, s::kHidden},
    ControlTemplate{K::Static, kIdcLoggerConfigWait, "Please Wait...", {158, 250, 300, 22}, s::kHidden},
    ControlTemplate{K::ProgressBar, kIdcLoggerConfigProgress, "", {108, 280, 400, 18}, s::kHidden},
    ControlTemplate{K::PushButton, kIdcLoggerConfigSend, "Send to Logger", {242, 524, 130, 28}},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {382, 524, 110, 28}},
    ControlTemplate{K::PushButton, kIdHelp, "Help", {502, 524, 106, 28}},
};

}  // namespace

const DialogTemplate kLoggerConfigDialog{kDialogLoggerConfig, "Logger Configuration", 616, 562, kControls};

}  // namespace corvane::res
