/*
 * Runs the Communication Window's logger commands. Most modal commands first check the connection
 * and a right or request permission. While DoModal runs, the dialog's address is kept in dialog_
 * or reflashDialog_ so other code can reach it, and it is cleared when DoModal returns. Commands
 * that raise the library's retry time restore it after their dialog. The probe-values and
 * remote-controls dialogs are modeless and owned in modelessDialogs_, with raw pointers beside
 * them. Clear Memory sets a flag that the erase reply takes back.
 */
#include "commwindow/LoggerCommands.h"

#include "comms/CConnectionDetails.h"
#include "commwindow/CLaunchDoc.h"
#include "commwindow/CommWindowCommandHost.h"
#include "commwindow/CommWindowServices.h"
#include "commwindow/CommandBoxes.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CConfigDlgs.h"
#include "logger/CDiagnosticLogSettingsDlgQuv.h"
#include "logger/CLoggerTimeDlg.h"
#include "logger/CQuickProbesDialog.h"
#include "logger/CReflashDialog.h"
#include "logger/CRemoteCtrlDialog.h"
#include "logger/CResetLoggerDialog.h"
#include "logger/CStatusDialog.h"
#include "platform/DialogTemplate.h"

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

// The "Get Status" right of the status command.
constexpr std::uint32_t kGetStatusRight = 1u << 13;
// The "Read Configuration Info" right of the configuration command.
constexpr std::uint32_t kReadConfigurationRight = 1u << 28;

}  // namespace

LoggerCommands::LoggerCommands(CommWindowCommandHost& host, CommWindowServices& services, CommWindowHooks& hooks)
    : host_(host), hiddenReconnects_(services, &hooks), usbLinkCheck_(services), configServices_(services)
{}

LoggerCommands::~LoggerCommands() = default;

void LoggerCommands::OnViewLoggerStatus()
{
    if (!host_.IsConnected())
        return;
    // Without the Get Status right the refusal box is shown and no dialog opens.
    if (!host_.CommandServices().Connection().HasRights(kGetStatusRight, 0)) {
        host_.Boxes().ShowRightsRefusal("View Logger Status");
        return;
    }
    CStatusDialog dialog(host_.CommandServices(), &host_.CommandWindow());
    // The dialog lives on the stack, so the pointer must be cleared as soon as DoModal returns.
    dialog_ = &dialog;
    (void)dialog.DoModal();
    dialog_ = nullptr;
}

// The clock dialog does not open here. The logger's answer to this run-state request arrives later
// and calls OnRunStateForClock.
void LoggerCommands::OnSetLoggerTime()
{
    if (!host_.IsConnected())
        return;
    (void)CxGetRunState(host_.CommandWindow().Handle());
}

void LoggerCommands::OnRunStateForClock(std::uintptr_t runState)
{
    CommWindowServices& services = host_.CommandServices();
    CLoggerTimeDlg dialog(services.Connection(), services.TimeZone(), services.Status(), hiddenReconnects_,
        usbLinkCheck_, &host_.CommandWindow());
    // For example, run state 0 gives an editable dialog. Run state 3 asks first: OK gives a
    // read-only dialog, and Cancel returns without one.
    if (runState == kRunStateNotTold) {
        // The logger's refusal was shown: its clock can be read, not set.
        dialog.SetReadOnly(true);
    } else if (runState != 0) {
        if (host_.Boxes().Ask("The clock time cannot be updated while the logger is enabled\nsince it may disrupt "
                              "the behavior of program net timing icons.\n\nClick OK to show the current logger "
                              "time and clock settings.",
                "", MessageBoxButtons::OkCancel)
            != kIdOk)
            return;
        dialog.SetReadOnly(true);
    }
    // A reset after an Internet time change that did not bring the logger
    // back leaves the picture to show the connection as it is.
    dialog_ = &dialog;
    const int end = dialog.DoModal();
    dialog_ = nullptr;
    // The dialog ends with kIdAbort when the logger was not brought back; the picture is then
    // rebuilt.
    if (end == kIdAbort)
        host_.RebuildHardwarePicture();
}

void LoggerCommands::OnResetLogger()
{
    if (!host_.IsConnected())
        return;
    CResetLoggerDialog dialog(
        host_.CommandServices().Connection(), hiddenReconnects_, usbLinkCheck_, &host_.CommandWindow());
    dialog_ = &dialog;
    const int end = dialog.DoModal();
    dialog_ = nullptr;
    if (end == kIdAbort)
        host_.RebuildHardwarePicture();
}

void LoggerCommands::OnLoggerConfiguration()
{
    if (!host_.IsConnected())
        return;
    if (!host_.CommandServices().Connection().HasRights(kReadConfigurationRight, 0)) {
        host_.Boxes().ShowRightsRefusal("Logger Configuration");
        return;
    }
    // The items go one request per reply; each gets three message
    // time-outs while the dialog runs (the library holds it to 65535 ms).
    const std::uint64_t longer = std::uint64_t{3} * host_.MessageTimeout();
    (void)CxSetRetryTime(static_cast<std::uint32_t>(std::min<std::uint64_t>(longer, 0xFFFFFFFFu)));
    int end = kIdCancel;
    bool resetFailed = false;
    {
        CConfigDlgs dialog(configServices_, hiddenReconnects_, usbLinkCheck_, &host_.CommandWindow());
        dialog_ = &dialog;
        end = dialog.DoModal();
        dialog_ = nullptr;
        resetFailed = dialog.ResetFailed();
    }
    (void)CxSetRetryTime(host_.MessageTimeout() & 0xFFFF);
    CLaunchDoc* doc = host_.GetLaunchDoc();
    // Without a document, or when the dialog was not closed with OK, nothing is marked modified.
    if (doc == nullptr || end != kIdOk)
        return;
    // The logger did not come back after its reset: the picture shows the
    // connection as it is (which leaves the document unmodified, so this
    // comes first).
    if (resetFailed)
        host_.RebuildHardwarePicture();
    doc->SetModified(true);
    doc->UpdateAllViews(nullptr);
}

void LoggerCommands::OnReflashFirmware()
{
    // The logger may take long over a block while it writes its flash.
    constexpr std::uint32_t kReflashRetryTimeMs = 2400;
    if (!host_.IsConnected() || !host_.Boxes().MayRequest(kRequestFlashInit, "Reflash Firmware"))
        return;
    // If the old retry time cannot be read, kept stays 0, and the reflash retry time is left in
    // place afterwards.
    std::uint32_t kept = 0;
    if (CxGetRetryTime(kept) != kCxOk)
        kept = 0;
    (void)CxSetRetryTime(kReflashRetryTimeMs);
    {
        CommWindowServices& services = host_.CommandServices();
        CReflashDialog dialog(services.Connection(), hiddenReconnects_, services.ReflashFiles(), services.Status(),
            &host_.CommandWindow());
        reflashDialog_ = &dialog;
        (void)dialog.DoModal();
        reflashDialog_ = nullptr;
    }
    if (kept != 0)
        (void)CxSetRetryTime(kept);
    // The picture is rebuilt whatever the reflash dialog's outcome.
    host_.RebuildHardwarePicture();
}

void LoggerCommands::OnLoggerDiagnostics()
{
    CommWindowServices& services = host_.CommandServices();
    CDiagnosticLogSettingsDlgQuv dialog(services.Connection(), services.DiagnosticLogs(), &host_.CommandWindow());
    dialog.DoModal();
}

void LoggerCommands::OnClearMemory()
{
    CommandBoxes& boxes = host_.Boxes();
    if (!host_.IsConnected() || !boxes.MayRequest(kRequestEraseAll, "Clear Memory"))
        return;
    if (boxes.Ask("Clear all logged data?", "Clear Memory", MessageBoxButtons::YesNo) != kIdYes)
        return;
    // When the erase request fails the pending flag stays unset, so no "Memory Cleared" follows.
    if (CxEraseAll(host_.CommandWindow().Handle()) != kCxOk) {
        boxes.Show("Unable to erase data", "Communication Error");
        return;
    }
    // "Memory Cleared" waits for the logger's answer.
    clearMemoryPending_ = true;
}

// The exchange returns the flag and clears it, so only the first call after one erase returns
// true.
bool LoggerCommands::TakeClearMemoryPending() { return std::exchange(clearMemoryPending_, false); }

bool LoggerCommands::KeepModeless(std::unique_ptr<Dialog> dialog)
{
    // Closed dialogs are dropped before a new one is added. Their raw pointers are nulled first,
    // so no pointer outlives its dialog.
    std::erase_if(modelessDialogs_, [this](const std::unique_ptr<Dialog>& kept) {
        if (kept->IsOpen())
            return false;
        if (kept.get() == probeValuesDialog_)
            probeValuesDialog_ = nullptr;
        if (kept.get() == remoteControlsDialog_)
            remoteControlsDialog_ = nullptr;
        return true;
    });
    // When Create fails, the dialog is destroyed at return and the caller does not keep its
    // pointer.
    if (!dialog->Create())
        return false;
    modelessDialogs_.push_back(std::move(dialog));
    return true;
}

void LoggerCommands::OnViewProbePoints()
{
    constexpr std::uint16_t kProbePointsRequest = 68;
    if (!host_.IsConnected() || !host_.Boxes().MayRequest(kProbePointsRequest, "View Probe Point Values"))
        return;
    CommWindowServices& services = host_.CommandServices();
    auto dialog = std::make_unique<CQuickProbesDialog>(services.Connection(), services.Status());
    // The pointer is taken before the move, because the unique_ptr is empty after it.
    CQuickProbesDialog* opened = dialog.get();
    if (KeepModeless(std::move(dialog)))
        probeValuesDialog_ = opened;
}

void LoggerCommands::OnRemoteControls()
{
    constexpr std::uint16_t kRemoteControlsRequest = 128;
    if (!host_.IsConnected() || !host_.Boxes().MayRequest(kRemoteControlsRequest, "Access Remote Controls"))
        return;
    CommWindowServices& services = host_.CommandServices();
    auto dialog
        = std::make_unique<CRemoteCtrlDialog>(services.Connection(), services.Status(), services.VerifyRemoteValues());
    CRemoteCtrlDialog* opened = dialog.get();
    if (KeepModeless(std::move(dialog)))
        remoteControlsDialog_ = opened;
}

}  // namespace corvane
