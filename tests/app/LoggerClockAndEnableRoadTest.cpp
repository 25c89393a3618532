// The logger's settings refusing what would harm them, through the whole
// program against the simulated logger: a refused clock offset leaves the
// logger's own zone shown and stored, a clock update the logger never
// answers is not reported as set, an enable whose reply never comes
// ends so that a later stop shows the logger stopped, a lost link leaves no
// run state in the status bar, and a configuration sent whose reset fails
// still counts as a change of the Communication Window.
#include "LoggerConnectionTest.h"

#include "TestOutput.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CConfigDlgs.h"
#include "logger/CConfigSheet.h"
#include "logger/CLoggerTimeDlg.h"
#include "logger/CResetLoggerDialog.h"
#include "logger/CSysConfigPage.h"
#include "loggersim/SimFault.h"
#include "netmodel/CCorvaneCtrl.h"
#include "platform/ControlAutomation.h"
#include "platform/FrameAutomation.h"
#include "platform/StatusBar.h"
#include "res/ClockIds.h"
#include "res/LoggerConfigIds.h"
#include "res/SysConfigIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace corvane::test {
namespace logger_clock_and_enable_road_test {
namespace {

namespace fa = frame_automation;

class LoggerClockAndEnableRoadTest : public LoggerConnectionTest {
protected:
    void Connect()
    {
        StartLogger(false, false);
        SaveConnections();
        StartProgram();
        ConnectThroughTheDialog("Plant network");
        ASSERT_TRUE(Shell().Connection().IsConnected());
    }

    // The logger's stored state, as its state file holds it.
    std::string StoredState() const
    {
        std::ifstream file(Scratch() / "logger" / kLoggerStateFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::string StatusPanes()
    {
        StatusBar* bar = Shell().MainFrame()->GetStatusBar();
        return bar->PaneText(bar->IndexOf(kPaneStatus)) + "|" + bar->PaneText(bar->IndexOf(kPaneStatus2));
    }

    // Whether the picture's Enable button is lit (the logger shown logging).
    bool EnableButtonLit() const
    {
        for (const auto& object : view_->GetLaunchDoc()->GetObjects()) {
            const auto* item = dynamic_cast<const CCorvaneCtrl*>(object.get());
            if (item != nullptr && item->GetCtrlId() == CLaunchView::kEnableButton)
                return item->IsUsingAlternateBitmap();
        }
        ADD_FAILURE() << "no Enable button in the picture";
        return false;
    }

    // Chooses the menu command, then lets the program run, with drive
    // called every 50 ms on the topmost modal dialog, until the dialogs the
    // command opened (at once or on a later reply) have closed. A dialog
    // still open after the bound is ended, so a broken build never hangs.
    void ChooseAndDrive(int command, const std::function<void(Dialog&)>& drive)
    {
        RecordingWindow driver;
        bool seen = false;
        driver.onMessage = [&](Message&) {
            if (Dialog* top = control_automation::OpenModalDialog()) {
                seen = true;
                drive(*top);
            }
            return std::intptr_t{0};
        };
        driver.SetTimer(1, 50);
        EXPECT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), command)) << command;
        for (int round = 0; round < 1200 && (!seen || control_automation::OpenModalDialog() != nullptr); ++round)
            App().WaitMilliseconds(50);
        driver.KillTimer(1);
        EXPECT_TRUE(seen) << "no dialog opened";
        while (Dialog* left = control_automation::OpenModalDialog()) {
            ADD_FAILURE() << "\"" << left->Layout().caption << "\" was left open";
            left->EndDialog(kIdAbort);
            App().ProcessPending();
        }
        App().ProcessPending();
    }

    static std::string Text(const Dialog& dialog, int id) { return dialog.GetControl(id)->GetText(); }
};

TEST_F(LoggerClockAndEnableRoadTest, ARefusedClockOffsetLeavesTheLoggersZoneShownAndStored)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const std::string stored = StoredState();
    ASSERT_FALSE(stored.empty());
    int phase = 0;
    std::string fieldAfter;
    std::string offsetAfter;
    ChooseAndDrive(CLaunchView::kSetLoggerTimeCommand, [&](Dialog& top) {
        auto* dialog = dynamic_cast<CLoggerTimeDlg*>(&top);
        if (dialog == nullptr)
            return;
        Control* field = dialog->GetControl(res::kIdcLoggerOffsetHours);
        switch (phase) {
        case 0:
            if (Text(*dialog, res::kIdcTimeServerName).empty())
                return;
            // Typed a key at a time: "-", "-3" (shown), then "-30" (refused).
            field->SetText("-");
            field->SetText("-3");
            phase = 1;
            return;
        case 1:
            if (Text(*dialog, res::kIdcLoggerOffsetText) != "-3")
                return;
            field->SetText("-30");
            phase = 2;
            return;
        case 2:
            if (Text(*dialog, res::kIdcLoggerOffsetText) != "+0")
                return;
            // Refresh reads the logger again under the same offset.
            dialog->GetControl(res::kIdcLoggerTimeText)->SetText("");
            dialog->GetControlAs<ButtonControl>(res::kIdcRefreshClock)->Click();
            phase = 3;
            return;
        case 3:
            if (Text(*dialog, res::kIdcLoggerTimeText).empty())
                return;
            fieldAfter = Text(*dialog, res::kIdcLoggerOffsetHours);
            offsetAfter = Text(*dialog, res::kIdcLoggerOffsetText);
            (void)dialog->SaveImage(OutputFile("RefusedClockOffset.png").string());
            phase = 4;
            dialog->GetControlAs<ButtonControl>(kIdCancel)->Click();
            return;
        default: return;
        }
    });
    ASSERT_EQ(phase, 4);
    ASSERT_FALSE(Prompts().messageBoxes.empty());
    EXPECT_EQ(Prompts().messageBoxes.back().text, CLoggerTimeDlg::kOffsetText);
    EXPECT_EQ(fieldAfter, "0");
    EXPECT_EQ(offsetAfter, "+0");
    EXPECT_EQ(Shell().TimeZone().OffsetMinutes(), 0);
    EXPECT_EQ(logger_->State().timeZoneMinutes, 0);
    EXPECT_EQ(StoredState(), stored);
}

// The logger's answer to a clock update never comes: it does not answer,
// or the link goes before it does. The program does not say the time was
// set; after the time-out it says the clock may not have been set, once.
TEST_F(LoggerClockAndEnableRoadTest, AClockUpdateWhoseAnswerNeverComesIsNotReportedSet)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    const struct Case {
        const char* name;
        SimFault::Kind fault;
    } cases[] = {
        {"not answered", SimFault::Kind::NoReply},
        // Last: the link does not come back.
        {"the link gone", SimFault::Kind::DropLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prompts().messageBoxes.clear();
        int phase = 0;
        ChooseAndDrive(CLaunchView::kSetLoggerTimeCommand, [&](Dialog& top) {
            auto* dialog = dynamic_cast<CLoggerTimeDlg*>(&top);
            if (dialog == nullptr)
                return;
            switch (phase) {
            case 0:
                if (Text(*dialog, res::kIdcTimeServerName).empty())
                    return;
                dialog->GetControl(res::kIdcLoggerOffsetHours)->SetText("+2");
                phase = 1;
                return;
            case 1:
                if (Text(*dialog, res::kIdcLoggerOffsetText) != "+2")
                    return;
                logger_->InjectFault({c.fault, kRequestQuvTimeSet, 0, 0, {}, -1});
                EXPECT_EQ(CxSetRetryTime(1000), kCxOk);
                phase = 2;
                dialog->GetControlAs<ButtonControl>(res::kIdcUpdateClock)->Click();
                return;
            case 2:
                // The update is over once it is offered again.
                if (!dialog->GetControl(res::kIdcUpdateClock)->IsEnabled())
                    return;
                phase = 3;
                dialog->GetControlAs<ButtonControl>(kIdCancel)->Click();
                return;
            default: return;
            }
        });
        EXPECT_EQ(phase, 3);
        logger_->ClearFaults();
        const auto& boxes = Prompts().messageBoxes;
        const auto count = [&](std::string_view text) {
            return std::ranges::count_if(boxes, [&](const MessageBoxRequest& box) { return box.text == text; });
        };
        EXPECT_EQ(count(CLoggerTimeDlg::kTimeNotConfirmedText), 1);
        EXPECT_GE(count("** TIMEOUT **"), 1);
        EXPECT_TRUE(std::ranges::none_of(
            boxes, [](const MessageBoxRequest& box) { return box.text.starts_with("Logger time set"); }));
        if (c.fault == SimFault::Kind::DropLink) {
            EXPECT_TRUE(RunUntil([&] { return !Shell().Connection().IsConnected(); })) << "the lost link was not noticed";
            App().ProcessPending();
            EXPECT_EQ(count("Network comm with the logger has been lost. Please try to reconnect."), 1);
        }
    }
}

TEST_F(LoggerClockAndEnableRoadTest, AnEnableThatTimesOutEndsSoAStopShowsTheLoggerStoppedAndALostLinkClearsTheState)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    // The logger takes the enable but its answer never comes.
    logger_->InjectFault({SimFault::Kind::NoReply, kRequestRun, 0, 0, {}, -1});
    ASSERT_EQ(CxSetRetryTime(300), kCxOk);
    Prompts().messageBoxAnswers = {kIdYes};
    ASSERT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kEnableLoggingCommand));
    ASSERT_TRUE(RunUntil([&] { return StatusPanes().find("Timeout: Logger not enabled") != std::string::npos; }))
        << StatusPanes();
    EXPECT_EQ(view_->EnableStep(), 6) << "the time-out ends the enable";
    EXPECT_FALSE(Shell().Connection().IsLoggerEnabled()) << "as the logger last said";
    EXPECT_FALSE(EnableButtonLit());
    logger_->ClearFaults();

    // Stop Logging: the logger stops and is shown stopped.
    Prompts().messageBoxAnswers = {kIdYes};
    ASSERT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kStopLoggingCommand));
    ASSERT_TRUE(RunUntil([&] { return !logger_->State().running; }));
    EXPECT_TRUE(RunUntil([&] { return view_->RequestedRunChange() == 0; }, 100)) << "the stop was not answered";
    App().ProcessPending();
    EXPECT_FALSE(logger_->State().running);
    EXPECT_FALSE(Shell().Connection().IsLoggerEnabled());
    EXPECT_EQ(view_->RunState(), CLaunchView::kRunStopped);
    EXPECT_NE(StatusPanes().find("Logger Stopped"), std::string::npos) << StatusPanes();
    EXPECT_EQ(StatusPanes().find("Logger Enabled"), std::string::npos) << StatusPanes();
    EXPECT_FALSE(EnableButtonLit());
    EXPECT_TRUE(Shell().MainFrame()->SaveImage(OutputFile("EnableTimedOutThenStopped.png")));

    // The link drops: the status bar no longer tells a run state.
    logger_->Stop();
    ASSERT_TRUE(RunUntil([&] { return !Shell().Connection().IsConnected(); })) << "the lost link was not noticed";
    App().ProcessPending();
    EXPECT_EQ(StatusPanes().find("Logger Stopped"), std::string::npos) << StatusPanes();
    EXPECT_EQ(StatusPanes().find("Logger Enabled"), std::string::npos) << StatusPanes();
}

TEST_F(LoggerClockAndEnableRoadTest, AConfigurationSentWhoseResetFailsStillMarksTheCommunicationWindowModified)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_FALSE(view_->GetLaunchDoc()->IsModified());
    bool sent = false;
    bool resetFailed = false;
    ChooseAndDrive(CLaunchView::kLoggerConfigurationCommand, [&](Dialog& top) {
        if (auto* reset = dynamic_cast<CResetLoggerDialog*>(&top)) {
            if (reset->Sequence().Current() != ResetSequence::State::Failed)
                return;
            resetFailed = true;
            reset->GetControlAs<ButtonControl>(kIdOk)->Click();
            return;
        }
        auto* dialog = dynamic_cast<CConfigDlgs*>(&top);
        if (dialog == nullptr || sent || !dialog->Sheet().IsShown() || dialog->Transfer().Busy()
            || !dialog->Transfer().ReadComplete())
            return;
        dialog->Sheet().SystemPage().GetControl(res::kIdcSysUnitName)->SetText("Pump house");
        // The logger comes back from its reset but refuses the handshake's
        // state request.
        SimFault refusal;
        refusal.kind = SimFault::Kind::ErrorReply;
        refusal.requestType = kRequestStateGet;
        refusal.code = 0x77;
        refusal.text = "Not ready";
        refusal.count = 1;
        logger_->InjectFault(refusal);
        sent = true;
        dialog->GetControlAs<ButtonControl>(res::kIdcLoggerConfigSend)->Click();
    });
    ASSERT_TRUE(sent);
    EXPECT_TRUE(resetFailed);
    EXPECT_EQ(logger_->State().unitName, "Pump house");
    EXPECT_FALSE(Shell().Connection().IsConnected());
    EXPECT_TRUE(view_->GetLaunchDoc()->IsModified()) << "the configuration changed whatever the reset did";
}

}  // namespace
}  // namespace logger_clock_and_enable_road_test
}  // namespace corvane::test
