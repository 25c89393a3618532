#pragma once

#include "platform/Dialog.h"

#include <string_view>

namespace corvane {

// The trace window of the production tools: a modeless read-only log of
// lines, each stamped with the local time of day it was added. "Clear
// Trace" empties it; "Hide Window" (and the close box) only hides it, so
// the lines are there when it is shown again (Show).
class CDebugDialog : public Dialog {
public:
    explicit CDebugDialog(Window* parent = nullptr);

    // Puts "hh:mm:ss---text" at the end of the log, in view; nothing while
    // the window is not made.
    void AddLine(std::string_view text);
    void ClearTrace();
    void HideWindow();

protected:
    void OnCancel() override;
};

}  // namespace corvane
