#pragma once

#include <cstdint>

namespace corvane {

// A serial or network link that is open, whether or not a request is
// under way, by the communications library's status.
bool CommsLinkOpen(std::uint32_t commsStatus);

// Keeps the logger's real-time stream asked for, one step per 20 ms tick
// of the comms window, from the communications library's status. Asked
// for (Want), the stream is requested on the next tick of an open link and
// asked again after 500 ticks without its acknowledgement; a stream lost
// with its link is given 250 ticks of a reopened link before it is
// forgotten.
class StreamKeepAlive {
public:
    enum State : int {
        kIdle = 0,
        kWanted = 1,
        kWaiting = 2,
        kRequested = 3,
        kStreaming = 4,
        kLost = 5,
    };
    static constexpr int kRequestTicks = 500;
    static constexpr int kLostTicks = 250;
    // A status with this bit leaves the state alone while the link is not open.
    static constexpr std::uint32_t kKeepStateBit = 0x40;

    // The stream is to be requested.
    void Want() { state_ = kWanted; }
    // One tick; true when the stream is to be requested now.
    bool Tick(std::uint32_t commsStatus);
    // The logger's answer to the stream request.
    void OnStreamReply(bool error);

    int State() const { return state_; }
    int Counter() const { return counter_; }
    // Sets the state as it is kept between ticks (any number, as the
    // window's state word may hold).
    void Restore(int state, int counter)
    {
        state_ = state;
        counter_ = counter;
    }

private:
    int state_ = kIdle;
    int counter_ = 0;
};

}  // namespace corvane
