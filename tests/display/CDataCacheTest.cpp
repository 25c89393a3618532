// The value cache against the fake display-controls library: which blocks
// make elements, which elements go to the controls and how, the busy
// retry and the bound on the elements kept.
#include "display/CDataCache.h"

#include "display/CControlHandler.h"

#include "FakeOmcLibraryAccess.h"
#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace corvane {
namespace cdata_cache_test {
namespace {

using test::FakeOmcState;
using Calls = std::vector<std::string>;

// One reading as a block carries it; Block turns the probe into 2 bytes and the value into 4.
struct Value {
    std::uint16_t probe;
    float value;
};

// Appends the low width bytes of value, least significant first, and drops any higher bits: value
// 0x0102 with width 2 appends 0x02 then 0x01.
void PutLE(std::vector<std::uint8_t>& bytes, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Lays out a raw block as a 10-byte header (4-byte key, 4-byte seconds, 2-byte sub-seconds)
// followed by 6 bytes per value. One value therefore gives 16 bytes, and the Add step turns that
// back into a count as (16 - 10) / 6 = 1.
std::vector<std::uint8_t> Block(
    std::uint32_t key, std::uint32_t seconds, std::uint16_t subSeconds, const std::vector<Value>& values)
{
    std::vector<std::uint8_t> bytes;
    PutLE(bytes, key, 4);
    PutLE(bytes, seconds, 4);
    PutLE(bytes, subSeconds, 2);
    for (const Value& v : values) {
        PutLE(bytes, v.probe, 2);
        // The float's bits go in unchanged, so the fake's Float decodes the same number that Batch
        // prints.
        PutLE(bytes, std::bit_cast<std::uint32_t>(v.value), 4);
    }
    return bytes;
}

// The calls one pushed batch makes: first time stamp, this one, the values.
Calls Batch(std::uint32_t first, std::uint32_t seconds, const std::vector<Value>& values)
{
    Calls calls = {"StartOfProbeData " + std::to_string(first) + " " + std::to_string(seconds) + " "
        + std::to_string(values.size())};
    for (const Value& v : values) {
        char value[32];
        // Formatted with %g just as the fake's Float does, so the strings compare equal: 1.5F
        // gives "1.5" and 2.0F gives "2".
        std::snprintf(value, sizeof value, "%g", static_cast<double>(v.value));
        calls.push_back("AddProbeData " + std::to_string(v.probe) + " " + value);
        // The fake answers this lookup with data type probe + 100, and the cache passes that type
        // on, hence the probe + 100 in the next expectation.
        calls.push_back("GetProbePointInfoByIconNo " + std::to_string(v.probe));
        calls.push_back(
            "UpdateLatestValueForProbe " + std::to_string(v.probe) + " " + value + " " + std::to_string(v.probe + 100));
    }
    calls.push_back("EndOfProbeData 20000");
    // The controls are updated with the time stamp of the batch just sent, not the run's first
    // one.
    calls.push_back("UpdateControlValues " + std::to_string(seconds));
    return calls;
}

// Chains expectations in order, such as a flush followed by a batch; the left side is taken by
// value, so the caller's list is not changed.
Calls operator+(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class CDataCacheTest : public test::PlatformTest {
protected:
    // The wait callback records the requested milliseconds instead of sleeping, so busy-retry
    // tests read waits_ and take no real time. The calls are cleared last so that loading the
    // library counts for nothing.
    CDataCacheTest() : handler_(test::FakeOmcPath()), cache_([this](std::uint32_t ms) { waits_.push_back(ms); })
    {
        EXPECT_EQ(handler_.LoadControlLibrary(), 0);
        cache_.SetControlHandler(&handler_);
        fake_.calls.clear();
    }

    // A running cache: enabled and resumed.
    void Run()
    {
        cache_.Enable();
        cache_.Resume();
    }

    // Members are built in declaration order, so the fake is reset before handler_ loads it.
    // Because cache_ is declared last, it is destroyed first, while handler_ and waits_ still
    // exist.
    FakeOmcState& fake_ = test::FreshFakeOmcState();
    CControlHandler handler_;
    std::vector<std::uint32_t> waits_;
    CDataCache cache_;
};

TEST_F(CDataCacheTest, BlocksMakeElementsAndPushThemAsTheirTimeStampsSay)
{
    enum class Do { Add, Pause, Resume, PushFirst, Capacity };
    struct Step {
        Do what;
        // block is read only by Add, result is what AddData must return, and capacity is read only
        // by Capacity.
        std::vector<std::uint8_t> block = {};
        int result = 0;
        int capacity = 0;
    };
    struct Row {
        const char* name;
        std::vector<Step> steps;
        // elements is the ElementCount expected after all steps; calls lists what the controls
        // receive from the second step on.
        std::size_t elements;
        Calls calls;
    };
    // In the paused row the two blocks at 101 share one element, so 100, 101, 102 and 103 make
    // four; resuming sends nothing until the block at 103 arrives. In the refused row, key 9
    // causes no flush, so the block is rejected before its key is looked at.
    const std::vector<Row> rows = {
        {"the first element of a run waits for PushFirst",
            {{Do::Add, Block(1, 100, 0, {{1, 1.5F}})}, {Do::Add, Block(1, 101, 0, {{1, 2.0F}})}}, 2,
            Batch(100, 101, {{1, 2.0F}})},
        {"a new stream key empties the cache and flushes the controls",
            {{Do::Add, Block(1, 100, 0, {{1, 1.5F}})}, {Do::Add, Block(2, 101, 0, {{2, 3.0F}})},
                {Do::Add, Block(2, 102, 0, {{2, 4.0F}})}},
            2, Calls{"FlushProbeData"} + Batch(101, 102, {{2, 4.0F}})},
        {"equal seconds with other sub-seconds make a second element, pushed",
            {{Do::Add, Block(1, 100, 0, {{1, 1.0F}})}, {Do::Add, Block(1, 100, 5, {{2, 2.0F}})}}, 2,
            Batch(100, 100, {{2, 2.0F}})},
        {"the same time stamp adds to its element",
            {{Do::Add, Block(1, 100, 3, {{1, 1.0F}})}, {Do::Add, Block(1, 100, 3, {{2, 2.0F}})}, {Do::PushFirst}}, 1,
            Batch(100, 100, {{1, 1.0F}, {2, 2.0F}})},
        {"late values for a pushed time stamp go as a batch of their own",
            {{Do::Add, Block(1, 100, 0, {{1, 1.0F}})}, {Do::Add, Block(1, 101, 0, {{1, 2.0F}})},
                {Do::Add, Block(1, 101, 0, {{2, 7.0F}, {3, 8.0F}})}},
            2, Batch(100, 101, {{1, 2.0F}}) + Batch(100, 101, {{2, 7.0F}, {3, 8.0F}})},
        {"paused: elements collect, nothing is pushed, resuming pushes no backlog",
            {{Do::Add, Block(1, 100, 0, {{1, 1.0F}})}, {Do::Pause}, {Do::Add, Block(1, 101, 0, {{1, 2.0F}})},
                {Do::Add, Block(1, 101, 0, {{1, 2.5F}})}, {Do::Add, Block(1, 102, 0, {{1, 3.0F}})}, {Do::Resume},
                {Do::Add, Block(1, 103, 0, {{1, 4.0F}})}},
            4, Batch(100, 103, {{1, 4.0F}})},
        {"an element grows beyond its capacity and all its values go out",
            {{Do::Capacity, {}, 0, 2}, {Do::Add, Block(1, 100, 0, {})},
                {Do::Add, Block(1, 101, 0, {{1, 1.0F}, {2, 2.0F}, {3, 3.0F}, {4, 4.0F}, {5, 5.0F}})}},
            2, Batch(100, 101, {{1, 1.0F}, {2, 2.0F}, {3, 3.0F}, {4, 4.0F}, {5, 5.0F}})},
        {"a block shorter than its count says is refused whole",
            {{Do::Add, Block(1, 100, 0, {{1, 1.0F}})}, {Do::Add, Block(9, 101, 0, {{1, 1.0F}}), 2}}, 1, {}},
    };
    // Every row reuses one cache; the Disable and capacity reset at the end of each row bring it
    // back to empty.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake_.calls.clear();
        Run();
        for (const Step& step : row.steps) {
            // The first block of a stream empties the cache, which flushes
            // the controls: what follows is what the row is about.
            if (&step == &row.steps[1])
                fake_.calls.clear();
            switch (step.what) {
            case Do::Add: {
                // The count the block claims: a refused one claims one entry more than it holds.
                const std::size_t count = (step.block.size() - 10) / 6 + (step.result == 2 ? 1 : 0);
                EXPECT_EQ(cache_.AddData(step.block, count), step.result);
                break;
            }
            case Do::Pause: cache_.Pause(); break;
            case Do::Resume: cache_.Resume(); break;
            case Do::PushFirst: EXPECT_EQ(cache_.PushFirst(), 0); break;
            case Do::Capacity: cache_.SetElementCapacity(step.capacity); break;
            }
        }
        // The element count is checked before Disable, which drops every element.
        EXPECT_EQ(cache_.ElementCount(), row.elements);
        EXPECT_EQ(fake_.calls, row.calls);
        cache_.Disable();
        // Restores the default capacity so a row that lowers it does not change the rows after it.
        cache_.SetElementCapacity(CDataCache::kInitialElementCapacity);
        EXPECT_EQ(cache_.ElementCount(), 0U);
    }
}

// A new cache starts disabled and paused. While disabled, AddData leaves the key, the seconds and
// the controls untouched.
TEST_F(CDataCacheTest, ADisabledCacheRefusesAndChangesNothing)
{
    EXPECT_TRUE(cache_.IsDisabled());
    EXPECT_TRUE(cache_.IsPaused());
    EXPECT_EQ(cache_.AddData(Block(5, 100, 0, {{1, 1.0F}}), 1), CDataCache::kDisabled);
    EXPECT_EQ(cache_.ElementCount(), 0U);
    EXPECT_EQ(cache_.StreamKey(), 0U);
    EXPECT_EQ(cache_.LatestSeconds(), 0U);
    EXPECT_TRUE(fake_.calls.empty());

    Run();
    ASSERT_EQ(cache_.AddData(Block(5, 100, 0, {{1, 1.0F}}), 1), 0);
    fake_.calls.clear();
    // Disabling a filled cache drops its elements and flushes the controls exactly once.
    cache_.Disable();
    EXPECT_EQ(cache_.ElementCount(), 0U);
    EXPECT_EQ(fake_.calls, Calls{"FlushProbeData"});
    EXPECT_EQ(cache_.AddData(Block(5, 101, 0, {{1, 1.0F}}), 1), CDataCache::kDisabled);
}

TEST_F(CDataCacheTest, PushesRefuseWhatTheyCannotSend)
{
    // PushFirst on an empty cache returns 2 before any binding or state is consulted.
    EXPECT_EQ(cache_.PushFirst(), 2) << "empty";
    Run();
    ASSERT_EQ(cache_.AddData(Block(1, 100, 0, {{1, 1.0F}}), 1), 0);
    fake_.calls.clear();
    // Index 1 is past the only element, so the push returns 2 and nothing reaches the controls.
    EXPECT_EQ(cache_.PushToControls(1), 2) << "out of range";
    EXPECT_TRUE(fake_.calls.empty());

    CDataCache unbound([](std::uint32_t) {});
    unbound.Enable();
    unbound.Resume();
    ASSERT_EQ(unbound.AddData(Block(1, 100, 0, {{1, 1.0F}}), 1), 0);
    // Without a control handler a push returns 3, whereas Clear still reports 0.
    EXPECT_EQ(unbound.PushFirst(), 3);
    EXPECT_EQ(unbound.Clear(), 0) << "clearing without a binding sends nothing";
    EXPECT_TRUE(fake_.calls.empty());
}

// With busyStarts 3, the first three StartOfProbeData calls answer busy and the fourth goes
// through: 4 calls and 3 waits of 10 ms. With -1 the controls stay busy, the cache stops after
// kMaxStartCalls calls with one wait fewer, and it returns 2.
TEST_F(CDataCacheTest, BusyControlsAreAskedAgainEveryTenMillisecondsUpToTwentyThousandTimes)
{
    Run();
    ASSERT_EQ(cache_.AddData(Block(1, 100, 0, {{1, 1.0F}}), 1), 0);
    fake_.calls.clear();
    fake_.busyStarts = 3;
    EXPECT_EQ(cache_.PushFirst(), 0);
    EXPECT_EQ(fake_.startCalls, 4);
    EXPECT_EQ(waits_, (std::vector<std::uint32_t>{10, 10, 10}));
    EXPECT_EQ(fake_.calls, Batch(100, 100, {{1, 1.0F}}));

    fake_.calls.clear();
    fake_.startCalls = 0;
    waits_.clear();
    fake_.busyStarts = -1;
    EXPECT_EQ(cache_.PushFirst(), 2);
    EXPECT_EQ(fake_.startCalls, CDataCache::kMaxStartCalls);
    EXPECT_EQ(waits_.size(), static_cast<std::size_t>(CDataCache::kMaxStartCalls - 1));
    EXPECT_TRUE(fake_.calls.empty()) << "nothing is sent to controls that stay busy";
}

TEST_F(CDataCacheTest, TheDefaultWaitKeepsDispatchingTheApplicationsMessages)
{
    // The application's clock is the test's: the wait ends when it moves,
    // and a window's timer fires meanwhile.
    CDataCache cache;
    cache.SetControlHandler(&handler_);
    cache.Enable();
    ASSERT_EQ(cache.AddData(Block(1, 100, 0, {{1, 1.0F}}), 1), 0);
    // Two busy answers force two waits, each of which must end through the moving test clock.
    fake_.busyStarts = 2;
    test::RecordingWindow window;
    ASSERT_TRUE(App().PostMessage(window.Handle(), kUserMessage + 1));
    std::atomic<bool> done{false};
    // Moves the test clock by 5 every millisecond until PushFirst returns, and is joined before
    // the checks so the clock stops first.
    std::thread mover([this, &done] {
        while (!done.load()) {
            TestClock().Advance(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_EQ(cache.PushFirst(), 0);
    done.store(true);
    mover.join();
    EXPECT_EQ(fake_.startCalls, 3);
    EXPECT_FALSE(window.received.empty()) << "the message posted before the wait was handled during it";
}

TEST_F(CDataCacheTest, AMillionBlocksLeaveAtMostTheNewestElements)
{
    // Paused, so the run measures the cache alone.
    cache_.Enable();
    // Paused because Resume is never called. Block i has seconds 1000 + i, so element 0 must be
    // 1000 + 1,000,000 - kMaxElements once the oldest elements have been dropped.
    const std::uint32_t blocks = 1'000'000;
    for (std::uint32_t i = 0; i < blocks; ++i)
        ASSERT_EQ(cache_.AddData(Block(1, 1000 + i, 0, {{1, 1.0F}, {2, 2.0F}}), 2), 0);
    EXPECT_EQ(cache_.ElementCount(), CDataCache::kMaxElements);
    EXPECT_EQ(cache_.Element(0).Seconds(), 1000 + blocks - CDataCache::kMaxElements) << "the oldest went first";
    EXPECT_EQ(cache_.Element(CDataCache::kMaxElements - 1).Seconds(), 1000 + blocks - 1);
    EXPECT_EQ(cache_.FirstSeconds(), 1000U) << "the run keeps its first time stamp";
    // The memory taken stays below 1 MiB however many blocks arrived.
    EXPECT_LT(cache_.MemoryBytes(), 1024U * 1024U);
}

TEST_F(CDataCacheTest, TheCacheEndsWithoutFlushingTheControls)
{
    {
        CDataCache cache([](std::uint32_t) {});
        cache.SetControlHandler(&handler_);
        CControlHandler other(test::FakeOmcPath());
        // A second binding is ignored while the first is set.
        cache.SetControlHandler(&other);
        EXPECT_EQ(cache.ControlHandler(), &handler_) << "the first binding stays";
        cache.Enable();
        ASSERT_EQ(cache.AddData(Block(1, 100, 0, {{1, 1.0F}}), 1), 0);
        fake_.calls.clear();
    }
    // Destroying a cache that still holds an element sends nothing, unlike Disable.
    EXPECT_TRUE(fake_.calls.empty());
}

}  // namespace
}  // namespace cdata_cache_test
}  // namespace corvane
