/*
 * Runs the configuration sheet's communication page: the Quv and HTTP ports, the web server and
 * MQTT switches, the mail, file transfer and MQTT server items edited through CSmtpSettingsDialog,
 * and the logger's TLS certificate list. LoadFromConfig reads the sheet's image and keeps two
 * copies of it, which PackLoadedInto puts back for items the page did not change, while
 * PackIntoConfig writes the page's own values. Certificate install, delete and read run as request
 * and reply exchanges driven by transfer_. OnMessage routes replies and time-outs, and posted
 * installed or failed messages step an update file through its records one at a time.
 */
#include "logger/CCfgCommPage.h"

#include "base/AtomicFile.h"
#include "base/Cp1252.h"
#include "comms/CConnectionDetails.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "halvix/protocol/CertificateLayout.h"
#include "halvix/protocol/GuardedWrites.h"
#include "icons/reporting/ModbusConfigItem.h"
#include "logger/CCommDialog.h"
#include "logger/CSmtpSettingsDialog.h"
#include "logger/CommPageRules.h"
#include "logger/ConfigImage.h"
#include "logger/ConfigSheetContext.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/DataExchange.h"
#include "platform/ListBoxControl.h"
#include "platform/PromptSink.h"
#include "res/CfgCommDialogs.h"
#include "res/CfgCommIds.h"
#include "shell/ErrorBoxes.h"
#include "shell/SettingProblem.h"
#include "shell/StatusHelpers.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace corvane {

namespace {

// The port item holds the HTTP port at offset 0 and the Quv port at offset 2, each a u16.
constexpr std::uint8_t kKeyPorts = 7;
constexpr std::uint8_t kKeyMailRetry = 67;
constexpr std::uint8_t kKeyFileTransferRetry = 68;
constexpr std::uint8_t kKeyMqtt = 72;
constexpr std::uint8_t kKeyMqttSwitch = 73;
constexpr std::uint8_t kKeyMailServer = 79;
constexpr std::uint8_t kKeyFileTransferServer = 84;
constexpr std::uint8_t kKeyWebServer = 93;
constexpr std::uint8_t kKeyMqttEnabled = 95;
// The Modbus item's TCP port sits at offset 2; the page reads it for the port clash check.
constexpr std::uint8_t kKeyModbus = 42;
constexpr std::size_t kModbusPortOffset = 2;
// Item 72: u16 retries, u16 minutes, u16 server port, then the server name.
constexpr std::size_t kMqttServerOffset = 6;
constexpr std::size_t kMqttServerSize = 128;
// The kinds of the server settings dialog, in the order the page keeps them.
constexpr std::array kServerKinds = {kServerKindMail, kServerKindFileTransfer, kServerKindMqtt};
// A certificate is named after its server: at most 64 characters.
constexpr std::size_t kServerNameSize = 64;

// File dialog filters are description and pattern pairs separated by '|', ending with '||'.
constexpr std::string_view kCertificateFilter
    = "Certificate file (*.pem)|*.pem|Certificate file (*.crt)|*.crt|Other (*.*)|*.*||";
constexpr std::string_view kUpdateFilter = "TLS cert update file (*.tcu)|*.tcu||";
constexpr std::string_view kSaveFilter = "Cert file (*.pem)|*.pem|Cert file (*.crt)|*.crt|Text file (*.txt)|*.txt||";
constexpr std::string_view kSelectText = "Select an item from the Certificates list.";
constexpr std::string_view kContinueFailedText = "Can't continue certificate transfer";
constexpr std::string_view kReadFailedText = "Error reading certificate file from logger.";
// This text is shown with Yes and No before the MQTT switch is turned off.
constexpr std::string_view kCautionText
    = "                  * * * CAUTION * * *\n\n"
      "Without MQTT there is no communication between the Fennavox logger and the Tarnwick Cloud portal "
      "(cloud.tarnwick.example): the portal receives no data from this logger and cannot reach it.\n\n"
      "Continue and disable MQTT?";

// Replaces only the first "%s" in format with value. A format without one comes back unchanged,
// and value is inserted as plain text.
std::string Formatted(std::string_view format, std::string_view value)
{
    std::string text(format);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

std::string SizeText(std::size_t limit)
{
    return "Unsupported certificate size.\nMaximum size is " + std::to_string(limit) + " bytes.";
}

}  // namespace

CCfgCommPage::CCfgCommPage(ConfigSheetContext& context) : CConfigPage(res::kCfgCommPage, context)
{
    // As the button ids show, kind 'C' is the email server, 'D' is FTP and 'F' is MQTT; MQTT
    // certificates come only through an update file.
    On(Notification::Clicked, res::kIdcCommWebServer, [this](NotifyEvent&) { OnWebServerClicked(); });
    On(Notification::Clicked, res::kIdcCommMqtt, [this](NotifyEvent&) { OnMqttClicked(); });
    On(Notification::Clicked, res::kIdcCommResetPorts, [this](NotifyEvent&) { OnResetPorts(); });
    On(Notification::Clicked, res::kIdcCommEmailServer, [this](NotifyEvent&) { OpenServerSettings('C'); });
    On(Notification::Clicked, res::kIdcCommFtpServer, [this](NotifyEvent&) { OpenServerSettings('D'); });
    On(Notification::Clicked, res::kIdcCommMqttServer, [this](NotifyEvent&) { OpenServerSettings('F'); });
    On(Notification::Clicked, res::kIdcCommEmailCert, [this](NotifyEvent&) { InstallServerCertificate('C'); });
    On(Notification::Clicked, res::kIdcCommFtpCert, [this](NotifyEvent&) { InstallServerCertificate('D'); });
    On(Notification::Clicked, res::kIdcCommMqttCerts, [this](NotifyEvent&) { InstallUpdateFile(); });
    On(Notification::Clicked, res::kIdcCommCertDelete, [this](NotifyEvent&) { DeleteCertificate(); });
    On(Notification::Clicked, res::kIdcCommCertToFile, [this](NotifyEvent&) { ReadCertificate(); });
}

CCfgCommPage::~CCfgCommPage() = default;

void CCfgCommPage::LoadFromConfig()
{
    const ConfigImage& image = Context().Image();
    httpPort_ = image.U16(kKeyPorts, 0);
    quvPort_ = image.U16(kKeyPorts, 2);
    // Kept so that TakeValues can tell a 0 the user typed from a 0 the logger holds and the page
    // showed.
    shownPorts_ = {quvPort_, httpPort_};
    portsSetWhole_ = false;
    webServer_ = image.U8(kKeyWebServer, 0) != 0 ? 1 : 0;
    mqtt_ = image.U8(kKeyMqttEnabled, 0) != 0 ? 1 : 0;
    LoadServerValues();
    // loaded_ is the image as read with the page's unchanged values written over it, ports
    // settled. PackLoadedInto can then put back exactly what the page would write if left
    // untouched.
    loaded_ = std::make_unique<ConfigImage>(image);
    WriteValues(*loaded_);
    // A server settings dialog closed with OK rewrites what it read (a port
    // of 0 as the standard port, the MQTT switch as 0 or 1), and the page
    // then takes its values back from that: an untouched server's items as
    // both leave them.
    loadedThroughServerDialogs_ = std::make_unique<ConfigImage>(image);
    // Each server kind's items as its dialog would rewrite them when closed with OK and nothing
    // changed; the return values are ignored.
    for (const char kind : kServerKinds)
        (void)WriteServerSettingsAsOpened(*loadedThroughServerDialogs_, kind);
    ServerItems::Read(*loadedThroughServerDialogs_).Write(*loadedThroughServerDialogs_);
    // No server dialog has been closed with OK since this load.
    serverClosedWithOk_.fill(false);
    if (IsOpen())
        UpdateData(false);
    (void)CxSslList(Handle());
}

// Retries sit at offset 0 and minutes at 2 in each retry item. The MQTT port is at 4 and the
// server name at 6 of item 72, and the switch byte and the heartbeat are in item 73.
CCfgCommPage::ServerItems CCfgCommPage::ServerItems::Read(const ConfigImage& image)
{
    ServerItems items;
    items.emailRetries = image.U16(kKeyMailRetry, 0);
    items.emailMinutes = image.U16(kKeyMailRetry, 2);
    items.ftpRetries = image.U16(kKeyFileTransferRetry, 0);
    items.ftpMinutes = image.U16(kKeyFileTransferRetry, 2);
    items.mqttRetries = image.U16(kKeyMqtt, 0);
    items.mqttMinutes = image.U16(kKeyMqtt, 2);
    items.mqttPort = image.U16(kKeyMqtt, 4);
    items.mqttServer = image.Text(kKeyMqtt, kMqttServerOffset, kMqttServerSize);
    items.mqttDisabled = image.U8(kKeyMqttSwitch, 0);
    // The heartbeat as the logger holds it, even outside 1 to 60 minutes:
    // only a heartbeat the user enters is brought into range.
    items.heartbeat = image.U16(kKeyMqttSwitch, 2);
    return items;
}

// Writes every field back at the offsets Read uses, and always clears byte 1 of the MQTT switch
// item.
void CCfgCommPage::ServerItems::Write(ConfigImage& image) const
{
    image.SetU16(kKeyMailRetry, 0, emailRetries);
    image.SetU16(kKeyMailRetry, 2, emailMinutes);
    image.SetU16(kKeyFileTransferRetry, 0, ftpRetries);
    image.SetU16(kKeyFileTransferRetry, 2, ftpMinutes);
    image.SetU16(kKeyMqtt, 0, mqttRetries);
    image.SetU16(kKeyMqtt, 2, mqttMinutes);
    image.SetU16(kKeyMqtt, 4, mqttPort);
    image.SetText(kKeyMqtt, kMqttServerOffset, kMqttServerSize, mqttServer);
    image.SetU8(kKeyMqttSwitch, 0, mqttDisabled);
    image.SetU8(kKeyMqttSwitch, 1, 0);
    image.SetU16(kKeyMqttSwitch, 2, heartbeat);
}

void CCfgCommPage::LoadServerValues() { server_ = ServerItems::Read(Context().Image()); }

void CCfgCommPage::PackIntoConfig()
{
    // The values as they would leave the page, so a port of 0 never reaches the logger.
    if (IsOpen())
        UpdateData(true);
    // The ports are settled and stored back in the fields, so the fields match what goes to the
    // image.
    const CommPorts ports = SettlePorts({quvPort_, httpPort_});
    quvPort_ = ports.quv;
    httpPort_ = ports.http;
    WriteValues(Context().Image());
}

// Does nothing before the first LoadFromConfig. A server kind whose dialog was closed with OK gets
// its items as that dialog would leave them untouched; the other kinds get them as loaded.
void CCfgCommPage::PackLoadedInto(ConfigImage& image) const
{
    if (loaded_ == nullptr)
        return;
    for (const std::uint8_t key : {kKeyPorts, kKeyWebServer, kKeyMqttEnabled})
        (void)image.StoreValue(key, loaded_->GetItemField(key));
    for (std::size_t index = 0; index < kServerKinds.size(); ++index) {
        const ConfigImage& source = serverClosedWithOk_[index] ? *loadedThroughServerDialogs_ : *loaded_;
        for (const std::uint8_t key : ServerSettingsKeys(kServerKinds[index]))
            (void)image.StoreValue(key, source.GetItemField(key));
    }
}

void CCfgCommPage::WriteValues(ConfigImage& image) const
{
    // Only the written values are settled; the fields themselves do not change.
    const CommPorts ports = SettlePorts({quvPort_, httpPort_});
    image.SetU16(kKeyPorts, 0, static_cast<std::uint16_t>(ports.http));
    image.SetU16(kKeyPorts, 2, static_cast<std::uint16_t>(ports.quv));
    server_.Write(image);
    image.SetU8(kKeyWebServer, 0, static_cast<std::uint8_t>(webServer_));
    image.SetU8(kKeyMqttEnabled, 0, static_cast<std::uint8_t>(mqtt_));
}

// A page that was never opened passes without checks, since its fields still hold the loaded
// values.
bool CCfgCommPage::ValidateValues() { return !IsOpen() || TakeValues(); }

void CCfgCommPage::MarkItemsSetWhole(std::bitset<256>& keys) const
{
    if (portsSetWhole_)
        keys.set(kKeyPorts);
}

// A stored 0 stands for the standard Modbus port, as the Modbus page shows it.
std::uint32_t CCfgCommPage::ModbusTcpPort() const
{
    const std::uint16_t stored = Context().Image().U16(kKeyModbus, kModbusPortOffset);
    return stored == 0 ? ModbusConfigItem::kDefaultPort : stored;
}

// Checks the typed port texts through CheckCommPorts before DDX reads them. The check also takes
// the Modbus port and, once loaded, the ports the logger holds, so a clash that is already in the
// logger and untouched here is not refused. Settled ports go back into the fields and boxes even
// when a problem is shown afterwards.
bool CCfgCommPage::TakeValues()
{
    const auto text = [this](int id) {
        const Control* control = GetControl(id);
        return control != nullptr ? control->GetText() : std::string();
    };
    CommPortEntries entries;
    entries.quvText = text(res::kIdcCommQuvPort);
    entries.httpText = text(res::kIdcCommHttpPort);
    entries.modbusTcpPort = ModbusTcpPort();
    // A clash the logger holds between ports this window did not change
    // does not keep the page.
    if (loaded_ != nullptr) {
        entries.shown = CommPorts{loaded_->U16(kKeyPorts, 2), loaded_->U16(kKeyPorts, 0)};
        const std::uint16_t heldModbus = loaded_->U16(kKeyModbus, kModbusPortOffset);
        entries.heldModbusTcpPort = heldModbus == 0 ? ModbusConfigItem::kDefaultPort : heldModbus;
    }
    const CommPortCheck check = CheckCommPorts(entries, {quvPort_, httpPort_});
    if (check.settled) {
        // A 0 typed here (not one the logger holds, which the page showed)
        // puts both ports back: this window sets both from now on.
        const auto typedZero = [](const std::string& typed, std::uint32_t shown) {
            std::uint64_t port = 0;
            return ParseUnsigned(typed, port) && port == 0 && shown != 0;
        };
        if (typedZero(entries.quvText, shownPorts_.quv) || typedZero(entries.httpText, shownPorts_.http))
            portsSetWhole_ = true;
        // The ports a 0 falls back to are shown before anything is sent.
        quvPort_ = check.ports.quv;
        httpPort_ = check.ports.http;
        GetControl(res::kIdcCommQuvPort)->SetText(std::to_string(quvPort_));
        GetControl(res::kIdcCommHttpPort)->SetText(std::to_string(httpPort_));
    }
    if (!check.problems.empty()) {
        ShowSettingProblems(*this, check.problems);
        return false;
    }
    // With no problems, DDX reads the boxes again, which now hold the settled ports, and its
    // result becomes the page's answer.
    return UpdateData(true);
}

void CCfgCommPage::DoDataExchange(DataExchange& exchange)
{
    // DDX accepts 0 here; the fallback for 0 is left to CheckCommPorts and SettlePorts.
    DdxUnsigned(exchange, res::kIdcCommQuvPort, quvPort_, 0, 65535);
    DdxUnsigned(exchange, res::kIdcCommHttpPort, httpPort_, 0, 65535);
    DdxCheck(exchange, res::kIdcCommWebServer, webServer_);
    DdxCheck(exchange, res::kIdcCommMqtt, mqtt_);
}

bool CCfgCommPage::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    // names_ may still be empty at this point; the list is filled again when the logger's list
    // reply arrives.
    ShowCertificateList();
    return true;
}

bool CCfgCommPage::OnSetActive()
{
    if (!CConfigPage::OnSetActive())
        return false;
    const LoggerModel model = Context().Model();
    Context().WriteDiagnosticLine("-------------------------------------------------------");
    // Formats one long into a 96-character buffer, and snprintf cuts any longer line.
    const auto line = [&](const char* format, long value) {
        std::array<char, 96> text{};
        std::snprintf(text.data(), text.size(), format, value);
        Context().WriteDiagnosticLine(text.data());
    };
    line("CfgCommPage: Logger model is %ld", Context().Connection().GetLoggerCapabilityByte());
    line("CfgCommPage: hasNet is %ld", model.hasNetworkPages ? 1 : 0);
    line("CfgCommPage: hasMQTT is %ld", mqtt_);
    line("CfgCommPage: IDC_EDIT_COMMQUV is %ld", static_cast<long>(quvPort_));
    line("CfgCommPage: IDC_EDIT_COMMHTTP is %ld", static_cast<long>(httpPort_));
    auto* web = GetControlAs<ButtonControl>(res::kIdcCommWebServer);
    auto* mqtt = GetControlAs<ButtonControl>(res::kIdcCommMqtt);
    // When both switches are checked, MQTT wins: the web server box and webServer_ are cleared.
    if (web != nullptr && mqtt != nullptr && web->GetCheck() != 0 && mqtt->GetCheck() != 0) {
        web->SetCheck(0);
        webServer_ = 0;
    }
    return true;
}

bool CCfgCommPage::OnKillActive()
{
    // A refused port keeps the page active.
    if (!TakeValues())
        return false;
    // A heartbeat the logger holds stays as held; one changed here is
    // brought into range with the notice that says so.
    if (loaded_ == nullptr || server_.heartbeat != loaded_->U16(kKeyMqttSwitch, 2)) {
        const HeartbeatCheck heartbeat = CheckHeartbeat(server_.heartbeat);
        if (!heartbeat.notice.empty())
            Box(heartbeat.notice, MessageBoxIcon::Warning);
        server_.heartbeat = heartbeat.minutes;
    }
    // The Modbus page checks its port against the ports the user left here.
    ConfigImage& image = Context().Image();
    // The page's ports go into the sheet's image at once, so another page reading the image sees
    // them.
    image.SetU16(kKeyPorts, 0, static_cast<std::uint16_t>(httpPort_));
    image.SetU16(kKeyPorts, 2, static_cast<std::uint16_t>(quvPort_));
    return true;
}

void CCfgCommPage::Box(std::string_view text, MessageBoxIcon icon) const
{
    // No caption is set. The box shows text with the given icon, and its result is ignored.
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = std::string(text);
    request.icon = icon;
    (void)Application::Instance().Prompts().ShowMessageBox(request);
}

void CCfgCommPage::ShowCertificateList()
{
    auto* list = GetControlAs<ListBoxControl>(res::kIdcCommCertList);
    if (list == nullptr)
        return;
    list->ResetContent();
    // Names are kept in CP1252 and converted to UTF-8 only for display.
    for (const std::string& name : names_)
        list->AddString(Cp1252ToUtf8(name));
}

void CCfgCommPage::OnWebServerClicked()
{
    auto* web = GetControlAs<ButtonControl>(res::kIdcCommWebServer);
    auto* mqtt = GetControlAs<ButtonControl>(res::kIdcCommMqtt);
    // The box just clicked on wins: checking the web server clears MQTT.
    if (web->GetCheck() != 0 && mqtt->GetCheck() != 0)
        mqtt->SetCheck(0);
}

void CCfgCommPage::OnMqttClicked()
{
    auto* web = GetControlAs<ButtonControl>(res::kIdcCommWebServer);
    auto* mqtt = GetControlAs<ButtonControl>(res::kIdcCommMqtt);
    // Checking MQTT clears the web server box.
    if (mqtt->GetCheck() != 0 && web->GetCheck() != 0)
        web->SetCheck(0);
}

void CCfgCommPage::OnResetPorts()
{
    // Only the box texts change; the fields take the defaults at the next TakeValues or
    // UpdateData.
    GetControl(res::kIdcCommQuvPort)->SetText(std::to_string(kDefaultQuvPort));
    GetControl(res::kIdcCommHttpPort)->SetText(std::to_string(kDefaultHttpPort));
}

void CCfgCommPage::OpenServerSettings(char kind)
{
    // Any kind other than 'C', 'D' or 'F' is refused before the dialog opens.
    if (kind != 'C' && kind != 'D' && kind != 'F') {
        Box("Unknown icon type", MessageBoxIcon::Error);
        return;
    }
    // The dialog takes its values from the image and writes them back on
    // OK; the page then takes its copies of the server items again.
    CSmtpSettingsDialog dialog(kind, Context(), *this, this);
    // A cancelled dialog leaves server_ and the OK flags as they are.
    if (dialog.DoModal() != kIdOk)
        return;
    LoadServerValues();
    // The kind's position in kServerKinds picks the flag that PackLoadedInto reads.
    const auto closed = std::find(kServerKinds.begin(), kServerKinds.end(), kind);
    serverClosedWithOk_[static_cast<std::size_t>(closed - kServerKinds.begin())] = true;
}

bool CCfgCommPage::MayWriteMqttSwitch(bool enable)
{
    // Only turning MQTT off asks for confirmation, and a No ends the attempt with nothing sent. In
    // either case the connection must allow the set request.
    if (!enable) {
        MessageBoxRequest request;
        request.owner = Handle();
        request.text = std::string(kCautionText);
        request.buttons = MessageBoxButtons::YesNo;
        request.icon = MessageBoxIcon::Warning;
        if (Application::Instance().Prompts().ShowMessageBox(request) != kIdYes)
            return false;
    }
    if (!Context().Connection().IsRequestAllowed(kRequestCfSet)) {
        Box(CCommDialog::RefusalText(&Context().Connection()), MessageBoxIcon::Warning);
        return false;
    }
    return true;
}

void CCfgCommPage::MqttSwitchWritten(bool enable)
{
    // The switch item stores 1 for disabled, so the value is the inverse of enable.
    const std::uint8_t disabled = enable ? 0 : 1;
    // The image follows the logger, so the next send keeps the switch as it is now.
    Context().Image().SetU8(kKeyMqttSwitch, 0, disabled);
    // server_ takes the new value too, so WriteValues does not put the old switch back.
    Context().ItemByteSentAtOnce(kKeyMqttSwitch, 0, disabled);
    server_.mqttDisabled = disabled;
}

bool CCfgCommPage::MayWriteCertificates() const
{
    // Certificate writes need the connection's certificate write rights; without them the
    // connection's refusal text is shown.
    if (Context().Connection().HasRights(kCertificateWriteRights.low, kCertificateWriteRights.high))
        return true;
    Box(CCommDialog::RefusalText(&Context().Connection()), MessageBoxIcon::Warning);
    return false;
}

void CCfgCommPage::InstallServerCertificate(char kind)
{
    if (!MayWriteCertificates())
        return;
    const bool mail = kind == 'C';
    // The certificate is named after its server, so an empty server name stops the install with a
    // box that points to the server settings button.
    const std::string name = Context().Image().Text(mail ? kKeyMailServer : kKeyFileTransferServer, 0, kServerNameSize);
    if (name.empty()) {
        Box(mail ? "Email server settings must be set before installing\nthe Email security certificate.\n\nClick "
                   "\"Email Server Settings.\""
                 : "FTP server settings must be set before installing\nthe FTP security certificate.\n\nClick \"FTP "
                   "Server Settings.\"",
            MessageBoxIcon::Warning);
        return;
    }
    FileDialogRequest request;
    request.owner = Handle();
    request.open = true;
    request.fileMustExist = true;
    request.filter = std::string(kCertificateFilter);
    const auto chosen = Application::Instance().Prompts().ShowFileDialog(request);
    if (!chosen || chosen->paths.empty())
        return;
    const std::string& path = chosen->paths.front();
    FileContents contents = ReadWholeFile(path, kMaxCertificateBytes);
    // Too large is tested before any other error, so an oversized file gets the size message
    // rather than "Can't open".
    if (contents.error.kind == FileErrorKind::TooLarge) {
        Box(SizeText(kMaxCertificateBytes), MessageBoxIcon::Warning);
        return;
    }
    if (contents.error) {
        Box(Formatted("Can't open %s", path), MessageBoxIcon::Error);
        return;
    }
    // StartInstall already reports a full list, so only a refused request is boxed here.
    if (StartInstall(name, std::move(contents.bytes)) == StartResult::Refused)
        Box("Can't initiate installation", MessageBoxIcon::Error);
}

void CCfgCommPage::InstallUpdateFile()
{
    if (!MayWriteCertificates())
        return;
    FileDialogRequest request;
    request.owner = Handle();
    request.open = true;
    request.fileMustExist = true;
    request.filter = std::string(kUpdateFilter);
    const auto chosen = Application::Instance().Prompts().ShowFileDialog(request);
    if (!chosen || chosen->paths.empty())
        return;
    const std::string& path = chosen->paths.front();
    const FileContents contents = ReadWholeFile(path, kMaxCertificateUpdateFileBytes);
    if (contents.error.kind == FileErrorKind::TooLarge) {
        Box(SizeText(kMaxCertificateUpdateFileBytes), MessageBoxIcon::Warning);
        return;
    }
    if (contents.error) {
        Box(Formatted("Can't open %s", path), MessageBoxIcon::Error);
        return;
    }
    // The whole file is checked before anything is installed.
    ParsedCertificateUpdate parsed = ParseCertificateUpdateFile(contents.bytes);
    // A file that parses to no records is refused like a malformed one, and nothing is installed.
    if (parsed.error || parsed.records.empty()) {
        Box(Formatted("Invalid %s file format.", path), MessageBoxIcon::Error);
        return;
    }
    // Records are installed one at a time: the first starts now, and each installed message starts
    // the next.
    updatePath_ = path;
    updateRecords_ = std::move(parsed.records);
    nextUpdateRecord_ = 0;
    updateInProgress_ = true;
    InstallNextUpdateRecord();
}

void CCfgCommPage::InstallNextUpdateRecord()
{
    // Past the last record the update is over, with no message of its own.
    if (nextUpdateRecord_ >= updateRecords_.size()) {
        updateInProgress_ = false;
        return;
    }
    CertificateUpdateRecord& record = updateRecords_[nextUpdateRecord_++];
    // The name is copied before the record's bytes are moved into StartInstall.
    const std::string name = record.name;
    const StartResult started = StartInstall(name, std::move(record.bytes));
    if (started == StartResult::Started)
        return;
    // A full list, which is already reported, or a refused request ends the update; only a refusal
    // names the record.
    updateInProgress_ = false;
    if (started == StartResult::Refused)
        Box(Formatted("Can't install %s", Cp1252ToUtf8(name)), MessageBoxIcon::Error);
}

CCfgCommPage::StartResult CCfgCommPage::StartInstall(std::string name, std::vector<std::uint8_t> bytes)
{
    // The list's size is compared with kMaxCertificates before anything is sent.
    if (names_.size() >= kMaxCertificates) {
        Box("Certificate list is full.\n\nDelete an used certificate and retry.", MessageBoxIcon::Warning);
        return StartResult::ListFull;
    }
    const CertificateRequest start = transfer_.BeginInstall(std::move(name), std::move(bytes));
    // A request that cannot be sent is abandoned, so transfer_ is free for the next operation.
    if (!Send(start)) {
        transfer_.Abandon();
        return StartResult::Refused;
    }
    return StartResult::Started;
}

int CCfgCommPage::SelectedCertificate() const
{
    const auto* list = GetControlAs<ListBoxControl>(res::kIdcCommCertList);
    const int selected = list == nullptr ? -1 : list->GetCurSel();
    // Returns -1 when there is no list, no selection, or a selection beyond names_.
    return selected >= 0 && static_cast<std::size_t>(selected) < names_.size() ? selected : -1;
}

void CCfgCommPage::ClearSelection()
{
    if (auto* list = GetControlAs<ListBoxControl>(res::kIdcCommCertList))
        list->SetCurSel(-1);
}

void CCfgCommPage::DeleteCertificate()
{
    const int selected = SelectedCertificate();
    if (selected < 0) {
        Box(kSelectText, MessageBoxIcon::Warning);
        return;
    }
    const std::string& name = names_[static_cast<std::size_t>(selected)];
    // System certificates are refused before the rights check, so no rights box appears for them.
    if (IsSystemCertificate(name)) {
        Box("Can't delete system certificate.", MessageBoxIcon::Warning);
        return;
    }
    if (!MayWriteCertificates())
        return;
    if (!Send(transfer_.BeginDelete(name))) {
        transfer_.Abandon();
        Box("Can't initiate deletion", MessageBoxIcon::Error);
    }
}

void CCfgCommPage::ReadCertificate()
{
    const int selected = SelectedCertificate();
    if (selected < 0) {
        Box(kSelectText, MessageBoxIcon::Warning);
        return;
    }
    // Reading needs no write rights; only delete and install check them.
    if (!Send(transfer_.BeginRead(names_[static_cast<std::size_t>(selected)]))) {
        transfer_.Abandon();
        Box("Can't initiate read from logger", MessageBoxIcon::Error);
    }
}

bool CCfgCommPage::Send(const CertificateRequest& request)
{
    // Read requests go through CxSslRead and all others through CxSslWrite; only kCxOk counts as
    // sent.
    const int result = request.type == kRequestSslRead ? CxSslRead(Handle(), request.code, request.data)
                                                       : CxSslWrite(Handle(), request.code, request.data);
    return result == kCxOk;
}

std::intptr_t CCfgCommPage::OnMessage(Message& message)
{
    switch (message.id) {
    case kReplyMessage:
        // The reply is taken out of the message and handled once; a message without one is
        // dropped.
        if (auto reply = message.TakePayload<CReplyMessage>())
            OnReply(std::move(reply));
        return 0;
    // The time-out message carries the timed-out request type in wParam.
    case kTimeoutMessage: OnTimeout(static_cast<std::uint16_t>(message.wParam)); return 0;
    case kCertificateInstalledMessage: OnCertificateInstalled(); return 0;
    case kCertificateFailedMessage: OnCertificateFailed(); return 0;
    default: return CConfigPage::OnMessage(message);
    }
}

void CCfgCommPage::OnReply(std::unique_ptr<CReplyMessage> reply)
{
    // On an error reply the status shows Error. A busy certificate read or write is abandoned, and
    // a failed install posts the failure message so that an update stops.
    if (reply->ErrorFlag()) {
        SetStatusProgress(Context().Status(), "Error", false);
        ShowReplyError(Handle(), *reply);
        const std::uint16_t failedType = reply->RequestType();
        if (transfer_.Busy() && (failedType == kRequestSslWrite || failedType == kRequestSslRead)) {
            const bool installing = transfer_.Current() == CertificateTransfer::Operation::Install;
            transfer_.Abandon();
            if (installing)
                PostMessage(kCertificateFailedMessage);
        }
        return;
    }
    const std::span<const std::uint8_t> data = reply->Data();
    // An empty successful reply carries nothing to act on.
    if (data.empty())
        return;
    const std::uint16_t type = reply->RequestType();
    if (type == kRequestSslList) {
        const ParsedCertificateList list = ParseCertificateList(data);
        // A list reply replaces the names entirely.
        names_ = list.names;
        ShowCertificateList();
        return;
    }
    if (type != kRequestSslWrite && type != kRequestSslRead)
        return;
    // The operation is taken before transfer_ handles the reply, so the failure paths below still
    // know what was running.
    const CertificateTransfer::Operation operation = transfer_.Current();
    const CertificateTransfer::Step step = transfer_.OnReply(type, data);
    using Result = CertificateTransfer::Result;
    switch (step.result) {
    case Result::Ignored: return;
    // If the next step of a transfer cannot be sent, a read reports failure through
    // SaveReadCertificate and an install through InstallFailed.
    case Result::Send:
        if (Send(*step.request))
            return;
        transfer_.Abandon();
        if (operation == CertificateTransfer::Operation::Read) {
            Box(kContinueFailedText, MessageBoxIcon::Error);
            SaveReadCertificate(true);
        } else {
            InstallFailed(kContinueFailedText);
        }
        return;
    case Result::Installed:
        // A name that is already listed is not added again, so reinstalling a certificate keeps
        // one entry.
        if (std::find(names_.begin(), names_.end(), transfer_.Name()) == names_.end()) {
            names_.push_back(transfer_.Name());
            ShowCertificateList();
        }
        // The message is posted rather than handled here, so the next update record starts after
        // this reply is done.
        PostMessage(kCertificateInstalledMessage);
        return;
    case Result::Deleted: {
        const auto found = std::find(names_.begin(), names_.end(), transfer_.Name());
        if (found != names_.end())
            names_.erase(found);
        ShowCertificateList();
        return;
    }
    case Result::ReadBack: SaveReadCertificate(false); return;
    case Result::Failed:
        if (operation == CertificateTransfer::Operation::Read)
            SaveReadCertificate(true);
        else if (operation == CertificateTransfer::Operation::Install)
            InstallFailed(kContinueFailedText);
        return;
    }
}

void CCfgCommPage::InstallFailed(std::string_view text)
{
    // An update names its failure once, when the failure message arrives.
    if (!updateInProgress_)
        Box(text, MessageBoxIcon::Error);
    // The failure message is posted in every case, but OnCertificateFailed acts on it only during
    // an update.
    PostMessage(kCertificateFailedMessage);
}

void CCfgCommPage::OnTimeout(std::uint16_t requestType)
{
    // Ping time-outs are ignored.
    if (requestType == kRequestPing)
        return;
    MessageBoxRequest request;
    request.owner = Handle();
    request.text = "** TIMEOUT **";
    request.caption = "Communication Timeout";
    request.icon = MessageBoxIcon::Error;
    if (requestType == kRequestSslWrite || requestType == kRequestSslRead) {
        const bool installing = transfer_.Current() == CertificateTransfer::Operation::Install;
        transfer_.Abandon();
        // Install or write time-outs post the failure message and show a box only outside an
        // update; a read time-out falls through to the plain time-out box.
        if (installing || requestType == kRequestSslWrite) {
            if (!updateInProgress_)
                (void)Application::Instance().Prompts().ShowMessageBox(request);
            PostMessage(kCertificateFailedMessage);
            return;
        }
    }
    (void)Application::Instance().Prompts().ShowMessageBox(request);
}

void CCfgCommPage::OnCertificateInstalled()
{
    // Outside an update, a single install needs nothing more.
    if (updateInProgress_)
        InstallNextUpdateRecord();
}

void CCfgCommPage::OnCertificateFailed()
{
    // Only an update reports here, once, and then ends.
    if (!updateInProgress_)
        return;
    updateInProgress_ = false;
    Box("Error installing TLS certificate update.", MessageBoxIcon::Error);
}

void CCfgCommPage::SaveReadCertificate(bool failed)
{
    // The bytes and name are copied before the save dialog opens.
    const std::vector<std::uint8_t> bytes = transfer_.Bytes();
    const std::string name = transfer_.Name();
    // A failed or empty read saves nothing and shows the read error.
    if (failed || bytes.empty()) {
        Box(kReadFailedText, MessageBoxIcon::Error);
        ClearSelection();
        return;
    }
    FileDialogRequest request;
    request.owner = Handle();
    request.open = false;
    // The default file name is the certificate name with .pem added.
    request.fileName = Cp1252ToUtf8(name) + ".pem";
    request.defaultExtension = "pem";
    request.overwritePrompt = true;
    request.filter = std::string(kSaveFilter);
    const auto chosen = Application::Instance().Prompts().ShowFileDialog(request);
    if (chosen && !chosen->paths.empty()) {
        // A cancelled dialog writes nothing; a failed write shows its message.
        if (const FileError saved = WriteFileAtomically(chosen->paths.front(), bytes))
            Box(saved.message, MessageBoxIcon::Error);
    }
    // The selection is cleared whether or not the file was saved.
    ClearSelection();
}

}  // namespace corvane
