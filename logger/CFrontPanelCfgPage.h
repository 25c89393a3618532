#pragma once

#include "logger/CConfigPage.h"

namespace corvane {

// "Front Panel": the configuration sheet's page for the front panel's auto-sequence intervals, unlock key sequence and lockout.
class CFrontPanelCfgPage : public CConfigPage {
public:
    explicit CFrontPanelCfgPage(ConfigSheetContext& context);
    ~CFrontPanelCfgPage() override;

    void LoadFromConfig() override;
    void PackIntoConfig() override;
    bool ValidateValues() override;
};

}  // namespace corvane
