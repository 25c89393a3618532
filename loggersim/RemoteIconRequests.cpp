/*
 * Answers four requests from the stored net image and the state's written remote values: the
 * remote-control list, a remote-control write, the probe tag descriptors and the probe tag values.
 * Both lists and the tag values come in parts. The request's continuation value is the index of
 * the part's first item, and PartFrom works out where the part ends and what the reply carries as
 * the next continuation. A write stores four bytes in state.remoteValues under the icon id. Later
 * list replies show those bytes, and the values reply reads them through WrittenRemoteReadings.
 * Both tag replies get the net's stream id written over their header by WithStreamId.
 */
#include "loggersim/RemoteIconRequests.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "halvix/protocol/RemoteIconLayout.h"
#include "loggersim/ProbeTagReadings.h"
#include "loggersim/StoredNetIcons.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace corvane {

namespace {

// The refusal text names the request type, so one helper serves all four requests.
RequestOutcome BadData(const Frame& request)
{
    return RefuseRequest(
        request, kSimErrorBadRequestData, "Request " + std::to_string(request.requestType) + " carries bad data");
}

RequestOutcome BadContinuation(const Frame& request)
{
    return RefuseRequest(request, kSimErrorBadContinuation, "No such part of the list");
}

// The part of count items that starts at first: its end and the value the
// reply carries (the next part's start, 0 after the last part).
struct Part {
    std::size_t end = 0;
    std::uint32_t continuation = 0;
};
// Example with 10 items and 4 per part: first 0 gives end 4 and continuation 4, first 4 gives end
// 8 and continuation 8, and first 8 gives end min(10, 12) = 10 and continuation 0. The cast to u32
// is only reached when end is below count.
Part PartFrom(std::size_t first, std::size_t count, std::size_t perPart)
{
    const std::size_t end = std::min(count, first + perPart);
    return {end, end < count ? static_cast<std::uint32_t>(end) : 0u};
}

// Both tag replies carry, after their continuation value, the id of the
// real-time stream the tags belong to, so a program can tell a poll's values
// and the stream's apart from values of another net.
std::vector<std::uint8_t> WithStreamId(std::vector<std::uint8_t> data, const LoggerState& state)
{
    // A reply shorter than the probe header is returned untouched. Otherwise the four bytes at
    // offset 4 are overwritten in place, so the builders may leave any value there.
    if (data.size() >= kProbeHeaderSize) {
        ByteWriter writer(data);
        writer.Seek(4);
        writer.U32LE(ProbeStreamId(state.netImage));
    }
    return data;
}

// The u32 continuation value of a CxRttId or CxRtGet request.
std::optional<std::uint32_t> ContinuationOf(const Frame& request)
{
    ByteReader reader(request.payload);
    const std::uint32_t continuation = reader.U32LE("continuation value");
    // A payload shorter than four bytes fails the read and is refused as bad data. Any bytes after
    // the first four are not looked at.
    if (reader.Failed())
        return std::nullopt;
    return continuation;
}

}  // namespace

RequestOutcome AnswerRemoteIconList(const LoggerState& state, const Frame& request)
{
    ByteReader reader(request.payload);
    const std::uint16_t kind = reader.U16LE("message kind");
    // The block starts after the two-byte kind. A payload under two bytes hands the parser an
    // empty span instead of taking a subspan past its end, so the block parse fails too.
    auto block = ParseRemoteIconBlock(
        request.payload.size() >= 2 ? std::span(request.payload).subspan(2) : std::span<const std::uint8_t>{});
    if (reader.Failed() || kind != kRemoteIconMessageKind || std::holds_alternative<ByteError>(block)
        || std::get<RemoteIconBlock>(block).operation != kRemoteOperationList)
        return BadData(request);
    const std::vector<StoredRemoteIcon> icons = StoredRemoteIcons(state.netImage);
    const std::size_t first = std::get<RemoteIconBlock>(block).Continuation();
    // A start of 0 is always accepted, so an empty list gets one empty reply with continuation 0.
    // Any other start must lie inside the list: with 4 icons, a continuation of 4 is refused.
    if (first != 0 && first >= icons.size())
        return BadContinuation(request);
    const Part part = PartFrom(first, icons.size(), kSimRemoteRecordsPerPart);
    std::vector<RemoteControlRecord> records;
    for (std::size_t i = first; i < part.end; ++i) {
        const StoredRemoteIcon& icon = icons[i];
        const auto kept = state.remoteValues.find(icon.iconId);
        // A written value takes the place of the icon's initial value. Icons never written show
        // what the net stored.
        const std::array<std::uint8_t, 4> value = kept != state.remoteValues.end() ? kept->second : icon.initialValue;
        RemoteControlRecord record;
        record.iconId = icon.iconId;
        record.isSwitch = icon.isSwitch;
        // The same four bytes are read two ways: a switch is High only when byte 0 is exactly 1,
        // and a constant is their bit pattern as a float.
        record.switchHigh = value[0] == 1;
        record.constant = std::bit_cast<float>(value);
        record.name = icon.name;
        records.push_back(std::move(record));
    }
    return AnswerRequest(request, BuildRemoteControlList(part.continuation, records));
}

RequestOutcome AnswerRemoteIconWrite(LoggerState& state, const Frame& request)
{
    ByteReader reader(request.payload);
    const std::uint16_t kind = reader.U16LE("message kind");
    const std::uint16_t iconId = reader.U16LE("icon id");
    // The write payload is kind, icon id, then the block at byte 4.
    auto parsed = ParseRemoteIconBlock(
        request.payload.size() >= 4 ? std::span(request.payload).subspan(4) : std::span<const std::uint8_t>{});
    if (reader.Failed() || kind != kRemoteIconMessageKind || std::holds_alternative<ByteError>(parsed))
        return BadData(request);
    const RemoteIconBlock& block = std::get<RemoteIconBlock>(parsed);
    if (block.operation != kRemoteOperationWrite)
        return BadData(request);
    const std::vector<StoredRemoteIcon> icons = StoredRemoteIcons(state.netImage);
    const auto icon = std::find_if(icons.begin(), icons.end(), [&](const auto& i) { return i.iconId == iconId; });
    // The id is looked up in the stored net, so an id not in the net is refused and
    // state.remoteValues is not touched.
    if (icon == icons.end())
        return RefuseRequest(request, kSimErrorNoRemoteIcon, "No remote control of that id");
    // A switch keeps High or Low, whatever else the state word says.
    std::array<std::uint8_t, 4> value = block.value;
    if (icon->isSwitch)
        value = {static_cast<std::uint8_t>(std::ranges::any_of(value, [](std::uint8_t b) { return b != 0; })), 0, 0, 0};
    state.remoteValues[iconId] = value;
    RequestOutcome outcome
        = AnswerRequest(request, std::vector<std::uint8_t>(request.payload.begin() + 4, request.payload.end()));
    // This flag is what makes the caller save the state with the new value.
    outcome.stateChanged = true;
    return outcome;
}

RequestOutcome AnswerProbeDescriptors(const LoggerState& state, const Frame& request)
{
    const std::optional<std::uint32_t> continuation = ContinuationOf(request);
    if (!continuation)
        return BadData(request);
    const std::vector<StoredProbeTag> tags = StoredProbeTags(state.netImage);
    const std::size_t first = *continuation;
    // The same rule as the icon list: 0 is always accepted, and any other start must be inside the
    // tag list.
    if (first != 0 && first >= tags.size())
        return BadContinuation(request);
    const Part part = PartFrom(first, tags.size(), kSimProbeItemsPerPart);
    std::vector<ProbeDescriptor> descriptors;
    for (std::size_t i = first; i < part.end; ++i) {
        ProbeDescriptor descriptor;
        descriptor.id = tags[i].tagId;
        descriptor.name = tags[i].name;
        descriptor.decimals = tags[i].decimals;
        descriptor.dataType = tags[i].dataType;
        descriptors.push_back(std::move(descriptor));
    }
    return AnswerRequest(request, WithStreamId(BuildProbeDescriptors(part.continuation, descriptors), state));
}

RequestOutcome AnswerProbeValues(const LoggerState& state, const Frame& request, LoggerInstant loggerTime)
{
    const std::optional<std::uint32_t> continuation = ContinuationOf(request);
    if (!continuation)
        return BadData(request);
    const std::vector<StoredProbeTag> tags = StoredProbeTags(state.netImage);
    const std::size_t first = *continuation;
    if (first != 0 && first >= tags.size())
        return BadContinuation(request);
    const Part part = PartFrom(first, tags.size(), kSimProbeItemsPerPart);
    // When nothing has been written, the stored remote icons are not read at all.
    const RemoteReadings written = state.remoteValues.empty()
        ? RemoteReadings{}
        : WrittenRemoteReadings(StoredRemoteIcons(state.netImage), state.remoteValues);
    std::vector<ProbeValueEntry> entries;
    for (std::size_t i = first; i < part.end; ++i) {
        ProbeValueEntry entry;
        // A tag with no reading keeps a default entry, which the header describes as time 0.
        if (const std::optional<float> reading = TagReadingAt(tags[i], state.running, loggerTime, written)) {
            // Only the whole seconds are stamped, as a signed 32-bit value, and the ticks are
            // dropped.
            entry.time = static_cast<std::int32_t>(loggerTime.seconds);
            entry.value
                = tags[i].dataType == kProbeBoolean ? ProbeBooleanBytes(*reading != 0.0f) : ProbeRealBytes(*reading);
        }
        entries.push_back(entry);
    }
    return AnswerRequest(request, WithStreamId(BuildProbeValues(part.continuation, entries), state));
}

}  // namespace corvane
