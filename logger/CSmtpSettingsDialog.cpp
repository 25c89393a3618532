#include "logger/CSmtpSettingsDialog.h"

#include "logger/ConfigSheetContext.h"
#include "logger/MqttHeartbeat.h"
#include "logger/MqttSwitchOwner.h"
#include "platform/Application.h"
#include "platform/ButtonControl.h"
#include "platform/Control.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "platform/PromptSink.h"
#include "res/ServerSettingsDialogs.h"
#include "res/ServerSettingsIds.h"
#include "shell/CAdvisoryDlg.h"
#include "shell/RangeChecks.h"

#include <array>

namespace corvane {

namespace {

// Help topic of the dialog.
constexpr std::uint32_t kHelpTopic = 0x20000 + res::kDialogServerSettings;

constexpr std::array kSecurityButtons = {res::kIdcServerSecurityFirst, res::kIdcServerSecuritySecond,
    res::kIdcServerSecurityThird, res::kIdcServerSecurityFourth};

// The security buttons' texts per kind; an empty text is a hidden button.
constexpr std::array<std::string_view, 4> kMailSecurity = {"Unsecured", "SSL/TLS", "", ""};
constexpr std::array<std::string_view, 4> kFileTransferSecurity = {"FTP", "FTPS", "", ""};

// Controls of mail and file transfer only, and of MQTT only.
constexpr std::array kAccountControls
    = {res::kIdcServerUserNameLabel, res::kIdcServerUserName, res::kIdcServerPasswordLabel, res::kIdcServerPassword,
        res::kIdcServerVerifyLabel, res::kIdcServerVerify, res::kIdcServerSecurityGroup};
constexpr std::array kMqttControls = {
    res::kIdcServerHeartbeatLabel, res::kIdcServerHeartbeat, res::kIdcServerHeartbeatUnits, res::kIdcServerDisableMqtt};

std::string RequiredText(std::string_view what) { return "A \"" + std::string(what) + "\" value is required."; }

}  // namespace

CSmtpSettingsDialog::CSmtpSettingsDialog(char kind, ConfigSheetContext& context, MqttSwitchOwner& mqtt, Window* parent)
    : Dialog(res::kServerSettingsDialog, parent), kind_(kind), context_(context), mqtt_(mqtt)
{
    for (std::size_t i = 0; i < kSecurityButtons.size(); ++i)
        On(Notification::Clicked, kSecurityButtons[i],
            [this, i](NotifyEvent&) { OnSecurityClicked(static_cast<int>(i)); });
    On(Notification::Clicked, res::kIdcServerDisableMqtt, [this](NotifyEvent&) {
        if (const auto* box = GetControlAs<ButtonControl>(res::kIdcServerDisableMqtt))
            settings_.mqttDisabled = box->GetCheck() != 0;
    });
    On(Notification::Clicked, kIdHelp,
        [this](NotifyEvent&) { Application::Instance().Prompts().ShowHelp(Handle(), kHelpTopic); });
}

CSmtpSettingsDialog::~CSmtpSettingsDialog() = default;

bool CSmtpSettingsDialog::OnInitDialog()
{
    const std::optional<ServerSettings> read = ReadServerSettings(context_.Image(), kind_);
    if (!read) {
        // The opener names the kinds; an unknown one edits nothing.
        EndDialog(kIdCancel);
        return false;
    }
    settings_ = *read;
    SetCaption(Caption());
    openedRetries_ = settings_.retries;
    openedMinutes_ = settings_.minutes;
    openedMqttDisabled_ = settings_.mqttDisabled;
    verify_ = settings_.password;

    for (const int id : kAccountControls) {
        if (Control* control = GetControl(id))
            control->Show(!IsMqtt());
    }
    for (const int id : kMqttControls) {
        if (Control* control = GetControl(id))
            control->Show(IsMqtt());
    }
    const auto& labels = kind_ == kServerKindMail ? kMailSecurity : kFileTransferSecurity;
    for (std::size_t i = 0; i < kSecurityButtons.size(); ++i) {
        if (Control* button = GetControl(kSecurityButtons[i])) {
            button->SetText(labels[i]);
            button->Show(!IsMqtt() && !labels[i].empty());
        }
    }
    if (!IsMqtt() && settings_.port == 0)
        settings_.port = StandardServerPort(kind_, settings_.security);

    for (const auto& [id, limit] :
        {std::pair{res::kIdcServerName, kServerNameLimit}, std::pair{res::kIdcServerUserName, kServerUserNameLimit},
            std::pair{res::kIdcServerPassword, kServerPasswordLimit},
            std::pair{res::kIdcServerVerify, kServerPasswordLimit}}) {
        if (auto* edit = GetControlAs<EditControl>(id))
            edit->SetLimitText(limit);
    }
    return Dialog::OnInitDialog();
}

void CSmtpSettingsDialog::DoDataExchange(DataExchange& exchange)
{
    DdxText(exchange, res::kIdcServerName, settings_.serverName, kServerNameLimit);
    DdxUnsigned(exchange, res::kIdcServerPort, settings_.port);
    if (!IsMqtt()) {
        DdxText(exchange, res::kIdcServerUserName, settings_.userName, kServerUserNameLimit);
        DdxText(exchange, res::kIdcServerPassword, settings_.password, kServerPasswordLimit);
        DdxText(exchange, res::kIdcServerVerify, verify_, kServerPasswordLimit);
        // A choice the buttons cannot show stays as it came.
        int choice = settings_.security;
        DdxRadio(exchange, res::kIdcServerSecurityFirst, choice);
        if (exchange.Saving() && choice >= 0)
            settings_.security = choice;
    }
    DdxInt(exchange, res::kIdcServerRetries, settings_.retries);
    DdxInt(exchange, res::kIdcServerMinutes, settings_.minutes);
    if (IsMqtt()) {
        DdxInt(exchange, res::kIdcServerHeartbeat, settings_.heartbeat);
        int disabled = settings_.mqttDisabled ? 1 : 0;
        DdxCheck(exchange, res::kIdcServerDisableMqtt, disabled);
        settings_.mqttDisabled = disabled != 0;
    }
}

void CSmtpSettingsDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    if (!CheckRetryParameters())
        return;
    if (IsMqtt()) {
        // The dialog writes the heartbeat into the image itself, so it is
        // brought into its range here.
        settings_.heartbeat = CheckHeartbeat(settings_.heartbeat, Handle());
        if (Control* edit = GetControl(res::kIdcServerHeartbeat))
            edit->SetText(std::to_string(settings_.heartbeat));
    }
    if (!CheckPasswords() || !CheckRequiredTexts())
        return;
    OfferStandardPort();
    if (!CheckRangeUnsigned(Handle(), settings_.port, kMinPort, kMaxPort, "Server Port"))
        return;
    // Switching MQTT off goes to the logger at once, so only once every
    // value was accepted and only when the choice changed.
    if (IsMqtt() && settings_.mqttDisabled && !openedMqttDisabled_ && !mqtt_.SetMqttEnabled(false))
        return;
    WriteServerSettings(context_.Image(), kind_, settings_);
    EndDialog(kIdOk);
}

bool CSmtpSettingsDialog::CheckRetryParameters()
{
    if (settings_.retries < 0 || settings_.retries > kMaxRetries) {
        Ask("Valid number of retries ranges from 0 through " + std::to_string(kMaxRetries), "Retry Parameters",
            MessageBoxButtons::Ok, MessageBoxIcon::Warning);
        return false;
    }
    if (settings_.minutes < 0 || settings_.minutes > kMaxMinutes) {
        Ask("Valid retry interval ranges from 0 through " + std::to_string(kMaxMinutes) + " minutes",
            "Interval Parameters", MessageBoxButtons::Ok, MessageBoxIcon::Warning);
        return false;
    }
    if (settings_.retries != openedRetries_ || settings_.minutes != openedMinutes_) {
        CAdvisoryDlg advisory(context_.Advisories(), this);
        (void)advisory.Show(CAdvisoryDlg::kOk, kRetryAdvisoryText);
    }
    return true;
}

bool CSmtpSettingsDialog::CheckPasswords()
{
    if (IsMqtt())
        return true;
    if (settings_.password.empty() || verify_.empty() || settings_.password != verify_) {
        Ask(kPasswordMismatchText, {}, MessageBoxButtons::Ok, MessageBoxIcon::Warning);
        return false;
    }
    return true;
}

bool CSmtpSettingsDialog::CheckRequiredTexts()
{
    if (!IsMqtt() && settings_.userName.empty()) {
        Ask(RequiredText("User name"), {}, MessageBoxButtons::Ok, MessageBoxIcon::Warning);
        return false;
    }
    if (settings_.serverName.empty()) {
        Ask(RequiredText("Server name"), {}, MessageBoxButtons::Ok, MessageBoxIcon::Warning);
        return false;
    }
    return true;
}

void CSmtpSettingsDialog::OfferStandardPort()
{
    const std::uint32_t standard = StandardServerPort(kind_, settings_.security);
    if (settings_.port == standard)
        return;
    if (Ask(StandardPortQuestion(kind_, settings_.security, settings_.port), {}, MessageBoxButtons::YesNo,
            MessageBoxIcon::Question)
        == kIdYes) {
        settings_.port = standard;
        ShowPort();
    }
}

void CSmtpSettingsDialog::OnSecurityClicked(int index)
{
    settings_.security = index;
    settings_.port = StandardServerPort(kind_, index);
    ShowPort();
}

void CSmtpSettingsDialog::ShowPort()
{
    if (Control* edit = GetControl(res::kIdcServerPort))
        edit->SetText(std::to_string(settings_.port));
}

int CSmtpSettingsDialog::Ask(
    std::string_view text, std::string_view caption, MessageBoxButtons buttons, MessageBoxIcon icon)
{
    MessageBoxRequest box;
    box.owner = Handle();
    box.text = std::string(text);
    box.caption = std::string(caption);
    box.buttons = buttons;
    box.icon = icon;
    return Application::Instance().Prompts().ShowMessageBox(box);
}

}  // namespace corvane
