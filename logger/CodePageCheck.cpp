/*
 * Turns text fields the logger cannot store into problems that name the page and the field. A page
 * can refuse such texts on OK by reading its controls, showing any problems and learning whether
 * there were none.
 */
#include "logger/CodePageCheck.h"

#include "base/Cp1252.h"
#include "platform/Control.h"
#include "platform/Dialog.h"

#include <optional>

namespace corvane {

std::vector<SettingProblem> FindCodePageProblems(std::string_view pageName, std::span<const PageText> texts)
{
    std::vector<SettingProblem> problems;
    for (const PageText& text : texts) {
        const std::optional<std::string_view> found = FindCharWithoutCp1252Form(text.text);
        if (!found)
            continue;
        // The message is made of the page name, " page, ", the field's label and the character
        // found.
        problems.push_back({text.field.controlId,
            std::string(pageName) + " page, " + std::string(text.field.label) + ": the logger cannot store \""
                + std::string(*found) + "\"; use only characters of Western European text (Windows-1252)."});
    }
    return problems;
}

bool AcceptsLoggerCodePage(Dialog& page, std::string_view pageName, std::span<const PageTextField> fields)
{
    std::vector<PageText> texts;
    for (const PageTextField& field : fields) {
        const Control* control = page.GetControl(field.controlId);
        // A control missing from the page is read as an empty text.
        texts.push_back({field, control != nullptr ? control->GetText() : std::string()});
    }
    const std::vector<SettingProblem> problems = FindCodePageProblems(pageName, texts);
    ShowSettingProblems(page, problems);
    return problems.empty();
}

}  // namespace corvane
