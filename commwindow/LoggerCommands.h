#pragma once

#include "commwindow/CommWindowConfigServices.h"
#include "commwindow/HiddenConnectDialog.h"
#include "commwindow/ServicesUsbLinkCheck.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace corvane {

class CommWindowCommandHost;
class CommWindowHooks;
class CommWindowServices;
class CQuickProbesDialog;
class CReflashDialog;
class CRemoteCtrlDialog;
class Dialog;

// The Communication Window's logger operations besides enabling and
// stopping: status, clock, reset, configuration, firmware reflash,
// diagnostics, clear memory, and the probe-values and remote-controls
// dialogs, which live on after their commands.
class LoggerCommands {
public:
    // Hooks: where the hidden connect dialogs of the dialogs that restart
    // the logger report, as the modal connect dialog does.
    LoggerCommands(CommWindowCommandHost& host, CommWindowServices& services, CommWindowHooks& hooks);
    ~LoggerCommands();
    LoggerCommands(const LoggerCommands&) = delete;
    LoggerCommands& operator=(const LoggerCommands&) = delete;

    void OnViewLoggerStatus();
    // Asks the run state; its answer opens the clock dialog (OnRunStateForClock).
    void OnSetLoggerTime();
    // The run state the clock dialog is given when the logger refused to
    // tell it: above every 16-bit run state.
    static constexpr std::uintptr_t kRunStateNotTold = 0x10000;
    // The clock dialog for a run state: modal, after a question and
    // read-only when the logger is enabled (non-zero), read-only without a
    // question when the run state was not told.
    void OnRunStateForClock(std::uintptr_t runState);
    void OnResetLogger();
    // The configuration dialog, modal, under a retry time of three message
    // time-outs; OK marks the document modified.
    void OnLoggerConfiguration();
    // The reflash dialog, modal, under a longer retry time; the picture is
    // rebuilt afterwards.
    void OnReflashFirmware();
    void OnLoggerDiagnostics();
    // After the rights check and a question, the logger's logged data is
    // erased; the erase reply tells the outcome.
    void OnClearMemory();
    void OnViewProbePoints();
    void OnRemoteControls();

    // Set from Clear Memory's erase request until its reply or time-out.
    bool ClearMemoryPending() const { return clearMemoryPending_; }
    // Clears the flag, returning what it was.
    bool TakeClearMemoryPending();

    // The status, clock, reset or configuration dialog while a command runs
    // it, else null.
    Dialog* OpenDialog() const { return dialog_; }
    CReflashDialog* OpenReflashDialog() const { return reflashDialog_; }
    CQuickProbesDialog* ProbeValuesDialog() const { return probeValuesDialog_; }
    CRemoteCtrlDialog* RemoteControlsDialog() const { return remoteControlsDialog_; }
    HiddenReconnectMaker& HiddenReconnects() { return hiddenReconnects_; }

private:
    // Keeps a modeless dialog that was made and shown (closed ones go);
    // false when it could not be.
    bool KeepModeless(std::unique_ptr<Dialog> dialog);

    CommWindowCommandHost& host_;
    HiddenConnectDialogMaker hiddenReconnects_;
    ServicesUsbLinkCheck usbLinkCheck_;
    CommWindowConfigServices configServices_;
    Dialog* dialog_ = nullptr;
    CReflashDialog* reflashDialog_ = nullptr;
    std::vector<std::unique_ptr<Dialog>> modelessDialogs_;
    CQuickProbesDialog* probeValuesDialog_ = nullptr;
    CRemoteCtrlDialog* remoteControlsDialog_ = nullptr;
    bool clearMemoryPending_ = false;
};

}  // namespace corvane
