/*
 * Downloads one logging session from the logger in two passes over the same raw file in the
 * working folder, then converts it with a filter. First the session's head (its point definitions)
 * is fetched and listed, so the user can pick points and a start and stop time. Then "Get log
 * data..." fetches the whole session, each block checked by blocks_ and guarded by a watchdog, and
 * OnDownloadEnd converts the raw file into entry_.outputPath, keeping only the chosen points and
 * time window. phase_ says which pass the logger's replies belong to: each reply handler ignores
 * replies of any other phase, and StopRun tells the logger to stop only while a pass is under way.
 * The chosen window and point ids are written back into the caller's SessionEntry.
 */
#include "download/CFilterDownloadDialog.h"

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "base/ProgressRange.h"
#include "data/ConvertLoggedDataFile.h"
#include "download/DownloadBlockCheck.h"
#include "download/DownloadBox.h"
#include "download/DownloadServices.h"
#include "download/FilterTimeWindow.h"
#include "download/SessionEntry.h"
#include "download/SessionHeadPoints.h"
#include "download/WrittenFilesText.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "halvix/protocol/SessionTransferLayout.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/Clock.h"
#include "platform/DateTimeControl.h"
#include "platform/ListBoxControl.h"
#include "platform/PromptSink.h"
#include "res/FilterDownloadDialog.h"
#include "res/ResourceIds.h"
#include "shell/ErrorBoxes.h"
#include "shell/StatusHelpers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>

namespace corvane {
namespace {

// The head arrives in blocks of this size; a shorter one is its last.
constexpr std::uint32_t kHeadBlockSize = 1024;
// The status shows the count received each time it passes a multiple of this.
constexpr std::uint32_t kProgressStep = 10240;
// The status bar runs from 0 to this value, so ProgressShare gets a percent out of it.
constexpr int kProgressMax = 100;
// The head of a session is a unit header and a few hundred definitions at most.
constexpr std::size_t kMaxHeadBytes = std::size_t{1} << 20;
// A stop time whose masked value equals this is drawn as the "stop unknown" notice, with the stop
// pickers hidden.
constexpr std::uint32_t kStopUnknown = 0x7FFFFFFF;
constexpr std::uint32_t kTimeMask = 0x7FFFFFFF;
// Pixels from the line's left edge: id, then name, then units.
constexpr std::array kTabStops = {40, 220};

// Caption of the boxes shown by this dialog, apart from the "Nothing selected" box.
constexpr std::string_view kCaption = "Data Download";

// The controls of one end of the window.
struct EndControls {
    int date;
    int time;
    int am;
    int pm;
};
// One instance for each end of the time window, so handlers can be written once and given an end's
// time picker id.
constexpr EndControls kStart{
    res::kIdcFilterStartDate, res::kIdcFilterStartTime, res::kIdcFilterStartAm, res::kIdcFilterStartPm};
constexpr EndControls kStop{
    res::kIdcFilterStopDate, res::kIdcFilterStopTime, res::kIdcFilterStopAm, res::kIdcFilterStopPm};

// Any id other than the start's time picker maps to the stop end.
const EndControls& EndOf(int timeId) { return timeId == kStart.time ? kStart : kStop; }

}  // namespace

// Each end's AM and PM radios move its time picker into that half of the day, and each change of a
// time picker updates the radios to match it.
CFilterDownloadDialog::CFilterDownloadDialog(DownloadServices& services, SessionEntry& entry, Window* parent)
    : Dialog(res::kFilterDownloadDialog, parent), services_(services), entry_(entry)
{
    On(Notification::Clicked, res::kIdcFilterGetLogData, [this](NotifyEvent&) { OnGetLogData(); });
    On(Notification::Clicked, res::kIdcFilterSelectAll, [this](NotifyEvent&) { SelectAll(true); });
    On(Notification::Clicked, res::kIdcFilterDeselectAll, [this](NotifyEvent&) { SelectAll(false); });
    On(Notification::Clicked, res::kIdcFilterResetTimeRange, [this](NotifyEvent&) { OnResetTimeRange(); });
    for (const EndControls& end : {kStart, kStop}) {
        On(Notification::Clicked, end.am, [this, end](NotifyEvent&) { OnHalfOfDay(end.time, false); });
        On(Notification::Clicked, end.pm, [this, end](NotifyEvent&) { OnHalfOfDay(end.time, true); });
        On(Notification::Changed, end.time, [this, end](NotifyEvent&) { ShowHalfOfDay(end.time); });
    }
}

CFilterDownloadDialog::~CFilterDownloadDialog() = default;

bool CFilterDownloadDialog::OnInitDialog()
{
    Dialog::OnInitDialog();
    // snprintf cuts a long session name so that the title fits in 128 bytes.
    char title[128];
    // The logger names its sessions in Windows-1252.
    std::snprintf(title, sizeof title, "Filtered Download of %s Data", Cp1252ToUtf8(entry_.name).c_str());
    SetCaption(title);
    // Both radios are cleared here; OnResetTimeRange below checks the one that matches each
    // picker.
    for (const EndControls& end : {kStart, kStop}) {
        GetControlAs<ButtonControl>(end.am)->SetCheck(0);
        GetControlAs<ButtonControl>(end.pm)->SetCheck(0);
    }
    auto* list = GetControlAs<ListBoxControl>(res::kIdcFilterPointList);
    list->SetTabStops(kTabStops);
    list->ResetContent();
    rawPath_ = services_.WorkingFolder() / kRawFileName;
    // The head is requested at once; "Get log data..." stays disabled until the whole head has
    // arrived and been listed.
    if (StartPhase(Phase::Head))
        GetControl(res::kIdcFilterGetLogData)->Enable(false);
    OnResetTimeRange();
    return true;
}

std::intptr_t CFilterDownloadDialog::OnMessage(Message& message)
{
    if (message.id == kReplyMessage) {
        // The reply is dropped with its payload once the dialog is closed.
        const auto reply = message.TakePayload<CReplyMessage>();
        if (reply && IsOpen())
            OnCommReply(*reply);
        return 0;
    }
    // The head pass has no watchdog, and the data pass has its own timer, so this message is
    // ignored.
    if (message.id == kTimeoutMessage)
        return 0;  // the watchdog watches the data phase
    if (message.id == kDownloadEndMessage) {
        if (IsOpen())
            OnDownloadEnd();
        return 0;
    }
    // The watchdog fires only if no data block restarted it within kWatchdogMs.
    if (message.id == kTimerMessage && message.wParam == kWatchdogTimer) {
        OnWatchdog();
        return 0;
    }
    return Dialog::OnMessage(message);
}

// Sets both ends from entry_; the stop notices and stop controls are reset first so that only the
// case that applies stays shown.
void CFilterDownloadDialog::OnResetTimeRange()
{
    auto* stillLogging = GetControl(res::kIdcFilterStillLoggingNotice);
    auto* stopUnknown = GetControl(res::kIdcFilterStopUnknownNotice);
    stillLogging->Show(false);
    stopUnknown->Show(false);
    for (const int id : {kStop.date, kStop.time, kStop.am, kStop.pm})
        GetControl(id)->Show(true);

    // Only the masked bits of entry_.stop count as the time; a masked value of 0 or kStopUnknown
    // is handled as a special case.
    std::uint32_t stop = entry_.stop & kTimeMask;
    if (stop == 0) {
        // Still logging: the window ends now.
        stop = static_cast<std::uint32_t>(Application::Instance().GetClock().CalendarSeconds()) & kTimeMask;
        // The current time is stored into entry_.stop, so the later filter sees the same end that
        // the pickers show.
        entry_.stop = stop;
        stillLogging->Show(true);
    } else if (stop == kStopUnknown) {
        stopUnknown->Show(true);
        for (const int id : {kStop.date, kStop.time, kStop.am, kStop.pm})
            GetControl(id)->Show(false);
    }
    const std::uint32_t start = entry_.start & kTimeMask;
    // The stop pickers are still set when the stop is unknown, even though they are hidden.
    for (const auto& [end, seconds] : {std::pair{kStart, start}, std::pair{kStop, stop}}) {
        GetControlAs<DateTimeControl>(end.date)->SetTimeSeconds(seconds);
        GetControlAs<DateTimeControl>(end.time)->SetTimeSeconds(seconds);
        ShowHalfOfDay(end.time);
    }
}

// Checks whichever of AM and PM matches the picker's current time, so the radios always agree with
// it.
void CFilterDownloadDialog::ShowHalfOfDay(int timeId)
{
    const EndControls& end = EndOf(timeId);
    const bool afternoon = IsAfternoonTime(GetControlAs<DateTimeControl>(end.time)->GetTime());
    GetControlAs<ButtonControl>(end.am)->SetCheck(afternoon ? 0 : 1);
    GetControlAs<ButtonControl>(end.pm)->SetCheck(afternoon ? 1 : 0);
}

void CFilterDownloadDialog::OnHalfOfDay(int timeId, bool afternoon)
{
    auto* time = GetControlAs<DateTimeControl>(timeId);
    // TimeInHalfOfDay gives the picker's time moved into the chosen half of the day.
    time->SetTime(TimeInHalfOfDay(time->GetTime(), afternoon));
}

bool CFilterDownloadDialog::CreateRawFile()
{
    // The previous stream is destroyed before OpenRawFile runs, so two streams are never open on
    // the same path at once.
    raw_.reset();
    raw_ = services_.OpenRawFile(rawPath_);
    // Restarts the flush count, so the first flush comes after the first kRawFlushBlocks blocks of
    // this pass.
    rawBlocks_ = 0;
    return raw_ != nullptr;
}

bool CFilterDownloadDialog::WriteRaw(std::span<const std::uint8_t> bytes)
{
    // Checked after every block and flushed every kRawFlushBlocks blocks and
    // at the end, so a full disk ends the run at most that many blocks after
    // the block that did not fit, never as a short file converted as if it
    // were whole.
    if (!raw_)
        return false;
    raw_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Counts blocks written since the file was opened; for example, the 32nd, 64th, and so on
    // trigger a flush.
    if (++rawBlocks_ % kRawFlushBlocks == 0)
        raw_->flush();
    // The stream's state reports an earlier failed write or flush as well as this write.
    return static_cast<bool>(*raw_);
}

bool CFilterDownloadDialog::CloseRaw()
{
    if (!raw_)
        return false;
    raw_->flush();
    // Checked after the final flush, so a failure while emptying the buffer also counts.
    const bool written = static_cast<bool>(*raw_);
    raw_.reset();
    return written;
}

bool CFilterDownloadDialog::StartPhase(Phase phase)
{
    // Each pass starts a fresh raw file at rawPath_; the data pass reopens the path that held the
    // head.
    if (!CreateRawFile()) {
        ShowDownloadBox(Handle(), "Download bin file could not be opened,", kCaption, MessageBoxIcon::Warning);
        return false;
    }
    blocks_.Reset();
    // Head mode asks only for the head; whole mode asks for the entire session.
    const std::uint16_t mode = phase == Phase::Head ? kSdlModeHead : kSdlModeWhole;
    if (CxSdlStart(Handle(), mode, entry_.name) != kCxOk) {
        // Without a started transfer there is nothing to write, so the file is dropped; phase_
        // keeps its old value.
        raw_.reset();
        SetStatusMessage(services_.Status(), "Data Download Error");
        ShowDownloadBox(
            Handle(), "Unable to begin Data Download due to communication problem", kCaption, MessageBoxIcon::Warning);
        return false;
    }
    // Set only after the request went out, so replies are accepted only for a started pass.
    phase_ = phase;
    if (phase == Phase::Data)
        RestartWatchdog();
    return true;
}

void CFilterDownloadDialog::RestartWatchdog()
{
    // The old timer is killed before it is set again, so the 5-second wait starts over from now.
    KillTimer(kWatchdogTimer);
    SetTimer(kWatchdogTimer, kWatchdogMs);
}

// Safe to call more than once: the logger is sent CxSdlError only while a pass is under way, and
// each call leaves phase_ Idle.
void CFilterDownloadDialog::StopRun(std::uint32_t offset)
{
    KillTimer(kWatchdogTimer);
    if (phase_ != Phase::Idle)
        CxSdlError(Handle(), blocks_.Total(), offset);
    phase_ = Phase::Idle;
    raw_.reset();
}

// The order matters: the transfer is stopped and the logger told before the box blocks, and the
// dialog ends only after the user has seen the message.
void CFilterDownloadDialog::AbortRun(std::string_view text, std::uint32_t offset)
{
    StopRun(offset);
    SetStatusMessage(services_.Status(), "Data Download Error");
    ShowDownloadBox(Handle(), text, kCaption, MessageBoxIcon::Error);
    EndDialog(kIdCancel);
}

void CFilterDownloadDialog::OnCommReply(const CReplyMessage& reply)
{
    if (phase_ == Phase::Idle)
        return;  // a late reply to a run that has ended
    // StopRun passes the running total, so the logger learns how far the transfer got.
    if (reply.ErrorFlag()) {
        // The logger refused or broke off: its own error, then the dialog ends.
        StopRun(blocks_.Total());
        SetStatusMessage(services_.Status(), "Data Download Error");
        ShowReplyError(Handle(), reply);
        EndDialog(kIdCancel);
        return;
    }
    switch (reply.RequestType()) {
    case kReplySdlStarted: break;
    case kReplySdlStream: OnHeadBlock(reply); break;
    case kReplySdlData: OnDataBlock(reply); break;
    // A reply of any other type ends the run as an error.
    default: AbortRun("Invalid message type in filterdownloaddialog", blocks_.Total()); break;
    }
}

void CFilterDownloadDialog::OnHeadBlock(const CReplyMessage& reply)
{
    if (phase_ != Phase::Head)
        return;  // head blocks answer only the opening request
    const auto data = reply.Data();
    if (!WriteRaw(data)) {
        AbortRun(kWriteFailedText, blocks_.Total());
        return;
    }
    // A block shorter than 1024 bytes ends the head. For example, a 2500-byte head arrives as
    // 1024, 1024 and 452 bytes, and the third block ends it; an empty block also counts.
    if (data.size() < kHeadBlockSize) {
        // The logger has sent the whole head; only the file can still fail.
        phase_ = Phase::Idle;
        if (!CloseRaw()) {
            AbortRun(kWriteFailedText, blocks_.Total());
            return;
        }
        LoadSessionFile();
        GetControl(res::kIdcFilterGetLogData)->Enable(true);
    }
}

void CFilterDownloadDialog::OnDataBlock(const CReplyMessage& reply)
{
    if (phase_ != Phase::Data)
        return;  // data blocks answer only "Get log data..."
    // The total before this block lets the code tell when the status passes the next
    // kProgressStep.
    const std::uint32_t before = blocks_.Total();
    const DownloadBlockCheck::Result block = blocks_.Check(reply.Data());
    if (block.outcome == DownloadBlockCheck::Outcome::End) {
        KillTimer(kWatchdogTimer);
        // As with the head, the phase ends before CloseRaw so that the logger is not sent an error
        // after its last block.
        phase_ = Phase::Idle;
        if (!CloseRaw()) {
            // The logger has sent everything; only the file fell short.
            AbortRun(kWriteFailedText, blocks_.Total());
            return;
        }
        // The conversion runs later, from the message queue, outside this reply handler; OnMessage
        // runs it only if the dialog is still open.
        PostMessage(kDownloadEndMessage);
        return;
    }
    if (block.outcome == DownloadBlockCheck::Outcome::SequenceError) {
        // The logger is told the offset at which the sequence broke.
        AbortRun(kSequenceErrorText, block.offset);
        return;
    }
    if (!WriteRaw(block.bytes)) {
        AbortRun(kWriteFailedText, block.offset);
        return;
    }
    // Only a block that was checked and written resets the watchdog.
    RestartWatchdog();
    const std::uint32_t total = blocks_.Total();
    // For example, before 9216 and total 10240 give 0 and 1, so the status shows "10 KBytes
    // received"; further blocks within the same 10240 bytes change nothing.
    if (total / kProgressStep != before / kProgressStep) {
        char text[64];
        std::snprintf(text, sizeof text, "%u KBytes received", total / 1024);
        SetStatusMessage(services_.Status(), text);
        // The bar is skipped when entry_.size is 0.
        if (entry_.size != 0)
            ShowProgress(services_.Status(), ProgressShare(total, entry_.size, kProgressMax));
    }
}

void CFilterDownloadDialog::OnWatchdog()
{
    KillTimer(kWatchdogTimer);
    // A timer left over from another phase only ends the timer.
    if (phase_ == Phase::Data)
        AbortRun(kTimeoutText, blocks_.Total());
}

void CFilterDownloadDialog::LoadSessionFile()
{
    // Reads at most kMaxHeadBytes of the head that was just written.
    const FileContents file = ReadWholeFile(rawPath_, kMaxHeadBytes);
    if (file.error) {
        ShowDownloadBox(Handle(), "Can't open session data file", kCaption, MessageBoxIcon::Warning);
        return;
    }
    const SessionHeadPointsResult head = SessionHeadPoints(file.bytes);
    // A head cut inside a point definition still lists the points before it.
    if (head.error && head.points.empty()) {
        ShowDownloadBox(Handle(), "Invalid session data file", kCaption, MessageBoxIcon::Warning);
        return;
    }
    auto* list = GetControlAs<ListBoxControl>(res::kIdcFilterPointList);
    list->ResetContent();
    for (const HeadPoint& point : head.points) {
        char line[128];
        // Each line is "id, name, units" separated by tabs, aligned by kTabStops and cut to 128
        // bytes; the item data keeps the id for BuildSelection.
        std::snprintf(line, sizeof line, "%d\t%s\t%s", point.id, point.name.c_str(), point.units.c_str());
        const int index = list->AddString(line);
        list->SetItemData(index, point.id);
    }
    // An index of -1 applies to every line, so all points start selected.
    list->SetSel(-1, true);
}

void CFilterDownloadDialog::SelectAll(bool select)
{
    GetControlAs<ListBoxControl>(res::kIdcFilterPointList)->SetSel(-1, select);
}

void CFilterDownloadDialog::OnGetLogData()
{
    // A raw copy would ignore the filter, so only the text types are taken.
    const std::optional<OutputType> type = OutputTypeFromPath(entry_.outputPath);
    // An unknown extension gets its own message. For example, "out.dat" gives extension ".dat",
    // substr(1, 32) gives "dat", and the box reads Unknown output file type "dat.".
    if (!type || *type == OutputType::Xid) {
        std::string text(kRawTypeRefusedText);
        if (!type) {
            char unknown[128];
            const std::string extension = entry_.outputPath.extension().string();
            std::snprintf(unknown, sizeof unknown, "Unknown output file type \"%s.\"",
                extension.empty() ? "" : extension.substr(1, 32).c_str());
            text = unknown;
        }
        ShowDownloadBox(Handle(), text, kCaption, MessageBoxIcon::Error);
        return;
    }
    auto& status = services_.Status();
    ShowProgress(status, 0);
    SetProgressRange(status, kProgressMax);
    ShowProgress(status, 0);
    // The button stays disabled for the data pass only if the request went out.
    if (StartPhase(Phase::Data))
        GetControl(res::kIdcFilterGetLogData)->Enable(false);
}

void CFilterDownloadDialog::OnDownloadEnd()
{
    auto& status = services_.Status();
    // Reads the pickers and the selected points into entry_ before the request takes entry_.start,
    // entry_.stop and entry_.pointIds.
    BuildSelection();

    FileConvertRequest request;
    request.input = rawPath_;
    request.output = entry_.outputPath;
    request.timeColumns = services_.TimeColumnChoice();
    request.sessionStart = entry_.start;
    request.filter = ConvertFilter{entry_.pointIds, entry_.start, entry_.stop};
    request.deleteInputAfterSuccess = services_.ShouldDeleteRawData();
    // status is captured by reference; the lambda is used while ConvertLoggedDataFile runs here.
    request.progress = [&status](int percent) { ShowProgress(status, percent); };
    const ConvertResult result = ConvertLoggedDataFile(request);
    if (!result.ok) {
        // The raw download stays for another try.
        SetStatusMessage(status, "Data Download Error");
        ShowDownloadBox(Handle(), result.message, kCaption, MessageBoxIcon::Error);
        EndDialog(kIdCancel);
        return;
    }
    // Complete once the converted file is in place, which only then becomes
    // the last downloaded file; the box stays until the user closes it.
    SetStatusMessage(status, "Download complete");
    services_.NoteDownloadFile(entry_.outputPath.string());
    const std::filesystem::path written[] = {entry_.outputPath};
    // A window without a row still gives the header block; the words say
    // that no row came with it.
    std::span<const std::filesystem::path> withoutRows;
    if (result.WroteNoRow())
        withoutRows = written;
    ShowDownloadBox(Handle(), WrittenFilesText("Data Download Complete", written, withoutRows), kCaption,
        MessageBoxIcon::Information);
    EndDialog(kIdOk);
}

void CFilterDownloadDialog::BuildSelection()
{
    // Index 0 is the start end and index 1 the stop end, the order WindowFromPickers takes them.
    PickedMoment ends[2];
    for (int i = 0; i < 2; ++i) {
        const EndControls& end = i == 0 ? kStart : kStop;
        ends[i].date = GetControlAs<DateTimeControl>(end.date)->GetTime();
        ends[i].time = GetControlAs<DateTimeControl>(end.time)->GetTime();
        // If neither radio is checked, the end keeps afternoon at its PickedMoment default.
        if (GetControlAs<ButtonControl>(end.pm)->GetCheck() != 0)
            ends[i].afternoon = true;
        else if (GetControlAs<ButtonControl>(end.am)->GetCheck() != 0)
            ends[i].afternoon = false;
    }
    const TimeWindow window = WindowFromPickers(ends[0], ends[1]);
    // The window replaces entry_'s start and stop times, and the entry is marked as filtered.
    entry_.start = window.start;
    entry_.stop = window.stop;
    entry_.filtered = true;
    entry_.pointIds.clear();
    // The list holds at most kMaxHeadPoints lines, well within the logger's 1024 ids.
    const auto* list = GetControlAs<ListBoxControl>(res::kIdcFilterPointList);
    for (const int index : list->GetSelItems())
        entry_.pointIds.push_back(static_cast<std::int16_t>(list->GetItemData(index)));
    if (entry_.pointIds.empty())
        ShowDownloadBox(Handle(), "Nothing selected", "Download Data", MessageBoxIcon::Information);
}

void CFilterDownloadDialog::OnCancel()
{
    // Cancelling in the middle of a pass tells the logger to stop; when idle, it only kills the
    // watchdog and drops the raw file.
    StopRun(blocks_.Total());
    SetStatusMessage(services_.Status(), "Data Download Cancelled");
    Dialog::OnCancel();
}

}  // namespace corvane
