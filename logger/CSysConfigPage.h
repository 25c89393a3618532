#pragma once

#include "logger/CConfigPage.h"

namespace corvane {

// "System": the configuration sheet's page for the logger's identification and model, unit ID and name, battery thresholds, calibration texts.
class CSysConfigPage : public CConfigPage {
public:
    explicit CSysConfigPage(ConfigSheetContext& context);
    ~CSysConfigPage() override;

    void LoadFromConfig() override;
    void PackIntoConfig() override;
    bool ValidateValues() override;
};

}  // namespace corvane
