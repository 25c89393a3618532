/*
 * Runs the production-tools chooser. The constructor binds each button to its handler. Each
 * handler runs its tool modally, with openTool_ pointing at it until DoModal returns, then
 * re-checks whether Engineering Test may run. UpdateEngineTest alone sets that button and its
 * reason text, so it is called at init, before the wizard opens and after either tool closes.
 */
#include "commwindow/CProductionUtilitiesDialog.h"

#include "comms/CConnectionDetails.h"
#include "platform/Control.h"
#include "platform/Notification.h"
#include "production/CEngineTestWizard.h"
#include "production/CProgramUSBDialog.h"
#include "res/ProductionUtilitiesDialog.h"

namespace corvane {

CProductionUtilitiesDialog::CProductionUtilitiesDialog(
    CConnectionDetails& connection, EngineTestServices* engineTests, Window* parent)
    : Dialog(res::kProductionUtilitiesDialog, parent), connection_(connection), engineTests_(engineTests)
{
    On(Notification::Clicked, res::kIdcProductionProgramUsb, [this](NotifyEvent&) { OnProgramUsb(); });
    On(Notification::Clicked, res::kIdcProductionEngineTest, [this](NotifyEvent&) { OnEngineTest(); });
}

bool CProductionUtilitiesDialog::OnInitDialog()
{
    (void)Dialog::OnInitDialog();
    (void)UpdateEngineTest();
    return true;
}

bool CProductionUtilitiesDialog::UpdateEngineTest()
{
    // An empty view means no reason, which enables the button. The services are tested first, so
    // without them the connection is not asked.
    std::string_view reason;
    if (engineTests_ == nullptr)
        reason = kNoServicesReason;
    else if (!connection_.IsConnected())
        reason = kNotConnectedReason;
    // The button and the reason label are updated together, so the label is blank exactly when the
    // button is enabled.
    GetControl(res::kIdcProductionEngineTest)->Enable(reason.empty());
    GetControl(res::kIdcProductionEngineReason)->SetText(reason);
    return reason.empty();
}

void CProductionUtilitiesDialog::OnProgramUsb()
{
    CProgramUSBDialog dialog(&programmedSerial_, std::string(kUsbChipLibraryName), this);
    // openTool_ points at a dialog local to this handler, so it is cleared as soon as DoModal
    // returns.
    openTool_ = &dialog;
    (void)dialog.DoModal();
    openTool_ = nullptr;
    // The link may have changed meanwhile.
    (void)UpdateEngineTest();
}

void CProductionUtilitiesDialog::OnEngineTest()
{
    // The link may have gone since the chooser opened.
    if (!UpdateEngineTest())
        return;
    // Safe to dereference here: UpdateEngineTest returned true only because engineTests_ is not
    // null.
    CEngineTestWizard wizard(*engineTests_, this);
    openTool_ = &wizard;
    (void)wizard.DoModal();
    openTool_ = nullptr;
    (void)UpdateEngineTest();
}

}  // namespace corvane
