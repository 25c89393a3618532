#include "commwindow/DataCommands.h"

#include "commwindow/CommWindowCommandHost.h"
#include "commwindow/CommWindowServices.h"
#include "commwindow/CommandBoxes.h"
#include "download/CDownloadDlg.h"
#include "download/CQuvDataProcessingDialog.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "shell/StatusHelpers.h"

namespace corvane {

namespace {

// The download dialog's session list and erase requests may take long: the
// library's retry time is raised by this much while the dialog runs.
constexpr std::uint32_t kDownloadRetryAllowanceMs = 50000;

}  // namespace

void DataCommands::OnDownloadData()
{
    CommandBoxes& boxes = host_.Boxes();
    if (!boxes.MayRequest(kRequestListSessions, "Download Data"))
        return;
    if (downloadDialog_ != nullptr) {
        boxes.Show("Prior transfer not finished", "Download Data");
        return;
    }
    if (CxSetRetryTime((host_.MessageTimeout() + kDownloadRetryAllowanceMs) & 0x7FFFFFFF) != kCxOk) {
        boxes.Show("Unable to begin Data Download due to communication problem", "Data Download");
        return;
    }
    CommWindowServices& services = host_.CommandServices();
    {
        // The dialog's session list and erase replies come to the view.
        CDownloadDlg dialog(services.Downloads(), host_.CommandWindow().Handle(), nullptr);
        const DownloadDialogLinkScope attached = AttachDownloadDialog(dialog);
        downloadKind_ = 1;
        (void)dialog.DoModal();
    }
    // What the download left in the status bar ends with its dialog: the
    // message is emptied and the progress bar goes.
    SetStatusProgress(services.Status(), "", false);
    (void)CxSetRetryTime(host_.MessageTimeout() & 0xFFFF);
}

void DataCommands::OnConvertXidFile()
{
    CQuvDataProcessingDialog dialog(host_.CommandServices().Downloads(), &host_.CommandWindow());
    convertDialog_ = &dialog;
    (void)dialog.DoModal();
    convertDialog_ = nullptr;
}

void DataCommands::OpenLastDownloadFile() { host_.CommandServices().OpenLastDownloadFile(); }

void DataCommands::OnSessionListReply(const CReplyMessage& reply)
{
    if (downloadDialog_ == nullptr) {
        OnDownloadFinished();
        return;
    }
    // Non-zero: the next block of the list was asked for.
    if (downloadDialog_->ParseSessionList(reply) != 0)
        return;
    if (downloadDialog_->SessionLineCount() == 0)
        host_.Boxes().Show("There is no data to download", "Data Download");
    OnDownloadFinished();
}

void DataCommands::OnDownloadFinished()
{
    if (downloadDialog_ == nullptr) {
        SetStatusProgress(host_.CommandServices().Status(), "", false);
    } else {
        downloadDialog_->CancelIfNoSessions(false);
        downloadDialog_->SetBusy(false, "Session List Retrieved");
    }
    downloadKind_ = 0;
}

void DataCommands::OnErased()
{
    if (downloadDialog_ != nullptr)
        downloadDialog_->ClearErasePending();
}

void DataCommands::OnEraseFailed()
{
    if (downloadDialog_ != nullptr) {
        downloadDialog_->ClearErasePending();
        downloadDialog_->EndDownload(true);
    }
}

void DataCommands::OnAnyTimeout()
{
    // A session download under way keeps its controls: it ends on its own
    // watchdog, and a second run must not start beside it.
    if (downloadDialog_ != nullptr && !downloadDialog_->IsTransferring())
        downloadDialog_->SetBusy(false, "Data DL Timeout");
}

void DataCommands::OnSessionListTimeout()
{
    if (downloadDialog_ != nullptr)
        downloadDialog_->EndDownload(true);
}

}  // namespace corvane
