/*
 * Steps the stream-request state machine once per tick from the comms status: Tick says when to
 * send the request, and OnStreamReply moves a sent request to streaming.
 */
#include "pages/StreamKeepAlive.h"

#include "halvix/HalvixMessages.h"

namespace corvane {

// The busy bit comes and goes with every request and says nothing of the
// link.
bool CommsLinkOpen(std::uint32_t commsStatus)
{
    const std::uint32_t link = commsStatus & ~kCommsBusy;
    return link == kCommsSerialOpen || link == kCommsNetworkOpen;
}

bool StreamKeepAlive::Tick(std::uint32_t commsStatus)
{
    if (!CommsLinkOpen(commsStatus)) {
        // While the link is down, unless the status holds kKeepStateBit, a running stream becomes
        // lost and any other state idle.
        if ((commsStatus & kKeepStateBit) == 0) {
            state_ = state_ == kStreaming ? kLost : kIdle;
            counter_ = 0;
        }
        return false;
    }
    switch (state_) {
    case kIdle:
    case kStreaming: return false;
    case kWanted:
        state_ = kRequested;
        counter_ = 0;
        return true;
    case kWaiting:
    case kRequested:
        // Without an acknowledgement within 500 ticks the state goes back to wanted, so a later
        // tick requests again.
        if (++counter_ >= kRequestTicks) {
            state_ = kWanted;
            counter_ = 0;
        }
        return false;
    case kLost:
        if (++counter_ >= kLostTicks) {
            state_ = kIdle;
            counter_ = 0;
        }
        return false;
    // A restored number that is no known state resets to idle.
    default:
        state_ = kIdle;
        counter_ = 0;
        return false;
    }
}

void StreamKeepAlive::OnStreamReply(bool error)
{
    // Only a reply to an outstanding request starts streaming; errors and late replies change
    // nothing.
    if (error || state_ != kRequested)
        return;
    state_ = kStreaming;
    counter_ = 0;
}

}  // namespace corvane
