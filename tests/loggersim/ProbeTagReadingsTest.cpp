/*
 * Checks the simulated probe-tag readings: what each fed tag reads at a given logger instant, and
 * how the unsolicited real-time stream agrees with the kRequestRttId descriptor list and the
 * kRequestRtGet value replies. ExpectSine, ExpectCounter and ExpectSquare each sample one data
 * type's waveform through TagValueAt and WaveformOf, at fixed offsets from kAt. The last test
 * builds a net with MakeRemoteIconNet and pages through both request types, following continuation
 * values until zero. It then compares each item of a MakeProbeStreamMessage frame, by position,
 * with the listed descriptor and the fetched value.
 */
#include "loggersim/ProbeTagReadings.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "base/Crc32.h"
#include "halvix/protocol/RemoteIconLayout.h"
#include "halvix/protocol/RequestTypes.h"
#include "loggersim/LoggerRequests.h"
#include "tests/loggersim/RemoteIconNet.h"
#include "tests/loggersim/TestNetImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace corvane {
namespace probe_tag_readings_test {
namespace {

using test::NetDataTag;

// A fixed host moment in seconds; every waveform check reads at offsets from it, so results never
// depend on the wall clock.
constexpr std::int64_t kAt = 1700000000;

// A stored tag marked fed, which TagReadingAt needs before it reports anything; other fields keep
// their defaults.
StoredProbeTag FedTag(std::uint16_t id, std::uint8_t dataType)
{
    StoredProbeTag tag;
    tag.tagId = id;
    tag.dataType = dataType;
    tag.fed = true;
    return tag;
}

// Ticks default to 0, the start of the second, so whole-second checks need not pass them.
float ValueAt(const StoredProbeTag& tag, std::int64_t seconds, std::uint16_t ticks = 0)
{
    return TagValueAt(tag, {seconds, ticks});
}

// Samples one period at four tick positions in each second. Every sample must stay within centre ±
// amplitude (1e-3 slack) and repeat exactly 1000 periods later, and together the samples must come
// within 5% of both extremes.
void ExpectSine(const StoredProbeTag& tag)
{
    const TagWaveform wave = WaveformOf(tag);
    // With a one-second period every whole-second sample would be equal, so the sweep checks below
    // need more than one.
    ASSERT_GT(wave.periodSeconds, 1u);
    ASSERT_GT(wave.amplitude, 0.0f);
    float lowest = ValueAt(tag, kAt);
    float highest = lowest;
    std::vector<float> seen;
    for (std::uint32_t s = 0; s < wave.periodSeconds; ++s) {
        for (const std::uint16_t ticks :
            {std::uint16_t{0}, std::uint16_t{50}, std::uint16_t{101}, std::uint16_t{199}}) {
            const float value = ValueAt(tag, kAt + s, ticks);
            EXPECT_GE(value, wave.centre - wave.amplitude - 1e-3f) << s << "." << ticks;
            EXPECT_LE(value, wave.centre + wave.amplitude + 1e-3f) << s << "." << ticks;
            // Periodic to the tick, however many periods later.
            EXPECT_EQ(ValueAt(tag, kAt + s + 1000 * wave.periodSeconds, ticks), value) << s << "." << ticks;
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            seen.push_back(value);
        }
    }
    // It sweeps its whole range and moves within a second.
    EXPECT_LT(lowest, wave.centre - 0.95f * wave.amplitude);
    EXPECT_GT(highest, wave.centre + 0.95f * wave.amplitude);
    // Ticks 0 and 100 of one second must differ: the value moves within a second rather than being
    // held.
    EXPECT_NE(ValueAt(tag, kAt, 0), ValueAt(tag, kAt, 100));
    std::ranges::sort(seen);
    // Counts distinct samples after sorting. More distinct values than seconds in the period shows
    // the ticks contribute; a 10-second period gives 40 samples and needs more than 10 distinct
    // ones.
    EXPECT_GT(std::ranges::unique(seen).begin() - seen.begin(), static_cast<std::ptrdiff_t>(wave.periodSeconds));
}

// Over 200 consecutive seconds, an integer tag must read whole numbers and stay unchanged within a
// second (tick 199 equals tick 0). Each second it must rise by one, going back to zero on reaching
// kTagCounterWrap.
void ExpectCounter(const StoredProbeTag& tag)
{
    for (std::int64_t s = 0; s < 200; ++s) {
        const float value = ValueAt(tag, kAt + s);
        EXPECT_EQ(value, static_cast<float>(static_cast<std::int64_t>(value))) << "a whole number";
        EXPECT_EQ(ValueAt(tag, kAt + s, 199), value) << "steps at whole seconds";
        const float next = ValueAt(tag, kAt + s + 1);
        // When value + 1 reaches the wrap value the next reading is 0, otherwise value + 1.
        EXPECT_EQ(next, value + 1.0f == static_cast<float>(kTagCounterWrap) ? 0.0f : value + 1.0f) << s;
    }
    // Round again after its last count.
    const auto last = static_cast<std::int64_t>(kTagCounterWrap - 1 - static_cast<std::uint32_t>(ValueAt(tag, kAt)));
    EXPECT_EQ(ValueAt(tag, kAt + last), static_cast<float>(kTagCounterWrap - 1));
    EXPECT_EQ(ValueAt(tag, kAt + last + 1), 0.0f);
}

// Over three periods, each boolean reading must be 0 or 1. The wave must change twice per period,
// six times in all, and be high for half the seconds.
void ExpectSquare(const StoredProbeTag& tag)
{
    const TagWaveform wave = WaveformOf(tag);
    ASSERT_GE(wave.periodSeconds, 2u);
    // An even period makes both halves whole seconds; a period of 8 gives 24 samples, 6 changes
    // and 12 high readings.
    ASSERT_EQ(wave.periodSeconds % 2, 0u);
    int toggles = 0;
    int high = 0;
    float before = ValueAt(tag, kAt);
    // Starts at s = 1 so each sample is compared with the one before, the first with the reading
    // at kAt.
    for (std::uint32_t s = 1; s <= 3 * wave.periodSeconds; ++s) {
        const float value = ValueAt(tag, kAt + s);
        EXPECT_TRUE(value == 0.0f || value == 1.0f) << value;
        toggles += value != before ? 1 : 0;
        high += value == 1.0f ? 1 : 0;
        before = value;
    }
    // High for half of each period, Low for the other half.
    EXPECT_EQ(toggles, 6);
    EXPECT_EQ(high, static_cast<int>(3 * wave.periodSeconds / 2));
}

// Pairs tags of each data type, including the edge ids 0 and 65535, with the check for their
// waveform.
TEST(ProbeTagReadingsTest, EachKindOfTagFollowsItsWaveform)
{
    const struct {
        const char* what;
        StoredProbeTag tag;
        std::function<void(const StoredProbeTag&)> expect;
    } cases[] = {
        {"real tag 30: a sine", FedTag(30, kProbeReal), ExpectSine},
        {"real tag 33: a sine", FedTag(33, kProbeReal), ExpectSine},
        {"real tag 65535: a sine", FedTag(65535, kProbeReal), ExpectSine},
        {"integer tag 31: a counter", FedTag(31, kProbeInteger), ExpectCounter},
        {"integer tag 0: a counter", FedTag(0, kProbeInteger), ExpectCounter},
        {"boolean tag 36: a square wave", FedTag(36, kProbeBoolean), ExpectSquare},
        {"boolean tag 7: a square wave", FedTag(7, kProbeBoolean), ExpectSquare},
    };
    for (const auto& c : cases) {
        // Labels any failure inside the shared helper with the case's description.
        SCOPED_TRACE(c.what);
        c.expect(c.tag);
    }
}

// For each type, tags 30 and 33 must read differently at some second within the first 60, so the
// waveform depends on the tag id.
TEST(ProbeTagReadingsTest, TagsOfOneKindDiffer)
{
    for (const std::uint8_t type : {kProbeReal, kProbeInteger, kProbeBoolean}) {
        const StoredProbeTag first = FedTag(30, type);
        const StoredProbeTag second = FedTag(33, type);
        bool differ = false;
        // Stops at the first differing second; a counter or square wave may only differ after some
        // seconds.
        for (std::int64_t s = 0; s < 60 && !differ; ++s)
            differ = ValueAt(first, kAt + s) != ValueAt(second, kAt + s);
        EXPECT_TRUE(differ) << int{type};
    }
}

// A reading exists only when the logger runs and the tag is fed, and then it equals TagValueAt at
// the same instant (kAt, tick 40).
TEST(ProbeTagReadingsTest, OnlyARunningLoggerReadsAFedTag)
{
    const struct {
        bool running;
        bool fed;
        bool reads;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        StoredProbeTag tag = FedTag(33, kProbeReal);
        tag.fed = c.fed;
        const std::optional<float> reading = TagReadingAt(tag, c.running, {kAt, 40}, {});
        EXPECT_EQ(reading.has_value(), c.reads) << c.running << c.fed;
        if (reading) {
            EXPECT_EQ(*reading, ValueAt(tag, kAt, 40));
        }
    }
}

// The stream id is the CRC-32 of the net image without its last four bytes. Different nets give
// different ids, and an empty image gives 0.
TEST(ProbeTagReadingsTest, TheStreamIdIsTheNetsCrcAndZeroWithoutANet)
{
    const auto first = test::MakeTestNetImage(300, "First");
    const auto second = test::MakeTestNetImage(300, "Second");
    EXPECT_EQ(ProbeStreamId(first), Crc32(std::span(first).first(first.size() - 4)));
    EXPECT_EQ(ProbeStreamId(second), Crc32(std::span(second).first(second.size() - 4)));
    EXPECT_NE(ProbeStreamId(first), ProbeStreamId(second));
    EXPECT_EQ(ProbeStreamId({}), 0u);
}

// The items of a real-time message: probe id and value.
std::vector<std::pair<std::uint16_t, float>> StreamItems(const Frame& message)
{
    std::vector<std::pair<std::uint16_t, float>> items;
    // The payload is a 10-byte header followed by 6-byte items, each a little-endian u16 id and a
    // float.
    EXPECT_EQ((message.payload.size() - 10) % 6, 0u);
    ByteReader reader(message.payload);
    // Skips the header, the stream id, logger seconds and ticks, which the last test reads
    // separately.
    reader.Seek(10);
    while (reader.Remaining() >= 6) {
        const std::uint16_t id = reader.U16LE();
        items.emplace_back(id, reader.F32LE());
    }
    return items;
}

// A request whose whole payload is a little-endian u32 continuation value; 0 asks for the first
// part.
Frame ContinuationRequest(std::uint16_t type, std::uint32_t continuation)
{
    Frame frame;
    frame.kind = FrameKind::Request;
    frame.requestType = type;
    frame.requestId = 3;
    frame.payload.resize(4);
    ByteWriter(frame.payload).U32LE(continuation);
    return frame;
}

// Six Data Tags, of which the probe list names five. The stream, the descriptors and the values
// must line up item by item, running and stopped, at three host moments.
TEST(ProbeTagReadingsTest, TheStreamCarriesWhatCxRttIdListsWithCxRtGetsValuesAtItsMoment)
{
    LoggerState state = LoggerState::Fresh();
    const std::vector<NetDataTag> tags{{40, "Level", 3}, {41, "Count", 0x0800}, {42, "Idle", 2, false},
        {43, "Pump On", 0, true, true}, {44, "Unlisted", 2}, {45, "Flow", 1}};
    // The probe list orders tags 45, 43, 41, 42, 40. Id 99 names no Data Tag and tag 44 is left
    // out, so five descriptors are expected.
    state.netImage = test::MakeRemoteIconNet({}, tags, std::vector<std::uint32_t>{45, 43, 99, 41, 42, 40});
    // The logger clock runs 3725 seconds behind the host, so kAt on the host is 1699996275 to the
    // logger; entry times and the stream header carry the shifted value.
    state.clockOffsetSeconds = -3725;
    const std::vector<StoredProbeTag> stored = StoredProbeTags(state.netImage);

    // Both replies name the stream the tags belong to after their continuation value.
    const auto streamIdOf = [](const std::vector<std::uint8_t>& payload) {
        ByteReader reader(payload);
        // Both reply kinds start with the continuation u32; the stream id follows at offset 4.
        reader.Seek(4);
        return reader.U32LE();
    };
    std::vector<ProbeDescriptor> listed;
    for (std::uint32_t continuation = 0, parts = 0;; ++parts) {
        const std::vector<std::uint8_t> payload
            = HandleRequest(state, ContinuationRequest(kRequestRttId, continuation), kAt).reply->payload;
        EXPECT_EQ(streamIdOf(payload), ProbeStreamId(state.netImage));
        const auto part = std::get<ProbeDescriptorList>(ParseProbeDescriptors(payload));
        listed.insert(listed.end(), part.descriptors.begin(), part.descriptors.end());
        continuation = part.continuation;
        // The parts bound ends the loop even if the continuation never returns to 0.
        if (continuation == 0 || parts > 10)
            break;
    }
    ASSERT_EQ(listed.size(), 5u);

    for (const bool running : {true, false}) {
        state.running = running;
        for (const LoggerInstant host :
            {LoggerInstant{kAt, 0}, LoggerInstant{kAt, 137}, LoggerInstant{kAt + 86399, 199}}) {
            SCOPED_TRACE(testing::Message() << running << " " << host.seconds << "." << host.ticks);
            std::vector<ProbeValueEntry> values;
            for (std::uint32_t continuation = 0, parts = 0;; ++parts) {
                const std::vector<std::uint8_t> payload
                    = HandleRequest(state, ContinuationRequest(kRequestRtGet, continuation), host.seconds, host.ticks)
                          .reply->payload;
                EXPECT_EQ(streamIdOf(payload), ProbeStreamId(state.netImage));
                const auto part = std::get<ProbeValueList>(ParseProbeValues(payload));
                values.insert(values.end(), part.entries.begin(), part.entries.end());
                continuation = part.continuation;
                if (continuation == 0 || parts > 10)
                    break;
            }
            // The logger's instant: host seconds plus the clock offset, with ticks unchanged.
            const LoggerInstant loggerTime{host.seconds + state.clockOffsetSeconds, host.ticks};
            // 7 is the stream id written into the message, checked at the header's start.
            const Frame message = MakeProbeStreamMessage(7, stored, state.running, loggerTime, {});
            EXPECT_EQ(message.requestType, kUnsolicitedRealTime);
            ByteReader header(message.payload);
            EXPECT_EQ(header.U32LE(), 7u);
            EXPECT_EQ(header.U32LE(), static_cast<std::uint32_t>(loggerTime.seconds));
            EXPECT_EQ(header.U16LE(), host.ticks);
            const auto items = StreamItems(message);
            ASSERT_EQ(items.size(), listed.size());
            ASSERT_EQ(values.size(), listed.size());
            for (std::size_t i = 0; i < items.size(); ++i) {
                EXPECT_EQ(items[i].first, listed[i].id) << i;
                const ProbeValueEntry& entry = values[i];
                // An entry time of 0 marks no reading; the stream then carries 0.0 for that item.
                if (entry.time == 0) {
                    EXPECT_EQ(items[i].second, 0.0f) << "no reading: " << i;
                    continue;
                }
                EXPECT_EQ(entry.time, loggerTime.seconds);
                // A boolean entry holds its state in the first value byte, which the stream
                // carries as 1.0 or 0.0. Other types compare with Real().
                if (listed[i].dataType == kProbeBoolean)
                    EXPECT_EQ(items[i].second, entry.value[0] != 0 ? 1.0f : 0.0f) << i;
                else
                    EXPECT_EQ(items[i].second, entry.Real()) << i;
            }
            // Running, every fed tag has a reading; only "Idle" has none.
            const auto readings = std::ranges::count_if(values, [](const auto& e) { return e.time != 0; });
            // Running gives 4: the five listed tags less "Idle". Stopped gives 0.
            EXPECT_EQ(readings, running ? 4 : 0);
        }
    }
}

}  // namespace
}  // namespace probe_tag_readings_test
}  // namespace corvane
