/*
 * Tests the probe wire readers on every prefix of a built buffer, and BuildValueBlock, which pairs
 * value entries with points by index. The builders make the bytes, WithStreamId patches in a known
 * stream id, and the readers must accept any prefix of at least the 8-byte header, keeping only
 * whole items.
 */
#include "pages/ProbeValuePart.h"
#include "pages/PointListPart.h"

#include "base/ByteReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace probe_value_part_test {
namespace {

std::vector<std::uint8_t> WithStreamId(std::vector<std::uint8_t> data, std::uint8_t id)
{
    // Overwrites only byte 4, which the readers return as the stream id. This gives each buffer
    // its own known id (0x42, 0x43).
    data[4] = id;
    return data;
}

TEST(ProbeValuePartTest, ReadersTakeEveryWholeItemAndRefuseAShortHeader)
{
    const std::vector<ProbeDescriptor> descriptors{{7, "Level", "m", 2, kProbeReal}, {9, "Pump", "", 0, kProbeBoolean}};
    const auto list = WithStreamId(BuildProbeDescriptors(3, descriptors), 0x42);
    const std::vector<ProbeValueEntry> entries{{100, ProbeRealBytes(2.5f)}, {100, ProbeBooleanBytes(true)}};
    const auto values = WithStreamId(BuildProbeValues(0, entries), 0x43);
    // Every cut: below the header nothing, then only the whole items.
    for (std::size_t length = 0; length <= list.size(); ++length) {
        const auto part = ReadPointListPart(std::span(list).first(length));
        // Any prefix shorter than the 8-byte header yields no part at all.
        ASSERT_EQ(part.has_value(), length >= 8) << length;
        if (!part)
            continue;
        EXPECT_EQ(part->continuation, 3u);
        EXPECT_EQ(part->streamId, 0x42u);
        // A trailing partial descriptor is dropped, not refused. For example, 8 +
        // kProbeDescriptorSize + 3 bytes gives whole = 1.
        const std::size_t whole = (length - 8) / kProbeDescriptorSize;
        EXPECT_EQ(part->descriptors,
            std::vector(descriptors.begin(), descriptors.begin() + static_cast<std::ptrdiff_t>(whole)))
            << length;
    }
    for (std::size_t length = 0; length <= values.size(); ++length) {
        const auto part = ReadProbeValuePart(std::span(values).first(length));
        ASSERT_EQ(part.has_value(), length >= 8) << length;
        if (part) {
            EXPECT_EQ(part->streamId, 0x43u);
            EXPECT_EQ(part->entries.size(), (length - 8) / kProbeValueEntrySize) << length;
        }
    }
}

TEST(ProbeValuePartTest, BlockPairsEntriesWithThePointsFromTheFirstIndexAndSkipsMissingReadings)
{
    std::vector<CRealTimePointInfo> points(4);
    const int ids[] = {11, 12, 13, 14};
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i].probeNumber = ids[i];
        points[i].dataType = kProbeReal;
    }
    points[3].dataType = kProbeBoolean;
    ProbeValuePart part;
    part.streamId = 0xABCD;
    // Points 2, 3 and one past the last; point 2 has no reading yet.
    part.entries = {{0, ProbeRealBytes(9.0f)}, {50, ProbeBooleanBytes(true)}, {50, ProbeRealBytes(1.0f)}};
    // Entries map to points from index 2. Entry 0 goes to points[2], which is skipped because its
    // first field is 0. Entry 1 goes to points[3] (id 14, boolean). Entry 2 falls past the end and
    // is dropped. That leaves one item.
    const ValueBlock block = BuildValueBlock(part, 1234, points, 2);
    ASSERT_EQ(block.count, 1u);
    // 16 bytes: u32 stream id, u32 1234, two u16 fields, then an f32 value.
    ASSERT_EQ(block.bytes.size(), 16u);
    ByteReader reader(block.bytes);
    EXPECT_EQ(reader.U32LE(), 0xABCDu);
    EXPECT_EQ(reader.U32LE(), 1234u);
    EXPECT_EQ(reader.U16LE(), 0u);
    // 14 is the probe number of points[3], the one item written.
    EXPECT_EQ(reader.U16LE(), 14u);
    // A boolean's first byte, not the bytes read as a float.
    EXPECT_EQ(reader.F32LE(), 1.0f);
}

}  // namespace
}  // namespace probe_value_part_test
}  // namespace corvane
