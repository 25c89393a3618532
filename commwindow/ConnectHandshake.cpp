/*
 * Steps a timer-driven connect handshake as a numbered state machine. On each tick OnTimer looks
 * up the state in kSendingStates and asks the caller to send that request. RequestQueued then
 * moves to the table's queued or not-sent state, and OnReply and OnTimeout move on from the
 * waiting states. The chain runs ping, message time-out, password status, stream request,
 * configuration items 76, 42, 80 and 91, then the state request. A failure state becomes kFailed
 * on the next tick, and the tick after that reports Failed with result_ -1.
 */
#include "commwindow/ConnectHandshake.h"

#include "halvix/protocol/RequestTypes.h"

namespace corvane {
namespace {

using Step = ConnectHandshake::Step;

// A state that sends a request on the timer, and where it goes next.
struct SendingState {
    int state;
    std::uint16_t requestType;
    std::uint16_t configKey;
    // whenNotSent is a failure state, except after a stream request, which goes to 11 so that item
    // 76 is read anyway.
    int whenQueued;
    int whenNotSent;
};

// Configuration items read during the handshake.
constexpr std::uint16_t kItemLoggerId = 76;
constexpr std::uint16_t kItemPolledConfig = 42;
constexpr std::uint16_t kItemLoggerInfo = 80;
constexpr std::uint16_t kItemCapability = 91;

// Searched linearly by state. kCheckPasswords and kLoggingIn are listed only so that RequestQueued
// can move on after PasswordsChecked asks for the stream request; OnTimer returns before sending
// from either.
constexpr SendingState kSendingStates[] = {
    {2, kRequestMsgTimeout, 0, 16, 18},
    {17, kRequestPwStatus, 0, 4, 7},
    {ConnectHandshake::kCheckPasswords, kRequestRtStreamReq, 0, 9, 11},
    {ConnectHandshake::kLoggingIn, kRequestRtStreamReq, 0, 9, 11},
    {10, kRequestCfGet, kItemLoggerId, 12, 15},
    {11, kRequestCfGet, kItemLoggerId, 12, 15},
    {13, kRequestCfGet, kItemPolledConfig, 32, 35},
    {33, kRequestCfGet, kItemLoggerInfo, 36, 39},
    {37, kRequestCfGet, kItemCapability, 24, 27},
    {25, kRequestStateGet, 0, ConnectHandshake::kAwaitingState, 31},
};

// None of these is in kSendingStates, so OnTimer's only move from them is to kFailed.
constexpr int kFailureStates[] = {3, 7, 8, 14, 15, 18, 27, 30, 31, 35, 39};

const SendingState* FindSending(int state)
{
    for (const auto& sending : kSendingStates)
        if (sending.state == state)
            return &sending;
    return nullptr;
}

bool IsFailureState(int state)
{
    for (int failure : kFailureStates)
        if (failure == state)
            return true;
    return false;
}

}  // namespace

void ConnectHandshake::Start() { state_ = kAwaitingPing; }

ConnectHandshake::Step ConnectHandshake::OnTimer()
{
    // Returned on every tick until a later call moves the state away from kCheckPasswords.
    if (state_ == kCheckPasswords)
        return {Step::Kind::CheckPasswords};
    if (state_ == kConnected) {
        result_ = 1;
        state_ = kIdle;
        return {Step::Kind::Succeeded};
    }
    if (state_ == kFailed) {
        result_ = -1;
        state_ = kIdle;
        return {Step::Kind::Failed};
    }
    // Failing takes two ticks: this one sets kFailed, and the next reports it and sets result_.
    if (IsFailureState(state_)) {
        state_ = kFailed;
        return {};
    }
    // The login dialog's state only sends after PasswordsChecked.
    if (state_ == kLoggingIn)
        return {};
    if (const SendingState* sending = FindSending(state_))
        return {Step::Kind::Send, sending->requestType, sending->configKey};
    return {};
}

void ConnectHandshake::RequestQueued(bool queued)
{
    // A state not in the table leaves the state unchanged.
    if (const SendingState* sending = FindSending(state_))
        state_ = queued ? sending->whenQueued : sending->whenNotSent;
}

void ConnectHandshake::BeginLogin() { state_ = kLoggingIn; }

ConnectHandshake::Step ConnectHandshake::PasswordsChecked(bool userAllowed, bool loginCancelled)
{
    if (!userAllowed) {
        state_ = kFailed;
        loginNotMade_ = true;
        loginCancelled_ = loginCancelled;
        return {};
    }
    // The state is not changed here. The caller's RequestQueued then moves kCheckPasswords or
    // kLoggingIn to 9, or to 11 if the request was not queued.
    return {Step::Kind::Send, kRequestRtStreamReq, 0};
}

ConnectHandshake::ReplyUse ConnectHandshake::OnReply(std::uint16_t requestType, bool errorFlag, std::size_t dataLength)
{
    // An empty reply is ignored in every state, before its type is checked.
    if (dataLength == 0)
        return ReplyUse::Ignore;
    switch (state_) {
    case kAwaitingPing:
        if (requestType != kRequestPing)
            return ReplyUse::Ignore;
        // The caller sends out of band now; state 2 sends the message time-out request on the next
        // tick.
        state_ = 2;
        return ReplyUse::SendOutOfBand;
    case 16:
        if (requestType != kRequestMsgTimeout)
            return ReplyUse::Ignore;
        state_ = 17;
        return ReplyUse::Consume;
    case 4:
        if (requestType != kRequestPwStatus)
            return ReplyUse::Ignore;
        // An error reply goes to 8, a failure state, and the caller shows the logger's error.
        state_ = errorFlag ? 8 : kCheckPasswords;
        return errorFlag ? ReplyUse::ShowLoggerError : ReplyUse::KeepPasswordStatus;
    case 9:
        if (requestType != kRequestRtStreamReq)
            return ReplyUse::Ignore;
        state_ = 10;
        return ReplyUse::Consume;
    default: break;
    }
    // Configuration replies are matched by state alone, since every item shares one request type.
    // Item 76's reply is consumed even when it carries an error.
    if (requestType == kRequestCfGet) {
        // A refused item does not stop the chain.
        switch (state_) {
        case 12: state_ = 13; return ReplyUse::Consume;
        case 32: state_ = 33; return errorFlag ? ReplyUse::Consume : ReplyUse::StorePolledConfigWord;
        case 36: state_ = 37; return errorFlag ? ReplyUse::Consume : ReplyUse::StoreLoggerInfoText;
        case 24: state_ = 25; return errorFlag ? ReplyUse::Consume : ReplyUse::StoreCapabilityByte;
        default: return ReplyUse::Ignore;
        }
    }
    if (requestType == kRequestStateGet && state_ == kAwaitingState) {
        if (errorFlag) {
            state_ = 31;
            return ReplyUse::ShowLoggerError;
        }
        if (dataLength < kStateBlockSize) {
            state_ = 31;
            return ReplyUse::StateReplyTooShort;
        }
        // The state stays kAwaitingState; the caller runs the connected steps and then calls
        // Connected.
        return ReplyUse::ConnectedSteps;
    }
    return ReplyUse::Ignore;
}

ConnectHandshake::TimeoutUse ConnectHandshake::OnTimeout(std::uint16_t requestType)
{
    constexpr std::string_view kTimeoutCaption = "Communication Timeout";
    switch (requestType) {
    // Ping, password-status and state time-outs set failure states, which the next tick turns into
    // kFailed.
    case kRequestPing: state_ = 3; return {true, true, kTimeoutCaption};
    case kRequestPwStatus: state_ = 7; return {true, true, kTimeoutCaption};
    case kRequestStateGet: state_ = 30; return {true, true, kTimeoutCaption};
    case kRequestOobS:
    case kRequestRtStreamReq:
        // Neither answer is needed: the chain goes on with item 76, quietly.
        // Once the handshake is over a late one changes nothing.
        if (state_ != kIdle)
            state_ = 11;
        return {false, false, {}};
    // A configuration time-out fails through state 14, whichever item was pending.
    case kRequestCfGet: state_ = 14; return {true, false, kTimeoutCaption};
    default:
        // Whatever else timed out, no reply will move the chain on: it fails,
        // so that the result becomes -1 rather than staying 0.
        if (state_ != kIdle)
            state_ = kFailed;
        return {true, true, "Communications Error"};
    }
}

// The next tick reports Succeeded, sets result_ to 1 and returns to kIdle.
void ConnectHandshake::Connected() { state_ = kConnected; }

}  // namespace corvane
