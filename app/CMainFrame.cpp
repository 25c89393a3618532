/*
 * The program's main window: it builds the toolbars and status bar, switches between the
 * communication, program development, trending and web design windows, and reacts to messages
 * posted by the communication side. The shared services_.connection decides the title, the
 * connection pane and which timers run. Three timers drive it: keep-alive pings when the setting
 * asks for them, the busy progress bar, and the link watch, which runs only while connected and
 * turns a lost USB device or network poll into LinkLost. Notices and timeouts arrive as messages
 * and become message boxes, queued so that boxes never nest. The status bar methods do nothing
 * until CreateFrame has made the bar.
 */
#include "app/CMainFrame.h"

#include "app/CSplashWnd.h"
#include "app/ComPortPresent.h"
#include "app/ProgramSettings.h"
#include "app/ShellMessages.h"
#include "app/ShellNeighbours.h"
#include "comms/CConnectionDetails.h"
#include "comms/MainFrameMessages.h"
#include "comms/RealTimeDataBlock.h"
#include "halvix/HalvixLib.h"
#include "platform/Application.h"
#include "platform/BitmapCatalog.h"
#include "platform/ChildFrame.h"
#include "platform/CommandState.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/PromptSink.h"
#include "platform/SettingsStore.h"
#include "platform/StatusProgress.h"
#include "platform/View.h"
#include "platform/WindowPlacement.h"
#include "res/ResourceIds.h"
#include "res/Toolbars.h"

#include <array>
#include <cstdlib>
#include <string>

namespace corvane {
namespace {

// Toolbar index 0..4 shows these toolbar tables.
constexpr std::array kToolBarIds = {res::kToolbarCommWindow, res::kToolbarProgramDevelopment, res::kToolbarTrending,
    res::kToolbarSpare, res::kToolbarWebDesign};

// Five panes in order; the connection, progress and state panes are found by id through IndexOf,
// not by position.
constexpr std::array kStatusPanes = {
    StatusPaneLayout{kPaneStatus, 350, false},
    StatusPaneLayout{kPaneStatus2, 200, false},
    StatusPaneLayout{kPaneCommState, 24, false},
    StatusPaneLayout{kPaneConnection, 200, false},
    StatusPaneLayout{kPaneProgress, 200, true},
};

constexpr std::string_view kTimeoutCaption = "Communication Timeout";
constexpr std::string_view kNotConnectedText = "Not Connected";
constexpr std::string_view kUsbLostText = "USB comm with the logger has been lost. Please try to reconnect.";
constexpr std::string_view kNetworkLostText = "Network comm with the logger has been lost. Please try to reconnect.";
constexpr std::string_view kKeepAliveLostText
    = "** Communication with the Ombrelix has been lost. Please check that the logger is still connected and retry "
      "communication**";

// The status texts that tell the connected logger's run state.
bool IsRunStateText(std::string_view text) { return text == "Logger Enabled" || text == "Logger Stopped"; }

// The selector is the notice message's wParam; any value above 3 gives the plain "Warning"
// caption.
std::string_view NoticeCaption(std::uintptr_t selector)
{
    switch (selector) {
    case 0: return "Save File";
    case 1: return "Open File";
    case 2: return "Uploading";
    case 3: return "Version Compatibility Warning";
    default: return "Warning";
    }
}

// Read only once, by CreateFrame, so a change needs a new frame to take effect.
std::uint32_t ReadSendKeepAlivePing(const SettingsStore* settings)
{
    if (settings == nullptr) {
        return 0;
    }
    const auto value = settings->GetValue(kAdminKey, "SendKeepAlivePing");
    if (!value) {
        return 0;
    }
    if (const auto* number = value->AsDword()) {
        return *number;
    }
    if (const auto* text = value->AsString()) {
        // A text value is parsed with base 0, so "0x1" and "1" both enable the ping; text that is
        // not a number gives 0.
        return static_cast<std::uint32_t>(std::strtoul(text->c_str(), nullptr, 0));
    }
    return 0;
}

}  // namespace

// Handlers are registered here, before CreateFrame builds any window.
CMainFrame::CMainFrame(MainFrameServices services) : services_(std::move(services)) { RegisterHandlers(); }

CMainFrame::~CMainFrame()
{
    // A frame that never closed (a page refused to) still hands its
    // windows' controls back: the library outlives the program's windows,
    // and a control it kept would be destroyed after them at exit.
    if (displayControls_) {
        // The same call is in OnDestroy; the destructor covers a frame destroyed without that
        // path.
        displayControls_->DetachAllWindows();
    }
}

void CMainFrame::RegisterHandlers()
{
    AddCommand(kCmdCommunications, [this](int) { ActivateWindow(static_cast<int>(WindowKind::CommWindow)); });
    AddCommand(
        kCmdProgramDevelopment, [this](int) { ActivateWindow(static_cast<int>(WindowKind::ProgramDevelopment)); });
    AddCommand(kCmdTrending, [this](int) { ActivateWindow(static_cast<int>(WindowKind::Trending)); });
    AddCommand(kCmdLeaveWebDesign, [this](int) { LeaveWebDesign(); });
    AddCommand(kCmdNoEffectA, [](int) {});
    AddCommand(kCmdNoEffectB, [](int) {});
    AddCommand(kCmdExit, [this](int) { Close(); });
    AddUpdate(kPaneCommState, [](CommandState& state) { state.Enable(); });
    AddUpdate(kPaneProgress, [](CommandState& state) { state.Enable(); });
    // The connection pane's text is refreshed on every command update pass, not only on connection
    // messages.
    AddUpdate(kPaneConnection, [this](CommandState& state) {
        state.Enable();
        state.SetText(ConnectionPaneText());
    });
}

std::string CMainFrame::ConnectionPaneText() const
{
    const CConnectionDetails* connection = services_.connection;
    if (connection != nullptr && connection->IsConnected())
        return "Connected: " + connection->GetConnectionName();
    return "Disconnected";
}

void CMainFrame::TellPagesLiveStateChanged()
{
    // Only documents that are open hear the hint; a closed trending or web window is skipped.
    for (const int id : {kTrendingTemplate, kWebTemplate}) {
        if (DocTemplate* pages = FindTemplate(id); pages != nullptr && pages->GetDocument() != nullptr) {
            pages->GetDocument()->UpdateAllViews(nullptr, kLiveStateChangedHint);
        }
    }
}

void CMainFrame::ShowConnectionState()
{
    const CConnectionDetails* connection = services_.connection;
    const bool connected = connection != nullptr && connection->IsConnected();
    // A logger no longer connected is not said to be logging or stopped:
    // its run state is no longer known.
    if (StatusBar* bar = GetStatusBar(); bar != nullptr && !connected) {
        // Both message panes are checked, since a run state can sit in either; other texts such as
        // progress messages stay.
        for (const int pane : {kPaneStatus, kPaneStatus2}) {
            const std::string text = bar->PaneText(bar->IndexOf(pane));
            if (IsRunStateText(text)) {
                bar->SetPaneText(bar->IndexOf(pane), kNotConnectedText);
            }
        }
    }
    // The title is rebuilt from baseTitle_ each time, so old connection text never piles up, e.g.
    // "Corvane - Logger 7" back to "Corvane".
    std::string title = baseTitle_;
    if (connected && !connection->GetTitleText().empty())
        title += " - " + connection->GetTitleText();
    SetTitle(title);
    if (StatusBar* bar = GetStatusBar())
        bar->SetPaneText(bar->IndexOf(kPaneConnection), ConnectionPaneText());
}

bool CMainFrame::CreateFrame(std::string_view title, const MenuTemplate& menu)
{
    baseTitle_ = std::string(title);
    if (!Create(title, menu)) {
        return false;
    }
    // Stops at the first id with no layout and reports failure.
    for (const int id : kToolBarIds) {
        const ToolBarTemplate* layout = res::FindToolbar(id);
        if (layout == nullptr) {
            return false;
        }
        AddToolBar(*layout).Dock(DockSide::Top);
    }
    CreateStatusBar(kStatusPanes);
    // Every toolbar but index 0 starts hidden; the communication toolbar shows first.
    for (int index = 1; index < kToolBarCount; ++index) {
        ShowToolBar(index, false);
    }
    ShowToolBar(0, true);
    // The state picture is set before the link watch starts, so the pane always shows a picture.
    SetCommState(res::kBitmapStatusDisconnected);

    if (ReadSendKeepAlivePing(services_.settings) != 0) {
        SetTimer(kTimerKeepAlive, kKeepAliveMs);
    }
    // Starts or stops the link watch to match the connection as it is now.
    FollowLinkWatch();

    if (services_.makeDisplayControls) {
        displayControls_ = services_.makeDisplayControls();
        if (displayControls_) {
            // The controls start with no view; ActivateWindow attaches them to the trending or web
            // view once one is shown.
            displayControls_->AttachTo(nullptr);
            if (services_.valueCache != nullptr) {
                // The value cache passes its data through the controls' handler from now on.
                services_.valueCache->UseControlHandler(displayControls_->ControlHandler());
            }
        }
    }
    UpdateCommandUi();
    return true;
}

void CMainFrame::ShowSplash()
{
    // The splash window takes its picture only when it first shows: a
    // picture drawn ahead on another thread is then ready, with no wait
    // while the frame is built.
    if (services_.showSplash && !splash_) {
        // Made at most once; later calls only show the same window again.
        splash_ = std::make_unique<CSplashWnd>(App().Bitmaps().Get(res::kBitmapSplash));
    }
    if (splash_) {
        splash_->ShowOver(*this);
    }
}

void CMainFrame::SetStatusText(std::string_view text)
{
    if (StatusBar* bar = GetStatusBar()) {
        bar->SetPaneText(bar->IndexOf(kPaneStatus), text);
    }
}

void CMainFrame::SetStatusMessage(std::string_view text)
{
    // A run state put back after an operation is not told of a logger whose
    // link has gone meanwhile.
    const CConnectionDetails* connection = services_.connection;
    const bool connected = connection != nullptr && connection->IsConnected();
    // A run state while not connected becomes "Not Connected"; every other text passes unchanged.
    if (!connected && IsRunStateText(text)) {
        SetStatusText2(kNotConnectedText);
        return;
    }
    SetStatusText2(text);
}

std::string CMainFrame::StatusMessage() const
{
    const StatusBar* bar = GetStatusBar();
    return bar != nullptr ? bar->PaneText(bar->IndexOf(kPaneStatus2)) : std::string();
}

void CMainFrame::SetStatusText2(std::string_view text)
{
    if (StatusBar* bar = GetStatusBar()) {
        bar->SetPaneText(bar->IndexOf(kPaneStatus2), text);
    }
}

bool CMainFrame::HasProgress() const
{
    const StatusBar* bar = GetStatusBar();
    return bar != nullptr && bar->Progress() != nullptr;
}

void CMainFrame::CreateProgress()
{
    StatusBar* bar = GetStatusBar();
    if (bar == nullptr) {
        return;
    }
    if (StatusProgress* progress = bar->ShowProgress(bar->IndexOf(kPaneProgress))) {
        // A fresh bar covers 0..10 and progressStep_ starts at 1, so the busy timer's first tick
        // shows 2.
        progress->SetRange(0, 10);
        progress->SetPos(0);
        progressStep_ = 1;
    }
}

void CMainFrame::SetProgressPos(int position)
{
    if (StatusBar* bar = GetStatusBar(); bar != nullptr && bar->Progress() != nullptr) {
        // The step follows explicit positions so the busy timer goes on from there.
        progressStep_ = position;
        bar->Progress()->SetPos(position);
    }
}

void CMainFrame::SetProgressRange(std::uint16_t upper)
{
    if (StatusBar* bar = GetStatusBar(); bar != nullptr && bar->Progress() != nullptr) {
        bar->Progress()->SetRange(0, upper);
    }
}

void CMainFrame::SetProgress(int position)
{
    // Callers that start a new run call this once first to make the bar, then again with
    // positions.
    if (HasProgress()) {
        SetProgressPos(position);
    } else {
        // The first call only makes the bar; the position shows from the next.
        CreateProgress();
    }
}

void CMainFrame::ShowBusy(bool on)
{
    if (on) {
        SetTimer(kTimerProgress, kProgressMs);
    } else {
        KillTimer(kTimerProgress);
        // The bar is hidden through a posted message, after any progress tick already queued.
        PostMessage(kDestroyProgressMessage);
    }
}

void CMainFrame::SetCommState(int pictureId)
{
    // The link watch confirms the state every second; a picture already
    // shown is not set again, so the pane is not redrawn for nothing.
    if (pictureId == commStatePicture_)
        return;
    commStatePicture_ = pictureId;
    if (StatusBar* bar = GetStatusBar()) {
        bar->SetPanePicture(bar->IndexOf(kPaneCommState), App().Bitmaps().Get(pictureId));
    }
}

std::intptr_t CMainFrame::OnMessage(Message& message)
{
    switch (message.id) {
    // The timer id comes in wParam and is split out by OnTimer.
    case kTimerMessage: OnTimer(static_cast<std::uint32_t>(message.wParam)); return 0;
    case kShowNoticeMessage: OnNotice(message); return 0;
    case kLoggerEnabledChangedMessage:
    case kCardStateChangedMessage:
        // Both messages share the lookup of the communication window's first view; only the run
        // state message also tells the trending and web pages.
        if (message.id == kLoggerEnabledChangedMessage) {
            TellPagesLiveStateChanged();
        }
        if (DocTemplate* commWindow = FindTemplate(kCommWindowTemplate);
            commWindow != nullptr && commWindow->GetDocument() != nullptr) {
            if (auto* link = dynamic_cast<CommWindowLink*>(commWindow->GetDocument()->FirstView())) {
                if (message.id == kLoggerEnabledChangedMessage) {
                    link->SetRunState(message.wParam);
                } else {
                    link->SetCardState(message.wParam);
                }
            }
        }
        return 0;
    case kActivateKindMessage: ActivateWindow(static_cast<int>(message.lParam)); return 0;
    case kConnectionChangedMessage:
        // Order matters: the watch sets the state picture first, then the title and pane show the
        // new connection, then the pages are told.
        FollowLinkWatch();
        ShowConnectionState();
        TellPagesLiveStateChanged();
        return 0;
    case kDestroyProgressMessage:
        if (StatusBar* bar = GetStatusBar()) {
            bar->HideProgress();
        }
        return 0;
    case kDataCacheItemMessage:
        // The payload is moved out of the message; a message without a data block, or with no
        // cache, is dropped.
        if (auto block = message.TakePayload<RealTimeDataBlock>(); block && services_.valueCache != nullptr) {
            services_.valueCache->AddData(block->Count(), block->Bytes());
        }
        return 0;
    case kReplyMessage: OnReply(message); return 0;
    case kTimeoutMessage: OnTimeout(message); return 0;
    default: return MdiFrame::OnMessage(message);
    }
}

void CMainFrame::OnActivateChild(ChildFrame* activated, ChildFrame* deactivated)
{
    MdiFrame::OnActivateChild(activated, deactivated);
    if (services_.childActivated) {
        services_.childActivated();
    }
}

void CMainFrame::OnNotice(Message& message)
{
    auto text = message.TakePayload<ValuePayload<std::string>>();
    if (!text) {
        return;
    }
    // A box's own message loop delivers the next posted notice while the
    // box is still open; that notice waits its turn.
    waitingNotices_.emplace_back(std::move(text->value), message.wParam);
    // A nested call only queues its notice; the outer loop below shows it when the current box
    // closes.
    if (showingNotice_) {
        return;
    }
    showingNotice_ = true;
    while (!waitingNotices_.empty()) {
        // The front entry is moved out before pop_front, so the strings outlive its removal.
        const auto [noticeText, caption] = std::move(waitingNotices_.front());
        waitingNotices_.pop_front();
        ShowNotice(noticeText, caption);
    }
    showingNotice_ = false;
}

void CMainFrame::ShowNotice(const std::string& text, std::uintptr_t caption)
{
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = text;
    // The stored wParam picks the caption through NoticeCaption.
    request.caption = std::string(NoticeCaption(caption));
    request.icon = MessageBoxIcon::Warning;
    request.beep = true;
    (void)App().Prompts().ShowMessageBox(request);
}

void CMainFrame::OnReply(Message& message)
{
    auto reply = message.TakePayload<CReplyMessage>();
    // Only replies that carry the error flag are shown, and only when a handler was supplied.
    if (reply && reply->ErrorFlag() && services_.showReplyError) {
        services_.showReplyError(*reply);
    }
}

void CMainFrame::OnTimeout(Message& message)
{
    // The link-lost notice is posted for every timeout, before its kind is known.
    PostMessage(kLinkLostNoticeMessage);
    // The request type is the low 16 bits of lParam: 0x00030012 gives 0x0012.
    const auto requestType = static_cast<std::uint16_t>(static_cast<std::uintptr_t>(message.lParam) & 0xFFFFu);
    // Timeouts of ordinary requests show a generic box and leave the connection state alone.
    if (requestType != kOobRequestType && requestType != kPingRequestType) {
        SetStatusText("Timeout");
        MessageBoxRequest request;
        request.owner = Handle();
        request.text = "** TIMEOUT **";
        request.caption = std::string(kTimeoutCaption);
        request.icon = MessageBoxIcon::Error;
        (void)App().Prompts().ShowMessageBox(request);
        return;
    }
    CConnectionDetails* connection = services_.connection;
    // A keep-alive timeout during a reflash, or after the link was already marked down, is silent.
    if (connection != nullptr && !connection->IsReflashing() && connection->IsConnected()) {
        LostLinkCleanUp();
        MessageBoxRequest request;
        request.owner = Handle();
        request.text = std::string(kKeepAliveLostText);
        request.caption = std::string(kTimeoutCaption);
        request.icon = MessageBoxIcon::Error;
        (void)App().Prompts().ShowMessageBox(request);
    }
}

void CMainFrame::OnTimer(std::uint32_t id)
{
    switch (id) {
    case kTimerKeepAlive: OnKeepAliveTimer(); break;
    case kTimerProgress: OnProgressTimer(); break;
    case kTimerLinkWatch: OnLinkWatchTimer(); break;
    default: break;
    }
}

void CMainFrame::OnKeepAliveTimer()
{
    const CConnectionDetails* connection = services_.connection;
    // The connected picture is set when the ping is sent, without waiting for its answer.
    if (connection != nullptr && connection->IsConnected()) {
        (void)CxPing(Handle(), "PP");
        (void)CxOobS(Handle(), 1);
        SetCommState(res::kBitmapStatusConnected);
    } else {
        SetCommState(res::kBitmapStatusDisconnected);
    }
}

void CMainFrame::OnProgressTimer()
{
    StatusBar* bar = GetStatusBar();
    if (bar == nullptr) {
        return;
    }
    if (StatusProgress* progress = bar->Progress()) {
        ++progressStep_;
        // The bar hides after passing its upper end: with range 0..10, the tick that takes the
        // step from 10 to 11 hides it.
        if (progressStep_ > progress->GetUpper()) {
            bar->HideProgress();
        } else {
            progress->SetPos(progressStep_);
        }
    } else if (StatusProgress* created = bar->ShowProgress(bar->IndexOf(kPaneProgress))) {
        created->SetRange(0, 10);
        created->SetPos(1);
        progressStep_ = 1;
    }
}

void CMainFrame::FollowLinkWatch()
{
    // The link is watched only while a logger is connected: a program with
    // no connection has nothing to check and is not woken for it.
    const CConnectionDetails* connection = services_.connection;
    if (connection != nullptr && connection->IsConnected()) {
        SetCommState(res::kBitmapStatusConnected);
        // Setting the timer again while connected keeps a single link-watch timer.
        SetTimer(kTimerLinkWatch, kLinkWatchMs);
    } else {
        SetCommState(res::kBitmapStatusDisconnected);
        KillTimer(kTimerLinkWatch);
    }
}

void CMainFrame::OnLinkWatchTimer()
{
    CConnectionDetails* connection = services_.connection;
    if (connection == nullptr || !connection->IsConnected()) {
        // Losing the connection elsewhere stops the timer here and shows the disconnected picture.
        FollowLinkWatch();
        return;
    }
    // Nothing is checked while a dialog restarts the logger on purpose (a
    // reset switches the check off, a reflash marks the connection): its
    // link drops and comes back whatever the connection's kind, and that
    // dialog reports the outcome.
    if (!usbLinkCheck_ || connection->IsReflashing())
        return;
    const bool usb = connection->GetConnectionKind() == ConnectionKind::Usb;
    if (usb) {
        // Without a device provider the path is empty and ComPortPresent decides what that means.
        const std::filesystem::path device = services_.usbDevice ? services_.usbDevice() : std::filesystem::path{};
        if (ComPortPresent(device)) {
            SetCommState(res::kBitmapStatusConnected);
        } else {
            LinkLost(kUsbLostText);
        }
        return;
    }
    // Any non-zero result of the poll counts as a lost network link.
    if (CxPollConnection() != 0) {
        LinkLost(kNetworkLostText);
    } else {
        SetCommState(res::kBitmapStatusConnected);
    }
}

void CMainFrame::LinkLost(std::string_view text)
{
    // The state is closed before the box shows, so the next tick does not
    // report the same loss again.
    if (services_.connection != nullptr) {
        services_.connection->SetConnected(false);
    }
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = std::string(text);
    request.caption = std::string(kTimeoutCaption);
    request.icon = MessageBoxIcon::Error;
    (void)App().Prompts().ShowMessageBox(request);
    // Also marks the connection down and tells the communication window's view that the link is
    // lost.
    LostLinkCleanUp();
    SetCommState(res::kBitmapStatusDisconnected);
}

void CMainFrame::LostLinkCleanUp()
{
    if (services_.connection != nullptr) {
        services_.connection->SetConnected(false);
    }
    // The communication window's view hears of the loss only when that document is open and its
    // first view has that kind.
    if (DocTemplate* commWindow = FindTemplate(kCommWindowTemplate);
        commWindow != nullptr && commWindow->GetDocument() != nullptr) {
        if (auto* link = dynamic_cast<CommWindowLink*>(commWindow->GetDocument()->FirstView())) {
            link->ConnectionLost();
        }
    }
}

void CMainFrame::ShowPalette(int templateId, bool show)
{
    if (DocTemplate* docTemplate = FindTemplate(templateId)) {
        if (auto* frame = dynamic_cast<PaletteFrame*>(docTemplate->Frame())) {
            frame->ShowPalette(show);
        }
    }
}

void CMainFrame::ActivateWindow(int kind)
{
    // Every toolbar and palette is hidden first, so only the chosen kind's ones show; toolbar
    // index 3 is never shown here.
    for (int index = 0; index < ToolBarCount(); ++index) {
        ShowToolBar(index, false);
    }
    ShowPalette(kNetTemplate, false);
    ShowPalette(kWebTemplate, false);
    ShowPalette(kTrendingTemplate, false);

    int templateId = 0;
    switch (static_cast<WindowKind>(kind)) {
    case WindowKind::CommWindow:
        ShowToolBar(0, true);
        templateId = kCommWindowTemplate;
        break;
    case WindowKind::ProgramDevelopment:
        ShowToolBar(1, true);
        ShowPalette(kNetTemplate, true);
        templateId = kNetTemplate;
        break;
    case WindowKind::Trending:
    case WindowKind::WebDesign: {
        const bool trending = static_cast<WindowKind>(kind) == WindowKind::Trending;
        const int id = trending ? kTrendingTemplate : kWebTemplate;
        DocTemplate* docTemplate = FindTemplate(id);
        // Returns with everything hidden when the trending or web window has no frame.
        if (docTemplate == nullptr || docTemplate->Frame() == nullptr) {
            return;
        }
        ShowToolBar(trending ? 2 : 4, true);
        ShowPalette(id, true);
        View* view = docTemplate->GetDocument() != nullptr ? docTemplate->GetDocument()->FirstView() : nullptr;
        if (displayControls_) {
            // The display controls move to the view now shown; a null view leaves them unattached.
            displayControls_->AttachTo(view);
        }
        if (trending && view != nullptr) {
            view->PostMessage(kTrendingActivatedMessage);
        }
        templateId = id;
        break;
    }
    // An unknown kind also returns with every toolbar and palette hidden.
    default: return;
    }

    DocTemplate* docTemplate = FindTemplate(templateId);
    if (docTemplate == nullptr || docTemplate->GetDocument() == nullptr) {
        return;
    }
    View* view = docTemplate->GetDocument()->FirstView();
    if (view == nullptr) {
        return;
    }
    // Only a view of that kind is refreshed, which in practice means the communication window.
    if (auto* link = dynamic_cast<CommWindowLink*>(view)) {
        link->Refresh();
    }
    if (static_cast<WindowKind>(kind) == WindowKind::WebDesign) {
        view->PostMessage(kWebActivatedMessage);
    }
    // The child frame is activated last, after its toolbars and palettes show.
    if (ChildFrame* frame = view->ParentFrame()) {
        ActivateChild(*frame);
    }
}

void CMainFrame::LeaveWebDesign()
{
    bool maximized = false;
    if (DocTemplate* web = FindTemplate(kWebTemplate)) {
        // The size is read before the document closes, since its frame is gone afterwards.
        maximized = web->Frame() != nullptr && web->Frame()->IsMaximized();
        (void)web->CloseDocument();
    }
    ActivateWindow(static_cast<int>(WindowKind::ProgramDevelopment));
    // The window that takes the closed one's place fills the frame as it did.
    if (DocTemplate* net = FindTemplate(kNetTemplate); maximized && net != nullptr && net->Frame() != nullptr) {
        net->Frame()->ShowMaximized();
    }
}

void CMainFrame::OnMove(Point oldTopLeft, Point newTopLeft)
{
    MdiFrame::OnMove(oldTopLeft, newTopLeft);
    // The splash is hidden and shown again so it follows the frame to its new place.
    if (splash_ && splash_->Showing()) {
        splash_->HideSplash();
        splash_->ShowOver(*this);
    }
}

void CMainFrame::OnDestroy()
{
    if (services_.settings != nullptr) {
        WindowPlacement placement = GetPlacement();
        // A frame closed while minimized is stored as maximized, so the next start never opens it
        // minimized.
        placement.maximized = placement.maximized || IsMaximized() || IsMinimized();
        (void)SaveWindowPlacement(*services_.settings, kProductKey, placement);
    }
    if (services_.valueCache != nullptr) {
        services_.valueCache->Disable();
    }
    // The binding stays until the frame goes (the library is never
    // unloaded): the disabled cache still names it.
    if (displayControls_) {
        displayControls_->DetachAllWindows();
    }
    if (splash_) {
        splash_->HideSplash();
    }
    // All three timers are stopped whether or not they were running.
    KillTimer(kTimerKeepAlive);
    KillTimer(kTimerProgress);
    KillTimer(kTimerLinkWatch);
    MdiFrame::OnDestroy();
}

}  // namespace corvane
