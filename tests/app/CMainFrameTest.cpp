/*
 * Tests for CMainFrame, driven through a ShellTest fixture. Each test starts the shell, posts
 * messages or advances the test clock by the frame's timer periods, then pumps the pending queue.
 * Checks cover the recorded message boxes, status-bar panes, toolbars, timers and connection
 * state. Some tests swap shell neighbours made by MakePlaceholderNeighbours before Start: the
 * value cache, the display-controls binding and the USB device path. This lets real-time blocks
 * and link loss be watched from outside. RecordingCache is such a value cache; it writes what it
 * receives into a CacheRecord owned by the test.
 */
#include "AppTestSupport.h"

#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "app/ControlHandlerBinding.h"
#include "app/DataCacheValueCache.h"
#include "app/ProgramSettings.h"
#include "app/ShellMessages.h"
#include "comms/ConnectionKind.h"
#include "comms/MainFrameMessages.h"
#include "comms/RealTimeDataBlock.h"
#include "display/CControlHandler.h"
#include "display/CDataCache.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixMessages.h"
#include "platform/ChildFrame.h"
#include "platform/FrameAutomation.h"
#include "platform/PopupWindow.h"
#include "platform/StatusProgress.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::test {
namespace c_main_frame_test {
namespace {

// A value cache that records what reaches it.
struct CacheRecord {
    // One entry per AddData call: the count passed in.
    std::vector<std::size_t> counts;
    // Byte size of each block, parallel to counts.
    std::vector<std::size_t> sizes;
    // Number of Disable calls.
    int disabled = 0;
};

// Keeps a reference to a record owned by the test, so the record must outlive the frame's use of
// the cache.
class RecordingCache final : public ValueCache {
public:
    explicit RecordingCache(CacheRecord& record) : record_(record) {}
    void AddData(std::size_t count, std::span<const std::uint8_t> block) override
    {
        record_.counts.push_back(count);
        record_.sizes.push_back(block.size());
    }
    void Disable() override { ++record_.disabled; }

private:
    CacheRecord& record_;
};

class CMainFrameTest : public ShellTest {
protected:
    // Valid only after Start has built the main frame.
    CMainFrame& Frame() { return *Shell().MainFrame(); }
    // Asserts the frame accepted the message, then pumps, so its handler has run before the caller
    // checks anything. A failed ASSERT here ends only this helper, not the test.
    void Post(MessageId id, std::uintptr_t wParam, std::intptr_t lParam = 0, std::unique_ptr<Payload> payload = {})
    {
        ASSERT_TRUE(Frame().PostMessage(id, wParam, lParam, std::move(payload)));
        App().ProcessPending();
    }
};

TEST_F(CMainFrameTest, NoticeShowsItsTextUnderTheChosenCaption)
{
    Start();
    struct Case {
        std::uintptr_t selector;
        const char* caption;
    };
    // Selectors 0 to 3 pick their own captions. Selector 7 and kNoticeCaptionWarning both fall to
    // "Warning". Every case uses the warning icon with a beep.
    for (const Case& c : {Case{0, "Save File"}, Case{1, "Open File"}, Case{2, "Uploading"},
             Case{3, "Version Compatibility Warning"}, Case{7, "Warning"}, Case{kNoticeCaptionWarning, "Warning"}}) {
        // Cleared each round so index 0 is this case's box.
        Prompts().messageBoxes.clear();
        Post(kShowNoticeMessage, c.selector, 0, std::make_unique<ValuePayload<std::string>>("file is read-only"));
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << c.caption;
        EXPECT_EQ(Prompts().messageBoxes[0].caption, c.caption);
        EXPECT_EQ(Prompts().messageBoxes[0].text, "file is read-only");
        EXPECT_EQ(Prompts().messageBoxes[0].icon, MessageBoxIcon::Warning);
        EXPECT_TRUE(Prompts().messageBoxes[0].beep);
    }
}

// A box's own loop delivers the notices posted after the first one: they
// open one after another, in the order posted, never on top of each other.
TEST_F(CMainFrameTest, NoticesPostedTogetherAreShownOneAfterAnotherInOrder)
{
    Start();
    int open = 0;
    int mostOpen = 0;
    // Runs while a box is open. The pump inside it is where the later notices arrive. open counts
    // nesting, so mostOpen of 1 means no box opened while another was up.
    Prompts().whileMessageBoxOpen = [&] {
        ++open;
        mostOpen = std::max(mostOpen, open);
        App().ProcessPending();
        --open;
    };
    for (const char* text : {"first", "second", "third"})
        ASSERT_TRUE(Frame().PostMessage(
            kShowNoticeMessage, kNoticeCaptionWarning, 0, std::make_unique<ValuePayload<std::string>>(text)));
    App().ProcessPending();
    // Cleared before the captured locals go out of scope, and so later pumps use no hook.
    Prompts().whileMessageBoxOpen = nullptr;
    ASSERT_EQ(Prompts().messageBoxes.size(), 3u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "first");
    EXPECT_EQ(Prompts().messageBoxes[1].text, "second");
    EXPECT_EQ(Prompts().messageBoxes[2].text, "third");
    EXPECT_EQ(mostOpen, 1);
}

TEST_F(CMainFrameTest, ActivateMessageSwitchesTheToolbar)
{
    Start();
    // The window kind goes in lParam. Program development shows toolbar 1 and hides 0, trending
    // shows 2, and the active document follows.
    Post(kActivateKindMessage, 0, static_cast<std::intptr_t>(WindowKind::ProgramDevelopment));
    EXPECT_TRUE(Frame().GetToolBar(1)->IsShown());
    EXPECT_FALSE(Frame().GetToolBar(0)->IsShown());
    EXPECT_EQ(Frame().ActiveDocument(), Shell().NetDocument());
    Post(kActivateKindMessage, 0, static_cast<std::intptr_t>(WindowKind::Trending));
    EXPECT_TRUE(Frame().GetToolBar(2)->IsShown());
    EXPECT_EQ(Frame().ActiveDocument(), Shell().TrendingDocument());
}

TEST_F(CMainFrameTest, BusyProgressRunsAndGoesAfterTheDestroyMessage)
{
    Start();
    // The first call makes the bar at 0; only the second moves it to 5.
    Frame().SetProgress(5);
    ASSERT_TRUE(Frame().HasProgress());
    EXPECT_EQ(Frame().GetStatusBar()->Progress()->GetPos(), 0);  // the first call only makes the bar
    Frame().SetProgress(5);
    EXPECT_EQ(Frame().GetStatusBar()->Progress()->GetPos(), 5);
    Frame().ShowBusy(true);
    // While busy, each kProgressMs period steps the bar by one: 5 becomes 6.
    TestClock().Advance(CMainFrame::kProgressMs);
    App().ProcessPending();
    EXPECT_EQ(Frame().GetStatusBar()->Progress()->GetPos(), 6);
    Frame().ShowBusy(false);
    // Turning busy off does not remove the bar at once; it goes when the pending queue runs.
    EXPECT_TRUE(Frame().HasProgress());
    App().ProcessPending();
    EXPECT_FALSE(Frame().HasProgress());
}

TEST_F(CMainFrameTest, FailedReplyShowsTheLoggerErrorAndASucceededOneNothing)
{
    Start();
    // A reply not flagged as failed shows nothing.
    Post(kReplyMessage, 5, 0, std::make_unique<CReplyMessage>(5, 0, false, "", std::vector<std::uint8_t>{}));
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    const std::vector<std::uint8_t> data = {0x12, 0x00, 'B', 'a', 'd', 0};
    // A failed reply shows a box whose text includes the text "Bad" carried in the reply data.
    Post(kReplyMessage, 5, 0, std::make_unique<CReplyMessage>(5, 0x12, true, "", data));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_NE(Prompts().messageBoxes[0].text.find("Bad"), std::string::npos);
}

TEST_F(CMainFrameTest, TimeoutTexts)
{
    Start();
    // An ordinary request type (12) gives the generic time-out box and puts "Timeout" in the
    // status pane.
    Post(kTimeoutMessage, 12, 12);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "** TIMEOUT **");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Communication Timeout");
    EXPECT_EQ(Prompts().messageBoxes[0].icon, MessageBoxIcon::Error);
    StatusBar* bar = Frame().GetStatusBar();
    EXPECT_EQ(bar->PaneText(bar->IndexOf(kPaneStatus)), "Timeout");

    // A keep-alive time-out without a connection, or during a reflash, shows nothing.
    Prompts().messageBoxes.clear();
    // A keep-alive time-out while not connected.
    Post(kTimeoutMessage, kPingRequestType, kPingRequestType);
    Shell().Connection().SetConnected(true);
    Shell().Connection().SetReflashing(true);
    // An out-of-band time-out during a reflash is ignored too, and the connection stays up.
    Post(kTimeoutMessage, kOobRequestType, kOobRequestType);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    EXPECT_TRUE(Shell().Connection().IsConnected());

    Shell().Connection().SetReflashing(false);
    // Connected and not reflashing, a keep-alive time-out reports the lost link and disconnects.
    Post(kTimeoutMessage, kPingRequestType, kPingRequestType);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text,
        "** Communication with the Ombrelix has been lost. Please check that the logger is still connected and retry "
        "communication**");
    EXPECT_FALSE(Shell().Connection().IsConnected());
}

TEST_F(CMainFrameTest, ConnectionPaneNamesTheConnection)
{
    Start();
    Shell().Connection().SetConnectionName("Plant room");
    Shell().Connection().SetConnected(true);
    // The pane is refreshed by UpdateCommandUi, not by the connection setters.
    Frame().UpdateCommandUi();
    StatusBar* bar = Frame().GetStatusBar();
    EXPECT_EQ(bar->PaneText(bar->IndexOf(kPaneConnection)), "Connected: Plant room");
}

TEST_F(CMainFrameTest, TheMessagePaneGivesItsTextBackAndTellsNoRunStateWithoutALogger)
{
    Start();
    Shell().Connection().SetConnected(true);
    // The two run-state texts become "Not Connected" without a logger. Other texts, including the
    // empty one, pass through unchanged.
    const struct {
        bool connected;
        std::string_view text;
        std::string_view shown;
    } cases[] = {
        {true, "Logger Enabled", "Logger Enabled"},
        {true, "Logger Stopped", "Logger Stopped"},
        {true, "Uploading web pages", "Uploading web pages"},
        {false, "Logger Enabled", "Not Connected"},
        {false, "Logger Stopped", "Not Connected"},
        {false, "Memory Cleared", "Memory Cleared"},
        {false, "", ""},
    };
    for (const auto& c : cases) {
        Shell().Connection().SetConnected(c.connected);
        Frame().SetStatusMessage(c.text);
        EXPECT_EQ(Frame().StatusMessage(), c.shown) << c.text << (c.connected ? " connected" : " not connected");
    }
}

TEST_F(CMainFrameTest, LostNetworkLinkIsReportedOnceWhileNoRestartIsUnderWay)
{
    Start();
    Shell().Connection().SetConnected(true);  // the library has no link: the poll says lost
    // A dialog restarting the logger switches the check off: nothing is reported.
    Frame().EnableUsbLinkCheck(false);
    // One link-watch period lets the watch run once.
    TestClock().Advance(CMainFrame::kLinkWatchMs);
    App().ProcessPending();
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    EXPECT_TRUE(Shell().Connection().IsConnected());
    Frame().EnableUsbLinkCheck(true);
    Shell().Connection().SetReflashing(true);  // a reflash restarting the logger: nothing either
    TestClock().Advance(CMainFrame::kLinkWatchMs);
    App().ProcessPending();
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    Shell().Connection().SetReflashing(false);
    // With the check on and no reflash, two more periods give one box in total, then the
    // connection drops.
    TestClock().Advance(CMainFrame::kLinkWatchMs);
    App().ProcessPending();
    TestClock().Advance(CMainFrame::kLinkWatchMs);
    App().ProcessPending();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "Network comm with the logger has been lost. Please try to reconnect.");
    EXPECT_FALSE(Shell().Connection().IsConnected());
    // 285 is the same picture the frame shows at start before any connection.
    EXPECT_EQ(Frame().CommStatePicture(), 285);
}

TEST_F(CMainFrameTest, UsbLinkWatchReportsAVanishedPortUnlessTheCheckIsOff)
{
    // "/dev/null" can be opened, so the watch sees the port as present.
    std::filesystem::path device = "/dev/null";  // opens: present
    ShellNeighbours neighbours = MakePlaceholderNeighbours();
    // Captures device by reference, so reassigning it later changes what the watch checks.
    neighbours.usbDevice = [&device] { return device; };
    Start(std::move(neighbours));
    Shell().Connection().SetConnectionKind(ConnectionKind::Usb);
    Shell().Connection().SetConnected(true);
    const auto tick = [this] {
        TestClock().Advance(CMainFrame::kLinkWatchMs);
        App().ProcessPending();
    };
    tick();
    // 286 is the picture shown while connected.
    EXPECT_EQ(Frame().CommStatePicture(), 286);

    // This path does not exist in the scratch folder, so the port looks unplugged.
    device = Scratch() / "ttyACM0";  // unplugged
    Frame().EnableUsbLinkCheck(false);
    tick();
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    EXPECT_TRUE(Shell().Connection().IsConnected());

    Frame().EnableUsbLinkCheck(true);
    tick();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    // USB loss has its own text but shares the time-out caption.
    EXPECT_EQ(Prompts().messageBoxes[0].text, "USB comm with the logger has been lost. Please try to reconnect.");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Communication Timeout");
    EXPECT_FALSE(Shell().Connection().IsConnected());
    EXPECT_EQ(Frame().CommStatePicture(), 285);
}

TEST_F(CMainFrameTest, KeepAlivePingOnlyWhenTheSettingIsOn)
{
    // Off (missing): no keep-alive timer runs.
    Start();
    // KillTimer reports whether the timer was running, so false means no keep-alive timer.
    EXPECT_FALSE(Shell().MainFrame()->KillTimer(kTimerKeepAlive));
    Stop();

    {
        // The setting is written through a separate store over the fixture's settings file, in its
        // own scope, before the next Start reads it.
        SettingsStore store;
        (void)store.Load(Options().settingsFile);
        (void)store.SetValue(kAdminKey, "SendKeepAlivePing", SettingsValue::Dword(1));
    }
    // On: with the link watch stopped, the keep-alive tick alone shows the
    // link's state.
    Start();
    Shell().Connection().SetConnected(true);
    App().ProcessPending();
    // Stopping the link watch leaves the keep-alive tick as the only thing that can change the
    // picture.
    Shell().MainFrame()->KillTimer(kTimerLinkWatch);
    Shell().Connection().SetConnected(false);
    TestClock().Advance(CMainFrame::kKeepAliveMs);
    App().ProcessPending();
    EXPECT_EQ(Frame().CommStatePicture(), 285);
    // True: the keep-alive timer was running.
    EXPECT_TRUE(Shell().MainFrame()->KillTimer(kTimerKeepAlive));
}

TEST_F(CMainFrameTest, TheLinkIsWatchedOnlyWhileConnected)
{
    // Disconnected, nothing is due: no timer wakes the idle program.
    Start();
    EXPECT_EQ(Frame().CommStatePicture(), 285);
    EXPECT_FALSE(Shell().MainFrame()->KillTimer(kTimerLinkWatch));
    Shell().Connection().SetConnected(true);
    // Connecting, then pumping, starts the link-watch timer and switches the picture to 286.
    App().ProcessPending();
    EXPECT_EQ(Frame().CommStatePicture(), 286);
    TestClock().Advance(CMainFrame::kLinkWatchMs);  // the watch runs (the test's library has no link: lost)
    App().ProcessPending();
    EXPECT_FALSE(Shell().Connection().IsConnected());
    EXPECT_EQ(Frame().CommStatePicture(), 285);
    // Once the link is lost, the watch timer has been stopped again.
    EXPECT_FALSE(Shell().MainFrame()->KillTimer(kTimerLinkWatch));
}

TEST_F(CMainFrameTest, RealTimeBlocksReachTheValueCacheWhichIsDisabledAtClose)
{
    CacheRecord record;
    ShellNeighbours neighbours = MakePlaceholderNeighbours();
    neighbours.valueCache = [&record] { return std::make_unique<RecordingCache>(record); };
    Start(std::move(neighbours));
    // A 22-byte stream block, all zero.
    std::vector<std::uint8_t> data(10 + 6 * 2, 0);
    // wParam 2 reaches AddData as the count, with the whole 22-byte block.
    Post(kDataCacheItemMessage, 2, 0, RealTimeDataBlock::FromStreamData(data));
    // Without a payload the message is dropped and nothing more is recorded.
    Post(kDataCacheItemMessage, 2, 0);  // no block: ignored
    EXPECT_EQ(record.counts, std::vector<std::size_t>{2});
    EXPECT_EQ(record.sizes, std::vector<std::size_t>{22});
    // Closing the frame disables the cache exactly once.
    ASSERT_TRUE(Frame().Close());
    EXPECT_EQ(record.disabled, 1);
}

TEST_F(CMainFrameTest, TheProgramsBindingLoadsWithTheFrameAndFeedsTheCache)
{
    ShellNeighbours neighbours = MakePlaceholderNeighbours();
    neighbours.valueCache = [] { return std::make_unique<DataCacheValueCache>(); };
    // Loads the real binding from the library path given at build time.
    neighbours.displayControls = [] { return std::make_unique<ControlHandlerBinding>(CORVANE_OMCONTROLS_LIBRARY); };
    Start(std::move(neighbours));
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    CControlHandler* handler = Shell().Display().ControlHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetLoadStatus(), CControlHandler::kLoaded);
    // The binding loads without a window, so it stays unconnected.
    EXPECT_FALSE(handler->IsConnected()) << "loaded without a window";
    CDataCache* cache = Shell().Display().DataCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->ControlHandler(), handler) << "the cache pushes to the frame's binding";

    cache->Enable();
    std::vector<std::uint8_t> data(10 + 6 * 2, 0);
    // The first byte becomes the cache's stream key.
    data[0] = 7;  // stream id
    Post(kDataCacheItemMessage, 2, 0, RealTimeDataBlock::FromStreamData(data));
    // One block leads to one cached element.
    EXPECT_EQ(cache->ElementCount(), 1U);
    EXPECT_EQ(cache->StreamKey(), 7U);
    ASSERT_TRUE(Frame().Close());
    // Closing disables the cache and empties it.
    EXPECT_TRUE(cache->IsDisabled());
    EXPECT_EQ(cache->ElementCount(), 0U);
}

TEST_F(CMainFrameTest, ABindingWithoutItsLibraryShowsTheLoadBoxOnce)
{
    ShellNeighbours neighbours = MakePlaceholderNeighbours();
    neighbours.displayControls
        = [this] { return std::make_unique<ControlHandlerBinding>((Scratch() / "libomcontrols.so").string()); };
    Start(std::move(neighbours));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1U);
    // rfind from position 0 checks the text starts with this prefix.
    EXPECT_EQ(Prompts().messageBoxes[0].text.rfind("AfxLoadLibrary had an error\n", 0), 0U);
    EXPECT_EQ(Shell().Display().ControlHandler()->GetLoadStatus(), CControlHandler::kNotLoaded);
    // With the binding not loaded, the shell installs no data cache.
    EXPECT_EQ(Shell().Display().DataCache(), nullptr) << "no cache was installed";
}

TEST_F(CMainFrameTest, SplashShowsAtStartAndGoesAfterItsTime)
{
    Start();
    ASSERT_NE(Frame().Splash(), nullptr);
    EXPECT_TRUE(Frame().Splash()->Showing());
    // The splash stays until kShowMilliseconds have passed and the queue has run.
    TestClock().Advance(CSplashWnd::kShowMilliseconds);
    App().ProcessPending();
    EXPECT_FALSE(Frame().Splash()->Showing());
}

// A window elsewhere in the program that counts the presses reaching it.
class PressCounter final : public PopupWindow {
public:
    // Counts every key or mouse press this window receives.
    int presses = 0;

protected:
    void OnMouseDown(const MouseEvent&) override { ++presses; }
    void OnKeyDown(const KeyEvent&) override { ++presses; }
};

TEST_F(CMainFrameTest, SplashGoesAtTheFirstKeyOrClickAnywhereWhichGoesNoFurther)
{
    Start();
    CSplashWnd& splash = *Frame().Splash();
    PressCounter other;
    ASSERT_TRUE(splash.Showing());
    // A right-click on an unrelated window ends the splash, and the click is swallowed before
    // reaching it.
    ASSERT_TRUE(frame_automation::SendMouse(other, frame_automation::MouseAction::Press, MouseButton::Right, {2, 2}));
    EXPECT_FALSE(splash.Showing());
    EXPECT_EQ(other.presses, 0);

    // ShowOver brings the splash back so each dismissal can be checked separately.
    splash.ShowOver(Frame());
    ASSERT_TRUE(frame_automation::SendKey(other, 'A'));
    EXPECT_FALSE(splash.Showing());
    EXPECT_EQ(other.presses, 0);

    splash.ShowOver(Frame());
    // Escape sent to the frame also ends it.
    ASSERT_TRUE(frame_automation::PressKey(Frame(), key_code::kEscape));
    EXPECT_FALSE(splash.Showing());

    // Once the splash has gone, presses reach their windows again.
    ASSERT_TRUE(frame_automation::SendKey(other, 'A'));
    ASSERT_TRUE(frame_automation::SendMouse(other, frame_automation::MouseAction::Press, MouseButton::Left, {2, 2}));
    // Both the key and the click arrive now that no splash is showing.
    EXPECT_EQ(other.presses, 2);
}

TEST_F(CMainFrameTest, DocumentWindowsHaveNoSystemMenu)
{
    Start();
    // Every child frame's style lacks the system menu.
    for (ChildFrame* child : Frame().Children()) {
        EXPECT_FALSE(child->Style().systemMenu);
    }
}

}  // namespace
}  // namespace c_main_frame_test
}  // namespace corvane::test
