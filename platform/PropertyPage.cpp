/*
 * Supplies a property page's default behaviour. It loads members into the controls the first time
 * the page becomes current, validates them back when the page is left, and sends help to the
 * sheet's window. It also refreshes the sheet's Apply button when the modified flag changes.
 */
#include "platform/PropertyPage.h"

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/PromptSink.h"
#include "platform/PropertySheet.h"

namespace corvane {

namespace {

// Context help ids of dialogs and pages: their resource id above this base.
constexpr std::uint32_t kDialogHelpBase = 0x20000;

}  // namespace

PropertyPage::PropertyPage(const DialogTemplate& layout) : Dialog(layout) {}

PropertyPage::~PropertyPage() = default;

void PropertyPage::SetModified(bool modified)
{
    modified_ = modified;
    // Outside a sheet the flag is only stored.
    if (sheet_ != nullptr)
        sheet_->UpdateApplyButton();
}

// The members are loaded by the first OnSetActive instead.
bool PropertyPage::OnInitDialog() { return true; }

bool PropertyPage::OnSetActive()
{
    // loaded_ makes the load happen once, so switching back and forth keeps what the user typed.
    if (loaded_)
        return true;
    loaded_ = true;
    UpdateData(false);
    return true;
}

bool PropertyPage::OnKillActive() { return UpdateData(true); }

bool PropertyPage::OnApply() { return true; }

void PropertyPage::OnOK() {}

void PropertyPage::OnCancel() {}

void PropertyPage::OnHelp()
{
    const WindowHandle owner = sheet_ != nullptr ? sheet_->Handle() : Handle();
    // For example, a page with resource id 101 asks for help id 0x20065.
    Application::Instance().Prompts().ShowHelp(owner, kDialogHelpBase + static_cast<std::uint32_t>(Layout().id));
}

int PropertyPage::OnWizardBack() { return 0; }

int PropertyPage::OnWizardNext() { return 0; }

bool PropertyPage::OnWizardFinish() { return true; }

}  // namespace corvane

namespace corvane {

void PropertyPage::BringFieldToFront(int controlId)
{
    // The page is switched only when the sheet is open and this page is not already current. Focus
    // is set only while the page is open.
    if (sheet_ != nullptr && sheet_->IsOpen()) {
        const int index = sheet_->GetPageIndex(*this);
        if (index >= 0 && index != sheet_->GetActiveIndex())
            (void)sheet_->SetActivePage(index);
    }
    if (Control* control = GetControl(controlId); control != nullptr && IsOpen())
        control->SetFocus();
}

}  // namespace corvane
