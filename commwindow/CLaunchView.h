#pragma once

#include "commwindow/CardCommands.h"
#include "commwindow/CommWindowCommandHost.h"
#include "commwindow/CommWindowHooks.h"
#include "commwindow/CommWindowLink.h"
#include "commwindow/CommandBoxes.h"
#include "commwindow/DataCommands.h"
#include "commwindow/LoggerCommands.h"
#include "commwindow/LoggingRunCommands.h"
#include "commwindow/NetTransferCommands.h"
#include "commwindow/PasswordCommands.h"
#include "commwindow/ProductionCommands.h"
#include "download/DownloadDialogLinkScope.h"
#include "netmodel/CCorvaneView.h"
#include "netmodel/HardwarePollOwner.h"
#include "netmodel/PictureActions.h"
#include "platform/PromptSink.h"
#include "shell/CXInfoTip.h"

#include <any>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

class CConnectDialog;
class CModuleNodeDlg;
class DownloadDialogLink;
class Dialog;
class CLaunchDoc;
class CReplyMessage;
class CommWindowServices;
class CQuickProbesDialog;
class CRemoteCtrlDialog;
class CReflashDialog;

// The Communication Window's view: a fixed 1024 x 768 picture of the PC,
// the link, the logger with its memory card, front-panel buttons and
// module bus, and a card in the PC's reader, rebuilt from scratch whenever
// the connection, the run state, the card or the bus changes; a window
// smaller than the picture scrolls over all of it. The control
// picture tool turns double-clicks and drops on the picture into the
// commands of PictureActions. The view is also the reply window of its
// own logger requests, the connect dialog's hooks (it marks the connection
// and starts the hardware query) and the main frame's link. The commands
// themselves live in handlers by concern (logger operations, enabling and
// stopping, net transfers, logged data, the PC's card reader, passwords,
// production); the view keeps the picture, the command map and the routing
// of replies, time-outs and timers to them.
class CLaunchView final : public CCorvaneView,
                          public CommWindowHooks,
                          public CommWindowLink,
                          public PictureActions,
                          public HardwarePollOwner,
                          private CommWindowCommandHost {
public:
    // The picture's object kinds (each object's control id).
    enum Kind : int {
        kLoggerCard = 0,
        kLogger = 1,  // also the background
        kLoggerNet = 2,
        kLoggerData = 3,
        kLoggerConfiguration = 4,
        kProbePoints = 5,
        kLoggerClock = 6,
        kLoggerStatus = 7,
        kPc = 9,  // also the link pictures
        kPcNet = 10,
        kPcClock = 12,
        kLastDownload = 13,
        kEnableButton = 14,
        kStopButton = 15,
        kEraseButton = 16,
        kBusStrip = 17,
        kLinkSymbol = 18,
        kBus = 19,       // bus head, segments and modules
        kCardData = 21,  // the card's memory, once scanned
        kCardMounted = 23,
        kPassword = 24,
    };
    // Connection kinds, as "LastCommType" stores them.
    static constexpr int kEthernet = 0;
    static constexpr int kRs232 = 4;
    // Run states.
    static constexpr int kRunUnknown = 0;
    static constexpr int kRunEnabled = 1;
    static constexpr int kRunStopped = 2;
    // Bit of the logger-state word: a memory card is in the logger.
    static constexpr std::uint32_t kCardInstalledBit = 0x800000;
    // The state block must hold this much for the view to read it.
    static constexpr std::size_t kStateBlockSize = 136;
    static constexpr Size kPictureSize{1024, 768};
    // The message time-out until the connection state gives its own.
    static constexpr std::uint32_t kDefaultMessageTimeout = 5000;
    // The menu's and toolbar's commands besides those of the picture
    // (PictureActions names those).
    static constexpr int kProgramSettingsCommand = 32895;
    static constexpr int kRemoteControlsCommand = 40045;
    static constexpr int kLoggerDiagnosticsCommand = 40044;
    static constexpr int kReflashFirmwareCommand = 32880;
    static constexpr int kResetLoggerCommand = 40037;
    // Change Password has no menu item; Password Management reaches it.
    static constexpr int kChangePasswordCommand = 40006;
    // Posted to itself: reconnect, so that the user logs in anew.
    static constexpr std::uint32_t kReconnectRequestMessage = 0x48C;
    // Posted to itself by PostViewCommand: wParam the command.
    static constexpr std::uint32_t kViewCommandMessage = 0x0111;

    CLaunchView(EditorEnvironment& environment, CommWindowServices& services);
    ~CLaunchView() override;

    CLaunchDoc* GetLaunchDoc() const override;

    // The picture from the connection, the run state, the cards and the
    // last hardware query; clears the document's modified flag.
    void RebuildHardwarePicture() override;
    // Enable button, Stop button and bus strip follow the logger's run state.
    void UpdatePictureStates();
    void SetLoggerRunState(bool enabled);
    // Sets or clears the card bit of the logger-state word and rebuilds.
    void SetCardInstalled(bool present);
    int GetCommType() const { return commType_; }
    bool IsConnected() const override { return connected_; }
    int RunState() const { return runState_; }
    // The connect dialog while ShowConnectDialog runs it, else null.
    CConnectDialog* OpenConnectDialog() const { return connectDialog_; }
    // The net upload or download dialog while a command runs it, else null.
    Dialog* OpenTransferDialog() const { return net_.OpenTransferDialog(); }
    // The data-download dialog while Download Data runs it, else null.
    DownloadDialogLink* OpenDownloadDialog() const { return data_.OpenDownloadDialog(); }
    // Hands the session-list and erase replies to this dialog for the
    // returned scope's life; replies that come later are not passed on.
    [[nodiscard]] DownloadDialogLinkScope AttachDownloadDialog(DownloadDialogLink& dialog)
    {
        return data_.AttachDownloadDialog(dialog);
    }
    // 1 from Download Data until its session list has been closed out,
    // else 0.
    int DownloadKind() const { return data_.DownloadKind(); }
    // Set by Scan Card: a card is in the PC's reader, and its sessions
    // were found.
    bool IsCardPresent() const { return card_.IsCardPresent(); }
    bool IsCardAnalysed() const { return card_.IsCardAnalysed(); }
    // The tip of a kind ("title\ntext"); empty for kinds without one.
    static std::string TipText(int kind);

    // CommWindowHooks.
    void SetCommType(int kind) override;
    void CheckCommLibVersion(std::span<const std::uint8_t> stateBlock) override;
    void Reconnect(int send) override;

    // CommWindowLink.
    void SetRunState(std::uintptr_t state) override;
    void SetCardState(std::uintptr_t state) override;
    void ConnectionLost() override;
    void Refresh() override;

    // PictureActions. The commands whose dialogs are not part of the
    // program yet are disabled, so these do not run.
    bool IsPictureCommandEnabled(int commandId) override;
    void OnDownloadNet() override { net_.OnDownloadNet(); }
    void OnDownloadData() override { data_.OnDownloadData(); }
    void ShowLoggerConfiguration() override { logger_.OnLoggerConfiguration(); }
    void OnViewProbePoints() override { logger_.OnViewProbePoints(); }
    void OnSetLoggerTime() override { logger_.OnSetLoggerTime(); }
    void OnViewLoggerStatus() override { logger_.OnViewLoggerStatus(); }
    void OnUploadNet() override { net_.OnUploadNet(); }
    void OnEnableLogging() override { run_.OnEnableLogging(); }
    void OnStopLogging() override { run_.OnStopLogging(); }
    void OnClearMemory() override { logger_.OnClearMemory(); }
    void ShowConnectDialog() override;
    void OnScanCard() override { card_.OnScanCard(); }
    void OnDownloadCardData() override { card_.OnDownloadCardData(); }
    void IgnorePictureAction() override {}
    bool NetHasObjects() const override;
    void PostMainCommand(int commandId) override;
    void PostViewCommand(int commandId) override;
    void OpenLastDownloadFile() override { data_.OpenLastDownloadFile(); }
    // Set while the logger is switching passwords on; its reply reconnects.
    bool PasswordsBeingEnabled() const { return passwords_.PasswordsBeingEnabled(); }

    // HardwarePollOwner: the query's end rebuilds the picture and closes
    // an open connect dialog.
    void OnHardwarePollDone() override;

    // View. An update also starts the display-controls library, once,
    // as soon as the program's trending document exists.
    void OnInitialUpdate() override;
    void OnUpdate(View* sender, int hint, const std::any& object) override;
    bool ControlLibraryStarted() const { return controlLibraryStarted_; }
    // Posted to the web page designer's view when the hardware query ends.
    static constexpr std::uint32_t kWebViewHardwareMessage = 0x8138;
    static constexpr std::string_view kControlLibraryCaption = "Problem Initializing Control Library";
    void OnActivateView(bool activate, View* activated, View* deactivated) override;
    std::intptr_t OnMessage(Message& message) override;

    // The hover tip: shown when the mouse has rested this long on an
    // object that has one, once per pause.
    static constexpr std::uint32_t kTipTimerId = 101;
    static constexpr std::uint32_t kTipPauseMs = 500;
    static constexpr int kTipIconId = 475;
    CXInfoTip& Tip() { return tip_; }
    // The latest probe-values and remote-controls dialogs opened (they live
    // on after their commands), or null.
    CQuickProbesDialog* ProbeValuesDialog() const { return logger_.ProbeValuesDialog(); }
    CRemoteCtrlDialog* RemoteControlsDialog() const { return logger_.RemoteControlsDialog(); }
    // The reflash dialog while Reflash Firmware runs it, else null.
    CReflashDialog* OpenReflashDialog() const { return logger_.OpenReflashDialog(); }

    // The enable sequence (LoggingRunCommands) and its retry timer.
    int EnableStep() const { return run_.EnableStep(); }
    // 0 none, 1 enable, 2 stop: the run change a CxRun reply completes.
    int RequestedRunChange() const { return run_.RequestedRunChange(); }
    static constexpr std::uint32_t kEnableRetryTimerId = LoggingRunCommands::kRetryTimerId;
    static constexpr std::uint32_t kEnableRetryPauseMs = LoggingRunCommands::kRetryPauseMs;
    static constexpr int kMostEnableRetries = LoggingRunCommands::kMostRetries;
    // The status, enable, clock, reset or configuration dialog while a
    // command runs it, else null.
    Dialog* OpenLoggerDialog() const;
    // The node dialog of a bus module while opening its node runs it, else null.
    CModuleNodeDlg* OpenNodeDialog() const { return nodeDialog_; }
    // Runs the node dialog of a module type for the module at a bus address, modal.
    void RunNodeDialog(std::uint8_t moduleType, std::uint8_t address);
    // Posted to the view by the run-state reply; wParam the run state, or
    // LoggerCommands::kRunStateNotTold when the logger refused to tell it.
    static constexpr MessageId kRunStateForClockMessage = 0x48D;
    // Set from Clear Memory's erase request until its reply or time-out.
    bool ClearMemoryPending() const { return logger_.ClearMemoryPending(); }
    // The "Time Format" dialog while Convert XID File runs it, else null.
    Dialog* OpenConvertDialog() const { return data_.OpenConvertDialog(); }
    static constexpr int kConvertXidFileCommand = 32875;
    static constexpr int kProductionCommand = ProductionCommands::kCommand;
    static constexpr int kHelpTopicsCommand = 57667;

protected:
    void OnSize(Size clientSize) override;
    void OnMouseMove(const MouseEvent& event) override;
    void OnMouseDown(const MouseEvent& event) override;
    void OnTimer(std::uint32_t id) override;

private:
    // CommWindowCommandHost.
    Window& CommandWindow() override { return *this; }
    CommWindowServices& CommandServices() override { return services_; }
    CommandBoxes& Boxes() override { return boxes_; }
    void RecordRunState(int runState) override { runState_ = runState; }
    std::uint32_t MessageTimeout() override;

    // The replies and time-outs of the logger requests of the view and its
    // commands, handed on by request type.
    void OnCommReply(const CReplyMessage& reply);
    void OnCommTimeout(std::uint16_t requestType);
    void OnStateReply(const CReplyMessage& reply);
    void OnEraseReply(const CReplyMessage& reply);

    CommWindowServices& services_;
    CommandBoxes boxes_;
    bool connected_ = false;
    int commType_ = kEthernet;
    int runState_ = kRunUnknown;
    CConnectDialog* connectDialog_ = nullptr;
    std::uint32_t messageTimeout_ = kDefaultMessageTimeout;
    bool closing_ = false;
    bool controlLibraryStarted_ = false;
    CXInfoTip tip_;
    bool tipTimerRunning_ = false;
    Point lastTipPoint_{-1, -1};
    CModuleNodeDlg* nodeDialog_ = nullptr;
    LoggerCommands logger_;
    LoggingRunCommands run_;
    NetTransferCommands net_;
    DataCommands data_;
    CardCommands card_;
    PasswordCommands passwords_;
    ProductionCommands production_;
};

}  // namespace corvane
