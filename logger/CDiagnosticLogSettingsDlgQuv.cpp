/*
 * Edits the logger's diagnostic log levels, one combo per category, and sends them with query,
 * start and clear requests. Two arrays drive it: loggerLevels_ holds what the last query reported
 * and newLevels_ what the user chose, and LevelBlock sends both. When connected, OnInitDialog
 * sends the query, and its reply fills both arrays and enables the combos. OK or Trace messages
 * sends a start unless nothing changed, and the start's reply closes the dialog. pending_ records
 * the outstanding request so that replies are matched and OK waits meanwhile; a timeout clears it.
 */
#include "logger/CDiagnosticLogSettingsDlgQuv.h"

#include "comms/CConnectionDetails.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/DiagnosticLogLayout.h"
#include "halvix/protocol/GuardedWrites.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CDiagnosticFilesDialog.h"
#include "logger/DiagnosticLogServices.h"
#include "platform/Application.h"
#include "platform/ComboBoxControl.h"
#include "platform/PromptSink.h"
#include "res/DiagnosticLogDialogs.h"
#include "res/DiagnosticLogIds.h"

#include <algorithm>

namespace corvane {

namespace {

// Ids run on from the first id by category, so category 3's combo is kIdcDiagnosticLevelFirst + 3.
int ComboId(std::size_t category) { return res::kIdcDiagnosticLevelFirst + static_cast<int>(category); }
int LabelId(std::size_t category) { return res::kIdcDiagnosticLabelFirst + static_cast<int>(category); }

}  // namespace

CDiagnosticLogSettingsDlgQuv::CDiagnosticLogSettingsDlgQuv(
    CConnectionDetails& connection, DiagnosticLogServices& services, Window* parent)
    : CCommDialog(res::kDiagnosticLogSettingsDialog, connection, parent), services_(services)
{
    On(Notification::SelectionChanged, res::kIdcDiagnosticSetAll, [this](NotifyEvent&) { SetAllLevels(); });
    On(Notification::Clicked, res::kIdcDiagnosticTraceMessages, [this](NotifyEvent&) { OnTraceMessages(); });
    On(Notification::Clicked, res::kIdcDiagnosticClearLog, [this](NotifyEvent&) { OnClearLog(); });
    On(Notification::Clicked, res::kIdcDiagnosticFiles, [this](NotifyEvent&) { OnDiagnosticFiles(); });
    On(Notification::Clicked, kIdHelp,
        [this](NotifyEvent&) { Application::Instance().Prompts().ShowHelp(Handle(), kHelpTopic); });
}

bool CDiagnosticLogSettingsDlgQuv::OnInitDialog()
{
    CCommDialog::OnInitDialog();
    if (Control* help = GetControl(kIdHelp))
        help->Show(true);
    // Read once; it decides which categories are shown here and which may be enabled later in
    // EnableLevelCombos.
    productionMode_ = services_.ShowProduction();
    for (std::size_t category = 0; category < DiagnosticLevels::kCategoryCount; ++category) {
        if (auto* combo = GetControlAs<ComboBoxControl>(ComboId(category))) {
            combo->ResetContent();
            // The selection index is the stored value, so a switch category takes its values from
            // kSwitchNames and any other category from kLevelNames.
            if (DiagnosticLevels::IsSwitch(category)) {
                for (const std::string_view name : DiagnosticLevels::kSwitchNames)
                    combo->AddString(name);
            } else {
                for (const std::string_view name : DiagnosticLevels::kLevelNames)
                    combo->AddString(name);
            }
            // Every combo starts disabled and is enabled only by the query's reply, so nothing can
            // be edited before the logger's levels are known.
            combo->Enable(false);
            combo->Show(DiagnosticLevels::IsShown(category, productionMode_));
        }
        if (Control* label = GetControl(LabelId(category)))
            label->Show(DiagnosticLevels::IsShown(category, productionMode_));
    }
    if (auto* master = GetControlAs<ComboBoxControl>(res::kIdcDiagnosticSetAll)) {
        master->ResetContent();
        for (const std::string_view name : DiagnosticLevels::kLevelNames)
            master->AddString(name);
        // No choice yet: any first choice, "None" too, sets every category.
        master->SetCurSel(-1);
    }
    if (Connection().IsConnected()) {
        const auto block = LevelBlock();
        // If the query cannot be sent, the dialog ends at once with Cancel.
        if (CxQuvDbFCtl(Handle(), block, kDiagnosticOpQuery, 0) != 0) {
            Box("Problem querying Logger", "Communication Problem");
            EndDialog(kIdCancel);
            return true;
        }
        pending_ = Pending::Query;
    } else if (Control* clear = GetControl(res::kIdcDiagnosticClearLog)) {
        clear->Enable(false);
    }
    return true;
}

void CDiagnosticLogSettingsDlgQuv::Box(std::string_view text, std::string_view caption, bool warning)
{
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = std::string(text);
    request.caption = std::string(caption);
    if (warning)
        request.icon = MessageBoxIcon::Warning;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
}

std::array<std::uint8_t, 2 * DiagnosticLevels::kCategoryCount> CDiagnosticLogSettingsDlgQuv::LevelBlock() const
{
    // The new levels come first and the logger's follow; with n categories, bytes 0 to n-1 and n
    // to 2n-1.
    std::array<std::uint8_t, 2 * DiagnosticLevels::kCategoryCount> block{};
    std::copy(newLevels_.begin(), newLevels_.end(), block.begin());
    std::copy(loggerLevels_.begin(), loggerLevels_.end(), block.begin() + DiagnosticLevels::kCategoryCount);
    return block;
}

void CDiagnosticLogSettingsDlgQuv::EnableLevelCombos(bool on)
{
    for (std::size_t category = 0; category < DiagnosticLevels::kCategoryCount; ++category) {
        if (Control* combo = GetControl(ComboId(category)))
            combo->Enable(on && DiagnosticLevels::IsAvailable(category, productionMode_));
    }
}

void CDiagnosticLogSettingsDlgQuv::ShowLevels()
{
    for (std::size_t category = 0; category < DiagnosticLevels::kCategoryCount; ++category) {
        if (auto* combo = GetControlAs<ComboBoxControl>(ComboId(category)))
            combo->SetCurSel(newLevels_[category] < combo->GetCount() ? newLevels_[category] : -1);
    }
}

void CDiagnosticLogSettingsDlgQuv::ReadLevels()
{
    for (std::size_t category = 0; category < DiagnosticLevels::kCategoryCount; ++category) {
        if (auto* combo = GetControlAs<ComboBoxControl>(ComboId(category))) {
            const int selected = combo->GetCurSel();
            // A combo with no selection reads as 0, and a category whose combo is missing keeps
            // its stored level.
            newLevels_[category] = selected < 0 ? 0 : static_cast<std::uint8_t>(selected);
        }
    }
}

void CDiagnosticLogSettingsDlgQuv::SetAllLevels()
{
    auto* master = GetControlAs<ComboBoxControl>(res::kIdcDiagnosticSetAll);
    if (master == nullptr || master->GetCurSel() < 0)
        return;
    // The on-screen values are read first so that SetAll starts from them, and ShowLevels then
    // redraws every combo.
    ReadLevels();
    DiagnosticLevels::SetAll(newLevels_, static_cast<std::uint8_t>(master->GetCurSel()));
    ShowLevels();
}

void CDiagnosticLogSettingsDlgQuv::OnOK()
{
    // While a query or start is outstanding OK does nothing, so it cannot close before the
    // logger's levels arrive.
    if (pending_ != Pending::None)
        return;
    ReadLevels();
    // With unchanged levels and no trace requested, the dialog closes without sending.
    if (!traceRequested_ && newLevels_ == loggerLevels_) {
        EndDialog(kIdOk);
        return;
    }
    if (!MayWrite(kDiagnosticControlRights, Caption())) {
        // Nothing is sent: the dialog stays, showing the logger's levels.
        traceRequested_ = false;
        newLevels_ = loggerLevels_;
        ShowLevels();
        return;
    }
    const auto block = LevelBlock();
    // The last argument is 1 only for a trace request.
    if (CxQuvDbFCtl(Handle(), block, kDiagnosticOpStart, traceRequested_ ? 1 : 0) != 0) {
        Box("Problem starting diagnostic log", "Communication Error", true);
        // traceRequested_ stays set, so pressing OK again retries the trace as well.
        pending_ = Pending::None;
        return;
    }
    // The dialog closes when the start's reply arrives, not here.
    pending_ = Pending::Start;
}

void CDiagnosticLogSettingsDlgQuv::OnTraceMessages()
{
    // The flag stays set until a refused write clears it.
    traceRequested_ = true;
    OnOK();
}

void CDiagnosticLogSettingsDlgQuv::OnClearLog()
{
    if (!MayWrite(kDiagnosticControlRights, Caption()))
        return;
    const auto block = LevelBlock();
    // No pending_ state is recorded, so the clear's reply is recognised by its operation byte.
    if (CxQuvDbFCtl(Handle(), block, kDiagnosticOpClear, 0) != 0)
        Box("Problem querying Logger", "Communication Problem");
}

void CDiagnosticLogSettingsDlgQuv::OnDiagnosticFiles()
{
    // Runs modally over this dialog on the same connection; this dialog stays open afterwards.
    CDiagnosticFilesDialog files(Connection(), services_, this);
    files.DoModal();
}

void CDiagnosticLogSettingsDlgQuv::OnCommReply(std::unique_ptr<CReplyMessage> reply)
{
    if (reply->RequestType() != kRequestQuvDbFCtl)
        return;
    // Any error reply, a clear's too, shows the logger's error and closes the dialog with Cancel.
    if (reply->ErrorFlag()) {
        ShowLoggerError(*reply);
        EndDialog(kIdCancel);
        return;
    }
    const std::span<const std::uint8_t> data = reply->Data();
    // Replies shorter than kDiagnosticControlReplyMinSize are dropped without touching pending_.
    if (data.size() < kDiagnosticControlReplyMinSize)
        return;
    if (pending_ == Pending::Query) {
        // Both arrays take the reported levels, so an OK with no edits sends nothing.
        const auto levels = data.subspan(kDiagnosticReplyLevelsOffset, DiagnosticLevels::kCategoryCount);
        std::copy(levels.begin(), levels.end(), newLevels_.begin());
        std::copy(levels.begin(), levels.end(), loggerLevels_.begin());
        status_ = data[kDiagnosticReplyOperationOffset];
        ShowLevels();
        EnableLevelCombos(true);
        pending_ = Pending::None;
        return;
    }
    if (pending_ == Pending::Start) {
        pending_ = Pending::None;
        EndDialog(kIdOk);
        return;
    }
    // With nothing pending the reply comes from a clear, and only that operation gets a
    // confirmation box.
    if (data[kDiagnosticReplyOperationOffset] == kDiagnosticOpClear)
        Box("Diagnostic log file is cleared.", {});
}

void CDiagnosticLogSettingsDlgQuv::OnCommTimeout(std::uint16_t /*requestType*/)
{
    // The request is over: OK works again (a start may be tried once more).
    pending_ = Pending::None;
    ShowTimeoutBox();
}

}  // namespace corvane
