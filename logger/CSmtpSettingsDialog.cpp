/*
 * Edits one server's settings (mail, file transfer or MQTT, chosen by kind_) in the configuration
 * image that context_ holds. Opening reads settings_ from the image, shows the controls of that
 * kind and keeps a copy in opened_ that every later check compares against. OK moves the controls
 * into settings_, passes them through a chain of refusals that each focus the failing field, and
 * writes the image only in Finish. Switching MQTT off is first sent to the logger: a configuration
 * read, then a write of the switched item, tracked in switchStep_ with OK and Cancel disabled, and
 * only its acknowledgement leads to Finish.
 */
#include "logger/CSmtpSettingsDialog.h"

#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/protocol/RequestTypes.h"
#include "logger/CommPageRules.h"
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

#include <array>

namespace corvane {

namespace {

// Help topic of the dialog.
constexpr std::uint32_t kHelpTopic = 0x20000 + res::kDialogServerSettings;

// A button's position here is the security value: clicking button i stores i in
// settings_.security.
constexpr std::array kSecurityButtons = {res::kIdcServerSecurityFirst, res::kIdcServerSecuritySecond,
    res::kIdcServerSecurityThird, res::kIdcServerSecurityFourth};

// The security buttons' texts per kind; an empty text is a hidden button.
constexpr std::array<std::string_view, 4> kMailSecurity = {"Unsecured", "SSL/TLS", "", ""};
// Any kind other than mail gets these labels; MQTT hides every security button.
constexpr std::array<std::string_view, 4> kFileTransferSecurity = {"FTP", "FTPS", "", ""};

// Controls of mail and file transfer only, and of MQTT only.
constexpr std::array kAccountControls
    = {res::kIdcServerUserNameLabel, res::kIdcServerUserName, res::kIdcServerPasswordLabel, res::kIdcServerPassword,
        res::kIdcServerVerifyLabel, res::kIdcServerVerify, res::kIdcServerSecurityGroup};
// Shown only for MQTT, while kAccountControls are shown only for the other kinds.
constexpr std::array kMqttControls = {
    res::kIdcServerHeartbeatLabel, res::kIdcServerHeartbeat, res::kIdcServerHeartbeatUnits, res::kIdcServerDisableMqtt};

// Maps a refusal's field to the control that gets the focus; a value outside the switch falls back
// to the server name.
int FieldControl(ServerField field)
{
    switch (field) {
    case ServerField::ServerName: return res::kIdcServerName;
    case ServerField::Port: return res::kIdcServerPort;
    case ServerField::UserName: return res::kIdcServerUserName;
    case ServerField::Password: return res::kIdcServerPassword;
    case ServerField::Verify: return res::kIdcServerVerify;
    case ServerField::Retries: return res::kIdcServerRetries;
    case ServerField::Minutes: return res::kIdcServerMinutes;
    }
    return res::kIdcServerName;
}

}  // namespace

CSmtpSettingsDialog::CSmtpSettingsDialog(char kind, ConfigSheetContext& context, MqttSwitchOwner& mqtt, Window* parent)
    : CCommDialog(res::kServerSettingsDialog, context.Connection(), parent), kind_(kind), context_(context), mqtt_(mqtt)
{
    // Each lambda captures its index i, so one handler serves all four buttons.
    for (std::size_t i = 0; i < kSecurityButtons.size(); ++i)
        On(Notification::Clicked, kSecurityButtons[i],
            [this, i](NotifyEvent&) { OnSecurityClicked(static_cast<int>(i)); });
    // The disable-MQTT check box updates settings_ as soon as it is clicked, not only when OK
    // reads the controls.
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
    // A mail or file-transfer port of 0 opens as the standard port.
    const std::optional<ServerSettings> read = ServerSettingsAsOpened(context_.Image(), kind_);
    // No settings come back for an unknown kind, and the dialog closes as cancelled before the
    // base initialisation runs.
    if (!read) {
        // The opener names the kinds; an unknown one edits nothing.
        EndDialog(kIdCancel);
        return false;
    }
    settings_ = *read;
    SetCaption(Caption());
    // The verify field starts equal to the stored password.
    verify_ = settings_.password;

    for (const int id : kAccountControls) {
        if (Control* control = GetControl(id))
            control->Show(!IsMqtt());
    }
    for (const int id : kMqttControls) {
        if (Control* control = GetControl(id))
            control->Show(IsMqtt());
    }
    // Buttons whose label is empty stay hidden, so mail and file transfer show only their first
    // two.
    const auto& labels = kind_ == kServerKindMail ? kMailSecurity : kFileTransferSecurity;
    for (std::size_t i = 0; i < kSecurityButtons.size(); ++i) {
        if (Control* button = GetControl(kSecurityButtons[i])) {
            button->SetText(labels[i]);
            button->Show(!IsMqtt() && !labels[i].empty());
        }
    }
    // opened_ is the unedited baseline for the refusals, the advisory and the heartbeat change
    // test in OnOK.
    opened_ = settings_;
    // A heartbeat the logger holds outside the range is shown as it is, and
    // said to be the logger's own: OK keeps it unless the user changes it.
    if (IsMqtt() && (settings_.heartbeat < kMinMqttHeartbeat || settings_.heartbeat > kMaxMqttHeartbeat)) {
        if (Control* units = GetControl(res::kIdcServerHeartbeatUnits))
            units->SetText(kHeldHeartbeatUnitsText);
    }

    // These limits are the same as those DoDataExchange passes for the same fields.
    for (const auto& [id, limit] : {std::pair{res::kIdcServerName, ServerNameLimit(kind_)},
             std::pair{res::kIdcServerUserName, kServerUserNameLimit},
             std::pair{res::kIdcServerPassword, kServerPasswordLimit},
             std::pair{res::kIdcServerVerify, kServerPasswordLimit}}) {
        if (auto* edit = GetControlAs<EditControl>(id))
            edit->SetLimitText(limit);
    }
    return Dialog::OnInitDialog();
}

void CSmtpSettingsDialog::DoDataExchange(DataExchange& exchange)
{
    // Runs in both directions; the account and security fields take part only for non-MQTT kinds.
    DdxText(exchange, res::kIdcServerName, settings_.serverName, ServerNameLimit(kind_));
    DdxUnsigned(exchange, res::kIdcServerPort, settings_.port);
    if (!IsMqtt()) {
        DdxText(exchange, res::kIdcServerUserName, settings_.userName, kServerUserNameLimit);
        DdxText(exchange, res::kIdcServerPassword, settings_.password, kServerPasswordLimit);
        DdxText(exchange, res::kIdcServerVerify, verify_, kServerPasswordLimit);
        // A choice the buttons cannot show stays as it came.
        int choice = settings_.security;
        DdxRadio(exchange, res::kIdcServerSecurityFirst, choice);
        // A negative choice while saving leaves the earlier security value in settings_.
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
    // OK waits while the MQTT switch is on its way.
    if (SwitchingMqtt())
        return;
    // A field that fails its exchange keeps the dialog open.
    if (!UpdateData(true))
        return;
    // Checks run in a fixed order (retries, account, texts, port), and the first refusal stops OK
    // with its field focused.
    if (!Accepts(RefuseServerRetries(settings_, opened_)))
        return;
    // The advisory is shown only when retries or minutes differ from the values read at opening.
    if (settings_.retries != opened_.retries || settings_.minutes != opened_.minutes) {
        CAdvisoryDlg advisory(context_.Advisories(), this);
        (void)advisory.Show(CAdvisoryDlg::kOk, kRetryAdvisoryText);
    }
    if (IsMqtt() && settings_.heartbeat != opened_.heartbeat) {
        // The dialog writes the heartbeat into the image itself, so one the
        // user entered is brought into its range here; the logger's own
        // stays as it holds it.
        settings_.heartbeat = CheckHeartbeat(settings_.heartbeat, Handle());
        // The edit shows the value after CheckHeartbeat, and the units label returns to its normal
        // text.
        if (Control* edit = GetControl(res::kIdcServerHeartbeat))
            edit->SetText(std::to_string(settings_.heartbeat));
        if (Control* units = GetControl(res::kIdcServerHeartbeatUnits))
            units->SetText(kHeartbeatUnitsText);
    }
    if (!Accepts(RefuseServerAccount(kind_, settings_, verify_, opened_)))
        return;
    if (!Accepts(RefuseServerTexts(kind_, settings_, opened_)))
        return;
    // The offer comes before the port check, so a Yes sets settings_.port before RefuseServerPort
    // reads it.
    OfferStandardPort();
    if (!Accepts(RefuseServerPort(settings_, opened_)))
        return;
    // Switching MQTT off goes to the logger at once, so only once every
    // value was accepted and only when the choice changed.
    if (IsMqtt() && settings_.mqttDisabled && !opened_.mqttDisabled) {
        // Whether or not the write may start, OK returns here; Finish follows only from
        // OnSwitchWritten.
        if (mqtt_.MayWriteMqttSwitch(false))
            StartMqttSwitch();
        return;
    }
    Finish();
}

void CSmtpSettingsDialog::OnCancel()
{
    // The dialog stays until the logger has answered the MQTT switch.
    if (!SwitchingMqtt())
        CCommDialog::OnCancel();
}

// The only place the image is written; settings_ goes in whole and the dialog closes with OK.
void CSmtpSettingsDialog::Finish()
{
    WriteServerSettings(context_.Image(), kind_, settings_);
    EndDialog(kIdOk);
}

void CSmtpSettingsDialog::StartMqttSwitch()
{
    // Read again: another program may have changed the heartbeat since the
    // sheet read the item, and the write keeps what the logger holds.
    if (CxCfGet(Handle(), kMqttSwitchItem) != kCxOk) {
        SwitchFailed(kMqttNotReadText);
        return;
    }
    // From here OK and Cancel are disabled until the read and the write are answered or fail.
    switchStep_ = SwitchStep::Reading;
    SetWaiting(true);
}

void CSmtpSettingsDialog::OnCommReply(std::unique_ptr<CReplyMessage> reply)
{
    const std::uint16_t type = reply->RequestType();
    // A reply counts only when its type matches the step in progress; any other reply is ignored.
    const bool reading = switchStep_ == SwitchStep::Reading && type == kRequestCfGet;
    const bool writing = switchStep_ == SwitchStep::Writing && type == kRequestCfSet;
    if (!reading && !writing)
        return;
    if (reply->ErrorFlag()) {
        ShowLoggerError(*reply);
        // The failure text follows the step that failed.
        SwitchFailed(reading ? kMqttNotReadText : kMqttNotWrittenText);
        return;
    }
    if (reading)
        OnSwitchRead(*reply);
    else
        OnSwitchWritten();
}

void CSmtpSettingsDialog::OnCommTimeout(std::uint16_t requestType)
{
    const bool reading = switchStep_ == SwitchStep::Reading && requestType == kRequestCfGet;
    const bool writing = switchStep_ == SwitchStep::Writing && requestType == kRequestCfSet;
    if (!reading && !writing)
        return;
    ShowTimeoutBox();
    // A write with no answer is reported with kMqttUnansweredText, not the not-written text.
    SwitchFailed(reading ? kMqttNotReadText : kMqttUnansweredText);
}

void CSmtpSettingsDialog::OnSwitchRead(const CReplyMessage& reply)
{
    // The read item comes back with its switch changed; a reply it cannot use ends the switch as
    // not read.
    const std::optional<std::vector<std::uint8_t>> value = SwitchedMqttItem(reply.Data(), true);
    if (!value) {
        SwitchFailed(kMqttNotReadText);
        return;
    }
    if (CxCfSet(Handle(), kMqttSwitchItem, *value) != kCxOk) {
        SwitchFailed(kMqttNotWrittenText);
        return;
    }
    // Writing is set only after the write was queued, so its reply or timeout is matched to this
    // step.
    switchStep_ = SwitchStep::Writing;
}

void CSmtpSettingsDialog::OnSwitchWritten()
{
    // The step is cleared and the buttons enabled before the owner is told and the box shown; the
    // image is then written and the dialog closes.
    switchStep_ = SwitchStep::None;
    SetWaiting(false);
    mqtt_.MqttSwitchWritten(false);
    Ask(kMqttDisabledText, {}, MessageBoxButtons::Ok, MessageBoxIcon::Information);
    Finish();
}

void CSmtpSettingsDialog::SwitchFailed(std::string_view text)
{
    // After a failure the dialog stays open with its buttons enabled, so the user may press OK
    // again or cancel; nothing is written to the image.
    switchStep_ = SwitchStep::None;
    SetWaiting(false);
    Ask(text, {}, MessageBoxButtons::Ok, MessageBoxIcon::Error);
}

void CSmtpSettingsDialog::SetWaiting(bool waiting)
{
    for (const int id : {kIdOk, kIdCancel}) {
        if (Control* button = GetControl(id))
            button->Enable(!waiting);
    }
}

bool CSmtpSettingsDialog::Accepts(const std::optional<ServerRefusal>& refusal)
{
    if (!refusal)
        return true;
    Ask(refusal->text, refusal->caption, MessageBoxButtons::Ok, MessageBoxIcon::Warning);
    // The failing field gets the focus and, when it is an edit box, its whole text is selected.
    if (Control* field = GetControl(FieldControl(refusal->field))) {
        field->SetFocus();
        if (auto* edit = dynamic_cast<EditControl*>(field))
            edit->SetSel(0, -1);
    }
    return false;
}

void CSmtpSettingsDialog::OfferStandardPort()
{
    const std::uint32_t standard = StandardServerPort(kind_, settings_.security);
    // A port that is already the standard one for this security is not asked about.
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
    // The port follows the security choice: clicking a button replaces any typed port with that
    // security's standard port.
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
    // The box's result is returned, such as kIdYes, which OfferStandardPort tests.
    return Application::Instance().Prompts().ShowMessageBox(box);
}

}  // namespace corvane
