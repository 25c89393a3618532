/*
 * Opens the temperature entry dialog modally for several typed texts and checks what it writes
 * back through the float pointer it was given. A posted message runs the driver once the modal
 * loop starts. The driver types the text, clicks Ok or Cancel, and fails the case if the dialog
 * stays open.
 */
#include "production/CEnterTemperatureDialog.h"

#include "PlatformTestSupport.h"
#include "TestOutput.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "res/EnterTemperatureIds.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::test {
namespace c_enter_temperature_dialog_test {
namespace {

using CEnterTemperatureDialogTest = PlatformTest;

TEST_F(CEnterTemperatureDialogTest, OkStoresTheTypedTemperatureAndCancelLeavesIt)
{
    // Text with spaces and a unit around the number still gives the number, and empty or
    // non-numeric text stores 0. Cancel leaves the starting 99 untouched.
    const struct {
        std::string typed;
        int button;
        float stored;
    } cases[] = {
        {"23.5", kIdOk, 23.5f},
        {" -4.75 C", kIdOk, -4.75f},
        {"abc", kIdOk, 0.0f},
        {"", kIdOk, 0.0f},
        {"30", kIdCancel, 99.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts at 99 so that a stored 0 and no write at all can be told apart.
        float temperature = 99.0f;
        CEnterTemperatureDialog dialog(&temperature);
        RecordingWindow driver;
        driver.onMessage = [&](Message&) {
            Dialog* open = control_automation::OpenModalDialog();
            if (open == nullptr) {
                ADD_FAILURE() << "the dialog did not open";
                return std::intptr_t{0};
            }
            EXPECT_EQ(open->Caption(), "Enter Temperature");
            EXPECT_EQ(open->GetControl(res::kIdcEnterTemperatureValue)->GetText(), "");
            open->GetControl(res::kIdcEnterTemperatureValue)->SetText(c.typed);
            if (c.typed == "23.5") {
                EXPECT_TRUE(open->SaveImage(OutputFile("CEnterTemperatureDialog.png").string()));
            }
            open->GetControlAs<ButtonControl>(c.button)->Click();
            if (open->IsOpen()) {
                ADD_FAILURE() << "the dialog was left open";
                // Ending with kIdAbort makes DoModal return, so the case fails its button check
                // instead of hanging.
                open->EndDialog(kIdAbort);
            }
            return std::intptr_t{0};
        };
        driver.PostMessage(kUserMessage);
        EXPECT_EQ(dialog.DoModal(), c.button);
        EXPECT_FLOAT_EQ(temperature, c.stored);
    }
}

}  // namespace
}  // namespace c_enter_temperature_dialog_test
}  // namespace corvane::test
