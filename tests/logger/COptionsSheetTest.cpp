/*
 * Checks that an options sheet with no pages still opens and reports the first page it was given.
 * Its OK and Cancel buttons each close it and return their own id as the end code; a new sheet is
 * built for each button because a click ends the sheet.
 */
#include "logger/COptionsSheet.h"

#include "PlatformTestSupport.h"
#include "platform/ButtonControl.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

namespace corvane {
namespace c_options_sheet_test {
namespace {

using COptionsSheetTest = test::PlatformTest;

TEST_F(COptionsSheetTest, APagelessSheetOpensOnNothingAndEndsWithItsButtons)
{
    for (const int button : {kIdOk, kIdCancel}) {
        COptionsSheet sheet("Options", nullptr, 2);
        EXPECT_EQ(sheet.FirstPage(), 2);
        ASSERT_TRUE(sheet.Create());
        EXPECT_EQ(sheet.GetPageCount(), 0);
        EXPECT_EQ(sheet.GetActivePage(), nullptr);
        if (button == kIdOk) {
            EXPECT_TRUE(sheet.SaveImage(test::OutputFile("OptionsSheet.png").string()));
        }
        sheet.GetControlAs<ButtonControl>(button)->Click();
        EXPECT_FALSE(sheet.IsOpen());
        EXPECT_EQ(sheet.EndCode(), button);
    }
}

}  // namespace
}  // namespace c_options_sheet_test
}  // namespace corvane
