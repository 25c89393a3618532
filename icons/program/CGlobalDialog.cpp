/*
 * Hosts the Program icon's property sheet inside an icon dialog. It binds the sheet's pages to the
 * icon and the dialog's name text, and relays later name edits to the System page. At OK it
 * validates the pages and writes them into the icon.
 */
#include "icons/program/CGlobalDialog.h"

#include "icons/program/CGlobalLCDPage.h"
#include "icons/program/CGlobalSheet.h"
#include "icons/program/CGlobalSystemPage.h"
#include "netdoc/CGlobalIcon.h"
#include "platform/Control.h"
#include "res/GlobalDialog.h"
#include "res/ResourceIds.h"

namespace corvane {

CGlobalDialog::CGlobalDialog(CGlobalIcon& icon, const ProgramSheetServices& services, Window* parent)
    : CIconDialog(res::kGlobalDialog, icon, 0, parent), icon_(icon),
      sheet_(std::make_unique<CGlobalSheet>(services))
{
    On(Notification::Changed, kIdcName, [this](NotifyEvent&) { SetNetName(); });
}

CGlobalDialog::~CGlobalDialog() = default;

bool CGlobalDialog::OnInitDialog()
{
    SetSections(false, false, false);
    // The sheet is bound and created only after the base initialisation, using the name text as it
    // stands at that point.
    const bool result = CIconDialog::OnInitDialog();
    sheet_->BindPages(icon_, NameText());
    (void)sheet_->CreateAsChild(*this, res::kIdcGlobalSheetFrame);
    return result;
}

void CGlobalDialog::SetNetName()
{
    if (const Control* name = GetControl(kIdcName))
        sheet_->SystemPage().SetNetName(name->GetText());
}

bool CGlobalDialog::ValidateFields()
{
    CGlobalSystemPage& system = sheet_->SystemPage();
    // The System page is checked only if it was ever shown, and its controls are read first so the
    // check sees what was typed.
    if (system.WasActivated() && (!system.UpdateData(true) || !system.Validate()))
        return false;
    return sheet_->LcdPage().Validate();
}

void CGlobalDialog::ApplyToIcon()
{
    if (sheet_->SystemPage().WasActivated())
        sheet_->SystemPage().WriteRecord();
    // The LCD page is written whether or not it was shown.
    sheet_->LcdPage().WriteRecord();
}

}  // namespace corvane
