#pragma once

#include "halvix/protocol/RemoteIconLayout.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

// One part of the real-time point list (reply 68): the continuation value
// (0: the last part), the stream id in bytes 4-7 and the descriptors.
struct PointListPart {
    std::uint32_t continuation = 0;
    std::uint32_t streamId = 0;
    std::vector<ProbeDescriptor> descriptors;
};

// Nothing when the data is shorter than the 8-byte header; bytes after the
// last whole descriptor are left out.
std::optional<PointListPart> ReadPointListPart(std::span<const std::uint8_t> data);

}  // namespace corvane
