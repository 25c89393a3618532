/*
 * Tests for the security-level dialog of four radio buttons. SetSecurityLevel must be called
 * before Create so the dialog opens with that level's button checked. A button click updates
 * SecurityLevel at once, and the caller copies the level back only when the dialog ends with OK.
 */
#include "pages/CSecuritySetup.h"

#include "PlatformTestSupport.h"
#include "platform/ButtonControl.h"
#include "res/PageIds.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace corvane {
namespace c_security_setup_test {
namespace {

// Ordered by level, so each button's index equals the level it stands for.
constexpr int kButtons[]
    = {res::kIdcSecurityNone, res::kIdcSecurityLow, res::kIdcSecurityMedium, res::kIdcSecurityHigh};

using CSecuritySetupTest = test::PlatformTest;

// Returns 1 when the button is checked and 0 when it is not.
int Check(const Dialog& dialog, int id) { return dialog.GetControlAs<ButtonControl>(id)->GetCheck(); }

TEST_F(CSecuritySetupTest, OpensWithTheButtonOfTheLevelChecked)
{
    EXPECT_EQ(CSecuritySetup().SecurityLevel(), 0);
    for (std::int32_t level = 0; level < 4; ++level) {
        CSecuritySetup dialog;
        dialog.SetSecurityLevel(level);
        ASSERT_TRUE(dialog.Create());
        for (std::int32_t button = 0; button < 4; ++button)
            EXPECT_EQ(Check(dialog, kButtons[button]), button == level ? 1 : 0) << level << " " << button;
        if (level == 2) {
            EXPECT_TRUE(dialog.SaveImage(test::OutputFile("web-page-security-dialog.png").string()));
        }
        // Each dialog is closed before the next level's dialog is made.
        dialog.EndDialog(kIdCancel);
    }
    // A level from a page file outside the four checks none and survives OK.
    CSecuritySetup dialog;
    dialog.SetSecurityLevel(7);
    ASSERT_TRUE(dialog.Create());
    for (const int id : kButtons)
        EXPECT_EQ(Check(dialog, id), 0) << id;
    // No button is clicked before OK, so the out-of-range level passes through unchanged.
    dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
    EXPECT_EQ(dialog.EndCode(), kIdOk);
    EXPECT_EQ(dialog.SecurityLevel(), 7);
}

TEST_F(CSecuritySetupTest, AClickTakesTheLevelAtOnceButTheCallerKeepsItsOwnUnlessOk)
{
    for (const int end : {kIdCancel, kIdOk}) {
        SCOPED_TRACE(end);
        // The caller's sequence: its level in, the dialog's out on OK only.
        std::int32_t pageLevel = 2;
        CSecuritySetup dialog;
        dialog.SetSecurityLevel(pageLevel);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(Check(dialog, res::kIdcSecurityMedium), 1);
        // Clicking High sets level 3 before the dialog ends, whether it is then cancelled or
        // accepted.
        dialog.GetControlAs<ButtonControl>(res::kIdcSecurityHigh)->Click();
        EXPECT_EQ(dialog.SecurityLevel(), 3);
        dialog.GetControlAs<ButtonControl>(end)->Click();
        ASSERT_FALSE(dialog.IsOpen());
        // Follows the caller's rule: the level is copied back only on OK, so Cancel keeps 2.
        if (dialog.EndCode() == kIdOk)
            pageLevel = dialog.SecurityLevel();
        EXPECT_EQ(pageLevel, end == kIdOk ? 3 : 2);
    }
}

}  // namespace
}  // namespace c_security_setup_test
}  // namespace corvane
