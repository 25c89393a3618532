/*
 * Tests the communications launch view, which draws the link, the PC and the logger as picture
 * objects in a CLaunchDoc and handles commands, mouse actions and library replies over
 * LaunchTestServices. The fixture seeds settings, builds the document and view through
 * EditorTest's factories, and flattens the document's objects into kind, picture and place triples
 * for comparison. ConnectWithModules sets up a hardware poll with modules on bus slots 2 and 9 and
 * feeds the view a state block, which connects and redraws. Tests send reply and timeout messages,
 * advance a test clock, and post a RecordingWindow message beforehand that runs inside a modal
 * dialog's loop, looks at the open dialog and ends it.
 */
#include "EditorTestSupport.h"
#include "LaunchTestServices.h"
#include "RecordingPictureActions.h"
#include "ScratchFolder.h"
#include "TestOutput.h"

#include "commwindow/CConnectDialog.h"
#include "commwindow/CLaunchDoc.h"
#include "commwindow/CLaunchView.h"
#include "commwindow/CModuleNodeDlg.h"
#include "download/CDownloadDlg.h"
#include "download/DownloadDialogLink.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixLibrary.h"
#include "halvix/HalvixMessages.h"
#include "halvix/MessagePoster.h"
#include "icons/hardware/CTevlinkNode.h"
#include "logger/CCommDialog.h"
#include "logger/CConfigDlgs.h"
#include "logger/CLoggerTimeDlg.h"
#include "netmodel/CCorvaneCtrl.h"
#include "netmodel/CCtrlTool.h"
#include "netmodel/CToolSet.h"
#include "netmodel/PictureActions.h"
#include "platform/CommandState.h"
#include "platform/FrameAutomation.h"
#include "res/Pictures.h"
#include "res/ResourceIds.h"
#include "shell/ErrorBoxes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::test {
namespace c_launch_view_test {
namespace {

using K = CLaunchView::Kind;

// One object of the picture as the test compares it.
struct Shown {
    // The document's control id for the object, compared against CLaunchView::Kind values.
    int kind;
    // The bitmap actually drawn, which can differ from the object's base bitmap, for example for a
    // lit button.
    int picture;
    Rect place;
    bool operator==(const Shown&) const = default;
};

// Returns a zeroed block of the view's state-block size with the firmware word little-endian in
// bytes 44 to 47 and the status word in bytes 48 to 51. For example, 0x01010000 gives bytes 44 to
// 47 of 00 00 01 01.
std::vector<std::uint8_t> StateBlock(std::uint32_t firmware, std::uint32_t status)
{
    std::vector<std::uint8_t> block(CLaunchView::kStateBlockSize);
    for (std::size_t i = 0; i < 4; ++i) {
        block[44 + i] = static_cast<std::uint8_t>(firmware >> (8 * i));
        block[48 + i] = static_cast<std::uint8_t>(status >> (8 * i));
    }
    return block;
}

// A zeroed module record with byte 1 set to 1 and the module type at the node's type offset;
// nothing else in it is filled.
CHardwarePoll::ModuleRecord ModuleOfType(std::uint8_t type)
{
    CHardwarePoll::ModuleRecord record{};
    record[1] = 1;
    record[CTevlinkNode::kModuleTypeOffset] = type;
    return record;
}

// A download dialog that notes what the view hands it.
class RecordingDownloadLink final : public DownloadDialogLink {
public:
    int ParseSessionList(const CReplyMessage&) override
    {
        calls.emplace_back("list block");
        return moreBlocks;
    }
    int SessionLineCount() const override { return 1; }
    void CancelIfNoSessions(bool doNotClose) override
    {
        calls.emplace_back(doNotClose ? "close if empty, keep" : "close if empty");
    }
    void EndDownload(bool cancel) override { calls.emplace_back(cancel ? "end, cancel" : "end"); }
    void SetBusy(bool busy, std::string_view text) override
    {
        calls.push_back((busy ? "busy: " : "idle: ") + std::string(text));
    }
    void ClearErasePending() override { calls.emplace_back("erase answered"); }
    bool IsTransferring() const override { return false; }

    std::vector<std::string> calls;
    int moreBlocks = 0;
};

class LaunchView : public EditorTest {
protected:
    // This library's version word is 1.1.
    static constexpr std::uint32_t kMatchingFirmware = 0x01010000;

    // Pictures are registered before the view exists so that its objects find their bitmaps. The
    // frame is larger than the 1024 by 768 background so the whole picture is visible.
    // LastCommType 4 makes the view start on RS-232, as the first test checks.
    LaunchView()
    {
        res::RegisterPictures(App().Bitmaps());
        frame_.MoveTo({0, 0, 1300, 1000});
        SetSetting("LastCommType", 4);
        SetSetting("CommTrace", 5);
        makeDocument = [this] { return std::make_unique<CLaunchDoc>(services); };
        makeView
            = [this](EditorEnvironment& environment) { return std::make_unique<CLaunchView>(environment, services); };
    }

    // Both settings calls return false on success, so either failing stops the test before it runs
    // against unset values.
    void SetSetting(std::string_view name, std::uint32_t value)
    {
        constexpr std::string_view kKey = "Software\\Tarnwick\\Corvane";
        ASSERT_FALSE(services.settings.CreateKey(kKey));
        ASSERT_FALSE(services.settings.SetValue(kKey, name, SettingsValue::Dword(value)));
    }

    CLaunchView& Launch() { return static_cast<CLaunchView&>(View()); }

    // Keeps document order, which is the drawing order, and records the drawn bitmap rather than
    // the base one.
    std::vector<Shown> Picture()
    {
        std::vector<Shown> shown;
        for (const auto& object : Doc().GetObjects()) {
            const auto& item = dynamic_cast<const CCorvaneCtrl&>(*object);
            shown.push_back({item.GetCtrlId(), item.DrawnBitmapId(), item.Position()});
        }
        return shown;
    }
    // Matches on the base bitmap, so a button is found by its unlit picture whatever it currently
    // draws; returns null when nothing matches.
    const CCorvaneCtrl* Find(int kind, int picture)
    {
        for (const auto& object : Doc().GetObjects()) {
            const auto* item = dynamic_cast<const CCorvaneCtrl*>(object.get());
            if (item->GetCtrlId() == kind && item->BitmapId() == picture)
                return item;
        }
        return nullptr;
    }

    // Connects with a logger of two modules (bus slots 2 and 9: analog and
    // digital) and a memory card; the hardware query ends at once, as the
    // library has no link.
    void ConnectWithModules(std::uint32_t firmware = kMatchingFirmware)
    {
        CHardwarePoll& poll = Doc().GetHardwarePoll();
        // Mask bits 2 and 9 (0x204) mark the two occupied slots; the records put type 0 on slot 2
        // and type 1 on slot 9.
        poll.SetModuleMask((1u << 2) | (1u << 9));
        poll.SetModuleRecord(2, ModuleOfType(0));
        poll.SetModuleRecord(9, ModuleOfType(1));
        // The status word carries the card bit, so the connected picture shows a card in the
        // logger.
        services.statusWord = CLaunchView::kCardInstalledBit;
        // Comm type 0 is Ethernet, which decides the link pictures of the connected picture.
        Launch().SetCommType(0);
        // A status of 0 leaves the run state stopped. ProcessPending then runs the work the check
        // posted, including the hardware query, which ends at once.
        Launch().CheckCommLibVersion(StateBlock(firmware, 0));
        App().ProcessPending();
    }

    bool SavePicture(const std::string& name)
    {
        const Bitmap picture = View().RenderToBitmap();
        return picture.SavePng(PicturePath(name));
    }

    LaunchTestServices services;
    // Declared after services and before installation_, which is built from it; member order fixes
    // that construction order.
    HalvixLibrary library_{MakeApplicationPoster(App())};
    HalvixInstallation installation_{library_};
};

TEST_F(LaunchView, NotConnectedPictureShowsTheLastLinkAndTracesWhenAsked)
{
    constexpr Rect kWhole{0, 0, 1024, 768};
    // Without a connection the picture holds only the background, the link in its off state, the
    // link symbol and a no-logger picture.
    const std::vector<Shown> expected = {
        {K::kLogger, res::kBitmapCommBackground, kWhole},
        {K::kPc, res::kBitmapLinkSerialOff, kWhole},
        {K::kLinkSymbol, res::kBitmapLinkSymbolSerialOff, Rect::FromPointAndSize({349, 272}, {52, 43})},
        {K::kPc, res::kBitmapNoLogger, Rect::FromPointAndSize({674, 197}, {330, 119})},
    };
    EXPECT_EQ(Picture(), expected);
    EXPECT_EQ(Launch().GetCommType(), CLaunchView::kRs232);
    EXPECT_EQ(Environment().tools.CurrentKind(), tool_kind::kControl);
    std::int32_t flags = 0;
    // The library's logging flags read back as -1 once the view has started with the CommTrace
    // setting present.
    ASSERT_EQ(CxGetLoggingFlags(flags), kCxOk);
    EXPECT_EQ(flags, -1);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(SavePicture("comm-window-not-connected.png"));
}

TEST_F(LaunchView, EachLinkKindHasItsPicturesAndAStoredKindBeyondTheListReadsAsEthernet)
{
    struct Case {
        int kind;
        int link;
        int symbol;
        Point symbolAt;
    };
    // Kinds 0 to 3 each have their own off-state link picture. The three network kinds share one
    // symbol at (371, 248), while USB has its own at (349, 257).
    const Case cases[] = {
        {0, res::kBitmapLinkEthernetOff, res::kBitmapLinkSymbolNetwork, {371, 248}},
        {1, res::kBitmapLinkWifiOff, res::kBitmapLinkSymbolNetwork, {371, 248}},
        {2, res::kBitmapLinkCellularOff, res::kBitmapLinkSymbolNetwork, {371, 248}},
        {3, res::kBitmapLinkUsbOff, res::kBitmapLinkSymbolUsb, {349, 257}},
    };
    for (const Case& c : cases) {
        Launch().SetCommType(c.kind);
        Launch().RebuildHardwarePicture();
        const std::vector<Shown> shown = Picture();
        ASSERT_EQ(shown.size(), 4u) << c.kind;
        EXPECT_EQ(shown[1], (Shown{K::kPc, c.link, Rect::FromPointAndSize({242, 0}, {582, 527})})) << c.kind;
        EXPECT_EQ(shown[2].picture, c.symbol) << c.kind;
        EXPECT_EQ(shown[2].place.TopLeft(), c.symbolAt) << c.kind;
    }
    SetSetting("LastCommType", 7);
    // A fresh view reads the stored kind in its constructor, so the out-of-range 7 is seen there
    // and taken as Ethernet.
    EXPECT_EQ(CLaunchView(Environment(), services).GetCommType(), CLaunchView::kEthernet);
}

TEST_F(LaunchView, ACardInThePcsReaderIsShownWhateverTheConnection)
{
    // The PC's card drive points at an existing folder and the probe reports a card, so the
    // mounted card appears as the picture's last object.
    services.card.drive = test::OutputFolder().string();
    services.probe.present = true;
    const Shown mounted{K::kCardMounted, res::kBitmapPcCardMounted, Rect::FromPointAndSize({242, 387}, {160, 70})};
    Launch().RebuildHardwarePicture();
    EXPECT_EQ(Picture().back(), mounted);
    ConnectWithModules();
    EXPECT_EQ(Picture().back(), mounted);
    // Only a rebuild after the probe changes removes the card; the picture does not poll the
    // reader by itself.
    services.probe.present = false;
    Launch().RebuildHardwarePicture();
    EXPECT_NE(Picture().back(), mounted);
}

TEST_F(LaunchView, ConnectedPictureShowsTheLoggerWithBothModulesAndItsCard)
{
    ConnectWithModules();
    EXPECT_TRUE(Launch().IsConnected());
    EXPECT_TRUE(services.connection.IsConnected());
    EXPECT_EQ(services.connection.GetFirmwareVersion(), kMatchingFirmware);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    EXPECT_NE(std::ranges::find(services.status.messages, "Reading Hardware Configuration..."),
        services.status.messages.end());

    const auto at = [](int x, int y, int w, int h) { return Rect::FromPointAndSize({x, y}, {w, h}); };
    // Twenty-five objects in drawing order: the three bus pieces come before the modules, and slot
    // 2 (analog) comes before slot 9 (digital). The Stop button is lit because the state block's
    // status was 0.
    const std::vector<Shown> expected = {
        {K::kLogger, res::kBitmapCommBackground, at(0, 0, 1024, 768)},
        {K::kPc, res::kBitmapLinkEthernet, at(242, 0, 582, 527)},
        {K::kLinkSymbol, res::kBitmapLinkSymbolNetwork, at(371, 248, 65, 73)},
        {K::kLogger, res::kBitmapLogger, at(507, 204, 370, 235)},
        {K::kPc, res::kBitmapPc, at(49, 151, 235, 162)},
        {K::kBusStrip, res::kBitmapBusStripStopped, at(674, 197, 330, 119)},
        {K::kEnableButton, res::kBitmapEnableButton, at(908, 208, 78, 20)},
        {K::kStopButton, res::kBitmapStopButtonLit, at(908, 239, 78, 20)},
        {K::kEraseButton, res::kBitmapEraseButton, at(930, 268, 54, 24)},
        {K::kBus, res::kBitmapBusHead, at(823, 438, 201, 90)},
        {K::kBus, res::kBitmapBusEnd, at(990, 528, 34, 161)},
        {K::kBus, res::kBitmapBusSegmentEven, at(926, 636, 60, 121)},
        {K::kBus, res::kBitmapModuleAnalog, at(945, 532, 61, 124)},
        {K::kBus, res::kBitmapModuleDigital, at(883, 589, 61, 124)},
        {K::kLoggerCard, res::kBitmapLoggerCardPresent, at(675, 433, 48, 49)},
        {K::kLoggerNet, res::kBitmapCommProgramNet, at(545, 245, 32, 32)},
        {K::kLoggerData, res::kBitmapMemory, at(545, 280, 32, 32)},
        {K::kLoggerConfiguration, res::kBitmapCommLoggerConfig, at(545, 210, 32, 32)},
        {K::kProbePoints, res::kBitmapProbePoint, at(580, 210, 32, 32)},
        {K::kLoggerStatus, res::kBitmapCommLoggerStatus, at(580, 245, 32, 32)},
        {K::kLoggerClock, res::kBitmapCommDateTime, at(580, 280, 32, 32)},
        {K::kPassword, res::kBitmapPassword, at(516, 166, 34, 35)},
        {K::kLastDownload, res::kBitmapMemory, at(70, 175, 32, 32)},
        {K::kPcClock, res::kBitmapCommDateTime, at(105, 175, 32, 32)},
        {K::kPcNet, res::kBitmapCommProgramNet, at(140, 175, 32, 32)},
    };
    EXPECT_EQ(Picture(), expected);
    // Index 13 is the digital module's object; its node keeps the type byte taken from the slot 9
    // record.
    const auto* second = dynamic_cast<const CTevlinkNode*>(Doc().GetObjects()[13].get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ModuleType(), 1);
    EXPECT_TRUE(SavePicture("comm-window-connected.png"));

    ASSERT_EQ(services.valueCacheDisables, 0);
    // Reconnecting turns the value cache off once, drops both the view's and the connection's
    // state, and returns the picture to its four disconnected objects.
    Launch().Reconnect(0);
    EXPECT_EQ(services.valueCacheDisables, 1);
    EXPECT_FALSE(Launch().IsConnected());
    EXPECT_FALSE(services.connection.IsConnected());
    EXPECT_EQ(Picture().size(), 4u);
}

TEST_F(LaunchView, HoverTipShowsOncePerPauseOverAnObjectThatHasOne)
{
    ConnectWithModules();
    namespace fa = frame_automation;
    CXInfoTip& tip = Launch().Tip();
    // Each pause advances the clock past the view's pause and then past the tip's show delay,
    // processing pending work after each step so both timers fire.
    const auto pause = [this] {
        // The view's pause, then the tip's own delay.
        TestClock().Advance(CLaunchView::kTipPauseMs);
        App().ProcessPending();
        TestClock().Advance(CXInfoTip::kShowDelayMs);
        App().ProcessPending();
    };
    // Point (943, 280) lies on the Erase button. The pointer is moved on screen and the view gets
    // the matching move, because the tip is anchored at the screen position.
    const Point overErase = View().ClientToScreen({943, 280});
    fa::MovePointer(overErase);
    ASSERT_TRUE(fa::SendMouse(View(), fa::MouseAction::Move, MouseButton::None, {943, 280}));
    pause();
    ASSERT_TRUE(tip.IsShowing());
    EXPECT_EQ(tip.TipText(), "Erase Logged Data ");
    // The status bar gets the object's longer description, with its leading newline, at the same
    // moment the tip shows.
    EXPECT_EQ(services.status.messages.back(), "\nClear All Data From Logger Memory");
    EXPECT_EQ(tip.Anchor(), overErase);

    // The picture with its tip, as the user sees it.
    Bitmap seen = View().RenderToBitmap();
    {
        const Point origin = View().ClientToScreen({0, 0});
        // The tip's screen rectangle is moved into view coordinates; only pixels inside the tip's
        // shape are copied, so its rounded outline stays transparent.
        const Rect at = tip.ScreenRect().Offset(-origin.x, -origin.y);
        const Bitmap balloon = tip.RenderToBitmap();
        for (int y = 0; y < balloon.Height(); ++y)
            for (int x = 0; x < balloon.Width(); ++x)
                if (tip.Shape().Contains({x, y}))
                    seen.SetPixel(at.left + x, at.top + y, balloon.PixelAt(x, y));
    }
    EXPECT_TRUE(seen.SavePng(test::OutputFile("comm-window-tip.png")));

    // Held still, the tip stays and does not come again.
    const std::size_t statusTexts = services.status.messages.size();
    // Two more pauses without a move neither hide the tip nor repeat its status text.
    pause();
    pause();
    EXPECT_TRUE(tip.IsShowing());
    EXPECT_EQ(services.status.messages.size(), statusTexts);

    // A move of one pixel takes it away; the next pause brings it back.
    fa::MovePointer({overErase.x + 1, overErase.y});
    ASSERT_TRUE(fa::SendMouse(View(), fa::MouseAction::Move, MouseButton::None, {944, 280}));
    EXPECT_FALSE(tip.IsShowing());
    pause();
    EXPECT_TRUE(tip.IsShowing());
    // A middle-button press hides a showing tip.
    ASSERT_TRUE(fa::SendMouse(View(), fa::MouseAction::Press, MouseButton::Middle, {944, 280}));
    EXPECT_FALSE(tip.IsShowing()) << "a button takes it away";
    fa::SendMouse(View(), fa::MouseAction::Release, MouseButton::Middle, {944, 280});

    // A press within a pause ends it without a tip: the press may open a
    // dialog over the picture, which a tip must not cover.
    fa::MovePointer({overErase.x + 2, overErase.y});
    ASSERT_TRUE(fa::SendMouse(View(), fa::MouseAction::Move, MouseButton::None, {945, 280}));
    // The move starts a new pause, and the press inside it cancels that pause, so no tip is
    // waiting afterwards.
    ASSERT_TRUE(fa::SendMouse(View(), fa::MouseAction::Press, MouseButton::Left, {945, 280}));
    fa::SendMouse(View(), fa::MouseAction::Release, MouseButton::Left, {945, 280});
    pause();
    EXPECT_FALSE(tip.IsShowing());
    EXPECT_FALSE(tip.IsWaiting());

    // The logger's body has no tip.
    const Point overLogger = View().ClientToScreen({700, 400});
    fa::MovePointer(overLogger);
    ASSERT_TRUE(fa::SendMouse(View(), fa::MouseAction::Move, MouseButton::None, {700, 400}));
    pause();
    EXPECT_FALSE(tip.IsShowing());
    EXPECT_FALSE(tip.IsWaiting());
}

TEST_F(LaunchView, RunStateShadesTheButtonsAndTheBusStrip)
{
    ConnectWithModules();
    struct Case {
        bool enabled;
        int enable;
        int stop;
        int strip;
        const char* status;
    };
    // An enabled logger lights Enable and shows the enabled strip; a stopped one lights Stop and
    // shows the stopped strip. Each also writes its status text.
    const Case cases[] = {
        {true, res::kBitmapEnableButtonLit, res::kBitmapStopButton, res::kBitmapBusStripEnabled, "Logger Enabled"},
        {false, res::kBitmapEnableButton, res::kBitmapStopButtonLit, res::kBitmapBusStripStopped, "Logger Stopped"},
    };
    for (const Case& c : cases) {
        // The connection's state is set first, and SetRunState then takes 1 as enabled and 0 as
        // stopped.
        services.connection.SetLoggerEnabled(c.enabled);
        Launch().SetRunState(c.enabled ? 1 : 0);
        EXPECT_EQ(Launch().RunState(), c.enabled ? CLaunchView::kRunEnabled : CLaunchView::kRunStopped);
        EXPECT_EQ(services.status.messages.back(), c.status);
        EXPECT_EQ(Find(K::kEnableButton, res::kBitmapEnableButton)->DrawnBitmapId(), c.enable);
        EXPECT_EQ(Find(K::kStopButton, res::kBitmapStopButton)->DrawnBitmapId(), c.stop);
        EXPECT_EQ(Find(K::kBusStrip, res::kBitmapBusStripEnabled)->DrawnBitmapId(), c.strip);
    }
}

TEST_F(LaunchView, CardStateSwapsTheLoggersCardPicture)
{
    ConnectWithModules();
    Launch().SetCardState(0);
    // Setting the card state to 0 also clears the card bit in the shared status word, and the
    // logger shows its empty card picture.
    EXPECT_EQ(services.statusWord & CLaunchView::kCardInstalledBit, 0u);
    EXPECT_NE(Find(K::kLoggerCard, res::kBitmapLoggerCardEmpty), nullptr);
    Launch().SetCardState(1);
    EXPECT_NE(Find(K::kLoggerCard, res::kBitmapLoggerCardPresent), nullptr);
}

TEST_F(LaunchView, LibraryOlderThanTheLoggerNeedsIsReportedAndTheConnectionStays)
{
    struct Case {
        std::uint32_t firmware;
        std::optional<std::string> box;
    };
    const Case cases[] = {
        {0x01030000, "HalvixLib.dll needs to be updated to at least 1.3"},
        {kMatchingFirmware, std::nullopt},
        {0x02000000, std::nullopt},
    };
    for (const Case& c : cases) {
        Prompts().messageBoxes.clear();
        ConnectWithModules(c.firmware);
        // The version box is only a warning; the connection is kept in every case.
        EXPECT_TRUE(Launch().IsConnected());
        ASSERT_EQ(Prompts().messageBoxes.size(), c.box ? 1u : 0u) << std::hex << c.firmware;
        if (c.box) {
            EXPECT_EQ(Prompts().messageBoxes[0].text, *c.box);
            EXPECT_EQ(Prompts().messageBoxes[0].caption, "Interface Version");
            EXPECT_EQ(Prompts().messageBoxes[0].icon, MessageBoxIcon::Error);
        }
    }
}

TEST_F(LaunchView, AnUpdateStartsTheControlLibraryOnceTheTrendingDocumentExists)
{
    // Without the trending document nothing is started; a later update tries again.
    services.controlLibraryError = 5;
    Doc().UpdateAllViews(nullptr);
    EXPECT_EQ(services.controlLibraryStarts, 0);
    EXPECT_FALSE(Launch().ControlLibraryStarted());

    // A failing start shows its box once, and is not tried again.
    services.trendingDocument = true;
    Prompts().messageBoxes.clear();
    Doc().UpdateAllViews(nullptr);
    // The second update must not start the library again, so both the start count and the box
    // count stay at one.
    Doc().UpdateAllViews(nullptr);
    EXPECT_EQ(services.controlLibraryStarts, 1);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        "WARNING: An error was encountered while initializing the control library\n\nEnsure the latest version of "
        "OMControls.DLL is installed.\n\nErrorCode : 5");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Problem Initializing Control Library");
    // A failed start leaves the connection without a control library version.
    EXPECT_TRUE(services.connection.GetControlLibVersion().empty());
}

TEST_F(LaunchView, AStartedControlLibraryGivesTheConnectionItsVersionAndTheQueryTellsTheWebView)
{
    services.trendingDocument = true;
    Prompts().messageBoxes.clear();
    Doc().UpdateAllViews(nullptr);
    EXPECT_TRUE(Launch().ControlLibraryStarted());
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    // A successful start hands the library's version string to the connection.
    EXPECT_EQ(services.connection.GetControlLibVersion(), "4.2.0");

    ConnectWithModules(kMatchingFirmware);
    // After connecting, the view posts its hardware message to the web view exactly once.
    EXPECT_EQ(services.webViewMessages, (std::vector<std::uint32_t>{CLaunchView::kWebViewHardwareMessage}));
}

TEST_F(LaunchView, DoubleClicksAndDropsReachThePictureActions)
{
    RecordingPictureActions actions;
    Environment().pictureActions = &actions;
    ConnectWithModules();
    // Point (950, 275) lies on the Erase button, so the double-click reaches the actions as
    // ClearMemory.
    DoubleClick({950, 275});  // the Erase button
    // A module: its node dialog, for its type and bus address, over the view.
    std::vector<std::pair<int, int>> nodeDialogs;
    RecordingWindow driver;
    // The posted message is handled inside the node dialog's modal loop. It records the dialog's
    // module type and address, checks that the view is the parent, and closes the dialog so
    // DoubleClick returns.
    driver.onMessage = [&](Message&) {
        if (CModuleNodeDlg* dialog = Launch().OpenNodeDialog()) {
            nodeDialogs.emplace_back(dialog->ModuleType(), dialog->Address());
            EXPECT_EQ(dialog->Parent(), &Launch());
            dialog->EndDialog(kIdCancel);
        }
        return std::intptr_t{0};
    };
    driver.PostMessage(kUserMessage);
    // Point (970, 600) falls on the analog module's rectangle, whose type is 0.
    DoubleClick({970, 600});
    EXPECT_EQ(nodeDialogs, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(Launch().OpenNodeDialog(), nullptr);
    // Pressing on the logger's data memory and releasing over the PC is taken as DownloadData. The
    // icon ends back at its own place, not at the release point.
    Press({560, 295});  // the logger's data memory, onto the PC
    DragTo({300, 250});
    DragTo({150, 250});
    Release({150, 250});
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"ClearMemory", "DownloadData"}));
    EXPECT_EQ(Find(K::kLoggerData, res::kBitmapMemory)->Position(), Rect::FromPointAndSize({545, 280}, {32, 32}));
}

TEST_F(LaunchView, PictureItemsRunOnlyTheCommandsThatAreEnabled)
{
    // The view itself serves as the picture actions, so picture clicks go through its real command
    // checks.
    Environment().pictureActions = &Launch();
    auto& tool = static_cast<CCtrlTool&>(*Environment().tools.FindTool(tool_kind::kControl));
    // Passwords on and nobody logged in: a download that runs is refused with a box.
    services.connection.SetRightsLoaded(true);
    // Before connecting, Download Data is disabled, so the picture action does nothing and shows
    // no rights box.
    tool.DoPictureAction(View(), K::kLoggerData, 0, nullptr);
    EXPECT_TRUE(Prompts().messageBoxes.empty()) << "not connected: Download Data is disabled";

    EXPECT_FALSE(View().QueryCommand(CLaunchView::kLoggerDiagnosticsCommand).IsEnabled());
    ConnectWithModules();
    // After connecting, the same action runs and is refused, because rights are loaded and nobody
    // is logged in.
    DoubleClick({560, 295});  // the logger's data memory
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Download Data");

    for (const int command :
        {CLaunchView::kDownloadNetCommand, CLaunchView::kLoggerDiagnosticsCommand, CLaunchView::kReflashFirmwareCommand,
            CLaunchView::kViewLoggerStatusCommand, CLaunchView::kEnableLoggingCommand, CLaunchView::kStopLoggingCommand,
            CLaunchView::kSetLoggerTimeCommand, CLaunchView::kResetLoggerCommand, CLaunchView::kClearMemoryCommand,
            CLaunchView::kProductionCommand, CLaunchView::kLoggerConfigurationCommand})
        EXPECT_TRUE(View().QueryCommand(command).IsEnabled()) << command;

    // Probe values from the picture and remote controls from the menu are
    // refused under their own captions, and open nothing.
    Prompts().messageBoxes.clear();
    // Point (596, 226) lies on the probe points. RouteCommand returns true, meaning the command
    // was handled even though it was refused.
    DoubleClick({596, 226});  // the probe points
    EXPECT_TRUE(View().RouteCommand(CLaunchView::kRemoteControlsCommand));
    ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "View Probe Point Values");
    EXPECT_EQ(Prompts().messageBoxes[1].caption, "Access Remote Controls");
    EXPECT_EQ(Launch().ProbeValuesDialog(), nullptr);
    EXPECT_EQ(Launch().RemoteControlsDialog(), nullptr);

    // The program settings are always there, and the PC's last downloaded
    // file opens without a command of its own.
    EXPECT_TRUE(View().RouteCommand(CLaunchView::kProgramSettingsCommand));
    // The program settings dialog is owned by the view. Point (86, 191) lies on the PC's
    // last-download icon, which opens the file directly.
    EXPECT_EQ(services.settingsDialogOwners, std::vector<Window*>{&View()});
    DoubleClick({86, 191});
    EXPECT_EQ(services.lastDownloadOpened, 1);
}

TEST_F(LaunchView, LinkSymbolOpensTheConnectDialogWhichTheQuerysEndCloses)
{
    Environment().pictureActions = &Launch();
    int endCode = -1;
    RecordingWindow duringDialog;
    duringDialog.onMessage = [&](Message&) {
        // Runs inside the connect dialog's loop: a finished hardware query must end the dialog
        // with OK. Abort only closes a dialog that stayed open, so the test cannot hang.
        CConnectDialog* dialog = Launch().OpenConnectDialog();
        if (dialog == nullptr)
            return std::intptr_t{0};
        Launch().OnHardwarePollDone();
        endCode = dialog->IsOpen() ? -1 : dialog->EndCode();
        if (dialog->IsOpen())
            dialog->EndDialog(kIdAbort);
        return std::intptr_t{0};
    };
    duringDialog.PostMessage(kUserMessage);
    // Point (380, 300) is on the RS-232 symbol, the kind the fixture's LastCommType setting
    // selects.
    DoubleClick({380, 300});  // the RS-232 link symbol
    EXPECT_EQ(endCode, kIdOk);
    EXPECT_EQ(Launch().OpenConnectDialog(), nullptr);
    // Exactly one message goes to the main window once the query has ended.
    EXPECT_EQ(services.postedToMain, (std::vector<std::uint32_t>{0x8196}));
}

TEST_F(LaunchView, TimeOutsAndFailedRepliesAreReportedAndTheRunStateForgotten)
{
    struct Case {
        std::uint16_t type;
        const char* text;  // empty: no box
        const char* caption;
    };
    // Each message type maps to its own text. Types 8 and 31 time out silently, and an unknown
    // type shows a generic timeout box with its number.
    const Case cases[] = {
        {4, "Unable to complete login request", "Communication error"},
        {8, "", ""},
        {31, "", ""},
        {96, "Unable to complete data download", "Communication error"},
        {102, "Unable to complete requested command", "Communication error"},
        {103, "Unable to complete requested command", "Communication error"},
        {4064, "*** Timeout ***\n\nMessageType : 4064", "Communication Timeout"},
    };
    for (const Case& c : cases) {
        Prompts().messageBoxes.clear();
        // The run state is set before each timeout so the test can see that it returns to unknown.
        Launch().SetRunState(1);
        App().SendMessage(View().Handle(), kTimeoutMessage, c.type, c.type);
        EXPECT_EQ(Launch().RunState(), CLaunchView::kRunUnknown) << c.type;
        ASSERT_EQ(Prompts().messageBoxes.size(), std::string(c.text).empty() ? 0u : 1u) << c.type;
        if (!std::string(c.text).empty()) {
            EXPECT_EQ(Prompts().messageBoxes[0].text, c.text);
            EXPECT_EQ(Prompts().messageBoxes[0].caption, c.caption);
        }
    }

    // A failed reply whose text is the "%s: " placeholder shows the text
    // the reply's data holds from byte 6.
    Prompts().messageBoxes.clear();
    // The data holds "Busy" from byte 6 with a terminating zero; the text after the placeholder is
    // not shown.
    std::vector<std::uint8_t> data = {0x12, 0x00, 0, 0, 0, 0, 'B', 'u', 's', 'y', 0};
    App().SendMessage(View().Handle(), kReplyMessage, 0, 0,
        std::make_unique<CReplyMessage>(0, 0x12, true, "%S: whatever", std::move(data)));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_NE(Prompts().messageBoxes[0].text.find("Busy"), std::string::npos);
    EXPECT_EQ(Prompts().messageBoxes[0].text.find("whatever"), std::string::npos);
}

TEST_F(LaunchView, TheRunStateReplyDecidesHowTheClockDialogOpensAndARefusalShowsTheLoggersWords)
{
    // Without data nothing follows.
    App().SendMessage(View().Handle(), kReplyMessage, 22, 0,
        std::make_unique<CReplyMessage>(22, 0, false, "", std::vector<std::uint8_t>{}));
    App().ProcessPending();
    EXPECT_TRUE(Prompts().messageBoxes.empty());

    // An enabled logger: the question first; Cancel opens nothing.
    Prompts().messageBoxAnswers = {kIdCancel};
    // Data {1, 0} reports an enabled logger, so the view asks first; the scripted Cancel answer
    // leaves no dialog open.
    App().SendMessage(View().Handle(), kReplyMessage, 22, 0,
        std::make_unique<CReplyMessage>(22, 0, false, "", std::vector<std::uint8_t>{1, 0}));
    App().ProcessPending();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        "The clock time cannot be updated while the logger is enabled\nsince it may disrupt the behavior of program "
        "net timing icons.\n\nClick OK to show the current logger time and clock settings.");
    EXPECT_EQ(Prompts().messageBoxes[0].buttons, MessageBoxButtons::OkCancel);
    EXPECT_EQ(Launch().OpenLoggerDialog(), nullptr);

    // A refusal, whatever its data: the logger's words, then the clock
    // read-only without the question.
    Prompts().messageBoxes.clear();
    bool readOnly = false;
    std::size_t boxesAtOpen = 0;
    RecordingWindow driver;
    // Runs in the clock dialog's loop: it notes whether the dialog is read-only and how many boxes
    // came before it opened, then cancels.
    driver.onMessage = [&](Message&) {
        if (auto* clock = dynamic_cast<CLoggerTimeDlg*>(Launch().OpenLoggerDialog())) {
            readOnly = clock->IsReadOnly();
            boxesAtOpen = Prompts().messageBoxes.size();
            clock->EndDialog(kIdCancel);
        }
        return std::intptr_t{0};
    };
    App().SendMessage(View().Handle(), kReplyMessage, 22, 0,
        std::make_unique<CReplyMessage>(22, 0x12, true, "busy", std::vector<std::uint8_t>{1, 0}));
    driver.PostMessage(kUserMessage);
    App().ProcessPending();
    EXPECT_TRUE(readOnly) << "the clock dialog did not open read-only";
    // The refusal box, formatted from the reply's code and text, was shown before the clock dialog
    // opened, and no question followed it.
    EXPECT_EQ(boxesAtOpen, 1u);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, FormatCommError(0x12, "busy"));
    EXPECT_EQ(Prompts().messageBoxes[0].caption, kCommErrorCaption);
    EXPECT_EQ(Launch().OpenLoggerDialog(), nullptr);
}

TEST_F(LaunchView, StateReplyOfFullLengthSetsTheLoggerStateAndAShortOneNothing)
{
    // Status 0x80800000 is taken as an enabled logger, as the final check shows.
    std::vector<std::uint8_t> block = StateBlock(kMatchingFirmware, 0x80800000);
    block[56] = 1;     // daylight saving
    // Bytes 58 and 59 form a little-endian 0xFF88, which is -120 as a signed 16-bit value.
    block[58] = 0x88;  // -120 minutes
    block[59] = 0xFF;
    block[108] = 64;  // 64 KB, 16 in use
    block[112] = 16;
    // One byte short of full length: the view ignores it entirely, so the status word and run
    // state keep their defaults.
    std::vector<std::uint8_t> shortBlock(block.begin(), block.end() - 1);
    App().SendMessage(
        View().Handle(), kReplyMessage, 0, 0, std::make_unique<CReplyMessage>(0, 0, false, "", std::move(shortBlock)));
    EXPECT_EQ(services.statusWord, 0u);
    EXPECT_EQ(Launch().RunState(), CLaunchView::kRunUnknown);

    App().SendMessage(
        View().Handle(), kReplyMessage, 0, 0, std::make_unique<CReplyMessage>(0, 0, false, "", std::move(block)));
    // The full block fills the shared status, memory size and use (64 and 16 KB), the time zone
    // offset and daylight flag, and the run state.
    EXPECT_EQ(services.statusWord, 0x80800000u);
    EXPECT_EQ(services.memoryKb, 64u);
    EXPECT_EQ(services.memoryUsedKb, 16u);
    EXPECT_EQ(services.timeZone.OffsetMinutes(), -120);
    EXPECT_EQ(services.timeZone.Flags(), 1u);
    EXPECT_EQ(Launch().RunState(), CLaunchView::kRunEnabled);
    EXPECT_TRUE(services.connection.IsLoggerEnabled());
}

TEST_F(LaunchView, DownloadDataIsRefusedWithoutTheRightAndOpensNoDialog)
{
    ConnectWithModules();
    // Rights loaded with nobody logged in means every right is missing, so the command shows the
    // no-rights text under its own caption.
    services.connection.SetRightsLoaded(true);  // passwords on, nobody logged in
    EXPECT_TRUE(View().RouteCommand(CLaunchView::kDownloadDataCommand));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNoRightsText);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Download Data");
    EXPECT_EQ(Launch().OpenDownloadDialog(), nullptr);
}

// The link gone before the window followed: the rights went with it, so
// each command asks for a connection under its own caption and opens nothing.
TEST_F(LaunchView, ACommandRefusedAfterTheLinkIsGoneAsksForAConnection)
{
    ConnectWithModules();
    services.connection.SetRightsLoaded(true);
    // The connection drops after the view connected, so the commands stay enabled but each finds
    // no connection when it runs.
    services.connection.SetConnected(false);
    const std::pair<int, std::string_view> commands[] = {{CLaunchView::kDownloadDataCommand, "Download Data"},
        {CLaunchView::kViewLoggerStatusCommand, "View Logger Status"},
        {CLaunchView::kEnableLoggingCommand, "Enable Logger"}, {CLaunchView::kStopLoggingCommand, "Stop Logger"}};
    for (const auto& [command, caption] : commands) {
        Prompts().messageBoxes.clear();
        EXPECT_TRUE(View().RouteCommand(command));
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << command;
        EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNotConnectedText);
        EXPECT_EQ(Prompts().messageBoxes[0].caption, caption);
        EXPECT_EQ(Launch().OpenLoggerDialog(), nullptr);
    }
    EXPECT_EQ(Launch().OpenDownloadDialog(), nullptr);
    // The enable sequence stays at the step it had after connecting, and no run change is
    // requested.
    EXPECT_EQ(Launch().EnableStep(), 5);
    EXPECT_EQ(Launch().RequestedRunChange(), 0);
}

TEST_F(LaunchView, SecondDownloadWhileTheDialogIsOpenIsRefusedAndTheRetryTimeComesBack)
{
    ConnectWithModules();
    services.connection.SetRightsLoaded(false);  // passwords off: every right
    std::uint32_t retryDuringDialog = 0;
    bool triedAgain = false;
    // Whichever comes first inside the dialog (its own box or the loop)
    // starts a second download; the loop then ends the dialog.
    const auto tryAgain = [&] {
        if (triedAgain || Launch().OpenDownloadDialog() == nullptr)
            return;
        triedAgain = true;
        EXPECT_EQ(CxGetRetryTime(retryDuringDialog), kCxOk);
        Launch().OnDownloadData();
    };
    // Whichever comes first inside the dialog, a message box or the posted message, makes the
    // second attempt; the posted message then cancels the dialog.
    Prompts().whileMessageBoxOpen = tryAgain;
    RecordingWindow driver;
    driver.onMessage = [&](Message&) {
        tryAgain();
        if (auto* dialog = dynamic_cast<CDownloadDlg*>(Launch().OpenDownloadDialog()))
            dialog->EndDialog(kIdCancel);
        return std::intptr_t{0};
    };
    driver.PostMessage(kUserMessage);
    Launch().OnDownloadData();
    Prompts().whileMessageBoxOpen = nullptr;

    EXPECT_TRUE(triedAgain);
    // The download raises the library's retry time to 55000 while its dialog is open and puts it
    // back to 5000 afterwards.
    EXPECT_EQ(retryDuringDialog, 55000u);
    const auto refusal = std::ranges::find_if(
        Prompts().messageBoxes, [](const MessageBoxRequest& box) { return box.text == "Prior transfer not finished"; });
    ASSERT_NE(refusal, Prompts().messageBoxes.end());
    EXPECT_EQ(refusal->caption, "Download Data");
    EXPECT_EQ(Launch().OpenDownloadDialog(), nullptr);
    std::uint32_t retry = 0;
    ASSERT_EQ(CxGetRetryTime(retry), kCxOk);
    EXPECT_EQ(retry, 5000u);
}

TEST_F(LaunchView, ScanCardReportsTheReaderAndShowsTheCardsMemoryOnceItsSessionsAreFound)
{
    test::ScratchFolder card;
    const std::string drive = card.Path().string();
    std::filesystem::create_directories(card.Path() / "Log");
    struct Case {
        std::string drive;
        bool removable;
        bool present;
        bool session;
        std::vector<std::string> boxes;
        bool analysed;
    };
    // The text quotes the actual scratch path, so it is built here instead of being a fixed
    // string.
    const std::string notRemovable = "Drive " + drive
        + " is not a removable drive.\n\nUse the \"File | Corvane Settings\" menu\nitem to select the SD card drive "
          "letter.";
    // Cases in order: no drive set, a drive that is not removable, no card present, a card without
    // a session folder, and a card with one. Only the last case finds sessions.
    const Case cases[] = {
        {"", true, true, true, {"Drive not Specified"}, false},
        {drive, false, true, true, {notRemovable}, false},
        {drive, true, false, true, {"A card is not installed in " + drive}, false},
        {drive, true, true, false, {"SD Card Error"}, false},  // the card manager's box, by its caption
        {drive, true, true, true, {}, true},
    };
    for (const Case& c : cases) {
        services.card.drive = c.drive;
        services.probe.removable = c.removable;
        services.probe.present = c.present;
        // The session folder is removed before each case so that a previous case's folder cannot
        // make the current one succeed.
        std::filesystem::remove_all(card.Path() / "Log" / "5F000000");
        if (c.session)
            std::filesystem::create_directories(card.Path() / "Log" / "5F000000");
        Prompts().messageBoxes.clear();
        EXPECT_TRUE(View().RouteCommand(CLaunchView::kScanCardCommand));

        std::vector<std::string> shown;
        for (const MessageBoxRequest& box : Prompts().messageBoxes)
            shown.push_back(box.caption == "SD Card Error" ? box.caption : box.text);
        EXPECT_EQ(shown, c.boxes) << c.drive << c.removable << c.present << c.session;
        EXPECT_EQ(Launch().IsCardAnalysed(), c.analysed);
        // A card counts as present whenever the drive is set, removable and holds a card, even
        // when no sessions were found.
        EXPECT_EQ(Launch().IsCardPresent(), c.drive == drive && c.removable && c.present);
        CommandState download(CLaunchView::kDownloadCardDataCommand);
        EXPECT_TRUE(View().HandleUpdate(download));
        EXPECT_EQ(download.IsEnabled(), c.analysed);
        EXPECT_EQ(Find(K::kCardData, res::kBitmapMemory) != nullptr, c.analysed);
    }
    // The last case leaves the card's data memory icon at (325, 445).
    EXPECT_EQ(Find(K::kCardData, res::kBitmapMemory)->Position(), Rect::FromPointAndSize({325, 445}, {32, 32}));
}

TEST_F(LaunchView, SessionListAndEraseRepliesReachTheDownloadDialogOnlyWhileItRuns)
{
    // A failed reply carries code 0x12 and the text "Busy"; a successful one carries no code or
    // text. Both have no data.
    const auto reply = [this](std::uint16_t type, bool failed) {
        App().SendMessage(View().Handle(), kReplyMessage, 0, 0,
            std::make_unique<CReplyMessage>(
                type, failed ? 0x12 : 0, failed, failed ? "Busy" : "", std::vector<std::uint8_t>{}));
    };
    const auto timeOut
        = [this](std::uint16_t type) { App().SendMessage(View().Handle(), kTimeoutMessage, type, type); };
    auto dialog = std::make_unique<RecordingDownloadLink>();
    {
        // The scope keeps the link attached only while it lives, which is when OpenDownloadDialog
        // returns it.
        const DownloadDialogLinkScope attached = Launch().AttachDownloadDialog(*dialog);
        EXPECT_EQ(Launch().OpenDownloadDialog(), dialog.get());
        // With moreBlocks set to 1 the first list reply only parses. The second reply, with none
        // left, parses, closes the dialog if it is empty, and sets it idle.
        dialog->moreBlocks = 1;
        reply(96, false);
        dialog->moreBlocks = 0;
        reply(96, false);
        reply(103, false);
        // An erase reply clears the pending erase whether it succeeded or failed; only the failed
        // one also ends the download with cancel.
        reply(103, true);
        // A list timeout sets an idle text and then ends with cancel.
        timeOut(96);
    }
    const std::vector<std::string> expected = {
        "list block",
        "list block",
        "close if empty",
        "idle: Session List Retrieved",
        "erase answered",
        "erase answered",
        "end, cancel",
        "idle: Data DL Timeout",
        "end, cancel",
    };
    EXPECT_EQ(dialog->calls, expected);
    EXPECT_EQ(Launch().OpenDownloadDialog(), nullptr);

    // Replies that arrive after the dialog has gone only report.
    dialog.reset();
    Prompts().messageBoxes.clear();
    reply(96, false);
    reply(103, true);
    // Type 102 times out with the generic command text, and the failed erase uses the text it
    // shows when no dialog is attached.
    timeOut(102);
    ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Error while attempting to clear memory.");
    EXPECT_EQ(Prompts().messageBoxes[1].text, "Unable to complete requested command");
}

TEST_F(LaunchView, SessionListAndEraseRepliesWithoutADownloadDialogOnlyReport)
{
    struct Case {
        std::uint16_t type;
        bool failed;
        const char* text;  // empty: no box
        const char* caption;
    };
    const Case cases[] = {
        {96, false, "", ""},
        {96, true, "Error (0012) while processing request.\n\nBusy", "Communication Error"},
        {103, true, "Error while attempting to clear memory.", "Unable to clear memory"},
        {103, false, "", ""},
    };
    for (const Case& c : cases) {
        Prompts().messageBoxes.clear();
        services.status.messages.clear();
        App().SendMessage(View().Handle(), kReplyMessage, 0, 0,
            std::make_unique<CReplyMessage>(
                c.type, c.failed ? 0x12 : 0, c.failed, c.failed ? "Busy" : "", std::vector<std::uint8_t>{}));
        ASSERT_EQ(Prompts().messageBoxes.size(), std::string(c.text).empty() ? 0u : 1u) << c.type << c.failed;
        if (!std::string(c.text).empty()) {
            EXPECT_EQ(Prompts().messageBoxes[0].text, c.text);
            EXPECT_EQ(Prompts().messageBoxes[0].caption, c.caption);
        }
        // A finished list without a dialog clears the status text.
        if (c.type == 96) {
            // Status messages were cleared before the reply, so the single empty entry is the one
            // the finished list wrote.
            EXPECT_EQ(services.status.messages, (std::vector<std::string>{""})) << c.failed;
        }
    }
}

TEST_F(LaunchView, StatusEnableAndStopNeedTheConnectionAndTheirRights)
{
    const int commands[]
        = {CLaunchView::kViewLoggerStatusCommand, CLaunchView::kEnableLoggingCommand, CLaunchView::kStopLoggingCommand};
    for (const int command : commands)
        EXPECT_FALSE(View().QueryCommand(command).IsEnabled()) << "not connected: " << command;
    ConnectWithModules();
    // Passwords on and nobody logged in: each command is refused under its caption.
    services.connection.SetRightsLoaded(true);
    // Captions are in the same order as commands.
    const char* const captions[] = {"View Logger Status", "Enable Logger", "Stop Logger"};
    for (std::size_t i = 0; i < std::size(commands); ++i) {
        Prompts().messageBoxes.clear();
        EXPECT_TRUE(View().RouteCommand(commands[i]));
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << commands[i];
        EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNoRightsText);
        EXPECT_EQ(Prompts().messageBoxes[0].caption, captions[i]);
        EXPECT_EQ(Launch().OpenLoggerDialog(), nullptr);
    }
    EXPECT_EQ(Launch().EnableStep(), 5);
    EXPECT_EQ(Launch().RequestedRunChange(), 0);
}

TEST_F(LaunchView, EnableAndStopThatTheLibraryRefusesAreReported)
{
    ConnectWithModules();
    services.connection.SetRightsLoaded(false);  // the logger has passwords off
    // The library has no link: the state request is refused at once.
    EXPECT_TRUE(View().RouteCommand(CLaunchView::kEnableLoggingCommand));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Please connect to the logger first");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Problem Enabling Logger");
    EXPECT_EQ(services.status.Last(), "Logger Not Enabled");
    EXPECT_EQ(Launch().EnableStep(), 6);

    // Stop asks first; No sends nothing, Yes sends and reports the refusal.
    Prompts().messageBoxes.clear();
    // Answers are taken in order, one per question box; the No answer leaves no run change
    // requested.
    Prompts().messageBoxAnswers = {kIdNo};
    EXPECT_TRUE(View().RouteCommand(CLaunchView::kStopLoggingCommand));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Stop Logger?");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Stop Logger");
    EXPECT_EQ(Prompts().messageBoxes[0].buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(Launch().RequestedRunChange(), 0);
    Prompts().messageBoxAnswers = {kIdYes};
    EXPECT_TRUE(View().RouteCommand(CLaunchView::kStopLoggingCommand));
    // Three boxes in all: the first question, the second question and the refusal. The request
    // stays recorded as 2 even though the library refused it.
    ASSERT_EQ(Prompts().messageBoxes.size(), 3u);
    EXPECT_EQ(Prompts().messageBoxes[2].text, "Unable to stop Logger");
    EXPECT_EQ(Prompts().messageBoxes[2].caption, "Communication Error");
    EXPECT_EQ(Launch().RequestedRunChange(), 2);
}

TEST_F(LaunchView, RunRepliesCompleteTheRequestedChange)
{
    ConnectWithModules();
    services.connection.SetRightsLoaded(false);  // the logger has passwords off
    struct Case {
        const char* name;
        int requested;  // 2: a stop was asked for
        bool error;
        std::uint16_t code;
        std::vector<std::uint8_t> data;
        const char* status;  // the last status text
        const char* box;     // empty: none
        bool enabled;        // the connection's run state afterwards
    };
    // Type 8 answers a stop request. A successful answer, with data {2, 0}, no data, or code
    // 16673, marks the logger stopped. The two failures name their causes and leave it enabled.
    // Other data {7, 0} changes nothing.
    const Case cases[] = {
        {"stopped", 2, false, 0, {2, 0}, "Logger Stopped", "", false},
        {"stopped without data", 2, false, 0, {}, "Logger Stopped", "", false},
        {"already stopped", 2, false, 16673, {2, 0}, "Logger Stopped", "", false},
        {"card scan", 2, true, 282, {}, "Logger not enabled",
            "Session cannot be started since scan of SD card is in progress.\nPlease wait a few seconds and try again.",
            true},
        {"refused", 2, true, 0x4105, {}, "Logger not enabled", "Error (4105) while processing request.\n\nNo", true},
        {"other data", 2, false, 0, {7, 0}, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.connection.SetLoggerEnabled(true);
        services.status.messages.clear();
        Prompts().messageBoxes.clear();
        // Each case first routes Stop with a Yes answer so that a stop is requested; the question
        // and refusal boxes are then cleared before the reply arrives.
        Prompts().messageBoxAnswers = {kIdYes};
        EXPECT_TRUE(View().RouteCommand(CLaunchView::kStopLoggingCommand));
        Prompts().messageBoxes.clear();
        ASSERT_EQ(Launch().RequestedRunChange(), c.requested);
        App().SendMessage(View().Handle(), kReplyMessage, 0, 0,
            std::make_unique<CReplyMessage>(8, c.code, c.error, c.error ? "No" : "", c.data));
        EXPECT_EQ(services.status.Last(), c.status);
        ASSERT_EQ(Prompts().messageBoxes.size(), *c.box == '\0' ? 0u : 1u);
        if (*c.box != '\0') {
            EXPECT_EQ(Prompts().messageBoxes[0].text, c.box);
        }
        EXPECT_EQ(services.connection.IsLoggerEnabled(), c.enabled);
    }
}

TEST_F(LaunchView, BusyEnableAnswersAreRetriedAfterAPauseAndNotForever)
{
    ConnectWithModules();
    services.connection.SetRightsLoaded(false);  // the logger has passwords off
    // Each busy answer waits a second before the request goes again; the
    // library (without a link) refuses the repeat, which ends the sequence.
    App().SendMessage(View().Handle(), kReplyMessage, 0, 0,
        std::make_unique<CReplyMessage>(8, 0, false, "", std::vector<std::uint8_t>{1, 0}));
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    // One millisecond short of the pause nothing is sent; the final millisecond sends the request,
    // which the unlinked library refuses with a box.
    TestClock().Advance(CLaunchView::kEnableRetryPauseMs - 1);
    App().ProcessPending();
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    TestClock().Advance(1);
    App().ProcessPending();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Problem Enabling Logger");
    EXPECT_EQ(Launch().EnableStep(), 6);

    // Thirty busy answers are retried; the next one gives up.
    Prompts().messageBoxes.clear();
    // Routing Enable again restarts the sequence, so the retries that follow are counted from
    // zero.
    EXPECT_TRUE(View().RouteCommand(CLaunchView::kEnableLoggingCommand));  // refused: no link
    Prompts().messageBoxes.clear();
    // Exactly kMostEnableRetries busy answers are retried silently; the next one exceeds the limit
    // and gives up with a box.
    for (int i = 0; i < CLaunchView::kMostEnableRetries; ++i) {
        App().SendMessage(View().Handle(), kReplyMessage, 0, 0,
            std::make_unique<CReplyMessage>(8, 0, false, "", std::vector<std::uint8_t>{1, 0}));
    }
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    App().SendMessage(View().Handle(), kReplyMessage, 0, 0,
        std::make_unique<CReplyMessage>(8, 0, false, "", std::vector<std::uint8_t>{1, 0}));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Unknown Problem Encountered");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Problem Enabling Logger");
    EXPECT_EQ(services.status.Last(), "Logger Not Enabled");
    // The pause of the last retry that was set is over: nothing goes out.
    TestClock().Advance(CLaunchView::kEnableRetryPauseMs);
    App().ProcessPending();
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u);
}

TEST_F(LaunchView, ClearMemoryNeedsTheConnectionAndItsRightAsksFirstAndReportsARefusedRequest)
{
    EXPECT_FALSE(View().QueryCommand(CLaunchView::kClearMemoryCommand).IsEnabled()) << "not connected";
    ConnectWithModules();
    // Passwords on and nobody logged in: refused under its caption, nothing asked.
    services.connection.SetRightsLoaded(true);
    EXPECT_TRUE(View().RouteCommand(CLaunchView::kClearMemoryCommand));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNoRightsText);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Clear Memory");

    // No sends nothing; Yes sends, and the library (without a link) refuses.
    services.connection.SetRightsLoaded(false);
    Prompts().messageBoxes.clear();
    // Two routes consume one answer each, No then Yes; only the Yes sends a request, and the
    // library's refusal is the third box.
    Prompts().messageBoxAnswers = {kIdNo, kIdYes};
    EXPECT_TRUE(View().RouteCommand(CLaunchView::kClearMemoryCommand));
    EXPECT_TRUE(View().RouteCommand(CLaunchView::kClearMemoryCommand));
    ASSERT_EQ(Prompts().messageBoxes.size(), 3u);
    for (const std::size_t question : {0u, 1u}) {
        EXPECT_EQ(Prompts().messageBoxes[question].text, "Clear all logged data?");
        EXPECT_EQ(Prompts().messageBoxes[question].caption, "Clear Memory");
        EXPECT_EQ(Prompts().messageBoxes[question].buttons, MessageBoxButtons::YesNo);
    }
    EXPECT_EQ(Prompts().messageBoxes[2].text, "Unable to erase data");
    EXPECT_EQ(Prompts().messageBoxes[2].caption, "Communication Error");
    // A refused erase does not leave Clear Memory waiting for an answer.
    EXPECT_FALSE(Launch().ClearMemoryPending());

    // An erase answered without Clear Memory having asked says nothing of it.
    App().SendMessage(View().Handle(), kReplyMessage, 0, 0,
        std::make_unique<CReplyMessage>(102, 0, false, "", std::vector<std::uint8_t>{}));
    for (const std::string& text : services.status.messages)
        EXPECT_NE(text, "Memory Cleared");
}

TEST_F(LaunchView, ConvertXidFileNeedsNoConnectionAndAsksForTheRawFileFirst)
{
    EXPECT_TRUE(View().QueryCommand(CLaunchView::kConvertXidFileCommand).IsEnabled());
    EXPECT_TRUE(View().QueryCommand(CLaunchView::kHelpTopicsCommand).IsEnabled());
    // The raw file is asked for first; cancelling it ends the command.
    EXPECT_TRUE(View().RouteCommand(CLaunchView::kConvertXidFileCommand));
    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    EXPECT_EQ(Prompts().fileDialogs[0].filter, "Raw Data Files (*.xid)|*.xid||");
    EXPECT_EQ(Launch().OpenConvertDialog(), nullptr);
    EXPECT_TRUE(Prompts().messageBoxes.empty());

    EXPECT_TRUE(View().RouteCommand(CLaunchView::kHelpTopicsCommand));
    // Help topics asks for help id 0.
    EXPECT_EQ(Prompts().helpIds, std::vector<std::uint32_t>{0});
}

TEST_F(LaunchView, APlaceholderErrorTextIsTakenFromTheReplysDataOnlyAsFarAsTheDataGoes)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        const char* shown;
    };
    // The shown text starts at byte 6 and stops at a zero byte or at the end of the data. Data
    // that ends at or before byte 6 gives an empty text, and bytes after the zero are ignored.
    const Case cases[] = {
        {"data ends before byte 6", {0x12, 0, 0}, ""},
        {"data ends at byte 6", {0x12, 0, 0, 0, 0, 0}, ""},
        {"text without its end", {0x12, 0, 0, 0, 0, 0, 'F', 'u', 'l', 'l'}, "Full"},
        {"text with its end", {0x12, 0, 0, 0, 0, 0, 'B', 'u', 's', 'y', 0, 'x'}, "Busy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prompts().messageBoxes.clear();
        App().SendMessage(
            View().Handle(), kReplyMessage, 0, 0, std::make_unique<CReplyMessage>(0, 0x12, true, "%s: ", c.data));
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
        // Code 0x12 is shown as four hex digits, "0012".
        EXPECT_EQ(Prompts().messageBoxes[0].text, std::string("Error (0012) while processing request.\n\n") + c.shown);
    }
}

TEST_F(LaunchView, LoggerConfigurationNeedsItsRightRunsUnderALongerRetryTimeAndOkMarksTheWindow)
{
    Environment().pictureActions = &Launch();
    EXPECT_FALSE(View().QueryCommand(CLaunchView::kLoggerConfigurationCommand).IsEnabled()) << "not connected";
    ConnectWithModules();
    // Passwords on and nobody logged in: refused under the command's caption.
    services.connection.SetRightsLoaded(true);
    EXPECT_TRUE(View().RouteCommand(CLaunchView::kLoggerConfigurationCommand));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNoRightsText);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Logger Configuration");
    EXPECT_EQ(Launch().OpenLoggerDialog(), nullptr);

    services.connection.SetRightsLoaded(false);
    struct Case {
        const char* how;
        bool fromPicture;
        int endCode;
        bool modified;
    };
    const Case cases[] = {
        {"menu, OK", false, kIdOk, true},
        {"picture, written but the logger not back", true, kIdAbort, false},
        {"menu, Cancel", false, kIdCancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Doc().SetModified(false);
        std::uint32_t retryDuringDialog = 0;
        bool seen = false;
        RecordingWindow driver;
        // Runs once in the configuration dialog's loop; seen stops a later message from ending the
        // next dialog early.
        driver.onMessage = [&](Message&) {
            auto* dialog = dynamic_cast<CConfigDlgs*>(Launch().OpenLoggerDialog());
            if (dialog != nullptr && !seen) {
                seen = true;
                EXPECT_EQ(CxGetRetryTime(retryDuringDialog), kCxOk);
                dialog->EndDialog(c.endCode);
            }
            return std::intptr_t{0};
        };
        driver.PostMessage(kUserMessage);
        // Point (561, 226) lies on the logger's configuration icon.
        if (c.fromPicture)
            DoubleClick({561, 226});  // the logger's configuration
        else
            EXPECT_TRUE(View().RouteCommand(CLaunchView::kLoggerConfigurationCommand));
        EXPECT_TRUE(seen);
        // The dialog runs with the retry time at 15000, and afterwards it is back to 5000.
        EXPECT_EQ(retryDuringDialog, 15000u) << "three message time-outs";
        std::uint32_t retry = 0;
        ASSERT_EQ(CxGetRetryTime(retry), kCxOk);
        EXPECT_EQ(retry, 5000u);
        EXPECT_EQ(Doc().IsModified(), c.modified);
        EXPECT_EQ(Launch().OpenLoggerDialog(), nullptr);
    }
}

}  // namespace
}  // namespace c_launch_view_test
}  // namespace corvane::test
