/*
 * Drives a SimulatedLogger through WireClient links, either its TCP port or its serial pty, and
 * checks the framed replies, the unsolicited messages and the files it keeps. Every logger a test
 * starts through the fixture shares one scratch folder. Tests can seed state, sessions and net
 * images with the Save* functions before Start, and read them back with Load* once the logger is
 * gone. Helpers build request payloads and walk multi-part answers until a continuation of 0 or an
 * empty block ends them. Several expectations are recomputed with HandleRequest or the test stream
 * generators rather than written out. Timing checks poll with bounded waits.
 */
#include "loggersim/SimulatedLogger.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "base/UniqueFd.h"
#include "halvix/protocol/FlashAccessKey.h"
#include "halvix/protocol/FrameCodec.h"
#include "halvix/protocol/FrameReader.h"
#include "halvix/protocol/NetTransferLayout.h"
#include "halvix/protocol/RemoteIconLayout.h"
#include "halvix/protocol/RequestTypes.h"
#include "loggersim/FlashRequests.h"
#include "loggersim/LoggedSessionFile.h"
#include "loggersim/LoggerRequests.h"
#include "loggersim/LoggerStateFile.h"
#include "loggersim/NetImageFile.h"
#include "loggersim/ProbeTagReadings.h"
#include "loggersim/SessionDownload.h"
#include "loggersim/SessionRequests.h"
#include "tests/loggersim/RemoteIconNet.h"
#include "tests/loggersim/TestNetImage.h"
#include "tests/loggersim/TestSessionStream.h"
#include "tests/loggersim/WireClient.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <ctime>
#include <optional>
#include <thread>

namespace corvane {
namespace simulated_logger_test {
namespace {

using test::ScratchFolder;

using test::WireClient;

// Gives every test a fresh ScratchFolder; a second StartLogger in the same test reads whatever the
// first left behind in it.
class SimulatedLoggerTest : public ::testing::Test {
protected:
    // An empty passwordsOn leaves the kept password setting as it is; pty also offers a serial
    // link, whose path PtyPath reports.
    std::unique_ptr<SimulatedLogger> StartLogger(std::optional<bool> passwordsOn = std::nullopt, bool pty = false)
    {
        SimulatorOptions options;
        options.passwordsOn = passwordsOn;
        options.pty = pty;
        return StartLogger(std::move(options));
    }

    std::unique_ptr<SimulatedLogger> StartLogger(SimulatorOptions options)
    {
        // Overrides any folder the caller set, so WithoutTagsTheStreamSendsEmptyBlocks builds its
        // loggers directly to use subfolders.
        options.stateFolder = folder_.Path();
        auto logger = std::make_unique<SimulatedLogger>(options);
        // A failed Start is only a non-fatal failure and the logger is still returned, so the test
        // goes on to its own checks; StartError carries the reason.
        EXPECT_TRUE(logger->Start()) << logger->StartError();
        return logger;
    }

    ScratchFolder folder_;
};

TEST_F(SimulatedLoggerTest, TheStatusMessageGoesOutBeforeTheRunReply)
{
    auto logger = StartLogger();
    WireClient client(logger->Port());
    // A first byte of 1 asks the logger to run; the status message announcing it must go out
    // before the reply to id 10, whose payload is checked byte for byte.
    client.Send(kRequestRun, 10, {1, 0, 0, 0});
    const auto frames = client.Receive(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].kind, FrameKind::Unsolicited);
    EXPECT_EQ(frames[0].requestType, kUnsolicitedStatus);
    EXPECT_EQ(frames[0].code, kStatusLoggerEnabled);
    EXPECT_EQ(frames[1].kind, FrameKind::Reply);
    EXPECT_EQ(frames[1].requestId, 10u);
    EXPECT_EQ(frames[1].payload, (std::vector<std::uint8_t>{2, 0}));
}

TEST_F(SimulatedLoggerTest, ARepeatedRequestIsAnsweredAgainButDoneOnce)
{
    auto logger = StartLogger();
    WireClient client(logger->Port());
    // The same id with the same bytes twice: the repeat gets a second reply but no second status
    // message, so the run is done once.
    client.Send(kRequestRun, 5, {1, 0, 0, 0});
    client.Send(kRequestRun, 5, {1, 0, 0, 0});
    // The same id with other contents is a new request.
    client.Send(kRequestRun, 5, {0, 0, 0, 0});
    // Five frames: status and reply for the first run, a bare reply for the repeat, then status
    // and reply for the request with the zero first byte.
    const auto frames = client.Receive(5);
    ASSERT_EQ(frames.size(), 5u);
    const FrameKind kinds[]
        = {FrameKind::Unsolicited, FrameKind::Reply, FrameKind::Reply, FrameKind::Unsolicited, FrameKind::Reply};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(frames[i].kind, kinds[i]) << i;
    EXPECT_EQ(frames[1], frames[2]);
    EXPECT_EQ(frames[3].code, kStatusLoggerHalted);
    // The third request, a new one, leaves the logger halted.
    EXPECT_FALSE(logger->State().running);
}

TEST_F(SimulatedLoggerTest, StateChangesAreKeptAcrossARestart)
{
    {
        auto logger = StartLogger();
        WireClient client(logger->Port());
        // The first byte selects the item; the rest is the NUL-terminated text that the saved
        // state later reports as unitId.
        client.Send(kRequestCfSet, 1, {16, 'W', 'E', 'L', 'L', '-', '9', 0});
        client.Send(kRequestRun, 2, {1, 0, 0, 0});
        // Three frames: the set's reply, then the run's status message and reply.
        EXPECT_EQ(client.Receive(3).size(), 3u);
        EXPECT_TRUE(logger->SaveError().empty()) << logger->SaveError();
    }
    // Read after the first logger's scope closes, so what is checked is what reached the file.
    const LoadedLoggerState saved = LoadLoggerState(folder_.Path());
    EXPECT_EQ(saved.state.unitId, "WELL-9");
    EXPECT_TRUE(saved.state.running);
    auto logger = StartLogger();
    EXPECT_EQ(logger->State().unitId, "WELL-9");
    // An empty notice means the file the first logger wrote loaded without complaint.
    EXPECT_TRUE(logger->StateNotice().empty());
}

TEST_F(SimulatedLoggerTest, PasswordsSwitchedAtStartAreReportedAndKept)
{
    // Both passes use the same folder, so the pass that turns passwords off starts from the on
    // setting the first pass kept.
    for (const bool on : {true, false}) {
        {
            auto logger = StartLogger(on);
            WireClient client(logger->Port());
            client.Send(kRequestPwStatus, 1, {});
            const auto frames = client.Receive(1);
            ASSERT_EQ(frames.size(), 1u);
            // The status reply's first byte is 1 with passwords on and 0 with them off.
            EXPECT_EQ(frames[0].payload.at(0), on ? 1 : 0);
        }
        EXPECT_EQ(LoadLoggerState(folder_.Path()).state.passwordsOn, on ? 1 : 0);
        // Without the option the kept setting stays.
        EXPECT_EQ(StartLogger()->State().passwordsOn, on ? 1 : 0);
    }
}

TEST_F(SimulatedLoggerTest, ADamagedStateFileIsReportedAtStart)
{
    // A non-numeric serial number spoils the file; the notice must name the key, and the logger
    // falls back to LoggerState::Fresh's serial number.
    folder_.Write(kLoggerStateFileName, "serial-number = many\n");
    auto logger = StartLogger();
    EXPECT_NE(logger->StateNotice().find("serial-number"), std::string::npos) << logger->StateNotice();
    EXPECT_EQ(logger->State().serialNumber, LoggerState::Fresh().serialNumber);
    // The fresh state is written in its place.
    EXPECT_TRUE(LoadLoggerState(folder_.Path()).notice.empty());
}

TEST_F(SimulatedLoggerTest, FaultsShapeTheAnswers)
{
    auto logger = StartLogger();
    // The error fault answers only the first ping, with code 0x4242 and text Busy. The no-reply
    // fault swallows the single OobS request, so three requests bring only two frames.
    logger->InjectFault({SimFault::Kind::ErrorReply, kRequestPing, 0, 0x4242, "Busy", 1});
    logger->InjectFault({SimFault::Kind::NoReply, kRequestOobS, 0, 0, {}, 1});
    WireClient client(logger->Port());
    client.Send(kRequestPing, 1, {'a', 0});
    client.Send(kRequestOobS, 2, {1, 0});
    client.Send(kRequestPing, 3, {'b', 0});
    const auto frames = client.Receive(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[0].error);
    EXPECT_EQ(frames[0].code, 0x4242);
    EXPECT_EQ(ParseErrorPayload(frames[0].payload).text, "Busy");
    // The second frame answers id 3, not id 2, which shows that the OobS request got no reply at
    // all.
    EXPECT_EQ(frames[1].requestId, 3u);
    EXPECT_FALSE(frames[1].error);

    // With no request type the drop fault takes whatever request comes next: the link is closed
    // instead of answered.
    logger->InjectFault({SimFault::Kind::DropLink, std::nullopt, 0, 0, {}, 1});
    client.Send(kRequestPing, 4, {'c', 0});
    EXPECT_TRUE(client.Receive(1).empty());
    EXPECT_TRUE(client.Closed());
}

// A cut answer keeps the first bytes of the reply's data, none with 0; an
// error answer goes as it is.
TEST_F(SimulatedLoggerTest, ACutFaultShortensTheReplysData)
{
    auto logger = StartLogger();
    WireClient client(logger->Port());
    // Item 17 is read whole first; its payload, longer than two bytes, is the reference each cut
    // answer is measured against.
    client.Send(kRequestCfGet, 1, {17, 0});
    const auto whole = client.Receive(1);
    ASSERT_EQ(whole.size(), 1u);
    ASSERT_GT(whole[0].payload.size(), 2u);
    // Keeping 1 leaves the first byte, keeping 0 leaves an empty payload, and keeping more than
    // the payload holds leaves it whole.
    const struct {
        std::uint32_t kept;
        std::vector<std::uint8_t> payload;
    } cases[] = {
        {1, {whole[0].payload.begin(), whole[0].payload.begin() + 1}},
        {0, {}},
        {10000, whole[0].payload},
    };
    std::uint32_t id = 2;
    for (const auto& c : cases) {
        // A fresh single-use fault for each case, so each fault shapes exactly one request.
        SimFault fault{SimFault::Kind::Cut, kRequestCfGet, 0, 0, {}, 1};
        fault.keptBytes = c.kept;
        logger->InjectFault(fault);
        client.Send(kRequestCfGet, id++, {17, 0});
        const auto frames = client.Receive(1);
        // A missing answer is recorded and the loop goes on, so one broken case does not hide the
        // others.
        if (frames.size() != 1u) {
            ADD_FAILURE() << "no answer, keeping " << c.kept;
            continue;
        }
        EXPECT_FALSE(frames[0].error) << c.kept;
        EXPECT_EQ(frames[0].payload, c.payload) << c.kept;
    }
    // Item 200 is one the logger lacks: the error reply keeps its non-empty payload instead of
    // being cut.
    logger->InjectFault({SimFault::Kind::Cut, kRequestCfGet, 0, 0, {}, 1});
    client.Send(kRequestCfGet, id++, {200, 0});
    const auto refused = client.Receive(1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(refused[0].error) << "an item the logger lacks is refused, not cut";
    EXPECT_FALSE(refused[0].payload.empty());
}

// A fault that skips requests answers them as usual, then applies to the
// next of its type only.
TEST_F(SimulatedLoggerTest, AFaultCanWaitForLaterRequestsOfItsType)
{
    auto logger = StartLogger();
    SimFault fault{SimFault::Kind::ErrorReply, kRequestPing, 0, 0x4305, "Late", 1};
    fault.skip = 2;
    logger->InjectFault(fault);
    WireClient client(logger->Port());
    // The OobS request is of another type and does not count toward the skip.
    client.Send(kRequestOobS, 1, {1, 0});
    for (std::uint32_t id = 2; id <= 5; ++id)
        client.Send(kRequestPing, id, {'a', 0});
    const auto frames = client.Receive(5);
    ASSERT_EQ(frames.size(), 5u);
    std::vector<bool> errors;
    for (const auto& frame : frames)
        errors.push_back(frame.error);
    // With a skip of 2, pings 2 and 3 are answered and ping 4, the fourth frame, gets the error.
    // Ping 5 is answered as usual because the count was 1.
    EXPECT_EQ(errors, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(frames[3].code, 0x4305);
}

TEST_F(SimulatedLoggerTest, MessagesGoToEveryLinkAndDropLinksClosesThem)
{
    auto logger = StartLogger();
    WireClient first(logger->Port());
    WireClient second(logger->Port());
    // A ping each, so both links are being served.
    first.Send(kRequestPing, 1, {0});
    second.Send(kRequestPing, 1, {0});
    ASSERT_EQ(first.Receive(1).size(), 1u);
    ASSERT_EQ(second.Receive(1).size(), 1u);
    // A message the logger sends goes to every link it is serving.
    logger->SendMessage(kUnsolicitedStatus, kStatusCardInstalled, "SD Card installed");
    for (WireClient* client : {&first, &second}) {
        const auto frames = client->Receive(1);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].code, kStatusCardInstalled);
    }
    // After DropLinks the client reads nothing and sees its socket closed.
    logger->DropLinks();
    EXPECT_TRUE(first.Receive(1).empty());
    EXPECT_TRUE(first.Closed());
}

// Whether a TCP connection to the port is taken now.
bool Accepts(std::uint16_t port)
{
    UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The socket is blocking, so connect returns 0 only when something is listening; UniqueFd
    // closes the socket on return either way.
    return ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

TEST_F(SimulatedLoggerTest, AResetLoggerDropsItsLinksAndComesBackOnTheSamePortAfterItsRestartTime)
{
    SimulatorOptions options;
    options.pty = true;
    options.restartMs = 1000;  // short enough for a quick test, long enough for a loaded machine
    auto logger = StartLogger(std::move(options));
    const std::uint16_t port = logger->Port();
    WireClient client(port);
    // The reset is answered with {0, 0} first, and only then is the link dropped.
    client.Send(kRequestReset, 3, {0, 0});
    const auto reply = client.Receive(1);
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0].requestType, kRequestReset);
    EXPECT_EQ(reply[0].payload, (std::vector<std::uint8_t>{0, 0}));
    EXPECT_TRUE(client.Receive(1).empty());
    EXPECT_TRUE(client.Closed());
    EXPECT_TRUE(logger->Restarting());
    // While restarting, the port refuses connections.
    EXPECT_FALSE(Accepts(port));
    // The logger's own teardown can lag the close the client sees, so this polls up to 2 s in 20
    // ms steps.
    for (int waited = 0; logger->LinkCount() != 0 && waited < 2000; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(logger->LinkCount(), 0u);

    // Waits up to 5 s for the 1 s restart, which leaves room for a slow machine.
    for (int waited = 0; logger->Restarting() && waited < 5000; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(logger->Restarting());
    EXPECT_EQ(logger->Port(), port);
    WireClient again(port);
    again.Send(kRequestPing, 4, {'x', 0});
    ASSERT_EQ(again.Receive(1).size(), 1u);
    // The serial link is offered again too.
    for (int waited = 0; logger->LinkCount() < 2 && waited < 2000; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Two links after the restart with pty on: the new TCP client and the serial link.
    EXPECT_EQ(logger->LinkCount(), 2u);
    EXPECT_FALSE(logger->PtyPath().empty());
}

TEST_F(SimulatedLoggerTest, NewFirmwareRestartsTheLoggerAfterItsReply)
{
    SimulatorOptions options;
    options.reflashRestartMs = 1000;
    auto logger = StartLogger(options);
    WireClient client(logger->Port());
    // FlashInit takes the access key as its whole payload.
    const auto key = FlashAccessKey();
    client.Send(kRequestFlashInit, 1, {key.begin(), key.end()});
    ASSERT_EQ(client.Receive(1).size(), 1u);
    // The version bytes alone, in the last block of an image of 0xF7FFC bytes.
    std::uint32_t id = 2;
    // Blocks of at most kFlashDataMaxBytes cover offsets 0 to kFirmwareVersionOffset + 4. Each
    // payload is a 32-bit offset, a 16-bit count, then count data bytes, all zero except the last
    // four.
    for (std::uint32_t offset = 0; offset < kFirmwareVersionOffset + 4; offset += kFlashDataMaxBytes) {
        // If the last block starts at offset o, its count is kFirmwareVersionOffset + 4 - o, so
        // the four version bytes end that block exactly.
        const std::uint32_t count = std::min<std::uint32_t>(kFlashDataMaxBytes, kFirmwareVersionOffset + 4 - offset);
        std::vector<std::uint8_t> payload(6 + count, 0);
        ByteWriter writer(payload);
        writer.U32LE(offset);
        writer.U16LE(static_cast<std::uint16_t>(count));
        if (offset + count == kFirmwareVersionOffset + 4)
            std::copy_n(std::array<std::uint8_t, 4>{3, 2, 0, 7}.begin(), 4, payload.end() - 4);
        // Pre-increment: the first data block goes out as id 3, and id 2 is never sent.
        client.Send(kRequestFlashData, ++id, std::move(payload));
        const auto frames = client.Receive(1);
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_FALSE(frames[0].error) << offset;
    }
    // FlashExec's payload is the key followed by the bytes 1, 0.
    std::vector<std::uint8_t> exec(key.begin(), key.end());
    exec.insert(exec.end(), {1, 0});
    client.Send(kRequestFlashExec, ++id, exec);
    // Asks for two frames but expects one: nothing follows the exec reply before the link closes.
    const auto frames = client.Receive(2);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].error);
    EXPECT_TRUE(client.Closed());
    // Read while the logger is still restarting, so the new version is already in the file by
    // then.
    EXPECT_EQ(LoadLoggerState(folder_.Path()).state.firmwareVersion, 0x03020007u);
    // While it restarts it takes no link; afterwards it is served.
    EXPECT_TRUE(logger->Restarting());
    EXPECT_FALSE(Accepts(logger->Port()));
    for (int waited = 0; logger->Restarting() && waited < 5000; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(logger->Restarting());
    WireClient later(logger->Port());
    later.Send(kRequestPing, 1, {0});
    EXPECT_EQ(later.Receive(1).size(), 1u);
}

// The value of a net request or reply, in its first four bytes.
std::vector<std::uint8_t> NetValue(std::uint32_t value, std::span<const std::uint8_t> block = {})
{
    // kNetBlockOffset bytes come first, with the value in the first four and the block after them;
    // with an empty block the payload is just that header.
    std::vector<std::uint8_t> payload(kNetBlockOffset + block.size());
    ByteWriter writer(payload);
    writer.U32LE(value);
    writer.Bytes(block);
    return payload;
}

// A reply too short for four bytes gives 0xFFFFFFFF, so a caller waiting for 0 does not take it as
// the end.
std::uint32_t NetValueOf(const Frame& reply)
{
    ByteReader reader(reply.payload);
    const std::uint32_t value = reader.U32LE();
    return reader.Failed() ? 0xFFFFFFFF : value;
}

// Sends image in blocks, the final call (an empty block) and the init;
// the first error reply, or the init's reply.
Frame UploadNet(WireClient& client, std::span<const std::uint8_t> image)
{
    // The value starts at 0, and each later block carries the value returned by the previous
    // reply.
    std::uint32_t value = 0;
    std::uint32_t id = 100;
    // Once offset passes the end of the image, count is 0 and that empty call ends the loop. An
    // image of exactly two blocks sends two full blocks and then the empty one: three NetSet
    // requests.
    for (std::size_t offset = 0;; offset += kNetBlockSize) {
        const std::size_t count = offset < image.size() ? std::min(kNetBlockSize, image.size() - offset) : 0;
        // std::min keeps subspan's start inside the image once offset has run past it.
        client.Send(kRequestNetSet, ++id, NetValue(value, image.subspan(std::min(offset, image.size()), count)));
        const auto frames = client.Receive(1);
        // No reply gives a default-constructed Frame; an error reply is returned as it is, and the
        // init is never sent.
        if (frames.size() != 1 || frames[0].error)
            return frames.empty() ? Frame{} : frames[0];
        value = NetValueOf(frames[0]);
        if (count == 0)
            break;
    }
    // Ids run from 101 upward; the init goes last with no payload.
    client.Send(kRequestNetInit, ++id, {});
    const auto frames = client.Receive(1);
    return frames.empty() ? Frame{} : frames[0];
}

TEST_F(SimulatedLoggerTest, TheNetIsKeptAcrossARestart)
{
    const auto image = test::MakeTestNetImage(2600, "Lift Station");
    {
        auto logger = StartLogger();
        WireClient client(logger->Port());
        const Frame init = UploadNet(client, image);
        EXPECT_EQ(init.requestType, kRequestNetInit);
        EXPECT_FALSE(init.error);
        EXPECT_TRUE(logger->SaveError().empty()) << logger->SaveError();
    }
    // The stored file holds exactly the bytes uploaded.
    EXPECT_EQ(LoadNetImage(folder_.Path()).image, image);
    auto logger = StartLogger();
    EXPECT_TRUE(logger->StateNotice().empty()) << logger->StateNotice();
    EXPECT_EQ(logger->State().netName, "Lift Station");
    WireClient client(logger->Port());
    client.Send(kRequestNetParm, 1, {});
    auto frames = client.Receive(1);
    ASSERT_EQ(frames.size(), 1u);
    // NetParm's first byte reports whether a net is present.
    EXPECT_EQ(frames[0].payload.at(0), kNetStatusPresent);
    std::vector<std::uint8_t> read;
    std::uint32_t value = 0;
    // NetGet chains the value the same way the upload did; a returned value of 0 marks the last
    // part, and at most eight requests go out.
    for (std::uint32_t id = 2; id < 10; ++id) {
        client.Send(kRequestNetGet, id, NetValue(value));
        frames = client.Receive(1);
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_FALSE(frames[0].error);
        // Each reply's data follows its four-byte value.
        read.insert(read.end(), frames[0].payload.begin() + 4, frames[0].payload.end());
        value = NetValueOf(frames[0]);
        if (value == 0)
            break;
    }
    EXPECT_EQ(read, image);
}

TEST_F(SimulatedLoggerTest, EraseAllErasesTheKeptSessions)
{
    // A false result from SaveLoggedSessions means success, as every call here asserts; two
    // default sessions are seeded.
    ASSERT_FALSE(SaveLoggedSessions(folder_.Path(), {LoggedSessionPlan{}, LoggedSessionPlan{}}));
    auto logger = StartLogger();
    WireClient client(logger->Port());
    client.Send(kRequestEraseAll, 1, {});
    const auto frames = client.Receive(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].error);
    // The erase reaches the file: reloading it gives no error and no sessions.
    const LoadedLoggedSessions left = LoadLoggedSessions(folder_.Path());
    EXPECT_TRUE(left.error.empty()) << left.error;
    EXPECT_TRUE(left.sessions.empty());
}

TEST_F(SimulatedLoggerTest, ANetOrEraseThatCannotBeStoredIsReportedAsAnError)
{
    // A folder where the file belongs makes its atomic write fail.
    std::filesystem::create_directory(folder_.Path() / kNetImageFileName);
    std::filesystem::create_directory(folder_.Path() / kLoggedSessionsFileName);
    auto logger = StartLogger();
    WireClient client(logger->Port());
    // Whichever step fails, UploadNet returns that error frame, and it must carry
    // kSimErrorStorage.
    const Frame init = UploadNet(client, test::MakeTestNetImage(500));
    EXPECT_TRUE(init.error);
    EXPECT_EQ(init.code, kSimErrorStorage);
    client.Send(kRequestEraseAll, 1, {});
    const auto frames = client.Receive(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].error);
    EXPECT_EQ(frames[0].code, kSimErrorStorage);
    // The failed writes also leave SaveError non-empty.
    EXPECT_FALSE(logger->SaveError().empty());
}

std::vector<std::uint8_t> SdlStartData(std::string_view name)
{
    // A 16-bit kSdlModeWhole, then the name's bytes with no terminator; the buffer is sized to the
    // name exactly.
    std::vector<std::uint8_t> data(2 + name.size());
    ByteWriter writer(data);
    writer.U16LE(kSdlModeWhole);
    writer.FixedText(name, name.size());
    return data;
}

// Reads a download to its end; the blocks must follow one another.
void ReceiveWholeDownload(WireClient& client, std::vector<std::uint8_t>& received)
{
    // Uses ASSERTs, so a fatal failure returns from this helper only;
    // ARunningSessionIsListedAndSentAsFarAsTheClock wraps the call to stop there as well.
    for (;;) {
        const auto frames = client.Receive(1);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].kind, FrameKind::Reply);
        // Every block answers the start request, which the tests send as id 5.
        EXPECT_EQ(frames[0].requestId, 5u);
        ASSERT_EQ(frames[0].requestType, kReplySdlData);
        // An empty block ends the download.
        if (frames[0].payload.empty())
            break;
        ByteReader reader(frames[0].payload);
        // Each block opens with its offset, which must equal the bytes received so far, so a
        // skipped or repeated block fails here.
        ASSERT_EQ(reader.U32LE(), received.size());
        // The kSdlOffsetSize bytes of offset are stripped before the data is appended.
        received.insert(received.end(), frames[0].payload.begin() + kSdlOffsetSize, frames[0].payload.end());
    }
}

void ExpectWholeDownload(WireClient& client, const std::vector<std::uint8_t>& expected)
{
    std::vector<std::uint8_t> received;
    ReceiveWholeDownload(client, received);
    EXPECT_EQ(received, expected);
}

TEST_F(SimulatedLoggerTest, ADownloadStreamsTheSessionAfterItsStartReply)
{
    const LoggedSessionPlan plan = test::SessionAt(0x6720A000, 300);
    // The second of two kept sessions is asked for by name, so the name is what picks the session.
    ASSERT_FALSE(SaveLoggedSessions(folder_.Path(), {test::SessionAt(0x67000000), plan}));
    auto logger = StartLogger();
    WireClient client(logger->Port());
    client.Send(kRequestSdlStart, 5, SdlStartData(SessionName(plan)));
    const auto started = client.Receive(1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].requestType, kReplySdlStarted);
    EXPECT_FALSE(started[0].error);

    // The expected bytes come from the test generator run on the logger's state and the plan.
    ExpectWholeDownload(client, test::GeneratedStream(logger->State(), plan));
}

// A session still logging is listed without a stop and sent with the scans
// due before the logger's clock, which runs on from the host's.
TEST_F(SimulatedLoggerTest, ARunningSessionIsListedAndSentAsFarAsTheClock)
{
    LoggedSessionPlan plan;
    // No scans recorded and not stopped, so whatever is listed and sent grows only with the
    // logger's clock.
    plan.scanCount = 0;
    plan.stopped = false;
    // Reads the host clock in whole seconds on each call.
    const auto hostNow = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    // Began 100 s ago by the logger's clock, which is an hour ahead of the host's.
    LoggerState state = LoggerState::Fresh();
    state.clockOffsetSeconds = 3600;
    ASSERT_FALSE(SaveLoggerState(folder_.Path(), state));
    plan.startSeconds = static_cast<std::uint32_t>(hostNow() + 3600 - 100);
    ASSERT_FALSE(SaveLoggedSessions(folder_.Path(), {plan}));
    auto logger = StartLogger();
    WireClient client(logger->Port());

    // Whatever second the answer falls in, it matches one second of the clock.
    const auto matchesAClockSecond = [&](std::int64_t before, const auto& matches) {
        // Tries every logger second from before the request to now. If the request went at host
        // second 1000 and the check runs at 1001, seconds 4600 and 4601 are tried.
        for (std::int64_t clock = before + 3600; clock <= hostNow() + 3600; ++clock)
            if (matches(SessionAsOf(plan, clock)))
                return true;
        return false;
    };
    const std::int64_t listedFrom = hostNow();
    client.Send(kRequestListSessions, 4, std::vector<std::uint8_t>(kSessionListHeaderSize));
    const auto list = client.Receive(1);
    ASSERT_EQ(list.size(), 1u);
    // One session: the header plus a single record.
    ASSERT_EQ(list[0].payload.size(), kSessionListHeaderSize + kSessionRecordSize);
    ByteReader record(list[0].payload);
    // Skips the header and the record's name to reach its start, stop and size fields.
    record.Seek(kSessionListHeaderSize + kSessionNameSize);
    EXPECT_EQ(record.U32LE(), plan.startSeconds);
    EXPECT_EQ(record.U32LE(), 0u) << "no stop while logging";
    const std::uint32_t size = record.U32LE();
    EXPECT_TRUE(matchesAClockSecond(listedFrom, [&](const LoggedSessionPlan& grown) {
        // The listed size must equal a grown session's stream size, with at least 100 scans, at
        // one of the tried seconds.
        return grown.scanCount >= 100 && SessionStreamSize(logger->State(), grown) == size;
    })) << size;

    const std::int64_t sentFrom = hostNow();
    client.Send(kRequestSdlStart, 5, SdlStartData(SessionName(plan)));
    ASSERT_EQ(client.Receive(1).size(), 1u);
    std::vector<std::uint8_t> received;
    // Stops here if the helper failed fatally, since the comparison below would mean nothing.
    ASSERT_NO_FATAL_FAILURE(ReceiveWholeDownload(client, received));
    EXPECT_TRUE(matchesAClockSecond(sentFrom, [&](const LoggedSessionPlan& grown) {
        return test::GeneratedStream(logger->State(), grown) == received;
    })) << received.size();
}

// The serial link's buffer fills while the reader is away; what did not fit
// waits for room instead of being cut off.
TEST_F(SimulatedLoggerTest, ASerialReaderThatFallsBehindStillGetsEveryBlock)
{
    // The session is large enough that its stream exceeds 256 KiB, which is checked below.
    const LoggedSessionPlan plan = test::SessionAt(0x6720A000, 20000);
    ASSERT_FALSE(SaveLoggedSessions(folder_.Path(), {plan}));
    auto logger = StartLogger(std::nullopt, true);
    // Reads the serial path rather than the TCP port.
    WireClient client(logger->PtyPath());
    client.Send(kRequestSdlStart, 5, SdlStartData(SessionName(plan)));
    // Nothing is read until the link has been full at least once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls up to 10 s, 1 ms at a time, until the logger reports a write that found the link full.
    while (logger->FullLinkWrites() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(logger->FullLinkWrites(), 0u) << "the link never filled";
    const auto started = client.Receive(1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].requestType, kReplySdlStarted);
    const std::vector<std::uint8_t> expected = test::GeneratedStream(logger->State(), plan);
    // Guards the setup: a smaller stream could fit the buffers and never make a write wait.
    ASSERT_GT(expected.size(), 256u * 1024u) << "the session must not fit the link's buffers";
    ExpectWholeDownload(client, expected);
}

TEST_F(SimulatedLoggerTest, ADownloadErrorEndsTheDownload)
{
    ASSERT_FALSE(SaveLoggedSessions(folder_.Path(), {test::SessionAt(0x6720A000, 100000)}));
    auto logger = StartLogger();
    WireClient client(logger->Port());
    // The name is the start value in hex, the same form the list and erase tests show.
    client.Send(kRequestSdlStart, 5, SdlStartData("6720A000"));
    ASSERT_EQ(client.Receive(3).size(), 3u);  // the start reply and two blocks
    // An error request of eight zero bytes sent in the middle of the download.
    client.Send(kRequestSdlError, 6, std::vector<std::uint8_t>(8, 0));
    std::optional<Frame> errorReply;
    // Blocks already in flight may come before the error's reply; an empty one among them means
    // the download ran to its end instead of stopping.
    while (!errorReply) {
        auto frames = client.Receive(1);
        ASSERT_EQ(frames.size(), 1u);
        if (frames[0].requestId == 6)
            errorReply = std::move(frames[0]);
        else
            ASSERT_FALSE(frames[0].payload.empty()) << "the download ran to its end";
    }
    EXPECT_FALSE(errorReply->error);
    // Nothing of the download follows the answer to the error.
    client.Send(kRequestStateGet, 7, {});
    const auto next = client.Receive(1);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].requestId, 7u);
}

TEST_F(SimulatedLoggerTest, EraseSessionRemovesItFromTheKeptSessions)
{
    const std::vector<LoggedSessionPlan> sessions = {test::SessionAt(0x67000000), test::SessionAt(0x67001000)};
    ASSERT_FALSE(SaveLoggedSessions(folder_.Path(), sessions));
    auto logger = StartLogger();
    WireClient client(logger->Port());
    // The same name twice: the second erase finds nothing and is refused with
    // kSimErrorNoSuchSession.
    client.Send(kRequestEraseSession, 1, {'6', '7', '0', '0', '0', '0', '0', '0'});
    client.Send(kRequestEraseSession, 2, {'6', '7', '0', '0', '0', '0', '0', '0'});
    const auto frames = client.Receive(2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FALSE(frames[0].error);
    EXPECT_TRUE(frames[1].error);
    EXPECT_EQ(frames[1].code, kSimErrorNoSuchSession);
    const LoadedLoggedSessions left = LoadLoggedSessions(folder_.Path());
    EXPECT_TRUE(left.error.empty()) << left.error;
    // Only the other session is left in the file.
    EXPECT_EQ(left.sessions, (std::vector<LoggedSessionPlan>{sessions[1]}));
}

// The names of the sessions a list request answers (one reply, so at most
// kSessionsPerListReply of them).
std::vector<std::string> ListedNames(WireClient& client, std::uint32_t id)
{
    client.Send(kRequestListSessions, id, std::vector<std::uint8_t>(kSessionListHeaderSize));
    const auto frames = client.Receive(1);
    std::vector<std::string> names;
    // A missing or failed reply gives the list {"no list"}, which no expected list equals.
    if (frames.size() != 1 || frames[0].error)
        return {"no list"};
    ByteReader reader(frames[0].payload);
    // Walks whole records after the header; a partial record at the end is ignored.
    for (std::size_t at = kSessionListHeaderSize; at + kSessionRecordSize <= frames[0].payload.size();
         at += kSessionRecordSize) {
        reader.Seek(at);
        // Each name is read as fixed-width text of kSessionNameSize bytes.
        names.emplace_back(reader.FixedText(kSessionNameSize));
    }
    return names;
}

// The list is read from the state folder at the first request over it and
// kept: a later change to the file is not seen, an erase reaches both.
TEST_F(SimulatedLoggerTest, KeepsTheSessionListItReadAtTheFirstRequest)
{
    const std::vector<LoggedSessionPlan> sessions = {test::SessionAt(0x67000000), test::SessionAt(0x67001000)};
    auto logger = StartLogger();
    // Written after the start, before any request over the sessions.
    ASSERT_FALSE(SaveLoggedSessions(folder_.Path(), sessions));
    WireClient client(logger->Port());
    EXPECT_EQ(ListedNames(client, 1), (std::vector<std::string>{"67000000", "67001000"}));

    // Rewriting the file after the first list changes nothing the logger reports.
    ASSERT_FALSE(SaveLoggedSessions(folder_.Path(), {test::SessionAt(0x68000000)}));
    EXPECT_EQ(ListedNames(client, 2), (std::vector<std::string>{"67000000", "67001000"}));

    client.Send(kRequestEraseSession, 3, {'6', '7', '0', '0', '0', '0', '0', '0'});
    const auto erased = client.Receive(1);
    ASSERT_EQ(erased.size(), 1u);
    EXPECT_FALSE(erased[0].error);
    EXPECT_EQ(ListedNames(client, 4), std::vector<std::string>{"67001000"});
    // The erase rewrites the file from the logger's kept list: the 0x68000000 session written
    // meanwhile is gone, and only the second session is left.
    EXPECT_EQ(LoadLoggedSessions(folder_.Path()).sessions, std::vector<LoggedSessionPlan>{sessions[1]});

    client.Send(kRequestEraseAll, 5, {});
    const auto erasedAll = client.Receive(1);
    ASSERT_EQ(erasedAll.size(), 1u);
    EXPECT_FALSE(erasedAll[0].error);
    // After EraseAll the list is empty, which is not the "no list" sentinel.
    EXPECT_TRUE(ListedNames(client, 6).empty());
}

TEST_F(SimulatedLoggerTest, RecordsTheLatestRequestsUpToItsLimit)
{
    SimulatorOptions options;
    options.requestRecordLimit = 3;
    auto logger = StartLogger(std::move(options));
    WireClient client(logger->Port());
    struct Request {
        std::uint16_t type;
        std::vector<std::uint8_t> data;
    };
    // Five requests against a limit of 3; each of them still brings one frame back.
    const Request sent[] = {
        {kRequestStateGet, {}},
        {kRequestListSessions, std::vector<std::uint8_t>(kSessionListHeaderSize)},
        {kRequestEraseSession, {'6', '7', '0', '0', '0', '0', '0', '0'}},
        {kRequestStateGet, {}},
        {kRequestListSessions, std::vector<std::uint8_t>(kSessionListHeaderSize)},
    };
    std::vector<std::uint16_t> taken;
    for (const Request& request : sent) {
        // Ids 1 to 5, one per request, each answer awaited before the next request.
        client.Send(request.type, static_cast<std::uint32_t>(taken.size() + 1), request.data);
        ASSERT_EQ(client.Receive(1).size(), 1u);
        taken.push_back(request.type);
        // After n requests the last min(n, 3) types are expected in order; after five, that is
        // EraseSession, StateGet, ListSessions.
        const auto kept = static_cast<std::ptrdiff_t>(std::min<std::size_t>(taken.size(), 3));
        EXPECT_EQ(logger->RequestTypes(), std::vector<std::uint16_t>(taken.end() - kept, taken.end()))
            << "after " << taken.size() << " requests";
    }
}

TEST_F(SimulatedLoggerTest, TheDiagnosticLogIsServedGrowsWithEventsAndIsKept)
{
    std::vector<std::uint8_t> afterStart;
    {
        SimulatorOptions options;
        // The first logger is given a diagnostic log of 2048 bytes.
        options.diagnosticLogBytes = 2048;
        auto logger = StartLogger(std::move(options));
        WireClient client(logger->Port());
        // Reads at 0 and 1024 each return 1024 bytes, and the read at 2048, the end, returns none.
        const std::uint32_t offsets[] = {0, 1024, 2048};
        const std::size_t sizes[] = {1024, 1024, 0};
        for (std::size_t i = 0; i < 3; ++i) {
            std::vector<std::uint8_t> offset(4);
            ByteWriter(offset).U32LE(offsets[i]);
            client.Send(kRequestDbFGet, static_cast<std::uint32_t>(i + 1), offset);
            const auto reply = client.Receive(1);
            ASSERT_EQ(reply.size(), 1u);
            EXPECT_FALSE(reply[0].error);
            EXPECT_EQ(reply[0].payload.size(), sizes[i]) << offsets[i];
        }
        // Starting the logger leaves an event after the full blocks.
        client.Send(kRequestRun, 9, {1, 0, 0, 0});
        // Two frames: the status message and the run's reply.
        EXPECT_EQ(client.Receive(2).size(), 2u);
        std::vector<std::uint8_t> offset(4);
        ByteWriter(offset).U32LE(2048);
        client.Send(kRequestDbFGet, 10, offset);
        const auto reply = client.Receive(1);
        ASSERT_EQ(reply.size(), 1u);
        afterStart = reply[0].payload;
        // More than six bytes now lie past 2048: the event the run added.
        EXPECT_GT(afterStart.size(), 6u);
    }
    // Without the option, the log in the state folder is kept.
    auto logger = StartLogger();
    WireClient client(logger->Port());
    std::vector<std::uint8_t> offset(4);
    ByteWriter(offset).U32LE(2048);
    client.Send(kRequestDbFGet, 1, offset);
    const auto reply = client.Receive(1);
    ASSERT_EQ(reply.size(), 1u);
    // The second logger, started without the option, serves the same bytes past 2048, so the grown
    // log was kept.
    EXPECT_EQ(reply[0].payload, afterStart);
}

// The real-time stream.

// The next count real-time messages on a link, other frames passed over.
std::vector<Frame> StreamMessages(WireClient& client, std::size_t count)
{
    std::vector<Frame> messages;
    // Stops after 2000 frames or at the first empty receive, so a stream that never starts returns
    // fewer than count.
    for (int guard = 0; messages.size() < count && guard < 2000; ++guard) {
        auto frames = client.Receive(1);
        if (frames.empty())
            break;
        // Only unsolicited real-time frames count; replies, such as the one to the stream request,
        // are passed over.
        if (frames[0].kind == FrameKind::Unsolicited && frames[0].requestType == kUnsolicitedRealTime)
            messages.push_back(std::move(frames[0]));
    }
    return messages;
}

// One real-time message decoded: a 10-byte head (stream id, seconds, ticks), then 6-byte entries
// of tag id and float value, kept in parallel vectors.
struct StreamBlock {
    std::uint32_t streamId = 0;
    std::uint32_t seconds = 0;
    std::uint16_t ticks = 0;
    std::vector<std::uint16_t> ids;
    std::vector<float> values;
};

StreamBlock ReadStreamBlock(const Frame& message)
{
    StreamBlock block;
    EXPECT_GE(message.payload.size(), 10u);
    // A 40-byte payload, for instance, holds five entries: (40 - 10) / 6.
    EXPECT_EQ((message.payload.size() - 10) % 6, 0u) << message.payload.size();
    ByteReader reader(message.payload);
    block.streamId = reader.U32LE();
    block.seconds = reader.U32LE();
    block.ticks = reader.U16LE();
    // Reads entries while six bytes remain; any shorter tail has already failed the check above.
    while (reader.Remaining() >= 6) {
        block.ids.push_back(reader.U16LE());
        block.values.push_back(reader.F32LE());
    }
    return block;
}

std::vector<std::uint8_t> ContinuationPayload(std::uint32_t continuation)
{
    // A request body of just the 32-bit continuation; the walks below start it at 0.
    std::vector<std::uint8_t> payload(4);
    ByteWriter(payload).U32LE(continuation);
    return payload;
}

// Every tag CxRttId lists, part by part (on a link that does not stream).
std::vector<ProbeDescriptor> ListedTags(WireClient& client)
{
    std::vector<ProbeDescriptor> listed;
    std::uint32_t continuation = 0;
    // At most ten parts, ids 200 to 209; an error or a missing reply ends the list early.
    for (std::uint32_t id = 200; id < 210; ++id) {
        client.Send(kRequestRttId, id, ContinuationPayload(continuation));
        const auto frames = client.Receive(1);
        if (frames.size() != 1 || frames[0].error)
            break;
        // std::get throws if the payload does not parse as a descriptor list, which fails the test
        // with an exception.
        auto part = std::get<ProbeDescriptorList>(ParseProbeDescriptors(frames[0].payload));
        listed.insert(listed.end(), part.descriptors.begin(), part.descriptors.end());
        continuation = part.continuation;
        // A continuation of 0 marks the last part.
        if (continuation == 0)
            break;
    }
    return listed;
}

// Every entry CxRtGet answers, part by part, at that moment of the host's clock.
std::vector<ProbeValueEntry> ValuesAt(LoggerState state, std::int64_t hostSeconds, std::uint16_t hostTicks)
{
    std::vector<ProbeValueEntry> values;
    std::uint32_t continuation = 0;
    for (int parts = 0; parts < 10; ++parts) {
        // Goes straight through HandleRequest on a copy of the state, with no link, at the given
        // host second and tick.
        Frame request;
        request.requestType = kRequestRtGet;
        request.payload = ContinuationPayload(continuation);
        const RequestOutcome outcome = HandleRequest(state, request, hostSeconds, hostTicks);
        // value() throws if HandleRequest produced no reply.
        auto part = std::get<ProbeValueList>(ParseProbeValues(outcome.reply.value().payload));
        values.insert(values.end(), part.entries.begin(), part.entries.end());
        continuation = part.continuation;
        if (continuation == 0)
            break;
    }
    return values;
}

// StreamMessages skips the reply to this request.
void StartStream(WireClient& client) { client.Send(kRequestRtStreamReq, 300, {1, 0}); }

// A net whose Probe icon lists five tags, one of them fed by nothing.
std::vector<std::uint8_t> FiveTagNet()
{
    // Each tag gives an id, a name, a type value and optional flags. The Probe icon lists them as
    // 44, 43, 41, 42, 40, and the stream must follow that order.
    const std::vector<test::NetDataTag> tags{{40, "Level", 3}, {41, "Count", 0x0800}, {42, "Idle", 2, false},
        {43, "Pump On", 0, true, true}, {44, "Flow", 1}};
    return test::MakeRemoteIconNet({}, tags, std::vector<std::uint32_t>{44, 43, 41, 42, 40});
}

TEST_F(SimulatedLoggerTest, TheStreamCarriesTheTagsCxRttIdListsWithCxRtGetsValuesAtItsTime)
{
    LoggerState state = LoggerState::Fresh();
    state.running = true;
    state.clockOffsetSeconds = 5 * 3600 + 17;  // the stream runs on the logger's clock
    ASSERT_FALSE(SaveLoggerState(folder_.Path(), state));
    const auto net = FiveTagNet();
    ASSERT_FALSE(SaveNetImage(folder_.Path(), net));
    // Not a test of the rate: a short interval keeps it quick.
    SimulatorOptions options;
    options.realTimeIntervalMs = 20;
    auto logger = StartLogger(options);
    WireClient client(logger->Port());
    // Listed before streaming starts, since ListedTags needs a link that does not stream.
    const std::vector<ProbeDescriptor> listed = ListedTags(client);
    ASSERT_EQ(listed.size(), 5u);
    StartStream(client);
    const auto messages = StreamMessages(client, 3);
    ASSERT_EQ(messages.size(), 3u);
    // The logger's state after the messages, used to recompute each block's values.
    const LoggerState now = logger->State();
    for (const Frame& message : messages) {
        const StreamBlock block = ReadStreamBlock(message);
        SCOPED_TRACE(testing::Message() << block.seconds << "." << block.ticks);
        // The id depends on the net, as ProbeStreamId computes it.
        EXPECT_EQ(block.streamId, ProbeStreamId(net));
        // Stamped with the logger's clock, hours off the host's (the margin
        // only allows for a slow run).
        EXPECT_NEAR(static_cast<double>(block.seconds),
            static_cast<double>(std::time(nullptr) + state.clockOffsetSeconds), 120.0);
        // Ticks count within the second, so they stay below kLoggerTicksPerSecond.
        EXPECT_LT(block.ticks, kLoggerTicksPerSecond);
        ASSERT_EQ(block.ids.size(), listed.size());
        // Turns the block's logger seconds back into host seconds, since ValuesAt takes the host's
        // clock.
        const auto values = ValuesAt(now, block.seconds - state.clockOffsetSeconds, block.ticks);
        ASSERT_EQ(values.size(), listed.size());
        int readings = 0;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(block.ids[i], listed[i].id) << i;
            // A time of 0 means CxRtGet had no reading, and the stream carries 0 for that tag.
            if (values[i].time == 0) {
                EXPECT_EQ(block.values[i], 0.0f) << "no reading: " << i;
                continue;
            }
            ++readings;
            EXPECT_EQ(values[i].time, static_cast<std::int32_t>(block.seconds));
            // Boolean tags go out as 1.0 or 0.0 from the first value byte; the others go out as
            // the entry's Real().
            if (listed[i].dataType == kProbeBoolean)
                EXPECT_EQ(block.values[i], values[i].value[0] != 0 ? 1.0f : 0.0f) << i;
            else
                EXPECT_EQ(block.values[i], values[i].Real()) << i;
        }
        EXPECT_EQ(readings, 4);  // every tag but the one fed by nothing
    }
}

TEST_F(SimulatedLoggerTest, TheStreamIdHoldsWhileTheNetStaysAndChangesWithANewNet)
{
    ASSERT_FALSE(SaveNetImage(folder_.Path(), FiveTagNet()));
    SimulatorOptions options;
    options.realTimeIntervalMs = 20;
    auto logger = StartLogger(options);
    std::uint32_t streamId = 0;
    {
        WireClient client(logger->Port());
        StartStream(client);
        const auto messages = StreamMessages(client, 2);
        ASSERT_EQ(messages.size(), 2u);
        // Any nonzero id will do, but the second message must repeat it.
        streamId = ReadStreamBlock(messages[0]).streamId;
        EXPECT_NE(streamId, 0u);
        EXPECT_EQ(ReadStreamBlock(messages[1]).streamId, streamId);
    }
    // Kept on a new link.
    WireClient streaming(logger->Port());
    StartStream(streaming);
    auto messages = StreamMessages(streaming, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(ReadStreamBlock(messages[0]).streamId, streamId);

    // A new net, stored through another link while this one streams: the
    // blocks after it carry a new id and the new net's tags.
    const auto second = test::MakeRemoteIconNet(
        {}, std::vector<test::NetDataTag>{{50, "Level", 2}, {51, "Count", 0x0800}}, std::vector<std::uint32_t>{51, 50});
    WireClient sender(logger->Port());
    const Frame init = UploadNet(sender, second);
    ASSERT_EQ(init.requestType, kRequestNetInit);
    ASSERT_FALSE(init.error);
    std::optional<StreamBlock> renewed;
    // Blocks already queued may still carry the old id, so up to 500 are read until one differs.
    for (int i = 0; i < 500 && !renewed; ++i) {
        messages = StreamMessages(streaming, 1);
        ASSERT_EQ(messages.size(), 1u);
        StreamBlock block = ReadStreamBlock(messages[0]);
        if (block.streamId != streamId)
            renewed = std::move(block);
    }
    ASSERT_TRUE(renewed.has_value());
    EXPECT_EQ(renewed->ids, (std::vector<std::uint16_t>{51, 50}));
    const std::uint32_t newId = renewed->streamId;
    messages = StreamMessages(streaming, 1);
    ASSERT_EQ(messages.size(), 1u);
    // The new id holds on the next block as well.
    EXPECT_EQ(ReadStreamBlock(messages[0]).streamId, newId);

    // And across a restart of the simulator.
    logger.reset();
    logger = StartLogger(options);
    WireClient after(logger->Port());
    StartStream(after);
    messages = StreamMessages(after, 1);
    ASSERT_EQ(messages.size(), 1u);
    // The stored net is the new one, so its id comes back after the restart.
    EXPECT_EQ(ReadStreamBlock(messages[0]).streamId, newId);
}

TEST_F(SimulatedLoggerTest, AValueWrittenToARemoteConstantIsWhatItsTagReportsAcrossARestart)
{
    LoggerState state = LoggerState::Fresh();
    state.running = true;
    ASSERT_FALSE(SaveLoggerState(folder_.Path(), state));
    // "Setpoint" is fed by the remote constant 60, "Level" by another icon.
    const std::vector<test::NetRemoteIcon> icons{{60, "Setpoint", false, 4.0f}};
    const std::vector<test::NetDataTag> tags{{70, "Setpoint", 2, true, false, 60}, {71, "Level", 2}};
    // The net is kept in state as well, so ValuesAt can compute Level from this local copy.
    state.netImage = test::MakeRemoteIconNet(icons, tags, std::vector<std::uint32_t>{70, 71});
    ASSERT_FALSE(SaveNetImage(folder_.Path(), state.netImage));
    SimulatorOptions options;
    options.realTimeIntervalMs = 20;
    // The stream's blocks: the written value for "Setpoint", the waveform
    // CxRtGet reads at the block's moment for "Level".
    const auto expectStream = [&](WireClient& client) {
        StartStream(client);
        const auto messages = StreamMessages(client, 2);
        ASSERT_EQ(messages.size(), 2u);
        for (const Frame& message : messages) {
            const StreamBlock block = ReadStreamBlock(message);
            ASSERT_EQ(block.ids, (std::vector<std::uint16_t>{70, 71}));
            EXPECT_EQ(block.values[0], -7.75f);
            EXPECT_EQ(block.values[1], ValuesAt(state, block.seconds, block.ticks).at(1).Real());
        }
    };
    {
        auto logger = StartLogger(options);
        WireClient client(logger->Port());
        // An icon message: a 16-bit kind, the 16-bit icon number 60, then the remote constant's
        // block holding -7.75.
        std::vector<std::uint8_t> write(4 + kRemoteIconBlockSize);
        ByteWriter writer(write);
        writer.U16LE(kRemoteIconMessageKind);
        writer.U16LE(60);
        writer.Bytes(RemoteConstantBlock(-7.75f));
        client.Send(kRequestIconMsg, 400, std::move(write));
        auto frames = client.Receive(1);
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_FALSE(frames[0].error);
        // The answer is an acknowledgement of kRemoteAckSize bytes.
        EXPECT_EQ(frames[0].payload.size(), kRemoteAckSize);

        client.Send(kRequestRtGet, 401, ContinuationPayload(0));
        frames = client.Receive(1);
        ASSERT_EQ(frames.size(), 1u);
        const auto entries = std::get<ProbeValueList>(ParseProbeValues(frames[0].payload)).entries;
        ASSERT_EQ(entries.size(), 2u);
        // CxRtGet reports the written value at once, and Level has a reading of its own (its time
        // is not 0).
        EXPECT_EQ(entries[0].Real(), -7.75f);
        EXPECT_NE(entries[1].time, 0);
        ASSERT_NO_FATAL_FAILURE(expectStream(client));
    }
    // The value written is kept in the state folder.
    auto logger = StartLogger(options);
    // The stored value is the float's four bytes in this machine's own layout.
    EXPECT_EQ(logger->State().remoteValues.at(60), (std::bit_cast<std::array<std::uint8_t, 4>>(-7.75f)));
    WireClient client(logger->Port());
    ASSERT_NO_FATAL_FAILURE(expectStream(client));
}

TEST_F(SimulatedLoggerTest, WithoutTagsTheStreamSendsEmptyBlocks)
{
    // Four nets that give the stream no tags; each must still produce 10-byte blocks, the head
    // alone.
    const struct {
        const char* what;
        std::optional<std::vector<std::uint8_t>> net;
    } cases[] = {
        {"no net", std::nullopt},
        {"a net without a Probe icon", test::MakeTestNetImage(300)},
        {"a Probe icon naming no Data Tag",
            test::MakeRemoteIconNet(
                {}, std::vector<test::NetDataTag>{{60, "Spare", 2}}, std::vector<std::uint32_t>{99})},
        {"a Probe icon naming nothing",
            test::MakeRemoteIconNet({}, std::vector<test::NetDataTag>{{60, "Spare", 2}}, {})},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatorOptions options;
        // Each case has its own subfolder (0, 1, ...), so no net carries over from one case to the
        // next.
        options.stateFolder = folder_.Path() / std::to_string(index++);
        options.realTimeIntervalMs = 20;
        std::filesystem::create_directories(options.stateFolder);
        if (c.net) {
            ASSERT_FALSE(SaveNetImage(options.stateFolder, *c.net));
        }
        // Built directly, because StartLogger would point it back at the fixture's folder.
        SimulatedLogger logger(options);
        ASSERT_TRUE(logger.Start()) << logger.StartError();
        // None of these nets is reported as damaged.
        EXPECT_TRUE(logger.StateNotice().empty()) << logger.StateNotice();
        WireClient client(logger.Port());
        StartStream(client);
        const auto messages = StreamMessages(client, 2);
        ASSERT_EQ(messages.size(), 2u);
        for (const Frame& message : messages)
            EXPECT_EQ(message.payload.size(), 10u);
    }
}

}  // namespace
}  // namespace simulated_logger_test
}  // namespace corvane
