#pragma once

#include "logger/CConfigPage.h"

namespace corvane {

// "Network": the configuration sheet's page for the logger's IPv4 settings and its wireless network.
class CNetworkPage : public CConfigPage {
public:
    explicit CNetworkPage(ConfigSheetContext& context);
    ~CNetworkPage() override;

    void LoadFromConfig() override;
    void PackIntoConfig() override;
    bool ValidateValues() override;
};

}  // namespace corvane
