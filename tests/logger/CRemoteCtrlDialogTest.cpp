/*
 * Tests the remote control dialog against a simulated logger running a net with remote icons,
 * where constants are edited as values in a tree and each switch as a high/low radio pair. Open
 * starts the logger, creates a WatchedRemoteDialog and waits until the icon list has filled the
 * tree. Sends go through the Send button; the Verify check box decides whether a question is asked
 * first, and its state is written back into verifyChoice. WatchedRemoteDialog notes the held
 * values after each acknowledgement, so tests can see when the dialog takes sent values as the
 * logger's.
 */
#include "logger/CRemoteCtrlDialog.h"

#include "LoggerDialogTestSupport.h"

#include "controls/CTreeOptionsCtrl.h"
#include "controls/CTreeOptionsEdit.h"
#include "halvix/CReplyMessage.h"
#include "logger/RemoteValueText.h"
#include "loggersim/SimFault.h"
#include "platform/ButtonControl.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "platform/TreeViewControl.h"
#include "res/RemoteProbeIds.h"
#include "tests/loggersim/RemoteIconNet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace corvane::test {
namespace c_remote_ctrl_dialog_test {
namespace {

// Notes, after each reply, how many acknowledgements were counted and the
// values the dialog holds as the logger's.
class WatchedRemoteDialog final : public CRemoteCtrlDialog {
public:
    using CRemoteCtrlDialog::CRemoteCtrlDialog;
    // One entry per acknowledged reply: the ack count and the first constant's and first switch's
    // held values right after the base class handled it.
    struct Seen {
        int acks;
        float firstConstant;
        int switchState;
    };
    std::vector<Seen> seen;

protected:
    void OnCommReply(std::unique_ptr<CReplyMessage> reply) override
    {
        // The type is read before the reply is moved into the base handler, since moving the
        // unique_ptr leaves reply empty.
        const bool ack = reply->RequestType() == 129;
        CRemoteCtrlDialog::OnCommReply(std::move(reply));
        // Only replies of type 129 are noted, so seen gains one entry per acknowledged value
        // request.
        if (ack)
            seen.push_back({AcksReceived(), Constants()[0]->ConstantValue, Switches()[0]->SwitchState});
    }
};

// The dialog lists two constants and one switch from these four (see Open's wait), so the last
// icon, whose sixth field is false, is not among them.
const std::vector<NetRemoteIcon> kIcons{
    {40, "Flow limit", false, 12.5f},
    {41, "Alarm level", false, -3.0f},
    {42, "Pump", true, 0, true},
    {43, "Fixed gain", false, 2.0f, false, false},
};

class CRemoteCtrlDialogTest : public LoggerDialogTest {
protected:
    void Open()
    {
        ASSERT_NO_FATAL_FAILURE(StartLogger(MakeRemoteIconNet(kIcons, {}, {}), true));
        dialog = std::make_unique<WatchedRemoteDialog>(connection, status, verifyChoice);
        ASSERT_TRUE(dialog->Create());
        // The tree is filled only when the logger's list reply arrives, so the test waits until
        // both lists have their expected counts.
        ASSERT_TRUE(WaitFor([&] { return dialog->Constants().size() == 2 && dialog->Switches().size() == 1; }));
        // Handles messages queued while the tree was filled before the test acts on it.
        App().ProcessPending();
    }

    void ClickSend() { dialog->GetControlAs<ButtonControl>(res::kIdcRemoteSend)->Click(); }

    // Written back by the dialog: unchecking Verify and sending leaves it false.
    bool verifyChoice = true;
    std::unique_ptr<WatchedRemoteDialog> dialog;
};

TEST_F(CRemoteCtrlDialogTest, EditedValuesAreSentAndTakenOnlyAfterTheLastAcknowledgement)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CTreeOptionsCtrl& tree = *dialog->Tree();
    const CRemoteControlInfo& flow = *dialog->Constants()[0];
    const CRemoteControlInfo& pump = *dialog->Switches()[0];
    // Constants are shown with six decimals, so 12.5 reads "12.500000".
    EXPECT_EQ(tree.GetEditText(flow.Item), "12.500000");
    EXPECT_EQ(tree.View().GetItemText(tree.View().GetRootItem()), "Remote Constants");
    bool high = false;
    ASSERT_TRUE(tree.GetRadioButton(pump.HighItem, high));
    EXPECT_TRUE(high);
    ASSERT_TRUE(dialog->SaveImage(OutputFile("remote-controls-dialog.png").string()));

    // Blanks around the text are accepted; " 1e3 " is taken as 1000.
    tree.SetEditText(flow.Item, " 1e3 ");
    ASSERT_TRUE(tree.SelectRadioButton(pump.LowItem));
    Prompts().messageBoxAnswers = {kIdYes};
    ClickSend();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Are you sure you want to change Remote Icon values");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Remote Control");
    // One request per listed constant and switch: two constants plus one switch make 3.
    EXPECT_EQ(dialog->RequestsSent(), 3);
    ASSERT_TRUE(WaitFor([&] { return dialog->AcksReceived() == 3; }));
    ASSERT_EQ(dialog->seen.size(), 3u);
    // The first two acknowledgements leave the held values as they were; only the third makes the
    // dialog take 1000 and the low switch state 0.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(dialog->seen[i].firstConstant, 12.5f) << i;
        EXPECT_EQ(dialog->seen[i].switchState, 1) << i;
    }
    EXPECT_EQ(dialog->seen[2].firstConstant, 1000.0f);
    EXPECT_EQ(dialog->seen[2].switchState, 0);

    // The logger holds them: a new dialog lists them so.
    dialog.reset();
    dialog = std::make_unique<WatchedRemoteDialog>(connection, status, verifyChoice);
    ASSERT_TRUE(dialog->Create());
    ASSERT_TRUE(WaitFor([&] { return dialog->Switches().size() == 1; }));
    EXPECT_EQ(dialog->Constants()[0]->ConstantValue, 1000.0f);
    EXPECT_EQ(dialog->Constants()[1]->ConstantValue, -3.0f);
    EXPECT_EQ(dialog->Switches()[0]->SwitchState, 0);
}

TEST_F(CRemoteCtrlDialogTest, TheStatusBarSaysWhetherTheValuesWereSent)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Unchecked, so no question box is added before each send.
    dialog->GetControlAs<ButtonControl>(res::kIdcRemoteVerify)->SetCheck(0);
    SimFault refusal;
    refusal.kind = SimFault::Kind::ErrorReply;
    refusal.requestType = 129;
    refusal.code = 0x4121;
    refusal.text = "No such icon";
    refusal.count = 1;
    refusal.skip = 1;  // the second value of the three
    const struct {
        const char* what;
        const char* text;
        std::optional<SimFault> fault;
        std::string_view said;
        float held;  // the first constant's value, as the dialog takes the logger's
    } cases[] = {
        {"every value acknowledged", "21.5", std::nullopt, CRemoteCtrlDialog::kSentText, 21.5f},
        {"the logger refuses one", "33", refusal, CRemoteCtrlDialog::kNotSentText, 21.5f},
        {"acknowledged again", "44", std::nullopt, CRemoteCtrlDialog::kSentText, 44.0f},
    };
    // The cases run in order, and the refusal case expects the 21.5 left held by the first case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault)
            link.Logger().InjectFault(*c.fault);
        status.messages.clear();
        Prompts().messageBoxes.clear();
        dialog->Tree()->SetEditText(dialog->Constants()[0]->Item, c.text);
        ClickSend();
        ASSERT_EQ(dialog->RequestsSent(), 3);
        // Nothing is said before the logger answered.
        EXPECT_TRUE(status.messages.empty());
        ASSERT_TRUE(WaitFor([&] { return !status.messages.empty(); }));
        // A short wait after the first message lets any second status message arrive, so the exact
        // comparison below would catch it.
        App().WaitMilliseconds(100);
        EXPECT_EQ(status.messages, std::vector<std::string>{std::string(c.said)});
        // A refusal shows the logger's own error.
        ASSERT_EQ(Prompts().messageBoxes.size(), c.fault ? 1u : 0u);
        if (c.fault) {
            EXPECT_NE(Prompts().messageBoxes[0].text.find("No such icon"), std::string::npos);
        }
        // In the refusal case the first constant stays 21.5 although its own request was
        // acknowledged: values are taken only when all three requests are acknowledged.
        EXPECT_EQ(dialog->Constants()[0]->ConstantValue, c.held);
    }
}

// The question comes first; a text that is no value is then refused with
// the constant named and its value put back: nothing is sent in any of these.
TEST_F(CRemoteCtrlDialogTest, ATextThatIsNoNumberSendsNothingAndPutsBackTheValueShown)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CTreeOptionsCtrl& tree = *dialog->Tree();
    const TreeItem alarm = dialog->Constants()[1]->Item;
    auto* verify = dialog->GetControlAs<ButtonControl>(res::kIdcRemoteVerify);
    verify->SetCheck(0);
    // Empty, blank, letters, a number with trailing words, nan, and 1e39 (beyond float range) are
    // each refused.
    for (const char* text : {"", "  ", "abc", "12 volts", "nan", "1e39"}) {
        SCOPED_TRACE(text);
        Prompts().messageBoxes.clear();
        tree.SetEditText(alarm, text);
        ClickSend();
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes[0].text, RemoteValueRefusal("Alarm level", text));
        EXPECT_EQ(Prompts().messageBoxes[0].caption, "Remote Control");
        // The refused item is selected, its editor open on the value shown before.
        EXPECT_EQ(tree.GetSelectedItem(), alarm);
        // Closes the editor opened on the refused item, so its shown text can be read back.
        tree.EndEdit();
        EXPECT_EQ(tree.GetEditText(alarm), "-3.000000");
        EXPECT_EQ(dialog->RequestsSent(), 0);
    }
    // Two texts refused at once, in one box.
    Prompts().messageBoxes.clear();
    tree.SetEditText(dialog->Constants()[0]->Item, "abc");
    tree.SetEditText(alarm, "x");
    ClickSend();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        RemoteValueRefusal("Flow limit", "abc") + "\n" + RemoteValueRefusal("Alarm level", "x"));
    // With two refusals the first refused item, Flow limit, is the one selected.
    EXPECT_EQ(tree.GetSelectedItem(), dialog->Constants()[0]->Item);
    tree.EndEdit();
    EXPECT_EQ(tree.GetEditText(dialog->Constants()[0]->Item), "12.500000");
    EXPECT_EQ(tree.GetEditText(alarm), "-3.000000");

    const struct {
        const char* what;
        const char* text;
        int answer;
        std::vector<std::string> boxes;
    } asked[] = {
        {"answered No", "4", kIdNo, {"Are you sure you want to change Remote Icon values"}},
        {"no number after Yes", "abc", kIdYes,
            {"Are you sure you want to change Remote Icon values", RemoteValueRefusal("Alarm level", "abc")}},
    };
    verify->SetCheck(1);
    for (const auto& a : asked) {
        SCOPED_TRACE(a.what);
        Prompts().messageBoxes.clear();
        Prompts().messageBoxAnswers = {a.answer};
        // A previous round may leave an editor open on the refused item, so it is closed before
        // new text is set.
        tree.EndEdit();
        tree.SetEditText(alarm, a.text);
        ClickSend();
        std::vector<std::string> boxes;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            boxes.push_back(box.text);
        // No gives only the question; Yes followed by a bad value gives the question and then the
        // refusal, so the question comes before the values are checked.
        EXPECT_EQ(boxes, a.boxes);
        EXPECT_EQ(dialog->RequestsSent(), 0);
    }

    // Without the check mark nobody is asked.
    Prompts().messageBoxes.clear();
    tree.EndEdit();
    tree.SetEditText(alarm, "4");
    verify->SetCheck(0);
    ClickSend();
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    EXPECT_EQ(dialog->RequestsSent(), 3);
    // The unchecked box is stored back into the caller's variable.
    EXPECT_FALSE(verifyChoice);
    ASSERT_TRUE(WaitFor([&] { return dialog->AcksReceived() == 3; }));
    EXPECT_EQ(dialog->Constants()[1]->ConstantValue, 4.0f);
}

// With nothing changed every switch and constant is still sent as shown:
// that is how a user puts back values changed elsewhere.
TEST_F(CRemoteCtrlDialogTest, UnchangedValuesAreSentAgain)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    dialog->GetControlAs<ButtonControl>(res::kIdcRemoteVerify)->SetCheck(0);
    ClickSend();
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    // Nothing was edited, yet all three values are sent.
    EXPECT_EQ(dialog->RequestsSent(), 3);
    ASSERT_TRUE(WaitFor([&] { return dialog->AcksReceived() == 3; }));
    EXPECT_EQ(dialog->Constants()[0]->ConstantValue, 12.5f);
    EXPECT_EQ(dialog->Constants()[1]->ConstantValue, -3.0f);
    EXPECT_EQ(dialog->Switches()[0]->SwitchState, 1);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(CRemoteCtrlDialogTest, ANetWithoutRemoteControlsSaysThereIsNothingToSend)
{
    ASSERT_NO_FATAL_FAILURE(StartLogger(MakeRemoteIconNet({}, {}, {}), true));
    // Nobody is asked to confirm a send that cannot happen.
    verifyChoice = true;
    dialog = std::make_unique<WatchedRemoteDialog>(connection, status, verifyChoice);
    ASSERT_TRUE(dialog->Create());
    // With no icons the tree holds only its two top items, so reaching that count shows the list
    // reply was handled.
    ASSERT_TRUE(WaitFor([&] { return dialog->Tree()->View().GetCount() == 2; }));
    ClickSend();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        "The logger's running net has no remote controls, so there is nothing to send.");
    EXPECT_EQ(dialog->RequestsSent(), 0);
}

TEST_F(CRemoteCtrlDialogTest, ClickingARadioGlyphSelectsIt)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CTreeOptionsCtrl& tree = *dialog->Tree();
    const CRemoteControlInfo& pump = *dialog->Switches()[0];
    Control& view = *dialog->GetControl(res::kIdcRemoteTree);
    // Moves the selection onto a constant, so only the glyph clicks below can change the switch's
    // radio state.
    ASSERT_TRUE(tree.SelectItem(dialog->Constants()[0]->Item));
    App().ProcessPending();
    // Clicks the low glyph, then the high one; highChecked starts opposite to the expected state,
    // so a GetRadioButton that does not set it fails.
    for (const auto& [item, high] : {std::pair{pump.LowItem, false}, std::pair{pump.HighItem, true}}) {
        ASSERT_TRUE(control_automation::ClickItemImage(view, item)) << high;
        App().ProcessPending();
        bool highChecked = !high;
        ASSERT_TRUE(tree.GetRadioButton(pump.HighItem, highChecked));
        EXPECT_EQ(highChecked, high);
    }
}

// Return in a value's edit box ends the edit, keeping the typed value; it
// does not press "Send Values to Logger".
TEST_F(CRemoteCtrlDialogTest, ReturnInAValuesEditEndsTheEditWithoutSending)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    CTreeOptionsCtrl& tree = *dialog->Tree();
    const TreeItem flow = dialog->Constants()[0]->Item;
    // Clicking a constant's item opens its value editor, which CurrentItem and Edit then report.
    ASSERT_TRUE(control_automation::ClickItem(*dialog->GetControl(res::kIdcRemoteTree), flow));
    App().ProcessPending();
    ASSERT_EQ(tree.CurrentItem(), flow);
    ASSERT_NE(tree.Edit(), nullptr);
    EditControl* edit = tree.Edit()->Edit();
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    // Selects all the text, so typing replaces the shown value.
    edit->SetSel(0, -1);
    ASSERT_TRUE(control_automation::TypeText(*edit, "7.25"));
    ASSERT_TRUE(control_automation::PressKey(*edit, control_automation::Key::Return));
    App().ProcessPending();
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << "the question before sending was asked";
    EXPECT_EQ(dialog->RequestsSent(), 0);
    // CurrentItem 0 means no item is being edited, so Return closed the editor.
    EXPECT_EQ(tree.CurrentItem(), 0) << "the editor stayed open";
    EXPECT_EQ(tree.GetEditText(flow), "7.25");
    EXPECT_TRUE(dialog->IsOpen());
}

TEST_F(CRemoteCtrlDialogTest, WithoutTheRightNothingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Rights are loaded, the user is not authenticated and full access is off, so the send is
    // refused with a rights box.
    connection.SetRightsLoaded(true);
    connection.SetAuthenticated(false);
    connection.SetFullAccessFlag(false);
    ClickSend();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Modify Remote Control Settings");
    EXPECT_EQ(dialog->RequestsSent(), 0);
}

TEST_F(CRemoteCtrlDialogTest, AListInPartsFillsOneTreeAndAnErrorLeavesItAsItWas)
{
    std::vector<NetRemoteIcon> icons;
    for (std::uint16_t i = 0; i < 7; ++i)
        icons.push_back({static_cast<std::uint16_t>(60 + i), "Switch " + std::to_string(i), true, 0, i % 2 == 0});
    icons.push_back({70, "Gain", false, 0.25f});
    ASSERT_NO_FATAL_FAILURE(StartLogger(MakeRemoteIconNet(icons, {}, {}), true));
    dialog = std::make_unique<WatchedRemoteDialog>(connection, status, verifyChoice);
    ASSERT_TRUE(dialog->Create());
    ASSERT_TRUE(WaitFor([&] { return dialog->Switches().size() == 7 && dialog->Constants().size() == 1; }));
    App().ProcessPending();
    TreeViewControl& view = dialog->Tree()->View();
    // The second top item, after Remote Constants, holds the switches.
    const TreeItem switches = view.GetNextSiblingItem(view.GetRootItem());
    EXPECT_EQ(view.GetItemText(switches), "Remote Switches");
    int listed = 0;
    for (TreeItem item = view.GetChildItem(switches); item != 0; item = view.GetNextSiblingItem(item))
        ++listed;
    EXPECT_EQ(listed, 7);
    // The last switch's item is expanded, showing the list was filled to its end.
    EXPECT_TRUE(view.IsExpanded(dialog->Switches()[6]->Item));

    // An error reply to the list: the logger error box, and nothing changes.
    SimFault fault;
    fault.kind = SimFault::Kind::ErrorReply;
    // Type 128 is the list request, so the fault hits the second dialog's request for the icons.
    fault.requestType = 128;
    fault.code = 0x4455;
    fault.text = "Net not running";
    link.Logger().InjectFault(fault);
    WatchedRemoteDialog second(connection, status, verifyChoice);
    ASSERT_TRUE(second.Create());
    ASSERT_TRUE(WaitFor([&] { return !Prompts().messageBoxes.empty(); }));
    EXPECT_NE(Prompts().messageBoxes[0].text.find("Net not running"), std::string::npos);
    // Waits after the error box so any late filling of the tree would show in the checks below.
    App().WaitMilliseconds(200);
    EXPECT_TRUE(second.Constants().empty());
    // The tree stays empty: the error reply adds no items and no constants.
    EXPECT_EQ(second.Tree()->View().GetCount(), 0);
}

}  // namespace
}  // namespace c_remote_ctrl_dialog_test
}  // namespace corvane::test
