/*
 * Turns a page's list of setting problems into one warning box, then puts the user at the first
 * faulty field.
 */
#include "shell/SettingProblem.h"

#include "platform/Application.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"
#include "platform/PropertyPage.h"
#include "platform/PropertySheet.h"

namespace corvane {

std::string SettingProblemsText(std::span<const SettingProblem> problems)
{
    if (problems.size() == 1)
        return problems.front().text;
    // With several problems, the text is this heading, a blank line and one "- " line for each
    // problem.
    std::string text = "Correct these settings:\n";
    for (const SettingProblem& problem : problems)
        text += "\n- " + problem.text;
    return text;
}

void ShowSettingProblems(Dialog& page, std::span<const SettingProblem> problems, std::string_view caption)
{
    if (problems.empty())
        return;
    // A page refusing while the user leaves it is the current page already.
    auto* sheetPage = dynamic_cast<PropertyPage*>(&page);
    PropertySheet* sheet = sheetPage != nullptr ? sheetPage->Sheet() : nullptr;
    // Switching the sheet to this page before the box makes the named field visible under it.
    if (sheet != nullptr && sheet->GetActivePage() != sheetPage)
        (void)sheet->SetActivePage(sheet->GetPageIndex(*sheetPage));
    MessageBoxRequest request;
    request.owner = page.Handle();
    request.text = SettingProblemsText(problems);
    request.caption = std::string(caption);
    request.icon = MessageBoxIcon::Warning;
    request.buttons = MessageBoxButtons::Ok;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
    // The focus moves only after ShowMessageBox returns, and the whole text of an edit is selected
    // so that typing replaces it.
    if (Control* control = page.GetControl(problems.front().controlId)) {
        control->SetFocus();
        if (auto* edit = dynamic_cast<EditControl*>(control))
            edit->SetSel(0, -1);
    }
}

}  // namespace corvane
