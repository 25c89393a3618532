/*
 * Checks that the log-level dialog shows the library's logging word as three check boxes, builds a
 * new word from them on OK, and leaves the library's own word as it was. The fixture holds a
 * library and an installation for the whole of each test.
 */
#include "logger/CChangeLogLevelDialog.h"

#include "PlatformTestSupport.h"
#include "halvix/HalvixLib.h"
#include "halvix/MessagePoster.h"
#include "platform/ButtonControl.h"
#include "res/ServerSettingsIds.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace corvane {
namespace c_change_log_level_dialog_test {
namespace {

class CChangeLogLevelDialogTest : public test::PlatformTest {
protected:
    CChangeLogLevelDialogTest() : library_(MakeApplicationPoster(App())), installation_(library_) {}

    static int Check(const Dialog& dialog, int id) { return dialog.GetControlAs<ButtonControl>(id)->GetCheck(); }

private:
    HalvixLibrary library_;
    HalvixInstallation installation_;
};

TEST_F(CChangeLogLevelDialogTest, TheBoxesShowTheLibrarysFlagsAndOkComposesTheWord)
{
    struct Case {
        std::int32_t library;
        std::vector<int> comms_debug_errors;
        int toggle;            // a box the user clicks before OK, or 0
        std::uint16_t result;  // after OK
    };
    // From these cases, debug is bit value 1, comms 2 and errors 4. Clicking Debug turns 7 into 6,
    // clicking Errors turns 7 into 3, and 5 shows Debug and Errors checked.
    const std::vector<Case> cases = {
        {7, {1, 1, 1}, 0, 7},
        {7, {1, 1, 1}, res::kIdcLogLevelDebug, 6},
        {7, {1, 1, 1}, res::kIdcLogLevelErrors, 3},
        {0, {0, 0, 0}, 0, 0},
        {2, {1, 0, 0}, 0, 2},
        {5, {0, 1, 1}, res::kIdcLogLevelComms, 7},
        // Bits above the three boxes are shown nowhere and dropped by OK.
        {0xFFF9, {0, 1, 0}, 0, 1},
        {0x0100 | 4, {0, 0, 1}, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        ASSERT_EQ(CxSetLoggingFlags(c.library), 0);
        CChangeLogLevelDialog dialog;
        // Before Create, Flags() is the library word cut to 16 bits, so 0xFFF9 is still 0xFFF9
        // here; only OK drops the bits above the boxes.
        EXPECT_EQ(dialog.Flags(), static_cast<std::uint16_t>(c.library));
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ((std::vector<int>{Check(dialog, res::kIdcLogLevelComms), Check(dialog, res::kIdcLogLevelDebug),
                      Check(dialog, res::kIdcLogLevelErrors)}),
            c.comms_debug_errors);
        if (c.library == 7 && c.toggle == 0) {
            EXPECT_TRUE(dialog.SaveImage(test::OutputFile("ChangeLogLevel.png").string()));
        }
        if (c.toggle != 0)
            dialog.GetControlAs<ButtonControl>(c.toggle)->Click();
        dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(dialog.Flags(), c.result);
        // The dialog hands the word over; the library keeps its own.
        std::int32_t kept = 0;
        ASSERT_EQ(CxGetLoggingFlags(kept), 0);
        EXPECT_EQ(kept, c.library);
    }
}

TEST_F(CChangeLogLevelDialogTest, CancelKeepsTheWordAsTheLibraryGaveIt)
{
    ASSERT_EQ(CxSetLoggingFlags(0xFFF9), 0);
    CChangeLogLevelDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.GetControlAs<ButtonControl>(res::kIdcLogLevelDebug)->Click();
    dialog.GetControlAs<ButtonControl>(kIdCancel)->Click();
    EXPECT_FALSE(dialog.IsOpen());
    // Cancel keeps even the bits above the three boxes that OK would drop, despite the Debug
    // click.
    EXPECT_EQ(dialog.Flags(), 0xFFF9);
}

}  // namespace
}  // namespace c_change_log_level_dialog_test
}  // namespace corvane
