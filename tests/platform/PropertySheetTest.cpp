/*
 * Tests a property sheet that hosts pages of controls: switching pages by tab or by call, checking
 * a page's values when it is left, and passing Apply, OK and Cancel on to its pages, in modal,
 * wizard and child use. Each TestPage logs the calls it gets into a journal shared by every page
 * of a ThreePageSheet, so a test can compare the order of calls across pages. ThreePageSheet
 * passes the wizard-button message to its base and every other message to onMessage. Tests post a
 * message before DoModal, so the user's scripted actions run inside the modal loop. HostDialog
 * creates the sheet as a child over its placeholder frame and turns its own OK and Cancel into
 * OkAll and CancelAll.
 */
#include "platform/PropertySheet.h"

#include "PlatformTestSupport.h"
#include "TestOutput.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/DataExchange.h"
#include "platform/PropertyPage.h"
#include "platform/TabControl.h"

#include <array>
#include <filesystem>
#include <functional>
#include <thread>
#include <tuple>

namespace corvane {
namespace property_sheet_test {
namespace {

using test::PlatformTest;
using test::RecordingWindow;

// Control ids shared by all three page layouts, so one DoDataExchange serves every page; kAlarm is
// laid out but never exchanged.
constexpr int kText = 100;
constexpr int kNumber = 101;
constexpr int kAlarm = 102;
constexpr int kIconName = 824;
constexpr int kPlaceholder = 1212;

using K = ControlKind;
namespace s = control_style;

// Three pages of different sizes; each exchanges a text and a number from 1 to 99.
constexpr std::array kGeneralControls = {
    ControlTemplate{K::GroupBox, kIdStatic, "Identification", {8, 6, 304, 136}},
    ControlTemplate{K::Static, kIdStatic, "Net name:", {20, 34, 90, 20}},
    ControlTemplate{K::Edit, kText, "", {116, 30, 180, 24}},
    ControlTemplate{K::Static, kIdStatic, "Channels:", {20, 68, 90, 20}},
    ControlTemplate{K::Edit, kNumber, "", {116, 64, 60, 24}, s::kNumber},
    ControlTemplate{K::Static, kIdStatic, "From 1 to 99.", {116, 96, 180, 20}},
};
// The first value is the page's id; the help test expects Help on this page to report 0x20000 +
// 139, and 0x20000 + 140 on Limits.
constexpr DialogTemplate kGeneralPage{139, "General", 320, 150, kGeneralControls};

// Here the number edit lacks the number style, yet DdxInt still checks it against 1 to 99 when the
// page is left; the child-sheet test types 100 into it and gets the range prompt.
constexpr std::array kLimitsControls = {
    ControlTemplate{K::Static, kIdStatic, "Alarm text:", {12, 16, 90, 20}},
    ControlTemplate{K::Edit, kText, "", {108, 12, 160, 24}},
    ControlTemplate{K::Static, kIdStatic, "Threshold:", {12, 50, 90, 20}},
    ControlTemplate{K::Edit, kNumber, "", {108, 46, 60, 24}},
    ControlTemplate{K::CheckBox, kAlarm, "Raise an alarm above the threshold", {12, 84, 256, 22}},
};
constexpr DialogTemplate kLimitsPage{140, "Limits", 280, 180, kLimitsControls};

// Notes has a number edit with no label, but it is exchanged like the others.
constexpr std::array kNotesControls = {
    ControlTemplate{K::Static, kIdStatic, "Comment:", {12, 16, 80, 20}},
    ControlTemplate{K::Edit, kText, "", {96, 12, 130, 24}},
    ControlTemplate{K::Edit, kNumber, "", {96, 46, 60, 24}},
};
constexpr DialogTemplate kNotesPage{141, "Notes", 240, 100, kNotesControls};

// A dialog that hosts a sheet over its frame kPlaceholder.
constexpr std::array kHostControls = {
    ControlTemplate{K::Static, kIdStatic, "Icon Name:", {10, 14, 80, 20}},
    ControlTemplate{K::Edit, kIconName, "", {96, 10, 200, 24}},
    ControlTemplate{K::GroupBox, kPlaceholder, "", {10, 44, 360, 214}},
    ControlTemplate{K::PushButton, kIdOk, "OK", {210, 266, 75, 26}, s::kDefault},
    ControlTemplate{K::PushButton, kIdCancel, "Cancel", {295, 266, 75, 26}},
};
// The placeholder is the third control: the child-sheet test reads its rectangle as
// kHostControls[2], so reordering these entries breaks that check.
constexpr DialogTemplate kHostDialog{351, "Global System Settings", 380, 300, kHostControls};

// A page that writes what the sheet asks of it into a shared journal.
class TestPage : public PropertyPage {
public:
    // The page keeps a reference to the journal, which must outlive it; ThreePageSheet declares
    // its journal before its pages for this reason.
    TestPage(const DialogTemplate& layout, std::vector<std::string>& journal) : PropertyPage(layout), journal_(journal)
    {}

    // Starts as "unset" so a test can tell that Cancel wrote nothing back into the page.
    std::string text = "unset";
    int number = 5;
    // When true, OnSetActive returns false and the sheet falls back to the page it came from.
    bool refusesToEnter = false;
    // The value OnApply returns; false keeps the sheet open and stops applying at this page.
    bool applies = true;
    // In a wizard: the buttons the page asks for when it becomes current
    // (none when negative), and whether it keeps the user on Next.
    int wizardButtons = -1;
    // When true, OnWizardNext returns -1, which keeps the wizard on this page; 0 lets it move on.
    bool refusesNext = false;

protected:
    // Logs "set" even when the page then refuses, so the journal shows every attempt to enter it.
    bool OnSetActive() override
    {
        Log("set");
        // The request is posted, not handled at once; the wizard test calls ProcessPending before
        // it reads the buttons.
        if (wizardButtons >= 0)
            Sheet()->PostMessage(PropertySheet::kSetWizardButtonsMessage, 0, wizardButtons);
        // The base call comes first in the &&, so it runs even when the page refuses to be
        // entered.
        return PropertyPage::OnSetActive() && !refusesToEnter;
    }
    int OnWizardNext() override { return refusesNext ? -1 : 0; }
    // Logs and accepts; the wizard test expects "Notes:finish" just before the last page's "kill".
    bool OnWizardFinish() override
    {
        Log("finish");
        return true;
    }
    // Logs before the base call, so "kill" shows up even when the base refuses to leave because a
    // value is out of range, as the refusal test expects.
    bool OnKillActive() override
    {
        Log("kill");
        return PropertyPage::OnKillActive();
    }
    bool OnApply() override
    {
        Log("apply");
        return applies;
    }
    void OnOK() override { Log("ok"); }
    void OnCancel() override { Log("cancel"); }
    // Moves both fields between the members and the controls; a number outside 1 to 99 brings up
    // "Enter a whole number from 1 to 99." and puts focus on that field.
    void DoDataExchange(DataExchange& dx) override
    {
        DdxText(dx, kText, text);
        DdxInt(dx, kNumber, number, 1, 99);
    }

private:
    // Prefixes the page caption, giving entries such as "Limits:kill".
    void Log(const char* what) { journal_.push_back(std::string(Layout().caption) + ":" + what); }

    std::vector<std::string>& journal_;
};

using Journal = std::vector<std::string>;

// A sheet whose three pages share one journal; the order of the AddPage calls gives the tab
// indexes 0, 1 and 2.
class ThreePageSheet : public PropertySheet {
public:
    ThreePageSheet() : PropertySheet("Logger Settings") {}

    // Members are built in declaration order, so the journal exists before the pages below bind to
    // it.
    Journal journal;
    TestPage& general = AddPage(std::make_unique<TestPage>(kGeneralPage, journal));
    TestPage& limits = AddPage(std::make_unique<TestPage>(kLimitsPage, journal));
    TestPage& notes = AddPage(std::make_unique<TestPage>(kNotesPage, journal));
    // The script a test runs when a message other than the wizard-button one reaches the sheet.
    std::function<std::intptr_t(Message&)> onMessage;

    // Only the wizard-button message reaches the base; every other message goes to onMessage, or
    // yields 0 when none is set.
    std::intptr_t OnMessage(Message& message) override
    {
        if (message.id == kSetWizardButtonsMessage)
            return PropertySheet::OnMessage(message);
        return onMessage ? onMessage(message) : 0;
    }

    // Dereferences the lookup with no check, so call it only once the sheet has been created.
    TabControl& Tabs() const { return *GetControlAs<TabControl>(kIdTabStrip); }
    // Picks a tab with the mouse, as the user does.
    bool ClickTab(int index) { return control_automation::ClickItem(Tabs(), index); }
    // Clicks through the button control, so disabled buttons and the sheet's normal handling apply
    // as they would for a user.
    void ClickButton(int id) { GetControlAs<ButtonControl>(id)->Click(); }
};

// The host's buttons drive its child sheet.
class HostDialog : public Dialog {
public:
    // The sheet member is built along with the dialog but has no window until OnInitDialog.
    HostDialog() : Dialog(kHostDialog) {}

    ThreePageSheet sheet;

protected:
    // The base runs first, and the result of CreateAsChild decides whether the dialog opens;
    // CreateAsChild fails on a host that is not open, as the last test shows.
    bool OnInitDialog() override
    {
        Dialog::OnInitDialog();
        return sheet.CreateAsChild(*this, kPlaceholder);
    }
    // Closes only when every activated page validated and applied; otherwise the host stays open
    // on the offending page.
    void OnOK() override
    {
        if (sheet.OkAll())
            Dialog::OnOK();
    }
    // Cancel is passed to the pages first, then the host closes whatever they do.
    void OnCancel() override
    {
        sheet.CancelAll();
        Dialog::OnCancel();
    }
};

// Turns a rectangle into a tuple, so EXPECT_EQ can compare it and print it on failure.
std::tuple<int, int, int, int> Corners(const DialogRect& r) { return {r.x, r.y, r.width, r.height}; }

using PropertySheetTest = PlatformTest;

// Create activates only the starting page; the others get their windows and their data when first
// shown.
TEST_F(PropertySheetTest, ActivatesPagesInTurnAndLoadsEachOnItsFirstActivationOnly)
{
    ThreePageSheet sheet;
    sheet.general.text = "Tank";
    sheet.limits.number = 7;
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.journal, Journal{"General:set"});
    EXPECT_EQ(sheet.general.GetControl(kText)->GetText(), "Tank");
    EXPECT_EQ(sheet.limits.GetControl(kText), nullptr) << "a page is built when first shown";
    ASSERT_EQ(sheet.Tabs().GetItemCount(), 3);
    EXPECT_EQ(sheet.Tabs().GetItemText(2), "Notes");

    ASSERT_TRUE(sheet.ClickTab(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.GetActivePage(), &sheet.limits);
    // The 7 set before Create reaches the Limits controls only now, on the page's first
    // activation.
    EXPECT_EQ(sheet.limits.GetControl(kNumber)->GetText(), "7");

    // Leaving a page stores what was typed; coming back does not reload it.
    sheet.limits.GetControl(kText)->SetText("typed");
    ASSERT_TRUE(sheet.ClickTab(0));
    EXPECT_EQ(sheet.limits.text, "typed");
    // Changed after the first load; coming back must still show 7, proving the page is loaded once
    // only.
    sheet.limits.number = 42;
    ASSERT_TRUE(sheet.ClickTab(1));
    EXPECT_EQ(sheet.limits.GetControl(kText)->GetText(), "typed");
    EXPECT_EQ(sheet.limits.GetControl(kNumber)->GetText(), "7");

    // The program changes pages the same way.
    EXPECT_TRUE(sheet.SetActivePage(2));
    EXPECT_EQ(sheet.Tabs().GetCurSel(), 2);
    // Each change of page logs "kill" on the page left, then "set" on the page entered;
    // SetActivePage follows the same order as a click.
    EXPECT_EQ(sheet.journal,
        (Journal{"General:set", "General:kill", "Limits:set", "Limits:kill", "General:set", "General:kill",
            "Limits:set", "Limits:kill", "Notes:set"}));
    EXPECT_TRUE(sheet.notes.WasActivated());
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

// SetActivePage before Create picks the page the sheet opens on; index 3 is past the last of the
// three pages, so it returns false.
TEST_F(PropertySheetTest, OpensOnTheChosenPage)
{
    ThreePageSheet sheet;
    EXPECT_TRUE(sheet.SetActivePage(2));
    EXPECT_FALSE(sheet.SetActivePage(3));
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.Tabs().GetCurSel(), 2);
    EXPECT_EQ(sheet.journal, Journal{"Notes:set"});
    EXPECT_FALSE(sheet.general.WasActivated());
}

TEST_F(PropertySheetTest, PageRefusingToBeLeftKeepsItsTabAndTheSheet)
{
    struct Case {
        const char* name;
        std::function<void(ThreePageSheet&)> act;
        // The page expected to be current after the fixed action, used only while the sheet stays
        // open.
        int activeAfterFix;
        bool openAfterFix;
    };
    const Case cases[] = {
        {"tab clicked", [](ThreePageSheet& s) { s.ClickTab(1); }, 1, true},
        {"SetActivePage", [](ThreePageSheet& s) { s.SetActivePage(1); }, 1, true},
        {"Apply", [](ThreePageSheet& s) { s.ClickButton(PropertySheet::kIdApply); }, 0, true},
        {"OK", [](ThreePageSheet& s) { s.ClickButton(kIdOk); }, 0, false},
    };
    for (const Case& c : cases) {
        ThreePageSheet sheet;
        ASSERT_TRUE(sheet.Create());
        // Marks General changed; the Apply test shows the Apply button is disabled while no page
        // is modified, so the Apply case needs this.
        sheet.general.SetModified();
        // Prompts() belongs to the fixture and keeps the prompt from the previous case, so it is
        // emptied before each one.
        Prompts().messageBoxes.clear();
        // 0 lies below the 1 to 99 range, so leaving General is refused.
        sheet.general.GetControl(kNumber)->SetText("0");
        c.act(sheet);
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << c.name;
        EXPECT_EQ(sheet.Tabs().GetCurSel(), 0) << c.name;
        EXPECT_TRUE(sheet.IsOpen()) << c.name;
        EXPECT_FALSE(sheet.limits.WasActivated()) << c.name;
        // The refused "kill" is the last entry: Limits is never entered, and OK or Apply reach no
        // page's apply.
        EXPECT_EQ(sheet.journal, (Journal{"General:set", "General:kill"})) << c.name;
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << c.name;
        EXPECT_EQ(Prompts().messageBoxes[0].text, "Enter a whole number from 1 to 99.");
        EXPECT_TRUE(sheet.general.GetControl(kNumber)->HasFocus()) << c.name;

        // Once the value is good, the same action goes through.
        sheet.general.GetControl(kNumber)->SetText("12");
        // The same action again with 12 in range; it must not bring up a second prompt.
        c.act(sheet);
        EXPECT_EQ(sheet.general.number, 12) << c.name;
        EXPECT_EQ(sheet.IsOpen(), c.openAfterFix) << c.name;
        if (c.openAfterFix)
            EXPECT_EQ(sheet.GetActiveIndex(), c.activeAfterFix) << c.name;
        else
            EXPECT_EQ(sheet.EndCode(), kIdOk) << c.name;
        EXPECT_EQ(Prompts().messageBoxes.size(), 1u) << c.name;
    }
}

// The Notes page refuses to be entered: the click is handled, but the sheet goes back to General
// and logs General "set" again.
TEST_F(PropertySheetTest, PageRefusingToBeEnteredSendsTheUserBack)
{
    ThreePageSheet sheet;
    sheet.notes.refusesToEnter = true;
    ASSERT_TRUE(sheet.Create());
    ASSERT_TRUE(sheet.ClickTab(2));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.Tabs().GetCurSel(), 0);
    EXPECT_FALSE(sheet.SetActivePage(2));
    // Each attempt logs General:kill, Notes:set, then General:set as the sheet returns, once for
    // the click and once for SetActivePage.
    EXPECT_EQ(sheet.journal,
        (Journal{
            "General:set", "General:kill", "Notes:set", "General:set", "General:kill", "Notes:set", "General:set"}));
    EXPECT_FALSE(sheet.notes.WasActivated());

    // A page that was never current has nothing to apply.
    sheet.journal.clear();
    sheet.ClickButton(kIdOk);
    // Only General was ever current, so it alone is applied and told OK; Limits and Notes get
    // nothing.
    EXPECT_EQ(sheet.journal, (Journal{"General:kill", "General:apply", "General:ok"}));
}

// The Apply button is enabled while any page is marked modified and disabled once none is.
TEST_F(PropertySheetTest, ApplyFollowsModificationsAndReachesActivatedPagesOnly)
{
    ThreePageSheet sheet;
    ASSERT_TRUE(sheet.Create());
    auto& apply = *sheet.GetControlAs<ButtonControl>(PropertySheet::kIdApply);
    EXPECT_FALSE(apply.IsEnabled());
    sheet.ClickTab(1);
    sheet.limits.SetModified();
    EXPECT_TRUE(apply.IsEnabled());
    sheet.general.SetModified();
    sheet.limits.SetModified(false);
    EXPECT_TRUE(apply.IsEnabled()) << "the General page still holds changes";
    sheet.general.SetModified(false);
    EXPECT_FALSE(apply.IsEnabled());

    sheet.limits.SetModified();
    sheet.limits.GetControl(kText)->SetText("High");
    sheet.journal.clear();
    apply.Click();
    // Apply first runs kill on the current page, which stores "High", then applies every activated
    // page in order, changed or not; Notes was never shown and is skipped.
    EXPECT_EQ(sheet.journal, (Journal{"Limits:kill", "General:apply", "Limits:apply"}));
    EXPECT_EQ(sheet.limits.text, "High");
    EXPECT_FALSE(apply.IsEnabled());
    EXPECT_FALSE(sheet.limits.IsModified());
    EXPECT_TRUE(sheet.IsOpen());
    EXPECT_EQ(sheet.GetActiveIndex(), 1);

    // A page that refuses to apply keeps its changes pending and the sheet
    // open, and is brought to the front, so the user sees what it refused.
    sheet.general.applies = false;
    sheet.limits.SetModified();
    sheet.journal.clear();
    // General refuses: Limits is left and General brought to the front, and Limits is not applied.
    // OK then stops at the same refusal, so no page gets "ok".
    apply.Click();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    sheet.ClickButton(kIdOk);
    EXPECT_EQ(sheet.journal,
        (Journal{"Limits:kill", "General:apply", "Limits:kill", "General:set", "General:kill", "General:apply"}));
    EXPECT_TRUE(apply.IsEnabled());
    EXPECT_TRUE(sheet.IsOpen());
}

TEST_F(PropertySheetTest, OkWritesThePagesAndCancelWritesNone)
{
    struct Case {
        int button;
        const char* limitsText;
        const char* hook;
    };
    // The OK case stores the typed "Valve" and calls each shown page's OK; the Cancel case leaves
    // the member at "unset" and calls Cancel.
    for (const Case& c : {Case{kIdOk, "Valve", "ok"}, Case{kIdCancel, "unset", "cancel"}}) {
        ThreePageSheet sheet;
        // The user moves to the Limits page, types and presses the button.
        sheet.onMessage = [&sheet, &c](Message&) {
            sheet.ClickTab(1);
            sheet.limits.GetControl(kText)->SetText("Valve");
            sheet.ClickButton(c.button);
            return 0;
        };
        // Posted before DoModal, so the script runs inside the modal loop once it starts.
        sheet.PostMessage(kUserMessage);
        EXPECT_EQ(sheet.DoModal(), c.button);
        EXPECT_EQ(sheet.limits.text, c.limitsText);
        const std::string hook = c.hook;
        // Only the last two entries are checked: General and Limits get the hook, and Notes, never
        // shown, does not.
        EXPECT_EQ(
            std::vector(sheet.journal.end() - 2, sheet.journal.end()), (Journal{"General:" + hook, "Limits:" + hook}))
            << "pages never shown are left alone";
    }
}

TEST_F(PropertySheetTest, ModalSheetReceivesPostedMessagesAndDrawsItsPages)
{
    ThreePageSheet sheet;
    sheet.SetHelpButton(true);
    RecordingWindow other;
    // Posts from another thread with wParam 7; the message is handled inside the modal loop
    // however the thread's timing falls.
    std::thread replier([&sheet] { sheet.PostMessage(kUserMessage + 5, 7); });
    // Posted to a different window before the sheet opens; the modal loop must still deliver it.
    other.PostMessage(kUserMessage + 6);
    const std::filesystem::path picture = test::OutputFile("PropertySheetTest-modal.png");
    // The file is removed first, so the size check at the end proves this run wrote it.
    std::filesystem::remove(picture);
    sheet.onMessage = [&](Message& m) {
        // Ignores any other message, so the script runs once, for the thread's message.
        if (m.id != kUserMessage + 5)
            return 0;
        sheet.general.GetControl(kText)->SetText("reply " + std::to_string(m.wParam));
        sheet.general.SetModified();
        EXPECT_TRUE(sheet.SaveImage(picture.string()));
        // Help is asked for on General and then on Limits, giving the two help ids checked below.
        sheet.ClickButton(kIdHelp);
        sheet.ClickTab(1);
        sheet.ClickButton(kIdHelp);
        sheet.ClickButton(kIdOk);
        return 0;
    };
    EXPECT_EQ(sheet.DoModal(), kIdOk);
    replier.join();
    EXPECT_EQ(sheet.general.text, "reply 7");
    EXPECT_EQ(other.received.size(), 1u) << "other windows' messages go on while the sheet is open";
    // Each help id is 0x20000 plus the id of the current page's layout: 139 for General, 140 for
    // Limits.
    EXPECT_EQ(Prompts().helpIds, (std::vector<std::uint32_t>{0x20000 + 139, 0x20000 + 140}));
    EXPECT_GT(std::filesystem::file_size(picture), 0u);
}

TEST_F(PropertySheetTest, WizardStepsThroughItsPagesAsTheyAskAndFinishWritesThem)
{
    using S = PropertySheet;
    ThreePageSheet sheet;
    sheet.SetWizardMode();
    sheet.general.wizardButtons = S::kWizardNext;
    sheet.limits.wizardButtons = S::kWizardBack | S::kWizardNext;
    sheet.limits.refusesNext = true;
    sheet.notes.wizardButtons = S::kWizardBack | S::kWizardFinish;
    // Which buttons the user sees: Back, Next and Finish, each enabled or not ("-" hidden).
    const auto buttons = [this, &sheet] {
        App().ProcessPending();
        std::string seen;
        for (const int id : {S::kIdWizardBack, S::kIdWizardNext, S::kIdWizardFinish}) {
            Control* button = sheet.GetControl(id);
            seen += !button->IsVisible() ? '-' : button->IsEnabled() ? 'E' : 'D';
        }
        return seen;
    };
    std::vector<std::pair<int, std::string>> steps;
    const std::filesystem::path picture = test::OutputFile("PropertySheetTest-wizard.png");
    sheet.onMessage = [&](Message&) {
        // In wizard mode the tab control's display area fills its whole rectangle, so no tab row
        // is drawn.
        EXPECT_EQ(Corners(sheet.Tabs().GetDisplayRect()), Corners(sheet.Tabs().Rect())) << "no row of tabs, no frame";
        steps.emplace_back(sheet.GetActiveIndex(), buttons());
        sheet.ClickButton(S::kIdWizardNext);
        steps.emplace_back(sheet.GetActiveIndex(), buttons());
        // Limits has refusesNext set, so this click leaves the wizard on page 1.
        sheet.ClickButton(S::kIdWizardNext);  // the page keeps the user
        steps.emplace_back(sheet.GetActiveIndex(), buttons());
        sheet.ClickButton(S::kIdWizardBack);
        steps.emplace_back(sheet.GetActiveIndex(), buttons());
        // With the refusal lifted, two Next clicks reach Notes, whose Back and Finish request
        // shows Finish and hides Next, giving "E-E".
        sheet.limits.refusesNext = false;
        sheet.ClickButton(S::kIdWizardNext);
        sheet.ClickButton(S::kIdWizardNext);
        steps.emplace_back(sheet.GetActiveIndex(), buttons());
        sheet.notes.GetControl(kText)->SetText("Last page");
        EXPECT_TRUE(sheet.SaveImage(picture.string()));
        sheet.ClickButton(S::kIdWizardFinish);
        return 0;
    };
    sheet.PostMessage(kUserMessage);
    EXPECT_EQ(sheet.DoModal(), S::kIdWizardFinish);
    // The first page asks only for Next, so Back is shown but disabled ("DE-"), and Finish stays
    // hidden until a page asks for it.
    EXPECT_EQ(
        steps, (std::vector<std::pair<int, std::string>>{{0, "DE-"}, {1, "EE-"}, {1, "EE-"}, {0, "DE-"}, {2, "E-E"}}));
    EXPECT_EQ(sheet.notes.text, "Last page");
    // Finish runs the page's finish and kill, then applies and OKs all three pages, since every
    // page was activated on the way.
    EXPECT_EQ(std::vector(sheet.journal.end() - 8, sheet.journal.end()),
        (Journal{"Notes:finish", "Notes:kill", "General:apply", "Limits:apply", "Notes:apply", "General:ok",
            "Limits:ok", "Notes:ok"}));
}

TEST_F(PropertySheetTest, ChildSheetLiesOverItsPlaceholderAndFollowsTheHostsButtons)
{
    HostDialog host;
    ThreePageSheet& sheet = host.sheet;
    ASSERT_TRUE(host.Create());
    // The sheet takes the placeholder's rectangle in the host, and the placeholder itself is
    // hidden.
    EXPECT_EQ(Corners(sheet.Rect()), Corners(kHostControls[2].rect));
    EXPECT_FALSE(host.GetControl(kPlaceholder)->IsVisible());
    // The tab control fills the sheet, starting at the sheet's own origin.
    EXPECT_EQ(Corners(sheet.Tabs().Rect()), std::make_tuple(0, 0, 360, 214));
    for (int id : {kIdOk, kIdCancel, PropertySheet::kIdApply})
        EXPECT_EQ(sheet.GetControl(id), nullptr) << "the host's buttons serve instead";
    EXPECT_FALSE(sheet.CreateAsChild(host, kPlaceholder)) << "made once only";

    sheet.ClickTab(1);
    // 100 is out of range, so the host's OK leaves the dialog open on Limits with one prompt.
    sheet.limits.GetControl(kNumber)->SetText("100");
    host.GetControlAs<ButtonControl>(kIdOk)->Click();
    EXPECT_TRUE(host.IsOpen());
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u);

    sheet.limits.GetControl(kNumber)->SetText("60");
    sheet.journal.clear();
    host.GetControlAs<ButtonControl>(kIdOk)->Click();
    EXPECT_FALSE(host.IsOpen());
    EXPECT_EQ(host.EndCode(), kIdOk);
    EXPECT_EQ(sheet.limits.number, 60);
    // Limits is current, so its kill comes first; then General and Limits, the pages shown so far,
    // are applied and OKed in tab order.
    EXPECT_EQ(sheet.journal, (Journal{"Limits:kill", "General:apply", "Limits:apply", "General:ok", "Limits:ok"}));
}

TEST_F(PropertySheetTest, ChildSheetRefusesAMissingPlaceholderHidesInItsHostAndSurvivesIt)
{
    ThreePageSheet sheet;
    {
        Dialog host(kHostDialog);
        // The host is not open yet, so there is nothing to attach to.
        EXPECT_FALSE(sheet.CreateAsChild(host, kPlaceholder)) << "the host is not open";
        ASSERT_TRUE(host.Create());
        // No control in the host layout has id 999, so no placeholder is found.
        EXPECT_FALSE(sheet.CreateAsChild(host, 999));
        // Hiding a sheet that is not built is allowed and leaves it unshown; it does not stop the
        // CreateAsChild call that follows.
        sheet.ShowInHost(false);
        EXPECT_FALSE(sheet.IsShown()) << "not built yet";
        ASSERT_TRUE(sheet.CreateAsChild(host, kPlaceholder));
        EXPECT_TRUE(sheet.IsShown());
        sheet.ClickTab(2);
        EXPECT_TRUE(sheet.IsOpen());
        // Hidden and shown again inside its host, on the same page.
        sheet.ShowInHost(false);
        EXPECT_FALSE(sheet.IsShown());
        EXPECT_FALSE(host.GetControl(kPlaceholder)->IsVisible()) << "the placeholder stays hidden";
        sheet.ShowInHost(true);
        EXPECT_TRUE(sheet.IsShown());
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
    }
    // The host's window took the sheet's with it.
    EXPECT_FALSE(sheet.IsOpen());
    // The page objects outlive the windows: the control reads empty and ApplyAll still succeeds on
    // the closed sheet.
    EXPECT_EQ(sheet.general.GetControl(kText)->GetText(), "");
    EXPECT_TRUE(sheet.ApplyAll());
}

}  // namespace
}  // namespace property_sheet_test
}  // namespace corvane
