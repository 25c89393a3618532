/*
 * Tests the simulated logger's remote-icon and probe requests against a net built by
 * MakeRemoteIconNet. It lists remote constants and switches in parts, writes values through icon
 * messages and sees them acknowledged and kept, and checks refusals of malformed or unknown
 * requests. It also lists probe tags and their readings. The fixture builds one net, and each
 * request runs through HandleRequest at kHostTime. Replies are parsed with the protocol parsers,
 * following continuation values until zero. The last test swaps in another net to show that a
 * written value replaces the waveform of every tag that the written icon feeds.
 */
#include "loggersim/RemoteIconRequests.h"

#include "base/ByteWriter.h"
#include "halvix/protocol/RemoteIconLayout.h"
#include "halvix/protocol/RequestTypes.h"
#include "tests/loggersim/RemoteIconNet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace remote_icon_requests_test {
namespace {

using test::NetDataTag;
using test::NetRemoteIcon;

// Fixed host clock in seconds; readings from a running logger carry this time.
constexpr std::int64_t kHostTime = 1700000000;

Frame Request(std::uint16_t type, std::vector<std::uint8_t> payload)
{
    Frame frame;
    frame.kind = FrameKind::Request;
    frame.requestType = type;
    frame.requestId = 9;
    frame.payload = std::move(payload);
    return frame;
}

// Message kind, then a list block that names the part wanted by its continuation value; 0 asks for
// the first part.
Frame ListRequest(std::uint32_t continuation)
{
    std::vector<std::uint8_t> payload(2 + kRemoteIconBlockSize);
    ByteWriter writer(payload);
    writer.U16LE(kRemoteIconMessageKind);
    writer.Bytes(RemoteListBlock(continuation));
    return Request(kRequestIcpMsg, std::move(payload));
}

// Message kind, the target icon id, then a value block from RemoteConstantBlock or
// RemoteSwitchBlock.
Frame WriteRequest(std::uint16_t iconId, const std::array<std::uint8_t, kRemoteIconBlockSize>& block)
{
    std::vector<std::uint8_t> payload(4 + kRemoteIconBlockSize);
    ByteWriter writer(payload);
    writer.U16LE(kRemoteIconMessageKind);
    writer.U16LE(iconId);
    writer.Bytes(block);
    return Request(kRequestIconMsg, std::move(payload));
}

// The payload is only a little-endian u32 continuation value, as kRequestRttId and kRequestRtGet
// take it.
Frame ContinuationRequest(std::uint16_t type, std::uint32_t continuation)
{
    std::vector<std::uint8_t> payload(4);
    ByteWriter(payload).U32LE(continuation);
    return Request(type, std::move(payload));
}

class RemoteIconRequestsTest : public ::testing::Test {
protected:
    // Remote constants 10 to 14, a non-remote constant 20, and remote switch 21, which starts
    // high; seven Data Tags, six of which the probe list names.
    RemoteIconRequestsTest()
    {
        std::vector<NetRemoteIcon> icons;
        for (std::uint16_t i = 0; i < 5; ++i)
            icons.push_back({static_cast<std::uint16_t>(10 + i), "Setpoint " + std::to_string(i), false, 1.5f * i});
        icons.push_back({20, "Fixed", false, 9.0f, false, false});  // not remote: never listed
        icons.push_back({21, "Pump", true, 0, true});
        const std::vector<NetDataTag> tags{{30, "Level", 3}, {31, "Count", 0x0800}, {32, "Idle", 2, false},
            {33, "Flow", 1}, {34, "Temp", 2}, {35, "Unlisted", 2}, {36, "Pump On", 0, true, true}};
        // The probe order sets the descriptor order; tag 35 is absent from the list.
        const std::vector<std::uint32_t> probe{33, 30, 31, 32, 99, 34, 36};  // 99 has no Data Tag icon
        state_.netImage = test::MakeRemoteIconNet(icons, tags, probe);
    }

    // A missing reply fails the test and yields an empty frame, so later checks fail instead of
    // reading a missing reply.
    Frame Handle(const Frame& request)
    {
        RequestOutcome outcome = HandleRequest(state_, request, kHostTime);
        EXPECT_TRUE(outcome.reply.has_value());
        return outcome.reply.value_or(Frame{});
    }

    // Every part of a list, following the continuation values.
    std::vector<RemoteControlRecord> WholeList()
    {
        std::vector<RemoteControlRecord> records;
        std::uint32_t continuation = 0;
        int parts = 0;
        do {
            const Frame reply = Handle(ListRequest(continuation));
            auto parsed = ParseRemoteControlList(reply.payload);
            EXPECT_TRUE(std::holds_alternative<RemoteControlList>(parsed));
            if (!std::holds_alternative<RemoteControlList>(parsed))
                break;
            const auto& list = std::get<RemoteControlList>(parsed);
            records.insert(records.end(), list.records.begin(), list.records.end());
            continuation = list.continuation;
        } while (continuation != 0 && ++parts < 10);
        return records;
    }

    LoggerState state_ = LoggerState::Fresh();
};

// Six remote icons (five constants and the switch, "Fixed" excluded) fill more than one part, so
// the first part is full and carries a nonzero continuation. Record 3 is icon 13 and record 5 is
// the switch.
TEST_F(RemoteIconRequestsTest, ListsTheRemoteIconsInPartsWithTheValuesWritten)
{
    const Frame first = Handle(ListRequest(0));
    auto firstPart = std::get<RemoteControlList>(ParseRemoteControlList(first.payload));
    EXPECT_EQ(firstPart.records.size(), kSimRemoteRecordsPerPart);
    EXPECT_NE(firstPart.continuation, 0u);

    std::vector<RemoteControlRecord> records = WholeList();
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[3].name, "Setpoint 3");
    EXPECT_EQ(records[3].constant, 4.5f);
    EXPECT_TRUE(records[5].isSwitch);
    EXPECT_TRUE(records[5].switchHigh);

    // A write is acknowledged with its 6-byte block and kept.
    const Frame ack = Handle(WriteRequest(13, RemoteConstantBlock(1000.0f)));
    EXPECT_EQ(ack.code, 0);
    EXPECT_EQ(ack.payload.size(), kRemoteAckSize);
    // Setting switch 21 low is acknowledged the same way and shows as record 5 no longer high.
    EXPECT_EQ(Handle(WriteRequest(21, RemoteSwitchBlock(false))).payload.size(), kRemoteAckSize);
    records = WholeList();
    EXPECT_EQ(records[3].constant, 1000.0f);
    EXPECT_FALSE(records[5].switchHigh);
}

// Each malformed or unserviceable request gets its own error code, and none stores a value.
TEST_F(RemoteIconRequestsTest, RefusesWritesAndListsItCannotTake)
{
    const struct {
        const char* what;
        Frame request;
        std::uint16_t code;
    } cases[] = {
        {"no remote icon of that id", WriteRequest(20, RemoteConstantBlock(1)), kSimErrorNoRemoteIcon},
        {"unknown id", WriteRequest(77, RemoteConstantBlock(1)), kSimErrorNoRemoteIcon},
        {"list operation in a write", WriteRequest(13, RemoteListBlock(0)), kSimErrorBadRequestData},
        {"short write", Request(kRequestIconMsg, {4, 1, 13, 0, 1, 0}), kSimErrorBadRequestData},
        {"part past the list", ListRequest(6), kSimErrorBadContinuation},
        {"short value request", Request(kRequestRtGet, {1, 0}), kSimErrorBadRequestData},
        {"descriptor part past the list", ContinuationRequest(kRequestRttId, 6), kSimErrorBadContinuation},
    };
    // Icon 20 exists but is not remote, so it gets the same code as unknown id 77. Continuation 6
    // asks past the end of both six-entry lists.
    for (const auto& c : cases)
        EXPECT_EQ(Handle(c.request).code, c.code) << c.what;
    // No refused write leaves anything in remoteValues.
    EXPECT_TRUE(state_.remoteValues.empty());
}

// Descriptors follow the probe-list order and skip id 99, giving six over two parts. A
// whole-number format (0x0800) gives an integer, a logic-fed tag a boolean, and others a real.
TEST_F(RemoteIconRequestsTest, ProbeTagsAndReadingsFollowTheProbeIconAndTheClock)
{
    std::vector<ProbeDescriptor> descriptors;
    std::uint32_t continuation = 0;
    int parts = 0;
    do {
        auto part = std::get<ProbeDescriptorList>(
            ParseProbeDescriptors(Handle(ContinuationRequest(kRequestRttId, continuation)).payload));
        descriptors.insert(descriptors.end(), part.descriptors.begin(), part.descriptors.end());
        continuation = part.continuation;
        ++parts;
    } while (continuation != 0 && parts < 10);
    EXPECT_EQ(parts, 2);
    ASSERT_EQ(descriptors.size(), 6u);
    // The digits field comes from the low bits of the tag's format: "Flow" has format 1 and shows
    // 1; the integer and boolean tags show 0.
    EXPECT_EQ(descriptors[0], (ProbeDescriptor{33, "Flow", "", 1, kProbeReal}));
    EXPECT_EQ(descriptors[2], (ProbeDescriptor{31, "Count", "", 0, kProbeInteger}));
    EXPECT_EQ(descriptors[4].name, "Temp");
    EXPECT_EQ(descriptors[5], (ProbeDescriptor{36, "Pump On", "", 0, kProbeBoolean}));

    // Stopped: no readings yet.
    auto stopped = std::get<ProbeValueList>(ParseProbeValues(Handle(ContinuationRequest(kRequestRtGet, 0)).payload));
    for (const ProbeValueEntry& entry : stopped.entries)
        EXPECT_EQ(entry.time, 0);

    state_.running = true;
    const auto at = [&](std::int64_t host) {
        auto part = std::get<ProbeValueList>(
            ParseProbeValues(HandleRequest(state_, ContinuationRequest(kRequestRtGet, 0), host).reply->payload));
        return part.entries;
    };
    const std::vector<ProbeValueEntry> now = at(kHostTime);
    const std::vector<ProbeValueEntry> later = at(kHostTime + 3);
    // Six descriptors take two parts, so the first part is full at kSimProbeItemsPerPart entries.
    ASSERT_EQ(now.size(), kSimProbeItemsPerPart);
    EXPECT_EQ(now[0].time, kHostTime);
    EXPECT_EQ(later[0].time, kHostTime + 3);
    // "Flow" is a real tag, so its waveform must move within three seconds.
    EXPECT_NE(now[0].Real(), later[0].Real());
    EXPECT_EQ(now[3].time, 0);                                                      // "Idle" has nothing at its input
    EXPECT_EQ(now[2].Real(), static_cast<float>(static_cast<int>(now[2].Real())));  // a whole number
}

// Constants 60 and 62 and switch 61 feed tags 70 to 74. Tag 75 is fed by icon 2 and tag 76 by
// nothing, so each case shows whether a write reaches a tag.
TEST_F(RemoteIconRequestsTest, AWrittenValueIsWhatTheTagsItFeedsReport)
{
    // Remote constants 60 and 62 and remote switch 61 (Low at first); tags
    // fed by each, by another icon (2) and by nothing.
    const std::vector<NetRemoteIcon> icons{
        {60, "Setpoint", false, 4.0f}, {61, "Pump", true, 0, false}, {62, "Spare", false, 8.0f}};
    const std::vector<NetDataTag> tags{{70, "Setpoint", 3, true, false, 60},
        {71, "Setpoint whole", 0x0800, true, false, 60}, {72, "Pump on", 0, true, true, 61},
        {73, "Pump number", 2, true, false, 61}, {74, "Spare", 2, true, false, 62}, {75, "Level", 2, true, false, 2},
        {76, "Idle", 2, false}};
    // Probe ids in tag order, so entry index i is the i-th tag.
    state_.netImage = test::MakeRemoteIconNet(icons, tags, std::vector<std::uint32_t>{70, 71, 72, 73, 74, 75, 76});
    state_.running = true;
    // Every entry of one CxRtGet pass at that moment of the host's clock.
    const auto valuesAt = [&](std::int64_t host) {
        std::vector<ProbeValueEntry> entries;
        std::uint32_t continuation = 0;
        for (int parts = 0; parts < 10; ++parts) {
            auto part = std::get<ProbeValueList>(ParseProbeValues(
                HandleRequest(state_, ContinuationRequest(kRequestRtGet, continuation), host).reply->payload));
            entries.insert(entries.end(), part.entries.begin(), part.entries.end());
            continuation = part.continuation;
            if (continuation == 0)
                break;
        }
        return entries;
    };
    const std::vector<std::int64_t> moments{kHostTime, kHostTime + 7, kHostTime + 31};
    // Readings before any write, kept per moment, so that unaffected tags can be compared exactly
    // afterwards.
    std::vector<std::vector<ProbeValueEntry>> unwritten;
    for (const std::int64_t host : moments)
        unwritten.push_back(valuesAt(host));

    // Writes -7.75 to constant 60 and high to switch 61; constant 62 stays unwritten.
    ASSERT_EQ(Handle(WriteRequest(60, RemoteConstantBlock(-7.75f))).payload.size(), kRemoteAckSize);
    ASSERT_EQ(Handle(WriteRequest(61, RemoteSwitchBlock(true))).payload.size(), kRemoteAckSize);
    const struct {
        const char* what;
        std::size_t entry;
        std::optional<float> written;  // none: the tag keeps its waveform
    } cases[] = {
        {"real tag fed by the constant", 0, -7.75f},
        {"whole-number tag fed by the constant", 1, -7.75f},
        {"boolean tag fed by the switch", 2, 1.0f},
        {"number tag fed by the switch", 3, 1.0f},
        {"tag fed by a constant not written", 4, std::nullopt},
        {"tag fed by another icon", 5, std::nullopt},
    };
    for (std::size_t m = 0; m < moments.size(); ++m) {
        const std::vector<ProbeValueEntry> entries = valuesAt(moments[m]);
        ASSERT_EQ(entries.size(), tags.size());
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at +" << moments[m] - kHostTime);
            const ProbeValueEntry& entry = entries[c.entry];
            EXPECT_EQ(entry.time, moments[m]);
            if (!c.written)
                EXPECT_EQ(entry, unwritten[m][c.entry]);
            else if (c.entry == 2)
                EXPECT_EQ(entry.value[0], 1);
            else
                EXPECT_EQ(entry.Real(), *c.written);
        }
        EXPECT_EQ(entries[6].time, 0) << "nothing feeds the tag";
    }

    // A later write replaces the value; a stopped logger reads none.
    ASSERT_EQ(Handle(WriteRequest(60, RemoteConstantBlock(1000.0f))).code, 0);
    // The second write to 60 replaces -7.75.
    EXPECT_EQ(valuesAt(kHostTime)[0].Real(), 1000.0f);
    state_.running = false;
    // Stopping the logger drops the reading even though a written value is stored.
    EXPECT_EQ(valuesAt(kHostTime)[0].time, 0);
}

}  // namespace
}  // namespace remote_icon_requests_test
}  // namespace corvane
