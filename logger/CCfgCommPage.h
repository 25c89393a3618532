#pragma once

#include "logger/CConfigPage.h"
#include "logger/CertificateTransfer.h"
#include "logger/CertificateUpdateFile.h"
#include "logger/CommPageRules.h"
#include "logger/MqttSwitchOwner.h"
#include "platform/Message.h"
#include "platform/PromptSink.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class CReplyMessage;

// "Email / FTP / MQTT / Comm": the configuration sheet's page for web server and MQTT switches, the two listening
// ports, the server settings and the logger's certificates.
//
// The ports and switches are kept in members, loaded from the image and
// packed back into it (keys 7, 93 and 95, with the server dialog's keys
// 67, 68, 72 and 73 passed through). The ports are checked on leaving the
// page and before a send (CheckCommPorts): each problem is named in one
// box, a 0 shows the defaults it puts back first, and the ports the user
// leaves go into the image at once for the Modbus page to check against. The server settings dialog reads and
// writes its own keys of the image; the page takes them back after it. The
// certificates are the logger's own: listed when the page loads, and
// installed (from a certificate file or from an update file), deleted and
// read back at once, one request per reply (CertificateTransfer), with the
// replies coming to this page's window.
class CCfgCommPage : public CConfigPage, public MqttSwitchOwner {
public:
    // Posted to the page when a certificate's install ended: installed, or failed.
    static constexpr MessageId kCertificateInstalledMessage = 0x4D0;
    static constexpr MessageId kCertificateFailedMessage = 0x4D1;

    explicit CCfgCommPage(ConfigSheetContext& context);
    ~CCfgCommPage() override;

    void LoadFromConfig() override;
    void PackIntoConfig() override;
    void PackLoadedInto(ConfigImage& image) const override;
    bool ValidateValues() override;
    // After a port of 0 typed here put both ports back to their defaults,
    // the port item: this window set both ports.
    void MarkItemsSetWhole(std::bitset<256>& keys) const override;

    // Asks before disabling and tests the right to write item 73; false
    // after the box that says why.
    bool MayWriteMqttSwitch(bool enable) override;
    // The logger took byte 0 of item 73: the image, the page and the image
    // as read take that byte, and only it (the heartbeat stays as read, so
    // a later send keeps the logger's own unless the user changed it).
    void MqttSwitchWritten(bool enable) override;

    // The names the certificate list shows, in the logger's order
    // (Windows-1252 bytes).
    const std::vector<std::string>& CertificateNames() const { return names_; }

    std::intptr_t OnMessage(Message& message) override;

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    enum class StartResult { Started, ListFull, Refused };

    void LoadServerValues();
    // Writes the page's values into its items, the ports as they would
    // leave the page (a port of 0 never reaches the logger).
    void WriteValues(ConfigImage& image) const;
    // The Modbus TCP port of the image (a stored 0 is the Modbus default).
    std::uint32_t ModbusTcpPort() const;
    // Checks the port boxes against each other and the Modbus TCP port and
    // takes the page's values; false, after one box listing every problem,
    // when a port cannot be used (a 0 shows the defaults it puts back).
    bool TakeValues();
    void ShowCertificateList();
    void Box(std::string_view text, MessageBoxIcon icon) const;
    void OnWebServerClicked();
    void OnMqttClicked();
    void OnResetPorts();
    void OpenServerSettings(char kind);
    // The rights test of a certificate install or delete: false after the
    // refusal box when the logged-in user may not write the configuration.
    bool MayWriteCertificates() const;
    void InstallServerCertificate(char kind);
    void InstallUpdateFile();
    void InstallNextUpdateRecord();
    StartResult StartInstall(std::string name, std::vector<std::uint8_t> bytes);
    void DeleteCertificate();
    void ReadCertificate();
    int SelectedCertificate() const;
    void ClearSelection();
    bool Send(const CertificateRequest& request);
    void OnReply(std::unique_ptr<CReplyMessage> reply);
    void OnTimeout(std::uint16_t requestType);
    void OnCertificateInstalled();
    void OnCertificateFailed();
    void InstallFailed(std::string_view text);
    void SaveReadCertificate(bool failed);

    // Keys 67, 68, 72 and 73, which the server settings dialog edits, as
    // the page keeps them.
    struct ServerItems {
        std::uint16_t emailRetries = 0;
        std::uint16_t emailMinutes = 0;
        std::uint16_t ftpRetries = 0;
        std::uint16_t ftpMinutes = 0;
        std::uint16_t mqttRetries = 0;
        std::uint16_t mqttMinutes = 0;
        std::uint16_t mqttPort = 0;
        std::string mqttServer;
        std::uint8_t mqttDisabled = 0;
        std::uint16_t heartbeat = 1;

        // The items' values as the image holds them, a heartbeat outside 1
        // to 60 minutes too.
        static ServerItems Read(const ConfigImage& image);
        // Writes the values back, byte 1 of item 73 as 0.
        void Write(ConfigImage& image) const;
    };

    // Key 7 (second and first u16), 93, 95.
    std::uint32_t quvPort_ = 0;
    std::uint32_t httpPort_ = 0;
    int webServer_ = 0;
    int mqtt_ = 0;
    ServerItems server_;
    // The ports the page showed at the last load, as the logger held them.
    CommPorts shownPorts_;
    // Since the last load a port of 0 typed here put both ports back.
    bool portsSetWhole_ = false;
    // The page's items as its values packed them right after the last load.
    std::unique_ptr<ConfigImage> loaded_;
    // The same, with each server's items first written back as its settings
    // dialog writes them when closed with OK and nothing changed.
    std::unique_ptr<ConfigImage> loadedThroughServerDialogs_;
    // Which server settings dialogs ('C', 'D', 'F' in this order) were
    // closed with OK since the last load.
    std::array<bool, 3> serverClosedWithOk_{};

    std::vector<std::string> names_;
    CertificateTransfer transfer_;
    // The update file being installed, record by record.
    std::string updatePath_;
    std::vector<CertificateUpdateRecord> updateRecords_;
    std::size_t nextUpdateRecord_ = 0;
    bool updateInProgress_ = false;
};

}  // namespace corvane
