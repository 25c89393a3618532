/*
 * Downloads the logger's diagnostic log into a temporary raw file, or lets the user pick a saved
 * log, and then hands the file to the log viewer. OnDownload opens the raw file and requests
 * offset 0. Each reply to OnCommReply is appended, and while a reply fills a whole block the next
 * offset is requested, so the chain is driven by the replies. A short reply finishes in
 * CompleteDownload. An error reply, a write failure, a timeout or destruction of the dialog goes
 * through AbandonDownload instead, which deletes the raw file. downloading_ blocks a second
 * download and stray replies.
 */
#include "logger/CDiagnosticFilesDialog.h"

#include "comms/CConnectionDetails.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/DiagnosticLogLayout.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CDiagnosticLogViewer.h"
#include "logger/DiagnosticLogServices.h"
#include "platform/Application.h"
#include "platform/ProgressControl.h"
#include "platform/PromptSink.h"
#include "res/DiagnosticLogDialogs.h"
#include "res/DiagnosticLogIds.h"
#include "shell/StatusHelpers.h"

#include <string>
#include <system_error>

namespace corvane {

CDiagnosticFilesDialog::CDiagnosticFilesDialog(
    CConnectionDetails& connection, DiagnosticLogServices& services, Window* parent)
    : CCommDialog(res::kDiagnosticFilesDialog, connection, parent), services_(services)
{
    On(Notification::Clicked, res::kIdcDiagnosticDownload, [this](NotifyEvent&) { OnDownload(); });
    On(Notification::Clicked, res::kIdcDiagnosticViewSaved, [this](NotifyEvent&) { OnViewSaved(); });
    On(Notification::Clicked, kIdHelp,
        [this](NotifyEvent&) { Application::Instance().Prompts().ShowHelp(Handle(), kHelpTopic); });
}

CDiagnosticFilesDialog::~CDiagnosticFilesDialog()
{
    // A download left running when the dialog goes keeps no half raw file.
    if (downloading_)
        AbandonDownload({});
}

bool CDiagnosticFilesDialog::OnInitDialog()
{
    CCommDialog::OnInitDialog();
    if (Control* help = GetControl(kIdHelp))
        help->Show(true);
    ShowProgress(false);
    // Offline, only viewing a saved file remains possible.
    if (!Connection().IsConnected()) {
        if (Control* download = GetControl(res::kIdcDiagnosticDownload))
            download->Enable(false);
    }
    return true;
}

void CDiagnosticFilesDialog::SetStatus(std::string_view text)
{
    if (Control* status = GetControl(res::kIdcDiagnosticFilesStatus))
        status->SetText(text);
}

void CDiagnosticFilesDialog::ShowProgress(bool show)
{
    if (Control* progress = GetControl(res::kIdcDiagnosticFilesProgress))
        progress->Show(show);
}

void CDiagnosticFilesDialog::OnDownload()
{
    if (downloading_)
        return;
    FileDialogRequest request;
    request.owner = Handle();
    request.open = false;
    request.fileName = services_.MakeDiagnosticLogFilePath("*.dlf");
    request.defaultExtension = "dlf";
    request.overwritePrompt = true;
    request.filter = "Diagnostic Log Files (*.DLF)|*.DLF||";
    const std::optional<FileDialogResult> chosen = Application::Instance().Prompts().ShowFileDialog(request);
    if (!chosen || chosen->paths.empty()) {
        SetStatus({});
        return;
    }
    // For example, choosing "log.dlf" downloads into "log.dlf~".
    rawFilePath_ = chosen->paths.front() + "~";
    // The folder is remembered even when opening the raw file then fails.
    services_.SetDiagnosticLogFileFolder(chosen->paths.front());
    try {
        // Truncating discards any raw file left by an earlier attempt under the same name.
        rawFile_ = std::make_unique<std::ofstream>(rawFilePath_, std::ios::binary | std::ios::trunc);
    } catch (...) {
        rawFile_.reset();
        SetStatus("Exception while opening file");
        return;
    }
    if (!*rawFile_) {
        rawFile_.reset();
        SetStatus("Problem opening file");
        return;
    }
    SetStatus("Downloading Diagnostic Log File from Logger\n\nPlease Wait...");
    // Set before the first request so that its reply passes the check in OnCommReply.
    downloading_ = true;
    if (auto* progress = GetControlAs<ProgressControl>(res::kIdcDiagnosticFilesProgress)) {
        // The bar spans 0 to 0x100000 bytes, and a larger log just keeps it full.
        progress->SetRange(0, static_cast<int>(kProgressUpper));
        progress->SetPos(0);
    }
    ShowProgress(true);
    // Also the offset of the next request, since each reply advances it by the bytes written.
    bytesReceived_ = 0;
    // A nonzero return is taken as a failed request, and nothing will reply to it.
    if (CxDbFGet(Handle(), 0) != 0)
        AbandonDownload("Problem Querying Logger\nUnable to continue...");
}

void CDiagnosticFilesDialog::AbandonDownload(std::string_view status)
{
    // Destroying the stream closes it before the file is removed, and the error_code overload
    // keeps a failed removal from throwing.
    rawFile_.reset();
    std::error_code ignored;
    if (!rawFilePath_.empty())
        std::filesystem::remove(rawFilePath_, ignored);
    downloading_ = false;
    ShowProgress(false);
    // An empty status, as the destructor passes, leaves the status text as it was.
    if (!status.empty())
        SetStatus(status);
}

void CDiagnosticFilesDialog::OnCommReply(std::unique_ptr<CReplyMessage> reply)
{
    // Replies to other requests, and any that arrive after an abandon, are ignored.
    if (reply->RequestType() != kRequestDbFGet || !downloading_)
        return;
    if (reply->ErrorFlag()) {
        AbandonDownload(reply->ShownErrorText());
        return;
    }
    // An empty reply is the end of the log, also after a log whose size is
    // a multiple of the block size.
    const std::span<const std::uint8_t> data = reply->Data();
    if (!data.empty()) {
        rawFile_->write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!*rawFile_) {
            AbandonDownload("Problem downloading data");
            return;
        }
        bytesReceived_ += static_cast<std::uint32_t>(data.size());
    }
    // A full block means more may follow; with 1024-byte blocks, a 2500-byte log arrives as 1024,
    // 1024 and 452, and the 452-byte reply ends it.
    if (data.size() >= kDiagnosticLogBlockSize) {
        if (auto* progress = GetControlAs<ProgressControl>(res::kIdcDiagnosticFilesProgress))
            progress->SetPos(static_cast<int>(std::min<std::uint32_t>(bytesReceived_, kProgressUpper)));
        if (CxDbFGet(Handle(), bytesReceived_) != 0)
            AbandonDownload("Problem downloading data");
        return;
    }
    CompleteDownload();
}

void CDiagnosticFilesDialog::CompleteDownload()
{
    // Closing flushes buffered data, so a failure seen after it means the raw file is incomplete;
    // AbandonDownload then deletes it.
    rawFile_->close();
    const bool written = !rawFile_->fail();
    rawFile_.reset();
    downloading_ = false;
    ShowProgress(false);
    if (!written) {
        AbandonDownload("Problem downloading data");
        return;
    }
    SetStatus("Download complete...");
    // The viewer gets false here and true for a saved file, and this dialog ends once the viewer
    // closes.
    RunViewer(rawFilePath_, false);
}

void CDiagnosticFilesDialog::OnCommTimeout(std::uint16_t /*requestType*/)
{
    // The status bar shows the timeout whether or not a download was running.
    SetStatusText(services_.Status(), "Timeout");
    if (downloading_)
        AbandonDownload("Timeout");
    ShowTimeoutBox();
}

void CDiagnosticFilesDialog::OnViewSaved()
{
    FileDialogRequest request;
    request.owner = Handle();
    request.open = true;
    request.fileName = services_.MakeDiagnosticLogFilePath("*.dlf");
    request.defaultExtension = "dlf";
    request.fileMustExist = true;
    request.filter = "Diagnostic Log Files (*.dlf)|*.dlf||";
    const std::optional<FileDialogResult> chosen = Application::Instance().Prompts().ShowFileDialog(request);
    if (!chosen || chosen->paths.empty())
        return;
    // The folder is remembered even when the file is then refused.
    services_.SetDiagnosticLogFileFolder(chosen->paths.front());
    // A file that cannot be listed is refused here, without an empty
    // viewer; this dialog stays open for another choice.
    if (const std::string refusal = CDiagnosticLogViewer::SavedFileRefusal(chosen->paths.front()); !refusal.empty()) {
        MessageBoxRequest box;
        box.owner = Handle();
        box.text = refusal;
        box.caption = "File open problem";
        box.icon = MessageBoxIcon::Warning;
        (void)Application::Instance().Prompts().ShowMessageBox(box);
        return;
    }
    RunViewer(chosen->paths.front(), true);
}

void CDiagnosticFilesDialog::RunViewer(const std::filesystem::path& path, bool displayMode)
{
    // The viewer runs modally over this dialog, which then ends with Cancel however the viewer was
    // closed.
    CDiagnosticLogViewer viewer(this);
    viewer.FilePath = path;
    viewer.DisplayMode = displayMode;
    viewer.DoModal();
    EndDialog(kIdCancel);
}

}  // namespace corvane
