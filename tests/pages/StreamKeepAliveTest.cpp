/*
 * Tests StreamKeepAlive, a state machine stepped once per tick with a comms status word. Want asks
 * for a stream. Tick returns true on the tick a stream request should be sent. OnStreamReply
 * reports the answer, and Restore sets a state directly. A request that gets no answer is
 * repeated, and a lost link moves the state to kLost or kIdle.
 */
#include "pages/StreamKeepAlive.h"

#include "halvix/HalvixMessages.h"

#include <gtest/gtest.h>

namespace corvane {
namespace stream_keep_alive_test {
namespace {

using S = StreamKeepAlive;
constexpr std::uint32_t kOpen = kCommsNetworkOpen;

// Ticks of one status; the number of stream requests they gave.
int Ticks(S& keepAlive, int count, std::uint32_t status)
{
    int requests = 0;
    // Counts only the ticks on which Tick asked for a request to be sent.
    for (int i = 0; i < count; ++i)
        requests += keepAlive.Tick(status) ? 1 : 0;
    return requests;
}

TEST(StreamKeepAliveTest, RequestsOnAnOpenLinkAndAgainAfter500TicksWithoutAnAnswer)
{
    S keepAlive;
    EXPECT_EQ(Ticks(keepAlive, 3, kOpen), 0);  // not asked for
    keepAlive.Want();
    // A request under way sets the busy bit; the link is still open.
    EXPECT_EQ(Ticks(keepAlive, 1, kCommsSerialOpen | kCommsBusy), 1);
    EXPECT_EQ(keepAlive.State(), S::kRequested);
    // Until kRequestTicks ticks pass without a reply, the state stays kRequested and nothing is
    // resent.
    EXPECT_EQ(Ticks(keepAlive, S::kRequestTicks - 1, kOpen), 0);
    EXPECT_EQ(keepAlive.State(), S::kRequested);
    // Tick number kRequestTicks falls back to kWanted, and the next open tick sends again.
    EXPECT_EQ(Ticks(keepAlive, 1, kOpen), 0);
    EXPECT_EQ(keepAlive.State(), S::kWanted);
    EXPECT_EQ(Ticks(keepAlive, 1, kOpen), 1);
    keepAlive.OnStreamReply(true);  // refused: still waiting
    EXPECT_EQ(keepAlive.State(), S::kRequested);
    // An accepting reply moves kRequested to kStreaming.
    keepAlive.OnStreamReply(false);
    EXPECT_EQ(keepAlive.State(), S::kStreaming);
    // Once streaming, busy status and any number of ticks neither resend nor time out.
    EXPECT_EQ(Ticks(keepAlive, 2 * S::kRequestTicks, kOpen | kCommsBusy), 0);
    EXPECT_EQ(keepAlive.State(), S::kStreaming);
    // An acknowledgement out of turn changes nothing.
    keepAlive.Want();
    keepAlive.OnStreamReply(false);
    EXPECT_EQ(keepAlive.State(), S::kWanted);
}

TEST(StreamKeepAliveTest, ALostLinkMarksTheStreamLostAndForgetsItAfter250OpenTicks)
{
    struct Case {
        const char* what;
        int state;
        std::uint32_t status;
        int after;
    };
    // Only kStreaming goes to kLost on a lost or missing link. Every other state, and an
    // out-of-range state, drops to kIdle. The kKeepStateBit leaves the state unchanged, and no
    // case sends a request.
    const Case cases[] = {
        {"streaming, link lost", S::kStreaming, kCommsLinkLost, S::kLost},
        {"streaming, no link", S::kStreaming, 0, S::kLost},
        {"requested, link lost", S::kRequested, kCommsLinkLost, S::kIdle},
        {"wanted, no link", S::kWanted, 0, S::kIdle},
        {"lost, still no link", S::kLost, 0, S::kIdle},
        {"streaming, kept by 0x40", S::kStreaming, kCommsLinkLost | S::kKeepStateBit, S::kStreaming},
        {"out of range, open", 9, kOpen, S::kIdle},
    };
    for (const Case& c : cases) {
        S keepAlive;
        keepAlive.Restore(c.state, 7);
        EXPECT_FALSE(keepAlive.Tick(c.status)) << c.what;
        EXPECT_EQ(keepAlive.State(), c.after) << c.what;
    }
    S keepAlive;
    keepAlive.Restore(S::kStreaming, 0);
    (void)keepAlive.Tick(kCommsLinkLost);
    // After the loss, kLostTicks - 1 open ticks keep kLost. The next open tick forgets it to kIdle
    // without sending.
    EXPECT_EQ(Ticks(keepAlive, S::kLostTicks - 1, kOpen), 0);
    EXPECT_EQ(keepAlive.State(), S::kLost);
    EXPECT_EQ(Ticks(keepAlive, 1, kOpen), 0);
    EXPECT_EQ(keepAlive.State(), S::kIdle);
}

}  // namespace
}  // namespace stream_keep_alive_test
}  // namespace corvane
