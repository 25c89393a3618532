// The Communication Window and the Logger menu's dialogs on a small screen,
// against the simulated logger: a main window smaller than the picture
// scrolls to its far corner, where the bus module is double-clicked, and
// every dialog the Logger menu opens fits a screen 1024 x 600 with its
// title bar and opens over the main window.
#include "LoggerConnectionTest.h"
#include "ModalDialogDriver.h"

#include "commwindow/CModuleNodeDlg.h"
#include "commwindow/CUserLoginDialog.h"
#include "logger/CConfigDlgs.h"
#include "logger/CConfigSheet.h"
#include "logger/CQuickProbesDialog.h"
#include "logger/CRemoteCtrlDialog.h"
#include "loggersim/LoggedSessionFile.h"
#include "netmodel/CCorvaneCtrl.h"
#include "platform/ControlAutomation.h"
#include "platform/EditControl.h"
#include "platform/FrameAutomation.h"
#include "platform/Screen.h"
#include "tests/platform/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace corvane::test {
namespace small_screen_road_test {
namespace {

namespace fa = frame_automation;

// No card: Enable Logging asks about the internal memory in its dialog.
constexpr std::uint32_t kInternalMemory = 0x80000;
// The small screen, and what a window manager's title bar takes of it.
constexpr Size kSmallScreen{1024, 600};
constexpr int kTitleBarHeight = 32;
// A main window smaller than the picture, inside the test's screen, and
// away from its middle, so that "over the main window" is not "in the
// screen's middle".
constexpr Rect kMainWindow{0, 0, 700, 520};
// Points of the picture near its far corner: the bus's end, and the first
// module on the bus.
constexpr Point kBusEndPoint{1018, 684};
constexpr Point kFirstModulePoint{975, 594};

class SmallScreenRoadTest : public LoggerConnectionTest {
protected:
    static std::filesystem::path Pictures() { return OutputFile("small-screen-road"); }

    CMainFrame& Frame() { return *Shell().MainFrame(); }

    void Snap(std::string_view name)
    {
        App().ProcessPending();
        EXPECT_TRUE(Frame().SaveImage(Pictures() / (std::string(name) + ".png"))) << name;
    }

    void ConnectAsAdministrator()
    {
        ASSERT_TRUE(ConnectLoggingIn("Plant network", "admin", "admin"));
        ASSERT_TRUE(view_->IsConnected());
    }

    // Where a dialog belongs: centred over the main window, moved inside
    // the screen (its top-left corner first).
    Rect OverTheMainWindow(Size size)
    {
        const Rect main = Shell().MainFrame()->WindowRect();
        const Rect screen = VirtualScreenRect();
        const int x = main.left + (main.Width() - size.width) / 2;
        const int y = main.top + (main.Height() - size.height) / 2;
        return Rect::FromPointAndSize({std::max(screen.left, std::min(x, screen.right - size.width)),
                                          std::max(screen.top, std::min(y, screen.bottom - size.height))},
            size);
    }

    // The dialog fits the small screen with its title bar, and lies over the
    // main window; a picture of it is kept.
    void ExpectFitsOverTheMainWindow(const Dialog& dialog, const std::string& what)
    {
        const Rect shown = control_automation::DialogScreenRect(dialog);
        EXPECT_LE(shown.Width(), kSmallScreen.width) << what;
        EXPECT_LE(shown.Height() + kTitleBarHeight, kSmallScreen.height) << what << " is " << shown.Height() << " high";
        EXPECT_EQ(shown, OverTheMainWindow(shown.Extent()))
            << what << " at " << shown.left << "," << shown.top << " " << shown.Width() << "x" << shown.Height();
        EXPECT_TRUE(dialog.SaveImage((Pictures() / (what + ".png")).string())) << what;
    }
};

TEST_F(SmallScreenRoadTest, TheWindowScrollsToItsFarCornerAndTheLoggerMenusDialogsFitOverIt)
{
    std::filesystem::create_directories(Pictures());
    ASSERT_NO_FATAL_FAILURE(StartLogger(
        true, false, LoggerState{}.firmwareVersion, [](LoggerState& state) { state.statusWord = kInternalMemory; }));
    // A session in the memory, for Download Data.
    std::vector<LoggedSessionPlan> plans(1);
    plans[0].startSeconds = 1710498030;
    plans[0].scanCount = 10;
    ASSERT_FALSE(SaveLoggedSessions(Scratch() / "logger", plans));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SaveConnections());
    Frame().MoveTo(kMainWindow);
    // An empty net is open, for Upload Net.
    ASSERT_NO_FATAL_FAILURE(ShowWindow(WindowKind::ProgramDevelopment));
    ASSERT_NO_FATAL_FAILURE(ShowWindow(WindowKind::CommWindow));
    ASSERT_NO_FATAL_FAILURE(ConnectAsAdministrator());
    CLaunchDoc* doc = view_->GetLaunchDoc();
    ASSERT_NE(doc, nullptr);
    Snap("01-connected");

    // The picture is larger than the window; the wheel scrolls down and
    // sideways to its far corner.
    const Rect client = view_->ClientRect();
    ASSERT_LT(client.Width(), CLaunchView::kPictureSize.width);
    ASSERT_LT(client.Height(), CLaunchView::kPictureSize.height);
    const Point middle = client.Centre();
    for (int turn = 0; turn < 40; ++turn) {
        fa::TurnWheel(*view_, middle, -1);
        fa::TurnWheel(*view_, middle, -1, true);
    }
    App().ProcessPending();
    const Point scrolled = view_->ScrollPosition();
    EXPECT_EQ(scrolled.x + client.Width(), CLaunchView::kPictureSize.width);
    EXPECT_EQ(scrolled.y + client.Height(), CLaunchView::kPictureSize.height);
    Snap("02-scrolled-to-the-far-corner");

    // The bus's end is under the pointer there.
    const Point busEnd = view_->LogicalToClient(kBusEndPoint);
    ASSERT_TRUE(client.Contains(busEnd)) << busEnd.x << "," << busEnd.y;
    auto* endObject = dynamic_cast<CCorvaneCtrl*>(doc->HitTest(view_->ClientToLogical(busEnd)));
    ASSERT_NE(endObject, nullptr);
    EXPECT_EQ(endObject->GetCtrlId(), CLaunchView::kBus);

    // A double-click on the first module opens its node dialog.
    const Point module = view_->LogicalToClient(kFirstModulePoint);
    ASSERT_TRUE(client.Contains(module)) << module.x << "," << module.y;
    bool nodeDialogSeen = false;
    WithModalDialogs(
        App(), [&] { fa::SendMouse(*view_, fa::MouseAction::DoubleClick, MouseButton::Left, module); },
        [&](Dialog* top) {
            auto* node = dynamic_cast<CModuleNodeDlg*>(top);
            if (node == nullptr)
                return;
            if (!nodeDialogSeen)
                ExpectFitsOverTheMainWindow(*node, "module-node");
            nodeDialogSeen = true;
            node->EndDialog(kIdCancel);
        });
    EXPECT_TRUE(nodeDialogSeen);

    // Every dialog of the Logger menu: modal ones are looked at while they
    // are open (some open on the logger's reply), modeless ones once made.
    struct Item {
        int command;
        const char* name;
        bool modeless;
    };
    const std::array items = {
        Item{CLaunchView::kPasswordManagementCommand, "password-management", false},
        Item{CLaunchView::kViewLoggerStatusCommand, "logger-status", false},
        Item{CLaunchView::kViewProbePointsCommand, "probe-point-values", true},
        Item{CLaunchView::kRemoteControlsCommand, "remote-controls", true},
        Item{CLaunchView::kSetLoggerTimeCommand, "logger-time", false},
        Item{CLaunchView::kDownloadDataCommand, "download-data", false},
        Item{CLaunchView::kDownloadNetCommand, "download-net", false},
        Item{CLaunchView::kUploadNetCommand, "upload-net", false},
        Item{CLaunchView::kEnableLoggingCommand, "enable-logging", false},
        Item{CLaunchView::kLoggerConfigurationCommand, "logger-configuration", false},
        Item{CLaunchView::kLoggerDiagnosticsCommand, "logger-diagnostics", false},
        Item{CLaunchView::kReflashFirmwareCommand, "reflash-firmware", false},
        Item{CLaunchView::kLoggerConnectionCommand, "logger-connection", false},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        // Password Management over the network asks first.
        Prompts().messageBoxAnswers = {kIdYes};
        if (item.modeless) {
            ASSERT_TRUE(fa::ChooseMenuItem(Frame(), item.command));
            App().ProcessPending();
            Dialog* opened = item.command == CLaunchView::kViewProbePointsCommand
                ? static_cast<Dialog*>(view_->ProbeValuesDialog())
                : static_cast<Dialog*>(view_->RemoteControlsDialog());
            ASSERT_NE(opened, nullptr);
            ExpectFitsOverTheMainWindow(*opened, item.name);
            opened->EndDialog(kIdCancel);
            continue;
        }
        // Each dialog that opens is looked at and closed, also one that a
        // dialog opens first (an advisory before the net upload).
        int seen = 0;
        int rounds = 0;
        WithModalDialogs(
            App(),
            [&] {
                EXPECT_TRUE(fa::ChooseMenuItem(Frame(), item.command));
                (void)RunUntil([&] { return seen > 0; });
            },
            [&](Dialog* top) {
                if (top == nullptr)
                    return;
                // The configuration is looked at once its sheet shows what
                // the logger holds.
                auto* configuration = dynamic_cast<CConfigDlgs*>(top);
                if (configuration != nullptr && !configuration->Sheet().IsShown() && ++rounds < 400)
                    return;
                ExpectFitsOverTheMainWindow(
                    *top, std::string(item.name) + (seen > 0 ? "-" + std::to_string(seen) : ""));
                ++seen;
                top->EndDialog(kIdCancel);
            });
        EXPECT_GT(seen, 0) << "no dialog opened"
                           << (Prompts().messageBoxes.empty() ? "" : ": " + Prompts().messageBoxes.back().text);
    }
}

}  // namespace
}  // namespace small_screen_road_test
}  // namespace corvane::test
