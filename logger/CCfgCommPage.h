#pragma once

#include "logger/CConfigPage.h"

namespace corvane {

// "Email / FTP / MQTT / Comm": the configuration sheet's page for web server and MQTT switches, the two listening ports, the server settings and the logger's certificates.
class CCfgCommPage : public CConfigPage {
public:
    explicit CCfgCommPage(ConfigSheetContext& context);
    ~CCfgCommPage() override;

    void LoadFromConfig() override;
    void PackIntoConfig() override;
    bool ValidateValues() override;
};

}  // namespace corvane
