/*
 * Tests RunButtonsFor, which maps whether the connection is enabled, and the shown cache (or
 * none), to the Run, Pause and Stop buttons. Enabling follows the connection alone, and the checks
 * follow the cache alone.
 */
#include "pages/TrendingRunButtons.h"

#include "display/CDataCache.h"

#include <gtest/gtest.h>

namespace corvane {
namespace trending_run_buttons_test {
namespace {

TEST(TrendingRunButtonsTest, ChecksFollowTheCacheAndEnablingTheConnection)
{
    CDataCache cache;
    const auto expect = [&](bool connected, const CDataCache* shown, TrendingRunButtons want) {
        const TrendingRunButtons got = RunButtonsFor(connected, shown);
        EXPECT_EQ(got.enabled, want.enabled);
        EXPECT_EQ(got.runChecked, want.runChecked);
        EXPECT_EQ(got.pauseChecked, want.pauseChecked);
        EXPECT_EQ(got.stopChecked, want.stopChecked);
    };
    expect(false, nullptr, {false, false, false, false});
    // With no cache shown, no button is checked, whatever the connection.
    expect(true, nullptr, {true, false, false, false});
    // A new cache takes no data: stopped.
    expect(true, &cache, {true, false, false, true});
    cache.Enable();
    cache.Resume();
    expect(true, &cache, {true, true, false, false});
    cache.Pause();
    // Pause stays checked though disconnected: the checks ignore the connection.
    expect(false, &cache, {false, false, true, false});
    cache.Disable();
    // A disabled cache reads as stopped again.
    expect(true, &cache, {true, false, false, true});
}

}  // namespace
}  // namespace trending_run_buttons_test
}  // namespace corvane
