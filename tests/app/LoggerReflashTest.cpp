// The logger firmware reflash through the whole program against the
// simulated logger: Reflash Firmware from the Communication Window's menu,
// the file refused for another logger type, a 1 MiB file sent in blocks,
// the logger restarting and the program reconnecting (also on the
// two-minute path of a logger on a cell modem), each failure, and the
// refusal for a user without the right. The dialog's one-second timer runs
// on a clock the test moves on, so the waits of minutes take moments while
// the link keeps real time.
#include "LoggerConnectionTest.h"

#include "commwindow/CUserLoginDialog.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CReflashDialog.h"
#include "loggersim/LoggerUser.h"
#include "loggersim/SimFault.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "platform/FrameAutomation.h"
#include "platform/LogBoxControl.h"
#include "platform/ProgressControl.h"
#include "res/ReflashIds.h"
#include "tests/logger/FirmwareImages.h"
#include "tests/platform/ShiftableSteadyClock.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {
namespace logger_reflash_test {
namespace {

namespace fa = frame_automation;
using SteadyTime = std::chrono::steady_clock;

constexpr std::size_t kMiB = 1024 * 1024;
constexpr int kRealSecondsBeforePolling = 8;
constexpr std::string_view kInterruptedLine
    = "The reflash was interrupted. The logger may be left without a working firmware.";
constexpr std::string_view kRecoverLine = "Reconnect to the logger and reflash it again. If it does not answer, "
                                          "connect it by USB and reflash it again over USB.";
constexpr std::string_view kLoginNotMadeEnd = "The logger answered after its restart, but the login was not made, so "
                                              "the firmware it now runs was not read.";
constexpr std::string_view kLogInAgainLine = "Connect to the logger again and log in to see its firmware version.";

class LoggerReflashTest : public LoggerConnectionTest {
protected:
    LoggerReflashTest() : LoggerConnectionTest(std::make_unique<ShiftableSteadyClock>()) {}

    ShiftableSteadyClock& Clock() { return dynamic_cast<ShiftableSteadyClock&>(App().GetClock()); }

    // The program connected over the network to a logger; adjust changes
    // the logger's state first.
    void Connect(const std::function<void(LoggerState&)>& adjust = {})
    {
        StartProgram();
        StartLogger(false, false, LoggerState{}.firmwareVersion, adjust);
        SaveConnections();
        ConnectThroughTheDialog("Plant network");
        ASSERT_TRUE(Shell().Connection().IsConnected());
        Prompts().messageBoxes.clear();
    }

    void ChooseFile(const std::filesystem::path& path)
    {
        FileDialogResult result;
        result.paths = {path.string()};
        Prompts().fileDialogAnswers.push_back(result);
    }

    // Runs Reflash Firmware from the menu; each round of the 50 ms driver
    // while the dialog is open calls drive with it until drive returns
    // false, then the dialog is closed with its OK button. Most of the wait
    // for the logger's restart is skipped.
    void RunReflash(const std::function<bool(CReflashDialog&)>& drive)
    {
        RecordingWindow driver;
        const auto started = SteadyTime::now();
        driver.onMessage = [&](Message&) {
            CReflashDialog* dialog = view_->OpenReflashDialog();
            // A closed dialog may still wait for its hidden connect dialog
            // to come out of a wait of its own.
            if (dialog != nullptr && !dialog->IsOpen() && shiftAlways_)
                Clock().Shift(1000);
            if (dialog == nullptr || !dialog->IsOpen())
                return std::intptr_t{0};
            const LoggerReflash& reflash = dialog->Reflash();
            // The last seconds before the polling run in real time, longer
            // than the simulated logger takes to restart.
            if (shiftAlways_
                || (reflash.State() == LoggerReflash::kWaitReconnect
                    && reflash.TickCount() < reflash.WaitSeconds() - kRealSecondsBeforePolling))
                Clock().Shift(1000);
            if (!drive(*dialog)) {
                dialog->GetControlAs<ButtonControl>(kIdOk)->Click();
                return std::intptr_t{0};
            }
            // A bound that only keeps a broken build from hanging.
            if (SteadyTime::now() - started > std::chrono::seconds(150)) {
                ADD_FAILURE() << "the reflash dialog did not finish";
                dialog->EndDialog(kIdAbort);
            }
            return std::intptr_t{0};
        };
        driver.SetTimer(1, 50);
        ASSERT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kReflashFirmwareCommand));
        driver.KillTimer(1);
        App().ProcessPending();
    }

    // Presses Start on the first call of a run, the one that finds pressed
    // false.
    static void PressStartOnce(CReflashDialog& dialog, bool& pressed)
    {
        if (!pressed) {
            pressed = true;
            dialog.GetControlAs<ButtonControl>(res::kIdcReflashStart)->Click();
        }
    }

    // The login box open on top, if one is.
    static CUserLoginDialog* OpenLoginBox()
    {
        return dynamic_cast<CUserLoginDialog*>(control_automation::OpenModalDialog());
    }

    static std::vector<std::string> Log(const CReflashDialog& dialog)
    {
        std::vector<std::string> lines;
        const auto* log = dialog.GetControlAs<LogBoxControl>(res::kIdcReflashLog);
        for (int i = 0; log != nullptr && i < log->GetLineCount(); ++i)
            lines.push_back(log->GetLine(i));
        return lines;
    }

    static bool Logged(const CReflashDialog& dialog, std::string_view line)
    {
        const auto lines = Log(dialog);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // The clock moves on a second every round while the dialog runs.
    bool shiftAlways_ = false;

    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            texts.push_back(box.caption + "|" + box.text);
        return texts;
    }
};

TEST_F(LoggerReflashTest, AMegabyteOfFirmwareRestartsTheLoggerAndTheProgramReconnects)
{
    Connect([](LoggerState& state) { state.running = true; });
    ASSERT_TRUE(Shell().Connection().IsLoggerEnabled());
    ASSERT_EQ(CxSetRetryTime(3000), kCxOk);
    const auto wrongType = WriteFirmwareFile("reflash-type4.bin", FirmwareImage(kMiB, 4));
    const auto good = WriteFirmwareFile("reflash-1mib.bin", FirmwareImage(kMiB, 3));
    ChooseFile(wrongType);
    ChooseFile(good);
    // Yes to stopping the logger; the rest take their first button.
    Prompts().messageBoxAnswers = {kIdYes};
    int presses = 0;
    std::uint32_t retryDuring = 0;
    std::vector<std::string> log;
    RunReflash([&](CReflashDialog& dialog) {
        const LoggerReflash& reflash = dialog.Reflash();
        if (reflash.State() == LoggerReflash::kSelect && presses < 2 && !logger_->State().running) {
            ++presses;
            dialog.GetControlAs<ButtonControl>(res::kIdcReflashStart)->Click();
            // The file of another logger type leaves the dialog waiting for another choice.
            if (presses == 1) {
                EXPECT_EQ(reflash.State(), LoggerReflash::kSelect);
            }
            return true;
        }
        if (reflash.State() == LoggerReflash::kBlocks && retryDuring == 0)
            (void)CxGetRetryTime(retryDuring);
        if (reflash.State() != LoggerReflash::kComplete && reflash.State() != LoggerReflash::kFailed)
            return true;
        log = Log(dialog);
        EXPECT_EQ(dialog.GetControl(kIdOk)->GetText(), "Close");
        EXPECT_TRUE(dialog.SaveImage(OutputFile("ReflashDialog.png").string()));
        return false;
    });
    EXPECT_EQ(retryDuring, 2400u);
    std::uint32_t retryAfter = 0;
    ASSERT_EQ(CxGetRetryTime(retryAfter), kCxOk);
    EXPECT_EQ(retryAfter, 3000u);

    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_EQ(boxes[0],
        "Reflash|The logger cannot be reflashed while enabled. \n\nDo you want to stop the logging "
        "session and\ncontinue the reflash operation?");
    EXPECT_EQ(boxes[1],
        "Reflash|error, bin file does not match logger type\n\n" + wrongType.string()
            + ":\nthe logger type at offset 0xF7FF8 is 4, not 3.");
    EXPECT_EQ(boxes[2], "Reflash|Reflash file 03.01.02.03 is selected.\n\nContinue?");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Opening File " + wrongType.string());
    EXPECT_EQ(log.back(), "Reflash Complete...");
    EXPECT_NE(std::find(log.begin(), log.end(), "Begin poll for reflash completion"), log.end());
    // The logger took the new firmware; the program is connected to it again.
    EXPECT_EQ(logger_->State().firmwareVersion, 0x03010203u);
    EXPECT_TRUE(Shell().Connection().IsConnected());
    EXPECT_FALSE(Shell().Connection().IsReflashing());
    EXPECT_EQ(Shell().Connection().GetFirmwareVersion(), 0x03010203u);
    EXPECT_EQ(Prompts().fileDialogs.at(0).filter, "Firmware Files (*.bin)| *.bin||");
    // The folder of the chosen file is where the next choice starts.
    ChooseFile(good);
    Prompts().messageBoxAnswers = {kIdCancel};
    RunReflash([&](CReflashDialog& dialog) {
        if (dialog.Reflash().State() == LoggerReflash::kSelect && Prompts().fileDialogs.size() < 3) {
            dialog.GetControlAs<ButtonControl>(res::kIdcReflashStart)->Click();
            EXPECT_TRUE(Logged(dialog, "Reflash Terminated."));
        }
        return Prompts().fileDialogs.size() < 3;
    });
    ASSERT_EQ(Prompts().fileDialogs.size(), 3u);
    EXPECT_EQ(std::filesystem::path(Prompts().fileDialogs[2].folder), good.parent_path() / "");
}

TEST_F(LoggerReflashTest, ALoggerOnACellModemIsGivenTwoMinutesBeforeThePolling)
{
    // Interface kind 3: a cell modem.
    Connect([](LoggerState& state) { state.hardwareType = 3; });
    ChooseFile(WriteFirmwareFile("reflash-cell.bin", FirmwareImage(kMiB)));
    bool pressed = false;
    std::vector<std::string> log;
    int waitSeconds = 0;
    RunReflash([&](CReflashDialog& dialog) {
        const LoggerReflash& reflash = dialog.Reflash();
        PressStartOnce(dialog, pressed);
        if (reflash.State() != LoggerReflash::kComplete && reflash.State() != LoggerReflash::kFailed)
            return true;
        log = Log(dialog);
        waitSeconds = reflash.WaitSeconds();
        return false;
    });
    EXPECT_EQ(waitSeconds, 120);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Cell modem delay..."), 7);
    EXPECT_NE(std::find(log.begin(), log.end(),
                  "    Reflashing a logger connected to the network via a cell modem may require as much as two"),
        log.end());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Reflash Complete...") << ::testing::PrintToString(log);
    EXPECT_TRUE(Shell().Connection().IsConnected());
}

TEST_F(LoggerReflashTest, AnErrorReplyOrATimeOutFailsTheReflashAndTheUserClosesIt)
{
    Connect();
    struct Case {
        const char* fault;
        std::string box;
    };
    const Case cases[] = {
        {"error:4070/1:16640:Flash write failed",
            "Error Encountered|Reflash Error Code (0x4100) Encountered\n\nFlash write failed"},
        {"no-reply:4069", "Communication Timeout|** TIMEOUT **"},
    };
    for (const Case& c : cases) {
        logger_->ClearFaults();
        logger_->InjectFault(*ParseSimFault(c.fault));
        Prompts().messageBoxes.clear();
        ChooseFile(WriteFirmwareFile("reflash-fault.bin", FirmwareImage(kMiB)));
        bool pressed = false;
        RunReflash([&](CReflashDialog& dialog) {
            PressStartOnce(dialog, pressed);
            if (dialog.Reflash().State() != LoggerReflash::kFailed)
                return true;
            EXPECT_EQ(Log(dialog).back(), "Reflash Failed") << c.fault;
            EXPECT_EQ(dialog.GetControl(kIdOk)->GetText(), "Close") << c.fault;
            return false;
        });
        EXPECT_EQ(BoxTexts().back(), c.box) << c.fault;
        EXPECT_EQ(logger_->State().firmwareVersion, LoggerState{}.firmwareVersion) << c.fault;
        EXPECT_FALSE(Shell().Connection().IsReflashing()) << c.fault;
    }
}

TEST_F(LoggerReflashTest, ALoggerThatDoesNotComeBackFailsTheReflashAtTheReconnectLimit)
{
    Connect();
    ChooseFile(WriteFirmwareFile("reflash-lost.bin", FirmwareImage(kMiB)));
    bool pressed = false;
    bool reflashingWhileWaiting = false;
    std::vector<std::string> log;
    int endTick = 0;
    int position = 0;
    int upper = 0;
    RunReflash([&](CReflashDialog& dialog) {
        const LoggerReflash& reflash = dialog.Reflash();
        PressStartOnce(dialog, pressed);
        if (reflash.State() == LoggerReflash::kWaitReconnect && !shiftAlways_) {
            // The logger never comes back.
            logger_->Stop();
            reflashingWhileWaiting = Shell().Connection().IsReflashing();
            shiftAlways_ = true;
        }
        if (reflash.State() != LoggerReflash::kFailed)
            return true;
        log = Log(dialog);
        endTick = reflash.TickCount();
        const auto* progress = dialog.GetControlAs<ProgressControl>(res::kIdcReflashProgress);
        position = progress->GetPos();
        upper = progress->GetUpper();
        return false;
    });
    EXPECT_TRUE(reflashingWhileWaiting);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Reflash Failed");
    EXPECT_NE(std::find(log.begin(), log.end(), "Reconnect failed"), log.end());
    // The image went out and the logger was told to reprogram: the user
    // learns it may be left without firmware and what to do.
    EXPECT_NE(std::find(log.begin(), log.end(), kInterruptedLine), log.end()) << ::testing::PrintToString(log);
    EXPECT_NE(std::find(log.begin(), log.end(), kRecoverLine), log.end());
    EXPECT_LT(position, upper) << "a full bar reads as done";
    EXPECT_GE(endTick, 100);
    // Closing the failed reflash clears the mark, so the main window
    // watches the link again.
    EXPECT_FALSE(Shell().Connection().IsReflashing());
    EXPECT_FALSE(Shell().Connection().IsConnected());
}

TEST_F(LoggerReflashTest, ALinkCutWhileTheImageGoesOutEndsTheReflashAtOnceAsInterrupted)
{
    Connect();
    // The logger closes the link instead of answering: part-way through the
    // blocks, or at the request to reprogram after the last block.
    struct Case {
        const char* name;
        std::uint16_t request;
        int answered;
    };
    const Case cases[] = {
        {"a block", kRequestFlashData, 300},
        {"the reprogramming", kRequestFlashExec, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The program notices the lost link of the case before, and connects again.
        if (&c != &cases[0]) {
            ASSERT_TRUE(RunUntil([&] { return !Shell().Connection().IsConnected(); }))
                << "the lost link was not noticed";
            ConnectThroughTheDialog("Plant network");
            ASSERT_TRUE(Shell().Connection().IsConnected());
        }
        logger_->ClearFaults();
        SimFault cut;
        cut.kind = SimFault::Kind::DropLink;
        cut.requestType = c.request;
        cut.count = 1;
        cut.skip = c.answered;
        logger_->InjectFault(cut);
        Prompts().messageBoxes.clear();
        ChooseFile(WriteFirmwareFile("reflash-cut-link.bin", FirmwareImage(kMiB)));
        bool pressed = false;
        std::vector<std::string> log;
        int endTick = -1;
        int waitSeconds = 0;
        int position = 0;
        int upper = 0;
        std::string button;
        RunReflash([&](CReflashDialog& dialog) {
            const LoggerReflash& reflash = dialog.Reflash();
            PressStartOnce(dialog, pressed);
            if (reflash.State() != LoggerReflash::kFailed && reflash.State() != LoggerReflash::kComplete)
                return true;
            log = Log(dialog);
            endTick = reflash.TickCount();
            waitSeconds = reflash.WaitSeconds();
            const auto* progress = dialog.GetControlAs<ProgressControl>(res::kIdcReflashProgress);
            position = progress->GetPos();
            upper = progress->GetUpper();
            button = dialog.GetControl(kIdOk)->GetText();
            EXPECT_TRUE(dialog.SaveImage(OutputFile("ReflashLinkCut.png").string()));
            return false;
        });
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "Reflash Failed") << ::testing::PrintToString(log);
        EXPECT_EQ(std::find(log.begin(), log.end(), "Reflash Complete..."), log.end());
        EXPECT_NE(std::find(log.begin(), log.end(), kInterruptedLine), log.end()) << ::testing::PrintToString(log);
        EXPECT_NE(std::find(log.begin(), log.end(), kRecoverLine), log.end());
        EXPECT_NE(std::find(log.begin(), log.end(), "The link to the logger was lost."), log.end());
        // Ended on the lost link itself, not after the wait for a restart.
        EXPECT_LT(endTick, waitSeconds);
        EXPECT_LT(position, upper) << "a full bar reads as done";
        EXPECT_EQ(button, "Close");
        const std::vector<std::string> boxes = BoxTexts();
        EXPECT_NE(std::find(boxes.begin(), boxes.end(),
                      "Reflash|" + std::string(kInterruptedLine) + "\n\n" + std::string(kRecoverLine)),
            boxes.end())
            << ::testing::PrintToString(boxes);
        EXPECT_EQ(std::find(boxes.begin(), boxes.end(), "Communication Timeout|** TIMEOUT **"), boxes.end())
            << "a lost link is no time-out";
        EXPECT_FALSE(Shell().Connection().IsReflashing());
        EXPECT_EQ(logger_->State().firmwareVersion, LoggerState{}.firmwareVersion);
    }
}

// Cancel, pressed at each stage of a reflash, says what the logger is left
// with and closes the dialog: before any block went out (the start request's
// reply held back), while the blocks go out (a block's reply held back), and
// once the logger took the request to reprogram itself.
TEST_F(LoggerReflashTest, CancelAtEachStageSaysWhatTheLoggerIsLeftWith)
{
    Connect();
    const std::uint32_t firmware = LoggerState{}.firmwareVersion;
    struct Case {
        const char* name;
        std::optional<SimFault> fault;
        bool (*due)(const LoggerReflash&);
        std::string box;
        std::uint32_t firmwareAfter;
        const char* picture;
    };
    const auto held = [](std::uint16_t request, int skip) {
        SimFault fault;
        fault.kind = SimFault::Kind::Delay;
        fault.requestType = request;
        fault.delayMs = 1500;
        fault.count = 1;
        fault.skip = skip;
        return fault;
    };
    const Case cases[] = {
        {"before any block", held(kRequestFlashInit, 0),
            [](const LoggerReflash& r) { return r.State() == LoggerReflash::kBlocks && r.BlockOffset() == 0; },
            "Reflash|The reflash was cancelled before any firmware was sent. The logger keeps its firmware.", firmware,
            "ReflashCancelBeforeBlocks.png"},
        {"while the blocks go out", held(kRequestFlashData, 10),
            [](const LoggerReflash& r) { return r.State() == LoggerReflash::kBlocks && r.BlockOffset() > 10 * 1024; },
            "Reflash|" + std::string(kInterruptedLine) + "\n\n" + std::string(kRecoverLine), firmware,
            "ReflashCancelDuringBlocks.png"},
        {"after the logger took the request to reprogram", std::nullopt,
            [](const LoggerReflash& r) { return r.State() == LoggerReflash::kWaitReconnect; },
            "Reflash|The reflash was cancelled after the logger took the request to reprogram itself. The logger is "
            "taking firmware 03.01.02.03 and will restart.\n\nConnect to the logger again once it has restarted.",
            0x03010203, "ReflashCancelWhileRestarting.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logger_->ClearFaults();
        if (c.fault)
            logger_->InjectFault(*c.fault);
        Prompts().messageBoxes.clear();
        ChooseFile(WriteFirmwareFile("reflash-cancel.bin", FirmwareImage(kMiB)));
        bool pressed = false;
        bool due = false;
        RunReflash([&](CReflashDialog& dialog) {
            PressStartOnce(dialog, pressed);
            if (!c.due(dialog.Reflash()))
                return dialog.Reflash().State() != LoggerReflash::kComplete
                    && dialog.Reflash().State() != LoggerReflash::kFailed;
            due = true;
            EXPECT_EQ(dialog.GetControl(kIdOk)->GetText(), "Cancel");
            EXPECT_TRUE(dialog.SaveImage(OutputFile(c.picture).string()));
            return false;
        });
        ASSERT_TRUE(due) << "the stage was not reached";
        const std::vector<std::string> boxes = BoxTexts();
        ASSERT_FALSE(boxes.empty());
        // The file's question first, the word on Cancel last.
        EXPECT_EQ(boxes.back(), c.box) << ::testing::PrintToString(boxes);
        EXPECT_FALSE(Shell().Connection().IsReflashing());
        EXPECT_EQ(logger_->State().firmwareVersion, c.firmwareAfter);
    }
    // The logger restarts with the new firmware, and the user connects to it again.
    EXPECT_FALSE(Shell().Connection().IsConnected());
    ASSERT_TRUE(RunUntil([&] { return !logger_->Restarting(); }));
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    EXPECT_EQ(Shell().Connection().GetFirmwareVersion(), 0x03010203u);
}

// A logger with passwords on asks the reconnect after its restart for a
// login, and the user leaves the login box open for longer than the
// reflash waits for a logger that does not answer. That time is the
// user's: the reflash ends as the login does, complete after a login that
// succeeds, ended by the user's Cancel (after a refused password, or at
// once) in words that say the logger answered but the login was not made.
TEST_F(LoggerReflashTest, ALoginLeftOpenPastTheNoAnswerLimitEndsTheReflashAsTheLoginDoes)
{
    StartLogger(true, false);
    SaveConnections();
    StartProgram();
    const std::string loginNotMade = std::string(kLoginNotMadeEnd) + " " + std::string(kLogInAgainLine);
    const struct {
        const char* name;
        const char* password;  // typed before OK; null: Cancel at once
        int endState;
    } cases[] = {
        {"a login that succeeds", "admin", LoggerReflash::kComplete},
        {"a refused password, then Cancel", "wrong", LoggerReflash::kFailed},
        {"a cancelled login", nullptr, LoggerReflash::kFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunUntil([&] { return !logger_->Restarting(); })) << "the logger did not come back";
        if (!Shell().Connection().IsConnected()) {
            EXPECT_TRUE(ConnectLoggingIn("Plant network", "admin", "admin"));
        }
        ASSERT_TRUE(Shell().Connection().IsAuthenticated());
        Prompts().messageBoxes.clear();
        ChooseFile(WriteFirmwareFile("reflash-login.bin", FirmwareImage(kMiB)));
        bool pressed = false;
        int longestLoginTick = 0;
        bool leftWaitingWhileLogin = false;
        bool okPressed = false;
        bool cancelPressed = false;
        int endState = -1;
        std::vector<std::string> log;
        RunReflash([&](CReflashDialog& dialog) {
            const LoggerReflash& reflash = dialog.Reflash();
            PressStartOnce(dialog, pressed);
            if (auto* login = OpenLoginBox()) {
                if (reflash.State() != LoggerReflash::kWaitReconnect) {
                    // The reflash gave up on the login: the box goes, so the test goes on.
                    leftWaitingWhileLogin = true;
                    login->GetControlAs<ButtonControl>(kIdCancel)->Click();
                    return true;
                }
                // Open past the limit for a logger that does not answer, a second a round.
                if (reflash.TickCount() <= reflash.WaitSeconds() + LoggerReflash::kReconnectRetryTicks + 5) {
                    longestLoginTick = reflash.TickCount();
                    Clock().Shift(1000);
                    return true;
                }
                if (c.password != nullptr && !okPressed) {
                    okPressed = true;
                    login->GetControlAs<EditControl>(res::kIdcLoginUserName)->SetText("admin");
                    login->GetControlAs<EditControl>(res::kIdcLoginPassword)->SetText(c.password);
                    login->GetControlAs<ButtonControl>(kIdOk)->Click();
                } else if (!cancelPressed
                    && (c.password == nullptr
                        || std::ranges::any_of(Prompts().messageBoxes, [](const MessageBoxRequest& box) {
                               return box.text == "Unable to authenticate user\n\nLogin Unsuccessful";
                           }))) {
                    cancelPressed = true;
                    login->GetControlAs<ButtonControl>(kIdCancel)->Click();
                }
                return true;
            }
            if (reflash.State() != LoggerReflash::kComplete && reflash.State() != LoggerReflash::kFailed)
                return true;
            endState = reflash.State();
            log = Log(dialog);
            EXPECT_TRUE(dialog.SaveImage(OutputFile("ReflashLogin.png").string()));
            return false;
        });
        EXPECT_GT(longestLoginTick, LoggerReflash::kWaitSeconds + LoggerReflash::kReconnectRetryTicks)
            << "the login box was not seen for long";
        EXPECT_FALSE(leftWaitingWhileLogin);
        EXPECT_EQ(endState, c.endState) << ::testing::PrintToString(log);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), c.endState == LoggerReflash::kComplete ? "Reflash Complete..." : loginNotMade);
        EXPECT_EQ(std::find(log.begin(), log.end(), kInterruptedLine), log.end()) << ::testing::PrintToString(log);
        EXPECT_EQ(std::count(log.begin(), log.end(), "Reflash Failed"), 0) << ::testing::PrintToString(log);
        const std::vector<std::string> boxes = BoxTexts();
        const auto boxed = [&](std::string_view text) {
            return std::ranges::any_of(
                boxes, [&](const std::string& box) { return box.find(text) != std::string::npos; });
        };
        EXPECT_FALSE(boxed(kInterruptedLine)) << ::testing::PrintToString(boxes);
        EXPECT_EQ(boxed(kLoginNotMadeEnd), c.endState == LoggerReflash::kFailed) << ::testing::PrintToString(boxes);
        // The logger took the new firmware either way.
        EXPECT_EQ(logger_->State().firmwareVersion, 0x03010203u);
        EXPECT_EQ(Shell().Connection().IsAuthenticated(), c.endState == LoggerReflash::kComplete);
        EXPECT_FALSE(Shell().Connection().IsReflashing());
        // The next case starts from the shipped firmware again.
        logger_->ChangeState([](LoggerState& state) { state.firmwareVersion = LoggerState{}.firmwareVersion; });
    }
}

// A logger with passwords on asks the reconnect after its restart for a
// login, and the user cancels it once, long before the reconnect's retry
// limit. That is the user's answer: the reflash ends within a tick, without
// another attempt and so without another login box, saying in its box and
// as its log's last line that the logger answered but the login was not
// made, while the logger runs the new firmware.
TEST_F(LoggerReflashTest, OneCancelAtTheReconnectsLoginEndsTheReflash)
{
    StartLogger(true, false);
    SaveConnections();
    StartProgram();
    ASSERT_TRUE(ConnectLoggingIn("Plant network", "admin", "admin"));
    Prompts().messageBoxes.clear();
    ChooseFile(WriteFirmwareFile("reflash-login-cancel.bin", FirmwareImage(kMiB)));
    bool pressed = false;
    bool loginShown = false;
    int loginBoxes = 0;
    int cancelTick = -1;
    int endTick = -1;
    int endState = -1;
    int roundsAfterEnd = 0;
    std::vector<std::string> log;
    RunReflash([&](CReflashDialog& dialog) {
        const LoggerReflash& reflash = dialog.Reflash();
        PressStartOnce(dialog, pressed);
        auto* login = OpenLoginBox();
        if (login != nullptr && !loginShown) {
            ++loginBoxes;
            if (cancelTick < 0)
                cancelTick = reflash.TickCount();
            login->GetControlAs<ButtonControl>(kIdCancel)->Click();
        }
        loginShown = login != nullptr;
        // A login box that comes back is the fault; no need to go on.
        if (loginBoxes > 1)
            return false;
        if (reflash.State() != LoggerReflash::kComplete && reflash.State() != LoggerReflash::kFailed)
            return true;
        if (endTick < 0) {
            endTick = reflash.TickCount();
            endState = reflash.State();
            log = Log(dialog);
            EXPECT_TRUE(dialog.SaveImage(OutputFile("ReflashLoginCancelled.png").string()));
            // From the end on the clock runs a second a round.
            shiftAlways_ = true;
        }
        // The dialog stays open past the reconnect's whole retry time: no
        // login box comes back.
        return ++roundsAfterEnd < LoggerReflash::kReconnectRetryTicks;
    });
    EXPECT_EQ(loginBoxes, 1);
    ASSERT_GT(cancelTick, 0) << "no login box was seen";
    EXPECT_EQ(endState, LoggerReflash::kFailed);
    EXPECT_LE(endTick - cancelTick, 2) << "the reflash waited on after the cancel";
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), std::string(kLoginNotMadeEnd) + " " + std::string(kLogInAgainLine))
        << ::testing::PrintToString(log);
    for (const std::string_view line : {"Reflash Failed", "Reconnect failed"})
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 0) << line;
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Reflash|" + std::string(kLoginNotMadeEnd) + "\n\n" + std::string(kLogInAgainLine));
    EXPECT_EQ(logger_->State().firmwareVersion, 0x03010203u);
    EXPECT_FALSE(Shell().Connection().IsAuthenticated());
    EXPECT_FALSE(Shell().Connection().IsReflashing());
}

// A login the logger refuses is not the user's answer. A wrong password is
// told and the login box stays for another try; a login refused for want of
// the program-access right closes the box, and the reconnect is tried
// again, bringing the box back, where the user logs in and the reflash
// completes.
TEST_F(LoggerReflashTest, ARefusedLoginAtTheReconnectIsTriedAgain)
{
    StartLogger(true, false, LoggerState{}.firmwareVersion, [](LoggerState& state) {
        state.users["dora"] = LoggerUser{"dora", 0x1, true};
    });
    SaveConnections();
    StartProgram();
    ASSERT_TRUE(ConnectLoggingIn("Plant network", "admin", "admin"));
    Prompts().messageBoxes.clear();
    ChooseFile(WriteFirmwareFile("reflash-login-refused.bin", FirmwareImage(kMiB)));
    const struct {
        const char* user;
        const char* password;
        const char* answer;  // the login box's words on it
    } attempts[] = {
        {"admin", "wrong", "Unable to authenticate user\n\nLogin Unsuccessful"},
        {"dora", "dora",
            "Although you entered a valid Username and Password,\nyou do not have sufficient access rights to "
            "connect\nto the selected Logger from Corvane.\n\nSee your Password Administrator for details."},
        {"admin", "admin", "Successfully Logged In"},
    };
    const auto answered = [&](std::string_view text) {
        return std::ranges::any_of(
            Prompts().messageBoxes, [&](const MessageBoxRequest& box) { return box.text == text; });
    };
    bool pressed = false;
    bool loginShown = false;
    int loginBoxes = 0;
    std::size_t next = 0;
    std::vector<int> boxOfAttempt;
    int endState = -1;
    std::vector<std::string> log;
    RunReflash([&](CReflashDialog& dialog) {
        const LoggerReflash& reflash = dialog.Reflash();
        PressStartOnce(dialog, pressed);
        auto* login = OpenLoginBox();
        if (login != nullptr && !loginShown)
            ++loginBoxes;
        loginShown = login != nullptr;
        // The next attempt once the last one was answered.
        if (login != nullptr && next < std::size(attempts) && (next == 0 || answered(attempts[next - 1].answer))) {
            login->GetControlAs<EditControl>(res::kIdcLoginUserName)->SetText(attempts[next].user);
            login->GetControlAs<EditControl>(res::kIdcLoginPassword)->SetText(attempts[next].password);
            boxOfAttempt.push_back(loginBoxes);
            ++next;
            login->GetControlAs<ButtonControl>(kIdOk)->Click();
            return true;
        }
        if (reflash.State() != LoggerReflash::kComplete && reflash.State() != LoggerReflash::kFailed)
            return true;
        endState = reflash.State();
        log = Log(dialog);
        return false;
    });
    // The wrong password and the refused right in the first box, the
    // login in the second.
    EXPECT_EQ(boxOfAttempt, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(loginBoxes, 2);
    EXPECT_EQ(endState, LoggerReflash::kComplete) << ::testing::PrintToString(log);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Reflash Complete...");
    // The refusal is told as a failed reconnect that reached the logger.
    for (const std::string_view line : {"Reconnect failed", "The logger answered, but the login was not made."})
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line << ::testing::PrintToString(log);
    EXPECT_TRUE(answered(attempts[2].answer));
    EXPECT_EQ(logger_->State().firmwareVersion, 0x03010203u);
    EXPECT_TRUE(Shell().Connection().IsAuthenticated());
    EXPECT_FALSE(Shell().Connection().IsReflashing());
}

TEST_F(LoggerReflashTest, ADamagedImageIsRefusedWithItsNameBeforeAnythingIsSent)
{
    Connect();
    auto cut = FirmwareImage(kMiB);
    cut.resize(kMiB - 0x8000);
    auto erasedBuild = FirmwareImage(kMiB);
    erasedBuild[LoggerFirmwareFile::kVersionOffset + 3] = 0xFF;
    struct Case {
        std::filesystem::path file;
        std::string reason;
    };
    const Case cases[] = {
        {WriteFirmwareFile("reflash-cut.bin", cut),
            "the file is 1015808 bytes long; a logger firmware image is exactly 1048576 bytes"},
        {WriteFirmwareFile("reflash-erased.bin", erasedBuild),
            "the build number at offset 0xF7FFB is 255, not a number from 0 to 99"},
        {WriteFirmwareFile("reflash-foreign.bin", FirmwareImage(kMiB, 1)),
            "the logger type at offset 0xF7FF8 is 1, not 3"},
    };
    for (const Case& c : cases)
        ChooseFile(c.file);
    const std::size_t requestsBefore = logger_->RequestTypes().size();
    std::size_t presses = 0;
    std::vector<std::string> log;
    RunReflash([&](CReflashDialog& dialog) {
        if (presses < std::size(cases)) {
            ++presses;
            dialog.GetControlAs<ButtonControl>(res::kIdcReflashStart)->Click();
            EXPECT_EQ(dialog.Reflash().State(), LoggerReflash::kSelect);
            EXPECT_FALSE(dialog.Reflash().FileOpen());
            return true;
        }
        log = Log(dialog);
        return false;
    });
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NE(boxes[i].find(cases[i].file.string() + ":\n" + cases[i].reason + "."), std::string::npos) << boxes[i];
        EXPECT_NE(std::find(log.begin(), log.end(), cases[i].file.string() + " refused: " + cases[i].reason + "."),
            log.end());
    }
    // Not one reflash request reached the logger, and it keeps its firmware.
    const std::vector<std::uint16_t> requests = logger_->RequestTypes();
    for (std::size_t i = requestsBefore; i < requests.size(); ++i) {
        EXPECT_NE(requests[i], kRequestFlashInit);
        EXPECT_NE(requests[i], kRequestFlashData);
        EXPECT_NE(requests[i], kRequestFlashExec);
    }
    EXPECT_EQ(logger_->State().firmwareVersion, LoggerState{}.firmwareVersion);
    EXPECT_TRUE(Shell().Connection().IsConnected());
}

TEST_F(LoggerReflashTest, AUserWithoutTheRightIsRefusedBeforeAnythingIsSent)
{
    Connect();
    // Passwords in use and nobody logged in: no right to reflash.
    Shell().Connection().SetRightsLoaded(true);
    ASSERT_TRUE(fa::ChooseMenuItem(*Shell().MainFrame(), CLaunchView::kReflashFirmwareCommand));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Reflash Firmware");
    EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNoRightsText);
    EXPECT_TRUE(Prompts().fileDialogs.empty());
}

}  // namespace
}  // namespace logger_reflash_test
}  // namespace corvane::test
