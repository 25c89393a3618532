/*
 * Checks the net without building output: on opening it compiles in check-only mode and looks only
 * at the returned messages, ignoring the result. With none, an information box says so and the
 * dialog ends with kNoFindings; otherwise the messages, under a heading, fill the report box.
 */
#include "netdoc/CQuvTestDlg.h"

#include "netdoc/CNetDoc.h"
#include "netdoc/NetFindingsText.h"
#include "platform/Application.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"
#include "res/CheckNetDialog.h"
#include "res/ResourceIds.h"

#include <utility>
#include <vector>

namespace corvane {

CQuvTestDlg::CQuvTestDlg(CNetDoc& doc, std::filesystem::path path, Window* parent)
    : Dialog(res::kCheckNetDialog, parent), doc_(doc), path_(std::move(path))
{}

bool CQuvTestDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    std::vector<std::string> messages;
    (void)doc_.CompileNet(messages, path_, CompileMode::CheckOnly);
    if (messages.empty()) {
        MessageBoxRequest request;
        // The dialog is not shown yet: the box goes over the window the
        // check was asked from.
        request.owner = Parent() != nullptr ? Parent()->Handle() : Handle();
        request.text = std::string(kCleanText);
        request.icon = MessageBoxIcon::Information;
        Application::Instance().Prompts().ShowMessageBox(request);
        EndDialog(kNoFindings);
        return true;
    }
    // report_ keeps its own line ends; only the copy shown is converted.
    report_ = NetFindingsText(kHeading, messages);
    if (auto* box = GetControlAs<EditControl>(res::kIdcCheckNetReport))
        box->SetText(ToDisplayLineEnds(report_));
    return true;
}

}  // namespace corvane
