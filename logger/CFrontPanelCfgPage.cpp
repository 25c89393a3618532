#include "logger/CFrontPanelCfgPage.h"

#include "logger/ConfigSheetContext.h"
#include "logger/KeySequenceCheck.h"
#include "platform/Application.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"
#include "res/SysConfigDialogs.h"
#include "res/SysConfigIds.h"

#include <array>

namespace corvane {

namespace {

constexpr std::array kIntervalEdits{
    res::kIdcPanelInterval1, res::kIdcPanelInterval2, res::kIdcPanelInterval3, res::kIdcPanelInterval4};

}  // namespace

CFrontPanelCfgPage::CFrontPanelCfgPage(ConfigSheetContext& context) : CConfigPage(res::kFrontPanelCfgPage, context) {}

CFrontPanelCfgPage::~CFrontPanelCfgPage() = default;

void CFrontPanelCfgPage::LoadFromConfig()
{
    settings_ = FrontPanelSettings::Read(Context().Image());
    if (IsOpen())
        UpdateData(false);
}

void CFrontPanelCfgPage::PackIntoConfig()
{
    if (!ValidateKeySequence())
        return;
    settings_.Write(Context().Image());
}

bool CFrontPanelCfgPage::ValidateValues() { return ValidateKeySequence(); }

bool CFrontPanelCfgPage::ValidateKeySequence()
{
    if (!IsOpen())
        return true;
    if (!UpdateData(true))
        return false;
    const KeySequenceFault fault = CheckKeySequence(settings_.keySequence);
    auto* edit = GetControlAs<EditControl>(res::kIdcPanelKeySequence);
    if (edit != nullptr)
        edit->SetText(settings_.keySequence);
    if (fault == KeySequenceFault::None)
        return true;
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = std::string(KeySequenceFaultText(fault));
    request.buttons = MessageBoxButtons::Ok;
    request.icon = MessageBoxIcon::Warning;
    Application::Instance().Prompts().ShowMessageBox(request);
    if (edit != nullptr) {
        edit->SetFocus();
        edit->SetSel(0, -1);
    }
    return false;
}

bool CFrontPanelCfgPage::OnKillActive() { return ValidateKeySequence(); }

void CFrontPanelCfgPage::DoDataExchange(DataExchange& exchange)
{
    for (std::size_t i = 0; i < kIntervalEdits.size(); ++i)
        DdxInt(exchange, kIntervalEdits[i], settings_.intervals[i], FrontPanelSettings::kMinimumInterval,
            FrontPanelSettings::kMaximumInterval);
    DdxText(exchange, res::kIdcPanelKeySequence, settings_.keySequence);
    int lockout = settings_.lockoutAllowed ? 1 : 0;
    DdxCheck(exchange, res::kIdcPanelLockout, lockout);
    settings_.lockoutAllowed = lockout != 0;
}

}  // namespace corvane
