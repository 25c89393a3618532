/*
 * Tests DosStringEdit attached to the dialog's edit control. Typed or pasted digits, letters,
 * underscore, space, tilde, plus and minus go in. Any other character is dropped and raises one
 * beeping warning box owned by the dialog. Text the program sets is never judged, not even on
 * Return, and Backspace keeps working. The fixture creates the dialog and focuses the edit, and
 * each test then attaches a DosStringEdit before driving the control.
 */
#include "controls/DosStringEdit.h"

#include "EditTestDialog.h"
#include "PlatformTestSupport.h"
#include "platform/ControlAutomation.h"

namespace corvane {
namespace dos_string_edit_test {
namespace {

namespace ca = control_automation;

class DosStringEditTest : public test::PlatformTest {
protected:
    DosStringEditTest()
    {
        // The dialog must exist and the edit must hold focus so that automated keystrokes reach
        // it.
        EXPECT_TRUE(dialog_.Create());
        dialog_.Edit().SetFocus();
    }

    // Requires exactly one recorded box with the refusal wording, then clears the list so the next
    // check starts from empty.
    void ExpectOneRefusalBox()
    {
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        const MessageBoxRequest& box = Prompts().messageBoxes.front();
        EXPECT_EQ(box.text,
            "The only valid characters for this are digits, letters, underscore, space, tilde, plus and minus");
        EXPECT_EQ(box.caption, "Valid Characters");
        EXPECT_EQ(box.icon, MessageBoxIcon::Warning);
        EXPECT_EQ(box.buttons, MessageBoxButtons::Ok);
        EXPECT_TRUE(box.beep);
        EXPECT_EQ(box.owner, dialog_.Handle());
        Prompts().messageBoxes.clear();
    }

    test::EditTestDialog dialog_;
};

TEST_F(DosStringEditTest, TypedNameCharactersGoIn)
{
    DosStringEdit dosEdit(dialog_.Edit());
    ASSERT_TRUE(ca::TypeText(dialog_.Edit(), "Main Page_2~+-"));
    EXPECT_EQ(dialog_.Edit().GetText(), "Main Page_2~+-");
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(DosStringEditTest, EachRefusedCharacterBeepsAndTells)
{
    DosStringEdit dosEdit(dialog_.Edit());
    // Each refused entry, the escaped multi-byte one included, is tried on its own fresh text.
    for (const char* typed : {".", "/", "\\", "*", "\xC3\xA9"}) {
        dialog_.Edit().SetText("page");
        // The caret sits after the fourth character, so an accepted character would land at the
        // end; unchanged text shows it was dropped whole.
        dialog_.Edit().SetSel(4, 4);
        ASSERT_TRUE(ca::TypeText(dialog_.Edit(), typed));
        EXPECT_EQ(dialog_.Edit().GetText(), "page") << typed;
        // One box per refused keystroke, because the helper cleared the previous one.
        ExpectOneRefusalBox();
    }
}

TEST_F(DosStringEditTest, PastedTextIsFilteredToo)
{
    DosStringEdit dosEdit(dialog_.Edit());
    EditControl& edit = dialog_.Edit();
    edit.ReplaceSel("trend 1");
    EXPECT_EQ(edit.GetText(), "trend 1");
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    // The dot spoils the whole paste: nothing of it is inserted, not even the letters before it.
    edit.ReplaceSel("page.xml");
    EXPECT_EQ(edit.GetText(), "trend 1");
    ExpectOneRefusalBox();
}

TEST_F(DosStringEditTest, TextTheProgramPutsInIsNeitherJudgedNorJudgedAgain)
{
    DosStringEdit dosEdit(dialog_.Edit());
    EditControl& edit = dialog_.Edit();
    // A path or an older name shown in the field raises no box, not even when
    // the edit checks its text again on Return.
    for (const char* shown : {"/home/user/page.xml", "<none>", "Tank \xC3\xA9"}) {
        // SetText goes around the filter, so slashes, angle brackets and escaped bytes stay.
        edit.SetText(shown);
        EXPECT_EQ(edit.GetText(), shown);
        ASSERT_TRUE(ca::PressKey(edit, ca::Key::Return));
        EXPECT_TRUE(Prompts().messageBoxes.empty()) << shown;
    }
    // What the user adds is judged as ever.
    edit.SetText("page");
    edit.SetSel(4, 4);
    ASSERT_TRUE(ca::TypeText(edit, "/"));
    EXPECT_EQ(edit.GetText(), "page");
    ExpectOneRefusalBox();
}

TEST_F(DosStringEditTest, BackspaceAlwaysWorks)
{
    DosStringEdit dosEdit(dialog_.Edit());
    EditControl& edit = dialog_.Edit();
    edit.SetText("ab");
    edit.SetSel(2, 2);
    // With the caret after "b", Backspace removes it and raises no box.
    ASSERT_TRUE(ca::PressKey(edit, ca::Key::Backspace));
    EXPECT_EQ(edit.GetText(), "a");
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

}  // namespace
}  // namespace dos_string_edit_test
}  // namespace corvane
