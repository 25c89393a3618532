/*
 * Shows live probe point values from the logger in a list, with a ProbePointPoll deciding which
 * request goes out next. The dialog sends only what poll_ returns (Send) and tells it whether each
 * send went out. It feeds every run-state, descriptor and value reply back into poll_, sends
 * whatever poll_ answers with, and rebuilds the list when poll_ reports refreshed values. A timer
 * offers poll_ a run-state step and a value step on each tick and flips the blink flag of the
 * warning icons. Pause/Start, Close and time-outs also act through poll_.
 */
#include "logger/CQuickProbesDialog.h"

#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/ProbeValueTexts.h"
#include "platform/Application.h"
#include "platform/BitmapCatalog.h"
#include "platform/ButtonControl.h"
#include "platform/Clock.h"
#include "platform/ImageList.h"
#include "platform/ListViewControl.h"
#include "platform/PictureControl.h"
#include "platform/PromptSink.h"
#include "res/RemoteProbeDialogs.h"
#include "res/RemoteProbeIds.h"
#include "res/ResourceIds.h"
#include "shell/StatusHelpers.h"

#include <cstdio>
#include <ctime>

namespace corvane {

namespace {

// The width and height of each image in the list's image list.
constexpr int kImageSize = 20;

// Column indices in insertion order; InsertColumn and SetItemText use the same numbers.
enum Column { kNameColumn, kValueColumn, kUnitsColumn, kTimeColumn };

}  // namespace

CQuickProbesDialog::CQuickProbesDialog(CConnectionDetails& connection, StatusSink& status, Window* parent)
    : CCommDialog(res::kProbeValuesDialog, connection, parent), status_(status), poll_(ProbeTimeText)
{
    On(Notification::Clicked, res::kIdcProbePauseStart, [this](NotifyEvent&) { OnPauseStart(); });
    On(Notification::Clicked, res::kIdcProbeClose, [this](NotifyEvent&) { OnClose(); });
}

CQuickProbesDialog::~CQuickProbesDialog() = default;

bool CQuickProbesDialog::OnInitDialog()
{
    // The base initialisation runs first, and its result is what the dialog returns.
    const bool result = CCommDialog::OnInitDialog();
    if (auto* list = GetControlAs<ListViewControl>(res::kIdcProbeList)) {
        ImageList images(kImageSize, kImageSize);
        images.Add(Application::Instance().Bitmaps().Get(res::kBitmapProbeList));
        list->SetImageList(images);
        list->InsertColumn(kNameColumn, "Probe Name", 225);
        list->InsertColumn(kValueColumn, "Value", 80);
        list->InsertColumn(kUnitsColumn, "Units", 80);
        list->InsertColumn(kTimeColumn, "Time of last reading", 150);
    }
    // One warning bitmap, as PNG bytes, serves as both the paused and the stopped icon.
    const std::string warning = Application::Instance().Bitmaps().Get(res::kBitmapWarning).PngBytes();
    for (const int id : {res::kIdcProbePausedIcon, res::kIdcProbeStoppedIcon}) {
        if (auto* icon = GetControlAs<PictureControl>(id))
            icon->SetImage(std::span(reinterpret_cast<const std::uint8_t*>(warning.data()), warning.size()));
    }
    // The timer drives all later polling; the first value step is offered at once rather than
    // after a tick.
    SetTimer(kTimerId, kTimerMs);
    Send(poll_.ValueStep());
    return result;
}

std::intptr_t CQuickProbesDialog::OnMessage(Message& message)
{
    // Only this dialog's timer is handled here; every other message goes to the base dialog.
    if (message.id == kTimerMessage && message.wParam == kTimerId) {
        OnTimer();
        return 0;
    }
    return CCommDialog::OnMessage(message);
}

void CQuickProbesDialog::Send(const std::optional<ProbePointPoll::Request>& request)
{
    // An empty request means poll_ has nothing to send right now.
    if (!request)
        return;
    int result = kCxOk;
    switch (request->type) {
    case kRequestGetRunState: result = CxGetRunState(Handle()); break;
    case kRequestRttId: result = CxRttId(Handle(), request->continuation); break;
    case kRequestRtGet: result = CxRtGet(Handle(), request->continuation); break;
    // Any other request type is dropped without poll_ being told.
    default: return;
    }
    // poll_ learns whether the library accepted the request, so it can track what is outstanding
    // or try again.
    if (result == kCxOk)
        poll_.Sent(*request);
    else
        poll_.Refused(*request);
}

void CQuickProbesDialog::OnTimer()
{
    Send(poll_.RunStateStep());
    // Both steps are offered on every tick; poll_ decides whether either turns into a request.
    Send(poll_.ValueStep());
    // The flag flips on each tick, so the warning icons show on every other tick.
    blinkOn_ = !blinkOn_;
    ShowNotes();
}

void CQuickProbesDialog::ShowNotes()
{
    const auto show = [this](int id, bool visible) {
        if (Control* control = GetControl(id))
            control->Show(visible);
    };
    // Stopped wins: while the logger is stopped, the Pause/Start button and the paused note are
    // hidden.
    const bool stopped = poll_.LoggerStopped();
    const bool paused = poll_.Paused();
    show(res::kIdcProbeStoppedNote, stopped);
    show(res::kIdcProbeStoppedIcon, stopped && blinkOn_);
    show(res::kIdcProbePauseStart, !stopped);
    show(res::kIdcProbePausedNote, !stopped && paused);
    show(res::kIdcProbePausedIcon, !stopped && paused && blinkOn_);
}

void CQuickProbesDialog::OnPauseStart()
{
    // Paused before the toggle means this press resumes, so the button then reads "Pause"; pressed
    // while running, it reads "Start".
    const bool resuming = poll_.Paused();
    // Sends each request the toggle returns, in order.
    for (const ProbePointPoll::Request& request : poll_.TogglePause())
        Send(request);
    if (Control* button = GetControl(res::kIdcProbePauseStart))
        button->SetText(resuming ? "Pause" : "Start");
    ShowNotes();
}

void CQuickProbesDialog::OnClose()
{
    // The timer stops before the probes are cleared, so no tick polls a closing dialog.
    KillTimer(kTimerId);
    poll_.ClearProbes();
    EndDialog(kIdCancel);
}

// Escape and the close box take the same path as the Close button.
void CQuickProbesDialog::OnCancel() { OnClose(); }

void CQuickProbesDialog::OnCommReply(std::unique_ptr<CReplyMessage> reply)
{
    const std::uint16_t type = reply->RequestType();
    // Replies to requests this dialog does not make are ignored.
    if (type != kRequestGetRunState && type != kRequestRttId && type != kRequestRtGet)
        return;
    if (reply->ErrorFlag()) {
        // A failed run-state or descriptor request gets the usual logger error; only a failed
        // value request stops value polling and gets its own box.
        if (type != kRequestRtGet) {
            ShowLoggerError(*reply);
            return;
        }
        poll_.StopValues();
        char head[64];
        // The code shows as four hex digits, for example 0x001F, ahead of the logger's own error
        // text.
        std::snprintf(head, sizeof head, "Error (0x%04X) encountered while processing request\n\n",
            static_cast<unsigned>(reply->Code()));
        MessageBoxRequest box;
        box.owner = Handle();
        box.text = head + reply->ShownErrorText();
        box.caption = "Probe Point Values";
        box.icon = MessageBoxIcon::Error;
        (void)Application::Instance().Prompts().ShowMessageBox(box);
        return;
    }
    if (type == kRequestGetRunState) {
        // A run-state reply needs two bytes, and either one being nonzero counts as running; a
        // shorter reply is ignored.
        if (reply->DataLength() >= 2)
            poll_.OnRunState((reply->Data()[0] | reply->Data()[1]) != 0);
        return;
    }
    if (type == kRequestRttId) {
        auto parsed = ParseProbeDescriptors(reply->Data());
        // A reply that does not parse as a descriptor list is dropped.
        if (const auto* part = std::get_if<ProbeDescriptorList>(&parsed))
            Send(poll_.OnDescriptors(*part));
        return;
    }
    auto parsed = ParseProbeValues(reply->Data());
    if (const auto* part = std::get_if<ProbeValueList>(&parsed)) {
        bool refreshed = false;
        // poll_ sets refreshed when the values changed what the list should show; only then is the
        // list rebuilt.
        Send(poll_.OnValues(*part, refreshed));
        if (refreshed)
            RefreshList();
    }
}

void CQuickProbesDialog::OnCommTimeout(std::uint16_t requestType)
{
    // After the status and the box, poll_ learns which request timed out, and the notes are
    // redrawn from its new state.
    SetStatusProgress(status_, "Timeout", false);
    ShowTimeoutBox();
    poll_.OnTimeout(requestType);
    ShowNotes();
}

void CQuickProbesDialog::RefreshList()
{
    auto* list = GetControlAs<ListViewControl>(res::kIdcProbeList);
    if (list == nullptr)
        return;
    // The row at the top stays there, so the view does not jump.
    const int top = list->GetTopIndex();
    // The list is rebuilt from poll_.Probes(), one row per probe, using the single image at index
    // 0.
    list->DeleteAllItems();
    int row = 0;
    for (const CQuickProbeInfo& probe : poll_.Probes()) {
        list->InsertItem(row, probe.ProbeName, 0);
        list->SetItemText(row, kValueColumn, probe.ValueText);
        list->SetItemText(row, kUnitsColumn, probe.Units);
        list->SetItemText(row, kTimeColumn, probe.TimeText);
        ++row;
    }
    // The poll time is the application clock in local time; when conversion fails,
    // kUnknownTimeText is shown.
    const std::time_t now = static_cast<std::time_t>(Application::Instance().GetClock().CalendarSeconds());
    std::tm local{};
    if (Control* poll = GetControl(res::kIdcProbePollTime))
        poll->SetText(localtime_r(&now, &local) != nullptr ? PollTimeText(local) : std::string(kUnknownTimeText));
    if (row > 0) {
        // Scrolling to the last row and then to the saved top restores the view: a top of 5 in 20
        // rows stays at 5, and in a list cut to 3 rows it falls back to 0.
        list->EnsureVisible(row - 1);
        list->EnsureVisible(top < row ? top : 0);
    }
}

}  // namespace corvane
