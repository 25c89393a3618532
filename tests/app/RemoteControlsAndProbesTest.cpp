// Remote controls and probe-point values through the whole program: the
// Communication Window's toolbar and picture open the dialogs, which talk to
// the simulated logger holding a net with remote icons and a Probe icon.
#include "LoggerConnectionTest.h"

#include "TestOutput.h"

#include "controls/CTreeOptionsCtrl.h"
#include "controls/CTreeOptionsEdit.h"
#include "halvix/HalvixLib.h"
#include "logger/CQuickProbesDialog.h"
#include "logger/CRemoteCtrlDialog.h"
#include "loggersim/NetImageFile.h"
#include "platform/ControlAutomation.h"
#include "platform/FrameAutomation.h"
#include "platform/KeyCodes.h"
#include "platform/ListViewControl.h"
#include "platform/TreeViewControl.h"
#include "res/RemoteProbeIds.h"
#include "res/ToolbarCommands.h"
#include "tests/loggersim/RemoteIconNet.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>

namespace corvane::test {
namespace remote_controls_and_probes_test {
namespace {

namespace fa = frame_automation;

// Three remote icons. Flow limit (40) and Alarm level (41) are the dialog's two constants, in that
// order, and Pump (42) is its one switch. Alarm level's -3.0 shows in its edit box as "-3.000000".
const std::vector<NetRemoteIcon> kIcons{
    {40, "Flow limit", false, 12.5f}, {41, "Alarm level", false, -3.0f}, {42, "Pump", true, 0, true}};
// Six listed tags: more than one part of descriptors and values; nothing
// feeds "Spare", which never has a reading.
const std::vector<NetDataTag> kTags{{30, "Tank level", 2}, {31, "Pump starts", 0x0800}, {32, "Spare", 2, false},
    {33, "Flow", 1}, {34, "Inlet temp", 3}, {35, "Outlet temp", 3}};
// The Probe icon lists all six tags in this order, so the probe list's rows follow it: row 2 is
// Spare and row 5 is Outlet temp.
const std::vector<std::uint32_t> kProbeList{30, 31, 32, 33, 34, 35};

class RemoteControlsAndProbesTest : public LoggerConnectionTest {
protected:
    // The net image is saved into the logger's folder before the logger starts, and the logger
    // starts already running, which the probe values need. The ASSERTs here only return from this
    // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void ConnectToARunningNet()
    {
        const std::filesystem::path folder = Scratch() / "logger";
        std::filesystem::create_directories(folder);
        ASSERT_FALSE(SaveNetImage(folder, MakeRemoteIconNet(kIcons, kTags, kProbeList)));
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NO_FATAL_FAILURE(
            StartLogger(false, false, LoggerState{}.firmwareVersion, [](LoggerState& state) { state.running = true; }));
        ASSERT_NO_FATAL_FAILURE(SaveConnections());
        ConnectThroughTheDialog("Plant network");
        ASSERT_TRUE(view_->IsConnected());
    }

    // Polls up to 500 times with 20 ms waits between them, so about 10 s in all. It checks done
    // once more at the end, so a condition met during the last wait still counts.
    bool WaitFor(const std::function<bool()>& done)
    {
        for (int i = 0; i < 500 && !done(); ++i)
            App().WaitMilliseconds(20);
        return done();
    }

    // Uses EXPECT, so a picture that cannot be saved fails the test without ending it; the name
    // tells which picture it was.
    void Picture(std::string_view name, const Dialog& dialog)
    {
        EXPECT_TRUE(dialog.SaveImage(OutputFile(std::string(name) + ".png").string())) << name;
    }
};

TEST_F(RemoteControlsAndProbesTest, RemoteControlsFromTheToolbarAreEditedVerifiedAndCommitted)
{
    ASSERT_NO_FATAL_FAILURE(ConnectToARunningNet());
    CMainFrame& frame = *Shell().MainFrame();
    frame.UpdateCommandUi();
    ASSERT_TRUE(fa::ClickToolBarButton(frame, res::toolbar_command::kRemoteControls));
    CRemoteCtrlDialog* dialog = view_->RemoteControlsDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog reads the remote icons from the logger after it opens, so the test waits for both
    // constants and the switch.
    ASSERT_TRUE(WaitFor([&] { return dialog->Constants().size() == 2 && dialog->Switches().size() == 1; }));
    App().ProcessPending();
    Picture("app-remote-controls", *dialog);

    CTreeOptionsCtrl& tree = *dialog->Tree();
    tree.SetEditText(dialog->Constants()[1]->Item, "-7.75");
    ASSERT_TRUE(tree.SelectRadioButton(dialog->Switches()[0]->LowItem));
    // Answers Yes to the single confirmation box that Send shows while the verify check is on.
    Prompts().messageBoxAnswers = {kIdYes};
    dialog->GetControlAs<ButtonControl>(res::kIdcRemoteSend)->Click();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Remote Control");
    // One acknowledgement for each of the three remote icons, even though only two values were
    // changed.
    ASSERT_TRUE(WaitFor([&] { return dialog->AcksReceived() == 3; }));
    EXPECT_EQ(dialog->Constants()[1]->ConstantValue, -7.75f);
    EXPECT_EQ(dialog->Switches()[0]->SwitchState, 0);
    const LoggerState state = logger_->State();
    // The logger keeps each remote value as the four bytes of a float, so bit_cast gives the
    // expected bytes. The switch set low is stored as four zero bytes.
    EXPECT_EQ(state.remoteValues.at(41), (std::bit_cast<std::array<std::uint8_t, 4>>(-7.75f)));
    EXPECT_EQ(state.remoteValues.at(42), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));

    // Not asking again is the session's choice: the next dialog starts so.
    dialog->GetControlAs<ButtonControl>(res::kIdcRemoteVerify)->SetCheck(0);
    // "1e3" is read as 1000. With verify unchecked, Send shows no box, so the count below stays at
    // 1.
    tree.SetEditText(dialog->Constants()[0]->Item, "1e3");
    dialog->GetControlAs<ButtonControl>(res::kIdcRemoteSend)->Click();
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u);
    ASSERT_TRUE(WaitFor([&] { return dialog->AcksReceived() == 3 && dialog->Constants()[0]->ConstantValue == 1000.0f; }));
    // Running the command again gives a new dialog. Its verify check starts unchecked, and it
    // reads back the 1000 from the logger.
    EXPECT_TRUE(view_->RouteCommand(CLaunchView::kRemoteControlsCommand));
    CRemoteCtrlDialog* second = view_->RemoteControlsDialog();
    ASSERT_NE(second, dialog);
    EXPECT_EQ(second->GetControlAs<ButtonControl>(res::kIdcRemoteVerify)->GetCheck(), 0);
    ASSERT_TRUE(WaitFor([&] { return second->Constants().size() == 2; }));
    EXPECT_EQ(second->Constants()[0]->ConstantValue, 1000.0f);
}

// The user types new values into the remote constants' edit boxes, key by
// key where the keyboard sends them: a click on a constant's row opens its
// box, Right or a click into the box gives it the keyboard, Return ends
// the edit without sending, and Send gives the logger the typed values.
TEST_F(RemoteControlsAndProbesTest, ValuesTypedIntoTheConstantsBoxesWithTheKeyboardAreSentOnlyBySend)
{
    ASSERT_NO_FATAL_FAILURE(ConnectToARunningNet());
    ASSERT_TRUE(view_->RouteCommand(CLaunchView::kRemoteControlsCommand));
    CRemoteCtrlDialog* dialog = view_->RemoteControlsDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dialog->Constants().size() == 2; }));
    App().ProcessPending();
    CTreeOptionsCtrl& tree = *dialog->Tree();
    // Scrolls the row into view and clicks the centre of its text. An ASSERT inside the lambda
    // only leaves the lambda, hence the ASSERT_NO_FATAL_FAILURE at each call.
    const auto clickRow = [&](TreeItem row) {
        tree.View().EnsureVisible(row);
        const std::optional<Rect> text = tree.View().GetItemRect(row, true);
        ASSERT_TRUE(text && control_automation::ClickWithMouseAt(tree.View(), text->Centre()));
        App().ProcessPending();
    };
    const auto press = [&](int key) {
        ASSERT_TRUE(fa::PressKeyInFocus(key));
        App().ProcessPending();
    };
    const auto type = [&](std::string_view text) {
        ASSERT_TRUE(fa::TypeTextInFocus(text));
        App().ProcessPending();
    };
    // The box must exist and hold the focus; keys typed elsewhere would move through the tree
    // instead.
    const auto editHasKeyboard = [&] { return tree.Edit() != nullptr && tree.Edit()->Edit()->HasFocus(); };

    // Flow limit: the row clicked, Right into its box, the value typed, Return.
    const TreeItem flow = dialog->Constants()[0]->Item;
    ASSERT_NO_FATAL_FAILURE(clickRow(flow));
    ASSERT_EQ(tree.CurrentItem(), flow);
    ASSERT_NO_FATAL_FAILURE(press(key_code::kRight));
    EXPECT_TRUE(editHasKeyboard()) << "Right gives the box the keyboard";
    // End, then Shift+Home, selects the whole value, so the typed text replaces it.
    ASSERT_NO_FATAL_FAILURE(press(key_code::kEnd));
    ASSERT_TRUE(fa::PressKeyInFocus(key_code::kHome, key_modifier::kShift));  // the whole value selected
    ASSERT_NO_FATAL_FAILURE(type("7.25"));
    ASSERT_NO_FATAL_FAILURE(press(key_code::kReturn));
    // After Return no item is current any more, while the box keeps the typed text.
    EXPECT_EQ(tree.CurrentItem(), 0) << "Return ends the edit";
    EXPECT_EQ(tree.GetEditText(flow), "7.25");

    // Alarm level ("-3.000000"): the row clicked, then its box; the zeros
    // taken back to "-3." and a 5 typed.
    const TreeItem alarm = dialog->Constants()[1]->Item;
    ASSERT_NO_FATAL_FAILURE(clickRow(alarm));
    ASSERT_NE(tree.Edit(), nullptr);
    ASSERT_TRUE(control_automation::ClickWithMouseAt(*tree.Edit()->Edit(), {4, 4}));
    App().ProcessPending();
    EXPECT_TRUE(editHasKeyboard()) << "a click into the box gives it the keyboard";
    ASSERT_EQ(tree.Edit()->Edit()->GetText(), "-3.000000");
    ASSERT_NO_FATAL_FAILURE(press(key_code::kEnd));
    // Six Backspaces take the nine characters of "-3.000000" back to "-3."; the 5 then makes
    // "-3.5".
    for (int i = 0; i < 6; ++i)
        ASSERT_NO_FATAL_FAILURE(press(key_code::kBackspace));
    ASSERT_NO_FATAL_FAILURE(type("5"));
    ASSERT_NO_FATAL_FAILURE(press(key_code::kReturn));
    EXPECT_EQ(tree.GetEditText(alarm), "-3.5");
    // Return neither asked for confirmation nor sent anything, and the dialog stays open.
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << "Return asked to send";
    EXPECT_EQ(dialog->RequestsSent(), 0) << "Return sent the values";
    EXPECT_TRUE(dialog->IsOpen());

    Prompts().messageBoxAnswers = {kIdYes};
    dialog->GetControlAs<ButtonControl>(res::kIdcRemoteSend)->Click();
    // Only Send reaches the logger: both typed values arrive as float bytes.
    ASSERT_TRUE(WaitFor([&] { return dialog->AcksReceived() == 3; }));
    const LoggerState state = logger_->State();
    EXPECT_EQ(state.remoteValues.at(40), (std::bit_cast<std::array<std::uint8_t, 4>>(7.25f)));
    EXPECT_EQ(state.remoteValues.at(41), (std::bit_cast<std::array<std::uint8_t, 4>>(-3.5f)));
}

TEST_F(RemoteControlsAndProbesTest, ProbeValuesFromThePictureChangePauseAndShowTheStoppedNote)
{
    ASSERT_NO_FATAL_FAILURE(ConnectToARunningNet());
    // The picture's logical point is turned into client coordinates before any mouse event is
    // sent. The press, release and double click then open the probe values dialog.
    const Point probes = view_->LogicalToClient(Point{596, 226});
    fa::SendMouse(*view_, fa::MouseAction::Press, MouseButton::Left, probes);
    fa::SendMouse(*view_, fa::MouseAction::Release, MouseButton::Left, probes);
    fa::SendMouse(*view_, fa::MouseAction::DoubleClick, MouseButton::Left, probes);
    CQuickProbesDialog* dialog = view_->ProbeValuesDialog();
    ASSERT_NE(dialog, nullptr);
    auto& list = *dialog->GetControlAs<ListViewControl>(res::kIdcProbeList);
    // One row for each listed tag.
    ASSERT_TRUE(WaitFor([&] { return list.GetItemCount() == 6; }));
    EXPECT_EQ(list.GetItemText(5, 0), "Outlet temp");
    // Spare is never fed, so its column 3 keeps the no-reading text.
    EXPECT_EQ(list.GetItemText(2, 3), "No Reading Yet");
    const std::string first = list.GetItemText(0, 1) + list.GetItemText(0, 3);
    // Row 0's columns 1 and 3 are joined and watched until they change, which shows the values
    // refresh while the logger runs.
    ASSERT_TRUE(WaitFor([&] { return list.GetItemText(0, 1) + list.GetItemText(0, 3) != first; }));
    Picture("app-probe-values", *dialog);

    // The first click pauses and shows the paused note; the second click resumes before the logger
    // is stopped.
    dialog->GetControlAs<ButtonControl>(res::kIdcProbePauseStart)->Click();
    ASSERT_TRUE(WaitFor([&] { return dialog->GetControl(res::kIdcProbePausedNote)->IsVisible(); }));
    Picture("app-probe-values-paused", *dialog);
    dialog->GetControlAs<ButtonControl>(res::kIdcProbePauseStart)->Click();

    // The logger stops: the values stay as they were, under the note.
    ASSERT_EQ(CxRun(view_->Handle(), 0, 0), kCxOk);
    // When stopped, the dialog shows its note and hides the pause/start button.
    ASSERT_TRUE(WaitFor([&] { return dialog->GetControl(res::kIdcProbeStoppedNote)->IsVisible(); }));
    EXPECT_FALSE(dialog->GetControl(res::kIdcProbePauseStart)->IsVisible());
    const std::string stopped = list.GetItemText(0, 3);
    // After 1.5 s the value is still the same, so no refresh came after the stop.
    App().WaitMilliseconds(1500);
    EXPECT_EQ(list.GetItemText(0, 3), stopped);
    Picture("app-probe-values-stopped", *dialog);
    // No message box appeared anywhere in the run.
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

}  // namespace
}  // namespace remote_controls_and_probes_test
}  // namespace corvane::test
