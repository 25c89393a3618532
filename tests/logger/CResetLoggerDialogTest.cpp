#include "logger/CResetLoggerDialog.h"

#include "LoggerLinkTestSupport.h"
#include "TestOutput.h"

#include "halvix/protocol/RequestTypes.h"
#include "logger/CCommDialog.h"
#include "platform/ButtonControl.h"
#include "platform/ProgressControl.h"
#include "res/ClockIds.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace c_reset_logger_dialog_test {
namespace {

// The dialog's one-second ticks run on the test clock; the link on real time.
class CResetLoggerDialogTest : public LoggerLinkTest {
protected:
    CResetLoggerDialogTest() : LoggerLinkTest(false) {}

    void Tick()
    {
        TestClock().Advance(CResetLoggerDialog::kTickMs);
        App().ProcessPending();
    }
};

TEST_F(CResetLoggerDialogTest, TheResetEndsWhenTheHiddenConnectDialogReportsAndAFailureStaysToBeRead)
{
    const struct {
        int result;  // the connect dialog's result once polled
        int endCode;
        std::string_view status;
    } cases[] = {
        {1, kIdOk, ResetSequence::kPollingText},
        {-1, kIdAbort, ResetSequence::kFailedText},
    };
    StartLogger();
    for (const auto& c : cases) {
        // The logger reset by the case before is back and linked again.
        ASSERT_TRUE(RunUntil([&] { return !logger_->Restarting(); }));
        ASSERT_EQ(CxLoggerConnect(1), kCxOk);
        reconnects.result = 0;
        reconnects.connectPosts = 0;
        usbLinkCheck.calls.clear();
        CResetLoggerDialog dialog(connection, reconnects, usbLinkCheck);
        ASSERT_TRUE(dialog.Create());
        ASSERT_EQ(Prompts().messageBoxes.back().text, CResetLoggerDialog::kQuestionText);
        EXPECT_EQ(dialog.StatusText(), ResetSequence::kWaitingText);
        EXPECT_EQ(usbLinkCheck.calls, std::vector<bool>{false});
        ASSERT_TRUE(RunUntil([&] { return dialog.Sequence().Current() == ResetSequence::State::Acknowledged; }));
        for (int tick = 1; tick < ResetSequence::kFirstPollTick; ++tick)
            Tick();
        EXPECT_EQ(reconnects.connectPosts, 0);
        EXPECT_EQ(dialog.StatusText(), ResetSequence::kDelayText);
        Tick();
        EXPECT_EQ(reconnects.connectPosts, 1);
        EXPECT_EQ(dialog.StatusText(), ResetSequence::kPollingText);
        EXPECT_TRUE(dialog.IsOpen());
        EXPECT_FALSE(usbLinkCheck.On());
        reconnects.result = c.result;
        Tick();
        EXPECT_EQ(dialog.GetControlAs<ProgressControl>(res::kIdcResetProgress)->GetPos(), 6);
        EXPECT_EQ(dialog.StatusText(), c.status);
        EXPECT_TRUE(usbLinkCheck.On());
        if (c.result < 0) {
            // The failure is left on screen; closing it reports it.
            (void)dialog.SaveImage(OutputFile("ResetLoggerFailed.png").string());
            Tick();
            ASSERT_TRUE(dialog.IsOpen());
            dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
        }
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(dialog.EndCode(), c.endCode);
        EXPECT_EQ(dialog.Reconnected(), c.result == 1);
        EXPECT_EQ(reconnects.connectPosts, 1);
    }
    EXPECT_TRUE(Took(kRequestReset));
}

// A login box of the reconnect left open for longer than the reset's minute
// holds the ticks and the progress bar where they are; once it closes they
// go on from there and the reset ends as the reconnect does.
TEST_F(CResetLoggerDialogTest, TicksStandStillWhileTheReconnectsLoginBoxIsOpen)
{
    const struct {
        const char* name;
        int result;  // the connect dialog's result after the login box
        int endCode;
        std::string_view status;
    } cases[] = {
        {"login accepted", 1, kIdOk, ResetSequence::kWaitingReconnectText},
        {"login refused or cancelled", -1, kIdAbort, ResetSequence::kFailedText},
    };
    StartLogger();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!RunUntil([&] { return !logger_->Restarting(); }) || CxLoggerConnect(1) != kCxOk) {
            ADD_FAILURE() << c.name << ": the logger did not come back";
            continue;
        }
        reconnects.result = 0;
        reconnects.loginOpen = false;
        CResetLoggerDialog dialog(connection, reconnects, usbLinkCheck);
        if (!dialog.Create()
            || !RunUntil([&] { return dialog.Sequence().Current() == ResetSequence::State::Acknowledged; })) {
            ADD_FAILURE() << c.name << ": the reset was not acknowledged";
            continue;
        }
        const auto* progress = dialog.GetControlAs<ProgressControl>(res::kIdcResetProgress);
        for (int tick = 0; tick <= ResetSequence::kFirstPollTick; ++tick)
            Tick();
        EXPECT_EQ(dialog.StatusText(), ResetSequence::kWaitingReconnectText);
        const int ticks = dialog.Sequence().Ticks();
        EXPECT_EQ(progress->GetPos(), ticks);

        reconnects.loginOpen = true;
        for (int tick = 0; tick < 2 * ResetSequence::kTickLimit; ++tick)
            Tick();
        EXPECT_TRUE(dialog.IsOpen());
        EXPECT_EQ(dialog.Sequence().Current(), ResetSequence::State::Polling);
        EXPECT_EQ(dialog.Sequence().Ticks(), ticks);
        EXPECT_EQ(progress->GetPos(), ticks);
        EXPECT_EQ(dialog.StatusText(), ResetSequence::kWaitingReconnectText);
        EXPECT_FALSE(usbLinkCheck.On());

        // Closed: the ticks go on from where they stood.
        reconnects.loginOpen = false;
        Tick();
        EXPECT_EQ(dialog.Sequence().Ticks(), ticks + 1);
        EXPECT_EQ(progress->GetPos(), ticks + 1);
        reconnects.result = c.result;
        Tick();
        EXPECT_EQ(dialog.StatusText(), c.status);
        EXPECT_TRUE(usbLinkCheck.On());
        // A reconnect closes the dialog; a failure stays to be read.
        EXPECT_EQ(dialog.IsOpen(), c.result != 1);
        if (dialog.IsOpen())
            dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
        EXPECT_EQ(dialog.EndCode(), c.endCode);
        EXPECT_EQ(dialog.Reconnected(), c.result == 1);
    }
}

TEST_F(CResetLoggerDialogTest, AnEnabledLoggerOrACancelledQuestionSendsNothing)
{
    StartLogger();
    const struct {
        bool enabled;
        int answer;
        std::string_view box;
    } cases[] = {
        {true, kIdOk, CResetLoggerDialog::kEnabledText},
        {false, kIdCancel, CResetLoggerDialog::kQuestionText},
    };
    for (const auto& c : cases) {
        connection.SetLoggerEnabled(c.enabled);
        Prompts().messageBoxAnswers = {c.answer};
        CResetLoggerDialog dialog(connection, reconnects, usbLinkCheck);
        (void)dialog.Create();
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(dialog.EndCode(), kIdCancel);
        EXPECT_EQ(Prompts().messageBoxes.back().text, c.box);
        EXPECT_FALSE(dialog.Reconnected());
    }
    EXPECT_EQ(reconnects.made, 0);
    EXPECT_FALSE(Took(kRequestReset));
    EXPECT_TRUE(usbLinkCheck.On());
}

// Passwords on and nobody logged in: a connected user is told of the
// missing right, and with the link gone the box asks for a connection; the
// dialog ends at once and sends nothing.
TEST_F(CResetLoggerDialogTest, ARefusalSaysWhetherTheRightOrTheLinkIsMissing)
{
    StartLogger();
    const struct {
        const char* what;
        bool connected;
        std::string_view text;
    } cases[] = {
        {"connected", true, CCommDialog::kNoRightsText},
        {"the link gone", false, CCommDialog::kNotConnectedText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        connection.SetConnected(c.connected);
        connection.SetRightsLoaded(true);
        connection.SetAuthenticated(false);
        Prompts().messageBoxes.clear();
        CResetLoggerDialog dialog(connection, reconnects, usbLinkCheck);
        (void)dialog.Create();
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(dialog.EndCode(), kIdCancel);
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes[0].text, c.text);
        EXPECT_EQ(Prompts().messageBoxes[0].caption, CResetLoggerDialog::kRefusalCaption);
    }
    EXPECT_FALSE(Took(kRequestReset));
    EXPECT_EQ(reconnects.made, 0);
}

// A reset the logger never answers, or answers with an error, restarts
// nothing: no reconnect is tried, the status says so (after the logger's
// error box for a refusal) and the dialog ends as not reconnected.
TEST_F(CResetLoggerDialogTest, AResetTheLoggerDoesNotTakeIsReportedNotTakenForSuccess)
{
    SimFault silent;
    silent.kind = SimFault::Kind::NoReply;
    silent.requestType = kRequestReset;
    silent.count = 1;
    SimFault refused;
    refused.kind = SimFault::Kind::ErrorReply;
    refused.requestType = kRequestReset;
    refused.code = 0x4115;
    refused.text = "No right to reset";
    refused.count = 1;
    // Each reset meets the next fault.
    StartLogger({}, {silent, refused});
    const struct {
        const char* name;
        std::string_view status;
        const char* box;  // the start of the box after the question, if any
    } cases[] = {
        {"no answer", ResetSequence::kNotSentText, nullptr},
        {"an error reply", ResetSequence::kRefusedText, "Error (4115) while processing request."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reconnects.connectPosts = 0;
        Prompts().messageBoxes.clear();
        CResetLoggerDialog dialog(connection, reconnects, usbLinkCheck);
        ASSERT_TRUE(dialog.Create());
        ASSERT_TRUE(RunUntil([&] { return dialog.Sequence().Current() == ResetSequence::State::Failed; }));
        EXPECT_EQ(dialog.StatusText(), c.status);
        ASSERT_EQ(Prompts().messageBoxes.size(), c.box != nullptr ? 2u : 1u);
        if (c.box != nullptr) {
            EXPECT_TRUE(Prompts().messageBoxes[1].text.starts_with(c.box)) << Prompts().messageBoxes[1].text;
        }
        EXPECT_TRUE(usbLinkCheck.On());
        for (int tick = 0; tick <= ResetSequence::kFirstPollTick; ++tick)
            Tick();
        EXPECT_EQ(reconnects.connectPosts, 0);
        EXPECT_EQ(dialog.StatusText(), c.status);
        ASSERT_TRUE(dialog.IsOpen());
        dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
        EXPECT_EQ(dialog.EndCode(), kIdAbort);
        EXPECT_FALSE(dialog.Reconnected());
    }
}

}  // namespace
}  // namespace c_reset_logger_dialog_test
}  // namespace corvane::test
