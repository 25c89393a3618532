/*
 * Tests Dialog through TestDialog, whose DoDataExchange ties seven fields to the controls of
 * kTestDialog. Making the dialog shows the fields in the controls. UpdateData(true) takes the
 * controls' text back, checks each value and refuses a bad one with a message box and the focus on
 * its control. The onInit and onMessage hooks let a test act from inside OnInitDialog and the
 * message loop, so modal runs are driven and ended from within. Further tests cover nested modal
 * dialogs, notification handlers, F1 and Help, hiding a modeless dialog, multi-line button
 * captions and edit character filters.
 */
#include "platform/Dialog.h"

#include "PlatformTestSupport.h"
#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/ControlAutomation.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"

#include <array>
#include <bit>
#include <thread>

namespace corvane {
namespace dialog_test {
namespace {

using test::PlatformTest;
using test::RecordingWindow;

constexpr int kName = 100;
constexpr int kCount = 101;
constexpr int kLimit = 102;
constexpr int kGain = 103;
constexpr int kEnabled = 104;
// kModeA to kModeC form one radio group, opened by kModeA's kGroup style in kControls; kOtherA
// opens a second group of its own.
constexpr int kModeA = 105;
constexpr int kModeB = 106;
constexpr int kModeC = 107;
constexpr int kOtherA = 108;
constexpr int kUnits = 109;
constexpr int kApply = 110;

using K = ControlKind;
namespace s = control_style;

// Each radio button with kGroup starts a new group that runs to the next one. So clicking kModeC
// unchecks kModeB but leaves kOtherA unchecked, as the first test expects.
constexpr std::array kControls = {
    ControlTemplate{K::Edit, kName, "", {10, 10, 120, 24}},
    ControlTemplate{K::Edit, kCount, "", {10, 40, 120, 24}},
    ControlTemplate{K::Edit, kLimit, "", {10, 70, 120, 24}},
    ControlTemplate{K::Edit, kGain, "", {10, 100, 120, 24}},
    ControlTemplate{K::CheckBox, kEnabled, "Enabled", {10, 130, 120, 20}},
    ControlTemplate{K::RadioButton, kModeA, "A", {10, 160, 40, 20}, s::kGroup},
    ControlTemplate{K::RadioButton, kModeB, "B", {60, 160, 40, 20}},
    ControlTemplate{K::RadioButton, kModeC, "C", {110, 160, 40, 20}},
    ControlTemplate{K::RadioButton, kOtherA, "X", {160, 160, 40, 20}, s::kGroup},
    ControlTemplate{K::ComboBox, kUnits, "", {10, 190, 120, 24}, s::kDropDownList},
    ControlTemplate{K::PushButton, kApply, "Apply", {10, 230, 70, 26}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {90, 230, 70, 26}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {170, 230, 70, 26}},
};
constexpr DialogTemplate kTestDialog{9001, "Test Dialog", 260, 270, kControls};

class TestDialog : public Dialog {
public:
    TestDialog() : Dialog(kTestDialog) {}

    std::string name = "Tank";
    int count = 3;
    std::uint32_t limit = 10;
    double gain = 1.5;
    int enabled = 1;
    // The index of the checked button within the group that starts at kModeA: 1 checks kModeB, and
    // clicking kModeC later gives 2.
    int mode = 1;
    int units = 2;
    std::function<void(TestDialog&)> onInit;
    std::function<std::intptr_t(Message&)> onMessage;

    std::intptr_t OnMessage(Message& message) override { return onMessage ? onMessage(message) : 0; }

protected:
    bool OnInitDialog() override
    {
        // The items go in before the base OnInitDialog, after which the controls already show the
        // fields. So the combo has an item at index units (2, "min") by the time its selection is
        // set.
        auto* combo = GetControlAs<ComboBoxControl>(kUnits);
        for (const char* unit : {"ms", "s", "min", "h"})
            combo->AddString(unit);
        Dialog::OnInitDialog();
        // onInit runs after the base call, so text it puts into a control is not overwritten when
        // the fields are shown.
        if (onInit)
            onInit(*this);
        return true;
    }
    // Values are checked and stored in this order. Once one is refused the later ones are not
    // reached, and the refusal test relies on this by watching count, second in line.
    void DoDataExchange(DataExchange& dx) override
    {
        DdxText(dx, kName, name, 8);
        // "100" is refused with the range 1 to 99 in the message. Text that is no whole number, or
        // too big for an int like "99999999999", gets the message without the range.
        DdxInt(dx, kCount, count, 1, 99);
        // Any value from 0 to 4294967295 fits; "-1" and "4294967296" are refused.
        DdxUnsigned(dx, kLimit, limit);
        // "1,5" and "nan" are refused as no number, "10.5" as outside -10 to 10.
        DdxFloat(dx, kGain, gain, -10.0, 10.0);
        DdxCheck(dx, kEnabled, enabled);
        DdxRadio(dx, kModeA, mode);
        DdxComboIndex(dx, kUnits, units);
    }
};

using DialogTest = PlatformTest;

TEST_F(DialogTest, ExchangesDataBothWays)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.CreateHidden());
    EXPECT_EQ(dialog.GetControl(kName)->GetText(), "Tank");
    EXPECT_EQ(dialog.GetControl(kCount)->GetText(), "3");
    EXPECT_EQ(dialog.GetControl(kGain)->GetText(), "1.5");
    EXPECT_EQ(dialog.GetControlAs<ButtonControl>(kModeB)->GetCheck(), 1);
    EXPECT_EQ(dialog.GetControlAs<ButtonControl>(kOtherA)->GetCheck(), 0);
    EXPECT_EQ(dialog.GetControlAs<ComboBoxControl>(kUnits)->GetCurSel(), 2);

    dialog.GetControl(kName)->SetText("Pump");
    // Spaces around the digits are accepted, so " 42 " is stored as 42.
    dialog.GetControl(kCount)->SetText(" 42 ");
    dialog.GetControl(kLimit)->SetText("4294967295");
    dialog.GetControl(kGain)->SetText("-2.25e0");
    dialog.GetControlAs<ButtonControl>(kEnabled)->SetCheck(0);
    // Unchecks kModeB in the same group; mode becomes 2, the index of kModeC after kModeA and
    // kModeB.
    dialog.GetControlAs<ButtonControl>(kModeC)->Click();
    dialog.GetControlAs<ComboBoxControl>(kUnits)->SetCurSel(0);
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.name, "Pump");
    EXPECT_EQ(dialog.count, 42);
    EXPECT_EQ(dialog.limit, 4294967295u);
    EXPECT_EQ(dialog.gain, -2.25);
    EXPECT_EQ(dialog.enabled, 0);
    EXPECT_EQ(dialog.mode, 2);
    EXPECT_EQ(dialog.units, 0);
    EXPECT_EQ(dialog.GetControlAs<ButtonControl>(kModeB)->GetCheck(), 0) << "radio buttons of a group exclude";
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

// A float shown in an edit and taken back goes through its text; the
// value FloatThroughEdit tells is the one the edit gives back.
TEST_F(DialogTest, AFloatTakenBackFromItsEditIsTheValueFloatThroughEditTells)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.CreateHidden());
    for (const float value : {3.1234567f, 2.8f, 1e-7f, 123456789.0f, -0.0f, 0.1f}) {
        SCOPED_TRACE(value);
        float shown = value;
        DataExchange show(dialog, false);
        DdxFloat(show, kGain, shown);
        float taken = 0;
        DataExchange take(dialog, true);
        DdxFloat(take, kGain, taken);
        // Bits are compared rather than values, so -0.0f must come back with its sign; EXPECT_EQ
        // on floats would not notice, since -0.0f equals 0.0f.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(taken), std::bit_cast<std::uint32_t>(FloatThroughEdit(value)));
    }
    // With six significant digits 3.1234567f is shown as 3.12346, so the float taken back differs
    // from it.
    EXPECT_NE(FloatThroughEdit(3.1234567f), 3.1234567f) << "six significant digits";
}

TEST_F(DialogTest, RefusesBadValuesWithAMessageAndTheFocus)
{
    struct Case {
        int control;
        const char* text;
        const char* message;
    };
    // Empty text and a sign parted from its digits by a space count as no whole number, though
    // spaces around a whole number are accepted.
    const Case cases[] = {
        {kName, "Too long!", "Enter no more than 8 characters."},
        {kCount, "12abc", "Enter a whole number."},
        {kCount, "", "Enter a whole number."},
        {kCount, "- 5", "Enter a whole number."},
        {kCount, "100", "Enter a whole number from 1 to 99."},
        {kCount, "99999999999", "Enter a whole number."},
        {kLimit, "-1", "Enter a whole number of 0 or more."},
        {kLimit, "4294967296", "Enter a whole number of 0 or more."},
        {kGain, "1,5", "Enter a number."},
        {kGain, "nan", "Enter a number."},
        {kGain, "10.5", "Enter a number from -10 to 10."},
    };
    for (const Case& c : cases) {
        TestDialog dialog;
        // Create rather than CreateHidden, so the dialog is shown and the refused control can take
        // the focus the check below looks for.
        ASSERT_TRUE(dialog.Create());
        Prompts().messageBoxes.clear();
        dialog.GetControl(c.control)->SetText(c.text);
        // Set after making, so the count edit still shows 3. count stays 7 only if the exchange
        // stops before it, as for kName, and becomes 3 when a later field such as kLimit or kGain
        // is refused.
        dialog.count = 7;
        EXPECT_FALSE(dialog.UpdateData(true)) << c.text;
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << c.text;
        EXPECT_EQ(Prompts().messageBoxes[0].text, c.message) << c.text;
        EXPECT_TRUE(dialog.GetControl(c.control)->HasFocus() || !dialog.GetControl(c.control)->IsVisible());
        // Values before the refused one are stored, those after it are not.
        if (c.control != kCount) {
            EXPECT_EQ(dialog.count, c.control == kName ? 7 : 3) << c.text;
        }
        dialog.EndDialog(kIdCancel);
    }
}

TEST_F(DialogTest, OkValidatesBeforeEnding)
{
    TestDialog dialog;
    // Runs inside DoModal after the fields are shown, so the text set here is what OK validates.
    dialog.onInit = [](TestDialog& d) {
        // 0 is below the range 1 to 99, so this OK is refused with one message box and the dialog
        // stays open.
        d.GetControl(kCount)->SetText("0");
        d.GetControlAs<ButtonControl>(kIdOk)->Click();  // refused: stays open
        EXPECT_TRUE(d.IsOpen());
        d.GetControl(kCount)->SetText("5");
        d.GetControlAs<ButtonControl>(kIdOk)->Click();
    };
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.count, 5);
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u);
}

TEST_F(DialogTest, ModalDialogReceivesPostedRepliesAndTimers)
{
    TestDialog dialog;
    RecordingWindow other;
    std::thread replier;
    int ticks = 0;
    dialog.onInit = [&](TestDialog& d) {
        // Timer 1 has a 100 ms period. The handler below advances TestClock by 100 after the reply
        // and after the first tick, and the second tick ends the dialog.
        d.SetTimer(1, 100);
        // A reply arrives from another thread while the dialog is open.
        replier = std::thread([&d] { d.PostMessage(kUserMessage + 5, 7); });
        other.PostMessage(kUserMessage + 6);
    };
    dialog.onMessage = [&](Message& m) {
        if (m.id == kUserMessage + 5) {
            dialog.GetControl(kName)->SetText("reply " + std::to_string(m.wParam));
            TestClock().Advance(100);
        }
        if (m.id == kTimerMessage) {
            // The second tick ends the dialog with its own code, kIdOk + 40, so the result shows
            // that the timer path ended it.
            if (++ticks == 2)
                dialog.EndDialog(kIdOk + 40);
            else
                TestClock().Advance(100);
        }
        return 0;
    };
    // Ended from within by its own timer; EndDialog works from anywhere.
    EXPECT_EQ(dialog.DoModal(), kIdOk + 40);
    replier.join();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(other.received.size(), 1u) << "other windows' messages go on during the modal loop";
    EXPECT_EQ(dialog.GetControl(kName)->GetText(), "reply 7");
}

TEST_F(DialogTest, TheOpenModalDialogIsTheTopmostRunningOne)
{
    EXPECT_EQ(control_automation::OpenModalDialog(), nullptr);
    TestDialog outer;
    TestDialog inner;
    Dialog* seenInOuter = nullptr;
    Dialog* seenInInner = nullptr;
    Dialog* seenAfterInner = nullptr;
    RecordingWindow driver;
    // The handler runs inside outer's modal loop. On kUserMessage it sees outer, posts
    // kUserMessage + 1 and runs inner modally. That message is handled inside inner's loop, which
    // sees inner and ends it. After inner returns, outer is the open one again and is ended.
    driver.onMessage = [&](Message& m) {
        if (m.id == kUserMessage) {
            seenInOuter = control_automation::OpenModalDialog();
            driver.PostMessage(kUserMessage + 1);
            inner.DoModal();
            seenAfterInner = control_automation::OpenModalDialog();
            outer.EndDialog(kIdOk);
        } else {
            seenInInner = control_automation::OpenModalDialog();
            inner.EndDialog(kIdOk);
        }
        return std::intptr_t{0};
    };
    // A dialog made alone (not modal) is none.
    TestDialog modeless;
    // This modeless dialog stays open through both runs, yet OpenModalDialog reports only the
    // modal ones.
    ASSERT_TRUE(modeless.Create());
    driver.PostMessage(kUserMessage);
    EXPECT_EQ(outer.DoModal(), kIdOk);
    EXPECT_EQ(seenInOuter, &outer);
    EXPECT_EQ(seenInInner, &inner);
    EXPECT_EQ(seenAfterInner, &outer);
    EXPECT_EQ(control_automation::OpenModalDialog(), nullptr);
}

TEST_F(DialogTest, NotificationsReachTheirHandlers)
{
    TestDialog dialog;
    std::vector<std::string> seen;
    dialog.On(Notification::Clicked, kApply, [&](NotifyEvent&) { seen.push_back("apply"); });
    dialog.On(Notification::Changed, kName, [&](NotifyEvent&) { seen.push_back("name changed"); });
    dialog.On(Notification::KillFocus, kName,
        [&](NotifyEvent& e) { seen.push_back("name lost focus to " + std::to_string(e.otherControlId)); });
    ASSERT_TRUE(dialog.Create());
    // Drops whatever making the dialog raised, so only the steps below count.
    seen.clear();
    dialog.GetControlAs<ButtonControl>(kApply)->Click();
    dialog.GetControl(kName)->SetText("x");
    dialog.GetControl(kName)->SetFocus();
    // Each SetFocus is followed by ProcessPending before the next step. So the kill-focus notice
    // for kName arrives in order, naming kCount (101) as the control taking the focus.
    App().ProcessPending();
    dialog.GetControl(kCount)->SetFocus();
    App().ProcessPending();
    EXPECT_EQ(seen, (std::vector<std::string>{"apply", "name changed", "name lost focus to 101"}));
}

TEST_F(DialogTest, F1PressesTheHelpButton)
{
    // A layout of its own with one edit and a button of id kIdHelp; F1 pressed in the edit clicks
    // that button.
    static constexpr std::array kHelpControls = {
        ControlTemplate{ControlKind::Edit, 300, "", {10, 10, 120, 24}},
        ControlTemplate{ControlKind::PushButton, kIdHelp, "Help", {10, 40, 80, 24}},
    };
    static constexpr DialogTemplate kHelpLayout{950, "Help", 200, 80, kHelpControls};
    Dialog dialog(kHelpLayout);
    int helps = 0;
    dialog.On(Notification::Clicked, kIdHelp, [&](NotifyEvent&) { ++helps; });
    ASSERT_TRUE(dialog.Create());
    dialog.GetControl(300)->SetFocus();
    App().ProcessPending();
    EXPECT_TRUE(control_automation::PressKey(*dialog.GetControl(300), control_automation::Key::F1));
    EXPECT_EQ(helps, 1);
    dialog.GetControl(kIdHelp)->Enable(false);
    control_automation::PressKey(*dialog.GetControl(300), control_automation::Key::F1);
    EXPECT_EQ(helps, 1) << "a disabled Help button is not pressed";
}

TEST_F(DialogTest, CancelChangesNothing)
{
    TestDialog dialog;
    dialog.onInit = [](TestDialog& d) {
        d.GetControl(kName)->SetText("Changed");
        // Cancel ends the dialog without taking the controls back, so "Changed" never reaches
        // name, which keeps "Tank".
        d.GetControlAs<ButtonControl>(kIdCancel)->Click();
    };
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(dialog.name, "Tank");
}

TEST_F(DialogTest, AModelessDialogHiddenAndShownAgainKeepsItsControlsAndCaption)
{
    Dialog dialog(kTestDialog);
    EXPECT_EQ(dialog.Caption(), "");
    dialog.Show(true);  // nothing to show before it is made
    EXPECT_FALSE(dialog.IsShown());
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.Caption(), "Test Dialog");
    dialog.SetCaption("Renamed");
    EXPECT_EQ(dialog.Caption(), "Renamed");
    dialog.GetControl(kName)->SetText("kept");
    // Hiding leaves the dialog open with its controls as they were, so showing it again brings
    // back the "kept" text.
    dialog.Show(false);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Show(true);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.GetControl(kName)->GetText(), "kept");
    // Once ended it stays hidden.
    dialog.EndDialog(kIdCancel);
    dialog.Show(true);
    EXPECT_FALSE(dialog.IsShown());
}

TEST_F(DialogTest, MultiLineButtonsReadBackTheirCaptionUnbroken)
{
    // Both captions are long for their widths and carry kMultiLine so they wrap. GetText must
    // still give them back as set, with no breaks, also after new text and a wider Move.
    constexpr std::array controls = {
        ControlTemplate{
            K::CheckBox, kEnabled, "Remain connected during the logging session", {10, 10, 120, 40}, s::kMultiLine},
        ControlTemplate{
            K::RadioButton, kModeA, "Open Collector Discrete Output", {10, 60, 100, 40}, s::kGroup | s::kMultiLine},
    };
    const DialogTemplate layout{9002, "Wrapped", 200, 120, controls};
    Dialog dialog(layout);
    ASSERT_TRUE(dialog.CreateHidden());
    EXPECT_EQ(dialog.GetControl(kEnabled)->GetText(), "Remain connected during the logging session");
    EXPECT_EQ(dialog.GetControl(kModeA)->GetText(), "Open Collector Discrete Output");
    dialog.GetControl(kModeA)->SetText("Frequency Output at the open collector");
    dialog.GetControl(kModeA)->Move({10, 60, 180, 40});
    EXPECT_EQ(dialog.GetControl(kModeA)->GetText(), "Frequency Output at the open collector");
}

TEST_F(DialogTest, CharacterFilterJudgesTypedText)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    auto* edit = dialog.GetControlAs<EditControl>(kName);
    edit->SetText("");
    edit->SetCharFilter([](char32_t c) { return c >= 'a' && c <= 'z'; });
    edit->SetFocus();
    edit->ReplaceSel("ab");  // typed or pasted text goes through the filter
    EXPECT_EQ(edit->GetText(), "ab");
    // 'c' passes the filter but '1' does not, and nothing of "c1" is inserted: one refused
    // character drops the whole insertion.
    edit->ReplaceSel("c1");
    EXPECT_EQ(edit->GetText(), "ab");
}

}  // namespace
}  // namespace dialog_test
}  // namespace corvane
