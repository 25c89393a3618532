// The logger's clock and reset through the whole program against the
// simulated logger: Set Logger Time from the menu and the toolbar (an offset
// sent, read-only while the logger is enabled or refuses to tell its run
// state, an Internet time change that resets the logger and reconnects, an
// update that keeps the offset another program set on a second link), and
// Reset Logger (the logger back, or the failure left for the user to read;
// a reconnect that asks for a login waits for the user however long).
#include "LoggerConnectionTest.h"
#include "OtherLink.h"

#include "PinnedTimeZone.h"
#include "TestOutput.h"
#include "base/ByteWriter.h"
#include "commwindow/CUserLoginDialog.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CCommDialog.h"
#include "logger/CLoggerTimeDlg.h"
#include "logger/CResetLoggerDialog.h"
#include "logger/LoggerClockRules.h"
#include "loggersim/SimFault.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "platform/FrameAutomation.h"
#include "platform/ProgressControl.h"
#include "res/ClockIds.h"
#include "res/ToolbarCommands.h"
#include "shell/ErrorBoxes.h"
#include "shell/Waits.h"
#include "tests/loggersim/WireClient.h"
#include "tests/platform/ShiftableSteadyClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::test {
namespace logger_clock_test {
namespace {

namespace fa = frame_automation;

class LoggerClockTest : public LoggerConnectionTest {
protected:
    LoggerClockTest() = default;
    explicit LoggerClockTest(std::unique_ptr<Clock> clock) : LoggerConnectionTest(std::move(clock)) {}

    void Connect(const std::function<void(LoggerState&)>& adjust = {})
    {
        StartLogger(false, false, LoggerState{}.firmwareVersion, adjust);
        SaveConnections();
        StartProgram();
        ConnectThroughTheDialog("Plant network");
        ASSERT_TRUE(Shell().Connection().IsConnected());
    }

    // Connects over the network, logging in as the fresh logger's "admin".
    void ConnectLoggedIn() { EXPECT_TRUE(ConnectLoggingIn("Plant network", "admin", "admin")); }

    // Runs the command, then lets the program run, with drive called every
    // 50 ms on the logger dialog the command opened, until finished() holds
    // after the dialog has gone (a bound only keeps a broken build from
    // hanging).
    template <class D>
    void RunCommand(int command, const std::function<void(D&)>& drive, bool viaToolbar = false)
    {
        RunDialog<D>(
            [&] {
                CMainFrame& frame = *Shell().MainFrame();
                return viaToolbar ? fa::ClickToolBarButton(frame, command) : fa::ChooseMenuItem(frame, command);
            },
            drive);
    }

    // The same, with the dialog opened by start.
    template <class D> void RunDialog(const std::function<bool()>& start, const std::function<void(D&)>& drive)
    {
        RecordingWindow driver;
        bool seen = false;
        driver.onMessage = [&](Message&) {
            if (auto* dialog = dynamic_cast<D*>(view_->OpenLoggerDialog())) {
                seen = true;
                drive(*dialog);
            }
            return std::intptr_t{0};
        };
        driver.SetTimer(1, 50);
        ASSERT_TRUE(start());
        for (int round = 0; round < 1200 && (!seen || view_->OpenLoggerDialog() != nullptr); ++round)
            App().WaitMilliseconds(50);
        driver.KillTimer(1);
        EXPECT_TRUE(seen) << "the dialog did not open";
        if (Dialog* left = view_->OpenLoggerDialog()) {
            ADD_FAILURE() << "the dialog stayed open";
            left->EndDialog(kIdAbort);
        }
        App().ProcessPending();
    }

    bool Boxed(std::string_view text) const
    {
        const auto& boxes = const_cast<LoggerClockTest*>(this)->Prompts().messageBoxes;
        return std::any_of(boxes.begin(), boxes.end(), [&](const MessageBoxRequest& box) { return box.text == text; });
    }

    bool Took(std::uint16_t type) const
    {
        const auto types = logger_->RequestTypes();
        return std::find(types.begin(), types.end(), type) != types.end();
    }

    static std::string Text(const Dialog& dialog, int id) { return dialog.GetControl(id)->GetText(); }
};

TEST_F(LoggerClockTest, AnOffsetTypedInTheClockDialogOpenedFromThePictureReachesTheLoggerAndTheProgram)
{
    Connect();
    int phase = 0;
    // A double-click on the logger's clock in the picture.
    const auto doubleClick = [&] {
        const Point clock{596, 296};
        return fa::SendMouse(*view_, fa::MouseAction::Press, MouseButton::Left, clock)
            && fa::SendMouse(*view_, fa::MouseAction::Release, MouseButton::Left, clock)
            && fa::SendMouse(*view_, fa::MouseAction::DoubleClick, MouseButton::Left, clock);
    };
    RunDialog<CLoggerTimeDlg>(doubleClick, [&](CLoggerTimeDlg& dialog) {
        if (phase == 0 && Text(dialog, res::kIdcTimeServerName) == "pool.ntp.org") {
            dialog.GetControl(res::kIdcLoggerOffsetHours)->SetText("+2");
            phase = 1;
        } else if (phase == 1 && Text(dialog, res::kIdcLoggerOffsetText) == "+2") {
            dialog.GetControlAs<ButtonControl>(res::kIdcDaylightCheck)->Click();
            (void)dialog.SaveImage(OutputFile("ProgramSetLoggerClock.png").string());
            phase = 2;
            dialog.GetControlAs<ButtonControl>(res::kIdcUpdateClock)->Click();
        }
    });
    EXPECT_EQ(phase, 2);
    EXPECT_EQ(logger_->State().timeZoneMinutes, -120);
    EXPECT_EQ(logger_->State().daylightRule, 1);
    EXPECT_EQ(Shell().TimeZone().OffsetMinutes(), -120);
    EXPECT_EQ(Shell().TimeZone().Flags(), 1u);
    EXPECT_FALSE(Took(kRequestReset));
    EXPECT_TRUE(Took(kRequestGetRunState));
    EXPECT_TRUE(Shell().Connection().IsConnected());
}

// Another program, on a second link to the same logger, sets the logger's
// clock with an offset of its own; true when the logger took it.
bool OtherProgramSetsTheOffset(std::uint16_t port, std::int16_t minutesWest)
{
    WireClient other(port);
    std::vector<std::uint8_t> payload(10);
    ByteWriter writer(payload);
    writer.I32LE(static_cast<std::int32_t>(std::time(nullptr)));
    writer.U16LE(0);
    writer.I16LE(minutesWest);
    writer.U16LE(0);
    other.Send(kRequestQuvTimeSet, 1, payload);
    for (;;) {
        const std::vector<Frame> frames = other.Receive(1);
        if (frames.empty())
            return false;
        if (frames[0].kind == FrameKind::Reply)
            return !frames[0].error;
    }
}

// Two programs on one logger. This one's clock dialog is open when the
// other sets the logger's offset: an Update that left the offset alone
// keeps the other's; an offset typed here while the other changed it goes
// as typed, and a box names it.
TEST_F(LoggerClockTest, AnUpdateKeepsTheOffsetAnotherProgramSetAndNamesAnOffsetBothChanged)
{
    Connect();
    ASSERT_EQ(logger_->State().timeZoneMinutes, 0);
    const struct Case {
        const char* name;
        const char* typed;  // nullptr: the offset left alone
        std::int16_t other;
        std::int16_t offset;
        bool named;
    } cases[] = {
        {"the offset left alone here", nullptr, -120, -120, false},
        {"the offset typed here too", "+3", -300, -180, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prompts().messageBoxes.clear();
        int phase = 0;
        RunCommand<CLoggerTimeDlg>(CLaunchView::kSetLoggerTimeCommand, [&](CLoggerTimeDlg& dialog) {
            if (phase == 0 && Text(dialog, res::kIdcTimeServerName) == "pool.ntp.org") {
                phase = 1;
                if (c.typed != nullptr)
                    dialog.GetControl(res::kIdcLoggerOffsetHours)->SetText(c.typed);
            }
            if (phase != 1 || (c.typed != nullptr && Text(dialog, res::kIdcLoggerOffsetText) != c.typed))
                return;
            phase = 2;
            EXPECT_TRUE(OtherProgramSetsTheOffset(logger_->Port(), c.other));
            dialog.GetControlAs<ButtonControl>(res::kIdcUpdateClock)->Click();
        });
        EXPECT_EQ(phase, 2);
        EXPECT_EQ(logger_->State().timeZoneMinutes, c.offset);
        EXPECT_EQ(Shell().TimeZone().OffsetMinutes(), c.offset);
        const auto& boxes = Prompts().messageBoxes;
        EXPECT_TRUE(std::ranges::any_of(
            boxes, [](const MessageBoxRequest& box) { return box.text.starts_with("Logger time set to "); }));
        const std::string_view offset = "UTC offset";
        const std::string named = OverwrittenClockSettingsText(std::span(&offset, 1));
        EXPECT_EQ(Boxed(named), c.named);
        EXPECT_EQ(boxes.size(), c.named ? 2u : 1u);
    }
    EXPECT_FALSE(Took(kRequestReset));
    EXPECT_TRUE(Shell().Connection().IsConnected());
}

// Two programs on one logger with passwords on, the administrator logged in
// here. The other program resets the logger while this one's clock dialog
// is open: this program is told the link is lost, and an Update then asks
// for a connection under the dialog's caption, not for rights the
// administrator holds, and sends nothing.
TEST_F(LoggerClockTest, AnUpdateAfterAnotherProgramResetTheLoggerAsksForAConnection)
{
    StartLogger(true, false);
    SaveConnections();
    StartProgram();
    ConnectLoggedIn();
    ASSERT_TRUE(Shell().Connection().IsAuthenticated());
    OtherLink other(logger_->Port());
    ASSERT_EQ(other.LogIn("admin", "admin"), 0);
    int phase = 0;
    int rounds = 0;
    std::size_t requestsAtUpdate = 0;
    std::vector<MessageBoxRequest> boxesAfterUpdate;
    std::vector<MessageBoxRequest> boxesAfterRefresh;
    RunCommand<CLoggerTimeDlg>(CLaunchView::kSetLoggerTimeCommand, [&](CLoggerTimeDlg& dialog) {
        // A bound that only keeps a broken build from hanging.
        if (++rounds > 600) {
            ADD_FAILURE() << "stuck at phase " << phase;
            dialog.GetControlAs<ButtonControl>(kIdCancel)->Click();
            return;
        }
        if (phase == 0 && Text(dialog, res::kIdcTimeServerName) == "pool.ntp.org") {
            phase = 1;
            EXPECT_EQ(other.Exchange(kRequestReset, {0, 0}), 0);
        } else if (phase == 1 && !Shell().Connection().IsConnected()) {
            phase = 2;
            EXPECT_TRUE(Boxed("Network comm with the logger has been lost. Please try to reconnect."));
            Prompts().messageBoxes.clear();
            requestsAtUpdate = logger_->RequestTypes().size();
            dialog.GetControlAs<ButtonControl>(res::kIdcUpdateClock)->Click();
            boxesAfterUpdate = Prompts().messageBoxes;
            // Refresh cannot ask a logger that is gone, and says so.
            Prompts().messageBoxes.clear();
            dialog.GetControlAs<ButtonControl>(res::kIdcRefreshClock)->Click();
            boxesAfterRefresh = Prompts().messageBoxes;
            dialog.GetControlAs<ButtonControl>(kIdCancel)->Click();
        }
    });
    ASSERT_EQ(phase, 2);
    ASSERT_EQ(boxesAfterUpdate.size(), 1u);
    EXPECT_EQ(boxesAfterUpdate[0].text, CCommDialog::kNotConnectedText);
    EXPECT_EQ(boxesAfterUpdate[0].caption, "Set Time");
    ASSERT_EQ(boxesAfterRefresh.size(), 1u);
    EXPECT_EQ(boxesAfterRefresh[0].text, CCommDialog::kNotConnectedText);
    EXPECT_EQ(boxesAfterRefresh[0].caption, "Set Time");
    // The logger took nothing from this program after the Update.
    EXPECT_TRUE(RunUntil([&] { return !logger_->Restarting(); }));
    EXPECT_EQ(logger_->RequestTypes().size(), requestsAtUpdate);
}

// A PC and a logger in zones off whole hours: the logger holds an offset
// in hours and minutes that another program set on a second link. The
// clock dialog shows it in its offset field, an Update that leaves it alone
// keeps it, and one typed in hours and minutes reaches the logger in
// minutes.
TEST_F(LoggerClockTest, AnOffsetInHoursAndMinutesIsShownKeptAndSentInMinutes)
{
    const PinnedTimeZone pcZone("IST-5:30");
    Connect();
    const struct Case {
        std::int16_t held;
        const char* typed;  // nullptr: the offset left alone
        std::string field;  // the offset field as the dialog opens
        std::int16_t offset;
    } cases[] = {
        {-330, nullptr, "+5:30", -330},
        {-345, "+5:30", "+5:45", -330},
        {-330, "-3:30", "+5:30", 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed != nullptr ? c.typed : "left alone");
        ASSERT_TRUE(OtherProgramSetsTheOffset(logger_->Port(), c.held));
        Prompts().messageBoxes.clear();
        int phase = 0;
        std::string field;
        RunCommand<CLoggerTimeDlg>(CLaunchView::kSetLoggerTimeCommand, [&](CLoggerTimeDlg& dialog) {
            if (phase == 0 && Text(dialog, res::kIdcTimeServerName) == "pool.ntp.org") {
                phase = 1;
                field = Text(dialog, res::kIdcLoggerOffsetHours);
                EXPECT_EQ(Text(dialog, res::kIdcPcOffsetText), "+5:30");
                // Typed a key at a time.
                const std::string typed = c.typed != nullptr ? c.typed : "";
                for (std::size_t length = 1; length <= typed.size(); ++length)
                    dialog.GetControl(res::kIdcLoggerOffsetHours)->SetText(typed.substr(0, length));
            }
            if (phase != 1 || Text(dialog, res::kIdcLoggerOffsetText) != FormatOffsetText(c.offset))
                return;
            phase = 2;
            dialog.GetControlAs<ButtonControl>(res::kIdcUpdateClock)->Click();
        });
        EXPECT_EQ(phase, 2);
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(logger_->State().timeZoneMinutes, c.offset);
        EXPECT_EQ(Shell().TimeZone().OffsetMinutes(), c.offset);
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << Prompts().messageBoxes.back().text;
        EXPECT_TRUE(Prompts().messageBoxes.front().text.starts_with("Logger time set to "));
    }
}

TEST_F(LoggerClockTest, AnEnabledLoggersClockIsShownReadOnlyAfterTheQuestion)
{
    Connect([](LoggerState& state) { state.running = true; });
    bool disabled = false;
    RunCommand<CLoggerTimeDlg>(
        res::toolbar_command::kSetLoggerTime,
        [&](CLoggerTimeDlg& dialog) {
            if (Text(dialog, res::kIdcLoggerTimeText).empty())
                return;
            disabled = !dialog.GetControl(res::kIdcUpdateClock)->IsEnabled();
            (void)dialog.SaveImage(OutputFile("ProgramSetLoggerClockReadOnly.png").string());
            dialog.GetControlAs<ButtonControl>(kIdCancel)->Click();
        },
        true);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(Boxed("The clock time cannot be updated while the logger is enabled\nsince it may disrupt the "
                      "behavior of program net timing icons.\n\nClick OK to show the current logger time and clock "
                      "settings."));
    EXPECT_FALSE(Took(kRequestQuvTimeSet));
}

TEST_F(LoggerClockTest, ALoggerThatRefusesToTellItsRunStateHasItsWordsShownAndItsClockOpenedReadOnly)
{
    // A stopped logger that refuses the run-state question.
    Connect();
    constexpr std::uint16_t kCode = 0x0107;
    constexpr std::string_view kWords = "Run state not available";
    logger_->InjectFault({SimFault::Kind::ErrorReply, kRequestGetRunState, 0, kCode, std::string(kWords), -1});
    Prompts().messageBoxes.clear();
    int phase = 0;
    std::size_t boxesAtOpen = 0;
    bool updateEnabled = true;
    RunCommand<CLoggerTimeDlg>(CLaunchView::kSetLoggerTimeCommand, [&](CLoggerTimeDlg& dialog) {
        if (Text(dialog, res::kIdcLoggerTimeText).empty())
            return;
        if (phase == 0) {
            boxesAtOpen = Prompts().messageBoxes.size();
            updateEnabled = dialog.GetControl(res::kIdcUpdateClock)->IsEnabled();
            // Refresh reads the logger's clock again.
            dialog.GetControl(res::kIdcLoggerTimeText)->SetText("");
            dialog.GetControlAs<ButtonControl>(res::kIdcRefreshClock)->Click();
            phase = 1;
            return;
        }
        if (phase == 1) {
            updateEnabled = updateEnabled || dialog.GetControl(res::kIdcUpdateClock)->IsEnabled();
            (void)dialog.SaveImage(OutputFile("ProgramSetLoggerClockRunStateRefused.png").string());
            phase = 2;
            dialog.GetControlAs<ButtonControl>(kIdCancel)->Click();
        }
    });
    EXPECT_EQ(phase, 2) << "the dialog did not open, or Refresh did not read the clock";
    // The logger's words alone, before the dialog opened: no question that
    // calls the logger enabled, and no update that takes it for stopped.
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(boxesAtOpen, 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, FormatCommError(kCode, kWords));
    EXPECT_EQ(Prompts().messageBoxes[0].caption, kCommErrorCaption);
    EXPECT_FALSE(updateEnabled);
    EXPECT_FALSE(Took(kRequestQuvTimeSet));
}

TEST_F(LoggerClockTest, AnInternetTimeChangeResetsTheLoggerAndTheProgramReconnects)
{
    Connect();
    bool clicked = false;
    RunCommand<CLoggerTimeDlg>(CLaunchView::kSetLoggerTimeCommand, [&](CLoggerTimeDlg& dialog) {
        if (clicked || Text(dialog, res::kIdcTimeServerName) != "pool.ntp.org")
            return;
        clicked = true;
        dialog.GetControlAs<ButtonControl>(res::kIdcInternetTimeCheck)->Click();
        dialog.GetControlAs<ButtonControl>(res::kIdcUpdateClock)->Click();
    });
    EXPECT_TRUE(Boxed(CLoggerTimeDlg::kRebootText));
    EXPECT_TRUE(Boxed(CResetLoggerDialog::kQuestionText));
    EXPECT_TRUE(Took(kRequestReset));
    EXPECT_EQ(logger_->State().daylightRule & 2, 2);
    EXPECT_TRUE(Shell().Connection().IsConnected());
    EXPECT_TRUE(view_->IsConnected());
    EXPECT_TRUE(Shell().MainFrame()->UsbLinkCheckEnabled());
    EXPECT_FALSE(Boxed("Network comm with the logger has been lost. Please try to reconnect."));
}

TEST_F(LoggerClockTest, AResetUsbLoggerIsNotReportedLostWhileItRestarts)
{
    // A USB logger whose device comes back on a new pseudo-terminal after
    // the restart, as a plugged logger does.
    LoggerState state = LoggerState::Fresh();
    state.fullAccess = 0;
    const std::filesystem::path folder = Scratch() / "logger";
    std::filesystem::create_directories(folder);
    ASSERT_FALSE(SaveLoggerState(folder, state));
    SimulatorOptions options;
    options.stateFolder = folder;
    options.pty = true;
    options.onPtyPath = [tree = UsbTree()](const std::string& path) { EXPECT_EQ(tree.Write(path), ""); };
    logger_ = std::make_unique<SimulatedLogger>(options);
    ASSERT_TRUE(logger_->Start()) << logger_->StartError();
    SaveConnections();
    StartProgram();
    ConnectThroughTheDialog("Bench USB");
    ASSERT_TRUE(Shell().Connection().IsConnected());

    RunCommand<CResetLoggerDialog>(CLaunchView::kResetLoggerCommand, [](CResetLoggerDialog& dialog) {
        if (dialog.Sequence().Current() == ResetSequence::State::Failed) {
            ADD_FAILURE() << dialog.StatusText();
            dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
        }
    });
    EXPECT_TRUE(Took(kRequestReset));
    EXPECT_TRUE(Shell().Connection().IsConnected());
    EXPECT_FALSE(Boxed("USB comm with the logger has been lost. Please try to reconnect."));
    EXPECT_TRUE(Shell().MainFrame()->UsbLinkCheckEnabled());
}

TEST_F(LoggerClockTest, AResetLoggerComesBackOrItsFailureIsLeftToRead)
{
    Connect();
    RunCommand<CResetLoggerDialog>(CLaunchView::kResetLoggerCommand, [](CResetLoggerDialog&) {});
    EXPECT_TRUE(Took(kRequestReset));
    EXPECT_TRUE(Shell().Connection().IsConnected());
    EXPECT_TRUE(Shell().MainFrame()->UsbLinkCheckEnabled());

    // The logger comes back but refuses the handshake's state request.
    SimFault refusal;
    refusal.kind = SimFault::Kind::ErrorReply;
    refusal.requestType = kRequestStateGet;
    refusal.code = 0x77;
    refusal.text = "Not ready";
    refusal.count = 1;
    logger_->InjectFault(refusal);
    bool failedShown = false;
    RunCommand<CResetLoggerDialog>(CLaunchView::kResetLoggerCommand, [&](CResetLoggerDialog& dialog) {
        if (dialog.Sequence().Current() != ResetSequence::State::Failed)
            return;
        failedShown = dialog.StatusText() == ResetSequence::kFailedText;
        (void)dialog.SaveImage(OutputFile("ProgramResetLoggerFailed.png").string());
        dialog.GetControlAs<ButtonControl>(kIdOk)->Click();
    });
    EXPECT_TRUE(failedShown);
    EXPECT_FALSE(Shell().Connection().IsConnected());
    EXPECT_FALSE(view_->IsConnected());
    EXPECT_TRUE(Shell().MainFrame()->UsbLinkCheckEnabled());
}

// The reset's one-second ticks on a clock the test moves on, so that a login
// box left open for more than the reset's minute takes moments; the link,
// the handshake and the simulated logger keep real time.
class LoggerResetLoginTest : public LoggerClockTest {
protected:
    LoggerResetLoginTest() : LoggerClockTest(std::make_unique<ShiftableSteadyClock>()) {}

    ShiftableSteadyClock& MovedClock() { return dynamic_cast<ShiftableSteadyClock&>(App().GetClock()); }
};

// A reset of a logger with passwords on reconnects through a login box that
// the user leaves open for longer than the reset's minute: the reset's ticks
// and progress bar stand still meanwhile, and it ends as the login does:
// reconnected after a login that succeeds, "Failed to reconnect..." after
// the login box's own refusal or its Cancel.
TEST_F(LoggerResetLoginTest, ALoginLeftOpenPastTheResetsMinuteEndsAsTheLoginDoes)
{
    StartLogger(true, false);
    SaveConnections();
    StartProgram();
    const struct {
        const char* name;
        const char* password;  // typed before OK; null: Cancel at once
        bool reconnected;
        std::string_view loginWords;  // the login box's own box, if any
    } cases[] = {
        {"a login that succeeds", "admin", true, "Successfully Logged In"},
        {"a refused password, then Cancel", "wrong", false, "Unable to authenticate user\n\nLogin Unsuccessful"},
        {"a cancelled login", nullptr, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!RunUntil([&] { return !logger_->Restarting(); })) {
            ADD_FAILURE() << c.name << ": the logger did not come back";
            continue;
        }
        if (!Shell().Connection().IsConnected())
            ConnectLoggedIn();
        if (!Shell().Connection().IsAuthenticated()) {
            ADD_FAILURE() << c.name << ": not connected and logged in";
            continue;
        }
        Prompts().messageBoxes.clear();
        int loginRounds = 0;
        int ticksAtLogin = -1;
        int progressAtLogin = -1;
        bool movedWhileLogin = false;
        bool okPressed = false;
        bool cancelPressed = false;
        bool failedWhileLogin = false;
        std::optional<std::vector<std::string>> boxesAtFailure;
        std::string failedStatus;
        RunCommand<CResetLoggerDialog>(CLaunchView::kResetLoggerCommand, [&](CResetLoggerDialog& reset) {
            const int ticks = reset.Sequence().Ticks();
            const int progress = reset.GetControlAs<ProgressControl>(res::kIdcResetProgress)->GetPos();
            const bool failed = reset.Sequence().Current() == ResetSequence::State::Failed;
            if (auto* login = dynamic_cast<CUserLoginDialog*>(control_automation::OpenModalDialog())) {
                if (ticksAtLogin < 0) {
                    ticksAtLogin = ticks;
                    progressAtLogin = progress;
                }
                movedWhileLogin = movedWhileLogin || ticks != ticksAtLogin || progress != progressAtLogin;
                failedWhileLogin = failedWhileLogin || failed;
                // Longer than the reset's whole run, a second a round.
                if (loginRounds++ <= ResetSequence::kTickLimit + 5) {
                    MovedClock().Shift(CResetLoggerDialog::kTickMs);
                    return;
                }
                if (c.password != nullptr && !okPressed) {
                    okPressed = true;
                    login->GetControlAs<EditControl>(res::kIdcLoginUserName)->SetText("admin");
                    login->GetControlAs<EditControl>(res::kIdcLoginPassword)->SetText(c.password);
                    login->GetControlAs<ButtonControl>(kIdOk)->Click();
                } else if (!cancelPressed && (c.password == nullptr || Boxed(c.loginWords))) {
                    cancelPressed = true;
                    login->GetControlAs<ButtonControl>(kIdCancel)->Click();
                }
                return;
            }
            if (failed && !boxesAtFailure) {
                boxesAtFailure.emplace();
                for (const MessageBoxRequest& box : Prompts().messageBoxes)
                    boxesAtFailure->push_back(box.text);
                failedStatus = reset.StatusText();
                (void)reset.SaveImage(OutputFile("ProgramResetLoginFailed.png").string());
                reset.GetControlAs<ButtonControl>(kIdOk)->Click();
            }
        });
        EXPECT_GT(loginRounds, ResetSequence::kTickLimit) << "the login box was not seen for long";
        EXPECT_FALSE(movedWhileLogin);
        EXPECT_FALSE(failedWhileLogin);
        EXPECT_EQ(Shell().Connection().IsConnected(), c.reconnected);
        EXPECT_EQ(Shell().Connection().IsAuthenticated(), c.reconnected);
        EXPECT_EQ(Shell().MainFrame()->Caption().find("Logger Name: ") != std::string::npos, c.reconnected);
        EXPECT_TRUE(Shell().MainFrame()->UsbLinkCheckEnabled());
        if (c.reconnected) {
            // It closed itself: no failure was left to read.
            EXPECT_FALSE(boxesAtFailure.has_value()) << failedStatus;
            EXPECT_TRUE(Boxed(c.loginWords));
            continue;
        }
        if (!boxesAtFailure) {
            ADD_FAILURE() << c.name << ": no failure was shown";
            continue;
        }
        EXPECT_EQ(failedStatus, ResetSequence::kFailedText);
        // The login's own words, and no refusal of the logger's after them:
        // the handshake ends with the login.
        std::vector<std::string> expected{std::string(CResetLoggerDialog::kQuestionText)};
        if (!c.loginWords.empty())
            expected.emplace_back(c.loginWords);
        EXPECT_EQ(*boxesAtFailure, expected);
    }
    EXPECT_TRUE(Took(kRequestUserAuth));
}

}  // namespace
}  // namespace logger_clock_test
}  // namespace corvane::test
