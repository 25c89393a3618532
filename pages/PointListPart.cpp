/*
 * Reads one part of the real-time point list: the descriptor parse decides whether the data is
 * usable, then the stream id is read apart from bytes 4 to 7 and joined with the parsed
 * continuation and descriptors.
 */
#include "pages/PointListPart.h"

#include "base/ByteReader.h"

#include <utility>
#include <variant>

namespace corvane {

std::optional<PointListPart> ReadPointListPart(std::span<const std::uint8_t> data)
{
    auto parsed = ParseProbeDescriptors(data);
    if (std::holds_alternative<ByteError>(parsed))
        return std::nullopt;
    ByteReader reader(data);
    reader.Seek(4, "stream id");
    PointListPart part;
    part.streamId = reader.U32LE("stream id");
    if (reader.Failed())
        return std::nullopt;
    auto& list = std::get<ProbeDescriptorList>(parsed);
    part.continuation = list.continuation;
    part.descriptors = std::move(list.descriptors);
    return part;
}

}  // namespace corvane
