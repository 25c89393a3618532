/*
 * Drives the connect handshake only through its calls. Start begins it, and each OnTimer tick
 * returns a Step: send a request, check passwords, succeeded, failed, or nothing. RequestQueued
 * tells it whether a request could be queued, OnReply and OnTimeout feed it answers, and State and
 * Result show where it stands. WalkTo replays a whole run with every answer good, so each test can
 * begin in a chosen state and then try one reply, time-out or refused send there. kChain holds the
 * order the requests must come in.
 */
#include "commwindow/ConnectHandshake.h"

#include "halvix/protocol/RequestTypes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace corvane {
namespace connect_handshake_test {
namespace {

using Step = ConnectHandshake::Step;
using ReplyUse = ConnectHandshake::ReplyUse;
using Request = std::pair<std::uint16_t, std::uint16_t>;  // type, configuration key

// Any non-zero reply length will do here. The state reply needs kStateBlockSize instead, and a
// zero length to it is ignored.
constexpr std::size_t kSomeData = 4;

// Ticks until the handshake asks for something other than nothing.
Step TickUntilAsked(ConnectHandshake& handshake)
{
    // Four ticks bound the wait so a stalled handshake cannot loop forever; after that the caller
    // gets a default-constructed Step.
    for (int tick = 0; tick < 4; ++tick) {
        const Step step = handshake.OnTimer();
        if (step.kind != Step::Kind::None)
            return step;
    }
    return {};
}

// Starts the handshake and runs it, every request queued and answered with
// data, until it stands in state; returns the requests made on the way.
std::vector<Request> WalkTo(ConnectHandshake& handshake, int state, bool loginNeeded = false)
{
    std::vector<Request> sent;
    // For kAwaitingPing the helper stops right after Start, before any reply.
    handshake.Start();
    if (state == ConnectHandshake::kAwaitingPing)
        return sent;
    // The ping's reply itself starts the out-of-band request rather than a Send step, so the
    // helper records that request by hand.
    EXPECT_EQ(handshake.OnReply(kRequestPing, false, kSomeData), ReplyUse::SendOutOfBand);
    sent.push_back({kRequestOobS, 0});
    // The guard of 40 rounds ends a chain that never reaches state; the final EXPECT_EQ then
    // reports where it stopped.
    for (int guard = 0; guard < 40 && handshake.State() != state; ++guard) {
        Step step = TickUntilAsked(handshake);
        // With a login begun, the next tick asks nothing instead of repeating CheckPasswords.
        // PasswordsChecked(true) then gives the step that follows.
        if (step.kind == Step::Kind::CheckPasswords) {
            if (loginNeeded)
                handshake.BeginLogin();
            EXPECT_EQ(handshake.OnTimer().kind, loginNeeded ? Step::Kind::None : Step::Kind::CheckPasswords);
            step = handshake.PasswordsChecked(true);
        }
        if (step.kind != Step::Kind::Send)
            break;
        sent.push_back({step.requestType, step.configKey});
        // Only once the request is reported queued does the handshake wait for its reply.
        handshake.RequestQueued(true);
        // When the awaiting state is the target, no reply is fed, so the test can give its own
        // answer.
        if (handshake.State() != state) {
            EXPECT_NE(handshake.OnReply(step.requestType, false, kSomeData), ReplyUse::Ignore) << step.requestType;
        }
    }
    EXPECT_EQ(handshake.State(), state);
    return sent;
}

// The expected requests from the ping onward; the four configuration reads go out with keys 76,
// 42, 80 and 91 in that order.
const std::vector<Request> kChain
    = {{kRequestOobS, 0}, {kRequestMsgTimeout, 0}, {kRequestPwStatus, 0}, {kRequestRtStreamReq, 0}, {kRequestCfGet, 76},
        {kRequestCfGet, 42}, {kRequestCfGet, 80}, {kRequestCfGet, 91}, {kRequestStateGet, 0}};

// A full state block gives ConnectedSteps. Connected() then lets the next tick report success with
// result 1, and the handshake goes back to idle.
TEST(ConnectHandshakeTest, RequestsFollowThePingInOrderUntilConnected)
{
    ConnectHandshake handshake;
    EXPECT_EQ(WalkTo(handshake, ConnectHandshake::kAwaitingState), kChain);
    EXPECT_EQ(handshake.OnReply(kRequestStateGet, false, ConnectHandshake::kStateBlockSize), ReplyUse::ConnectedSteps);
    handshake.Connected();
    EXPECT_EQ(handshake.OnTimer().kind, Step::Kind::Succeeded);
    EXPECT_EQ(handshake.Result(), 1);
    EXPECT_EQ(handshake.State(), ConnectHandshake::kIdle);
}

TEST(ConnectHandshakeTest, ALoginKeepsTheOrderAndNoUserFailsWithoutTheStreamRequest)
{
    ConnectHandshake loggedIn;
    // Beginning a login before the passwords are checked must not change the request order.
    EXPECT_EQ(WalkTo(loggedIn, ConnectHandshake::kAwaitingState, true), kChain);

    ConnectHandshake refused;
    WalkTo(refused, ConnectHandshake::kCheckPasswords);
    refused.BeginLogin();
    // A refused login returns no step and moves straight to kFailed; the Failed step only comes
    // out on the next tick.
    EXPECT_EQ(refused.PasswordsChecked(false).kind, Step::Kind::None);
    EXPECT_EQ(refused.State(), ConnectHandshake::kFailed);
    EXPECT_EQ(refused.OnTimer().kind, Step::Kind::Failed);
    EXPECT_EQ(refused.Result(), -1);
    // The failure is known as the login's; the next connect forgets it.
    EXPECT_FALSE(loggedIn.LoginNotMade());
    EXPECT_TRUE(refused.LoginNotMade());
    refused.SetResult(0);
    EXPECT_FALSE(refused.LoginNotMade());
}

// A request that could not be queued: the state the chain goes to, and
// every failure state ends in the disconnect with result -1.
TEST(ConnectHandshakeTest, ARequestNotSentMovesToItsFailureState)
{
    // The states are the handshake's own numbers. Each pair is the state that asks for a request
    // and the state it goes to when that request cannot be queued.
    const struct {
        int sendingState;
        int nextState;
    } cases[] = {{2, 18}, {17, 7}, {10, 15}, {13, 35}, {33, 39}, {37, 27}, {25, 31},
        // Without the stream request the chain goes on with item 76.
        {ConnectHandshake::kCheckPasswords, 11}};
    for (const auto& c : cases) {
        ConnectHandshake handshake;
        WalkTo(handshake, c.sendingState);
        Step step = TickUntilAsked(handshake);
        if (step.kind == Step::Kind::CheckPasswords)
            step = handshake.PasswordsChecked(true);
        ASSERT_EQ(step.kind, Step::Kind::Send) << c.sendingState;
        // false reports that the request could not be queued.
        handshake.RequestQueued(false);
        EXPECT_EQ(handshake.State(), c.nextState) << c.sendingState;
        // State 11 carries the chain on, so only the other cases are expected to fail.
        if (c.nextState != 11) {
            EXPECT_EQ(TickUntilAsked(handshake).kind, Step::Kind::Failed) << c.sendingState;
            EXPECT_EQ(handshake.Result(), -1);
        }
    }
}

TEST(ConnectHandshakeTest, TimeOutsMoveTheChainAsTheirRequestSays)
{
    // TimeoutUse is compared whole: two flags and the text to show. Only the first flag,
    // runFailedRoutine, is read by name below.
    const struct {
        std::uint16_t type;
        int startState;
        int nextState;
        ConnectHandshake::TimeoutUse use;
    } cases[] = {
        {kRequestPing, 1, 3, {true, true, "Communication Timeout"}},
        {kRequestPwStatus, 4, 7, {true, true, "Communication Timeout"}},
        {kRequestStateGet, 28, 30, {true, true, "Communication Timeout"}},
        {kRequestCfGet, 12, 14, {true, false, "Communication Timeout"}},
        // The stream and out-of-band answers are not needed: on with item 76,
        // without the failed routine, also when the out-of-band one comes late.
        {kRequestRtStreamReq, 9, 11, {false, false, ""}},
        {kRequestOobS, 17, 11, {false, false, ""}},
        // Any other request's time-out fails the handshake too.
        {kRequestMsgTimeout, 16, ConnectHandshake::kFailed, {true, true, "Communications Error"}},
    };
    for (const auto& c : cases) {
        ConnectHandshake handshake;
        WalkTo(handshake, c.startState);
        EXPECT_EQ(handshake.OnTimeout(c.type), c.use) << "type " << c.type;
        EXPECT_EQ(handshake.State(), c.nextState) << "type " << c.type;
        // A time-out that runs the failed routine ends with the result -1,
        // which a dialog waiting for the reconnect reads.
        if (c.use.runFailedRoutine) {
            EXPECT_EQ(TickUntilAsked(handshake).kind, Step::Kind::Failed) << "type " << c.type;
            EXPECT_EQ(handshake.Result(), -1) << "type " << c.type;
        }
    }
}

// With no handshake started, a stray out-of-band time-out must neither move the state nor make the
// next tick ask anything.
TEST(ConnectHandshakeTest, ALateOutOfBandTimeOutLeavesAnIdleHandshakeAlone)
{
    ConnectHandshake handshake;
    (void)handshake.OnTimeout(kRequestOobS);
    EXPECT_EQ(handshake.State(), ConnectHandshake::kIdle);
    EXPECT_EQ(handshake.OnTimer().kind, Step::Kind::None);
}

// A full block keeps the handshake waiting for Connected(). One byte short, or an error flag,
// fails it. An empty reply is ignored.
TEST(ConnectHandshakeTest, StateRepliesEndTheHandshakeByLengthAndErrorFlag)
{
    const struct {
        bool errorFlag;
        std::size_t length;
        ReplyUse use;
    } cases[] = {
        {false, ConnectHandshake::kStateBlockSize, ReplyUse::ConnectedSteps},
        {false, ConnectHandshake::kStateBlockSize - 1, ReplyUse::StateReplyTooShort},
        {true, 8, ReplyUse::ShowLoggerError},
        {false, 0, ReplyUse::Ignore},
    };
    for (const auto& c : cases) {
        ConnectHandshake handshake;
        WalkTo(handshake, ConnectHandshake::kAwaitingState);
        EXPECT_EQ(handshake.OnReply(kRequestStateGet, c.errorFlag, c.length), c.use) << c.length;
        // Both ConnectedSteps and Ignore leave the state alone; every other use must end in Failed
        // with result -1.
        if (c.use == ReplyUse::ConnectedSteps || c.use == ReplyUse::Ignore) {
            EXPECT_EQ(handshake.State(), ConnectHandshake::kAwaitingState);
        } else {
            EXPECT_EQ(TickUntilAsked(handshake).kind, Step::Kind::Failed) << c.length;
            EXPECT_EQ(handshake.Result(), -1);
        }
    }
}

// Each awaited answer in turn, good or refused: what is kept, and a second
// copy of the same answer changes nothing.
TEST(ConnectHandshakeTest, ItemValuesAreKeptOnlyFromGoodReplies)
{
    // The three configuration reads in states 32, 36 and 24 give different uses, so the use
    // follows the awaited state and not the request type alone.
    const struct {
        int awaitingState;
        std::uint16_t type;
        ReplyUse good;
        ReplyUse refused;
    } cases[] = {
        {16, kRequestMsgTimeout, ReplyUse::Consume, ReplyUse::Consume},
        {4, kRequestPwStatus, ReplyUse::KeepPasswordStatus, ReplyUse::ShowLoggerError},
        {9, kRequestRtStreamReq, ReplyUse::Consume, ReplyUse::Consume},
        {12, kRequestCfGet, ReplyUse::Consume, ReplyUse::Consume},
        {32, kRequestCfGet, ReplyUse::StorePolledConfigWord, ReplyUse::Consume},
        {36, kRequestCfGet, ReplyUse::StoreLoggerInfoText, ReplyUse::Consume},
        {24, kRequestCfGet, ReplyUse::StoreCapabilityByte, ReplyUse::Consume},
    };
    for (const auto& c : cases) {
        for (bool errorFlag : {false, true}) {
            ConnectHandshake handshake;
            WalkTo(handshake, c.awaitingState);
            // Only a good reply is stored; a refused one is consumed, except that a refused
            // password status shows the logger error.
            EXPECT_EQ(handshake.OnReply(c.type, errorFlag, kSomeData), errorFlag ? c.refused : c.good)
                << c.awaitingState;
            // The first copy moves the handshake on from the awaited state, so an identical second
            // one is ignored.
            EXPECT_EQ(handshake.OnReply(c.type, errorFlag, kSomeData), ReplyUse::Ignore) << c.awaitingState;
        }
    }
}

// A refused password status moves to state 8 and then fails. It does not count as a failed login,
// because BeginLogin was never called.
TEST(ConnectHandshakeTest, APasswordStatusErrorFailsTheHandshake)
{
    ConnectHandshake handshake;
    WalkTo(handshake, 4);
    EXPECT_EQ(handshake.OnReply(kRequestPwStatus, true, kSomeData), ReplyUse::ShowLoggerError);
    EXPECT_EQ(handshake.State(), 8);
    EXPECT_EQ(TickUntilAsked(handshake).kind, Step::Kind::Failed);
    EXPECT_FALSE(handshake.LoginNotMade()) << "no login was asked for";
}

}  // namespace
}  // namespace connect_handshake_test
}  // namespace corvane
