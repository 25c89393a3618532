/*
 * Tests ConfigTransfer, the key-by-key walk of a configuration read or write. A read goes
 * BeginRead, then Enumerated with the keys the logger reported, then NextReadKey until it yields
 * nothing, then ReadFinished. A write goes BeginWrite, NextWriteKey until empty, then
 * WriteFinished. Cursor is the last key handed out. ReadComplete and TimedOutFlag record how the
 * last read ended.
 */
#include "logger/ConfigTransfer.h"

#include "logger/ConfigImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvane::test {
namespace config_transfer_test {
namespace {

// Drains NextReadKey and checks that Cursor follows each key it yields.
std::vector<std::uint8_t> ReadOrder(ConfigTransfer& transfer)
{
    std::vector<std::uint8_t> keys;
    while (const auto key = transfer.NextReadKey()) {
        keys.push_back(*key);
        EXPECT_EQ(transfer.Cursor(), *key);
    }
    return keys;
}

TEST(ConfigTransferTest, ReadsTheReportedKeysUpTo95InAscendingOrder)
{
    ConfigTransfer transfer;
    transfer.BeginRead();
    EXPECT_EQ(transfer.Cursor(), ConfigTransfer::kBeforeFirstKey);
    // Any order, repeats, keys the image lacks and keys above 95.
    const std::vector<std::uint8_t> reported{91, 7, 0, 200, 17, 96, 95, 7, 76, 255, 41};
    transfer.Enumerated(reported);
    // A repeated 7 is read once, keys above 95 are dropped, and the rest come out in ascending
    // order.
    EXPECT_EQ(ReadOrder(transfer), (std::vector<std::uint8_t>{0, 7, 17, 41, 76, 91, 95}));
    // Key 200 is flagged present though it is never read.
    EXPECT_TRUE(transfer.IsPresent(200)) << "noted, never read";

    // A new enumeration replaces the flags and starts from the first key.
    transfer.Enumerated(std::vector<std::uint8_t>{150, 96});
    // The flags from the first enumeration are gone, and 150 and 96 both lie above 95, so nothing
    // is read.
    EXPECT_FALSE(transfer.IsPresent(7));
    EXPECT_EQ(ReadOrder(transfer), std::vector<std::uint8_t>{});
}

TEST(ConfigTransferTest, WritesEveryKeyTheImageHoldsWhetherReportedOrNot)
{
    ConfigTransfer transfer;
    // The enumeration names only 17, yet the write covers every key of KeyTable in table order.
    transfer.Enumerated(std::vector<std::uint8_t>{17});
    transfer.BeginWrite();
    EXPECT_TRUE(transfer.Busy());
    std::vector<std::uint8_t> written;
    while (const auto key = transfer.NextWriteKey())
        written.push_back(*key);
    std::vector<std::uint8_t> mapped;
    for (const ConfigKeyField& field : ConfigImage::KeyTable())
        mapped.push_back(field.key);
    EXPECT_EQ(written, mapped);
    // 95 is the last key written.
    EXPECT_EQ(transfer.Cursor(), 95);
    transfer.WriteFinished();
    EXPECT_FALSE(transfer.Busy());
}

TEST(ConfigTransferTest, OnlyAReadThatBeganWithAnEnumerationAndReachedItsEndMaySendTheImageBack)
{
    using Step = std::function<void(ConfigTransfer&)>;
    const Step begin = [](ConfigTransfer& t) { t.BeginRead(); };
    const Step enumerate = [](ConfigTransfer& t) { t.Enumerated(std::vector<std::uint8_t>{16, 17}); };
    const Step finish = [](ConfigTransfer& t) { t.ReadFinished(); };
    const Step fail = [](ConfigTransfer& t) { t.Failed(); };
    const Step timeOut = [](ConfigTransfer& t) { t.TimedOut(); };
    const Step write = [](ConfigTransfer& t) {
        t.BeginWrite();
        t.WriteFinished();
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool readComplete;
        bool timedOut;
    };
    // A time-out clears a completed read and an error clears the time-out flag. A new BeginRead
    // clears completion, while a write after a whole read keeps it.
    const Case cases[] = {
        {"nothing read", {}, false, false},
        {"a whole read", {begin, enumerate, finish}, true, false},
        {"a whole read, then written", {begin, enumerate, finish, write}, true, false},
        {"the end without an enumeration", {begin, finish}, false, false},
        {"an error reply during the read", {begin, enumerate, fail}, false, false},
        {"a time-out during the read", {begin, enumerate, timeOut}, false, true},
        {"a time-out after a whole read", {begin, enumerate, finish, timeOut}, false, true},
        {"an error reply while writing", {begin, enumerate, finish, [](ConfigTransfer& t) { t.BeginWrite(); }, fail},
            false, false},
        {"an error after a time-out clears it", {begin, timeOut, fail}, false, false},
        {"a new whole read after a failure", {begin, enumerate, fail, begin, enumerate, finish}, true, false},
        {"a new read begun after a whole one", {begin, enumerate, finish, begin}, false, false},
    };
    for (const Case& c : cases) {
        ConfigTransfer transfer;
        for (const Step& step : c.steps)
            step(transfer);
        EXPECT_EQ(transfer.ReadComplete(), c.readComplete) << c.name;
        EXPECT_EQ(transfer.TimedOutFlag(), c.timedOut) << c.name;
        // No case leaves the transfer busy while it is complete or timed out.
        EXPECT_FALSE(transfer.Busy() && (c.readComplete || c.timedOut)) << c.name;
    }
}

}  // namespace
}  // namespace config_transfer_test
}  // namespace corvane::test
