#include "pages/CCommsWindow.h"

#include "FakeOmcLibraryAccess.h"
#include "PlatformTestSupport.h"
#include "RecordingStatusSink.h"
#include "ScratchFolder.h"
#include "ShiftableSteadyClock.h"

#include "base/Cp1252.h"
#include "base/LoggerTimeZone.h"
#include "base/NoticeSink.h"
#include "display/CControlHandler.h"
#include "display/CDataCache.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixLibrary.h"
#include "halvix/HalvixMessages.h"
#include "halvix/MessagePoster.h"
#include "loggersim/LoggerStateFile.h"
#include "loggersim/NetImageFile.h"
#include "loggersim/ProbeTagReadings.h"
#include "loggersim/SimulatedLogger.h"
#include "loggersim/WebStoreRequests.h"
#include "pages/CControlHandlingDoc.h"
#include "pages/CWebFileImage.h"
#include "pages/CommsWindowMessages.h"
#include "pages/CommsWindowServices.h"
#include "shell/LoggerFileNames.h"
#include "tests/loggersim/RemoteIconNet.h"
#include "tests/pages/PageDesignerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace corvane {
namespace comms_window_test {
namespace {

using test::NetDataTag;
using S = StreamKeepAlive;

// Six probe tags: two parts of the simulator's point list and values.
const std::vector<NetDataTag> kTags{{21, "Level", 2}, {22, "Flow", 1}, {23, "Count", 0x0800},
    {24, "Pump", 0, true, true}, {25, "Temp", 2}, {26, "Speed", 2}};
const std::vector<std::uint32_t> kProbeList{21, 22, 23, 24, 25, 26};

struct CommsServices final : CommsWindowServices {
    CControlHandler* handler = nullptr;
    CDataCache* cache = nullptr;
    test::RecordingStatusSink status;
    LoggerTimeZone zone;
    std::vector<std::string> traces;
    CControlHandlingDoc* page = nullptr;
    std::filesystem::path netCache;
    // Page file names and the web icons they belong to.
    std::map<std::string, WebIconOfPageFile, std::less<>> webIconPages;
    std::vector<std::string> notices;

    CControlHandler* ControlHandler() const override { return handler; }
    CDataCache* DataCache() const override { return cache; }
    StatusSink& Status() override { return status; }
    LoggerTimeZone& TimeZone() override { return zone; }
    void Trace(std::string_view line) override { traces.emplace_back(line); }
    CControlHandlingDoc* ServedPageDocument() override { return page; }
    std::filesystem::path NetCacheFolder() override { return netCache; }
    std::optional<WebIconOfPageFile> WebIconOfPage(std::string_view fileName) override
    {
        const auto found = webIconPages.find(fileName);
        return found == webIconPages.end() ? std::nullopt : std::optional(found->second);
    }
    void PostNotice(std::string text) override { notices.push_back(std::move(text)); }
};

// Made before the application, which takes the clock.
struct ClockOwner {
    std::unique_ptr<test::ShiftableSteadyClock> made = std::make_unique<test::ShiftableSteadyClock>();
    test::ShiftableSteadyClock* clock = made.get();
};

class CommsWindowTest : private ClockOwner, public test::PlatformTest {
protected:
    CommsWindowTest() : PlatformTest(std::move(made))
    {
        library_ = std::make_unique<HalvixLibrary>(MakeApplicationPoster(App()));
        installation_ = std::make_unique<HalvixInstallation>(*library_);
        EXPECT_EQ(CxInitHalvixLib(), kCxOk);
        fake_ = &test::FreshFakeOmcState();
        EXPECT_EQ(handler.LoadControlLibrary(), CControlHandler::kLoaded);
        cache.SetControlHandler(&handler);
        cache.Enable();
        cache.Resume();
        services.handler = &handler;
        services.cache = &cache;
        services.page = &page;
        services.netCache = netCache;
        window = std::make_unique<CCommsWindow>(services);
    }
    ~CommsWindowTest() override
    {
        window.reset();
        CxLoggerConnect(0);
        installation_.reset();
        library_.reset();
        if (logger_)
            logger_->Stop();
    }

    // A running logger with the six tags' net, linked over TCP.
    void StartLogger(const std::vector<SimFault>& faults = {}, std::uint32_t retryMs = 400)
    {
        ASSERT_TRUE(LoggerStarted(faults, retryMs));
    }
    // The same; false, with what failed reported, when the logger could not
    // be started or linked to.
    bool LoggerStarted(const std::vector<SimFault>& faults = {}, std::uint32_t retryMs = 400)
    {
        LoggerState state = LoggerState::Fresh();
        state.running = true;
        const auto folder = scratch_.Path() / "logger";
        std::filesystem::create_directories(folder);
        if (SaveLoggerState(folder, state))
            return Failed("the logger's state was not saved");
        if (!storeFiles.empty() && !SaveWebStore(folder, StoreImage()))
            return Failed("the logger's web store was not saved");
        const auto net = test::MakeRemoteIconNet({}, kTags, kProbeList);
        if (SaveNetImage(folder, net))
            return Failed("the logger's net was not saved");
        SimulatorOptions options;
        options.stateFolder = folder;
        logger_ = std::make_unique<SimulatedLogger>(options);
        if (!logger_->Start())
            return Failed("the logger did not start: " + logger_->StartError());
        for (const SimFault& fault : faults)
            logger_->InjectFault(fault);
        if (CxSetRetryTime(retryMs) != kCxOk || CxSetMaxRetries(0) != kCxOk
            || CxSetNetworkServer("127.0.0.1", logger_->Port()) != kCxOk
            || CxSetCommunicationType(kCommTypeNetwork) != kCxOk)
            return Failed("the link was not set up");
        if (CxLoggerConnect(1) != kCxOk)
            return Failed("the logger was not reached: " + library_->LastLinkError());
        streamId_ = ProbeStreamId(net);
        return true;
    }
    static bool Failed(const std::string& what)
    {
        ADD_FAILURE() << what;
        return false;
    }
    // A table's row starts afresh, whatever the row before left: a new
    // window, the row before's logger stopped.
    void StartRowAfresh()
    {
        window = std::make_unique<CCommsWindow>(services);
        CxLoggerConnect(0);
        if (logger_)
            logger_->Stop();
        logger_.reset();
    }

    // Dispatches what arrives until done() holds; false after a bound that
    // only keeps a broken build from hanging (no timing is asserted).
    bool RunUntil(const std::function<bool()>& done)
    {
        for (int round = 0; round < 1000; ++round) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            App().ProcessPending();
        }
        return done();
    }
    // Ticks the window's timer and dispatches what arrives until done()
    // holds, within the same bound as RunUntil.
    bool TickUntil(const std::function<bool()>& done)
    {
        for (int round = 0; round < 1000; ++round) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Tick(1);
        }
        return done();
    }
    // The web store image the logger starts with: storeFiles, as pictures.
    std::vector<std::uint8_t> StoreImage()
    {
        struct : NoticeSink {
            void ShowNotice(std::string_view text, std::string_view, NoticeStyle) override { ADD_FAILURE() << text; }
        } notices;
        CWebFileImage image(scratch_.Path(), notices);
        EXPECT_EQ(image.Open(), 1);
        for (const auto& [name, bytes] : storeFiles)
            EXPECT_EQ(image.AddFile(bytes, name, false), 1);
        image.Finish();
        std::ifstream in(image.ImagePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::intptr_t Queue(std::string_view path)
    {
        std::array<char, kPagePathSize> text{};
        std::memcpy(text.data(), path.data(), std::min(path.size(), text.size() - 1));
        return Send(kCommsQueueDownloadMessage, 0, std::make_unique<PagePathPayload>(text));
    }
    std::uint32_t RetryTime() const
    {
        std::uint32_t milliseconds = 0;
        EXPECT_EQ(CxGetRetryTime(milliseconds), kCxOk);
        return milliseconds;
    }
    bool Idle() const
    {
        return !window->DownloadActive() && window->CurrentDownload().empty() && window->QueuedDownloads().empty();
    }
    // Ticks of the window's 20 ms timer.
    void Tick(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock->Shift(CCommsWindow::kTickMs);
            App().ProcessPending();
        }
    }
    std::intptr_t Send(MessageId id, std::intptr_t lParam = 0, std::unique_ptr<Payload> payload = {})
    {
        return App().SendMessage(window->Handle(), id, 0, lParam, std::move(payload));
    }
    bool Received(const test::RecordingWindow& target, MessageId id) const
    {
        return std::ranges::any_of(target.received, [id](const auto& r) { return r.id == id; });
    }
    std::vector<std::string> Calls(std::string_view prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : fake_->calls)
            if (call.starts_with(prefix))
                found.push_back(call);
        return found;
    }
    void LoadPoints()
    {
        views.received.clear();
        Send(kCommsLoadPointsMessage, static_cast<std::intptr_t>(views.Handle().value));
        ASSERT_TRUE(window->LoadingPoints());
        ASSERT_TRUE(RunUntil([&] { return Received(views, kPointListLoadedMessage); }));
        ASSERT_FALSE(window->LoadingPoints());
    }
    std::intptr_t Poll(std::uint32_t timeStamp)
    {
        return Send(
            kCommsPollMessage, 0, std::make_unique<ValuesRequestPayload>(ValuesRequest{timeStamp, views.Handle()}));
    }
    // A reply as the communications library posts it.
    void Reply(std::uint16_t type, std::vector<std::uint8_t> data, bool error = false)
    {
        App().SendMessage(window->Handle(), kReplyMessage, type, 0,
            std::make_unique<CReplyMessage>(type, 0, error, std::string(), std::move(data)));
    }

    CommsServices services;
    CControlHandler handler{test::FakeOmcPath()};
    CDataCache cache{[](std::uint32_t) {}};
    test::RecordingWindow views;
    std::unique_ptr<CCommsWindow> window;
    std::unique_ptr<HalvixLibrary> library_;
    std::unique_ptr<HalvixInstallation> installation_;
    std::unique_ptr<SimulatedLogger> logger_;
    std::uint32_t streamId_ = 0;
    test::FakeOmcState* fake_ = nullptr;

    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> storeFiles;
    test::FakePageServices pageServices;
    CControlHandlingDoc page{pageServices};

private:
    test::ScratchFolder scratch_;

protected:
    const std::filesystem::path netCache = scratch_.Path() / "temp" / "NetCache";
};

TEST_F(CommsWindowTest, PointListInPartsReachesTheBindingAndSizesTheCache)
{
    StartLogger();
    LoadPoints();
    // Two parts of the list, every point in the Probe icon's order.
    EXPECT_EQ(std::ranges::count(logger_->RequestTypes(), kRequestRttId), 2);
    ASSERT_EQ(window->Points().size(), kTags.size());
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        EXPECT_EQ(window->Points()[i].probeNumber, kTags[i].id);
        EXPECT_EQ(window->Points()[i].name, kTags[i].name);
    }
    EXPECT_EQ(window->Points()[3].dataType, kProbeBoolean);
    const auto added = Calls("AddProbePoint");
    ASSERT_EQ(added.size(), kTags.size());
    EXPECT_EQ(added.front().rfind("AddProbePoint Level ", 0), 0u);
    // The library's data types: a real point a float, an on/off one a flag.
    EXPECT_TRUE(added[0].ends_with(" 21 0 0")) << added[0];
    EXPECT_TRUE(added[1].ends_with(" 22 0 0")) << added[1];
    EXPECT_TRUE(added[2].ends_with(" 23 1 0")) << added[2];
    EXPECT_TRUE(added[3].ends_with(" 24 2 0")) << added[3];
    EXPECT_EQ(handler.GetProbePointCount(), 6);
    // A second load starts from an empty list.
    LoadPoints();
    EXPECT_EQ(window->Points().size(), kTags.size());
    EXPECT_EQ(handler.GetProbePointCount(), 6);

    // The poll's values fill elements of the capacity the list set.
    ASSERT_EQ(Poll(5000), kPollStarted);
    ASSERT_TRUE(RunUntil([&] { return Received(views, kValuesPolledMessage); }));
    EXPECT_FALSE(window->ValuesBusy());
    ASSERT_EQ(cache.ElementCount(), 1u);
    EXPECT_EQ(cache.LatestSeconds(), 5000u);
    const CTimestampElement& element = cache.Element(0);
    EXPECT_EQ(element.Capacity(), 6);
    ASSERT_EQ(element.Entries().size(), kTags.size());
    for (std::size_t i = 0; i < kTags.size(); ++i)
        EXPECT_EQ(element.Entries()[i].probe, kTags[i].id);
    const float pump = element.Entries()[3].value;
    EXPECT_TRUE(pump == 0.0f || pump == 1.0f) << pump;
}

TEST_F(CommsWindowTest, PollRefusalsComeInTheirOrder)
{
    // No link: the request is not queued.
    EXPECT_EQ(Poll(1), kPollNotQueued);
    StartLogger();
    services.handler = nullptr;
    EXPECT_EQ(Poll(1), kPollNoBinding);
    services.handler = &handler;
    EXPECT_EQ(Poll(1), kPollNoPointList);
    LoadPoints();
    // A binding other than the one the list went to is no list.
    CControlHandler other{test::FakeOmcPath()};
    services.handler = &other;
    EXPECT_EQ(Poll(1), kPollNoPointList);
    services.handler = &handler;
    // The refused polls' requests went out; their answers find no poll.
    ASSERT_TRUE(RunUntil([&] { return (CxGetCommsStatus() & kCommsBusy) == 0; }));
    App().ProcessPending();
    EXPECT_EQ(cache.ElementCount(), 0u);
    EXPECT_EQ(Poll(1), kPollStarted);
    EXPECT_EQ(Poll(2), kPollBusy);
    ASSERT_TRUE(RunUntil([&] { return Received(views, kValuesPolledMessage); }));
    ASSERT_EQ(cache.ElementCount(), 1u);
    EXPECT_EQ(cache.LatestSeconds(), 1u);
}

TEST_F(CommsWindowTest, KeepAliveRequestsTheStreamAndAsksAgainWhenUnanswered)
{
    StartLogger({{SimFault::Kind::NoReply, kRequestRtStreamReq, 0, 0, {}, 1}});
    Send(kCommsStartMessage);
    Tick(3);
    EXPECT_EQ(window->KeepAlive().State(), S::kIdle);
    EXPECT_FALSE(window->TickRunning()) << "nothing to do: no tick wakes the program";
    Send(kCommsStreamMessage);
    EXPECT_TRUE(window->TickRunning());
    Tick(1);
    EXPECT_EQ(window->KeepAlive().State(), S::kRequested);
    // The first request goes unanswered: its time-out is shown.
    ASSERT_TRUE(RunUntil([&] { return services.status.Last() == "Timeout"; }));
    // 500 ticks without an answer: asked again (the exact count is the
    // state machine's own test; real time adds ticks here).
    Tick(S::kRequestTicks + 1);
    ASSERT_TRUE(RunUntil([&] { return window->KeepAlive().State() == S::kStreaming; }));
    EXPECT_EQ(std::ranges::count(logger_->RequestTypes(), kRequestRtStreamReq), 2);
    // The link goes: the stream is lost, then forgotten.
    ASSERT_EQ(CxLoggerConnect(0), kCxOk);
    Tick(1);
    EXPECT_EQ(window->KeepAlive().State(), S::kLost);
    Tick(1);
    EXPECT_EQ(window->KeepAlive().State(), S::kIdle);
    EXPECT_FALSE(window->TickRunning()) << "the stream forgotten, the tick stops";
}

TEST_F(CommsWindowTest, StreamBlocksGoToTheCacheAndShortOnesAreRefused)
{
    std::vector<std::uint8_t> block(10 + 6 * 2, 0);
    block[0] = 1;
    block[4] = 100;
    block[10] = 21;
    block[16] = 22;
    Send(kCommsRealTimeMessage, 0, std::make_unique<CReplyMessage>(71, 0, false, std::string(), block));
    ASSERT_EQ(cache.ElementCount(), 1u);
    EXPECT_EQ(cache.Element(0).Entries().size(), 2u);
    // Shorter than the header: nothing; a part item is left out.
    for (const std::size_t length : {0u, 9u}) {
        block[4] = static_cast<std::uint8_t>(101 + length);
        Send(kCommsRealTimeMessage, 0,
            std::make_unique<CReplyMessage>(71, 0, false, std::string(),
                std::vector(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(length))));
    }
    EXPECT_EQ(cache.ElementCount(), 1u);
    block[4] = 120;
    Send(kCommsRealTimeMessage, 0,
        std::make_unique<CReplyMessage>(71, 0, false, std::string(), std::vector(block.begin(), block.end() - 1)));
    ASSERT_EQ(cache.ElementCount(), 2u);
    EXPECT_EQ(cache.Element(1).Entries().size(), 1u);
}

TEST_F(CommsWindowTest, AScanTellsTheWindowAskingHowItEnded)
{
    // Requests the logger never answers, so the test's replies are the only ones.
    StartLogger({{SimFault::Kind::NoReply, {}, 0, 0, {}, -1}}, 60000);
    const auto scan = [&] {
        App().SendMessage(window->Handle(), kCommsLoadPointsMessage, kLoadPointsForScan,
            static_cast<std::intptr_t>(views.Handle().value));
    };
    const std::vector<std::uint8_t> whole = BuildProbeDescriptors(
        0, std::vector<ProbeDescriptor>{{21, "Level", "", 0, kProbeReal}, {22, "Flow", "", 0, kProbeReal}});
    struct Case {
        std::string label;
        std::vector<std::uint8_t> reply;
        bool error;
        std::uintptr_t outcome;
        std::intptr_t detail;
    };
    const Case cases[] = {
        {"the logger's error", std::vector<std::uint8_t>(8, 0), true, kPointScanFailed,
            static_cast<std::intptr_t>(PointScanFailure::LoggerError)},
        {"a reply shorter than its header", std::vector<std::uint8_t>(7, 0), false, kPointScanFailed,
            static_cast<std::intptr_t>(PointScanFailure::BadReply)},
        {"a whole list", whole, false, kPointScanFound, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        views.received.clear();
        scan();
        ASSERT_TRUE(window->LoadingPoints());
        // A second scan while the first runs is told it is busy.
        scan();
        Reply(kRequestRttId, c.reply, c.error);
        App().ProcessPending();
        EXPECT_FALSE(window->LoadingPoints());
        std::vector<std::pair<std::uintptr_t, std::intptr_t>> told;
        for (const auto& r : views.received)
            if (r.id == kPointListLoadedMessage)
                told.emplace_back(r.wParam, r.lParam);
        const std::vector<std::pair<std::uintptr_t, std::intptr_t>> expected{
            {kPointScanFailed, static_cast<std::intptr_t>(PointScanFailure::Busy)}, {c.outcome, c.detail}};
        EXPECT_EQ(told, expected);
    }
}

TEST_F(CommsWindowTest, ShortAndFailedRepliesEndWhatTheyBelongTo)
{
    // Requests the logger never answers, so the test's replies are the only ones.
    StartLogger({{SimFault::Kind::NoReply, {}, 0, 0, {}, -1}}, 60000);
    // Point list: a reply shorter than its header or an error ends loading.
    for (const bool error : {false, true}) {
        Send(kCommsLoadPointsMessage, static_cast<std::intptr_t>(views.Handle().value));
        ASSERT_TRUE(window->LoadingPoints());
        Reply(kRequestRttId, error ? std::vector<std::uint8_t>(8, 0) : std::vector<std::uint8_t>(7, 0), error);
        EXPECT_FALSE(window->LoadingPoints()) << error;
    }
    EXPECT_FALSE(Received(views, kPointListLoadedMessage));
    // A whole list of one descriptor, cut in its second descriptor.
    std::vector<std::uint8_t> list = BuildProbeDescriptors(
        0, std::vector<ProbeDescriptor>{{21, "Level", "", 0, kProbeReal}, {22, "Flow", "", 0, kProbeReal}});
    list.pop_back();
    Send(kCommsLoadPointsMessage, static_cast<std::intptr_t>(views.Handle().value));
    Reply(kRequestRttId, list);
    EXPECT_EQ(window->Points().size(), 1u);
    App().ProcessPending();
    EXPECT_TRUE(Received(views, kPointListLoadedMessage));

    // Values: an error, a header alone or a shorter reply ends the poll without the views being told.
    for (const std::size_t length : {0u, 7u, 8u, 100u}) {
        ASSERT_EQ(Poll(1), kPollStarted);
        Reply(kRequestRtGet, std::vector<std::uint8_t>(length == 100 ? 16 : length, 0), length == 100);
        EXPECT_FALSE(window->ValuesBusy()) << length;
    }
    App().ProcessPending();
    EXPECT_FALSE(Received(views, kValuesPolledMessage));
    EXPECT_EQ(cache.ElementCount(), 0u);

    // State get: only an answer of exactly 136 bytes sets the time zone.
    std::vector<std::uint8_t> state(136, 0);
    state[56] = 1;     // daylight saving
    state[58] = 0x2C;  // 300 minutes
    state[59] = 0x01;
    Reply(kRequestStateGet, std::vector(state.begin(), state.end() - 1));
    state.push_back(0);
    Reply(kRequestStateGet, state);
    state.pop_back();
    Reply(kRequestStateGet, state, true);
    EXPECT_EQ(services.zone.OffsetMinutes(), 0);
    Reply(kRequestStateGet, state);
    EXPECT_EQ(services.zone.OffsetMinutes(), 300);
    EXPECT_EQ(services.zone.Flags(), 1u);

    // Traced only.
    for (const std::uint16_t type : {kRequestPassWd, kRequestNetGet, kRequestNetParm, kRequestPing})
        Reply(type, {});
    EXPECT_EQ(services.traces.size(), 4u);
}

TEST_F(CommsWindowTest, TimeOutsEndThePollOrShowTimeout)
{
    StartLogger({{SimFault::Kind::NoReply, kRequestRtGet, 0, 0, {}, 1},
        {SimFault::Kind::NoReply, kRequestStateGet, 0, 0, {}, 1}});
    LoadPoints();
    ASSERT_EQ(Poll(1), kPollStarted);
    ASSERT_TRUE(RunUntil([&] { return !window->ValuesBusy(); }));
    EXPECT_EQ(services.status.Last(), "");
    EXPECT_FALSE(Received(views, kValuesPolledMessage));
    ASSERT_EQ(CxStateGet(window->Handle()), kCxOk);
    ASSERT_TRUE(RunUntil([&] { return services.status.Last() == "Timeout"; }));
}

TEST_F(CommsWindowTest, ANewHostReconnectsAndTheSameHostInOtherCaseDoesNot)
{
    const auto host = [](std::string_view text) {
        std::array<char, kHostTextSize> buffer{};
        std::memcpy(buffer.data(), text.data(), std::min(text.size(), buffer.size()));
        return std::make_unique<HostTextPayload>(buffer);
    };
    // The new host is connected to on the logger's port. The host is a
    // multicast address: it needs no name lookup and nothing can take a TCP
    // link there, so the attempt fails at once, naming the host and port,
    // whatever listens on this machine.
    Send(kCommsHostMessage, 0, host("ff02::1"));
    EXPECT_EQ(window->Host(), "ff02::1");
    EXPECT_EQ(library_->GetCommsStatus() & kCommsNetworkOpen, 0u);
    const std::string error = library_->LastLinkError();
    EXPECT_NE(error.find("ff02::1:4660"), std::string::npos) << error;
    // Had the same host in other case reconnected, the failure would name
    // the host as written now.
    Send(kCommsHostMessage, 0, host("FF02::1"));
    EXPECT_EQ(window->Host(), "ff02::1");
    EXPECT_EQ(library_->LastLinkError(), error);
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13 + seed);
    return bytes;
}

TEST_F(CommsWindowTest, QueuedPageFilesArriveWholeInTheNetCacheOneAfterAnother)
{
    const auto logo = Pattern(2500, 1);
    const auto back = Pattern(1000, 2);
    storeFiles = {{"logo.gif", logo}, {"back.gif", back}};
    StartLogger();
    // A picture cached before is replaced only when the new one is whole.
    std::filesystem::create_directories(netCache);
    std::ofstream(netCache / "back.gif", std::ios::binary) << "old";

    EXPECT_EQ(Queue("/custom/logo.gif"), kDownloadStarted);
    EXPECT_EQ(Queue("/custom/back.gif"), kDownloadStarted);
    ASSERT_EQ(window->QueuedDownloads().size(), 2u);
    Send(kCommsStartMessage);
    Tick(1);
    EXPECT_EQ(window->CurrentDownload(), "/custom/logo.gif");
    EXPECT_EQ(services.status.Last(), "Downloading logo.gif");
    EXPECT_TRUE(services.status.animating);
    App().ProcessPending();
    // Started: the empty file stands for it, the retry time is four times
    // the one found, and the page knows a download runs.
    ASSERT_TRUE(window->DownloadActive());
    EXPECT_TRUE(page.PageDownloadRunning());
    EXPECT_EQ(RetryTime(), 1600u);
    EXPECT_EQ(Send(kCommsDownloadMessage), kDownloadActive);

    ASSERT_TRUE(TickUntil([&] { return Idle(); }));
    EXPECT_EQ(FileBytes(netCache / "logo.gif"), logo);
    EXPECT_EQ(FileBytes(netCache / "back.gif"), back);
    // Three blocks, then one: each file ends at the length the logger gave.
    EXPECT_EQ(std::ranges::count(logger_->RequestTypes(), kRequestVfsRead), 4);
    EXPECT_TRUE(std::ranges::find(services.status.messages, "Downloading back.gif") != services.status.messages.end());
    EXPECT_EQ(RetryTime(), 400u);
    EXPECT_FALSE(page.PageDownloadRunning());
    EXPECT_FALSE(page.PageFilesArrived());
    EXPECT_FALSE(services.status.animating);
    EXPECT_FALSE(window->TickRunning()) << "the queue done, the tick stops";
}

// A file the logger holds no such file of, refuses with another error, or
// whose block is malformed, is named in a notice and passed over for the
// next; a web icon's page named outside plain ASCII is asked for once more
// under its Windows-1252 name first. A time-out stops the downloads, and no
// part of a file is left.
TEST_F(CommsWindowTest, AMissingRefusedOrMalformedFileIsToldAndPassedOverAndNoAnswerStopsDownloads)
{
    storeFiles = {{"logo.gif", Pattern(2500, 1)}, {"Tank.xml", Pattern(2500, 3)}};
    // The web icons' pages; an icon's name is stored in Windows-1252.
    services.webIconPages = {{"Tank\xE9.xml", {"Tank\xC3\xA9", "Tank\xE9", true, {}}},
        {"Pump\xC3\xA9.xml", {"Pump\xC3\xA9", "Pump\xE9", true, {}}}, {"Tank.xml", {"Tank", "Tank", true, {}}},
        {"Boiler.xml", {"Boiler", "Boiler", false, "/home/u/pages/boiler.xml"}}};
    const std::vector<SimFault> unanswered{{SimFault::Kind::NoReply, kRequestVfsRead, 0, 0, {}, -1}};
    // The first block read comes with its offset's first byte inverted.
    const std::vector<SimFault> garbled{{SimFault::Kind::Garble, kRequestVfsRead, 0, 0, {}, 1}};
    const std::vector<SimFault> busy{
        {SimFault::Kind::ErrorReply, kRequestVfsRead, 0, 0x4999, "Store is busy: caf\xE9", 1}};
    const struct {
        const char* name;
        const char* path;
        std::vector<SimFault> faults;
        bool silent;  // the logger does not answer
        const char* status;
        std::vector<std::string> notices;
        bool nextFetched;
        int reads;  // CxVfsRead requests in all; -1 unchecked
    } cases[] = {
        {"a picture the logger lacks", "/custom/none.gif", {}, false, "",
            {"The logger holds no picture /none.gif shown on the web page; the page was read without it."}, true, 4},
        {"a web icon's page the logger lacks", "/custom/Tank\xE9.xml", {}, false, "",
            {"The logger holds no web page /Tank\xC3\xA9.xml for the web icon Tank\xC3\xA9; the net was read "
             "without it."},
            true, 4},
        // Asked for under the UTF-8 name, then under the Windows-1252 one.
        {"a page asked for by its UTF-8 name", "/custom/Pump\xC3\xA9.xml", {}, false, "",
            {"The logger holds no web page /Pump\xC3\xA9.xml for the web icon Pump\xC3\xA9; the net was read "
             "without it."},
            true, 5},
        // The page of a net opened from a file, which this computer lacks too.
        {"a page of a net from a file the logger lacks", "/custom/Boiler.xml", {}, false, "",
            {"The web icon Boiler names the page file /home/u/pages/boiler.xml, which is not on this computer, and "
             "the logger holds no web page /Boiler.xml."},
            true, 4},
        {"a malformed block", "/custom/Tank.xml", garbled, false, "",
            {"Reading /Tank.xml from the logger failed: the logger's block was malformed (a block for byte 255 "
             "where byte 0 was next). The file was left out."},
            true, 4},
        {"a page refused with another error", "/custom/Pump\xC3\xA9.xml", busy, false, "",
            {"Reading /Pump\xC3\xA9.xml from the logger failed: the logger answered with error 4999 (Store is "
             "busy: caf\xC3\xA9). The file was left out."},
            true, 4},
        {"a picture's second block unanswered", "/custom/logo.gif", unanswered, true, "Download Timeout", {}, false,
            -1},
        {"a web icon's page unanswered", "/custom/Pump\xC3\xA9.xml", unanswered, true, "Download Timeout", {}, false,
            -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRowAfresh();
        std::filesystem::remove(netCache / "logo.gif");
        if (!LoggerStarted({}, 500)) {
            ADD_FAILURE() << c.name << ": no logger";
            continue;
        }
        for (const SimFault& fault : c.faults)
            logger_->InjectFault(fault);
        services.status.messages.clear();
        services.notices.clear();
        if (Queue(c.path) != kDownloadStarted || Queue("/custom/logo.gif") != kDownloadStarted) {
            ADD_FAILURE() << c.name << ": not queued";
            continue;
        }
        Send(kCommsStartMessage);
        // The first block is asked for; a refusal may end the download in
        // the same pass of the loop, so the request is waited for, not the
        // download's state.
        if (!TickUntil([&] { return std::ranges::count(logger_->RequestTypes(), kRequestVfsRead) > 0; })) {
            ADD_FAILURE() << c.name << ": nothing asked of the logger";
            continue;
        }
        if (c.silent) {
            if (!window->DownloadActive()) {
                ADD_FAILURE() << c.name << ": the download is not running";
                continue;
            }
            // Silent for a hundred ticks of an open link: said to be retried.
            Tick(CCommsWindow::kDownloadCountdown);
            EXPECT_EQ(services.status.Last(), "Retrying Download");
            EXPECT_FALSE(services.status.animating);
        }
        if (!TickUntil([&] { return Idle(); })) {
            ADD_FAILURE() << c.name << ": the downloads did not end";
            continue;
        }
        EXPECT_EQ(services.status.Last(), c.status);
        EXPECT_FALSE(services.status.animating);
        EXPECT_EQ(services.notices, c.notices);
        EXPECT_FALSE(std::filesystem::exists(netCache / PageFileDownload::FileNameOf(c.path)));
        EXPECT_EQ(std::filesystem::exists(netCache / "logo.gif"), c.nextFetched);
        if (c.reads >= 0) {
            EXPECT_EQ(std::ranges::count(logger_->RequestTypes(), kRequestVfsRead), c.reads);
        }
        EXPECT_EQ(RetryTime(), 500u);
        EXPECT_FALSE(page.PageDownloadRunning());
    }
}

// Every file that did not arrive (one the logger refused, one it lacks) is
// named in one notice once downloading ends, after the files queued behind
// them arrived. A link lost on the way still ends downloading: the files
// after it are not asked for, and the file refused before it is named.
TEST_F(CommsWindowTest, EveryFileThatDidNotArriveIsNamedInOneNoticeOnceDownloadingEnds)
{
    storeFiles = {{"pic.gif", Pattern(300, 5)}, {"logo.gif", Pattern(2500, 1)}, {"back.gif", Pattern(1000, 2)}};
    const SimFault refused{SimFault::Kind::ErrorReply, kRequestVfsRead, 0, 0x4111, "Read refused", 1};
    const std::string refusedWords
        = "Reading /pic.gif from the logger failed: the logger answered with error 4111 (Read refused). The file "
          "was left out.";
    const struct {
        const char* name;
        std::vector<SimFault> faults;
        std::vector<std::string> notices;
        const char* status;
        bool othersArrive;
    } cases[] = {
        {"the link kept", {refused}, {refusedWords + "\n\nThe logger holds no picture /none.gif shown on the web "
                                                     "page; the page was read without it."},
            "", true},
        {"the link lost at the next file", {refused, {SimFault::Kind::DropLink, kRequestVfsRead, 0, 0, {}, 1}},
            {refusedWords}, "Download Timeout", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRowAfresh();
        std::filesystem::remove_all(netCache);
        if (!LoggerStarted(c.faults)) {
            ADD_FAILURE() << c.name << ": no logger";
            continue;
        }
        services.notices.clear();
        services.status.messages.clear();
        for (const char* path : {"/custom/pic.gif", "/custom/none.gif", "/custom/logo.gif", "/custom/back.gif"})
            EXPECT_EQ(Queue(path), kDownloadStarted) << path;
        Send(kCommsStartMessage);
        if (!TickUntil([&] { return Idle(); })) {
            ADD_FAILURE() << c.name << ": the downloads did not end";
            continue;
        }
        EXPECT_EQ(services.notices, c.notices);
        EXPECT_EQ(services.status.Last(), c.status);
        EXPECT_FALSE(std::filesystem::exists(netCache / "pic.gif"));
        EXPECT_EQ(FileBytes(netCache / "logo.gif") == Pattern(2500, 1), c.othersArrive);
        EXPECT_EQ(FileBytes(netCache / "back.gif") == Pattern(1000, 2), c.othersArrive);
        EXPECT_FALSE(page.PageDownloadRunning());
    }
}

// A page an older version stored under its icon's Windows-1252 name is
// fetched under that name into the file of the UTF-8 name, without a notice,
// whether or not the UTF-8 name was cut to the web store's length.
TEST_F(CommsWindowTest, AnOlderStoresPageIsFetchedUnderItsWindows1252NameIntoTheUtf8File)
{
    const auto older = Pattern(1500, 4);
    const struct {
        const char* name;
        std::string recordName;  // the icon's name, in Windows-1252
    } cases[] = {
        {"an accented name", "Tank\xE9"},
        // 45 bytes in UTF-8: the page's file name is cut to 44 bytes.
        {"fifteen euro signs", std::string(15, '\x80')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = WebIconPageFileName(c.recordName);
        storeFiles = {{c.recordName + ".xml", older}};
        services.webIconPages = {{file, {Cp1252ToUtf8(c.recordName), c.recordName, true, {}}}};
        services.notices.clear();
        services.status.messages.clear();
        StartRowAfresh();
        if (!LoggerStarted()) {
            ADD_FAILURE() << c.name << ": no logger";
            continue;
        }
        if (Queue("/custom/" + file) != kDownloadStarted) {
            ADD_FAILURE() << c.name << ": not queued";
            continue;
        }
        Send(kCommsStartMessage);
        if (!TickUntil([&] { return Idle(); })) {
            ADD_FAILURE() << c.name << ": the download did not end";
            continue;
        }
        EXPECT_TRUE(services.notices.empty()) << testing::PrintToString(services.notices);
        EXPECT_EQ(FileBytes(netCache / file), older);
        EXPECT_FALSE(std::filesystem::exists(netCache / (c.recordName + ".xml")));
        // One refusal, then the page's two blocks.
        EXPECT_EQ(std::ranges::count(logger_->RequestTypes(), kRequestVfsRead), 3);
        EXPECT_EQ(services.status.Last(), "");
    }
}

TEST_F(CommsWindowTest, DownloadsWaitForAReadyPageAndAFileTheCacheCannotTakeIsToldAndPassedOver)
{
    // No page document: nothing queued, the link is said to be down.
    services.page = nullptr;
    EXPECT_EQ(Queue("/custom/logo.gif"), kDownloadNoPage);
    EXPECT_TRUE(window->QueuedDownloads().empty());
    EXPECT_EQ(services.status.Last(), "Comm Down");
    EXPECT_EQ(Send(kCommsDownloadMessage), kDownloadNoPage);
    services.page = &page;

    // A file the cache cannot take for a fault of the file itself (a folder
    // holds its name, no file may be named so, its name leads to no regular
    // file) is told as that file's, naming it and the reason, and passed
    // over for the next, which is fetched; the file is never asked for.
    storeFiles = {{"logo.gif", Pattern(10, 1)}, {"back.gif", Pattern(10, 2)}};
    StartLogger();
    std::filesystem::create_directories(netCache / "back.gif");
    std::filesystem::create_symlink("/dev/null", netCache / "null.gif");
    const struct {
        const char* path;
        std::filesystem::path file;
        const char* reason;
    } files[] = {
        {"/custom/back.gif", netCache / "back.gif", "Is a directory"},
        {"/custom/..", netCache / "..", "no file may be named so"},
        {"/custom/null.gif", netCache / "null.gif", "it is not a regular file"},
    };
    Send(kCommsStartMessage);
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        services.notices.clear();
        std::filesystem::remove(netCache / "logo.gif");
        const auto reads = std::ranges::count(logger_->RequestTypes(), kRequestVfsRead);
        if (Queue(f.path) != kDownloadStarted || Queue("/custom/logo.gif") != kDownloadStarted) {
            ADD_FAILURE() << f.path << ": not queued";
            continue;
        }
        if (!TickUntil([&] { return Idle(); })) {
            ADD_FAILURE() << f.path << ": the downloads did not end";
            continue;
        }
        EXPECT_EQ(FileBytes(netCache / "logo.gif"), Pattern(10, 1));
        EXPECT_EQ(std::ranges::count(logger_->RequestTypes(), kRequestVfsRead), reads + 1);
        EXPECT_EQ(services.notices,
            std::vector<std::string>{"Reading /" + PageFileDownload::FileNameOf(f.path)
                + " from the logger failed: the file " + f.file.string() + " could not be written (" + f.reason
                + "). The file was left out."});
        EXPECT_EQ(services.status.Last(), "");
    }
    EXPECT_EQ(RetryTime(), 400u);

    // A file whose whole cannot be written there when its last block came
    // (its name taken by a folder meanwhile) is told the same way, and the
    // next is fetched.
    std::filesystem::remove_all(netCache);
    services.notices.clear();
    // back.gif's block is answered late.
    logger_->InjectFault({SimFault::Kind::Delay, kRequestVfsRead, 300, 0, {}, 1});
    const auto readsBefore = std::ranges::count(logger_->RequestTypes(), kRequestVfsRead);
    ASSERT_EQ(Queue("/custom/back.gif"), kDownloadStarted);
    ASSERT_EQ(Queue("/custom/logo.gif"), kDownloadStarted);
    ASSERT_TRUE(
        TickUntil([&] { return std::ranges::count(logger_->RequestTypes(), kRequestVfsRead) == readsBefore + 1; }));
    ASSERT_TRUE(window->DownloadActive());
    ASSERT_TRUE(std::filesystem::is_regular_file(netCache / "back.gif"));
    std::filesystem::remove(netCache / "back.gif");
    std::filesystem::create_directories(netCache / "back.gif" / "taken");
    ASSERT_TRUE(TickUntil([&] { return Idle(); }));
    EXPECT_EQ(services.notices,
        std::vector<std::string>{"Reading /back.gif from the logger failed: the file "
            + (netCache / "back.gif").string() + " could not be written (Is a directory). The file was left out."});
    EXPECT_EQ(FileBytes(netCache / "logo.gif"), Pattern(10, 1));
    EXPECT_EQ(services.status.Last(), "");

    // A net cache folder that cannot be made takes no file: the first is
    // told, and neither it nor those queued after it are asked for.
    services.notices.clear();
    const std::filesystem::path plainFile = netCache.parent_path() / "plain";
    std::ofstream(plainFile) << "a file, not a folder";
    services.netCache = plainFile / "NetCache";
    const auto reads = std::ranges::count(logger_->RequestTypes(), kRequestVfsRead);
    ASSERT_EQ(Queue("/custom/back.gif"), kDownloadStarted);
    ASSERT_EQ(Queue("/custom/logo.gif"), kDownloadStarted);
    ASSERT_TRUE(TickUntil([&] { return Idle(); }));
    EXPECT_EQ(services.notices,
        std::vector<std::string>{"Reading /back.gif from the logger failed: the net cache folder "
            + services.netCache.string()
            + " could not be written (Not a directory). It and the files queued after it were left out."});
    EXPECT_EQ(services.status.Last(), "Cannot write back.gif");
    EXPECT_EQ(std::ranges::count(logger_->RequestTypes(), kRequestVfsRead), reads);
    services.netCache = netCache;

    // A host change forgets what was queued for the old logger.
    ASSERT_EQ(Queue("/custom/logo.gif"), kDownloadStarted);
    std::array<char, kHostTextSize> host{};
    // Another host, reached without a name lookup, where nothing listens.
    std::memcpy(host.data(), "224.0.0.1", 9);
    Send(kCommsHostMessage, 0, std::make_unique<HostTextPayload>(host));
    EXPECT_TRUE(window->QueuedDownloads().empty());
}

}  // namespace
}  // namespace comms_window_test
}  // namespace corvane
