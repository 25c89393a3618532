#pragma once

// Driving the modal dialogs a command opens, as the user answers them.
#include "PlatformTestSupport.h"
#include "platform/ControlAutomation.h"
#include "platform/Dialog.h"
#include "platform/FrameAutomation.h"

#include <gtest/gtest.h>

#include <functional>
#include <source_location>

namespace corvane::test {

// Runs action, which opens modal dialogs, while drive() is called every
// 50 ms with the topmost one open (null while there is none). drive may be
// called again from a dialog that its own step opened, so it acts by what
// is on top. A dialog still open after the bound is ended, so that a broken
// build never hangs.
// The failure names the wait's place in the test (where).
inline void WithModalDialogs(Application& app, const std::function<void()>& action,
    const std::function<void(Dialog*)>& drive, std::source_location where = std::source_location::current())
{
    RecordingWindow driver;
    int rounds = 0;
    driver.onMessage = [&](Message&) {
        Dialog* top = control_automation::OpenModalDialog();
        if (++rounds > 1200 && top != nullptr) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "\"" << top->Layout().caption << "\" was left open while the dialogs were driven from here";
            top->EndDialog(kIdAbort);
            return std::intptr_t{0};
        }
        drive(top);
        return std::intptr_t{0};
    };
    driver.SetTimer(1, 50);
    action();
    driver.KillTimer(1);
    app.ProcessPending();
}

// Chooses the active window's menu item, as the user does, answering the
// modal dialogs it opens with drive.
inline void ChooseWithDialogs(
    Application& app, MdiFrame& frame, int command, const std::function<void(Dialog*)>& drive = [](Dialog*) {},
    std::source_location where = std::source_location::current())
{
    WithModalDialogs(
        app, [&] { EXPECT_TRUE(frame_automation::ChooseMenuItem(frame, command)) << command; }, drive, where);
}

}  // namespace corvane::test
