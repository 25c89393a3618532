/*
 * Tests the real-time trending view and document through the shared page-designer fixture. The
 * fixture puts stub services into `services` before each test builds a fresh `CTrackDoc` and
 * `CTrackView`: a main-frame poster, retry settings, comms-window services, connection details, a
 * status sink and a data cache. Tests drive the view in three ways: by command ids, by posted
 * reply messages standing in for the logger, and by window messages standing in for the comms
 * window. Every such step is followed by `App().ProcessPending()`, so queued work has run before
 * the checks. The checks then read the recorded message boxes, file dialogs and notices, along
 * with the cache's run state and the view's old-values note and banner.
 */
#include "PageDesignerTestSupport.h"
#include "RecordingStatusSink.h"

#include "base/ByteWriter.h"
#include "base/LoggerTimeZone.h"
#include "comms/CConnectionDetails.h"
#include "comms/CommsSettings.h"
#include "comms/MainFrameMessages.h"
#include "comms/MainFramePoster.h"
#include "display/CDataCache.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixMessages.h"
#include "logger/CCommDialog.h"
#include "netdoc/CNetDoc.h"
#include "netdoc/IconFactory.h"
#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlSettings.h"
#include "pages/CProbePointComparer.h"
#include "pages/CTrackDoc.h"
#include "pages/CTrackView.h"
#include "pages/CommsWindowMessages.h"
#include "pages/OldValuesBanner.h"
#include "pages/PageFileNames.h"
#include "pages/PageXml.h"
#include "platform/CommandState.h"
#include "testsupport/QuietNetDocServices.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace c_track_view_test {
namespace {

// Palette cell handed to Drop so the page holds one control; the file tests only need a page with
// something to save or clear.
constexpr int kThermometerCell = 0;

// Accepts every post and discards it, so CConnectionDetails can be built without a main frame.
struct Poster final : MainFramePoster {
    bool PostToMainFrame(MessageId, std::uintptr_t, std::unique_ptr<Payload>) override { return true; }
};
// Fixed retry time that CConnectionDetails is built with.
struct Retry final : CommsSettings {
    std::uint32_t LoggerRetryTime() const override { return 5000; }
};
// Comms-window services with no control handler or data cache, but a real time zone, so a test can
// read the zone offset a state reply sets through comms.zone.
struct Comms final : CommsWindowServices {
    CControlHandler* ControlHandler() const override { return nullptr; }
    CDataCache* DataCache() const override { return nullptr; }
    StatusSink& Status() override { return status; }
    LoggerTimeZone& TimeZone() override { return zone; }
    RecordingStatusSink status;
    LoggerTimeZone zone;
};

// A state reply: status word at 48, clock at 52, daylight-saving bits at 56,
// zone offset at 58.
std::unique_ptr<CReplyMessage> StateReply(std::size_t size, std::uint32_t status, std::uint32_t clock)
{
    // Zero-filled so unwritten bytes read as zero; the written fields end at 48+4+4+2+2 = 60,
    // hence the guard below, and a smaller reply stays all zeros.
    std::vector<std::uint8_t> data(size, 0);
    if (size >= 60) {
        ByteWriter writer(data);
        (void)writer.Seek(48);
        (void)writer.U32LE(status);
        (void)writer.U32LE(clock);
        (void)writer.U16LE(1);
        (void)writer.U16LE(static_cast<std::uint16_t>(-60));
    }
    // The first argument is the request type the view sees: 0 here, while the test of whole
    // replies uses 70 for another request's reply.
    return CReplyMessage::Make(0, 0, false, {}, data);
}

// A file-dialog answer naming one chosen path, queued into Prompts().fileDialogAnswers before the
// command that opens the dialog.
FileDialogResult Chosen(const std::filesystem::path& path)
{
    FileDialogResult result;
    result.paths.push_back(path.string());
    return result;
}

// Each test gets a new document and view from the two factories below, built over the members
// declared at the end of the class.
class CTrackViewTest : public PageDesignerTest {
protected:
    CTrackViewTest()
    {
        services.cache = &cache;
        services.comms = &comms;
        services.connection = &connection;
        services.status = &status;
        // Ends in "/" because the save test compares the dialog's folder + "/" + fileName with
        // webViewFolder + the file name.
        services.webViewFolder = (Folder() / "pages").string() + "/";
        services.trackCache = (Folder() / "cache").string() + "/";
        // Made up front because the file tests save into and copy within this folder.
        std::filesystem::create_directories(Folder() / "pages");
        makeDocument = [this] { return std::make_unique<CTrackDoc>(services); };
        makeView
            = [this](EditorEnvironment& environment) { return std::make_unique<CTrackView>(environment, services); };
    }

    CTrackView& Track() { return dynamic_cast<CTrackView&>(View()); }
    CTrackDoc& TrackDoc() { return dynamic_cast<CTrackDoc&>(Doc()); }
    // ASSERT_TRUE only leaves this helper, so a test carries on after an unhandled id; the pending
    // queue is drained so boxes and posted work are visible to the next check.
    void Command(int id)
    {
        ASSERT_TRUE(Track().HandleCommand(id)) << id;
        App().ProcessPending();
    }
    // Connected to a logger without passwords: every right.
    void Connected()
    {
        connection.SetConnected(true);
        // Rights not loaded together with the full-access flag is the combination the comment
        // above calls a logger without passwords.
        connection.SetRightsLoaded(false);
        connection.SetFullAccessFlag(true);
    }
    // Connected as a user whose rights were read and who holds none.
    void WithoutRights()
    {
        connection.SetConnected(true);
        connection.SetRightsLoaded(true);
        // Rights loaded but not authenticated: each guarded command is refused.
        connection.SetAuthenticated(false);
    }
    void Post(std::unique_ptr<CReplyMessage> reply)
    {
        // The reply's own request type travels as the message's first parameter, so a reply made
        // for another request reaches the view tagged with that request.
        const std::uint16_t type = reply->RequestType();
        Track().PostMessage(kReplyMessage, type, 0, std::move(reply));
        App().ProcessPending();
    }

    Poster poster;
    Retry retry;
    // Declared after poster and retry because members are built in declaration order and the
    // connection is built from both.
    CConnectionDetails connection{poster, retry};
    RecordingStatusSink status;
    Comms comms;
    CDataCache cache;
};

TEST_F(CTrackViewTest, EachRefusedRightShowsItsCaptionAndStopIsRefusedSilently)
{
    WithoutRights();
    // Both Run commands share one caption; each refusal must raise exactly one box with the
    // no-rights text.
    const std::vector<std::pair<int, std::string_view>> refused{{CTrackView::kRunCommand, "Run Data Stream"},
        {CTrackView::kRunMenuCommand, "Run Data Stream"}, {CTrackView::kScanLoggerCommand, "Refresh Logger Probes"},
        {CTrackView::kRemoteControlsCommand, "Show Remote Controls"}};
    for (const auto& [command, caption] : refused) {
        Prompts().messageBoxes.clear();
        Command(command);
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << command;
        EXPECT_EQ(Prompts().messageBoxes[0].caption, caption);
        EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNoRightsText);
    }
    EXPECT_FALSE(Track().RunRequested());

    // A running cache, so a Stop that was carried out would disable it; the cache still running
    // shows the refusal happened without a box.
    cache.Enable();
    cache.Resume();
    Prompts().messageBoxes.clear();
    Command(CTrackView::kStopCommand);
    EXPECT_TRUE(Prompts().messageBoxes.empty());
    EXPECT_FALSE(cache.IsDisabled()) << "refused silently, the cache runs on";
}

// With the link gone the rights went with it: the refusal asks for a
// connection, under each command's caption, and nothing starts.
TEST_F(CTrackViewTest, ARefusalAfterTheLinkIsGoneAsksForAConnection)
{
    WithoutRights();
    // Rights were loaded, then the link dropped, so the refusal text changes to the not-connected
    // one.
    connection.SetConnected(false);
    const std::pair<int, std::string_view> refused[]{{CTrackView::kRunMenuCommand, "Run Data Stream"},
        {CTrackView::kRemoteControlsCommand, "Show Remote Controls"}};
    for (const auto& [command, caption] : refused) {
        Prompts().messageBoxes.clear();
        Command(command);
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << command;
        EXPECT_EQ(Prompts().messageBoxes[0].caption, caption);
        EXPECT_EQ(Prompts().messageBoxes[0].text, CCommDialog::kNotConnectedText);
    }
    EXPECT_FALSE(Track().RunRequested());
}

TEST_F(CTrackViewTest, OnlyAWholeStateReplyOfAnEnabledLoggerStartsTheRun)
{
    Connected();
    // With the cache stopped, Run only asks the logger's state; the cache is started later by the
    // reply.
    Command(CTrackView::kRunCommand);
    ASSERT_TRUE(Track().RunRequested()) << "a stopped cache asks the logger's state";

    // Too short, another request's reply and a reply without data change nothing.
    Post(StateReply(135, 0x80000000u, 1000));
    // 136 bytes of 0xFF tagged with request type 70 instead of 0.
    Post(CReplyMessage::Make(70, 0, false, {}, std::vector<std::uint8_t>(136, 0xFF)));
    Post(CReplyMessage::Make(0, 0, false, {}, {}));
    EXPECT_TRUE(cache.IsDisabled());
    EXPECT_TRUE(Prompts().messageBoxes.empty());

    // A stopped logger: the box, and the cache stays stopped.
    Post(StateReply(136, 0x00000001u, 1000));
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Logger is not Enabled");
    EXPECT_EQ(Prompts().messageBoxes[0].text, CTrackView::kNotEnabledText);
    EXPECT_TRUE(cache.IsDisabled());
    EXPECT_TRUE(Track().RunRequested());

    // Top bit set: the cache starts unpaused, the clock field becomes LoggerTime and the -60
    // written at offset 58 becomes the zone offset.
    Post(StateReply(136, 0x80000000u, 1'700'000'000u));
    EXPECT_FALSE(cache.IsDisabled());
    EXPECT_FALSE(cache.IsPaused());
    EXPECT_EQ(Track().LoggerTime(), 1'700'000'000u);
    EXPECT_EQ(comms.zone.OffsetMinutes(), -60);
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u);

    // An error reply stops the progress and shows the logger's error.
    Post(CReplyMessage::Make(0, 0x410E, true, "Refused", std::vector<std::uint8_t>{1}));
    EXPECT_EQ(Prompts().messageBoxes.size(), 2u);
}

TEST_F(CTrackViewTest, ARunWhoseLoggerHasNoProbePointsEndsSayingSo)
{
    Connected();
    Command(CTrackView::kRunCommand);
    Post(StateReply(136, 0x80000000u, 1'700'000'000u));
    ASSERT_FALSE(cache.IsDisabled());
    Prompts().messageBoxes.clear();

    // The comms window loaded the logger's point list: empty.
    Track().PostMessage(kPointListLoadedMessage, 0, 0);
    App().ProcessPending();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Run Data Stream");
    EXPECT_EQ(Prompts().messageBoxes[0].text, CTrackView::kNoLoggerPointsText);
    EXPECT_TRUE(cache.IsDisabled()) << "the run ends; Run is no longer shown pressed";

    // A list with points goes on to the values, without a box.
    Command(CTrackView::kRunCommand);
    Post(StateReply(136, 0x80000000u, 1'700'000'000u));
    // Three points: the run continues and no box is added.
    Track().PostMessage(kPointListLoadedMessage, 0, 3);
    App().ProcessPending();
    EXPECT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_FALSE(cache.IsDisabled());
}

// The thermometer is bound to point 31, which the comms window here never lists, so each run names
// it under kMissingPointsHeader.
TEST_F(CTrackViewTest, ValuesOfAnEarlierConnectStayOldAndRunNamesControlsTheLoggerDoesNotList)
{
    // A thermometer bound to point 31.
    omc::ControlProperties properties;
    properties.title = "Tank level";
    properties.probe = {31, "Level", "m", 0, 1};
    const std::vector<PageControlRecord> controls{{"Thermometer", omc::kind::kThermometer, 10, 20, 60, 200,
        omc::WriteControlSettings(omc::kind::kThermometer, properties)}};
    ASSERT_TRUE(TrackDoc().LoadPageXml(BuildPageXml(controls, ControlWindowSettings{}, {})));
    ASSERT_EQ(ControlCount(), 1);
    // One line per control named, ended with CRLF after the control's title.
    const std::string named = std::string(kMissingPointsHeader) + "Tank level\r\n";
    // A whole run: Run command, an enabled state reply, then a point list of the given size.
    const auto run = [&](std::intptr_t loggerPoints) {
        Prompts().messageBoxes.clear();
        Command(CTrackView::kRunCommand);
        Post(StateReply(136, 0x80000000u, 1'700'000'000u));
        Track().PostMessage(kPointListLoadedMessage, 0, loggerPoints);
        App().ProcessPending();
    };
    // Changes the link and broadcasts the live-state hint that makes the view recompute its
    // old-values note.
    const auto connectionChanged = [&](bool connected) {
        connection.SetConnected(connected);
        TrackDoc().UpdateAllViews(nullptr, kLiveStateChangedHint);
    };

    // This test's comms window lists no point of the logger, so the run
    // goes on and names the thermometer as bound to a point not listed.
    Connected();
    run(3);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, named);
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Run Data Stream");
    EXPECT_EQ(Track().OldValuesNote(), "") << "no value reached the page yet";
    // Values polled while connected to the same logger leave no note.
    Track().PostMessage(kValuesPolledMessage);
    App().ProcessPending();
    EXPECT_EQ(Track().OldValuesNote(), "");

    // Another logger: the values stay marked old, also after a Run that
    // ends for want of points, until the connected logger's own are shown.
    connectionChanged(false);
    EXPECT_EQ(Track().OldValuesNote(), "NOTE: Old Values - Logger Not Connected");
    connectionChanged(true);
    EXPECT_EQ(Track().OldValuesNote(), "NOTE: Old Values - From an Earlier Connection");
    ASSERT_NE(Track().Banner(), nullptr);
    EXPECT_TRUE(Track().Banner()->IsShown());
    // A run with no points shows the no-points text and the missing-points list in one box, joined
    // by a blank line, and the old values stay marked.
    run(0);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, std::string(CTrackView::kNoLoggerPointsText) + "\n\n" + named);
    EXPECT_EQ(Track().OldValuesNote(), "NOTE: Old Values - From an Earlier Connection");
    EXPECT_TRUE(Track().Banner()->IsShown());
    EXPECT_EQ(Track().Banner()->Text(), Track().OldValuesNote());

    // A successful run alone does not clear the mark; only the next values poll clears it and
    // hides the banner.
    run(3);
    EXPECT_EQ(Track().OldValuesNote(), "NOTE: Old Values - From an Earlier Connection");
    Track().PostMessage(kValuesPolledMessage);
    App().ProcessPending();
    EXPECT_EQ(Track().OldValuesNote(), "");
    EXPECT_FALSE(Track().Banner()->IsShown());
}

TEST_F(CTrackViewTest, PauseHoldsTheValuesAndRunResumesWithoutAskingTheLogger)
{
    Connected();
    cache.Enable();
    cache.Resume();
    Command(CTrackView::kRunCommand);
    // Run on a cache already running sends no state request.
    EXPECT_FALSE(Track().RunRequested()) << "a running cache is left alone";
    Command(CTrackView::kPauseCommand);
    EXPECT_TRUE(cache.IsPaused());
    // Run after Pause resumes the cache, again without asking the logger.
    Command(CTrackView::kRunCommand);
    EXPECT_FALSE(cache.IsPaused());
    EXPECT_FALSE(Track().RunRequested());

    // The menu form of Stop disables the cache, while the toolbar Stop is refused without rights.
    Command(CTrackView::kStopMenuCommand);
    EXPECT_TRUE(cache.IsDisabled());
}

TEST_F(CTrackViewTest, ToolbarButtonsFollowTheConnectionAndTheCacheWhileMenuItemsStayEnabled)
{
    // Each id must be handled by the update handler; the filled CommandState is returned for the
    // checks.
    const auto state = [&](int id) {
        CommandState command(id);
        EXPECT_TRUE(Track().HandleUpdate(command)) << id;
        return command;
    };
    // Toolbar buttons are disabled while nothing is connected; the menu items in the next loop
    // stay enabled.
    for (const int id : {CTrackView::kRunCommand, CTrackView::kPauseCommand, CTrackView::kStopCommand,
             CTrackView::kScanLoggerCommand, CTrackView::kRemoteControlsCommand})
        EXPECT_FALSE(state(id).IsEnabled()) << id;
    for (const int id : {CTrackView::kRunMenuCommand, CTrackView::kPauseMenuCommand, CTrackView::kStopMenuCommand,
             CTrackView::kScanLoggerMenuCommand, CTrackView::kScanNetCommand})
        EXPECT_TRUE(state(id).IsEnabled()) << id;
    Connected();
    EXPECT_TRUE(state(CTrackView::kRemoteControlsCommand).IsEnabled());
    // A connected view with a stopped cache shows Stop pressed; Run takes the check once the cache
    // runs.
    EXPECT_TRUE(state(CTrackView::kStopCommand).IsChecked());
    cache.Enable();
    cache.Resume();
    EXPECT_TRUE(state(CTrackView::kRunCommand).IsChecked());
    EXPECT_FALSE(state(CTrackView::kStopCommand).IsChecked());
    Track().SetLocked(true);
    EXPECT_TRUE(state(CTrackView::kLockCommand).IsChecked());
}

TEST_F(CTrackViewTest, ATimeOutShowsItsBoxAndStatusText)
{
    // Both parameters are 0; the box and the status line both report the timeout.
    Track().PostMessage(kTimeoutMessage, 0, 0);
    App().ProcessPending();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "** TIMEOUT **");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Real Time Trending");
    EXPECT_EQ(status.Last(), "Timeout");
}

TEST_F(CTrackViewTest, ScanningTheNetSaysWhyItFoundNothing)
{
    // Without a net the scan returns -1 and explains why in a box.
    EXPECT_EQ(Track().ScanNetForTags(true), -1);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "There is no active net in Corvane");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Loading Net Probe Points");

    testsupport::QuietNetDocServices netServices(Folder());
    IconFactory factory;
    CNetDoc net(netServices, factory);
    services.net = &net;
    // Set non-zero so the 0 checked after the scan shows an empty scan resets the cache's element
    // capacity.
    cache.SetElementCapacity(40);
    Command(CTrackView::kScanNetMenuCommand);
    ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
    EXPECT_EQ(Prompts().messageBoxes[1].text,
        "The open net has no data tags linked to a source, so there are no probe points to load.");
    EXPECT_EQ(Prompts().messageBoxes[1].caption, "Loading Net Probe Points");
    EXPECT_EQ(cache.ElementCapacity(), 0);
    // Passing false keeps the scan quiet: 0 is returned and no box is added.
    EXPECT_EQ(Track().ScanNetForTags(false), 0);
    EXPECT_EQ(Prompts().messageBoxes.size(), 2u) << "quiet without the message";
}

TEST_F(CTrackViewTest, ScanningTheLoggerSaysHowItEnded)
{
    // Not connected: said at once, nothing asked of the comms window.
    Command(CTrackView::kScanLoggerMenuCommand);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "No logger is connected, so there are no data tags to read.");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Refresh Logger Probes");

    // The comms window's answers, as it posts them.
    struct Case {
        // Sent as the message's first parameter; detail is the second: a point count, or a
        // PointScanFailure value.
        std::uintptr_t outcome;
        std::intptr_t detail;
        std::string text;
    };
    const Case cases[] = {
        {kPointScanFound, 3, "3 data tags of the logger can now be chosen as probe points."},
        {kPointScanFound, 0, std::string(CTrackView::kNoLoggerPointsText)},
        {kPointScanFailed, static_cast<std::intptr_t>(PointScanFailure::NoAnswer),
            "No data tags were read from the logger: the logger did not answer in time."},
    };
    for (const Case& c : cases) {
        Prompts().messageBoxes.clear();
        Track().PostMessage(kPointListLoadedMessage, c.outcome, c.detail);
        App().ProcessPending();
        ASSERT_EQ(Prompts().messageBoxes.size(), 1u) << c.text;
        EXPECT_EQ(Prompts().messageBoxes[0].text, c.text);
        EXPECT_EQ(Prompts().messageBoxes[0].caption, "Refresh Logger Probes");
    }
    EXPECT_FALSE(Track().RunRequested());
}

TEST_F(CTrackViewTest, OpensProbeFilesByTheirExtension)
{
    Drop(kThermometerCell, {40, 50});
    // Saved and then marked unmodified so that New clears the page without asking to save it.
    ASSERT_TRUE(TrackDoc().SaveProbePage(Folder() / "pages" / "plant.xml"));
    TrackDoc().SetModified(false);
    // Copies with no extension, an upper-case extension and a .txt extension, to check which ones
    // the view opens.
    std::filesystem::copy_file(Folder() / "pages" / "plant.xml", Folder() / "pages" / "bare");
    std::filesystem::copy_file(Folder() / "pages" / "plant.xml", Folder() / "pages" / "upper.XML");
    std::filesystem::copy_file(Folder() / "pages" / "plant.xml", Folder() / "pages" / "page.txt");
    Command(CTrackView::kNewCommand);
    ASSERT_EQ(ControlCount(), 0);

    struct Case {
        std::string name;
        bool opened;
    };
    for (const Case& c : {Case{"bare", true}, Case{"upper.XML", true}, Case{"page.txt", false}}) {
        SCOPED_TRACE(c.name);
        services.notices.clear();
        // Queued before the command so the file dialog takes this answer.
        Prompts().fileDialogAnswers.push_back(Chosen(Folder() / "pages" / c.name));
        Command(CTrackView::kOpenToolbarCommand);
        ASSERT_FALSE(Prompts().fileDialogs.empty());
        EXPECT_EQ(Prompts().fileDialogs.back().filter, "Probe Files (*.xml)|*.xml||");
        EXPECT_EQ(ControlCount(), c.opened ? 1 : 0);
        if (!c.opened) {
            ASSERT_EQ(services.notices.size(), 1u);
            EXPECT_EQ(services.notices[0].first,
                "*.txt file cannot be opened for RTT as *.xml\n\n" + (Folder() / "pages" / c.name).string());
            EXPECT_EQ(services.notices[0].second, PageServices::kNoticeError);
        } else {
            EXPECT_EQ(TrackDoc().Title(), c.name);
        }
        // Clears the page so the next case starts from zero controls.
        Command(CTrackView::kNewCommand);
    }
}

TEST_F(CTrackViewTest, OpeningOverAChangedPageAsksFirstAndCancelKeepsIt)
{
    Drop(kThermometerCell, {40, 50});
    ASSERT_TRUE(TrackDoc().IsModified());
    // Cancel: no file is asked for and the page stays as it is.
    Prompts().messageBoxAnswers = {kIdCancel};
    const std::size_t dialogs = Prompts().fileDialogs.size();
    Command(CTrackView::kOpenCommand);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].buttons, MessageBoxButtons::YesNoCancel);
    EXPECT_EQ(Prompts().fileDialogs.size(), dialogs);
    EXPECT_EQ(ControlCount(), 1);
    EXPECT_TRUE(TrackDoc().IsModified());
    // Don't Save: the file dialog comes, and its Cancel still keeps the page.
    Prompts().messageBoxAnswers = {kIdNo};
    Command(CTrackView::kOpenCommand);
    EXPECT_EQ(Prompts().fileDialogs.size(), dialogs + 1);
    EXPECT_EQ(ControlCount(), 1);
}

TEST_F(CTrackViewTest, AnUntitledPageAlwaysAsksAndASavedOneSavesInPlace)
{
    Drop(kThermometerCell, {40, 50});
    ASSERT_EQ(TrackDoc().Title(), "Real-Time Trending");

    // Cancelled: nothing written, still untitled.
    Prompts().fileDialogAnswers.push_back(std::nullopt);
    Command(CTrackView::kSaveCommand);
    ASSERT_EQ(Prompts().fileDialogs.size(), 1u);
    EXPECT_FALSE(Prompts().fileDialogs[0].open);
    // An untitled page is offered its title plus .xml in webViewFolder.
    EXPECT_EQ(Prompts().fileDialogs[0].folder + "/" + Prompts().fileDialogs[0].fileName,
        services.webViewFolder + "Real-Time Trending.xml");
    EXPECT_TRUE(TrackDoc().IsModified());

    const std::filesystem::path page = Folder() / "elsewhere" / "boiler.xml";
    std::filesystem::create_directories(page.parent_path());
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    Command(CTrackView::kSaveCommand);
    ASSERT_TRUE(std::filesystem::exists(page));
    EXPECT_EQ(TrackDoc().Title(), "boiler.xml");
    EXPECT_FALSE(TrackDoc().IsModified());
    // A save through the dialog also moves pageFolder and adds the file to the recent list.
    EXPECT_EQ(services.pageFolder, page.parent_path());
    ASSERT_FALSE(services.recent.empty());
    EXPECT_EQ(services.recent.back(), page);

    // Saved in the probe-file folder under its title, without asking.
    services.webViewFolder = page.parent_path().string() + "/";
    std::filesystem::remove(page);
    Command(CTrackView::kSaveCommand);
    EXPECT_EQ(Prompts().fileDialogs.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(page));

    // A title in any case beginning "Real-Time" counts as untitled.
    TrackDoc().SetTitle("REAL-TIME copy");
    Prompts().fileDialogAnswers.push_back(std::nullopt);
    Command(CTrackView::kSaveCommand);
    ASSERT_EQ(Prompts().fileDialogs.size(), 3u);
    EXPECT_EQ(Prompts().fileDialogs[2].fileName, "REAL-TIME copy.xml");
}

TEST_F(CTrackViewTest, AFailedSaveShowsItsBox)
{
    Drop(kThermometerCell, {40, 50});
    // The "missing" folder is never created, so writing the page fails and the page stays
    // modified.
    const std::filesystem::path page = Folder() / "missing" / "page.xml";
    Prompts().fileDialogAnswers.push_back(Chosen(page));
    Command(CTrackView::kSaveAsCommand);
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes[0].text, "WebPage File " + page.string() + " Could Not be Saved");
    EXPECT_EQ(Prompts().messageBoxes[0].caption, "Real-Time Trending");
    EXPECT_TRUE(TrackDoc().IsModified());
}

TEST_F(CTrackViewTest, ActivationForcesTheTrendingPageSize)
{
    TrackDoc().SetPageWidth(800);
    TrackDoc().SetPageHeight(600);
    // Activating the view sets the page to kPageSide on both sides whatever it was, and sets the
    // picture folder to trackCache.
    Track().OnActivateView(true, &Track(), nullptr);
    EXPECT_EQ(TrackDoc().GetPageWidth(), CTrackView::kPageSide);
    EXPECT_EQ(TrackDoc().GetPageHeight(), CTrackView::kPageSide);
    EXPECT_EQ(TrackDoc().GetPageFolder(), services.trackCache) << "a new page's pictures come from the cache";
}

}  // namespace
}  // namespace c_track_view_test
}  // namespace corvane::test
