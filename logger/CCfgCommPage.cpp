#include "logger/CCfgCommPage.h"

#include "platform/DialogTemplate.h"

#include <span>

namespace corvane {

namespace {

const DialogTemplate kPageLayout { 460, "Email / FTP / MQTT / Comm", 400, 300, std::span<const ControlTemplate> {} };

}  // namespace

CCfgCommPage::CCfgCommPage(ConfigSheetContext& context)
    : CConfigPage(kPageLayout, context)
{
}

CCfgCommPage::~CCfgCommPage() = default;

void CCfgCommPage::LoadFromConfig() { }

void CCfgCommPage::PackIntoConfig() { }

bool CCfgCommPage::ValidateValues() { return true; }

}  // namespace corvane
