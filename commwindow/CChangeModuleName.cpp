/*
 * Runs the dialog for a module's new name: OnInitDialog fills the edit with the current name under
 * the length limit, and OnOK checks the entered text in two stages before keeping it. A refusal
 * from CheckModuleName is shown as a setting problem; otherwise AcceptsTypedTexts, given the
 * current name as the one that passes unchanged, decides whether the typed text can be stored.
 * Only when both pass does name_ change and the dialog close.
 */
#include "commwindow/CChangeModuleName.h"

#include "commwindow/ModuleNameCheck.h"
#include "platform/Application.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"
#include "res/ModuleNodeDialogs.h"
#include "res/ModuleNodeIds.h"
#include "shell/CodePageCheck.h"
#include "shell/SettingProblem.h"

namespace corvane {

CChangeModuleName::CChangeModuleName(std::string_view name, Window* parent)
    : Dialog(res::kChangeModuleNameDialog, parent), name_(name)
{
    On(Notification::Clicked, kIdHelp,
        [this](NotifyEvent&) { Application::Instance().Prompts().ShowHelp(Handle(), kHelpContext); });
}

bool CChangeModuleName::OnInitDialog()
{
    Dialog::OnInitDialog();
    if (auto* edit = GetControlAs<EditControl>(res::kIdcNewModuleName)) {
        edit->SetLimitText(kNameLimit);
        edit->SetText(name_);
    }
    return true;
}

void CChangeModuleName::OnOK()
{
    const auto* edit = GetControlAs<EditControl>(res::kIdcNewModuleName);
    // Without the edit control the current name is checked instead, so OK then keeps the name as
    // it is.
    const std::string entered = edit != nullptr ? edit->GetText() : name_;
    if (std::string refusal = CheckModuleName(entered); !refusal.empty()) {
        const SettingProblem problem{res::kIdcNewModuleName, std::move(refusal)};
        ShowSettingProblems(*this, std::span(&problem, 1), "Change Module Name");
        // Returning without Dialog::OnOK keeps the dialog open for the user to correct the name.
        return;
    }
    // The name the module gave passes as it is; a typed one must be a text
    // the module can keep.
    const PageText typed{{res::kIdcNewModuleName, "Module name"}, entered, name_};
    if (!AcceptsTypedTexts(*this, {}, std::span(&typed, 1)))
        return;
    name_ = entered;
    Dialog::OnOK();
}

}  // namespace corvane
