/*
 * Runs the raw-file conversion dialog. OnInitDialog puts the saved time-column choice into the
 * radio buttons, asks for a raw file, and ends the dialog with Cancel when none is chosen or
 * CheckRawLoggedDataFile refuses it. "Continue" reads the checked radio and stores it back in the
 * services. Convert then asks for an output path, plans the conversion, runs ConvertLoggedDataFile
 * with progress sent to the status sink, and reports the outcome in a box. After Continue the
 * dialog ends with OK whatever Convert returned.
 */
#include "download/CQuvDataProcessingDialog.h"

#include "data/ConvertLoggedDataFile.h"
#include "download/DownloadBox.h"
#include "download/DownloadServices.h"
#include "download/WrittenFilesText.h"
#include "download/XidConversionPlan.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/PromptSink.h"
#include "res/TimeFormatDialog.h"
#include "res/TimeFormatIds.h"
#include "shell/StatusHelpers.h"

#include <array>
#include <span>
#include <string>

namespace corvane {
namespace {

// The index of each radio is the TimeColumns value it stands for: OnInitDialog checks radio i for
// value i, and CheckedTimeColumns casts the index back.
constexpr std::array kTimeRadios = {res::kIdcTimeFormatLocal, res::kIdcTimeFormatUtc, res::kIdcTimeFormatBoth};
constexpr std::string_view kRawFilter = "Raw Data Files (*.xid)|*.xid||";
constexpr std::string_view kTextFilter
    = "Comma separated (*.csv)|*.csv|Tab separated (*.tsv)|*.tsv|Space justified (*.txt)|*.txt||";
// The converter reports percent, so the status range is set to 100 and each callback value goes
// straight to the bar.
constexpr int kProgressMax = 100;

}  // namespace

CQuvDataProcessingDialog::CQuvDataProcessingDialog(DownloadServices& services, Window* parent)
    : Dialog(res::kTimeFormatDialog, parent), services_(services)
{
    On(Notification::Clicked, res::kIdcTimeFormatContinue, [this](NotifyEvent&) { OnContinue(); });
    On(Notification::Clicked, kIdHelp,
        [this](NotifyEvent&) { Application::Instance().Prompts().ShowHelp(Handle(), kHelpTopic); });
}

bool CQuvDataProcessingDialog::OnInitDialog()
{
    Dialog::OnInitDialog();
    timeColumns_ = services_.TimeColumnChoice();
    // A saved choice whose value is 3 or more checks no radio; CheckedTimeColumns then falls back
    // to timeColumns_.
    const auto choice = static_cast<std::size_t>(timeColumns_);
    for (std::size_t i = 0; i < kTimeRadios.size(); ++i)
        GetControlAs<ButtonControl>(kTimeRadios[i])->SetCheck(i == choice ? 1 : 0);
    // Without a raw file there is nothing to ask about; a file that is no
    // raw logged data is refused before its time columns and output are
    // asked for.
    if (SelectXidFile() != 0) {
        EndDialog(kIdCancel);
    } else if (const std::string refusal = CheckRawLoggedDataFile(input_); !refusal.empty()) {
        ShowDownloadBox(Handle(), refusal, kBoxCaption, MessageBoxIcon::Error);
        EndDialog(kIdCancel);
    }
    return true;
}

// Asks for an existing file only. Any empty result counts as a cancel and returns 2, and input_
// stays unchanged.
int CQuvDataProcessingDialog::SelectXidFile()
{
    FileDialogRequest request;
    request.owner = Handle();
    request.open = true;
    request.defaultExtension = "XID";
    request.fileName = services_.MakeDownloadFilePath("*.xid");
    request.filter = std::string(kRawFilter);
    request.fileMustExist = true;
    const std::optional<FileDialogResult> result = Application::Instance().Prompts().ShowFileDialog(request);
    if (!result || result->paths.empty())
        return 2;
    // Only the first returned path is used: it becomes both the remembered download folder and
    // input_.
    services_.SetDownloadFileFolder(result->paths.front());
    input_ = result->paths.front();
    return 0;
}

// The overwrite prompt lets the user confirm replacing a file. A cancel returns 1 with chosen
// untouched.
int CQuvDataProcessingDialog::SaveOutputAs(std::filesystem::path& chosen)
{
    FileDialogRequest request;
    request.owner = Handle();
    request.open = false;
    request.defaultExtension = "txt";
    request.fileName = services_.MakeDownloadFilePath("*.txt");
    request.filter = std::string(kTextFilter);
    request.overwritePrompt = true;
    const std::optional<FileDialogResult> result = Application::Instance().Prompts().ShowFileDialog(request);
    if (!result || result->paths.empty())
        return 1;
    services_.SetDownloadFileFolder(result->paths.front());
    chosen = result->paths.front();
    return 0;
}

int CQuvDataProcessingDialog::Convert()
{
    std::filesystem::path chosen;
    if (SaveOutputAs(chosen) != 0)
        return 1;
    // The plan may refuse the chosen output (it has no request then). Its refusal text is shown,
    // nothing is written, and output_ keeps its earlier value.
    XidConversionPlan plan = PlanXidConversion(input_, chosen, timeColumns_);
    if (!plan.request) {
        ShowDownloadBox(Handle(), plan.refusal, kBoxCaption, MessageBoxIcon::Error);
        return 1;
    }
    StatusSink& status = services_.Status();
    SetStatusMessage(status, "Converting Selected Data");
    SetProgressRange(status, kProgressMax);
    ShowProgress(status, 0);
    // The lambda holds status by reference. It stays valid because the conversion runs within this
    // call and plan is destroyed when Convert returns.
    plan.request->progress = [&status](int percent) { ShowProgress(status, percent); };
    const ConvertResult result = ConvertLoggedDataFile(*plan.request);
    // The bar goes with the conversion; the words stay.
    ShowProgress(status, 0);
    RunProgressAnimation(status, false);
    // On a failed conversion the status words are cleared as well, and output_ is not set.
    if (!result.ok) {
        SetStatusMessage(status, "");
        ShowDownloadBox(Handle(), result.message, kBoxCaption, MessageBoxIcon::Error);
        return 1;
    }
    // output_ is set for a complete result and for a damaged one, since both wrote the file.
    output_ = chosen;
    if (result.damage) {
        // The rows before the damage were written; the rest is not there.
        SetStatusMessage(status, "");
        ShowDownloadBox(Handle(), result.message, kBoxCaption, MessageBoxIcon::Warning);
        return 0;
    }
    SetStatusMessage(status, "Data Conversion Complete");
    const std::filesystem::path written[] = {chosen};
    // A stream without a row still gives its file (empty, or the header
    // block alone); the words say that no row came with it.
    std::span<const std::filesystem::path> withoutRows;
    // written has one path, so pointing withoutRows at it makes WrittenFilesText add "No row was
    // converted." instead of listing files.
    if (result.WroteNoRow())
        withoutRows = written;
    ShowDownloadBox(Handle(), WrittenFilesText("Data Conversion Complete", written, withoutRows), kBoxCaption,
        MessageBoxIcon::Information);
    return 0;
}

TimeColumns CQuvDataProcessingDialog::CheckedTimeColumns() const
{
    // The first checked radio wins. If no radio is checked or a control is missing, the previous
    // choice is kept.
    for (std::size_t i = 0; i < kTimeRadios.size(); ++i)
        if (const auto* radio = GetControlAs<ButtonControl>(kTimeRadios[i]); radio != nullptr && radio->GetCheck() != 0)
            return static_cast<TimeColumns>(i);
    return timeColumns_;
}

void CQuvDataProcessingDialog::OnContinue()
{
    timeColumns_ = CheckedTimeColumns();
    services_.SetTimeColumnChoice(timeColumns_);
    (void)Convert();
    EndDialog(kIdOk);
}

}  // namespace corvane
