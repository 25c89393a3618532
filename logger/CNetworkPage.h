#pragma once

#include "logger/CConfigPage.h"
#include "logger/NetworkSettings.h"

namespace corvane {

// "Network": the configuration sheet's page for the logger's IPv4 settings
// (item 64) and its wireless network (item 65). Each address is edited as
// four segments. The Wi-Fi group and the standby check show for Wi-Fi
// loggers only; for other loggers item 65 stays exactly as read.
class CNetworkPage : public CConfigPage {
public:
    explicit CNetworkPage(ConfigSheetContext& context);
    ~CNetworkPage() override;

    void LoadFromConfig() override;
    // Checks the addresses, then writes them, the DHCP flag and the kept
    // text into item 64 and, for a Wi-Fi logger, the wireless values into
    // item 65. Nothing is written while a segment is out of range.
    void PackIntoConfig() override;
    void PackLoadedInto(ConfigImage& image) const override;
    // The addresses (ValidateAddresses), then, for a Wi-Fi logger, the
    // SSID and key, when changed since the logger's last read, must be
    // texts the logger can store (CodePageCheck.h).
    bool ValidateValues() override;

    // Takes the controls' values and checks every segment against 0 to
    // 255, name servers first, then address, mask and gateway; each bad
    // segment gets its own box and is set to 0, and the controls then show
    // the corrected values. False when any segment was bad.
    bool ValidateAddresses();

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    NetworkSettings settings_;
    // The settings as the logger's last read gave them.
    NetworkSettings asRead_;
};

}  // namespace corvane
