// One whole run of the Communication Window against the simulated logger,
// through the program's menus, picture and dialogs: connecting to a logger
// with passwords on, reading its logged data as raw data and converting
// it, sending a net, enabling with the memory erased, watching the probe
// values, stopping, clearing the memory and disconnecting. A picture of the
// main window is kept after each stage.
#include "LoggerConnectionTest.h"
#include "ModalDialogDriver.h"
#include "NetDrawing.h"

#include "commwindow/CUserLoginDialog.h"
#include "download/CDownloadDlg.h"
#include "download/SessionFileName.h"
#include "logger/CEnableIntMem.h"
#include "logger/CQuickProbesDialog.h"
#include "loggersim/LoggedSessionFile.h"
#include "platform/ButtonControl.h"
#include "platform/EditControl.h"
#include "platform/FrameAutomation.h"
#include "platform/ListBoxControl.h"
#include "platform/ListViewControl.h"
#include "platform/StatusBar.h"
#include "res/LoggerStatusIds.h"
#include "res/RemoteProbeIds.h"
#include "res/TimeFormatIds.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::test {
namespace comm_window_road_test {
namespace {

namespace fa = frame_automation;

// No card: the logger logs to its internal memory, which holds data.
constexpr std::uint32_t kInternalMemory = 0x80000;
constexpr std::uint32_t kFirstStart = 1710498030;  // 2024-03-15 10:20:30 UTC

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CommWindowRoadTest : public LoggerConnectionTest {
protected:
    static std::filesystem::path Pictures() { return OutputFile("comm-window-road"); }
    std::filesystem::path Output(std::string_view name) const { return Scratch() / "out" / name; }

    CMainFrame& Frame() { return *Shell().MainFrame(); }
    CNetDoc& Net() { return *dynamic_cast<CNetDoc*>(Shell().NetDocument()); }
    CNetView& NetView() { return *dynamic_cast<CNetView*>(Net().FirstView()); }

    // A picture of the main window as the stage left it.
    void Snap(std::string_view stage)
    {
        App().ProcessPending();
        EXPECT_TRUE(Frame().SaveImage(Pictures() / (std::string(stage) + ".png"))) << stage;
    }
    static void SaveDialogPicture(const Dialog& dialog, std::string_view name)
    {
        EXPECT_TRUE(dialog.SaveImage((Pictures() / (std::string(name) + ".png")).string())) << name;
    }

    // Chooses the active window's menu item, as the user does.
    void Choose(
        int command, const std::function<void(Dialog*)>& drive = [](Dialog*) {})
    {
        ChooseWithDialogs(App(), Frame(), command, drive);
    }

    // Waits on the real clock, bounded, until done() holds.
    bool WaitFor(const std::function<bool()>& done)
    {
        for (int round = 0; round < 500 && !done(); ++round)
            App().WaitMilliseconds(20);
        App().ProcessPending();
        return done();
    }

    std::string StatusMessage()
    {
        StatusBar* bar = Frame().GetStatusBar();
        return bar->PaneText(bar->IndexOf(kPaneStatus2));
    }

    void AnswerFile(const std::filesystem::path& path)
    {
        FileDialogResult result;
        result.paths = {path.string()};
        Prompts().fileDialogAnswers.push_back(result);
    }

    static void Click(Dialog& dialog, int id) { dialog.GetControlAs<ButtonControl>(id)->Click(); }

    // The net the logger gets: the hardware query's icons, a clock that
    // triggers the first analog input, a data tag it feeds, the Memory and
    // the Probe Point icons (every tag is listed on both).
    void DrawNet()
    {
        ShowWindow(WindowKind::ProgramDevelopment);
        Choose(CNetView::kQueryCommand);
        ASSERT_TRUE(WaitFor([&] { return !Net().GetHardwarePoll().IsRunning(); }));
        CCorvaneIcon* clock = DropPaletteCell(App(), NetView(), kSampleClockPaletteCell, {250, 420});
        (void)DropPaletteCell(App(), NetView(), kMemoryPaletteCell, {450, 220});
        (void)DropPaletteCell(App(), NetView(), kProbePointPaletteCell, {450, 520});
        CCorvaneIcon* tag = DropPaletteCell(App(), NetView(), kDataTagPaletteCell, {600, 300});
        CCorvaneIcon* input = FirstAnalogInput(Net());
        ASSERT_NE(clock, nullptr);
        ASSERT_NE(tag, nullptr);
        ASSERT_NE(input, nullptr);
        LinkConnectors(NetView(), clock->Output(0), input->TriggerInput());
        LinkConnectors(NetView(), input->Output(0), tag->Input(0));
        ShowWindow(WindowKind::CommWindow);
    }
};

TEST_F(CommWindowRoadTest, AFullRunKeepsAPictureOfTheWindowAtEachStage)
{
    std::filesystem::create_directories(Pictures());
    std::filesystem::create_directories(Output(""));
    // Passwords on; no card, and two sessions in the internal memory.
    std::vector<LoggedSessionPlan> plans(2);
    plans[0].startSeconds = kFirstStart;
    plans[0].scanCount = 120;
    plans[1].startSeconds = kFirstStart + 86400;
    plans[1].scanCount = 240;
    ASSERT_NO_FATAL_FAILURE(StartLogger(true, false, LoggerState{}.firmwareVersion, [](LoggerState& state) {
        state.statusWord = kInternalMemory;
        state.logMemoryKb = 4096;
        state.logUsedKb = 1000;
    }));
    ASSERT_FALSE(SaveLoggedSessions(Scratch() / "logger", plans));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SaveConnections());
    Frame().MoveTo({0, 0, 1280, 960});
    Snap("01-start-up");

    // Connected, logged in as the logger's administrator.
    ASSERT_TRUE(ConnectLoggingIn(
        "Plant network", "admin", "admin", [&](CUserLoginDialog& login) { SaveDialogPicture(login, "02-login"); }));
    ASSERT_TRUE(Shell().Connection().IsAuthenticated());
    ASSERT_TRUE(view_->IsConnected());
    Snap("03-connected");

    // Both sessions downloaded as raw data.
    const auto rawFile
        = [&](const LoggedSessionPlan& plan) { return MakeSessionFileName(Output("logger.xid"), plan.startSeconds); };
    bool started = false;
    Choose(CLaunchView::kDownloadDataCommand, [&](Dialog* top) {
        auto* download = dynamic_cast<CDownloadDlg*>(top);
        if (download == nullptr)
            return;
        if (!started && download->SessionLineCount() == 2) {
            started = true;
            SaveDialogPicture(*download, "04-sessions");
            AnswerFile(Output("logger.xid"));
            Click(*download, res::kIdcDownloadSelectAll);
            Click(*download, res::kIdcDownloadSelected);
        } else if (started && !download->IsTransferring()
            && std::ranges::all_of(plans, [&](const auto& plan) { return std::filesystem::exists(rawFile(plan)); })) {
            Click(*download, kIdCancel);
        }
    });
    ASSERT_TRUE(started);
    ASSERT_TRUE(std::filesystem::exists(rawFile(plans[1])));
    Snap("05-downloaded");

    // The second session's raw file converted; the raw file stays as it was.
    const std::string raw = ReadBytes(rawFile(plans[1]));
    ASSERT_FALSE(raw.empty());
    AnswerFile(rawFile(plans[1]));
    AnswerFile(Output("converted.csv"));
    bool converted = false;
    Choose(CLaunchView::kConvertXidFileCommand, [&](Dialog* top) {
        if (top == nullptr || top != view_->OpenConvertDialog() || converted)
            return;
        converted = true;
        SaveDialogPicture(*top, "06-time-format");
        Click(*top, res::kIdcTimeFormatUtc);
        Click(*top, res::kIdcTimeFormatContinue);
    });
    ASSERT_TRUE(converted);
    EXPECT_EQ(ReadBytes(rawFile(plans[1])), raw);
    const std::string text = ReadBytes(Output("converted.csv"));
    EXPECT_TRUE(text.starts_with("UNIT ID:,")) << text.substr(0, 40);
    const auto rows = std::count(text.begin(), text.end(), '\n');
    EXPECT_GT(rows, static_cast<std::ptrdiff_t>(plans[1].scanCount)) << "a line per scan, under the heads";
    EXPECT_EQ(StatusMessage(), "Data Conversion Complete");
    Snap("07-converted");

    // A net drawn and sent with "Upload": the logger holds it, stopped.
    ASSERT_NO_FATAL_FAILURE(DrawNet());
    EXPECT_EQ(UploadNet(), std::vector<std::string>{});
    EXPECT_FALSE(logger_->State().netImage.empty());
    EXPECT_FALSE(logger_->State().running);
    Snap("08-net-uploaded");

    // Enabled with the internal memory erased first.
    // The dialog opens on the logger's state reply, after the command returned.
    bool chose = false;
    WithModalDialogs(
        App(),
        [&] {
            EXPECT_TRUE(fa::ChooseMenuItem(Frame(), CLaunchView::kEnableLoggingCommand));
            WaitFor([&] { return chose; });
        },
        [&](Dialog* top) {
            if (dynamic_cast<CEnableIntMem*>(top) == nullptr || chose)
                return;
            chose = true;
            SaveDialogPicture(*top, "09-enable");
            Click(*top, res::kIdcEnableErase);
        });
    ASSERT_TRUE(chose);
    ASSERT_TRUE(WaitFor([&] { return Shell().Connection().IsLoggerEnabled(); }));
    EXPECT_TRUE(logger_->State().running);
    EXPECT_EQ(logger_->State().logUsedKb, 0u);
    EXPECT_EQ(view_->RunState(), CLaunchView::kRunEnabled);
    Snap("10-enabled");

    // The data tag's value, read from the running logger.
    EXPECT_TRUE(fa::ChooseMenuItem(Frame(), CLaunchView::kViewProbePointsCommand));
    CQuickProbesDialog* probes = view_->ProbeValuesDialog();
    ASSERT_NE(probes, nullptr);
    auto& list = *probes->GetControlAs<ListViewControl>(res::kIdcProbeList);
    ASSERT_TRUE(WaitFor([&] {
        return list.GetItemCount() == 1 && !list.GetItemText(0, 3).empty()
            && list.GetItemText(0, 3) != "No Reading Yet";
    })) << list.GetItemCount();
    SaveDialogPicture(*probes, "11-probe-values");
    Snap("11-probe-values-window");

    // Stopped from the menu: the probe values show the logger stopped.
    Prompts().messageBoxAnswers = {kIdYes};
    Choose(CLaunchView::kStopLoggingCommand);
    ASSERT_TRUE(WaitFor([&] { return !Shell().Connection().IsLoggerEnabled(); }));
    EXPECT_FALSE(logger_->State().running);
    EXPECT_EQ(view_->RunState(), CLaunchView::kRunStopped);
    EXPECT_TRUE(WaitFor([&] { return probes->GetControl(res::kIdcProbeStoppedNote)->IsVisible(); }));
    SaveDialogPicture(*probes, "12-probe-values-stopped");
    Click(*probes, res::kIdcProbeClose);
    EXPECT_FALSE(probes->IsOpen());
    Snap("12-stopped");

    // The memory cleared once the logger said so.
    Prompts().messageBoxes.clear();
    Prompts().messageBoxAnswers = {kIdYes};
    Choose(CLaunchView::kClearMemoryCommand);
    ASSERT_TRUE(WaitFor([&] { return !view_->ClearMemoryPending(); }));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Clear all logged data?");
    EXPECT_EQ(StatusMessage(), "Memory Cleared");
    Snap("13-memory-cleared");

    // Disconnected through the connect dialog.
    Choose(CLaunchView::kLoggerConnectionCommand, [&](Dialog* top) {
        if (auto* connect = dynamic_cast<CConnectDialog*>(top)) {
            if (Shell().Connection().IsConnected())
                Click(*connect, res::kIdcConnectDisconnect);
            else
                Click(*connect, kIdOk);
        }
    });
    EXPECT_FALSE(Shell().Connection().IsConnected());
    EXPECT_FALSE(view_->IsConnected());
    Snap("14-disconnected");
}

}  // namespace
}  // namespace comm_window_road_test
}  // namespace corvane::test
