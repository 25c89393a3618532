/*
 * Tests the debug dialog's trace. Each added line is stamped with the local time and appended as a
 * line, and the caret stays at the end of the text. The clear button empties the trace. The hide
 * button and Escape both hide the dialog without closing it, and lines added while it is hidden
 * are still shown when it reappears. The fixture pins the clock and the time zone so that the
 * stamps are predictable.
 */
#include "production/CDebugDialog.h"

#include "PinnedTimeZone.h"
#include "PlatformTestSupport.h"
#include "TestOutput.h"
#include "base/CivilTime.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "res/DebugDialogIds.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::test {
namespace c_debug_dialog_test {
namespace {

class CDebugDialogTest : public PlatformTest {
protected:
    // The clock starts at 08:05:07 UTC, which the zone below turns into 09:05:07 local time.
    CDebugDialogTest() { TestClock().SetCalendarSeconds(MakeUtcTime(2026, 3, 2, 8, 5, 7)); }

    std::string Trace() const { return dialog_.GetControl(res::kIdcDebugTrace)->GetText(); }
    void Press(int id) { dialog_.GetControlAs<ButtonControl>(id)->Click(); }

    // An hour east of UTC, so the lines show local time, not UTC.
    PinnedTimeZone zone_{"UTC-1"};
    // dialog_ is declared after zone_, so the zone is pinned before the dialog is built and stays
    // pinned until the dialog is destroyed.
    CDebugDialog dialog_;
};

TEST_F(CDebugDialogTest, LinesAreStampedWithTheLocalTimeAndFollowEachOtherInView)
{
    ASSERT_TRUE(dialog_.Create());
    dialog_.AddLine("abc");
    // The edit shows each CR LF as one line break.
    EXPECT_EQ(Trace(), "09:05:07---abc\n");
    // The clock advances in milliseconds: 75 s later, 09:05:07 becomes 09:06:22.
    TestClock().Advance(75'000);
    dialog_.AddLine("Meter = 10.005000");
    EXPECT_EQ(Trace(), "09:05:07---abc\n09:06:22---Meter = 10.005000\n");
    const auto& log = *dialog_.GetControlAs<EditControl>(res::kIdcDebugTrace);
    // After an append the caret sits at the very end of the text.
    EXPECT_EQ(log.CaretPosition(), static_cast<int>(Trace().size()));
    EXPECT_TRUE(dialog_.SaveImage(OutputFile("CDebugDialog.png").string()));
}

TEST_F(CDebugDialogTest, ClearEmptiesTheTraceAndHidingKeepsIt)
{
    ASSERT_TRUE(dialog_.Create());
    dialog_.AddLine("one");
    dialog_.AddLine("two");
    Press(res::kIdcDebugClearTrace);
    EXPECT_EQ(Trace(), "");
    dialog_.AddLine("three");
    EXPECT_EQ(Trace(), "09:05:07---three\n");

    Press(res::kIdcDebugHideWindow);
    EXPECT_FALSE(dialog_.IsShown());
    // A line added while the dialog is hidden still reaches the trace.
    dialog_.AddLine("four");
    dialog_.Show(true);
    EXPECT_TRUE(dialog_.IsShown());
    EXPECT_EQ(Trace(), "09:05:07---three\n09:05:07---four\n");

    // Closing it only hides it as well.
    EXPECT_TRUE(
        control_automation::PressKey(*dialog_.GetControl(res::kIdcDebugClearTrace), control_automation::Key::Escape));
    EXPECT_FALSE(dialog_.IsShown());
    // After Escape the dialog is hidden but still open, and its trace is kept.
    EXPECT_TRUE(dialog_.IsOpen());
    dialog_.Show(true);
    EXPECT_EQ(Trace(), "09:05:07---three\n09:05:07---four\n");
}

}  // namespace
}  // namespace c_debug_dialog_test
}  // namespace corvane::test
