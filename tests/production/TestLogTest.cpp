/*
 * Checks the production test log, a read-only multi-line edit in a dialog: appended lines land at
 * the end, and clearing it leaves only what is appended afterwards.
 */
#include "production/TestLog.h"

#include "PlatformTestSupport.h"
#include "platform/Dialog.h"
#include "platform/EditControl.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace test_log_test {
namespace {

class TestLogTest : public PlatformTest {};

TEST_F(TestLogTest, LinesGoAtTheEndWhereverTheCaretWasAndClearEmpties)
{
    const ControlTemplate controls[]
        = {{ControlKind::Edit, 1148, "", {0, 0, 200, 100}, control_style::kMultiLine | control_style::kReadOnly}};
    const DialogTemplate layout{0, "Log", 200, 100, controls};
    Dialog dialog(layout);
    ASSERT_TRUE(dialog.Create());
    auto& log = *dialog.GetControlAs<EditControl>(1148);

    AppendTestLogLine(log, "Starting Test");
    // Putting the caret at the start shows that appending ignores where the selection is.
    log.SetSel(0, 0);
    AppendTestLogLine(log, "Meter = 1.000000 Logger = 1.000000 Error= 0.000000%");
    // The edit shows each CR LF as one line break.
    EXPECT_EQ(log.GetText(), "Starting Test\nMeter = 1.000000 Logger = 1.000000 Error= 0.000000%\n");
    // Text appended after the clear, including a degree sign, must come back on its own.
    ClearTestLog(log);
    AppendTestLogLine(log, "°C");
    EXPECT_EQ(log.GetText(), "°C\n");
}

}  // namespace
}  // namespace test_log_test
}  // namespace corvane::test
