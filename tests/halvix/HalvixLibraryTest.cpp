/*
 * Drives the Halvix library end to end against an in-process simulated logger, over both a TCP
 * port and a pseudo-terminal, and checks the set-up calls of a bare library. Each linked test
 * installs a library whose posts are recorded in a shared PostLog, sets it up through the Cx free
 * functions and connects. Requests return a status at once, and their answers arrive later as
 * posts: replies and time-outs to the caller's window, unsolicited messages to the comms thread.
 * Tests wait for these by count or condition. Faults injected into the simulator make replies
 * vanish, arrive late, come back as errors or drop the link, to test time-outs, retries and
 * reconnection.
 */
#include "halvix/HalvixLib.h"

#include "HalvixTestSupport.h"
#include "base/UniqueFd.h"
#include "halvix/protocol/CertificateLayout.h"
#include "halvix/protocol/EngineeringTestLayout.h"
#include "halvix/protocol/FdWrite.h"
#include "halvix/protocol/FrameCodec.h"
#include "halvix/protocol/FrameReader.h"
#include "halvix/protocol/LoginDigest.h"
#include "halvix/protocol/ModbusTransactionLayout.h"
#include "halvix/protocol/ModuleReplies.h"
#include "halvix/protocol/NetTransferLayout.h"
#include "halvix/protocol/SessionTransferLayout.h"
#include "halvix/protocol/UserAuthLayout.h"
#include "loggersim/LoggedSessionFile.h"
#include "loggersim/LoggerRequests.h"
#include "loggersim/NetImageFile.h"
#include "loggersim/ProbeTagReadings.h"
#include "loggersim/SessionRequests.h"
#include "loggersim/SimulatedLogger.h"
#include "tests/loggersim/RemoteIconNet.h"
#include "tests/loggersim/TestNetImage.h"
#include "tests/loggersim/TestSessionStream.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ostream>
#include <thread>

namespace corvane {
namespace halvix_library_test {
namespace {

using test::Posted;
using test::PostLog;
using test::RecordingPoster;
using test::ScratchFolder;

// Any id will do; thread posts are told apart by it.
constexpr std::uint32_t kCommsThread = 41;
// Every request names this window, and window posts are checked against it.
constexpr WindowHandle kWindow{17};

enum class LinkKind { Network, Serial };

// Lets gtest print the parameter by name in failure output.
void PrintTo(LinkKind kind, std::ostream* out) { *out << (kind == LinkKind::Network ? "network" : "serial"); }

// A library installed for the test and linked to an in-process simulated
// logger that offers both a TCP port and a pseudo-terminal.
class HalvixLinkTest : public ::testing::TestWithParam<LinkKind> {
protected:
    HalvixLinkTest()
    {
        // The simulator runs before anything connects. The library is installed so the Cx free
        // functions reach it, and the comms thread id is set before Init. Max retries 0 means a
        // lost reply is not repeated unless a test asks for it.
        StartSimulator();
        library_ = std::make_unique<HalvixLibrary>(std::make_unique<RecordingPoster>(posts_));
        installation_ = std::make_unique<HalvixInstallation>(*library_);
        EXPECT_EQ(CxSetCommsThreadID(kCommsThread), kCxOk);
        EXPECT_EQ(CxInitHalvixLib(), kCxOk);
        EXPECT_EQ(CxSetRetryTime(5000), kCxOk);
        EXPECT_EQ(CxSetMaxRetries(0), kCxOk);
    }

    ~HalvixLinkTest() override
    {
        // Teardown order: close the link, uninstall and destroy the library, then stop the
        // simulator.
        CxLoggerConnect(0);
        installation_.reset();
        library_.reset();
        sim_->Stop();
    }

    // Starts the simulated logger on its state folder, a new one in place
    // of any running.
    void StartSimulator()
    {
        // The old simulator is destroyed before the new one is made, so two never run on the same
        // state folder at once.
        sim_.reset();
        SimulatorOptions options;
        options.stateFolder = StateFolder();
        options.pty = true;
        options.realTimeIntervalMs = 20;
        sim_ = std::make_unique<SimulatedLogger>(options);
        EXPECT_TRUE(sim_->Start()) << sim_->StartError();
    }

    std::filesystem::path StateFolder() const { return folder_.Path() / "logger"; }

    int Connect(LinkKind kind)
    {
        if (kind == LinkKind::Serial) {
            // The current pty path is remembered so WaitForNewPty can tell when the simulator has
            // opened another one. Port 7 is mapped to that device before the port is selected.
            ptyBefore_ = sim_->PtyPath();
            library_->SetSerialDevice(7, ptyBefore_);
            EXPECT_EQ(CxSetComPort(7), kCxOk);
            EXPECT_EQ(CxSetSerialDCB(SerialSettings{}), kCxOk);
            EXPECT_EQ(CxSetCommunicationType(kCommTypeSerial), kCxOk);
        } else {
            EXPECT_EQ(CxSetNetworkServer("127.0.0.1", sim_->Port()), kCxOk);
            EXPECT_EQ(CxSetCommunicationType(kCommTypeNetwork), kCxOk);
            EXPECT_EQ(CxSetSocketConnectTimeout(2000), kCxOk);
        }
        return CxLoggerConnect(1);
    }

    void WaitForNewPty()
    {
        // Polls every 5 ms, up to 2000 times, about 10 s.
        for (int i = 0; i < 2000 && sim_->PtyPath() == ptyBefore_; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_NE(sim_->PtyPath(), ptyBefore_);
    }

    // Issues a request and waits for its answer (the next window message).
    Posted Answer(const std::function<int()>& request)
    {
        // Counts window posts before the request, so the wait is for the next window post. Earlier
        // window posts and thread posts do not count.
        const std::size_t before = PostLog::WindowPosts(posts_->Snapshot()).size();
        EXPECT_EQ(request(), kCxOk);
        return posts_->WaitForWindowPost(before + 1);
    }

    // Checks that the answer is a reply to this window for the given type.
    std::shared_ptr<CReplyMessage> Reply(const std::function<int()>& request, std::uint16_t type)
    {
        const Posted posted = Answer(request);
        EXPECT_EQ(posted.id, kReplyMessage);
        EXPECT_EQ(posted.window, kWindow);
        EXPECT_EQ(posted.wParam, type);
        EXPECT_NE(posted.reply, nullptr);
        if (posted.reply == nullptr)
            return std::make_shared<CReplyMessage>(0xFFFF, 0, true, "no reply", std::vector<std::uint8_t>{});
        EXPECT_EQ(posted.reply->RequestType(), type);
        return posted.reply;
    }

    ScratchFolder folder_;
    std::shared_ptr<PostLog> posts_ = std::make_shared<PostLog>();
    std::unique_ptr<SimulatedLogger> sim_;
    std::string ptyBefore_;
    std::unique_ptr<HalvixLibrary> library_;
    std::unique_ptr<HalvixInstallation> installation_;
};

// Each linked test runs twice, once over the network and once over the serial pty.
INSTANTIATE_TEST_SUITE_P(Links, HalvixLinkTest, ::testing::Values(LinkKind::Network, LinkKind::Serial),
    [](const ::testing::TestParamInfo<LinkKind>& link) {
        return link.param == LinkKind::Network ? "Network" : "Serial";
    });

TEST_P(HalvixLinkTest, EveryRequestIsAnsweredWithTheDataItsCallersRead)
{
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    EXPECT_EQ(CxGetCommsStatus(), GetParam() == LinkKind::Serial ? kCommsSerialOpen : kCommsNetworkOpen);
    EXPECT_EQ(CxPollConnection(), 0);

    // A ping reply carries back the text that was sent.
    auto ping = Reply([] { return CxPing(kWindow, "Connect Ping"); }, kRequestPing);
    EXPECT_FALSE(ping->ErrorFlag());
    EXPECT_EQ(ping->TextAt(0), "Connect Ping");

    auto oob = Reply([] { return CxOobS(kWindow, 1); }, kRequestOobS);
    EXPECT_EQ(oob->U32At(0), 0u);

    auto timeout = Reply([] { return CxMsgTimeout(kWindow); }, kRequestMsgTimeout);
    // The message time-out reported is the 5000 ms retry time set by the fixture.
    EXPECT_EQ(timeout->U32At(0), 5000u);

    auto passwords = Reply([] { return CxPwStatus(kWindow); }, kRequestPwStatus);
    // A fresh logger: passwords off, and a user table (its administrator), so no full access.
    EXPECT_EQ(passwords->U8At(0), 0);
    EXPECT_EQ(passwords->U8At(1), 0);

    auto stream = Reply([] { return CxRtStreamReq(kWindow, 0); }, kRequestRtStreamReq);
    EXPECT_EQ(stream->U16At(0), 0);

    auto state = Reply([] { return CxStateGet(kWindow); }, kRequestStateGet);
    // The state block is 136 bytes: a 22-byte name at 0, a 22-byte serial at 22, and the firmware
    // version as a u32 at 44.
    EXPECT_EQ(state->DataLength(), 136u);
    EXPECT_EQ(state->TextAt(0, 22), "Simulated Logger");
    EXPECT_EQ(state->TextAt(22, 22), "SIM-0001");
    EXPECT_EQ(state->U32At(44), sim_->State().firmwareVersion);

    auto identification = Reply([] { return CxCfGet(kWindow, 76); }, kRequestCfGet);
    // A two-byte item key followed by the item's 14 bytes.
    EXPECT_EQ(identification->DataLength(), 2u + 14u);
    EXPECT_EQ(identification->U16At(0), 76);
    EXPECT_EQ(identification->U32At(2), 100001u);

    const auto name = test::Bytes(std::string_view("Pump House\0", 11));
    // The name is sent with its NUL. It is then read back both over the link and from the
    // simulator's state.
    auto set = Reply([&] { return CxCfSet(kWindow, 17, name); }, kRequestCfSet);
    EXPECT_FALSE(set->ErrorFlag());
    EXPECT_EQ(set->U16At(0), 17);
    auto named = Reply([] { return CxCfGet(kWindow, 17); }, kRequestCfGet);
    EXPECT_EQ(named->TextAt(2), "Pump House");
    EXPECT_EQ(sim_->State().unitName, "Pump House");

    auto keys = Reply([] { return CxCfEnum(kWindow); }, kRequestCfEnum);
    const auto keyBytes = keys->Data();
    for (const std::uint8_t key : std::array<std::uint8_t, 5>{1, 42, 76, 80, 91})
        EXPECT_NE(std::find(keyBytes.begin(), keyBytes.end(), key), keyBytes.end()) << int(key);

    // The disconnect reply is the eleventh window post, after the ten replies above.
    EXPECT_EQ(CxDisco(kWindow), kCxOk);
    EXPECT_EQ(posts_->WaitForWindowPost(11).id, kReplyMessage);
}

TEST_P(HalvixLinkTest, RunSendsTheStatusMessageBeforeItsReply)
{
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    auto start = Reply([] { return CxRun(kWindow, 1, 0); }, kRequestRun);
    EXPECT_FALSE(start->ErrorFlag());
    EXPECT_EQ(start->Code(), 0);
    EXPECT_EQ(start->DataLength(), 2u);
    // Both the start reply here and the second stop's reply below carry 2 in their first u16.
    EXPECT_EQ(start->U16At(0), 2);

    const auto posts = posts_->Snapshot();
    // status is the first thread post and reply the first window post; the status must come first.
    const auto status = std::find_if(posts.begin(), posts.end(), [](const Posted& p) { return p.toThread; });
    const auto reply = std::find_if(posts.begin(), posts.end(), [](const Posted& p) { return !p.toThread; });
    ASSERT_NE(status, posts.end());
    EXPECT_LT(status - posts.begin(), reply - posts.begin());
    EXPECT_EQ(status->threadId, kCommsThread);
    EXPECT_EQ(status->id, kUnsolicitedMessage);
    EXPECT_EQ(status->wParam, kUnsolicitedStatus);
    ASSERT_NE(status->reply, nullptr);
    EXPECT_EQ(status->reply->RequestType(), kUnsolicitedStatus);
    EXPECT_EQ(status->reply->U16At(2), kStatusLoggerEnabled);
    EXPECT_EQ(status->reply->TextAt(10), "Logger enabled");
    EXPECT_TRUE(sim_->State().running);

    auto stop = Reply([] { return CxRun(kWindow, 0, 0); }, kRequestRun);
    EXPECT_EQ(stop->Code(), 0);
    auto again = Reply([] { return CxRun(kWindow, 0, 0); }, kRequestRun);
    EXPECT_FALSE(again->ErrorFlag());
    EXPECT_EQ(again->Code(), kCodeAlreadyStopped);
    EXPECT_EQ(again->U16At(0), 2);
    // One message per change: enabled, then halted; none for the second stop.
    const auto all = posts_->Snapshot();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Posted& p) { return p.toThread; }), 2);
}

TEST_P(HalvixLinkTest, ErrorRepliesCarryCodeAndTextInDataAndFields)
{
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    // An error reply's data is its code as a u16, then the text and a NUL: 2 + 37 + 1 bytes here.
    auto missing = Reply([] { return CxCfGet(kWindow, 200); }, kRequestCfGet);
    EXPECT_TRUE(missing->ErrorFlag());
    EXPECT_EQ(missing->Code(), kSimErrorNoSuchItem);
    EXPECT_EQ(missing->ErrorText(), "Configuration item 200 is not present");
    EXPECT_EQ(missing->U16At(0), kSimErrorNoSuchItem);
    EXPECT_EQ(missing->TextAt(2), missing->ErrorText());
    EXPECT_EQ(missing->DataLength(), 2u + missing->ErrorText().size() + 1u);

    // The last field is 1 here, for a single request. Elsewhere -1 keeps a fault on until
    // ClearFaults.
    sim_->InjectFault({SimFault::Kind::ErrorReply, kRequestRun, 0, 282, "SD card scan in progress", 1});
    auto refused = Reply([] { return CxRun(kWindow, 1, 0); }, kRequestRun);
    EXPECT_TRUE(refused->ErrorFlag());
    EXPECT_EQ(refused->Code(), 282);
    EXPECT_EQ(refused->ErrorText(), "SD card scan in progress");
    // A refused start leaves the logger stopped.
    EXPECT_FALSE(sim_->State().running);
}

TEST_P(HalvixLinkTest, AnUnansweredRequestTimesOutWithItsTypeInBothParameters)
{
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    // A short retry time, with max retries 0 from the fixture, turns the unanswered OobS into a
    // time-out after about 150 ms.
    ASSERT_EQ(CxSetRetryTime(150), kCxOk);
    sim_->InjectFault({SimFault::Kind::NoReply, kRequestOobS, 0, 0, {}, -1});
    const Posted timedOut = Answer([] { return CxOobS(kWindow, 1); });
    EXPECT_EQ(timedOut.id, kTimeoutMessage);
    EXPECT_EQ(timedOut.window, kWindow);
    // A time-out carries no reply, and the request type sits in both wParam and lParam.
    EXPECT_EQ(timedOut.wParam, kRequestOobS);
    EXPECT_EQ(timedOut.lParam, kRequestOobS);
    EXPECT_EQ(timedOut.reply, nullptr);
    // The link goes on with the next request.
    ASSERT_EQ(CxSetRetryTime(5000), kCxOk);
    // The retry time is restored so that this ping does not time out on a slow machine.
    Reply([] { return CxPing(kWindow, "PP"); }, kRequestPing);
}

// An idle link waits one retry time at most; a shorter retry time set
// meanwhile still holds for the next request.
TEST_P(HalvixLinkTest, AShortenedRetryTimeHoldsForTheNextRequest)
{
    ASSERT_EQ(CxSetRetryTime(60000), kCxOk);
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    Reply([] { return CxPing(kWindow, "PP"); }, kRequestPing);
    ASSERT_EQ(CxSetRetryTime(150), kCxOk);
    ASSERT_EQ(CxSetMaxRetries(1), kCxOk);
    sim_->InjectFault({SimFault::Kind::NoReply, kRequestOobS, 0, 0, {}, -1});
    EXPECT_EQ(Answer([] { return CxOobS(kWindow, 1); }).id, kTimeoutMessage);
    // The repeat goes out before the time-out is posted, but a busy
    // simulator may take it only afterwards.
    const auto sent = [&] {
        const auto types = sim_->RequestTypes();
        return std::count(types.begin(), types.end(), kRequestOobS);
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Max retries 1 means one repeat, two sends in all. The test waits up to 10 s for the
    // simulator to log the second send.
    while (sent() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(sent(), 2) << "sent once and again once";
}

// Requests asked in quick turns, each as soon as the one before is
// answered, as a net upload asks: one left unanswered among them still
// times out, however the link was waiting when it went out.
TEST_P(HalvixLinkTest, AnUnansweredRequestAmongQuickTurnsTimesOut)
{
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    ASSERT_EQ(CxSetRetryTime(100), kCxOk);
    ASSERT_EQ(CxSetMaxRetries(1), kCxOk);
    // Each round does twenty quick pings and then one unanswered OobS. The fault is cleared
    // afterwards so the next round's pings are answered.
    for (int round = 0; round < 3; ++round) {
        for (int turn = 0; turn < 20; ++turn)
            Reply([] { return CxPing(kWindow, "PP"); }, kRequestPing);
        sim_->InjectFault({SimFault::Kind::NoReply, kRequestOobS, 0, 0, {}, -1});
        const Posted timedOut = Answer([] { return CxOobS(kWindow, 1); });
        EXPECT_EQ(timedOut.id, kTimeoutMessage) << "round " << round;
        EXPECT_EQ(timedOut.wParam, kRequestOobS) << "round " << round;
        sim_->ClearFaults();
    }
}

TEST_P(HalvixLinkTest, ARetryRecoversALostAnswerWithoutDoingTheRequestTwice)
{
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    // The retry time is short, so the request is sent again soon; the many
    // retries give a simulator slowed by a loaded machine seconds to answer
    // before the request times out, each repeat answered from its copy.
    ASSERT_EQ(CxSetRetryTime(150), kCxOk);
    ASSERT_EQ(CxSetMaxRetries(60), kCxOk);
    // The first Run reply is lost once, so the start depends on the repeat.
    sim_->InjectFault({SimFault::Kind::NoReply, kRequestRun, 0, 0, {}, 1});
    auto start = Reply([] { return CxRun(kWindow, 1, 0); }, kRequestRun);
    EXPECT_EQ(start->Code(), 0);
    // A reply delayed past the retry time is answered again from the
    // logger's copy; the late original is dropped.
    sim_->InjectFault({SimFault::Kind::Delay, kRequestRun, 400, 0, {}, 1});
    // The 400 ms delay is past the 150 ms retry time, so the stop is repeated before its first
    // reply arrives.
    auto stop = Reply([] { return CxRun(kWindow, 0, 0); }, kRequestRun);
    EXPECT_EQ(stop->Code(), 0);
    EXPECT_FALSE(sim_->State().running);
    // Enabled and halted once each, whatever the repeats.
    const auto all = posts_->WaitUntil([](const std::vector<Posted>& posts) {
        return std::count_if(posts.begin(), posts.end(), [](const Posted& p) { return p.toThread; }) >= 2;
    });
    // Two window posts, the start and stop replies; repeats and the late original add none.
    EXPECT_EQ(PostLog::WindowPosts(all).size(), 2u);
}

TEST_P(HalvixLinkTest, ADroppedLinkAnswersWhatWaitsWithTimeoutsAndIsReported)
{
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    // The link drops when the ping is sent again, so the state request
    // queued meanwhile is waiting too.
    ASSERT_EQ(CxSetRetryTime(150), kCxOk);
    ASSERT_EQ(CxSetMaxRetries(1), kCxOk);
    // The first ping send gets no reply. The next ping, the repeat, drops the link.
    sim_->InjectFault({SimFault::Kind::NoReply, kRequestPing, 0, 0, {}, 1});
    sim_->InjectFault({SimFault::Kind::DropLink, kRequestPing, 0, 0, {}, 1});
    ASSERT_EQ(CxPing(kWindow, "PP"), kCxOk);
    // Queued while the ping waits, so the drop answers it, not the logger.
    ASSERT_EQ(CxStateGet(kWindow), kCxOk);
    const Posted first = posts_->WaitForWindowPost(1);
    const Posted second = posts_->WaitForWindowPost(2);
    // Both waiting requests get time-outs in the order they were queued, each with its type in
    // lParam.
    EXPECT_EQ(first.id, kTimeoutMessage);
    EXPECT_EQ(first.lParam, kRequestPing);
    EXPECT_EQ(second.id, kTimeoutMessage);
    EXPECT_EQ(second.lParam, kRequestStateGet);
    // After a drop the status reads link lost, and new requests fail at once with CommError.
    EXPECT_NE(CxPollConnection(), 0);
    EXPECT_EQ(CxGetCommsStatus(), kCommsLinkLost);
    EXPECT_EQ(CxPing(kWindow, "PP"), kCxCommError);

    // Connecting again works; a serial link comes back on a new device.
    if (GetParam() == LinkKind::Serial)
        WaitForNewPty();
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    EXPECT_EQ(CxPollConnection(), 0);
    Reply([] { return CxPing(kWindow, "PP"); }, kRequestPing);
}

TEST_P(HalvixLinkTest, UnsolicitedMessagesReachTheCommsThread)
{
    // The net has two data tags, 6 and 8, and the Probe icon lists them as 8 then 6. The simulator
    // is restarted so it loads the saved net.
    const auto net = test::MakeRemoteIconNet(
        {}, std::vector<test::NetDataTag>{{6, "Level", 2}, {8, "Count", 0x0800}}, std::vector<std::uint32_t>{8, 6});
    ASSERT_FALSE(SaveNetImage(StateFolder(), net));
    StartSimulator();
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    // A request first, so the simulator has taken the link.
    Reply([] { return CxPing(kWindow, "PP"); }, kRequestPing);
    sim_->SendMessage(kUnsolicitedRuntimeError, 7, "Divide by zero");
    const Posted error = posts_->WaitForThreadPost(kUnsolicitedRuntimeError);
    EXPECT_EQ(error.threadId, kCommsThread);
    ASSERT_NE(error.reply, nullptr);
    EXPECT_EQ(error.reply->U16At(2), 7);
    EXPECT_EQ(error.reply->TextAt(10), "Divide by zero");

    Reply([] { return CxRtStreamReq(kWindow, 1); }, kRequestRtStreamReq);
    const Posted values = posts_->WaitForThreadPost(kUnsolicitedRealTime);
    ASSERT_NE(values.reply, nullptr);
    // The stream carries the stored net's probe tags in the Probe icon's order.
    EXPECT_EQ(values.reply->DataLength(), 10u + 6u * 2u);
    EXPECT_EQ(values.reply->U32At(0), ProbeStreamId(net));
    EXPECT_EQ(values.reply->U16At(10), 8);
    EXPECT_EQ(values.reply->U16At(16), 6);
    // Turns the stream off again before teardown.
    Reply([] { return CxRtStreamReq(kWindow, 0); }, kRequestRtStreamReq);
}

TEST_P(HalvixLinkTest, BusyBitShowsWhileARequestWaits)
{
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    // StateGet is never answered, and a one-minute retry time keeps it waiting while the status is
    // read.
    sim_->InjectFault({SimFault::Kind::NoReply, kRequestStateGet, 0, 0, {}, -1});
    ASSERT_EQ(CxSetRetryTime(60000), kCxOk);
    ASSERT_EQ(CxStateGet(kWindow), kCxOk);
    const std::uint32_t open = GetParam() == LinkKind::Serial ? kCommsSerialOpen : kCommsNetworkOpen;
    EXPECT_EQ(CxGetCommsStatus(), open | kCommsBusy);
    // Closing the link answers the waiting request.
    ASSERT_EQ(CxLoggerConnect(0), kCxOk);
    EXPECT_EQ(posts_->WaitForWindowPost(1).id, kTimeoutMessage);
    // Closing clears the status to 0; a drop leaves it at link lost.
    EXPECT_EQ(CxGetCommsStatus(), 0u);
    EXPECT_NE(CxPollConnection(), 0);
}

TEST_P(HalvixLinkTest, TracingLogsTheTrafficOnlyWhileSwitchedOn)
{
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    Reply([] { return CxPing(kWindow, "quiet"); }, kRequestPing);
    // The lines before switching on are a baseline; only growth after kLogAll is checked.
    const std::size_t quiet = library_->LogLines().size();
    ASSERT_EQ(CxSetLoggingFlags(kLogAll), kCxOk);
    Reply([] { return CxPing(kWindow, "loud"); }, kRequestPing);
    EXPECT_GT(library_->LogLines().size(), quiet);
    EXPECT_EQ(CxAddEventToLog("Status: Logger enabled"), kCxOk);
    const auto lines = library_->LogLines();
    // An added event appears as the newest line.
    EXPECT_NE(lines.back().find("Status: Logger enabled"), std::string::npos);
    std::int32_t flags = 0;
    EXPECT_EQ(CxGetLoggingFlags(flags), kCxOk);
    EXPECT_EQ(flags, kLogAll);
}

// A CxUserAuth buffer of the given stage with text at the stage's field.
std::array<std::uint8_t, kUserAuthBufferSize> UserAuthBuffer(
    std::uint16_t stage, std::string_view text, std::string_view clientNonce = {})
{
    // The stage goes in byte 0. The user name or the response, and the client nonce, go at their
    // fixed offsets; every other byte stays zero.
    std::array<std::uint8_t, kUserAuthBufferSize> buffer{};
    buffer[0] = static_cast<std::uint8_t>(stage);
    std::copy(text.begin(), text.end(), buffer.begin() + kUserAuthUserNameOffset);
    std::copy(clientNonce.begin(), clientNonce.end(), buffer.begin() + kUserAuthClientNonceOffset);
    return buffer;
}

TEST_P(HalvixLinkTest, TheLoginStagesTravelAsTheirReplyTypes)
{
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    // The first stage sends the user name and a client nonce.
    const auto first = UserAuthBuffer(kUserAuthStageChallenge, "admin", "89abcdef");
    auto challenge = Reply([&] { return CxUserAuth(kWindow, first); }, kRequestUserAuth);
    ASSERT_FALSE(challenge->ErrorFlag());
    EXPECT_EQ(challenge->U16At(0), 0);
    // The challenge data is a u16 0, then the logger's nonce and realm as consecutive NUL-ended
    // texts.
    const std::string nonce(challenge->TextAt(2));
    const std::string realm(challenge->TextAt(2 + nonce.size() + 1));
    EXPECT_EQ(realm, "Simulated Logger");

    // The second stage sends the digest made from user, realm, password, the logger's nonce and
    // the same client nonce.
    const auto second
        = UserAuthBuffer(kUserAuthStageResponse, LoginDigestResponse("admin", realm, "admin", nonce, "89abcdef"));
    // The answer to the response stage is posted with the PassWd type, not the UserAuth type.
    auto result = Reply([&] { return CxUserAuth(kWindow, second); }, kRequestPassWd);
    EXPECT_FALSE(result->ErrorFlag());
    // Both u32 fields are all ones after the administrator's login.
    EXPECT_EQ(result->U32At(0), 0xFFFFFFFFu);
    EXPECT_EQ(result->U32At(4), 0xFFFFFFFFu);
}

TEST_P(HalvixLinkTest, ANetSentInBlocksIsInitialisedAndReadBack)
{
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    auto stop = Reply([] { return CxRun(kWindow, 0, 0); }, kRequestRun);
    EXPECT_EQ(stop->Code(), kCodeAlreadyStopped);
    auto erase = Reply([] { return CxEraseAll(kWindow); }, kRequestEraseAll);
    EXPECT_FALSE(erase->ErrorFlag());

    // Two whole blocks: the final call is the only call without data.
    const auto image = test::MakeTestNetImage(2 * kNetBlockSize, "Intake");
    const std::span<const std::uint8_t> bytes(image);
    std::uint32_t value = 0;
    // Each block sends the value from the previous block's reply, starting at 0. The final call
    // then sends the last value with no data.
    for (std::size_t offset = 0; offset < bytes.size(); offset += kNetBlockSize) {
        auto block
            = Reply([&] { return CxNetSet(kWindow, value, bytes.subspan(offset, kNetBlockSize)); }, kRequestNetSet);
        ASSERT_FALSE(block->ErrorFlag()) << block->ErrorText();
        value = block->U32At(0).value_or(0);
    }
    auto finalCall = Reply([&] { return CxNetSet(kWindow, value, {}); }, kRequestNetSet);
    EXPECT_FALSE(finalCall->ErrorFlag());
    auto init = Reply([] { return CxNetInit(kWindow); }, kRequestNetInit);
    EXPECT_FALSE(init->ErrorFlag()) << init->ErrorText();
    EXPECT_EQ(init->Code(), 0);

    auto parm = Reply([] { return CxNetParm(kWindow); }, kRequestNetParm);
    EXPECT_EQ(parm->U16At(kNetParmStatusOffset), kNetStatusPresent);
    EXPECT_EQ(parm->U32At(kNetParmSizeOffset), image.size());
    EXPECT_EQ(parm->TextAt(kNetParmNameOffset), "Intake");

    std::vector<std::uint8_t> read;
    std::uint32_t request = 0;
    // Reads until the logger's next value is 0. The size guard stops the loop if the logger keeps
    // sending past the image's length.
    do {
        auto block = Reply([&] { return CxNetGet(kWindow, request); }, kRequestNetGet);
        ASSERT_FALSE(block->ErrorFlag()) << block->ErrorText();
        const auto data = block->Data();
        ASSERT_GE(data.size(), kNetBlockOffset);
        read.insert(read.end(), data.begin() + kNetBlockOffset, data.end());
        request = block->U32At(0).value_or(0);
    } while (request != 0 && read.size() <= image.size());
    EXPECT_EQ(read, image);
}

TEST_P(HalvixLinkTest, ANetWithABadCrcIsRefusedWithTheLoggersText)
{
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    auto image = test::MakeTestNetImage(600);
    // One flipped byte breaks the image's CRC. The upload itself is accepted, and the refusal
    // comes at init.
    image[300] ^= 0xFF;
    auto block = Reply([&] { return CxNetSet(kWindow, 0, image); }, kRequestNetSet);
    auto finalCall = Reply([&] { return CxNetSet(kWindow, block->U32At(0).value_or(0), {}); }, kRequestNetSet);
    EXPECT_FALSE(finalCall->ErrorFlag());
    auto init = Reply([] { return CxNetInit(kWindow); }, kRequestNetInit);
    EXPECT_TRUE(init->ErrorFlag());
    EXPECT_EQ(init->Code(), kSimErrorNetCrc);
    EXPECT_FALSE(init->ErrorText().empty());
    auto parm = Reply([] { return CxNetParm(kWindow); }, kRequestNetParm);
    // A refused net leaves none stored.
    EXPECT_EQ(parm->U16At(kNetParmStatusOffset), kNetStatusAbsent);
}

std::vector<std::string> ListAllSessions(
    const std::function<std::shared_ptr<CReplyMessage>(std::vector<std::uint8_t>)>& list)
{
    std::vector<std::string> names;
    // The first request is an all-zero header. Each reply's data is sent back as the next request,
    // so the logger continues where it stopped.
    std::vector<std::uint8_t> data(kSessionListHeaderSize, 0);
    for (int block = 0; block < 20; ++block) {
        const auto reply = list(data);
        EXPECT_FALSE(reply->ErrorFlag()) << reply->ErrorText();
        data.assign(reply->Data().begin(), reply->Data().end());
        if (data.size() < kSessionListHeaderSize)
            break;
        // Records follow the header. Each name is the first kSessionNameSize bytes of its record,
        // and a partial record at the end is ignored.
        for (std::size_t at = kSessionListHeaderSize; at + kSessionRecordSize <= data.size(); at += kSessionRecordSize)
            names.emplace_back(data.begin() + static_cast<std::ptrdiff_t>(at),
                data.begin() + static_cast<std::ptrdiff_t>(at + kSessionNameSize));
        // A zero "more" byte ends the list. The 20-block cap stops a list that never ends.
        if (data[kSessionListMoreOffset] == 0)
            break;
    }
    return names;
}

TEST_P(HalvixLinkTest, SessionsAreListedDownloadedAndErased)
{
    std::vector<LoggedSessionPlan> sessions;
    // Six sessions with starts 0x10000 apart and sizes 20, 120, 220 and so on. They are saved
    // before connecting, so the simulator sees them.
    for (std::uint32_t i = 0; i < 6; ++i)
        sessions.push_back(test::SessionAt(0x67000000 + i * 0x10000, 20 + 100 * i));
    ASSERT_FALSE(SaveLoggedSessions(folder_.Path() / "logger", sessions));
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    const auto list = [this](std::vector<std::uint8_t> data) {
        return Reply([&] { return CxListSessions(kWindow, data); }, kRequestListSessions);
    };
    std::vector<std::string> expected;
    for (const LoggedSessionPlan& plan : sessions)
        expected.push_back(SessionName(plan));
    EXPECT_EQ(ListAllSessions(list), expected);

    // The download's replies after the start reply reach the same window.
    const std::size_t before = PostLog::WindowPosts(posts_->Snapshot()).size();
    // Downloads the fifth session whole. Its replies are counted from before, so the earlier list
    // replies are skipped.
    ASSERT_EQ(CxSdlStart(kWindow, kSdlModeWhole, expected[4]), kCxOk);
    // A data reply with no data marks the end of the download.
    const auto isEnd = [](const Posted& posted) {
        return posted.wParam == kReplySdlData && posted.reply != nullptr && posted.reply->Data().empty();
    };
    const auto posts = PostLog::WindowPosts(posts_->WaitUntil([&](const std::vector<Posted>& all) {
        const auto windowPosts = PostLog::WindowPosts(all);
        return std::any_of(windowPosts.begin() + static_cast<std::ptrdiff_t>(std::min(before, windowPosts.size())),
            windowPosts.end(), isEnd);
    }));
    ASSERT_GT(posts.size(), before + 1);
    EXPECT_EQ(posts[before].wParam, kReplySdlStarted);
    std::vector<std::uint8_t> received;
    for (std::size_t i = before + 1; i < posts.size() && !isEnd(posts[i]); ++i) {
        ASSERT_EQ(posts[i].window, kWindow);
        ASSERT_EQ(posts[i].wParam, kReplySdlData);
        ASSERT_NE(posts[i].reply, nullptr);
        // Each data reply starts with the stream offset as a u32, which must equal the bytes
        // received so far. The data after it is appended.
        ASSERT_EQ(posts[i].reply->U32At(0), received.size());
        const auto data = posts[i].reply->Data();
        received.insert(received.end(), data.begin() + kSdlOffsetSize, data.end());
    }
    EXPECT_EQ(received, test::GeneratedStream(sim_->State(), sessions[4]));

    auto erase = Reply([&] { return CxEraseSession(kWindow, expected[1]); }, kRequestEraseSession);
    EXPECT_FALSE(erase->ErrorFlag()) << erase->ErrorText();
    // After erasing the second session, the list is the same minus that name.
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(ListAllSessions(list), expected);
    // Erasing it again is refused as no such session.
    auto again = Reply([&] { return CxEraseSession(kWindow, SessionName(sessions[1])); }, kRequestEraseSession);
    EXPECT_TRUE(again->ErrorFlag());
    EXPECT_EQ(again->Code(), kSimErrorNoSuchSession);
}

TEST_P(HalvixLinkTest, EngineeringTestsAreAnsweredAndReportTheirTextsToTheCommsThread)
{
    ASSERT_EQ(Connect(GetParam()), kCxOk) << library_->LastLinkError();
    // The Tevlink loopback is set to fail. The bench applies 2 V, and the logger reports a gain of
    // 0.5.
    sim_->ChangeState([](LoggerState& state) {
        state.testBench.tevlinkFails = true;
        state.testBench.appliedVolts = 2.0f;
        state.testBench.reportedGain = 0.5f;
    });
    const auto isText = [](const Posted& p) { return p.toThread && p.wParam == kUnsolicitedTestResult; };

    // Without engineering messages the test is answered and reports nothing.
    auto quiet = Reply([] { return CxHTest(kWindow, kHTestTevlinkLoopback); }, kRequestHTest);
    EXPECT_FALSE(quiet->ErrorFlag());
    EXPECT_EQ(quiet->DataLength(), 2u);
    EXPECT_EQ(quiet->U16At(0), kHTestTevlinkLoopback);
    auto set = Reply([] { return CxDbmSet(kWindow, kEngineeringMessagesOn); }, kRequestDbmSet);
    EXPECT_FALSE(set->ErrorFlag());
    EXPECT_EQ(set->DataLength(), 0u);
    EXPECT_EQ(sim_->State().engineeringMessageMode, kEngineeringMessagesOn);
    const auto before = posts_->Snapshot();
    EXPECT_EQ(std::count_if(before.begin(), before.end(), isText), 0);

    auto test = Reply([] { return CxHTest(kWindow, kHTestTevlinkLoopback); }, kRequestHTest);
    EXPECT_EQ(test->U16At(0), kHTestTevlinkLoopback);
    const auto posts = posts_->WaitUntil(
        [&](const std::vector<Posted>& all) { return std::count_if(all.begin(), all.end(), isText) >= 1; });
    const auto text = std::find_if(posts.begin(), posts.end(), isText);
    ASSERT_NE(text, posts.end());
    // The reply is the first window post after the snapshot, and the result text must come after
    // it.
    const auto reply = std::find_if(posts.begin() + static_cast<std::ptrdiff_t>(before.size()), posts.end(),
        [](const Posted& p) { return !p.toThread; });
    EXPECT_LT(reply - posts.begin(), text - posts.begin()) << "the text follows the reply";
    EXPECT_EQ(text->threadId, kCommsThread);
    EXPECT_EQ(text->id, kUnsolicitedMessage);
    ASSERT_NE(text->reply, nullptr);
    EXPECT_EQ(text->reply->RequestType(), kUnsolicitedTestResult);
    EXPECT_EQ(ReadTestResultText(text->reply->Data()), "Tevlink Loopback Failed");

    // The logger reads 2 V through its actual gain of 1 and reports the
    // gain of 0.5 it was given.
    auto read = Reply([] { return CxReadCal(kWindow, 1, 4); }, kRequestReadCal);
    ASSERT_FALSE(read->ErrorFlag());
    const auto reading = ParseReadCalReply(read->Data());
    ASSERT_TRUE(std::holds_alternative<CalibrationReading>(reading));
    EXPECT_EQ(std::get<CalibrationReading>(reading), (CalibrationReading{1, 4, 2.0f, 0.5f, 0.0f}));

    // Selector 3 is refused here too, the value the layout test rejects.
    auto refused = Reply([] { return CxReadCal(kWindow, 3, 0); }, kRequestReadCal);
    EXPECT_TRUE(refused->ErrorFlag());
    EXPECT_EQ(refused->Code(), kSimErrorBadRequestData);
}

class HalvixSetUpTest : public ::testing::Test {
protected:
    std::shared_ptr<PostLog> posts_ = std::make_shared<PostLog>();
    HalvixLibrary library_{std::make_unique<RecordingPoster>(posts_)};
};

TEST_F(HalvixSetUpTest, RetryTimesAboveTheLimitAreClampedNotTruncated)
{
    const struct {
        std::uint32_t set;
        std::uint32_t expected;
    } cases[] = {{5000, 5000}, {65535, 65535}, {65536 + 100, 65535}, {90000, 65535}, {0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(library_.SetRetryTime(c.set), kCxOk);
        std::uint32_t got = 0;
        EXPECT_EQ(library_.GetRetryTime(got), kCxOk);
        EXPECT_EQ(got, c.expected) << c.set;
    }
}

TEST_F(HalvixSetUpTest, LibraryVersionIsAtLeastTheSimulatedFirmware)
{
    std::uint32_t version = 0;
    EXPECT_EQ(library_.GetCommLibVersion(version), kCxOk);
    const std::uint32_t firmware = LoggerState::Fresh().firmwareVersion;
    // Compares bits 16–23 of both versions.
    EXPECT_GE((version >> 16) & 0xFF, (firmware >> 16) & 0xFF);
}

// Before Init, requests and connects report uninitialised. After Init with no link they report
// CommError, and nothing is posted.
TEST_F(HalvixSetUpTest, RequestsAreRefusedBeforeInitialisationAndWithoutALink)
{
    const WindowHandle window{3};
    EXPECT_EQ(library_.Ping(window, "PP"), kCxUninitialized);
    EXPECT_EQ(library_.LoggerConnect(1), kCxUninitialized);
    EXPECT_EQ(library_.Init(), kCxOk);
    EXPECT_EQ(library_.Ping(window, "PP"), kCxCommError);
    EXPECT_EQ(library_.GetCommsStatus(), 0u);
    EXPECT_NE(library_.PollConnection(), 0);
    EXPECT_TRUE(posts_->Snapshot().empty());
}

TEST_F(HalvixSetUpTest, FreeFunctionsWithoutAnInstalledLibraryReportUninitialised)
{
    // The free functions reach a library only while a HalvixInstallation for it is alive. Once it
    // goes, they report uninitialised again.
    ASSERT_EQ(InstalledHalvixLibrary(), nullptr);
    EXPECT_EQ(CxPing(WindowHandle{3}, "PP"), kCxUninitialized);
    EXPECT_EQ(CxInitHalvixLib(), kCxUninitialized);
    EXPECT_EQ(CxGetCommsStatus(), 0u);
    EXPECT_NE(CxPollConnection(), 0);
    {
        HalvixInstallation installation(library_);
        EXPECT_EQ(InstalledHalvixLibrary(), &library_);
        EXPECT_EQ(CxInitHalvixLib(), kCxOk);
    }
    EXPECT_EQ(InstalledHalvixLibrary(), nullptr);
}

TEST_F(HalvixSetUpTest, SetUpArgumentsAreChecked)
{
    // Refused: communication type 2, port 0, negative retries, an empty host, port 0, 1.5 stop
    // bits and a baud rate of 12345.
    EXPECT_EQ(library_.SetCommunicationType(2), kCxBadArgument);
    EXPECT_EQ(library_.SetComPort(0), kCxBadArgument);
    EXPECT_EQ(library_.SetMaxRetries(-1), kCxBadArgument);
    EXPECT_EQ(library_.SetNetworkServer("", 4660), kCxBadArgument);
    EXPECT_EQ(library_.SetNetworkServer("logger", 0), kCxBadArgument);
    SerialSettings odd;
    odd.stopBits = SerialSettings::StopBits::OnePointFive;
    EXPECT_EQ(library_.SetSerialSettings(odd), kCxBadArgument);
    odd = SerialSettings{};
    odd.baudRate = 12345;
    EXPECT_EQ(library_.SetSerialSettings(odd), kCxBadArgument);
    EXPECT_EQ(library_.SetSerialSettings(SerialSettings{}), kCxOk);
}

TEST_F(HalvixSetUpTest, LoginBuffersOfAnotherSizeOrStageAreRefused)
{
    const WindowHandle window{3};
    const auto good = UserAuthBuffer(kUserAuthStageChallenge, "admin", "01234567");
    // The buffer must be exactly kUserAuthBufferSize with stage challenge or response. Stage 2 is
    // refused, and only a valid buffer reaches the missing link.
    EXPECT_EQ(library_.UserAuth(window, good), kCxUninitialized);
    EXPECT_EQ(library_.Init(), kCxOk);
    EXPECT_EQ(library_.UserAuth(window, std::span(good).first(kUserAuthBufferSize - 1)), kCxBadArgument);
    std::vector<std::uint8_t> longer(good.begin(), good.end());
    longer.push_back(0);
    EXPECT_EQ(library_.UserAuth(window, longer), kCxBadArgument);
    EXPECT_EQ(library_.UserAuth(window, UserAuthBuffer(2, "admin")), kCxBadArgument);
    EXPECT_EQ(library_.UserAuth(window, good), kCxCommError);
    EXPECT_TRUE(posts_->Snapshot().empty());
}

TEST_F(HalvixSetUpTest, DiagnosticLevelBlocksOfAnotherSizeAreRefused)
{
    const WindowHandle window{3};
    EXPECT_EQ(library_.Init(), kCxOk);
    // Only a 64-byte block is accepted. 0, 63 and 65 are refused before the link is checked.
    for (const std::size_t size : {std::size_t{0}, std::size_t{63}, std::size_t{65}})
        EXPECT_EQ(library_.QuvDbFCtl(window, std::vector<std::uint8_t>(size), 5, 0), kCxBadArgument) << size;
    EXPECT_EQ(library_.QuvDbFCtl(window, std::vector<std::uint8_t>(64), 5, 0), kCxCommError);
    EXPECT_TRUE(posts_->Snapshot().empty());
}

TEST_F(HalvixSetUpTest, ModbusTransactionsLongerThanAPduAreRefused)
{
    const WindowHandle window{3};
    const std::vector<std::uint8_t> whole(kMbTranMaxPdu, 1);
    const std::vector<std::uint8_t> tooLong(kMbTranMaxPdu + 1, 1);
    // Before Init even a valid PDU is refused as uninitialised. After Init the length is checked
    // before the link.
    EXPECT_EQ(library_.MbTran(window, 0, 502, 1, 0, 3, whole), kCxUninitialized);
    EXPECT_EQ(library_.Init(), kCxOk);
    EXPECT_EQ(library_.MbTran(window, 0, 502, 1, 0, 16, tooLong), kCxBadArgument);
    EXPECT_EQ(library_.MbTran(window, 0, 502, 1, 0, 16, whole), kCxCommError) << "checked, then not linked";
    EXPECT_TRUE(posts_->Snapshot().empty());
}

TEST_F(HalvixSetUpTest, CertificateDataLongerThanABlockIsRefused)
{
    const WindowHandle window{3};
    const std::vector<std::uint8_t> whole(kCertificateBlockSize, 1);
    const std::vector<std::uint8_t> tooLong(kCertificateBlockSize + 1, 1);
    EXPECT_EQ(library_.Init(), kCxOk);
    // A block of exactly kCertificateBlockSize passes the check; one byte more is refused for both
    // read and write.
    EXPECT_EQ(library_.SslWrite(window, 0, tooLong), kCxBadArgument);
    EXPECT_EQ(library_.SslRead(window, 0, tooLong), kCxBadArgument);
    EXPECT_EQ(library_.SslWrite(window, 0, whole), kCxCommError) << "checked, then not linked";
    EXPECT_EQ(library_.SslRead(window, kCertificateReadCode, whole), kCxCommError);
    EXPECT_EQ(library_.SslList(window), kCxCommError);
    EXPECT_TRUE(posts_->Snapshot().empty());
}

TEST_F(HalvixSetUpTest, ModuleReflashBlocksLongerThan1020BytesAreRefused)
{
    const WindowHandle window{3};
    const std::vector<std::uint8_t> whole(kFlashMaxBlockBytes, 1);
    const std::vector<std::uint8_t> tooLong(kFlashMaxBlockBytes + 1, 1);
    EXPECT_EQ(library_.Init(), kCxOk);
    // kFlashMaxBlockBytes is accepted and one more refused, before the link is checked.
    EXPECT_EQ(library_.TlFlash(window, 1, kFlashBlock, tooLong), kCxBadArgument);
    EXPECT_EQ(library_.TlFlash(window, 1, kFlashBlock, whole), kCxCommError) << "checked, then not linked";
    EXPECT_TRUE(posts_->Snapshot().empty());
}

TEST_F(HalvixSetUpTest, NetRequestsAreCheckedBeforeTheyAreQueued)
{
    const WindowHandle window{3};
    const std::vector<std::uint8_t> whole(kNetBlockSize, 1);
    const std::vector<std::uint8_t> tooLong(kNetBlockSize + 1, 1);
    const struct {
        const char* what;
        std::function<int()> call;
    } requests[] = {
        {"erase", [&] { return CxEraseAll(window); }},
        {"set", [&] { return CxNetSet(window, 0, whole); }},
        {"final set", [&] { return CxNetSet(window, 1024, {}); }},
        {"init", [&] { return CxNetInit(window); }},
        {"parm", [&] { return CxNetParm(window); }},
        {"get", [&] { return CxNetGet(window, 0); }},
    };
    // Uninstalled, and then installed but not initialised, every net request reports
    // uninitialised. After Init an oversized block is refused, and well-formed requests reach the
    // missing link.
    for (const auto& r : requests)
        EXPECT_EQ(r.call(), kCxUninitialized) << r.what;
    HalvixInstallation installation(library_);
    for (const auto& r : requests)
        EXPECT_EQ(r.call(), kCxUninitialized) << r.what;
    EXPECT_EQ(library_.Init(), kCxOk);
    EXPECT_EQ(CxNetSet(window, 0, tooLong), kCxBadArgument);
    for (const auto& r : requests)
        EXPECT_EQ(r.call(), kCxCommError) << r.what;
    EXPECT_TRUE(posts_->Snapshot().empty());
}

TEST_F(HalvixSetUpTest, SessionRequestsAreCheckedBeforeTheyAreQueued)
{
    const WindowHandle window{3};
    const std::vector<std::uint8_t> header(kSessionListHeaderSize, 0);
    const std::vector<std::uint8_t> shortHeader(kSessionListHeaderSize - 1, 0);
    const struct {
        const char* what;
        std::function<int()> call;
        bool wellFormed;
    } requests[] = {
        {"list", [&] { return CxListSessions(window, header); }, true},
        {"list with a short header", [&] { return CxListSessions(window, shortHeader); }, false},
        {"download", [&] { return CxSdlStart(window, kSdlModeWhole, "67000000"); }, true},
        {"download of a short name", [&] { return CxSdlStart(window, kSdlModeWhole, "6700000"); }, false},
        {"download of a name with a NUL", [&] { return CxSdlStart(window, 1, std::string_view("6700\0000", 8)); },
            false},
        {"download error", [&] { return CxSdlError(window, 1000, 1024); }, true},
        {"erase", [&] { return CxEraseSession(window, "67000000"); }, true},
        {"erase of a long name", [&] { return CxEraseSession(window, "670000000"); }, false},
    };
    EXPECT_EQ(library_.Init(), kCxOk);
    HalvixInstallation installation(library_);
    // Short headers and names, names with a NUL and names over length are refused. Well-formed
    // requests reach the missing link, and nothing is posted.
    for (const auto& r : requests)
        EXPECT_EQ(r.call(), r.wellFormed ? kCxCommError : kCxBadArgument) << r.what;
    EXPECT_TRUE(posts_->Snapshot().empty());
}

TEST_F(HalvixSetUpTest, UserRequestsRefuseTextsLongerThanTheLoggerKeeps)
{
    const WindowHandle window{3};
    // 23 and 19 are the longest user name and password accepted here; one more character in either
    // is refused.
    const std::string name(23, 'n');
    const std::string password(19, 'p');
    const struct {
        const char* what;
        std::function<int()> call;
        bool wellFormed;
    } requests[] = {
        {"longest user", [&] { return CxPassMan(window, 1, 0, name, password, 1, 2); }, true},
        {"long name", [&] { return CxPassMan(window, 1, 0, name + "n", password, 0, 0); }, false},
        {"long password", [&] { return CxPassMan(window, 2, 0, name, password + "p", 0, 0); }, false},
        {"password change", [&] { return CxPassWd(window, name, password, password); }, true},
        {"long current password", [&] { return CxPassWd(window, "amy", password + "p", "x"); }, false},
        {"long new password", [&] { return CxPassWd(window, "amy", "x", password + "p"); }, false},
        {"name with a NUL", [&] { return CxPassWd(window, std::string_view("a\0b", 3), "x", "y"); }, false},
    };
    EXPECT_EQ(library_.Init(), kCxOk);
    HalvixInstallation installation(library_);
    for (const auto& r : requests)
        EXPECT_EQ(r.call(), r.wellFormed ? kCxCommError : kCxBadArgument) << r.what;
    EXPECT_TRUE(posts_->Snapshot().empty());
}

TEST_F(HalvixSetUpTest, PortsMapToDevicesAndDefaultToTheSerialPorts)
{
    // Unmapped port n defaults to /dev/ttyS(n-1). A mapped device replaces that default.
    EXPECT_EQ(library_.SerialDevice(1), "/dev/ttyS0");
    EXPECT_EQ(library_.SerialDevice(4), "/dev/ttyS3");
    library_.SetSerialDevice(4, "/dev/ttyACM0");
    EXPECT_EQ(library_.SerialDevice(4), "/dev/ttyACM0");
}

TEST_F(HalvixSetUpTest, AFailedOpenSaysWhyAndLeavesNoLink)
{
    ScratchFolder folder;
    ASSERT_EQ(library_.Init(), kCxOk);
    library_.SetSerialDevice(9, (folder.Path() / "no-such-device").string());
    ASSERT_EQ(library_.SetComPort(9), kCxOk);
    // The error names the missing device. A regular file under the name fails as not a serial
    // device, and no link is left.
    EXPECT_EQ(library_.LoggerConnect(1), kCxCommError);
    EXPECT_NE(library_.LastLinkError().find("no-such-device"), std::string::npos);
    EXPECT_EQ(library_.GetCommsStatus(), 0u);

    library_.SetSerialDevice(9, folder.Write("plain-file").string());
    EXPECT_EQ(library_.LoggerConnect(1), kCxCommError);
    EXPECT_NE(library_.LastLinkError().find("not a serial device"), std::string::npos);
}

// A request larger than the link has room for goes out whole: what the
// thread that queued it could not write is finished by the link's thread.
TEST_F(HalvixSetUpTest, ARequestLargerThanTheLinksRoomArrivesWhole)
{
    UniqueFd listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    ASSERT_TRUE(listener.Valid());
    // A 4096-byte receive buffer, with nothing read until the ping is queued, keeps the library
    // from writing a 60,000-character payload in one go.
    const int small = 4096;  // the logger takes in little at a time
    ASSERT_EQ(::setsockopt(listener.Get(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(listener.Get(), reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::listen(listener.Get(), 1), 0);
    ASSERT_EQ(::getsockname(listener.Get(), reinterpret_cast<sockaddr*>(&address), &size), 0);
    ASSERT_EQ(library_.Init(), kCxOk);
    ASSERT_EQ(library_.SetNetworkServer("127.0.0.1", ntohs(address.sin_port)), kCxOk);
    ASSERT_EQ(library_.SetCommunicationType(kCommTypeNetwork), kCxOk);
    ASSERT_EQ(library_.LoggerConnect(1), kCxOk) << library_.LastLinkError();
    UniqueFd logger(::accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    ASSERT_TRUE(logger.Valid());

    // Letters cycle A to Z so that a lost or repeated piece changes the payload.
    std::string tag(60000, ' ');
    for (std::size_t i = 0; i < tag.size(); ++i)
        tag[i] = static_cast<char>('A' + i % 26);
    ASSERT_EQ(library_.Ping(kWindow, tag), kCxOk);

    FrameReader reader;
    std::optional<Frame> request;
    std::vector<std::uint8_t> chunk(4096);
    // Reads in 4096-byte chunks, with up to 20 s of waiting each, until one frame completes.
    // SkippedBytes of 0 shows that no byte was lost or out of place.
    while (!request) {
        pollfd entry{logger.Get(), POLLIN, 0};
        ASSERT_EQ(::poll(&entry, 1, 20000), 1) << "the request stopped short";
        const ssize_t count = ::read(logger.Get(), chunk.data(), chunk.size());
        ASSERT_GT(count, 0);
        reader.Feed(std::span(chunk).first(static_cast<std::size_t>(count)));
        request = reader.Next();
    }
    EXPECT_EQ(reader.SkippedBytes(), 0u);
    EXPECT_EQ(request->requestType, kRequestPing);
    std::vector<std::uint8_t> expected = test::Bytes(tag);
    // The ping payload is the text and a closing NUL.
    expected.push_back(0);
    EXPECT_EQ(request->payload, expected);

    // The request is echoed back as a reply of the same type and id. The posted reply must carry
    // the same data.
    Frame reply = *request;
    reply.kind = FrameKind::Reply;
    const auto bytes = EncodeFrame(reply);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(WriteAllBytes(logger.Get(), *bytes, 20000), WriteResult::Done);
    const Posted answer = posts_->WaitForWindowPost(1);
    EXPECT_EQ(answer.id, kReplyMessage);
    ASSERT_NE(answer.reply, nullptr);
    EXPECT_TRUE(std::equal(answer.reply->Data().begin(), answer.reply->Data().end(), expected.begin(), expected.end()));
    library_.LoggerConnect(0);
}

}  // namespace
}  // namespace halvix_library_test
}  // namespace corvane
