#include "pages/NetProbePoints.h"

#include "base/Cp1252.h"
#include "display/CControlHandler.h"
#include "netdoc/CNetDoc.h"

#include <cstdint>
#include <vector>

namespace corvane {

int RegisterNetProbePoints(const CNetDoc& net, CControlHandler* handler)
{
    if (handler != nullptr)
        (void)handler->RemoveAllProbePoints();
    const int count = net.CountConnectedDataTags();
    std::vector<DataTagChannel> channels;
    if (count <= 0 || !net.GetDataTagChannels(static_cast<std::size_t>(count), channels))
        return 0;
    for (std::size_t i = 0; i < channels.size() && handler != nullptr; ++i) {
        const DataTagChannel& channel = channels[i];
        // The net keeps the tag name and the source's label in record bytes;
        // the display controls show, list and save them as UTF-8.
        (void)handler->AddProbePoint(channel.iconId, Cp1252ToUtf8(channel.tagName), Cp1252ToUtf8(channel.sourceLabel),
            channel.valueKind, static_cast<std::uint8_t>(i));
    }
    return static_cast<int>(channels.size());
}

}  // namespace corvane
