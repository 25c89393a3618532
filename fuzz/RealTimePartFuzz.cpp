// Reads arbitrary bytes as the two real-time replies of the page views: a
// part of the point list and a part of the values. Each part is read
// exactly when its 8-byte header is there, holds every whole record after
// it, and keeps its texts within their fields and before their NULs; the value part's block for
// the value cache reads back as a real-time block of the same count.
#include "comms/RealTimeDataBlock.h"
#include "display/CRealTimePointInfo.h"
#include "halvix/protocol/RemoteIconLayout.h"
#include "pages/PointListPart.h"
#include "pages/ProbeValuePart.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvane;
    const std::span<const std::uint8_t> input = size == 0 ? std::span<const std::uint8_t>{} : std::span(data, size);
    constexpr std::size_t kHeader = 8;

    const std::optional<PointListPart> points = ReadPointListPart(input);
    if (points.has_value() != (size >= kHeader))
        std::abort();
    if (points) {
        if (points->descriptors.size() != (size - kHeader) / kProbeDescriptorSize)
            std::abort();
        for (const ProbeDescriptor& descriptor : points->descriptors)
            if (descriptor.name.size() > kProbeNameSize || descriptor.units.size() > kProbeUnitsSize
                || descriptor.name.find('\0') != std::string::npos || descriptor.units.find('\0') != std::string::npos)
                std::abort();
    }

    const std::optional<ProbeValuePart> values = ReadProbeValuePart(input);
    if (values.has_value() != (size >= kHeader))
        std::abort();
    if (!values)
        return 0;
    if (values->entries.size() != (size - kHeader) / kProbeValueEntrySize)
        std::abort();

    // Loaded points of every kind, the first of them not bound to a probe;
    // the first byte picks where this part starts among them.
    std::array<CRealTimePointInfo, 4> loaded;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        loaded[i].probeNumber = static_cast<int>(i * 7);
        loaded[i].dataType = static_cast<std::int16_t>(i);
    }
    const std::size_t firstPoint = input[0] % (loaded.size() + 1);
    const ValueBlock block = BuildValueBlock(*values, 1234, loaded, firstPoint);
    if (block.count > values->entries.size() || block.count > loaded.size() - firstPoint)
        std::abort();
    const std::unique_ptr<RealTimeDataBlock> read = RealTimeDataBlock::FromStreamData(block.bytes);
    if (!read || read->Count() != block.count || read->Bytes().size() != block.bytes.size())
        std::abort();
    return 0;
}
