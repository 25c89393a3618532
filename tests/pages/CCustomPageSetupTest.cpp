/*
 * Tests a page size dialog and the helpers that map a pixel size to a button choice and back. The
 * fixture's static helpers read and drive a dialog's controls: the checked size button, the edit
 * texts, whether the edits are enabled, and button clicks. Each dialog test builds the dialog from
 * a width and height and calls Create before touching any control. It then drives the dialog by
 * clicks and typed text, closes it with OK or Cancel, and reads EndCode, Width and Height. Refused
 * input is seen through Prompts().messageBoxes.
 */
#include "pages/CCustomPageSetup.h"

#include "PlatformTestSupport.h"
#include "pages/PageSizeChoices.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "res/PageIds.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace c_custom_page_setup_test {
namespace {

// The five size buttons, the four screen sizes first and Custom last; CheckedButton scans all of
// them.
constexpr int kButtons[] = {
    res::kIdcPageSizeVga, res::kIdcPageSize800, res::kIdcPageSize1024, res::kIdcPageSize1280, res::kIdcPageSizeCustom};

class CCustomPageSetupTest : public test::PlatformTest {
protected:
    // The id of the one checked size button, 0 for none, -1 for several.
    static int CheckedButton(const Dialog& dialog)
    {
        // The first checked id is kept, and any further checked button turns the result into -1.
        // For example, VGA and Custom both checked gives VGA, then -1, and -1 stays -1 after that.
        int checked = 0;
        for (const int id : kButtons)
            if (dialog.GetControlAs<ButtonControl>(id)->GetCheck() != 0)
                checked = checked == 0 ? id : -1;
        return checked;
    }
    static std::string Text(const Dialog& dialog, int id) { return dialog.GetControl(id)->GetText(); }
    static bool EditsEnabled(const Dialog& dialog)
    {
        // The two edits must agree, so returning the width edit's state stands for both; a
        // mismatch fails the calling test here.
        const bool width = dialog.GetControl(res::kIdcPageWidth)->IsEnabled();
        EXPECT_EQ(dialog.GetControl(res::kIdcPageHeight)->IsEnabled(), width);
        return width;
    }
    // Also used for OK and Cancel, so those ids must name button controls.
    static void Click(const Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }
};

// Only exact screen sizes map to choices 0 to 3. Swapped sides (600 x 800), one pixel off (800 x
// 601) and 0 x 0 all map to Custom.
TEST(PageSizeChoicesTest, EachScreenSizeHasItsButtonAndEveryOtherSizeIsCustom)
{
    struct Case {
        PagePixelSize size;
        int choice;
    };
    const std::vector<Case> cases = {
        {{640, 480}, 0},
        {{800, 600}, 1},
        {{1024, 768}, 2},
        {{1280, 1024}, 3},
        {{600, 800}, kCustomPageSizeChoice},
        {{800, 601}, kCustomPageSizeChoice},
        {{1024, 1024}, kCustomPageSizeChoice},
        {{0, 0}, kCustomPageSizeChoice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height);
        EXPECT_EQ(PageSizeChoiceFor(c.size), c.choice);
        if (c.choice != kCustomPageSizeChoice) {
            // Each screen choice must round-trip to the same size.
            EXPECT_EQ(PageSizeOfChoice(c.choice), c.size);
        }
    }
    // Custom has no fixed size, and -1 and kPageSizeChoiceCount lie just outside the valid
    // choices, so all three give nullopt.
    for (const int choice : {kCustomPageSizeChoice, -1, kPageSizeChoiceCount})
        EXPECT_EQ(PageSizeOfChoice(choice), std::nullopt) << choice;
}

TEST_F(CCustomPageSetupTest, OpensOnTheButtonOfThePageSizeWithTheEditsOnlyForCustom)
{
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
        int button;
    };
    // 1000 x 700 matches no screen size, so it opens on Custom with the edits enabled.
    const std::vector<Case> cases = {
        {800, 600, res::kIdcPageSize800},
        {640, 480, res::kIdcPageSizeVga},
        {1280, 1024, res::kIdcPageSize1280},
        {600, 800, res::kIdcPageSizeCustom},
        {1000, 700, res::kIdcPageSizeCustom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CCustomPageSetup dialog(c.width, c.height);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(CheckedButton(dialog), c.button);
        EXPECT_EQ(EditsEnabled(dialog), c.button == res::kIdcPageSizeCustom);
        // The edits show the size even when a screen button locks them.
        EXPECT_EQ(Text(dialog, res::kIdcPageWidth), std::to_string(c.width));
        EXPECT_EQ(Text(dialog, res::kIdcPageHeight), std::to_string(c.height));
        // Only the 800-wide case saves an image, so each run writes one file.
        if (c.width == 800) {
            EXPECT_TRUE(dialog.SaveImage(test::OutputFile("page-size-dialog.png").string()));
        }
        // OK without changes must return the size the dialog was built with.
        Click(dialog, kIdOk);
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(dialog.EndCode(), kIdOk);
        EXPECT_EQ(dialog.Width(), c.width);
        EXPECT_EQ(dialog.Height(), c.height);
    }
}

TEST_F(CCustomPageSetupTest, AButtonWritesItsSizeAndCustomKeepsTheNumbersAndUnlocksThem)
{
    CCustomPageSetup dialog(800, 600);
    ASSERT_TRUE(dialog.Create());
    Click(dialog, res::kIdcPageSize1024);
    EXPECT_EQ(Text(dialog, res::kIdcPageWidth), "1024");
    EXPECT_EQ(Text(dialog, res::kIdcPageHeight), "768");
    EXPECT_FALSE(EditsEnabled(dialog));

    // Custom keeps the numbers of the last button, here 1024 x 768, rather than clearing them.
    Click(dialog, res::kIdcPageSizeCustom);
    EXPECT_EQ(CheckedButton(dialog), res::kIdcPageSizeCustom);
    EXPECT_TRUE(EditsEnabled(dialog));
    EXPECT_EQ(Text(dialog, res::kIdcPageWidth), "1024");
    EXPECT_EQ(Text(dialog, res::kIdcPageHeight), "768");
    // What is typed under Custom stays when Custom is clicked again.
    dialog.GetControl(res::kIdcPageWidth)->SetText("1500");
    Click(dialog, res::kIdcPageSizeCustom);
    EXPECT_EQ(Text(dialog, res::kIdcPageWidth), "1500");

    // A screen size again locks the edits and replaces what was typed.
    Click(dialog, res::kIdcPageSizeVga);
    EXPECT_FALSE(EditsEnabled(dialog));
    EXPECT_EQ(Text(dialog, res::kIdcPageWidth), "640");
    EXPECT_EQ(Text(dialog, res::kIdcPageHeight), "480");
    // After VGA then Custom, the width stays 640 and only the typed height 2000 changes.
    Click(dialog, res::kIdcPageSizeCustom);
    dialog.GetControl(res::kIdcPageHeight)->SetText("2000");
    Click(dialog, kIdOk);
    EXPECT_EQ(dialog.EndCode(), kIdOk);
    EXPECT_EQ(dialog.Width(), 640u);
    EXPECT_EQ(dialog.Height(), 2000u);
}

TEST_F(CCustomPageSetupTest, TheEditsTakeNoSixthDigit)
{
    CCustomPageSetup dialog(700, 500);
    ASSERT_TRUE(dialog.Create());
    for (const int id : {res::kIdcPageWidth, res::kIdcPageHeight}) {
        auto* edit = dialog.GetControlAs<EditControl>(id);
        // Cleared first, so the five-digit limit counts only the typed characters.
        edit->SetText("");
        edit->SetFocus();
        ASSERT_TRUE(control_automation::TypeText(*edit, "123456"));
        // Five digits match the 99999 upper bound that OK enforces.
        EXPECT_EQ(edit->GetText(), "12345") << id;
    }
}

TEST_F(CCustomPageSetupTest, OkTakesSidesFrom16To99999AndRefusesTheRestWithTheDialogOpen)
{
    // Out-of-range numbers get the range message; empty or non-digit text gets the number message.
    const std::string range = "Enter a whole number from 16 to 99999.";
    const std::string number = "Enter a whole number of 0 or more.";
    struct Case {
        const char* width;
        const char* height;
        int refusedEdit;  // 0: both taken
        std::string refusal;
    };
    // 16 and 99999 are both accepted at either side, while 15 and 0 fall just outside the range.
    const std::vector<Case> cases = {
        {"16", "99999", 0, ""},
        {"99999", "16", 0, ""},
        {"15", "600", res::kIdcPageWidth, range},
        {"800", "15", res::kIdcPageHeight, range},
        {"0", "600", res::kIdcPageWidth, range},
        {"800", "", res::kIdcPageHeight, number},
        {"8x0", "600", res::kIdcPageWidth, number},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // The list holds boxes from earlier cases, so it is cleared for the count of one below.
        Prompts().messageBoxes.clear();
        // 1000 x 700 opens on Custom, so the edits accept the set text.
        CCustomPageSetup dialog(1000, 700);
        ASSERT_TRUE(dialog.Create());
        dialog.GetControl(res::kIdcPageWidth)->SetText(c.width);
        dialog.GetControl(res::kIdcPageHeight)->SetText(c.height);
        Click(dialog, kIdOk);
        if (c.refusedEdit == 0) {
            EXPECT_FALSE(dialog.IsOpen());
            EXPECT_TRUE(Prompts().messageBoxes.empty());
            // Compared through to_string, so the typed text must be the plain decimal form.
            EXPECT_EQ(std::to_string(dialog.Width()), c.width);
            EXPECT_EQ(std::to_string(dialog.Height()), c.height);
            continue;
        }
        // A refusal leaves the dialog open, shows exactly one box and puts focus on the refused
        // edit.
        EXPECT_TRUE(dialog.IsOpen());
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes[0].text, c.refusal);
        EXPECT_TRUE(dialog.GetControl(c.refusedEdit)->HasFocus());
        // Cancel still closes a dialog whose input was refused.
        Click(dialog, kIdCancel);
        EXPECT_EQ(dialog.EndCode(), kIdCancel);
    }
}

}  // namespace
}  // namespace c_custom_page_setup_test
}  // namespace corvane
