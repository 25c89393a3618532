#include "logger/CFrontPanelCfgPage.h"

#include "platform/DialogTemplate.h"

#include <span>

namespace corvane {

namespace {

const DialogTemplate kPageLayout { 600, "Front Panel", 400, 300, std::span<const ControlTemplate> {} };

}  // namespace

CFrontPanelCfgPage::CFrontPanelCfgPage(ConfigSheetContext& context)
    : CConfigPage(kPageLayout, context)
{
}

CFrontPanelCfgPage::~CFrontPanelCfgPage() = default;

void CFrontPanelCfgPage::LoadFromConfig() { }

void CFrontPanelCfgPage::PackIntoConfig() { }

bool CFrontPanelCfgPage::ValidateValues() { return true; }

}  // namespace corvane
