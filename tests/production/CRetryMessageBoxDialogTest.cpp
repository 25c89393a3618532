/*
 * Runs the retry message box modally and answers it from inside its own loop. RunAnswering posts
 * one message to a recording window before calling DoModal. The handler then finds the open modal
 * dialog, lets the test inspect it and press a button or key, and closes the dialog if the answer
 * left it open. The tests check the caller's text and caption, whether Retry is visible, the
 * result for each answer, and a saved picture of each layout.
 */
#include "production/CRetryMessageBoxDialog.h"

#include "PlatformTestSupport.h"
#include "TestOutput.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/Dialog.h"
#include "res/RetryMessageBoxIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace corvane::test {
namespace c_retry_message_box_dialog_test {
namespace {

namespace automation = control_automation;

class CRetryMessageBoxDialogTest : public PlatformTest {
protected:
    // Runs the box modally and answers it from inside its loop with answer.
    int RunAnswering(CRetryMessageBoxDialog& box, const std::function<void(Dialog&)>& answer)
    {
        // The driver's handler runs once, when the modal loop dispatches the posted message.
        RecordingWindow driver;
        driver.onMessage = [&](Message&) {
            Dialog* open = automation::OpenModalDialog();
            if (open == nullptr) {
                ADD_FAILURE() << "the box did not open";
                return std::intptr_t{0};
            }
            answer(*open);
            if (open->IsOpen()) {
                ADD_FAILURE() << "the box was left open";
                // Ending the box with kIdAbort lets DoModal return, so a wrong answer fails the
                // test instead of hanging it.
                open->EndDialog(kIdAbort);
            }
            return std::intptr_t{0};
        };
        // The message is posted before DoModal, because DoModal does not return until the box is
        // closed.
        driver.PostMessage(kUserMessage);
        return box.DoModal();
    }
};

TEST_F(CRetryMessageBoxDialogTest, ShowsTheCallersMessageAndCaptionAndEndsWithTheButtonPressed)
{
    enum class Answer { Ok, Cancel, Retry, Escape };
    const struct {
        bool showRetry;
        Answer answer;
        int result;
    } cases[] = {
        {true, Answer::Ok, kIdOk},
        {true, Answer::Cancel, kIdCancel},
        {true, Answer::Retry, kIdRetry},
        {true, Answer::Escape, kIdCancel},
        {false, Answer::Ok, kIdOk},
        {false, Answer::Cancel, kIdCancel},
        {false, Answer::Escape, kIdCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "retry " << c.showRetry << ", answer " << static_cast<int>(c.answer));
        // A new box is built for each case, so no state carries over between answers.
        CRetryMessageBoxDialog box("Connect the meter to input 3.", "Analog Input Test", c.showRetry);
        const int result = RunAnswering(box, [&](Dialog& open) {
            EXPECT_EQ(&open, &box);
            EXPECT_EQ(open.Caption(), "Analog Input Test");
            EXPECT_EQ(open.GetControl(res::kIdcRetryMessageBoxText)->GetText(), "Connect the meter to input 3.");
            // Retry is visible only when the box was built with showRetry set. OK and Cancel are
            // always shown.
            EXPECT_EQ(open.GetControl(kIdRetry)->IsVisible(), c.showRetry);
            EXPECT_TRUE(open.GetControl(kIdOk)->IsVisible());
            EXPECT_TRUE(open.GetControl(kIdCancel)->IsVisible());
            switch (c.answer) {
            case Answer::Ok: open.GetControlAs<ButtonControl>(kIdOk)->Click(); break;
            case Answer::Cancel: open.GetControlAs<ButtonControl>(kIdCancel)->Click(); break;
            case Answer::Retry: open.GetControlAs<ButtonControl>(kIdRetry)->Click(); break;
            // Escape closes the window as its close box does.
            case Answer::Escape:
                EXPECT_TRUE(automation::PressKey(*open.GetControl(kIdOk), automation::Key::Escape));
                break;
            }
        });
        // Escape gives kIdCancel whether or not Retry is shown.
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(CRetryMessageBoxDialogTest, PicturesWithAndWithoutRetry)
{
    for (const bool showRetry : {true, false}) {
        CRetryMessageBoxDialog box("Set the calibrator to 10.000 V and press OK.\nPress Retry to read the meter again.",
            "Voltage Calibration", showRetry);
        // Each layout is written to its own PNG, which must exist afterwards.
        const auto png = OutputFile(showRetry ? "CRetryMessageBoxDialog_retry.png" : "CRetryMessageBoxDialog.png");
        EXPECT_EQ(RunAnswering(box,
                      [&](Dialog& open) {
                          EXPECT_TRUE(open.SaveImage(png.string()));
                          open.GetControlAs<ButtonControl>(kIdOk)->Click();
                      }),
            kIdOk);
        EXPECT_TRUE(std::filesystem::exists(png));
    }
}

}  // namespace
}  // namespace c_retry_message_box_dialog_test
}  // namespace corvane::test
