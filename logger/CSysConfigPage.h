#pragma once

#include "logger/CConfigPage.h"
#include "logger/SystemSettings.h"

#include <string>

namespace corvane {

// "System": the configuration sheet's page for the logger's identification
// and model, unit ID and name, battery thresholds and calibration texts. It
// is always on the sheet. The serial number, brand and model come from the
// connection's identification block; the MAC address shows for wired
// Ethernet loggers only. The calibration texts are edited only while
// "Update Calibration" is checked; unchecking puts the image's texts back.
class CSysConfigPage : public CConfigPage {
public:
    explicit CSysConfigPage(ConfigSheetContext& context);
    ~CSysConfigPage() override;

    void LoadFromConfig() override;
    void PackIntoConfig() override;
    // The thresholds of a built page as their edits give them back.
    void PackLoadedInto(ConfigImage& image) const override;
    // The values the user changed from what the page showed at the load
    // follow the rules of SystemPageRules.h (a value the logger holds that
    // the user left alone is not judged); every problem is listed in one
    // box and nothing is taken while one remains.
    // Before a send, each text changed since the logger's last read must
    // also be one the logger can store (CodePageCheck.h); a text as read
    // passes.
    bool ValidateValues() override;

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    // Checks the boxes and takes the values; false after the box of problems.
    bool TakeValues();
    void OnDefaultThresholds();
    void OnUpdateCalibration();
    void LockCalibration();
    void ShowCalibration(const SystemSettings& from);

    SystemSettings settings_;
    // The settings as the logger's last read gave them.
    SystemSettings asRead_;
    std::string serialNumber_;
    std::string brand_;
    std::string macAddress_;
    std::string model_;
};

}  // namespace corvane
