#include "logger/CNetworkPage.h"

#include "platform/DialogTemplate.h"

#include <span>

namespace corvane {

namespace {

const DialogTemplate kPageLayout { 348, "Network", 400, 300, std::span<const ControlTemplate> {} };

}  // namespace

CNetworkPage::CNetworkPage(ConfigSheetContext& context)
    : CConfigPage(kPageLayout, context)
{
}

CNetworkPage::~CNetworkPage() = default;

void CNetworkPage::LoadFromConfig() { }

void CNetworkPage::PackIntoConfig() { }

bool CNetworkPage::ValidateValues() { return true; }

}  // namespace corvane
