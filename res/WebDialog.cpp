#include "res/WebDialog.h"

#include "res/ResourceIds.h"

#include <array>

namespace corvane::res {

namespace {

using K = ControlKind;
namespace s = control_style;

// The icon's name travels in the page name edit; the icon dialogs' shared
// name edit is kept, hidden, for the icon dialog it builds on.
constexpr std::array kControls = {
    ControlTemplate{K::Edit, kIdcIconName, "", {0, 0, 10, 10}, s::kHidden},
    ControlTemplate{K::Static, kIdStatic, "Web Page Name:", {12, 16, 130, 20}},
    ControlTemplate{K::Edit, kIdcWebPageName, "", {156, 12, 200, 24}},
    ControlTemplate{K::Static, kIdcWebModified, "(Modified)", {366, 16, 100, 20}},
    ControlTemplate{K::GroupBox, kIdcWebComponents, "Page Components", {10, 48, 456, 112}},
    ControlTemplate{K::Static, kIdStatic, "Page File:", {22, 76, 130, 20}},
    ControlTemplate{K::Edit, kIdcWebPageFile, "", {156, 72, 298, 24}, s::kReadOnly},
    ControlTemplate{K::Static, kIdStatic, "Background Image:", {22, 112, 130, 20}},
    ControlTemplate{K::Edit, kIdcWebBackground, "", {156, 108, 298, 24}, s::kReadOnly},
    ControlTemplate{K::PushButton, kIdcWebDesign, "&Design...", {10, 174, 100, 28}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {186, 174, 88, 28}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {282, 174, 88, 28}},
    ControlTemplate{K::PushButton, kIdHelp, "Help", {378, 174, 88, 28}},
};

}  // namespace

const DialogTemplate kWebDialog{kDialogWeb, "Custom Web Page", 476, 214, kControls};

}  // namespace corvane::res
