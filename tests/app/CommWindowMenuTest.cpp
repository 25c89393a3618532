// The Communication Window's Clear Memory, Convert XID File, last
// downloaded file, production and help items through the whole program,
// against the simulated logger where they talk to it.
#include "LoggerConnectionTest.h"
#include "ModalDialogDriver.h"

#include "app/DownloadShellServices.h"
#include "commwindow/CProductionUtilitiesDialog.h"
#include "commwindow/CUserLoginDialog.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CCommDialog.h"
#include "loggersim/LoggedSessionGenerator.h"
#include "platform/ButtonControl.h"
#include "platform/EditControl.h"
#include "platform/FrameAutomation.h"
#include "platform/StatusBar.h"
#include "res/ProductionUtilitiesDialog.h"
#include "res/TimeFormatIds.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane::test {
namespace comm_window_menu_test {
namespace {

namespace fa = frame_automation;

// Used in two places. The Clear Memory refusal test grants every bit except this one, and the same
// bit is among those cleared in the test that covers every guarded command.
constexpr std::uint64_t kMemoryClearRight = std::uint64_t{1} << 21;
// The picture's last downloaded file, beside the PC.
constexpr Point kLastDownloadItem{86, 191};
// Bounds that only keep a broken build from hanging; no timing is asserted.
constexpr int kLimitRounds = 600;

// A missing or unreadable file yields an empty string, because a failed stream's iterator already
// equals the end iterator.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each queued answer serves one file dialog, and answers are taken in the order they were queued.
FileDialogResult Chosen(const std::filesystem::path& path)
{
    FileDialogResult result;
    result.paths = {path.string()};
    return result;
}

class CommWindowMenuTest : public LoggerConnectionTest {
protected:
    void Connect(bool passwordsOn = false, const std::function<void(LoggerState&)>& adjust = {})
    {
        // Each step is wrapped so that a fatal failure ends Connect at once. Callers wrap Connect
        // as well, so that failure also ends the whole test.
        ASSERT_NO_FATAL_FAILURE(StartLogger(passwordsOn, false, LoggerState{}.firmwareVersion, adjust));
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NO_FATAL_FAILURE(SaveConnections());
    }

    CMainFrame& Frame() { return *Shell().MainFrame(); }
    bool Choose(int command) { return fa::ChooseMenuItem(Frame(), command); }
    bool Enabled(int command)
    {
        // Refreshes command states first, so the result reflects a connect or disconnect that has
        // only just happened.
        Frame().UpdateCommandUi();
        return fa::LookAtMenuItem(Frame(), command).enabled;
    }
    std::string StatusMessage()
    {
        StatusBar* bar = Frame().GetStatusBar();
        return bar->PaneText(bar->IndexOf(kPaneStatus2));
    }

    void WaitUntil(const std::function<bool()>& done)
    {
        // Polls every 20 ms for at most 600 rounds, then processes pending work once more so the
        // caller sees what the last change queued. On a time-out it returns quietly and leaves the
        // caller's assertions to fail.
        for (int round = 0; round < kLimitRounds && !done(); ++round)
            App().WaitMilliseconds(20);
        App().ProcessPending();
    }

    // Counts requests of the given type logged at or after index since. since is clamped to the
    // log's length, so a mark larger than the log gives 0 instead of an iterator past the end. For
    // example, with the log [A, B, A] and since 1, counting A gives 1.
    std::size_t CountSent(std::uint16_t type, std::size_t since) const
    {
        const std::vector<std::uint16_t> all = logger_->RequestTypes();
        return static_cast<std::size_t>(
            std::count(all.begin() + static_cast<std::ptrdiff_t>(std::min(since, all.size())), all.end(), type));
    }

    // Connects with passwords on, logged in as "clerk" with the rights given.
    void ConnectAsClerk(std::uint64_t rights)
    {
        // The clerk is added to the logger's state before the logger starts; the name is then used
        // as both the user name and the password to log in.
        ASSERT_NO_FATAL_FAILURE(Connect(true, [rights](LoggerState& state) {
            state.users["clerk"] = LoggerUser{"clerk", rights, true};
        }));
        ASSERT_TRUE(ConnectLoggingIn("Plant network", "clerk", "clerk"));
        ASSERT_TRUE(Shell().Connection().IsAuthenticated());
    }

    // Clear Memory from the menu, answered Yes, until the erase is answered.
    void ClearMemory()
    {
        Prompts().messageBoxes.clear();
        // Yes is queued and the status pane emptied before the command is chosen. The confirmation
        // box therefore finds its answer, and a "Memory Cleared" left over from earlier cannot
        // pass the check.
        Prompts().messageBoxAnswers = {kIdYes};
        SetStatusMessage("");
        EXPECT_TRUE(Choose(CLaunchView::kClearMemoryCommand));
        WaitUntil([&] { return !view_->ClearMemoryPending(); });
        // The confirmation is always the first box; a result or error box, if any, comes second.
        ASSERT_FALSE(Prompts().messageBoxes.empty());
        EXPECT_EQ(Prompts().messageBoxes[0].text, "Clear all logged data?");
        EXPECT_EQ(Prompts().messageBoxes[0].caption, "Clear Memory");
    }

    void SetStatusMessage(std::string_view text)
    {
        StatusBar* bar = Frame().GetStatusBar();
        bar->SetPaneText(bar->IndexOf(kPaneStatus2), std::string(text));
    }

    // The raw session a logger would give, as an ".xid" file.
    std::filesystem::path WriteRawFile(std::string_view name)
    {
        // Head records come first, then every record of 30 scans in order, matching the raw
        // session that a logger would give.
        LoggedSessionPlan plan;
        plan.startSeconds = 0x6720A000;
        plan.scanCount = 30;
        LoggedSessionGenerator session(LoggerState::Fresh(), plan);
        std::vector<std::uint8_t> bytes = session.HeadRecords();
        LoggedSessionGenerator::Record record;
        while (session.Next(record))
            bytes.insert(bytes.end(), record.begin(), record.end());
        const std::filesystem::path path = Scratch() / name;
        // The write is given an explicit byte count because record bytes may contain zeros.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
};

TEST_F(CommWindowMenuTest, ClearMemoryReportsWhatTheLoggerAnsweredNotThatTheRequestWent)
{
    // Starting with 1000 KB used lets a successful erase show up as a drop to 0.
    ASSERT_NO_FATAL_FAILURE(Connect(false, [](LoggerState& state) { state.logUsedKb = 1000; }));
    EXPECT_FALSE(Enabled(CLaunchView::kClearMemoryCommand)) << "not connected";
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    EXPECT_TRUE(Enabled(CLaunchView::kClearMemoryCommand));

    // Cleared: said once the logger has erased its memory.
    std::size_t start = logger_->RequestTypes().size();
    ASSERT_NO_FATAL_FAILURE(ClearMemory());
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(StatusMessage(), "Memory Cleared");
    EXPECT_EQ(logger_->State().logUsedKb, 0u);
    EXPECT_EQ(CountSent(kRequestEraseAll, start), 1u);
    EXPECT_TRUE(view_->RenderToBitmap().SavePng(OutputFile("CommWindowMemoryCleared.png")));

    // The logger fails the erase: its text is shown, and nothing says cleared.
    SimFault fault;
    // The injected error reply carries its own code and text. After this fault, the erase made
    // while logging gets the logger's refusal text instead.
    fault.kind = SimFault::Kind::ErrorReply;
    fault.requestType = kRequestEraseAll;
    fault.code = 0x0517;
    fault.text = "Flash erase failed";
    fault.count = 1;
    logger_->InjectFault(fault);
    ASSERT_NO_FATAL_FAILURE(ClearMemory());
    ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
    // The fixed line and the logger's text are separated by a blank line.
    EXPECT_EQ(Prompts().messageBoxes[1].text, "Error while attempting to clear memory.\n\nFlash erase failed");
    EXPECT_EQ(Prompts().messageBoxes[1].caption, "Unable to clear memory");
    EXPECT_NE(StatusMessage(), "Memory Cleared");

    // A logging logger refuses the erase, and says why.
    Prompts().messageBoxes.clear();
    Prompts().messageBoxAnswers = {kIdYes};
    // Yes is queued for any confirmation; the wait ends once the connection reports that logging
    // is enabled.
    EXPECT_TRUE(Choose(CLaunchView::kEnableLoggingCommand));
    WaitUntil([&] { return Shell().Connection().IsLoggerEnabled(); });
    ASSERT_TRUE(logger_->State().running);
    ASSERT_NO_FATAL_FAILURE(ClearMemory());
    ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
    EXPECT_EQ(
        Prompts().messageBoxes[1].text, "Error while attempting to clear memory.\n\nThe logger must be stopped first");
    EXPECT_NE(StatusMessage(), "Memory Cleared");

    // No sends nothing.
    start = logger_->RequestTypes().size();
    Prompts().messageBoxes.clear();
    // Answering No still shows the confirmation box, so exactly one box appears. There is no
    // pending state to wait on, so a fixed 100 ms gives any stray request time to arrive.
    Prompts().messageBoxAnswers = {kIdNo};
    EXPECT_TRUE(Choose(CLaunchView::kClearMemoryCommand));
    App().WaitMilliseconds(100);
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(CountSent(kRequestEraseAll, start), 0u);
    EXPECT_FALSE(view_->ClearMemoryPending());
}

TEST_F(CommWindowMenuTest, ClearMemoryWithoutTheRightSaysSoUnderItsCaptionAndSendsNothing)
{
    // Every right is granted except the memory clear right.
    ASSERT_NO_FATAL_FAILURE(ConnectAsClerk(~std::uint64_t{0} & ~kMemoryClearRight));

    const std::size_t start = logger_->RequestTypes().size();
    Prompts().messageBoxes.clear();
    // From the menu and from the picture's Erase button alike.
    EXPECT_TRUE(Choose(CLaunchView::kClearMemoryCommand));
    // The comment above calls this spot the picture's Erase button; a double-click there must be
    // refused in the same way as the menu item.
    EXPECT_TRUE(fa::SendMouse(*view_, fa::MouseAction::DoubleClick, MouseButton::Left, {950, 275}));
    App().WaitMilliseconds(100);
    App().ProcessPending();
    // One box per attempt, two in all, and both carry the Clear Memory caption.
    ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
    for (const MessageBoxRequest& box : Prompts().messageBoxes) {
        EXPECT_EQ(box.text, CCommDialog::kNoRightsText);
        EXPECT_EQ(box.caption, "Clear Memory");
    }
    EXPECT_EQ(CountSent(kRequestEraseAll, start), 0u);
    EXPECT_FALSE(view_->ClearMemoryPending());
}

TEST_F(CommWindowMenuTest, EveryCommandARightGuardsIsRefusedUnderItsCaptionAndSendsNothing)
{
    // A clerk without the rights of these commands; the connection's own
    // requests keep theirs.
    std::uint64_t rights = ~std::uint64_t{0};
    // These bits are cleared from the clerk's rights; all other bits stay set, including those the
    // connection's own requests need.
    for (const int bit : {13, 15, 17, 20, 21, 22, 23, 24, 25, 28, 29})
        rights &= ~(std::uint64_t{1} << bit);
    ASSERT_NO_FATAL_FAILURE(ConnectAsClerk(rights));
    // request is empty where the command has no request type to check. Enable and Stop both check
    // kRequestRun, so each confirms that no run request left the program.
    const struct {
        int command;
        const char* caption;
        std::optional<std::uint16_t> request;
    } cases[] = {
        {32817, "View Logger Status", std::nullopt},
        {32797, "View Probe Point Values", kRequestRttId},
        {40045, "Access Remote Controls", kRequestIcpMsg},
        {32796, "Download Data", kRequestListSessions},
        {32798, "Download Net", kRequestNetGet},
        {32799, "Upload Net", kRequestNetSet},
        {32809, "Enable Logger", kRequestRun},
        {32810, "Stop Logger", kRequestRun},
        {CLaunchView::kClearMemoryCommand, "Clear Memory", kRequestEraseAll},
        {32839, "Logger Configuration", std::nullopt},
        {32880, "Reflash Firmware", kRequestFlashInit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Each case notes the log's length and clears the boxes itself, so one refusal shows as
        // exactly one box and no sends.
        const std::size_t start = logger_->RequestTypes().size();
        Prompts().messageBoxes.clear();
        EXPECT_TRUE(Choose(c.command));
        // The short wait and pending processing let anything the command queued run before the
        // boxes and requests are counted.
        App().WaitMilliseconds(50);
        App().ProcessPending();
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNoRightsText);
        EXPECT_EQ(Prompts().messageBoxes[0].caption, c.caption);
        if (c.request) {
            EXPECT_EQ(CountSent(*c.request, start), 0u);
        }
    }
}

TEST_F(CommWindowMenuTest, ConvertXidFileWritesTheTextFileAndLeavesTheRawFileAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_TRUE(Enabled(CLaunchView::kConvertXidFileCommand)) << "no connection needed";
    const std::filesystem::path raw = WriteRawFile("session.xid");
    const std::string rawBytes = ReadBytes(raw);
    const std::filesystem::path output = Scratch() / "session.csv";
    // The first answer opens the raw file and the second names the output file.
    Prompts().fileDialogAnswers = {Chosen(raw), Chosen(output)};

    bool continued = false;
    RecordingWindow driver;
    // The timer fires every 50 ms while the conversion's modal time-format dialog runs. continued
    // makes sure the choice of Both and Continue is pressed only once.
    driver.onMessage = [&](Message&) {
        Dialog* dialog = view_->OpenConvertDialog();
        if (dialog == nullptr || continued)
            return std::intptr_t{0};
        continued = true;
        EXPECT_TRUE(dialog->SaveImage(OutputFile("TimeFormatWholeProgram.png").string()));
        dialog->GetControlAs<ButtonControl>(res::kIdcTimeFormatBoth)->Click();
        dialog->GetControlAs<ButtonControl>(res::kIdcTimeFormatContinue)->Click();
        return std::intptr_t{0};
    };
    driver.SetTimer(1, 50);
    EXPECT_TRUE(Choose(CLaunchView::kConvertXidFileCommand));
    driver.KillTimer(1);
    ASSERT_TRUE(continued);
    // The dialog has closed by the time the menu command returns.
    EXPECT_EQ(view_->OpenConvertDialog(), nullptr);
    // The conversion ends with a box naming the file written.
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Data Conversion Complete\n\nWritten to:\n" + output.string());
    EXPECT_EQ(ReadBytes(raw), rawBytes);
    const std::string text = ReadBytes(output);
    EXPECT_TRUE(text.starts_with("UNIT ID:,")) << text.substr(0, 40);
    EXPECT_NE(text.find("UTC Date,UTC Time,Local Date,Local Time,Elapsed,"), std::string::npos);
    // After the choice of Both, the application's time-column choice reads 2.
    EXPECT_EQ(Shell().TimeColumnChoice(), 2) << "the choice is the application's";
    EXPECT_EQ(StatusMessage(), "Data Conversion Complete");
}

TEST_F(CommWindowMenuTest, ConvertXidFileRefusesAFileThatIsNoLoggedDataOnceChosenAndStopsWhereAStreamBreaks)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const std::string session = ReadBytes(WriteRawFile("session.xid"));
    // Fixed pseudo-random bytes, each below 251; for example, i = 0 gives 17 and i = 1 gives 148.
    std::string random(1024, '\0');
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 131 + 17) % 251);
    // The session with a record of no known kind after its head and first
    // scans, in place of a value of its second scan: the rows before it are
    // kept, the scan it ends, lacking values, is left out.
    std::size_t firstStamp = 206;
    // Starting at 206, the loop steps 38 bytes at a time while a record begins with 9, stopping at
    // the first offset that does not. The damage is placed 64 bytes after that offset.
    while (firstStamp < session.size() && session[firstStamp] == 9)
        firstStamp += 38;
    const std::size_t damageAt = firstStamp + 64;
    // This check keeps the damaged byte, and the data after it, inside the session.
    ASSERT_LT(damageAt + 64, session.size());
    std::string damaged = session;
    damaged[damageAt] = static_cast<char>(0x4B);
    // A line break in the first point's name: no row comes before it.
    ASSERT_EQ(session[206], 9);
    std::string brokenFirstPoint = session;
    brokenFirstPoint[206 + 7] = '\n';
    struct Case {
        const char* name;
        std::string bytes;
        bool asked;           // the time columns and the output name are asked for
        bool written;         // some rows are written
        std::string message;  // what the box says after the file's name
    };
    const Case cases[] = {
        {"random bytes renamed .xid", random, false, false, "' is not a raw logged-data file: record at offset 0"},
        {"a text file", "UNIT ID:,U1,\r\n", false, false, "' is not a raw logged-data file: record at offset 0"},
        {"the head cut short", session.substr(0, 150), false, false,
            "' is not a raw logged-data file: unit header at offset 0"},
        {"damage before the first row", brokenFirstPoint, true, false,
            "' stops at the point definition at offset 206: point name holds the byte 0x0A, which is no text. No row "
            "was converted; no file was written."},
        {"damage part-way", damaged, true, true,
            "' stops at the record at offset " + std::to_string(damageAt) + ": type byte 0x4B names no record kind. "
            "The rows before it were converted; the last row was left out at the damage."},
    };
    // A file of the output's name from before is replaced only by rows.
    const std::string earlier = "an earlier file of the user's\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path raw = Scratch() / "foreign.xid";
        // The file is truncated, so each case's bytes replace the previous case's.
        std::ofstream(raw, std::ios::binary | std::ios::trunc) << c.bytes;
        const std::filesystem::path output = Scratch() / "foreign.csv";
        std::ofstream(output, std::ios::binary | std::ios::trunc) << earlier;
        Prompts().fileDialogAnswers = {Chosen(raw), Chosen(output)};
        Prompts().messageBoxes.clear();
        bool continued = false;
        RecordingWindow driver;
        driver.onMessage = [&](Message&) {
            Dialog* dialog = view_->OpenConvertDialog();
            if (dialog == nullptr || continued)
                return std::intptr_t{0};
            continued = true;
            dialog->GetControlAs<ButtonControl>(res::kIdcTimeFormatContinue)->Click();
            return std::intptr_t{0};
        };
        driver.SetTimer(1, 50);
        EXPECT_TRUE(Choose(CLaunchView::kConvertXidFileCommand));
        driver.KillTimer(1);
        // A file that is no logged data is refused as soon as it is chosen:
        // neither the time columns nor the output name are asked for.
        EXPECT_EQ(continued, c.asked);
        // When the file is accepted, both answers are used. When it is refused at once, the
        // output-name answer is never taken, so one answer remains.
        EXPECT_EQ(Prompts().fileDialogAnswers.size(), c.asked ? 0u : 1u);
        EXPECT_EQ(Prompts().messageBoxes.size(), 1u);
        // The check is guarded so that the first box is indexed only when exactly one exists.
        if (Prompts().messageBoxes.size() == 1) {
            EXPECT_EQ(Prompts().messageBoxes[0].caption, "Convert XID File");
            EXPECT_NE(Prompts().messageBoxes[0].text.find("'" + raw.string() + c.message), std::string::npos)
                << Prompts().messageBoxes[0].text;
        }
        EXPECT_NE(StatusMessage(), "Data Conversion Complete");
        EXPECT_EQ(ReadBytes(raw), c.bytes) << "the raw file is only read";
        if (c.written)
            EXPECT_NE(ReadBytes(output).find("Elapsed"), std::string::npos);
        else
            EXPECT_EQ(ReadBytes(output), earlier) << "the earlier file stays as it was";
        // Looks for any other entry whose name contains the output's name. GoogleTest builds the
        // failure message only when the check fails, so front() is reached only when the list is
        // not empty.
        std::vector<std::filesystem::path> left;
        for (const auto& entry : std::filesystem::directory_iterator(Scratch()))
            if (entry.path().filename().string().find("foreign.csv") != std::string::npos && entry.path() != output)
                left.push_back(entry.path());
        EXPECT_TRUE(left.empty()) << "no temporary file is left: " << left.front();
    }
}

TEST_F(CommWindowMenuTest, LastDownloadedFileOpensWithTheDesktopsProgramAndAMissingOneIsReported)
{
    ASSERT_NO_FATAL_FAILURE(Connect());
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    // Before any download there is no file to open, and the user is told so.
    EXPECT_TRUE(fa::SendMouse(*view_, fa::MouseAction::DoubleClick, MouseButton::Left, kLastDownloadItem));
    App().ProcessPending();
    ASSERT_FALSE(Prompts().messageBoxes.empty());
    EXPECT_EQ(Prompts().messageBoxes.back().text, "No data file has been downloaded yet.");
    const std::string key
        = std::string(CCorvaneApp::kRecentRoot) + "\\" + std::string(DownloadShellServices::kProfileSection);
    // Records kept.csv as the last downloaded file, under the recent-files root joined to the
    // profile section with a backslash.
    const std::filesystem::path kept = Scratch() / "kept.csv";
    std::ofstream(kept) << "UNIT ID:\r\n";
    ASSERT_FALSE(Shell().Settings().CreateKey(key));
    ASSERT_FALSE(Shell().Settings().SetValue(
        key, DownloadShellServices::kLastDownloadFileValue, SettingsValue::String(kept.string())));
    EXPECT_TRUE(fa::SendMouse(*view_, fa::MouseAction::DoubleClick, MouseButton::Left, kLastDownloadItem));
    App().ProcessPending();
    // The desktop is asked to open exactly the recorded path.
    EXPECT_EQ(DesktopOpened(), std::vector<std::filesystem::path>{kept});
    const std::size_t boxes = Prompts().messageBoxes.size();

    // A desktop without a program for the file: the user is told so.
    DesktopOpensNothing();
    EXPECT_TRUE(fa::SendMouse(*view_, fa::MouseAction::DoubleClick, MouseButton::Left, kLastDownloadItem));
    App().ProcessPending();
    ASSERT_EQ(Prompts().messageBoxes.size(), boxes + 1);
    EXPECT_TRUE(Prompts().messageBoxes.back().text.starts_with(kept.string() + " File Could Not be Opened\n\n"));

    // With the file gone, DesktopOpened stays at its two earlier entries, so a missing file never
    // reaches the desktop. That box holds the path and phrase with nothing after them.
    std::filesystem::remove(kept);
    EXPECT_TRUE(fa::SendMouse(*view_, fa::MouseAction::DoubleClick, MouseButton::Left, kLastDownloadItem));
    App().ProcessPending();
    EXPECT_EQ(DesktopOpened().size(), 2u);
    ASSERT_FALSE(Prompts().messageBoxes.empty());
    EXPECT_EQ(Prompts().messageBoxes.back().text, kept.string() + " File Could Not be Opened");
}

TEST_F(CommWindowMenuTest, ProductionUtilitiesAreAddedWithTheSettingAndOpenTheToolsFromAChooserAsHelpAlwaysRuns)
{
    std::filesystem::create_directories(Scratch());
    // The settings file is written before Connect starts the program. Its ShowProduction value
    // adds Production Utilities after a separator at the end of the Logger menu.
    std::ofstream(Scratch() / "settings.ini") << "[Software\\Tarnwick\\Corvane\\Admin]\nShowProduction = dword:1\n";
    ASSERT_NO_FATAL_FAILURE(Connect());
    const std::vector<std::string> logger = fa::MenuItemTexts(Frame(), "&Logger");
    ASSERT_GE(logger.size(), 2u);
    EXPECT_EQ(logger[logger.size() - 2], "");
    EXPECT_EQ(logger.back(), "Productio&n Utilities");
    EXPECT_EQ(fa::MenuItemTexts(Frame(), "&Help"), (std::vector<std::string>{"&Help Topics", "&About Corvane..."}));
    EXPECT_TRUE(Enabled(CLaunchView::kHelpTopicsCommand));
    EXPECT_TRUE(Choose(CLaunchView::kHelpTopicsCommand));
    // Help Topics is enabled even without a connection and asks for help with id 0.
    EXPECT_EQ(Prompts().helpIds, std::vector<std::uint32_t>{0});

    // Opens the chooser, presses a tool's button in it (unless the tool is
    // unavailable), closes what the button opened, then the chooser. Gives
    // the captions of the dialogs seen, in order, and what the chooser said
    // about Engineering Test.
    struct Seen {
        std::vector<std::string> captions;
        bool engineTestEnabled = false;
        std::string reason;
    };
    // A caption is recorded only when it differs from the last one seen. Any dialog other than the
    // chooser is cancelled. std::exchange returns false on the first visit only, so the button is
    // pressed once, or Cancel is pressed if the button is disabled; every later visit presses
    // Cancel.
    const auto runChooser = [&](int button) {
        Seen seen;
        bool pressed = false;
        ChooseWithDialogs(App(), Frame(), CLaunchView::kProductionCommand, [&](Dialog* top) {
            if (top == nullptr)
                return;
            if (seen.captions.empty() || seen.captions.back() != top->Caption())
                seen.captions.push_back(top->Caption());
            if (top->Layout().id != res::kDialogProductionUtilities) {
                top->EndDialog(kIdCancel);
                return;
            }
            seen.engineTestEnabled = top->GetControl(res::kIdcProductionEngineTest)->IsEnabled();
            seen.reason = top->GetControl(res::kIdcProductionEngineReason)->GetText();
            auto* pick = top->GetControlAs<ButtonControl>(std::exchange(pressed, true) ? kIdCancel : button);
            if (pick->IsEnabled())
                pick->Click();
            else
                top->GetControlAs<ButtonControl>(kIdCancel)->Click();
        });
        return seen;
    };

    // Without a connection the chooser opens, Program USB with it; the
    // engineering test is refused and says why.
    Prompts().messageBoxes.clear();
    ASSERT_TRUE(Enabled(CLaunchView::kProductionCommand)) << "the chooser needs no connection";
    // Program USB opens its own dialog and then returns to the chooser. Engineering Test is
    // disabled without a connection, so that run clicks Cancel and only the chooser's caption is
    // seen.
    Seen idle = runChooser(res::kIdcProductionProgramUsb);
    EXPECT_EQ(idle.captions, (std::vector<std::string>{"Production Utilities", "Program USB", "Production Utilities"}));
    EXPECT_FALSE(idle.engineTestEnabled);
    EXPECT_EQ(idle.reason, CProductionUtilitiesDialog::kNotConnectedReason);
    idle = runChooser(res::kIdcProductionEngineTest);
    EXPECT_EQ(idle.captions, std::vector<std::string>{"Production Utilities"}) << "refused without a connection";

    // Connected, the engineering test wizard opens from it.
    ConnectThroughTheDialog("Plant network");
    ASSERT_TRUE(Shell().Connection().IsConnected());
    const Seen connected = runChooser(res::kIdcProductionEngineTest);
    EXPECT_EQ(connected.captions,
        (std::vector<std::string>{"Production Utilities", "Engineering Test", "Production Utilities"}));
    EXPECT_TRUE(connected.engineTestEnabled);
    EXPECT_EQ(connected.reason, "");
    // No box text names the view's class.
    for (const MessageBoxRequest& box : Prompts().messageBoxes)
        EXPECT_EQ(box.text.find("CLaunchView"), std::string::npos) << box.text;
}

}  // namespace
}  // namespace comm_window_menu_test
}  // namespace corvane::test
