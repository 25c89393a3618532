#pragma once

#include "platform/Dialog.h"

#include <cstdint>
#include <string_view>

namespace corvane {

// "Advanced Network Settings": a TCP port, an HTTP port and a web server
// switch, kept in the dialog's fields for its opener. The HTTP port and
// its label are enabled only while the switch is on, from the start.
class CAdvancedDlg : public Dialog {
public:
    static constexpr std::uint32_t kDefaultTcpPort = 4660;
    static constexpr std::uint32_t kDefaultHttpPort = 80;
    static constexpr std::string_view kPortsMatchText
        = "TCP and HTTP Port Numbers are not allowed to match. Please select a different number for one of the "
          "ports.";
    static constexpr std::string_view kPortsMatchCaption = "Port Configuration Error";

    explicit CAdvancedDlg(Window* parent = nullptr);
    ~CAdvancedDlg() override;

    std::uint32_t httpPort = kDefaultHttpPort;
    std::uint32_t tcpPort = kDefaultTcpPort;
    int webServerEnabled = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(DataExchange& exchange) override;

    void OnEnableHttpClicked();
    void OnResetToDefaults();

private:
    void EnableHttpPort(bool enable);
};

}  // namespace corvane
