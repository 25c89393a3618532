#pragma once

#include <cstdint>

namespace corvane {

class CommWindowCommandHost;
class CReplyMessage;
class Dialog;

// Enable Logger and Stop Logger. Enabling is a sequence that the replies
// re-enter: step 0 reads the logger's state, 1 decides (a question, or
// CEnableIntMem when the internal memory holds data), 2 and 3 wait for the
// erase, 4 sends the enable request, 5 and 6 report success and failure.
class LoggingRunCommands {
public:
    // A busy answer to the enable request sends it again after a pause,
    // at most this many times.
    static constexpr std::uint32_t kRetryTimerId = 102;
    static constexpr std::uint32_t kRetryPauseMs = 1000;
    static constexpr int kMostRetries = 30;

    explicit LoggingRunCommands(CommWindowCommandHost& host) : host_(host) {}

    void OnEnableLogging();
    void OnStopLogging();
    void Step();
    int EnableStep() const { return enableStep_; }
    // 0 none, 1 enable, 2 stop: the run change a CxRun reply completes.
    int RequestedRunChange() const { return requestedRunChange_; }
    // The internal-memory dialog while the sequence runs it, else null.
    Dialog* OpenDialog() const { return dialog_; }

    // The logger's state was read: an enable waiting on it goes on.
    void OnStateRead(bool loggerEnabled);
    void OnRunReply(const CReplyMessage& reply);
    // The retry timer: the enable request again.
    void OnRetryTimer();
    // The logger's memory was erased; true when the enable was waiting on it.
    bool OnErased();
    // The erase failed: an enable waiting on it does not go on.
    void OnEraseFailed();
    // A request went unanswered: an enable waiting on it ends.
    void OnTimeout(std::uint16_t requestType);

private:
    // Ends the sequence as failed: result 1 means the library has no link.
    void Fail(int result);
    bool WaitsOn(std::uint16_t requestType) const;

    CommWindowCommandHost& host_;
    int requestedRunChange_ = 0;
    int enableStep_ = 5;
    std::uint16_t enableOption_ = 0;
    int retries_ = 0;
    Dialog* dialog_ = nullptr;
};

}  // namespace corvane
