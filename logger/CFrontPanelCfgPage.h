#pragma once

#include "logger/CConfigPage.h"
#include "logger/FrontPanelSettings.h"

namespace corvane {

// "Front Panel": the configuration sheet's page for the front panel's
// auto-sequence intervals (1 to 99 each), the key sequence that unlocks
// the LCD functions and whether program nets may lock the front panel.
class CFrontPanelCfgPage : public CConfigPage {
public:
    explicit CFrontPanelCfgPage(ConfigSheetContext& context);
    ~CFrontPanelCfgPage() override;

    void LoadFromConfig() override;
    // Writes the intervals, the lockout flag and the upper-cased key
    // sequence; nothing while a value is refused.
    void PackIntoConfig() override;
    void PackLoadedInto(ConfigImage& image) const override;
    bool ValidateValues() override;

    // Takes the controls' values, upper-cases the key sequence (the edit
    // shows it so) and accepts intervals of 1 to 99 and a sequence of
    // exactly six characters, each U, D, B or S (FrontPanelPageRules.h);
    // one box lists every problem. A box left as loaded is not checked: it
    // goes as the logger holds it. A page never built keeps its values as
    // read and accepts them.
    bool ValidateKeySequence();

protected:
    bool OnKillActive() override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    FrontPanelSettings settings_;
    // The settings as the last load gave them.
    FrontPanelSettings asRead_;
};

}  // namespace corvane
