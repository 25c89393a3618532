#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// An IPv4 address as four dotted segments, the most significant first
// (a.b.c.d). Segments hold what the user typed, so they may exceed 255
// until checked.
using Ipv4Segments = std::array<std::uint32_t, 4>;

// a.b.c.d from a u32 holding a in its most significant byte and d in its least.
Ipv4Segments SplitIpv4(std::uint32_t address);
// The u32 of four segments: a shifted left by 24, b by 16, c by 8, plus d;
// each segment contributes its low eight bits only.
std::uint32_t JoinIpv4(const Ipv4Segments& segments);
// How a range check names a segment: the address's name, a space and the
// segment's number 1 to 4 ("IP Address segment 1" for index 0).
std::string Ipv4SegmentName(std::string_view addressName, std::size_t index);

}  // namespace corvane
