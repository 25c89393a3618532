/*
 * Turns a real-time values reply into a part, and a part into a value-cache block.
 * ReadProbeValuePart relies on the value parse for validity and reads the stream id at offset 4
 * itself. BuildValueBlock maps entries onto loaded points by position from firstPoint, so the
 * caller must pass the index where this part's entries begin within the poll.
 */
#include "pages/ProbeValuePart.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"

#include <utility>
#include <variant>

namespace corvane {

namespace {

// Header: stream id, time stamp and a 16-bit zero; each item is a 16-bit point id and a 32-bit
// float.
constexpr std::size_t kBlockHeaderSize = 10;
constexpr std::size_t kBlockItemSize = 6;

}  // namespace

std::optional<ProbeValuePart> ReadProbeValuePart(std::span<const std::uint8_t> data)
{
    auto parsed = ParseProbeValues(data);
    if (std::holds_alternative<ByteError>(parsed))
        return std::nullopt;
    ByteReader reader(data);
    reader.Seek(4, "stream id");
    ProbeValuePart part;
    part.streamId = reader.U32LE("stream id");
    if (reader.Failed())
        return std::nullopt;
    auto& list = std::get<ProbeValueList>(parsed);
    part.continuation = list.continuation;
    part.entries = std::move(list.entries);
    return part;
}

ValueBlock BuildValueBlock(const ProbeValuePart& part, std::uint32_t timeStamp,
    std::span<const CRealTimePointInfo> points, std::size_t firstPoint)
{
    struct Item {
        std::uint16_t id;
        float value;
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < part.entries.size(); ++i) {
        const ProbeValueEntry& entry = part.entries[i];
        const std::size_t index = firstPoint + i;
        // A time of 0 is the logger's "no reading yet".
        if (index >= points.size() || entry.time == 0)
            continue;
        const CRealTimePointInfo& point = points[index];
        const float value = point.dataType == kProbeBoolean ? (entry.value[0] != 0 ? 1.0f : 0.0f) : entry.Real();
        // The probe number is cut to 16 bits for the block.
        items.push_back({static_cast<std::uint16_t>(point.probeNumber), value});
    }
    ValueBlock block;
    block.count = items.size();
    // Sized exactly before writing; three items give 10 + 3 × 6 = 28 bytes.
    block.bytes.assign(kBlockHeaderSize + kBlockItemSize * items.size(), 0);
    ByteWriter writer(block.bytes);
    writer.U32LE(part.streamId);
    writer.U32LE(timeStamp);
    writer.U16LE(0);
    for (const Item& item : items) {
        writer.U16LE(item.id);
        writer.F32LE(item.value);
    }
    return block;
}

}  // namespace corvane
