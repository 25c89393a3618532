/*
 * Converts between a u32 IPv4 address and its four dotted segments, and names single segments for
 * range checks.
 */
#include "logger/Ipv4Segments.h"

namespace corvane {

Ipv4Segments SplitIpv4(std::uint32_t address)
{
    return {(address >> 24) & 0xFFu, (address >> 16) & 0xFFu, (address >> 8) & 0xFFu, address & 0xFFu};
}

std::uint32_t JoinIpv4(const Ipv4Segments& segments)
{
    // Masking keeps only the low eight bits, so a typed segment of 256 contributes 0.
    return ((segments[0] & 0xFFu) << 24) | ((segments[1] & 0xFFu) << 16) | ((segments[2] & 0xFFu) << 8)
        | (segments[3] & 0xFFu);
}

std::string Ipv4SegmentName(std::string_view addressName, std::size_t index)
{
    std::string name(addressName);
    name += ' ';
    name += std::to_string(index + 1);
    return name;
}

}  // namespace corvane
