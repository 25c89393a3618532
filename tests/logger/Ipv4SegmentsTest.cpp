/*
 * Tests SplitIpv4 and JoinIpv4, which convert between a 32-bit address and four segments with the
 * most significant byte first, and Ipv4SegmentName, which numbers the segments from one.
 */
#include "logger/Ipv4Segments.h"

#include <gtest/gtest.h>

namespace corvane {
namespace ipv4_segments_test {
namespace {

TEST(Ipv4Segments, TheFirstSegmentIsTheMostSignificantByte)
{
    struct Case {
        std::uint32_t address;
        Ipv4Segments segments;
    };
    const Case cases[] = {
        {0xC0A8010Au, {192, 168, 1, 10}},
        {0xFFFFFF00u, {255, 255, 255, 0}},
        {0x00000001u, {0, 0, 0, 1}},
        {0x01000000u, {1, 0, 0, 0}},
        {0u, {0, 0, 0, 0}},
        {0xFFFFFFFFu, {255, 255, 255, 255}},
    };
    // Each case is checked both ways, so each split joins back to its address.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(SplitIpv4(c.address), c.segments);
        EXPECT_EQ(JoinIpv4(c.segments), c.address);
    }
}

TEST(Ipv4Segments, JoiningTakesTheLowByteOfEachSegment)
{
    // 0x1C0 keeps only 0xC0, that is 192.
    EXPECT_EQ(JoinIpv4({0x1C0, 168, 1, 10}), 0xC0A8010Au) << "256 and more never reach the neighbour's byte";
    // 256 keeps its low byte, 0.
    EXPECT_EQ(JoinIpv4({10, 256, 0, 1}), 0x0A000001u);
}

TEST(Ipv4Segments, SegmentsAreNamedFromOne)
{
    EXPECT_EQ(Ipv4SegmentName("IP Address segment", 0), "IP Address segment 1");
    EXPECT_EQ(Ipv4SegmentName("Gateway segment", 3), "Gateway segment 4");
}

}  // namespace
}  // namespace ipv4_segments_test
}  // namespace corvane
