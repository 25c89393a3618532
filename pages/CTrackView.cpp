/*
 * Drives the trending page's view: commands, the run/pause/stop cycle, probe-point scans, files
 * and the old-values banner. A run is a chain of posted messages. Run asks the logger's state, and
 * the reply enables the cache and has the comms window load the point list. The loaded list
 * triggers a values poll, and the polled values update the controls and start the stream.
 * runRequested_ and loggerTime_ carry the run across these steps. shownValues_ records where the
 * shown values came from, and UpdateOldValuesNote turns that into the banner after every step that
 * changes it.
 */
#include "pages/CTrackView.h"

#include "base/LoggerTimeZone.h"
#include "comms/CConnectionDetails.h"
#include "comms/MainFrameMessages.h"
#include "commwindow/ConnectReplies.h"
#include "display/CControlHandler.h"
#include "display/CDataCache.h"
#include "display/DisplayServices.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "logger/CCommDialog.h"
#include "logger/CRemoteCtrlDialog.h"
#include "netdoc/CNetDoc.h"
#include "pages/CCommsWindow.h"
#include "pages/CProbePointComparer.h"
#include "pages/CTrackDoc.h"
#include "pages/CommsWindowMessages.h"
#include "pages/CommsWindowServices.h"
#include "pages/NetProbePoints.h"
#include "pages/OldValuesBanner.h"
#include "pages/PageFileNames.h"
#include "pages/PageServices.h"
#include "pages/PageViewMessages.h"
#include "pages/TrendingRunButtons.h"
#include "platform/Application.h"
#include "platform/ChildFrame.h"
#include "platform/CommandState.h"
#include "platform/MdiFrame.h"
#include "platform/PromptSink.h"
#include "shell/ErrorBoxes.h"
#include "shell/StatusHelpers.h"

#include <vector>

namespace corvane {
namespace {

// Posted to itself: hand a command to the main frame once the running one returns.
constexpr MessageId kMainFrameCommandMessage = 0x806F;

// Only a reply of this type, at least kStateBlockSize bytes long, is parsed as the logger's state;
// shorter or other replies are ignored.
constexpr std::uint16_t kStateRequestType = 0;
constexpr std::size_t kStateBlockSize = 136;
constexpr std::uint32_t kLoggerEnabledBit = 0x80000000u;
// Used by both the open and the save dialogs.
constexpr std::string_view kProbeFileFilter = "Probe Files (*.xml)|*.xml||";

}  // namespace

// Commands and update handlers are registered once, here, for the view's lifetime.
CTrackView::CTrackView(EditorEnvironment& environment, PageServices& services)
    : CControlHandlingView(environment, services)
{
    SetEditMode(true);
    SetCommsWindowFlag(true);
    RegisterTrendingCommands();
}

CTrackView::~CTrackView() = default;

CTrackDoc* CTrackView::GetTrackDoc() const { return dynamic_cast<CTrackDoc*>(GetDocument()); }

CDataCache* CTrackView::Cache() const { return Services().Display().DataCache(); }

CControlHandler* CTrackView::Handler() const { return Services().Display().ControlHandler(); }

// No connection object counts as not connected.
bool CTrackView::IsConnected() const
{
    const CConnectionDetails* connection = Services().Connection();
    return connection != nullptr && connection->IsConnected();
}

void CTrackView::RegisterTrendingCommands()
{
    AddCommand(kNewCommand, [this](int) { OnFileNew(); });
    AddCommand(kOpenCommand, [this](int) { OnFileOpen(); });
    AddCommand(kOpenToolbarCommand, [this](int) { OnFileOpen(); });
    AddCommand(kSaveCommand, [this](int) { (void)SaveProbeFile(false); });
    AddCommand(kSaveAsCommand, [this](int) { (void)SaveProbeFile(true); });
    // Both window-switch commands rebuild the page XML before the command is handed on.
    AddCommand(kToCommunicationsCommand, [this](int) {
        if (CControlHandlingDoc* doc = GetDocument())
            doc->BuildPageXml();
        RouteToMainFrame(kMainCommunicationsCommand);
    });
    AddCommand(kToProgramDevelopmentCommand, [this](int) {
        if (CControlHandlingDoc* doc = GetDocument())
            doc->BuildPageXml();
        RouteToMainFrame(kMainProgramDevelopmentCommand);
    });
    for (const int id : {kScanNetCommand, kScanNetMenuCommand})
        AddCommand(id, [this](int) { (void)ScanNetForTags(true); });
    for (const int id : {kScanLoggerCommand, kScanLoggerMenuCommand})
        AddCommand(id, [this](int) { OnScanLoggerForTags(); });
    for (const int id : {kLockCommand, kLockMenuCommand})
        AddCommand(id, [this](int) { SetLocked(!IsLocked()); });
    for (const int id : {kRunCommand, kRunMenuCommand})
        AddCommand(id, [this](int) { OnRunDataStream(); });
    for (const int id : {kPauseCommand, kPauseMenuCommand})
        AddCommand(id, [this](int) { OnPauseDataStream(); });
    for (const int id : {kStopCommand, kStopMenuCommand})
        AddCommand(id, [this](int) { OnStopAndFlushDataStream(); });
    AddCommand(kRemoteControlsCommand, [this](int) { OnShowRemoteControls(); });

    // Only the toolbar's ids follow the connection and the cache; the menu's
    // ids stay enabled.
    for (const int id : {kRemoteControlsCommand, kScanLoggerCommand})
        AddUpdate(id, [this](CommandState& state) { state.Enable(IsConnected()); });
    // Run, Pause and Stop all take their state from one RunButtonsFor result, so their enabled
    // state and checks follow the same connection and cache.
    AddUpdate(kRunCommand, [this](CommandState& state) {
        const TrendingRunButtons buttons = RunButtonsFor(IsConnected(), Cache());
        state.Enable(buttons.enabled);
        state.SetCheck(buttons.runChecked);
    });
    AddUpdate(kPauseCommand, [this](CommandState& state) {
        const TrendingRunButtons buttons = RunButtonsFor(IsConnected(), Cache());
        state.Enable(buttons.enabled);
        state.SetCheck(buttons.pauseChecked);
    });
    AddUpdate(kStopCommand, [this](CommandState& state) {
        const TrendingRunButtons buttons = RunButtonsFor(IsConnected(), Cache());
        state.Enable(buttons.enabled);
        state.SetCheck(buttons.stopChecked);
    });
    AddUpdate(kLockCommand, [this](CommandState& state) {
        state.Enable(true);
        state.SetCheck(IsLocked());
    });
}

// The command id travels in wParam and is read back in OnMessage, where it is routed through the
// parent frame's main frame.
void CTrackView::RouteToMainFrame(int command)
{
    PostMessage(kMainFrameCommandMessage, static_cast<std::uintptr_t>(command));
}

void CTrackView::ShowBox(std::string_view text, std::string_view caption, MessageBoxIcon icon)
{
    MessageBoxRequest box;
    box.owner = Handle();
    box.text = std::string(text);
    box.caption = std::string(caption);
    box.icon = icon;
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

void CTrackView::ShowRightsRefusal(std::string_view caption)
{
    ShowBox(CCommDialog::RefusalText(Services().Connection()), caption);
}

// --- Run, pause, stop.

void CTrackView::OnRunDataStream()
{
    const CConnectionDetails* connection = Services().Connection();
    // A missing connection counts as lacking the right, so the user gets the refusal text.
    if (connection == nullptr || !connection->HasRights(kRunRight, 0)) {
        ShowRightsRefusal(kRunCaption);
        return;
    }
    CDataCache* cache = Cache();
    if (cache == nullptr)
        return;
    // A disabled cache starts the full run chain, which continues in OnReply once the state reply
    // arrives. A paused cache is only resumed. A running cache is left as it is.
    if (cache->IsDisabled()) {
        runRequested_ = true;
        (void)CxStateGet(Handle());
    } else if (cache->IsPaused()) {
        cache->Resume();
    }
}

void CTrackView::OnPauseDataStream()
{
    if (CDataCache* cache = Cache(); cache != nullptr && !cache->IsPaused())
        cache->Pause();
}

void CTrackView::OnStopAndFlushDataStream()
{
    const CConnectionDetails* connection = Services().Connection();
    CDataCache* cache = Cache();
    // Unlike Run, Stop returns silently without rights, connection or cache.
    if (connection == nullptr || !connection->HasRights(kRunRight, 0) || cache == nullptr)
        return;
    (void)CxRtStreamReq(Handle(), 0);
    cache->Disable();
    shownValues_.Stopped();
    UpdateOldValuesNote();
}

void CTrackView::OnReply(const CReplyMessage& reply)
{
    if (reply.DataLength() == 0)
        return;
    // An error reply stops the progress animation before the error is shown.
    if (reply.ErrorFlag()) {
        if (StatusSink* status = Services().Status())
            RunProgressAnimation(*status, false);
        ShowReplyError(Handle(), reply);
        return;
    }
    if (reply.RequestType() != kStateRequestType || reply.DataLength() < kStateBlockSize)
        return;
    const LoggerStateBlock block = ParseLoggerStateBlock(reply.Data());
    // The logger's time zone is set before the enabled check, so it is updated even when the run
    // then stops.
    if (CommsWindowServices* comms = Services().CommsServices())
        comms->TimeZone().SetLoggerTimeZone(block.zoneMinutes, block.daylightRule);
    // With the top bit of stateWord clear, the run stops here and the cache stays as it was.
    if ((block.stateWord & kLoggerEnabledBit) == 0) {
        ShowBox(kNotEnabledText, kNotEnabledCaption);
        return;
    }
    if (CDataCache* cache = Cache()) {
        cache->Enable();
        cache->Resume();
    }
    if (CConnectionDetails* connection = Services().Connection();
        connection != nullptr && !connection->IsLoggerEnabled())
        connection->SetLoggerEnabled(true);
    // This clock is later passed to the poll request and to UpdateControlValues.
    loggerTime_ = block.clock;
    // The load is posted with wParam 0, unlike the scan's kLoadPointsForScan. In OnMessage, a
    // loaded list with wParam 0 goes to OnTagsReady.
    if (CCommsWindow* comms = CommsWindow())
        comms->PostMessage(kCommsLoadPointsMessage, 0, static_cast<std::intptr_t>(Handle().value));
}

void CTrackView::OnTagsReady(std::intptr_t pointCount)
{
    CCommsWindow* comms = CommsWindow();
    // Point lists loaded outside a run, or with no comms window, are ignored here.
    if (!runRequested_ || comms == nullptr)
        return;
    // Controls bound to a point this logger does not list get no value
    // from it: they are named, so that no value they keep is taken for
    // one of this logger.
    const std::string missing = ControlsMissingTheirPoints();
    // With no probe point in the logger there is nothing to show: the run
    // ends with the reason rather than showing nothing. What the controls
    // kept stays marked as old.
    if (pointCount == 0) {
        if (CDataCache* cache = Cache())
            cache->Disable();
        UpdateOldValuesNote();
        std::string text(kNoLoggerPointsText);
        if (!missing.empty())
            text += "\n\n" + missing;
        ShowBox(text, kRunCaption);
        return;
    }
    // Polls the current values at loggerTime_. The kValuesPolledMessage that comes back is handled
    // by OnValuesReady.
    comms->PostMessage(
        kCommsPollMessage, 0, 0, std::make_unique<ValuesRequestPayload>(ValuesRequest{loggerTime_, Handle()}));
    // The missing-points box comes after the poll is posted, so the run goes on regardless.
    if (!missing.empty())
        ShowBox(missing, kRunCaption);
}

std::string CTrackView::ControlsMissingTheirPoints()
{
    CTrackDoc* doc = GetTrackDoc();
    const CCommsWindow* comms = CommsWindow();
    if (doc == nullptr || comms == nullptr)
        return {};
    // The comms window's points become the complete known list. Page points outside that list are
    // then the ones reported as missing.
    CProbePointComparer comparer;
    for (const CRealTimePointInfo& point : comms->Points())
        (void)comparer.AddKnownPoint(point.probeNumber, point.name, point.units, point.dataType);
    comparer.SetKnownListComplete();
    (void)comparer.LoadPagePoints(doc->GetPageXml());
    // Unbound controls are no matter of the logger: the page's own check
    // names them when it is opened.
    std::string unassigned;
    // The text starts with the header, and BuildMissingPointsText adds to it. The unassigned text
    // is built but thrown away.
    std::string missing(kMissingPointsHeader);
    (void)comparer.BuildMissingPointsText(unassigned, missing);
    return missing;
}

void CTrackView::OnValuesReady()
{
    // Controls are updated first. Recording the connect serial then lets the banner treat these
    // values as live for this connect.
    if (CControlHandler* handler = Handler())
        (void)handler->UpdateControlValues(loggerTime_);
    if (const CConnectionDetails* connection = Services().Connection())
        shownValues_.ValuesShown(connection->ConnectSerial());
    UpdateOldValuesNote();
    if (CDataCache* cache = Cache())
        (void)cache->PushFirst();
    if (CCommsWindow* comms = CommsWindow())
        comms->PostMessage(kCommsStreamMessage);
}

void CTrackView::OnCommTimeout()
{
    if (StatusSink* status = Services().Status())
        SetStatusProgress(*status, "Timeout", false);
    ShowBox("** TIMEOUT **", kCaption);
}

// --- Probe points.

int CTrackView::ScanNetForTags(bool showMessage)
{
    // Both an open document and an open net are needed; otherwise the result is -1 and the cache
    // capacity is left unchanged.
    const CNetDoc* net = Services().OpenNetDocument();
    if (GetDocument() == nullptr || net == nullptr) {
        if (showMessage)
            ShowBox(kNoNetText, kNoNetCaption);
        return -1;
    }
    CControlHandler* handler = Handler();
    const int result = RegisterNetProbePoints(*net, handler);
    if (showMessage) {
        // An open net without linked data tags is named as such: the net is there.
        if (result == 0)
            ShowBox("The open net has no data tags linked to a source, so there are no probe points to load.",
                kNoNetCaption);
        else if (handler == nullptr)
            ShowBox("The display controls are not loaded, so no probe points can be made.", kNoNetCaption);
        else
            ShowBox(std::to_string(result) + (result == 1 ? " data tag" : " data tags")
                    + " of the open net can now be chosen as probe points.",
                kNoNetCaption, MessageBoxIcon::Information);
    }
    // The cache is sized to the registered count, even when that count is 0.
    if (CDataCache* cache = Cache())
        cache->SetElementCapacity(result);
    return result;
}

void CTrackView::OnScanLoggerForTags()
{
    const CConnectionDetails* connection = Services().Connection();
    // A missing connection object passes both checks. Only a known-down link or a disallowed
    // tag-list request stops the scan here.
    if (connection != nullptr && !connection->IsConnected()) {
        ShowBox("No logger is connected, so there are no data tags to read.", kScanLoggerCaption);
        return;
    }
    if (connection != nullptr && !connection->IsRequestAllowed(kTagListRequest)) {
        ShowRightsRefusal(kScanLoggerCaption);
        return;
    }
    CCommsWindow* comms = CommsWindow();
    if (comms == nullptr) {
        ShowBox("The logger's data tags cannot be read from this window.", kScanLoggerCaption);
        return;
    }
    // The comms window tells this view how the scan ended.
    comms->PostMessage(kCommsLoadPointsMessage, kLoadPointsForScan, static_cast<std::intptr_t>(Handle().value));
    if (StatusSink* status = Services().Status())
        SetStatusMessage(*status, "Reading the logger's data tags...");
}

void CTrackView::ReportLoggerScan(std::uintptr_t outcome, std::intptr_t detail)
{
    // The "Reading..." status set by OnScanLoggerForTags is cleared whatever the outcome.
    if (StatusSink* status = Services().Status())
        SetStatusMessage(*status, "");
    // On success, detail is the point count: 0 gives the no-probe-points text, and 3 gives "3 data
    // tags of the logger...". Otherwise detail carries a PointScanFailure.
    if (outcome == kPointScanFound) {
        if (detail == 0)
            ShowBox(kNoLoggerPointsText, kScanLoggerCaption);
        else
            ShowBox(std::to_string(detail) + (detail == 1 ? " data tag" : " data tags")
                    + " of the logger can now be chosen as probe points.",
                kScanLoggerCaption, MessageBoxIcon::Information);
        return;
    }
    std::string why;
    switch (static_cast<PointScanFailure>(detail)) {
    case PointScanFailure::NoDisplayControls: why = "the display controls are not loaded."; break;
    case PointScanFailure::NotSent: why = "the request could not be sent; the link to the logger is down."; break;
    case PointScanFailure::LoggerError: why = "the logger answered with an error."; break;
    case PointScanFailure::BadReply: why = "the logger's answer could not be read."; break;
    case PointScanFailure::NoAnswer: why = "the logger did not answer in time."; break;
    case PointScanFailure::Busy: why = "they are being read already; try again in a moment."; break;
    // Any code outside the named failures is reported as a stopped reading.
    default: why = "the reading stopped."; break;
    }
    ShowBox("No data tags were read from the logger: " + why, kScanLoggerCaption);
}

void CTrackView::OnShowRemoteControls()
{
    CConnectionDetails* connection = Services().Connection();
    if (connection == nullptr || !connection->HasRights(kRemoteControlsRight, 0)) {
        ShowRightsRefusal(kRemoteControlsCaption);
        return;
    }
    StatusSink* status = Services().Status();
    bool* verify = Services().VerifyRemoteValues();
    // Without a status sink or the verify flag, the dialog is not shown and nothing is reported.
    if (status == nullptr || verify == nullptr)
        return;
    CRemoteCtrlDialog dialog(*connection, *status, *verify, this);
    (void)dialog.DoModal();
}

// --- Files.

void CTrackView::OnFileNew()
{
    CTrackDoc* doc = GetTrackDoc();
    // A cancelled save prompt keeps the current page.
    if (doc == nullptr || !doc->SaveModified())
        return;
    // Library controls and the background go first. The new document then takes the view's window,
    // the background is reloaded and the XML rebuilt from the empty page.
    doc->RemoveAllControls();
    doc->SetBackgroundImage({});
    (void)doc->OnNewDocument();
    LoadBackground();
    doc->BuildPageXml();
    doc->SetPathName({}, false);
    doc->SetTitle(kUntitledTrendingTitle);
    doc->SetModified(false);
    // Cleared values make the banner note empty for the new page.
    shownValues_.Cleared();
    UpdateOldValuesNote();
    Invalidate(false);
}

void CTrackView::OnFileOpen()
{
    CTrackDoc* doc = GetTrackDoc();
    // A changed page is offered for saving before another replaces it.
    if (doc == nullptr || !doc->SaveModified())
        return;
    // Both a cancelled choice and a failed open leave the page and banner as they were. Any opened
    // path is added to the recent list, whatever its extension.
    if (const auto path = ChoosePageFileToOpen(kProbeFileFilter); path && doc->OnOpenDocument(*path)) {
        doc->SetPathName(*path);
        doc->SetModified(false);
        Services().AddRecentPage(*path);
        shownValues_.Cleared();
        UpdateOldValuesNote();
    }
    Invalidate(false);
}

bool CTrackView::SaveProbeFile(bool saveAs)
{
    CTrackDoc* doc = GetTrackDoc();
    if (doc == nullptr)
        return false;
    // The proposal comes from the title and the web view folder. The user is asked when Save As
    // was chosen or the proposal says to ask first.
    const ProbeSaveName proposal = ProposeProbeSaveName(doc->Title(), Services().WebViewFolder());
    const auto path = ChoosePageFileToSave(proposal.path, saveAs || proposal.askFirst, kProbeFileFilter);
    if (!path)
        return false;
    if (!doc->SaveProbePage(*path)) {
        ShowBox("WebPage File " + path->string() + " Could Not be Saved", kSaveCaption);
        return false;
    }
    // Only a successful save clears the modified flag; a cancelled or failed one leaves it set.
    doc->SetModified(false);
    return true;
}

// --- View.

void CTrackView::OnActivateView(bool activate, View* activated, View* deactivated)
{
    if (CTrackDoc* doc = GetTrackDoc()) {
        // The page is reset to the fixed square on every activation. Trackers are applied to the
        // controls and read back before the background and XML are rebuilt.
        doc->SetPageWidth(kPageSide);
        doc->SetPageHeight(kPageSide);
        SetScrollSizes({kPageSide, kPageSide});
        doc->ApplyTrackersToControls(doc->CurrentPageArea());
        (void)doc->SyncTrackersFromControls();
        LoadBackground();
        doc->BuildPageXml();
        Invalidate(false);
    }
    CControlHandlingView::OnActivateView(activate, activated, deactivated);
}

std::string CTrackView::OldValuesNote() const
{
    // Values stay on the controls until another page replaces them; a lost
    // link or Stop and Flush empties the cache but not the controls.
    TrendingValuesOrigin::Link link;
    // Without a connection the link keeps its defaults, so the note is judged as for a missing
    // link.
    if (const CConnectionDetails* connection = Services().Connection()) {
        link.connected = connection->IsConnected();
        link.connectSerial = connection->ConnectSerial();
        link.loggerEnabled = connection->IsLoggerEnabled();
    }
    return shownValues_.Note(link);
}

void CTrackView::OnUpdate(View* sender, int hint, const std::any& object)
{
    // This hint only refreshes the banner and does not reach the base update.
    if (hint == kLiveStateChangedHint) {
        UpdateOldValuesNote();
        return;
    }
    CControlHandlingView::OnUpdate(sender, hint, object);
}

void CTrackView::UpdateOldValuesNote()
{
    const std::string note = OldValuesNote();
    // The banner is created lazily, only when there is a note to show. Until then an empty note
    // costs nothing.
    if (banner_ == nullptr) {
        if (note.empty())
            return;
        banner_ = std::make_unique<OldValuesBanner>(Handle());
    }
    // Rewrites the text only when it changed or a non-empty note is hidden, so repeated updates
    // with the same note do nothing.
    if (banner_->Text() != note || (!note.empty() && !banner_->IsShown()))
        banner_->ShowText(note);
}

std::intptr_t CTrackView::OnMessage(Message& message)
{
    switch (message.id) {
    case kReplyMessage:
        // A message whose payload cannot be taken as a reply is dropped.
        if (const auto reply = message.TakePayload<CReplyMessage>())
            OnReply(*reply);
        return 0;
    case kTimeoutMessage: OnCommTimeout(); return 0;
    // Links the cache to the current control handler, which the cache then uses.
    case kPageCacheHandlerMessage:
        if (CDataCache* cache = Cache())
            cache->SetControlHandler(Handler());
        return 0;
    case kPointListLoadedMessage:
        // wParam 0 marks a run's point load; any other wParam is a scan outcome, with its detail
        // in lParam.
        if (message.wParam == 0)
            OnTagsReady(message.lParam);
        else
            ReportLoggerScan(message.wParam, message.lParam);
        return 0;
    case kValuesPolledMessage: OnValuesReady(); return 0;
    case kMainFrameCommandMessage:
        // The routed command is dropped when there is no parent frame or main frame.
        if (ChildFrame* frame = ParentFrame(); frame != nullptr && frame->MainFrame() != nullptr)
            (void)frame->MainFrame()->RouteCommand(static_cast<int>(message.wParam));
        return 0;
    default: return CControlHandlingView::OnMessage(message);
    }
}

}  // namespace corvane
