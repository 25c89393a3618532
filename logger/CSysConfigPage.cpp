#include "logger/CSysConfigPage.h"

#include "platform/DialogTemplate.h"

#include <span>

namespace corvane {

namespace {

const DialogTemplate kPageLayout { 345, "System", 400, 300, std::span<const ControlTemplate> {} };

}  // namespace

CSysConfigPage::CSysConfigPage(ConfigSheetContext& context)
    : CConfigPage(kPageLayout, context)
{
}

CSysConfigPage::~CSysConfigPage() = default;

void CSysConfigPage::LoadFromConfig() { }

void CSysConfigPage::PackIntoConfig() { }

bool CSysConfigPage::ValidateValues() { return true; }

}  // namespace corvane
