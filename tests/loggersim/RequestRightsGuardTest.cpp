/*
 * Tests the rights check on requests. LinkMayRequest is tested alone, first by request type
 * against a user's 64-bit rights row, then for requests whose payload selects a read or a write. A
 * SimulatedLogger is then driven over TCP by WireClient. A refused write leaves the state file,
 * the web store file and the running state unchanged. The connect requests and both login stages
 * must pass before anyone logs in. A login belongs to one link and ends on a disconnect or a
 * refused login. The fixture's Exchange pairs each request with its reply by id, LogIn runs both
 * authentication stages, and SendWrites sends one request of each writing kind.
 */
#include "loggersim/RequestRightsGuard.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "base/Crc32.h"
#include "halvix/protocol/DiagnosticLogLayout.h"
#include "halvix/protocol/LoginDigest.h"
#include "halvix/protocol/ModuleReplies.h"
#include "halvix/protocol/RequestTypes.h"
#include "halvix/protocol/UserAuthLayout.h"
#include "halvix/protocol/UserRecords.h"
#include "halvix/protocol/WebStoreLayout.h"
#include "loggersim/LoggerStateFile.h"
#include "loggersim/SimulatedLogger.h"
#include "loggersim/WebStoreRequests.h"
#include "tests/loggersim/WireClient.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {
namespace request_rights_guard_test {
namespace {

using test::ScratchFolder;
using test::WireClient;

// "Corvane Access" and "Get Status" only.
constexpr std::uint64_t kViewerRights = 0x0000000000012000ull;
// Every bit set, so any request needing any right passes.
constexpr std::uint64_t kAllRights = ~std::uint64_t{0};

// Each case gives the password and full-access flags, the logged-in user's rights (none: nobody),
// a request type and whether it is allowed. The connect and login requests pass without a user,
// and disabled passwords or full access let everything through.
TEST(RequestRightsGuardTest, APasswordedLoggerAsksForTheRowsRights)
{
    struct Case {
        const char* name;
        std::uint8_t passwordsOn;
        std::uint8_t fullAccess;
        std::optional<std::uint64_t> user;
        std::uint16_t request;
        bool allowed;
    };
    // A row with only bit 62 set: it opens request 4086 but not kRequestPassMan.
    const std::uint64_t bit62Only = std::uint64_t{1} << 62;
    const Case cases[] = {
        {"viewer writes an item", 1, 0, kViewerRights, kRequestCfSet, false},
        {"viewer sends a net", 1, 0, kViewerRights, kRequestNetSet, false},
        {"viewer sets the clock", 1, 0, kViewerRights, kRequestQuvTimeSet, false},
        {"viewer enables logging", 1, 0, kViewerRights, kRequestRun, false},
        {"viewer starts web pages", 1, 0, kViewerRights, kRequestVfsInit, false},
        {"viewer sends a web block", 1, 0, kViewerRights, kRequestVfsData, false},
        {"viewer verifies web pages", 1, 0, kViewerRights, kRequestVfsVerify, false},
        {"viewer reads the state", 1, 0, kViewerRights, kRequestStateGet, true},
        {"viewer reads an item", 1, 0, kViewerRights, kRequestCfGet, true},
        {"viewer reads a web file", 1, 0, kViewerRights, kRequestVfsRead, true},
        {"a row of every bit takes any one", 1, 0, kViewerRights, kRequestBaseCfg, true},
        {"bit 62 alone opens 4086", 1, 0, bit62Only, 4086, true},
        {"bit 62 alone keeps user management shut", 1, 0, bit62Only, kRequestPassMan, false},
        {"web pages need the net upload right", 1, 0, std::uint64_t{1} << 24, kRequestVfsInit, true},
        {"nobody reads the state", 1, 0, std::nullopt, kRequestStateGet, false},
        {"nobody asks for a row of every bit", 1, 0, std::nullopt, kRequestBaseCfg, false},
        {"nobody asks for a row of no bits", 1, 0, std::nullopt, 28, true},
        {"nobody asks for an unlisted request", 1, 0, std::nullopt, kRequestGetRunState, true},
        {"nobody pings", 1, 0, std::nullopt, kRequestPing, true},
        {"nobody reads the status word", 1, 0, std::nullopt, kRequestOobS, true},
        {"nobody reads the message time-out", 1, 0, std::nullopt, kRequestMsgTimeout, true},
        {"nobody reads the password state", 1, 0, std::nullopt, kRequestPwStatus, true},
        {"nobody begins a login", 1, 0, std::nullopt, kRequestUserAuth, true},
        {"nobody answers a challenge", 1, 0, std::nullopt, kRequestPassWd, true},
        {"nobody disconnects", 1, 0, std::nullopt, kRequestDisco, true},
        {"passwords off", 0, 0, std::nullopt, kRequestCfSet, true},
        {"passwords off, user management", 0, 0, std::nullopt, kRequestPassMan, true},
        {"full access", 1, 1, std::nullopt, kRequestVfsVerify, true},
        {"administrator", 1, 0, kAllRights, kRequestPassMan, true},
    };
    // A fresh LoggerState and an empty payload for each case, so only the flags, the rights row
    // and the request type matter.
    for (const Case& c : cases) {
        LoggerState state;
        state.passwordsOn = c.passwordsOn;
        state.fullAccess = c.fullAccess;
        EXPECT_EQ(LinkMayRequest(state, c.request, {}, c.user), c.allowed) << c.name;
    }
}

// The payload picks a read or a write. Reads pass with viewer rights, and writes need an extra
// bit. Module renames and certificate writes pass with bit 27 only. Module reflashing, even its
// status query, passes with bit 29 only. Diagnostic start and clear pass with either bit.
TEST(RequestRightsGuardTest, WritesTheTableLetsThroughNeedTheirOwnBits)
{
    // Viewer rights plus bit 27, and below plus bit 29, so each row differs from a viewer's by one
    // bit.
    constexpr std::uint64_t kWriteConfiguration = kViewerRights | (std::uint64_t{1} << 27);
    constexpr std::uint64_t kFlashProgramming = kViewerRights | (std::uint64_t{1} << 29);
    // A module payload of two bytes: 1, then the command byte the check looks at.
    const auto module = [](std::uint8_t command) { return std::vector<std::uint8_t>{1, command}; };
    // A diagnostic control payload of full size with only the operation byte set.
    const auto diagnostics = [](std::uint8_t operation) {
        std::vector<std::uint8_t> payload(kDiagnosticControlRequestSize);
        payload[kDiagnosticControlOperationOffset] = operation;
        return payload;
    };
    struct Case {
        const char* name;
        std::uint16_t request;
        std::vector<std::uint8_t> payload;
        std::uint64_t user;
        bool allowed;
    };
    const Case cases[] = {
        {"viewer renames a module", kRequestTlTran, module(kModuleCmdWriteName), kViewerRights, false},
        {"viewer sets a module's serial", kRequestTlTran, module(kModuleCmdWriteSerial), kViewerRights, false},
        {"viewer reads a module", kRequestTlTran, module(kModuleCmdInformation), kViewerRights, true},
        {"viewer reads a switch word", kRequestTlTran, module(kModuleCmdSwitchWord), kViewerRights, true},
        {"viewer reads a calibration", kRequestTlTran, module(kModuleCmdCalibration), kViewerRights, true},
        {"configuration writer renames a module", kRequestTlTran, module(kModuleCmdWriteName), kWriteConfiguration,
            true},
        {"flash programmer renames a module", kRequestTlTran, module(kModuleCmdWriteName), kFlashProgramming, false},
        {"viewer reflashes a module", kRequestTlFlash, module(kFlashPrepare), kViewerRights, false},
        {"viewer asks a reflash's status", kRequestTlFlash, module(kFlashStatus), kViewerRights, false},
        {"configuration writer reflashes a module", kRequestTlFlash, module(kFlashBlock), kWriteConfiguration, false},
        {"flash programmer reflashes a module", kRequestTlFlash, module(kFlashBlock), kFlashProgramming, true},
        {"viewer sets diagnostic levels", kRequestQuvDbFCtl, diagnostics(kDiagnosticOpStart), kViewerRights, false},
        {"viewer clears the log", kRequestQuvDbFCtl, diagnostics(kDiagnosticOpClear), kViewerRights, false},
        {"viewer queries the levels", kRequestQuvDbFCtl, diagnostics(kDiagnosticOpQuery), kViewerRights, true},
        {"configuration writer clears the log", kRequestQuvDbFCtl, diagnostics(kDiagnosticOpClear), kWriteConfiguration,
            true},
        {"flash programmer sets the levels", kRequestQuvDbFCtl, diagnostics(kDiagnosticOpStart), kFlashProgramming,
            true},
        {"viewer starts a certificate install", kRequestSslWrite, {0x80, 'a', 0}, kViewerRights, false},
        {"viewer sends a certificate block", kRequestSslWrite, {0, 'x'}, kViewerRights, false},
        {"viewer deletes a certificate", kRequestSslWrite, {0x81, 'a', 0}, kViewerRights, false},
        {"viewer reads a certificate", kRequestSslRead, {0x82, 'a', 0}, kViewerRights, true},
        {"configuration writer deletes a certificate", kRequestSslWrite, {0x81, 'a', 0}, kWriteConfiguration, true},
        {"flash programmer deletes a certificate", kRequestSslWrite, {0x81, 'a', 0}, kFlashProgramming, false},
    };
    for (const Case& c : cases) {
        LoggerState state;
        state.passwordsOn = 1;
        EXPECT_EQ(LinkMayRequest(state, c.request, c.payload, c.user), c.allowed) << c.name;
        // Full access lets each case through, whatever the user's rights.
        state.fullAccess = 1;
        EXPECT_TRUE(LinkMayRequest(state, c.request, c.payload, c.user)) << c.name << ", full access";
    }
}

// A simulated logger on a scratch folder, driven frame by frame over TCP.
class LinkRightsTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the logger stops before its scratch folder goes
    // away.
    struct Logger {
        std::unique_ptr<ScratchFolder> folder;
        std::unique_ptr<SimulatedLogger> logger;
    };

    // A logger with passwords on or off, its "admin" and a "viewer"; full
    // access when asked.
    static Logger StartLogger(bool passwordsOn, bool fullAccess = false)
    {
        // The folder exists before the logger so its state file is written there.
        Logger started{std::make_unique<ScratchFolder>(), nullptr};
        SimulatorOptions options;
        options.stateFolder = started.folder->Path();
        options.passwordsOn = passwordsOn;
        started.logger = std::make_unique<SimulatedLogger>(options);
        EXPECT_TRUE(started.logger->Start()) << started.logger->StartError();
        // Adds the "viewer" user with password "look" and kViewerRights; "admin" comes from the
        // logger's own start.
        started.logger->ChangeState([fullAccess](LoggerState& state) {
            state.users["viewer"] = LoggerUser{"look", kViewerRights, true};
            state.fullAccess = fullAccess ? 1 : 0;
        });
        return started;
    }

    // The code of the reply (0 when answered without error); status
    // messages before it are passed over.
    std::uint16_t Exchange(WireClient& client, std::uint16_t type, std::vector<std::uint8_t> payload)
    {
        // Each request gets a fresh id, so the awaited reply can be matched to it.
        client.Send(type, ++id_, std::move(payload));
        for (;;) {
            const std::vector<Frame> frames = client.Receive(1);
            EXPECT_EQ(frames.size(), 1u) << "request " << type;
            // No frame received: 0xFFFF stands in for the code, and the expectation above has
            // already failed.
            if (frames.empty())
                return 0xFFFF;
            // Status messages arriving before the reply are skipped.
            if (frames[0].kind != FrameKind::Reply)
                continue;
            EXPECT_EQ(frames[0].requestId, id_);
            last_ = frames[0];
            // The reply is kept in last_ so LogIn can read the challenge from it.
            return frames[0].error ? frames[0].code : std::uint16_t{0};
        }
    }

    // Both stages of CxUserAuth; the code of the last reply.
    std::uint16_t LogIn(WireClient& client, std::string_view user, std::string_view password)
    {
        // A fixed client nonce, sent in the first stage and used again in the digest.
        constexpr std::string_view clientNonce = "0a1b2c3d";
        std::vector<std::uint8_t> first(kUserAuthBufferSize);
        ByteWriter writer(first);
        writer.U16LE(kUserAuthStageChallenge);
        writer.Seek(kUserAuthUserNameOffset);
        writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(user.data()), user.size()));
        writer.Seek(kUserAuthClientNonceOffset);
        writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(clientNonce.data()), clientNonce.size()));
        // A refused first stage ends the login with its code.
        if (const std::uint16_t code = Exchange(client, kRequestUserAuth, first))
            return code;
        // After kChallengeTextOffset the challenge holds the nonce, then the realm, each
        // NUL-terminated. c_str() stops at the first NUL, and the realm starts one byte after the
        // nonce.
        const std::string text(last_.payload.begin() + static_cast<std::ptrdiff_t>(kChallengeTextOffset),
            last_.payload.end());
        const std::string nonce = text.c_str();
        const std::string realm = text.c_str() + nonce.size() + 1;
        // The digest response that the second stage carries at kUserAuthResponseOffset.
        const std::string response = LoginDigestResponse(user, realm, password, nonce, clientNonce);
        std::vector<std::uint8_t> second(kUserAuthBufferSize);
        ByteWriter(second).U16LE(kUserAuthStageResponse);
        std::copy(response.begin(), response.end(), second.begin() + kUserAuthResponseOffset);
        return Exchange(client, kRequestPassWd, second);
    }

    // Each request that changes the logger: the code of each reply.
    std::vector<std::uint16_t> SendWrites(WireClient& client)
    {
        // The writes are sent in a fixed order: unit id, clock, run, net, then the three web store
        // stages. Codes come back in that order.
        std::vector<std::uint16_t> codes;
        // First byte 16, then NUL-terminated "WELL-9", which an accepted case later finds as
        // unitId.
        codes.push_back(Exchange(client, kRequestCfSet, {16, 'W', 'E', 'L', 'L', '-', '9', 0}));
        std::vector<std::uint8_t> clock(10);
        ByteWriter(clock).I32LE(1700000000);
        codes.push_back(Exchange(client, kRequestQuvTimeSet, clock));
        codes.push_back(Exchange(client, kRequestRun, {1, 0, 0, 0}));
        // Sends a net, which an accepted write leaves as pendingNet; a refused case checks it
        // stays empty.
        codes.push_back(Exchange(client, kRequestNetSet, {0, 0, 0, 0, 1, 2, 3, 4}));
        // A whole sound web store image: the start, its one block, its check.
        const std::vector<std::uint8_t> image = SoundWebImage();
        std::vector<std::uint8_t> init{kWebStoreVolume};
        init.insert(init.end(), kWebStoreKey.begin(), kWebStoreKey.end());
        codes.push_back(Exchange(client, kRequestVfsInit, init));
        // Volume byte, u32 offset 0, then the whole image as one block.
        std::vector<std::uint8_t> block(5 + image.size());
        ByteWriter blockWriter(block);
        blockWriter.U8(kWebStoreVolume);
        blockWriter.U32LE(0);
        blockWriter.Bytes(image);
        codes.push_back(Exchange(client, kRequestVfsData, block));
        // Volume byte, the image size and the image's CRC-32.
        std::vector<std::uint8_t> verify(9);
        ByteWriter verifyWriter(verify);
        verifyWriter.U8(kWebStoreVolume);
        verifyWriter.U32LE(static_cast<std::uint32_t>(image.size()));
        verifyWriter.U32LE(Crc32(image));
        codes.push_back(Exchange(client, kRequestVfsVerify, verify));
        return codes;
    }

    // The smallest sound image: u32 4, the root record and the end record.
    static std::vector<std::uint8_t> SoundWebImage()
    {
        // Forty zeroed bytes with three header fields written at the front, then "/custom" and its
        // NUL appended, 48 bytes in all.
        std::vector<std::uint8_t> image(40);
        ByteWriter writer(image);
        writer.U32LE(4);
        writer.U32LE(36);
        writer.U8(2);
        const std::string_view root = "/custom";
        image.insert(image.end(), root.begin(), root.end());
        image.push_back(0);
        return image;
    }

    static std::string FileBytes(const std::filesystem::path& path)
    {
        // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Counts requests across a test; the first request gets id 1.
    std::uint32_t id_ = 0;
    Frame last_;
};

// For each login setup, the seven writes must all be refused with kSimErrorNoRights or all
// accepted. The state file, the web store file, the running state and the pending net must follow.
TEST_F(LinkRightsTest, WritesNeedTheirRightsAndARefusalChangesNothing)
{
    struct Case {
        const char* name;
        bool passwordsOn;
        bool fullAccess;
        const char* user;  // logged in before the writes; null: nobody
        const char* password;
        bool refused;
    };
    const Case cases[] = {
        {"viewer", true, false, "viewer", "look", true},
        {"nobody logged in", true, false, nullptr, nullptr, true},
        {"administrator", true, false, "admin", "admin", false},
        {"passwords off", false, false, nullptr, nullptr, false},
        {"full access", true, true, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Logger started = StartLogger(c.passwordsOn, c.fullAccess);
        SimulatedLogger& logger = *started.logger;
        const std::filesystem::path folder = started.folder->Path();
        WireClient client(logger.Port());
        if (c.user != nullptr) {
            ASSERT_EQ(LogIn(client, c.user, c.password), 0);
        }
        // Snapshot taken after the login and before the writes, so that only the writes can change
        // the file.
        const std::string stateBefore = FileBytes(folder / "logger-state.txt");
        ASSERT_FALSE(stateBefore.empty());

        const std::vector<std::uint16_t> codes = SendWrites(client);
        for (std::size_t i = 0; i < codes.size(); ++i)
            EXPECT_EQ(codes[i], c.refused ? kSimErrorNoRights : 0) << "write " << i;
        const LoggerState state = logger.State();
        if (c.refused) {
            EXPECT_EQ(FileBytes(folder / "logger-state.txt"), stateBefore);
            EXPECT_FALSE(std::filesystem::exists(folder / kWebStoreFileName));
            EXPECT_FALSE(state.running);
            EXPECT_FALSE(state.pendingNet.has_value());
        } else {
            EXPECT_NE(FileBytes(folder / "logger-state.txt"), stateBefore);
            EXPECT_EQ(FileBytes(folder / kWebStoreFileName).size(), SoundWebImage().size());
            EXPECT_TRUE(state.running);
            EXPECT_EQ(state.unitId, "WELL-9");
        }
        // Saving the state must succeed whether the writes were refused or not.
        EXPECT_TRUE(logger.SaveError().empty()) << logger.SaveError();
    }
}

// The connect requests pass before the login while a state read does not. After the login the
// viewer can read and change their own password, and a disconnect ends the login.
TEST_F(LinkRightsTest, TheConnectAndLoginAnswerBeforeTheLoginAndDisconnectEndsIt)
{
    const Logger started = StartLogger(true);
    WireClient client(started.logger->Port());
    // What the program's connect sends before it asks for the login.
    EXPECT_EQ(Exchange(client, kRequestPing, {'h', 'i', 0}), 0);
    EXPECT_EQ(Exchange(client, kRequestOobS, {1, 0}), 0);
    EXPECT_EQ(Exchange(client, kRequestMsgTimeout, {}), 0);
    EXPECT_EQ(Exchange(client, kRequestPwStatus, {}), 0);
    EXPECT_EQ(Exchange(client, kRequestStateGet, {}), kSimErrorNoRights) << "nobody is logged in yet";

    EXPECT_EQ(LogIn(client, "viewer", "look"), 0);
    EXPECT_EQ(Exchange(client, kRequestStateGet, {}), 0);
    // The logged-in user changes their own password.
    const auto change = EncodePasswordChange({"viewer", "look", "peek"});
    ASSERT_TRUE(change.has_value());
    // A password change travels as kRequestPassWd, the same type as the challenge answer, and the
    // stored password becomes "peek".
    EXPECT_EQ(Exchange(client, kRequestPassWd, *change), 0);
    EXPECT_EQ(started.logger->State().users.find("viewer")->second.password, "peek");

    EXPECT_EQ(Exchange(client, kRequestDisco, {}), 0);
    EXPECT_EQ(Exchange(client, kRequestStateGet, {}), kSimErrorNoRights) << "the disconnect ended the login";
}

// Logging in on one link leaves the other without rights. A refused login on the first link drops
// its earlier login.
TEST_F(LinkRightsTest, EachLinkHasItsOwnLoginAndARefusedLoginEndsIt)
{
    const Logger started = StartLogger(true);
    WireClient first(started.logger->Port());
    WireClient second(started.logger->Port());
    ASSERT_EQ(LogIn(first, "admin", "admin"), 0);
    EXPECT_EQ(Exchange(first, kRequestStateGet, {}), 0);
    EXPECT_EQ(Exchange(second, kRequestStateGet, {}), kSimErrorNoRights);

    // A wrong password is refused with kCodeLoginRefused, and the earlier admin login on this link
    // no longer counts.
    EXPECT_EQ(LogIn(first, "admin", "wrong"), kCodeLoginRefused);
    EXPECT_EQ(Exchange(first, kRequestStateGet, {}), kSimErrorNoRights);
}

}  // namespace
}  // namespace request_rights_guard_test
}  // namespace corvane
