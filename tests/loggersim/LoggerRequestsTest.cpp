/*
 * Drives the simulated logger's request handler one frame at a time and checks the frames it
 * answers with. Each test builds a request frame with the fixed id 99 and passes it, with the
 * member LoggerState and a fixed host time, to HandleRequest. It then reads the reply, any
 * unsolicited messages and the stateChanged and streaming flags from the RequestOutcome. The state
 * persists across calls within a test, so later requests see what earlier ones did, such as a run
 * flag set by a preceding start. Payloads are decoded with ByteReader at the little-endian offsets
 * the handler writes.
 */
#include "loggersim/LoggerRequests.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "halvix/protocol/FrameCodec.h"
#include "halvix/protocol/RequestTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace logger_requests_test {
namespace {

// Host clock passed to every request; the status message time is checked against it, and so is the
// state block clock, which adds clockOffsetSeconds to it.
constexpr std::int64_t kHostTime = 1700000000;

// The id is fixed at 99, so each reply is matched to its request by checking for that value.
Frame Request(std::uint16_t type, std::vector<std::uint8_t> payload = {})
{
    Frame frame;
    frame.kind = FrameKind::Request;
    frame.requestType = type;
    frame.requestId = 99;
    frame.payload = std::move(payload);
    return frame;
}

// The run payload is four bytes with the flag in the first byte; only 0 (stop) and 1 (start) are
// accepted, as the bad-request cases with 7 and with a one-byte payload show.
Frame RunRequest(std::uint16_t flag) { return Request(kRequestRun, {static_cast<std::uint8_t>(flag), 0, 0, 0}); }

class LoggerRequestsTest : public ::testing::Test {
protected:
    // Every call goes through the same state_, so each test is a sequence of requests against one
    // logger that starts from LoggerState::Fresh().
    RequestOutcome Handle(const Frame& request) { return HandleRequest(state_, request, kHostTime); }
    LoggerState state_ = LoggerState::Fresh();
};

TEST_F(LoggerRequestsTest, StartAndStopSendTheirStatusBeforeTheReply)
{
    const struct {
        std::uint16_t flag;
        std::uint16_t status;
        const char* text;
    } cases[] = {{1, kStatusLoggerEnabled, "Logger enabled"}, {0, kStatusLoggerHalted, "Logger halted"}};
    // The start case must run first: a fresh logger is stopped, so stopping it first would give
    // the already-stopped answer instead of a status message.
    for (const auto& c : cases) {
        const RequestOutcome outcome = Handle(RunRequest(c.flag));
        ASSERT_EQ(outcome.messages.size(), 1u);
        const Frame& message = outcome.messages[0];
        EXPECT_EQ(message.kind, FrameKind::Unsolicited);
        EXPECT_EQ(message.requestType, kUnsolicitedStatus);
        ByteReader reader(message.payload);
        // The status payload has its status code at offset 2, the host time as 32 bits at offset 4
        // and its text from offset 10 to the end; bytes 0-1 and 8-9 are not checked.
        reader.Seek(2);
        EXPECT_EQ(reader.U16LE(), c.status);
        EXPECT_EQ(reader.U32LE(), static_cast<std::uint32_t>(kHostTime));
        reader.Seek(10);
        EXPECT_EQ(reader.FixedText(reader.Remaining()), c.text);
        ASSERT_TRUE(outcome.reply.has_value());
        EXPECT_EQ(outcome.reply->requestId, 99u);
        EXPECT_EQ(outcome.reply->code, 0);
        EXPECT_EQ(outcome.reply->payload, (std::vector<std::uint8_t>{2, 0}));
        EXPECT_TRUE(outcome.stateChanged);
        EXPECT_EQ(state_.running, c.flag == 1);
        // StatusWordNow sets the top bit exactly when running, which is also how the state block
        // reports a stored 0x200 as 0x80000200.
        EXPECT_EQ((state_.StatusWordNow() & 0x80000000u) != 0, c.flag == 1);
        // GetRunState answers the run flag as a 16-bit little-endian value, so it tracks the run
        // request just handled.
        const RequestOutcome runState = Handle(Request(kRequestGetRunState));
        ASSERT_TRUE(runState.reply.has_value());
        EXPECT_EQ(runState.reply->payload, (std::vector<std::uint8_t>{static_cast<std::uint8_t>(c.flag), 0}));
    }
}

TEST_F(LoggerRequestsTest, StoppingAStoppedLoggerAnswersAlreadyStopped)
{
    // A fresh logger is stopped, so this stop sends no status message, is not an error and leaves
    // the state unchanged, yet it carries the same {2, 0} payload as a real stop.
    const RequestOutcome outcome = Handle(RunRequest(0));
    EXPECT_TRUE(outcome.messages.empty());
    ASSERT_TRUE(outcome.reply.has_value());
    EXPECT_FALSE(outcome.reply->error);
    EXPECT_EQ(outcome.reply->code, kCodeAlreadyStopped);
    EXPECT_EQ(outcome.reply->payload, (std::vector<std::uint8_t>{2, 0}));
    EXPECT_FALSE(outcome.stateChanged);
}

TEST_F(LoggerRequestsTest, RuntimeMessagesAreListedByIndexAndAHaltAddsOne)
{
    state_.AddRuntimeMessage(1600000000, "Logger was reset");
    (void)Handle(RunRequest(1));
    (void)Handle(RunRequest(0));
    // One message added directly plus the one from the halt makes two; the start adds none.
    ASSERT_EQ(state_.runtimeMessages.size(), 2u);
    struct Case {
        std::uint16_t index;
        std::uint32_t time;
        const char* text;  // null: past the last message
    };
    // Indexes 2 and 700 are past the end; 700 goes out as the bytes 188 and 2, so the high byte of
    // the 16-bit index is exercised too.
    const Case cases[] = {
        {0, 1600000000, "Logger was reset"},
        {1, static_cast<std::uint32_t>(kHostTime), "Logging session halted by user"},
        {2, 0, nullptr},
        {700, 0, nullptr},
    };
    for (const Case& c : cases) {
        const RequestOutcome outcome = Handle(
            Request(kRequestInfoMsg, {static_cast<std::uint8_t>(c.index), static_cast<std::uint8_t>(c.index >> 8)}));
        ASSERT_TRUE(outcome.reply.has_value());
        EXPECT_FALSE(outcome.reply->error);
        ByteReader reader(outcome.reply->payload);
        EXPECT_EQ(reader.U16LE(), c.index);
        if (c.text == nullptr) {
            // Past the end the reply is still no error and echoes the index, but it holds at most
            // 7 bytes: room for index, time and a lone NUL, never a message text.
            EXPECT_LE(outcome.reply->payload.size(), 7u) << c.index;
            continue;
        }
        EXPECT_EQ(reader.U32LE(), c.time);
        EXPECT_EQ(reader.FixedText(reader.Remaining()), c.text);
        EXPECT_EQ(outcome.reply->payload.back(), 0) << "the text ends with its NUL";
    }
    // The list keeps the newest lines.
    for (int i = 0; i < 100; ++i)
        state_.AddRuntimeMessage(i, "line " + std::to_string(i));
    // After 102 additions the list stands at its cap and its last entry is the newest, so the
    // oldest entries are the ones dropped.
    EXPECT_EQ(state_.runtimeMessages.size(), LoggerState::kMaxRuntimeMessages);
    EXPECT_EQ(state_.runtimeMessages.back().text, "line 99");
}

TEST_F(LoggerRequestsTest, OnlyTheLoggingSessionsFlagsCanBeCleared)
{
    struct Case {
        std::uint32_t bits;
        bool cleared;
    };
    const Case cases[] = {
        {0x20, true},
        {0x1000000, true},
        {0x1 | 0x2000, true},
        {0x200, false},
        {0x20 | 0x4, false},
        {0, false},
    };
    for (const Case& c : cases) {
        // The word is reset for every case and holds every bit tried below, so a refusal never
        // comes from a bit that was already clear.
        state_.statusWord = 0x1003CF3 | 0x70000 | 0x30C;
        std::vector<std::uint8_t> bits(4);
        ByteWriter(bits).U32LE(c.bits);
        const RequestOutcome outcome = Handle(Request(kRequestSFlagClr, bits));
        ASSERT_TRUE(outcome.reply.has_value());
        // A request that mixes a clearable bit with one that is not, such as 0x20 | 0x4, is
        // refused as a whole and the word stays as it was; a request with no bits is refused too.
        EXPECT_EQ(outcome.reply->error, !c.cleared) << c.bits;
        if (c.cleared) {
            EXPECT_TRUE(outcome.reply->payload.empty());
            EXPECT_EQ(state_.statusWord, (0x1003CF3u | 0x70000u | 0x30Cu) & ~c.bits);
        } else {
            EXPECT_EQ(outcome.reply->code, kSimErrorFlagNotClearable);
            EXPECT_EQ(state_.statusWord, 0x1003CF3u | 0x70000u | 0x30Cu);
        }
    }
    // The bit mask must be four bytes; a two-byte payload is bad request data.
    EXPECT_EQ(Handle(Request(kRequestSFlagClr, {1, 0})).reply->code, kSimErrorBadRequestData);
}

TEST_F(LoggerRequestsTest, EnableAnswersBusyAsOftenAsTheStateSays)
{
    // Each start request uses up one busy answer and leaves the logger stopped, with no status
    // message; the third finds the count at zero and really starts.
    state_.runBusyAnswers = 2;
    for (int i = 0; i < 2; ++i) {
        const RequestOutcome busy = Handle(RunRequest(1));
        ASSERT_TRUE(busy.reply.has_value());
        EXPECT_EQ(busy.reply->payload, (std::vector<std::uint8_t>{1, 0}));
        EXPECT_TRUE(busy.messages.empty());
        EXPECT_FALSE(state_.running);
    }
    const RequestOutcome done = Handle(RunRequest(1));
    EXPECT_EQ(done.reply->payload, (std::vector<std::uint8_t>{2, 0}));
    EXPECT_TRUE(state_.running);
    EXPECT_EQ(state_.runBusyAnswers, 0u);
}

TEST_F(LoggerRequestsTest, TheStateBlockHoldsEachFieldAtItsOffset)
{
    state_.unitName = "North Well";
    state_.firmwareVersion = 0x01020304;
    state_.statusWord = 0x200;
    state_.running = true;
    state_.clockOffsetSeconds = 60;
    state_.daylightRule = 1;
    state_.timeZoneMinutes = 300;
    state_.netName = "Pumps";
    state_.logMemoryKb = 4096;
    state_.logUsedKb = 100;
    state_.temperatureC = 21.5f;
    state_.hardwareType = 2;
    state_.clockBattery = 180;
    const RequestOutcome outcome = Handle(Request(kRequestStateGet));
    ASSERT_TRUE(outcome.reply.has_value());
    const auto& block = outcome.reply->payload;
    // The block is 136 bytes: name and id at 0 and 22 (22 bytes each), firmware at 44, status word
    // at 48, clock at 52, daylight rule at 56, time zone at 58, net name at 64, log memory and log
    // used at 108 and 112, and temperature, hardware type and clock battery at 128, 132 and 133.
    // Seek skips the gaps, which go unchecked.
    ASSERT_EQ(block.size(), 136u);
    ByteReader reader(block);
    EXPECT_EQ(reader.FixedText(22), "North Well");
    // The unit id is not set by the test, so this is its fresh value.
    EXPECT_EQ(reader.FixedText(22), "SIM-0001");
    EXPECT_EQ(reader.U32LE(), 0x01020304u);
    EXPECT_EQ(reader.U32LE(), 0x80000200u);
    EXPECT_EQ(reader.I32LE(), kHostTime + 60);
    EXPECT_EQ(reader.U16LE(), 1);
    EXPECT_EQ(reader.I16LE(), 300);
    reader.Seek(64);
    EXPECT_EQ(reader.FixedText(22), "Pumps");
    reader.Seek(108);
    EXPECT_EQ(reader.U32LE(), 4096u);
    EXPECT_EQ(reader.U32LE(), 100u);
    reader.Seek(128);
    EXPECT_EQ(reader.F32LE(), 21.5f);
    EXPECT_EQ(reader.U8(), 2);
    EXPECT_EQ(reader.U8(), 180);
    EXPECT_FALSE(reader.Failed());
}

TEST_F(LoggerRequestsTest, ItemsAreReadAndWrittenAtTheirLengths)
{
    // Get takes a two-byte key and answers that key followed by the item bytes; item 91 is one
    // byte long and holds 1 in a fresh logger.
    RequestOutcome get = Handle(Request(kRequestCfGet, {91, 0}));
    ASSERT_TRUE(get.reply.has_value());
    EXPECT_EQ(get.reply->payload, (std::vector<std::uint8_t>{91, 0, 1}));

    // Set takes a one-byte key followed by the data, may send fewer bytes than the item holds, and
    // answers the key as two bytes.
    RequestOutcome set = Handle(Request(kRequestCfSet, {80, 'b', 'o', 'b', 0}));
    ASSERT_TRUE(set.reply.has_value());
    EXPECT_FALSE(set.reply->error);
    EXPECT_EQ(set.reply->payload, (std::vector<std::uint8_t>{80, 0}));
    EXPECT_TRUE(set.stateChanged);
    get = Handle(Request(kRequestCfGet, {80, 0}));
    // Item 80 is stored at its full 64 bytes: the four bytes sent sit at offsets 2 to 5, and the
    // rest, such as offset 6, are zero.
    ASSERT_EQ(get.reply->payload.size(), 2u + 64u);
    EXPECT_EQ(get.reply->payload[2], 'b');
    EXPECT_EQ(get.reply->payload[6], 0);
}

TEST_F(LoggerRequestsTest, TheItemsEnumeratedFollowTheHardwareType)
{
    const std::vector<std::uint8_t> networkItems{1, 7, 64, 65, 72, 73, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 93, 95};
    struct Case {
        std::uint8_t hardwareType;
        bool network;
    };
    // Hardware types 1, 2 and 4 have the network items and 0 and 8 do not; without them 35 - 18 =
    // 17 keys are listed.
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{4, true}, Case{0, false}, Case{8, false}}) {
        SCOPED_TRACE(int{c.hardwareType});
        state_.hardwareType = c.hardwareType;
        const RequestOutcome listed = Handle(Request(kRequestCfEnum));
        ASSERT_TRUE(listed.reply.has_value());
        const std::vector<std::uint8_t>& keys = listed.reply->payload;
        EXPECT_EQ(keys.size(), c.network ? 35u : 35u - networkItems.size());
        for (const std::uint8_t key : networkItems) {
            EXPECT_EQ(std::count(keys.begin(), keys.end(), key), c.network ? 1 : 0) << int{key};
            // An item the logger lacks is neither answered nor stored.
            const RequestOutcome get = Handle(Request(kRequestCfGet, {key, 0}));
            ASSERT_TRUE(get.reply.has_value());
            EXPECT_EQ(get.reply->error, !c.network) << int{key};
            const RequestOutcome set = Handle(Request(kRequestCfSet, {key, 0}));
            ASSERT_TRUE(set.reply.has_value());
            EXPECT_EQ(set.reply->error, !c.network) << int{key};
        }
        // These keys are listed exactly once whatever the hardware type.
        for (const int key : {16, 17, 42, 71, 76, 89, 91, 94})
            EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 1) << key;
    }
}

TEST_F(LoggerRequestsTest, BadRequestsGetErrorRepliesWithCodeAndText)
{
    // Removing item 22 gives the absent-item cases a key inside the table that the logger lacks.
    state_.items.erase(22);
    const struct {
        const char* why;
        Frame request;
        std::uint16_t code;
    } cases[] = {
        {"unknown type", Request(4000), kSimErrorUnknownRequest},
        {"short key", Request(kRequestCfGet, {5}), kSimErrorBadRequestData},
        {"absent item", Request(kRequestCfGet, {22, 0}), kSimErrorNoSuchItem},
        {"key outside the table", Request(kRequestCfGet, {200, 0}), kSimErrorNoSuchItem},
        {"no key", Request(kRequestCfSet), kSimErrorBadRequestData},
        {"too long", Request(kRequestCfSet, {91, 1, 2}), kSimErrorItemLength},
        {"set absent item", Request(kRequestCfSet, {22, 1}), kSimErrorNoSuchItem},
        {"bad run flag", Request(kRequestRun, {7, 0, 0, 0}), kSimErrorBadRequestData},
        {"short run", Request(kRequestRun, {1}), kSimErrorBadRequestData},
        {"bad stream flag", Request(kRequestRtStreamReq, {9, 0}), kSimErrorBadRequestData},
    };
    for (const auto& c : cases) {
        const RequestOutcome outcome = Handle(c.request);
        ASSERT_TRUE(outcome.reply.has_value()) << c.why;
        EXPECT_TRUE(outcome.reply->error) << c.why;
        EXPECT_EQ(outcome.reply->code, c.code) << c.why;
        // The error payload repeats the reply's code and adds a non-empty text that ends with its
        // NUL.
        const ErrorPayload error = ParseErrorPayload(outcome.reply->payload);
        EXPECT_EQ(error.code, c.code) << c.why;
        EXPECT_FALSE(error.text.empty()) << c.why;
        EXPECT_EQ(outcome.reply->payload.back(), 0) << c.why;
        EXPECT_FALSE(outcome.stateChanged) << c.why;
    }
}

TEST_F(LoggerRequestsTest, ConfigurationDoesNotChangeWhileEnabled)
{
    state_.running = true;
    // Set is refused while the logger runs, so the unit name keeps its fresh value.
    const RequestOutcome outcome = Handle(Request(kRequestCfSet, {17, 'X', 0}));
    ASSERT_TRUE(outcome.reply.has_value());
    EXPECT_EQ(outcome.reply->code, kSimErrorLoggerEnabled);
    EXPECT_EQ(state_.unitName, "Simulated Logger");
}

TEST_F(LoggerRequestsTest, LinkRepliesCarryData)
{
    const struct {
        Frame request;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {Request(kRequestPing, {'P', 'P', 0}), {'P', 'P', 0}},
        {Request(kRequestPing), {0}},
        {Request(kRequestMsgTimeout), {0x88, 0x13, 0, 0}},
        // Passwords off; its "admin" makes a user table, so no full access.
        {Request(kRequestPwStatus), {0, 0}},
        {Request(kRequestRtStreamReq, {1, 0}), {1, 0}},
        {Request(kRequestOobS, {1, 0}), {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const RequestOutcome outcome = Handle(c.request);
        ASSERT_TRUE(outcome.reply.has_value());
        EXPECT_FALSE(outcome.reply->error) << c.request.requestType;
        EXPECT_EQ(outcome.reply->payload, c.data) << c.request.requestType;
    }
    // A stream request with flag 1 sets streaming on the outcome, and a disconnect request clears
    // it.
    EXPECT_EQ(Handle(Request(kRequestRtStreamReq, {1, 0})).streaming, true);
    EXPECT_EQ(Handle(Request(kRequestDisco)).streaming, false);
}

TEST(LoggerMessagesTest, RealTimeMessageHoldsItsItems)
{
    const RealTimeItem items[] = {{4, 1.5f}, {9, -2.0f}};
    // The payload is two 32-bit fields and one 16-bit field, then a 16-bit number and a 32-bit
    // float per item: 4 + 4 + 2 + 2 × (2 + 4) = 22 bytes.
    const Frame message = MakeRealTimeMessage(3, 1000, 150, items);
    EXPECT_EQ(message.requestType, kUnsolicitedRealTime);
    ASSERT_EQ(message.payload.size(), 22u);
    ByteReader reader(message.payload);
    EXPECT_EQ(reader.U32LE(), 3u);
    EXPECT_EQ(reader.U32LE(), 1000u);
    EXPECT_EQ(reader.U16LE(), 150);
    EXPECT_EQ(reader.U16LE(), 4);
    EXPECT_EQ(reader.F32LE(), 1.5f);
    EXPECT_EQ(reader.U16LE(), 9);
    EXPECT_EQ(reader.F32LE(), -2.0f);
}

}  // namespace
}  // namespace logger_requests_test
}  // namespace corvane
