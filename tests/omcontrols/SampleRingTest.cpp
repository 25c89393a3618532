/*
 * These tests fill a SampleRing past its capacity and check that it keeps only the newest samples,
 * indexed oldest first, and that Clear empties it for reuse.
 */
#include "omcontrols/SampleRing.h"

#include <gtest/gtest.h>

namespace corvane::omc {
namespace sample_ring_test {
namespace {

TEST(SampleRing, KeepsTheLatestSamplesOldestFirstWithinItsCapacity)
{
    SampleRing ring(3);
    EXPECT_TRUE(ring.Empty());
    for (int i = 1; i <= 5; ++i)
        ring.Push({double(i), 10.0 * i});
    // Five pushes into three slots drop the samples of times 1 and 2, so index 0 holds time 3 and
    // index 2 holds time 5 with value 50.
    ASSERT_EQ(ring.Size(), 3u);
    EXPECT_EQ(ring.Capacity(), 3u);
    EXPECT_EQ(ring.At(0).time, 3.0);
    EXPECT_EQ(ring.At(2).value, 50.0);
    EXPECT_EQ(ring.Latest().time, 5.0);
    ring.Clear();
    EXPECT_TRUE(ring.Empty());
    ring.Push({7.0, 1.0});
    EXPECT_EQ(ring.At(0).time, 7.0);
}

TEST(SampleRing, AMillionSamplesLeaveItAtItsRingSize)
{
    SampleRing ring;
    for (int i = 0; i < 1'000'000; ++i)
        ring.Push({double(i), 0.0});
    EXPECT_EQ(ring.Size(), SampleRing::kDefaultCapacity);
    EXPECT_EQ(ring.Capacity(), SampleRing::kDefaultCapacity);
    // The ring holds the last kDefaultCapacity of a million pushes, so its oldest time is one
    // million minus that capacity.
    EXPECT_EQ(ring.At(0).time, 1'000'000.0 - SampleRing::kDefaultCapacity);
}

}  // namespace
}  // namespace sample_ring_test
}  // namespace corvane::omc
