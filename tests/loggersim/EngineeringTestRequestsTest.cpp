/*
 * Runs a simulated logger in-process, with its state in a scratch folder, and talks to it over its
 * network port. The tests cover the engineering requests: hardware tests, the message mode that
 * lets their result texts out, calibration readings, refused payloads and saving of the test
 * bench. Each request is followed by a ping, and every frame up to the ping's reply is sorted into
 * the request's reply and the unsolicited messages before and after it. Each case resets the bench
 * through ChangeState before its request, so it starts from a fresh LoggerTestBench.
 */
#include "loggersim/EngineeringTestRequests.h"

#include "halvix/protocol/EngineeringTestLayout.h"
#include "halvix/protocol/RequestTypes.h"
#include "loggersim/LoggerStateFile.h"
#include "loggersim/SimulatedLogger.h"
#include "tests/loggersim/WireClient.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane {
namespace engineering_test_requests_test {
namespace {

using test::ScratchFolder;
using test::WireClient;

// What the logger sent for one request: its reply and the unsolicited
// messages that came before and after it.
struct Exchange {
    // Stays empty if no reply with the request's id arrived before the ping's reply.
    std::optional<Frame> reply;
    std::vector<Frame> before;
    std::vector<Frame> after;

    // Every message after the reply must be a test result. One whose text cannot be read shows as
    // <no text>, so the mismatch appears in the comparison.
    std::vector<std::string> TextsAfter() const
    {
        std::vector<std::string> texts;
        for (const Frame& message : after) {
            EXPECT_EQ(message.requestType, kUnsolicitedTestResult);
            texts.push_back(ReadTestResultText(message.payload).value_or("<no text>"));
        }
        return texts;
    }
};

// An in-process simulated logger and a client on its network link.
class EngineeringTestRequestsTest : public ::testing::Test {
protected:
    // The client connects to the port that the started logger reports, and a failed start is
    // reported with its StartError.
    EngineeringTestRequestsTest()
    {
        SimulatorOptions options;
        options.stateFolder = folder_.Path();
        logger_ = std::make_unique<SimulatedLogger>(options);
        EXPECT_TRUE(logger_->Start()) << logger_->StartError();
        client_ = std::make_unique<WireClient>(logger_->Port());
    }

    // Sends the request and a ping behind it; everything up to the ping's
    // reply belongs to the request.
    Exchange Send(std::uint16_t type, std::vector<std::uint8_t> payload)
    {
        // The request and the ping take two consecutive ids, so the ping's reply can be told apart
        // from the request's.
        const std::uint32_t id = ++nextId_;
        const std::uint32_t pingId = ++nextId_;
        client_->Send(type, id, std::move(payload));
        client_->Send(kRequestPing, pingId, {'e', 'n', 'd', 0});
        Exchange exchange;
        for (;;) {
            // Frames are taken one at a time; an empty result means nothing came, and the loop
            // then ends instead of waiting on.
            const std::vector<Frame> frames = client_->Receive(1);
            if (frames.empty()) {
                ADD_FAILURE() << "the logger stopped answering";
                return exchange;
            }
            const Frame& frame = frames[0];
            // The ping's reply ends the exchange. Unsolicited frames are filed before or after,
            // depending on whether the request's reply has already arrived.
            if (frame.kind == FrameKind::Reply && frame.requestId == pingId)
                return exchange;
            if (frame.kind == FrameKind::Reply && frame.requestId == id)
                exchange.reply = frame;
            else if (frame.kind == FrameKind::Unsolicited)
                (exchange.reply ? exchange.after : exchange.before).push_back(frame);
            else
                ADD_FAILURE() << "an unexpected frame of type " << frame.requestType;
        }
    }

    // A DbmSet must be answered with no error and an empty payload; the tests use it to switch the
    // result texts on or off.
    void SetMessageMode(std::int32_t mode)
    {
        const Exchange set = Send(kRequestDbmSet, DbmSetPayload(mode));
        ASSERT_TRUE(set.reply);
        EXPECT_FALSE(set.reply->error);
        EXPECT_TRUE(set.reply->payload.empty());
    }

    // Declared before logger_, so the folder exists when the logger is built and, since members
    // are destroyed in reverse order, outlives it.
    ScratchFolder folder_;
    std::unique_ptr<SimulatedLogger> logger_;
    std::unique_ptr<WireClient> client_;
    std::uint32_t nextId_ = 0;
};

TEST_F(EngineeringTestRequestsTest, EachHardwareTestSendsItsTextsAfterItsReply)
{
    // A plain memory-card test reports the bench's default card texts.
    const std::vector<std::string> cardTexts = LoggerTestBench::DefaultCardTexts();
    // Frequencies are printed with %g, so 2.5 stays 2.5 and 123456 gets no decimals. Temperature
    // lines use two decimals for Cjc, four for the 2.5 V reference and three for Vunreg: 31.456
    // gives 31.46 and 2.49871 gives 2.4987.
    const struct {
        const char* what;
        std::function<void(LoggerTestBench&)> bench;
        std::uint16_t code;
        std::vector<std::string> texts;
    } cases[] = {
        {"frequencies", {}, kHTestFrequencies, {"f1:10000,f2:10000,f3:10000,f4:10000"}},
        {"frequencies as %g",
            [](LoggerTestBench& b) {
                b.frequencies = {1.0f, 2.5f, 0.125f, 123456.0f};
            },
            kHTestFrequencies, {"f1:1,f2:2.5,f3:0.125,f4:123456"}},
        {"front panel",
            [](LoggerTestBench& b) {
                // Each queued key state is reported once, as its own panel[Chg] line.
                b.panelStates = {"0c", "04"};
            },
            kHTestFrontPanel, {"panel[Chg]0c", "panel[Chg]04"}},
        {"front panel without key changes", {}, kHTestFrontPanel, {}},
        {"memory card", {}, kHTestMemoryCard, cardTexts},
        {"memory card fails", [](LoggerTestBench& b) { b.cardFails = true; }, kHTestMemoryCard,
            {"CF Card detect test passed", "CF Card compare failed"}},
        {"memory card's own texts", [](LoggerTestBench& b) { b.cardTexts = {"CF Card detect test failed"}; },
            kHTestMemoryCard, {"CF Card detect test failed"}},
        {"Tevlink loopback", {}, kHTestTevlinkLoopback, {"Tevlink Loopback Passed"}},
        {"Tevlink loopback fails", [](LoggerTestBench& b) { b.tevlinkFails = true; }, kHTestTevlinkLoopback,
            {"Tevlink Loopback Failed"}},
        {"serial loopback", {}, kHTestSerialLoopback, {"Serial Port Loopback Passed"}},
        {"serial loopback fails", [](LoggerTestBench& b) { b.serialFails = true; }, kHTestSerialLoopback,
            {"Serial Port Loopback Failed"}},
        {"temperatures", {}, kHTestTemperatures, {"Cjc [25.00]", "2.5 V [2.5000]"}},
        {"temperatures with the unregulated supply",
            [](LoggerTestBench& b) {
                b.cjcC = 31.456f;
                b.referenceVolts = 2.49871f;
                b.reportsUnregulated = true;
                b.unregulatedVolts = 11.875f;
            },
            kHTestTemperatures, {"Cjc [31.46]", "2.5 V [2.4987]", "Vunreg [11.875]"}},
        {"a test's parameter is part of its code", {}, kHTestTevlinkLoopback | 0x01, {}},
        {"a test without results", {}, 0x0100, {}},
    };
    // Texts go out only while the message mode is on, so the mode is set once before all cases.
    ASSERT_NO_FATAL_FAILURE(SetMessageMode(kEngineeringMessagesOn));
    // Each case resets the bench and applies its change, if any, then runs the test code. The
    // reply must echo the payload, nothing may come before it, and exactly the listed texts must
    // follow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logger_->ChangeState([&](LoggerState& state) {
            state.testBench = LoggerTestBench{};
            if (c.bench)
                c.bench(state.testBench);
        });
        const Exchange test = Send(kRequestHTest, HTestPayload(c.code));
        ASSERT_TRUE(test.reply);
        EXPECT_FALSE(test.reply->error);
        EXPECT_EQ(test.reply->payload, HTestPayload(c.code));
        EXPECT_TRUE(test.before.empty());
        EXPECT_EQ(test.TextsAfter(), c.texts);
    }
}

TEST_F(EngineeringTestRequestsTest, TextsGoOutOnlyWhileTheMessageModeIsMinusOne)
{
    // Queues a key state while the message mode is still at its initial 0.
    logger_->ChangeState([](LoggerState& state) { state.testBench.panelStates = {"0c"}; });
    // While the mode is off, each test is still answered with its echo, but no text follows.
    for (const std::uint16_t code : {kHTestTevlinkLoopback, kHTestFrontPanel, kHTestTemperatures}) {
        const Exchange quiet = Send(kRequestHTest, HTestPayload(code));
        ASSERT_TRUE(quiet.reply);
        EXPECT_EQ(quiet.reply->payload, HTestPayload(code));
        EXPECT_TRUE(quiet.after.empty()) << code;
    }
    // The key state waits for a panel test that reports it.
    EXPECT_EQ(logger_->State().testBench.panelStates, std::vector<std::string>{"0c"});

    ASSERT_NO_FATAL_FAILURE(SetMessageMode(kEngineeringMessagesOn));
    EXPECT_EQ(logger_->State().engineeringMessageMode, -1);
    EXPECT_EQ(
        Send(kRequestHTest, HTestPayload(kHTestFrontPanel)).TextsAfter(), std::vector<std::string>{"panel[Chg]0c"});
    // Reporting the key state consumes it, so a second panel test has nothing to send.
    EXPECT_TRUE(logger_->State().testBench.panelStates.empty());
    EXPECT_TRUE(Send(kRequestHTest, HTestPayload(kHTestFrontPanel)).after.empty());

    // A mode other than -1, here 1, silences the texts again.
    ASSERT_NO_FATAL_FAILURE(SetMessageMode(1));
    EXPECT_TRUE(Send(kRequestHTest, HTestPayload(kHTestTevlinkLoopback)).after.empty());
}

TEST_F(EngineeringTestRequestsTest, ACalibrationReadingFollowsTheFrontEndAndReportsTheLoggersCalibration)
{
    const struct {
        const char* what;
        std::function<void(LoggerTestBench&)> bench;
        std::uint8_t selector;
        std::uint8_t index;
        // The expected reading is the applied volts times the actual gain plus the actual offset,
        // while the gain and offset in the reply are the bench's reported ones: 2 * 1.5 + 0.25 =
        // 3.25.
        CalibrationReading expected;
    } cases[] = {
        {"fresh bench", {}, 0, 0, {0, 0, 1.0f, 1.0f, 0.0f}},
        {"last input",
            [](LoggerTestBench& b) {
                b.appliedVolts = 2.0f;
                b.actualGain = 1.5f;
                b.actualOffset = 0.25f;
                b.reportedGain = 1.5f;
                b.reportedOffset = 0.25f;
            },
            2, 9, {2, 9, 3.25f, 1.5f, 0.25f}},
        // The front end drifted: the logger reads wrong and reports the
        // calibration it believes in.
        {"calibration differs from the front end",
            [](LoggerTestBench& b) {
                // Only the actual gain and offset change here, so the reply keeps the bench's
                // default reported gain 1 and offset 0.
                b.appliedVolts = 4.0f;
                b.actualGain = 1.02f;
                b.actualOffset = -0.01f;
            },
            1, 3, {1, 3, 4.0f * 1.02f - 0.01f, 1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logger_->ChangeState([&](LoggerState& state) {
            state.testBench = LoggerTestBench{};
            if (c.bench)
                c.bench(state.testBench);
        });
        const Exchange read = Send(kRequestReadCal, ReadCalPayload(c.selector, c.index));
        ASSERT_TRUE(read.reply);
        ASSERT_FALSE(read.reply->error);
        const auto parsed = ParseReadCalReply(read.reply->payload);
        ASSERT_TRUE(std::holds_alternative<CalibrationReading>(parsed));
        const CalibrationReading& reading = std::get<CalibrationReading>(parsed);
        EXPECT_EQ(reading.selector, c.expected.selector);
        EXPECT_EQ(reading.index, c.expected.index);
        // EXPECT_FLOAT_EQ allows a few units in the last place, so the computed 4 * 1.02 - 0.01
        // need not match to the last bit.
        EXPECT_FLOAT_EQ(reading.reading, c.expected.reading);
        EXPECT_FLOAT_EQ(reading.gain, c.expected.gain);
        EXPECT_FLOAT_EQ(reading.offset, c.expected.offset);
    }
}

TEST_F(EngineeringTestRequestsTest, BadRequestDataIsRefused)
{
    // The other tests accept selectors up to 2 and indexes up to 9. One past each is refused here,
    // as are payloads cut short.
    const struct {
        const char* what;
        std::uint16_t type;
        std::vector<std::uint8_t> payload;
    } cases[] = {
        {"selector 3", kRequestReadCal, ReadCalPayload(3, 0)},
        {"index 10", kRequestReadCal, ReadCalPayload(0, 10)},
        {"no index", kRequestReadCal, {1}},
        {"a test without its code", kRequestHTest, {0x13}},
        {"a message mode of three bytes", kRequestDbmSet, {0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Exchange refused = Send(c.type, c.payload);
        ASSERT_TRUE(refused.reply);
        EXPECT_TRUE(refused.reply->error);
        EXPECT_EQ(refused.reply->code, kSimErrorBadRequestData);
    }
    // The refused three-byte DbmSet left the message mode at its initial 0.
    EXPECT_EQ(logger_->State().engineeringMessageMode, 0);
}

TEST_F(EngineeringTestRequestsTest, TheBenchAndTheMessageModeAreKeptInTheStateFile)
{
    ASSERT_NO_FATAL_FAILURE(SetMessageMode(kEngineeringMessagesOn));
    logger_->ChangeState([](LoggerState& state) {
        state.testBench.reportedGain = 0.97f;
        state.testBench.panelStates = {"0c", "04"};
    });
    // An empty SaveError shows the change was written to the state folder, which LoadLoggerState
    // then reads back by itself.
    EXPECT_TRUE(logger_->SaveError().empty());
    const LoadedLoggerState loaded = LoadLoggerState(folder_.Path());
    EXPECT_EQ(loaded.state.engineeringMessageMode, -1);
    EXPECT_EQ(loaded.state.testBench, logger_->State().testBench);
    EXPECT_EQ(loaded.state.testBench.reportedGain, 0.97f);
}

}  // namespace
}  // namespace engineering_test_requests_test
}  // namespace corvane
