#pragma once

#include "platform/Dialog.h"

#include <array>
#include <cstdint>
#include <string>

namespace corvane {

// "WiFi Mode": a wireless network's name and key, channel, transmit power,
// SSID scan and low-power settings, kept in the dialog's fields for its
// opener. The opener fills the wireless record (72 bytes in the layout of
// configuration item 65) before the run; OK rewrites it as zeros with the
// SSID at byte 8 and the key at byte 40, and leaves the other results in
// the fields. A typed SSID or key with a character the logger cannot store
// is refused on OK (CodePageCheck.h); the texts the opener gave pass. A
// refused value or Cancel leaves the record alone.
class CWiFiDlg : public Dialog {
public:
    static constexpr std::size_t kRecordSize = 72;
    static constexpr std::size_t kTxPowerOffset = 6;
    static constexpr std::size_t kSsidOffset = 8;
    static constexpr std::size_t kKeyOffset = 40;
    static constexpr std::size_t kTextLimit = 31;
    // The channel index that asks for a scan, and what it is delivered as.
    static constexpr int kScanChannelIndex = 0;
    static constexpr int kScanChannel = 255;

    explicit CWiFiDlg(Window* parent = nullptr);
    ~CWiFiDlg() override;

    std::array<std::uint8_t, kRecordSize> wirelessRecord{};
    int lowPowerMode = 0;
    int receiveAllBroadcasts = 0;
    std::string ssid;
    std::string key;
    int channel = 0;
    int listenInterval = 0;
    int scanNumber = 2;
    int scanDurationMs = 50;
    int txPower = 1;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(DataExchange& exchange) override;

    void OnChannelChanged();
    void OnLowPowerClicked();

private:
    // The SSID and key as the opener gave them.
    std::string ssidAsFilled_;
    std::string keyAsFilled_;
};

}  // namespace corvane
