/*
 * Runs Enable Logger as a series of steps in enableStep_. Step 0 reads the logger state, 1 decides
 * whether the internal memory must be asked about, 2 waits for an erase, 4 sends the run request,
 * and 5 and 6 report enabled or not enabled. Replies and time-outs come back through OnStateRead,
 * OnErased, OnEraseFailed, OnTimeout and OnRunReply; the first four act only at the step they
 * belong to. Stop Logger sends its run request at once and records it in requestedRunChange_. A
 * busy run reply is sent again from the retry timer.
 */
#include "commwindow/LoggingRunCommands.h"

#include "base/ByteReader.h"
#include "comms/CConnectionDetails.h"
#include "commwindow/CLaunchView.h"
#include "commwindow/CommWindowCommandHost.h"
#include "commwindow/CommWindowServices.h"
#include "commwindow/CommandBoxes.h"
#include "commwindow/ReplyErrorText.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CCommDialog.h"
#include "logger/CEnableIntMem.h"
#include "platform/DialogTemplate.h"
#include "shell/ErrorBoxes.h"
#include "shell/StatusHelpers.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

namespace {

// Without this bit of the logger-state word the internal memory is not
// asked about before enabling.
constexpr std::uint32_t kInternalMemoryBit = 0x80000;
// CxRun reply data: the logger is busy (send again) or the change is done.
constexpr std::uint16_t kRunBusy = 1;
constexpr std::uint16_t kRunDone = 2;
// A CxRun error: the memory card is being scanned.
constexpr std::uint16_t kCardScanInProgress = 282;

}  // namespace

void LoggingRunCommands::OnEnableLogging()
{
    if (!host_.IsConnected() || !host_.Boxes().MayRequest(kRequestRun, "Enable Logger"))
        return;
    // This drops a retry timer left from an earlier run, which would otherwise send CxRun during
    // this one. The retry count starts again from zero.
    host_.CommandWindow().KillTimer(kRetryTimerId);
    enableStep_ = 0;
    enableOption_ = 0;
    retries_ = 0;
    Step();
}

void LoggingRunCommands::OnStopLogging()
{
    CommandBoxes& boxes = host_.Boxes();
    if (!host_.IsConnected() || !boxes.MayRequest(kRequestRun, "Stop Logger"))
        return;
    if (boxes.Ask("Stop Logger?", "Stop Logger", MessageBoxButtons::YesNo) != kIdYes)
        return;
    // This is set before the request, so that OnRunReply reports the reply as a stop.
    requestedRunChange_ = 2;
    // The second argument is 0 here, where step 4 passes 1 to enable.
    if (CxRun(host_.CommandWindow().Handle(), 0, 0) != kCxOk)
        boxes.Show("Unable to stop Logger", "Communication Error");
}

void LoggingRunCommands::Step()
{
    CommWindowServices& services = host_.CommandServices();
    const WindowHandle window = host_.CommandWindow().Handle();
    int result = kCxOk;
    switch (enableStep_) {
    case 0:
        SetStatusMessage(services.Status(), "Checking Enable Status...");
        // The state reply comes back through OnStateRead, which moves on to step 1.
        result = CxStateGet(window);
        break;
    case 1: {
        const std::uint32_t status = services.LoggerStatusWord();
        // With a card installed, or without the internal-memory bit, only a Yes/No question is
        // asked. The run then starts with enableOption_ still 0.
        if ((status & CLaunchView::kCardInstalledBit) != 0 || (status & kInternalMemoryBit) == 0) {
            if (host_.Boxes().Ask("Enable Logger?", "Enable Logger", MessageBoxButtons::YesNo) != kIdYes)
                return;
            enableStep_ = 4;
            Step();
            return;
        }
        CEnableIntMem dialog(services.LoggerMemoryKb(), services.LoggerMemoryUsedKb(), &host_.CommandWindow());
        dialog_ = &dialog;
        (void)dialog.DoModal();
        dialog_ = nullptr;
        // Append runs at once with option 1. Erase first erases and waits at step 2. Any other
        // choice ends the command without a request.
        if (dialog.GetChoice() == CEnableIntMem::kAppend) {
            enableOption_ = 1;
            enableStep_ = 4;
            Step();
            return;
        }
        if (dialog.GetChoice() != CEnableIntMem::kErase)
            return;
        if (!host_.Boxes().MayRequest(kRequestEraseAll, "Enable Logger"))
            return;
        enableOption_ = 1;
        enableStep_ = 2;
        result = CxEraseAll(window);
        break;
    }
    // Steps 2 and 3 only wait for a reply, so nothing is sent.
    case 2:
    case 3: break;
    case 4:
        RunProgressAnimation(services.Status(), true);
        SetStatusMessage(services.Status(), "Enabling Logger...");
        result = CxRun(window, 1, enableOption_);
        break;
    case 5:
        SetStatusProgress(services.Status(), "Logger Enabled", false);
        SetProgressRange(services.Status(), 10);
        services.Connection().SetLoggerEnabled(true);
        break;
    case 6:
        SetStatusProgress(services.Status(), "Logger Not Enabled", false);
        SetProgressRange(services.Status(), 10);
        break;
    default: break;
    }
    // Any library call that fails, including the first state read, goes to Fail.
    if (result != kCxOk)
        Fail(result);
}

// Only the reply to step 0's state request counts; at any other step it is ignored.
void LoggingRunCommands::OnStateRead(bool loggerEnabled)
{
    if (enableStep_ != 0)
        return;
    // An already enabled logger ends the sequence at step 6 without a run request.
    if (loggerEnabled) {
        SetStatusProgress(host_.CommandServices().Status(), "Logger Enabled", false);
        host_.Boxes().Show("Logger is already enabled", "Enable Logger");
        requestedRunChange_ = 0;
        enableStep_ = 6;
    } else {
        enableStep_ = 1;
        Step();
    }
}

// Gives the request type that the current step waits on. For steps that wait on nothing it gives
// false, so nothing matches.
bool LoggingRunCommands::WaitsOn(std::uint16_t requestType) const
{
    switch (enableStep_) {
    case 0: return requestType == kRequestStateGet;
    case 2: return requestType == kRequestEraseAll;
    case 4: return requestType == kRequestRun;
    default: return false;
    }
}

// Result 1 shows the not-connected text. Any other value, including the -1 used after too many
// retries, shows "Unknown Problem". Step 6 makes later replies to the sequence's requests go
// unused.
void LoggingRunCommands::Fail(int result)
{
    StatusSink& status = host_.CommandServices().Status();
    host_.CommandWindow().KillTimer(kRetryTimerId);
    SetStatusProgress(status, "Logger Not Enabled", false);
    ShowProgress(status, 0);
    enableStep_ = 6;
    host_.Boxes().Show(std::string(result == 1 ? CCommDialog::kNotConnectedText : "Unknown Problem Encountered"),
        "Problem Enabling Logger");
}

void LoggingRunCommands::OnRetryTimer()
{
    // The timer is killed first so that it fires only once; the run request is then sent again
    // with the same option.
    host_.CommandWindow().KillTimer(kRetryTimerId);
    if (const int result = CxRun(host_.CommandWindow().Handle(), 1, enableOption_); result != kCxOk)
        Fail(result);
}

// True tells the caller that the erase belonged to Enable Logger.
bool LoggingRunCommands::OnErased()
{
    if (enableStep_ != 2)
        return false;
    // Logging starts once the memory is erased.
    enableStep_ = 4;
    Step();
    return true;
}

void LoggingRunCommands::OnEraseFailed()
{
    if (enableStep_ != 2)
        return;
    enableStep_ = 6;
    SetStatusProgress(host_.CommandServices().Status(), "Logger Not Enabled", false);
}

void LoggingRunCommands::OnTimeout(std::uint16_t requestType)
{
    // A later reply of that kind answers another command, and the picture
    // keeps what the logger last said.
    if (!WaitsOn(requestType))
        return;
    host_.CommandWindow().KillTimer(kRetryTimerId);
    enableStep_ = 6;
}

void LoggingRunCommands::OnRunReply(const CReplyMessage& reply)
{
    CommWindowServices& services = host_.CommandServices();
    // An error reply ends both an enable and a stop. A card scan in progress gets its own box.
    if (reply.ErrorFlag()) {
        if (reply.Code() == kCardScanInProgress) {
            host_.Boxes().Show("Session cannot be started since scan of SD card is in progress.\nPlease wait a few "
                               "seconds and try again.",
                "SD Card scan");
        } else {
            ShowCommError(host_.CommandWindow().Handle(), reply.Code(), ReplyErrorText(reply));
        }
        SetStatusProgress(services.Status(), "Logger not enabled", false);
        if (enableStep_ == 4)
            enableStep_ = 6;
        requestedRunChange_ = 0;
        return;
    }
    std::optional<std::uint16_t> answer;
    // A two-byte reply is read as a little-endian answer. An empty reply is taken as done, and any
    // other length is ignored.
    if (reply.DataLength() == 2) {
        ByteReader reader(reply.Data());
        answer = reader.U16LE("run answer");
    } else if (reply.DataLength() != 0) {
        return;
    }
    // The busy reply numbered kMostRetries + 1 ends the enable through Fail(-1).
    if (answer == kRunBusy) {
        // The logger is busy: the same request again after a pause, a
        // bounded number of times.
        if (++retries_ > kMostRetries) {
            Fail(-1);
            return;
        }
        host_.CommandWindow().SetTimer(kRetryTimerId, kRetryPauseMs);
        return;
    }
    // Answers other than busy and done are ignored.
    if (answer.has_value() && *answer != kRunDone)
        return;
    // When the run came from Enable Logger, step 5 reports the result and marks the connection
    // enabled.
    if (enableStep_ == 4) {
        host_.RecordRunState(CLaunchView::kRunEnabled);
        enableStep_ = 5;
        Step();
        return;
    }
    // When the run came from neither enable (1) nor stop (2), the text stays empty and the status
    // message is emptied.
    std::string_view text;
    if (requestedRunChange_ == 1) {
        text = "Logger Enabled";
        host_.RecordRunState(CLaunchView::kRunEnabled);
        services.Connection().SetLoggerEnabled(true);
    } else if (requestedRunChange_ == 2) {
        text = "Logger Stopped";
        host_.RecordRunState(CLaunchView::kRunStopped);
        services.Connection().SetLoggerEnabled(false);
    }
    requestedRunChange_ = 0;
    SetStatusProgress(services.Status(), text, false);
    SetProgressRange(services.Status(), 10);
}

}  // namespace corvane
