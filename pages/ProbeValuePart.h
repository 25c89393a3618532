#pragma once

#include "display/CRealTimePointInfo.h"
#include "halvix/protocol/RemoteIconLayout.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

// One part of the real-time values (reply 69): the continuation value (0:
// the last part), the stream id in bytes 4-7 and 8-byte entries, which
// follow the loaded points' order across the parts of one poll.
struct ProbeValuePart {
    std::uint32_t continuation = 0;
    std::uint32_t streamId = 0;
    std::vector<ProbeValueEntry> entries;
};

// Nothing when the data is shorter than the 8-byte header; bytes after the
// last whole entry are left out.
std::optional<ProbeValuePart> ReadProbeValuePart(std::span<const std::uint8_t> data);

// The real-time block of a value part for the value cache: the part's
// stream id, the poll's time stamp, sub-second 0, then for each entry with
// a reading whose loaded point exists (entry i is point firstPoint + i)
// that point's id and the value (a boolean point's first byte as 0 or 1,
// any other as the float the entry holds).
struct ValueBlock {
    std::vector<std::uint8_t> bytes;
    std::size_t count = 0;
};
ValueBlock BuildValueBlock(const ProbeValuePart& part, std::uint32_t timeStamp,
    std::span<const CRealTimePointInfo> points, std::size_t firstPoint);

}  // namespace corvane
