#pragma once

#include "logger/CCommDialog.h"
#include "logger/ServerSettings.h"
#include "platform/PromptSink.h"

#include <string>
#include <string_view>

namespace corvane {

class ConfigSheetContext;
class MqttSwitchOwner;

// The server settings of one kind of transfer: 'C' e-mail, 'D' file
// transfer, 'F' MQTT. It takes its values from the sheet's configuration
// image when it opens and writes them back once, on OK, after every check
// passed; Cancel leaves the image as it was. Only switching MQTT off is
// sent to the logger at once, and only when the choice changed, every
// value was accepted and the MQTT switch's owner agreed: the switch item is
// read again and written back with only its MQTT-disabled byte changed, so
// a heartbeat another program set stays. The dialog stays open, OK and
// Cancel waiting, until the write is answered; a read or write that fails
// is told, leaves the dialog open and the image as it was.
class CSmtpSettingsDialog : public CCommDialog {
public:
    static constexpr std::string_view kMqttDisabledText = "MQTT communication is disabled";
    static constexpr std::string_view kMqttNotReadText
        = "The logger's MQTT setting could not be read, so nothing was sent: MQTT stays as the logger holds it.";
    static constexpr std::string_view kMqttNotWrittenText
        = "The logger did not take the MQTT setting: MQTT stays as the logger holds it.";
    static constexpr std::string_view kMqttUnansweredText
        = "The logger did not answer the MQTT setting: whether it has disabled MQTT is not known.";
    static constexpr std::string_view kRetryAdvisoryText
        = "For proper data transfer icon operation, ensure that their Configuration settings for \"Number of "
          "Retries\" multiplied by \"Minutes Between\" is less than the icon's Trigger interval.\n\nIf the Retries "
          "x Minutes interval is longer than the icon's Trigger interval, errors can result during a logging "
          "session due to timing conflicts between attempts to retry the operation and the icon's next trigger "
          "from the program net.\n\nRefer to dialog HELP for additional usage information.";
    static constexpr std::string_view kPasswordMismatchText = kServerPasswordMismatchText;
    // The heartbeat's units, and the same when the logger holds one outside
    // 1 to 60 minutes (until the user enters another).
    static constexpr std::string_view kHeartbeatUnitsText = "minutes (1 - 60)";
    static constexpr std::string_view kHeldHeartbeatUnitsText = "minutes (1 - 60): the logger's";
    static constexpr int kMaxRetries = kServerMaxRetries;
    static constexpr int kMaxMinutes = kServerMaxMinutes;
    static constexpr std::uint32_t kMinPort = kServerMinPort;
    static constexpr std::uint32_t kMaxPort = kServerMaxPort;

    CSmtpSettingsDialog(char kind, ConfigSheetContext& context, MqttSwitchOwner& mqtt, Window* parent = nullptr);
    ~CSmtpSettingsDialog() override;

    char Kind() const { return kind_; }
    // The caption the dialog shows, named after its kind.
    std::string_view Caption() const { return ServerSettingsCaption(kind_); }
    // True while switching MQTT off waits for the logger's answer.
    bool SwitchingMqtt() const { return switchStep_ != SwitchStep::None; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(DataExchange& exchange) override;
    void OnCommReply(std::unique_ptr<CReplyMessage> reply) override;
    void OnCommTimeout(std::uint16_t requestType) override;

private:
    enum class SwitchStep { None, Reading, Writing };

    // Reads the MQTT switch item again; the write follows its answer.
    void StartMqttSwitch();
    void OnSwitchRead(const CReplyMessage& reply);
    void OnSwitchWritten();
    // Ends the switch: the dialog takes OK and Cancel again, after the box.
    void SwitchFailed(std::string_view text);
    void SetWaiting(bool waiting);
    // Writes the values into the image and closes with OK.
    void Finish();
    // Shows the refusal and puts the focus on its field; false when there is one.
    bool Accepts(const std::optional<ServerRefusal>& refusal);
    void OfferStandardPort();
    void OnSecurityClicked(int index);
    void ShowPort();
    int Ask(std::string_view text, std::string_view caption, MessageBoxButtons buttons, MessageBoxIcon icon);
    bool IsMqtt() const { return kind_ == kServerKindMqtt; }

    char kind_;
    ConfigSheetContext& context_;
    MqttSwitchOwner& mqtt_;
    ServerSettings settings_;
    // The values as the dialog opened with them: the logger's own.
    ServerSettings opened_;
    std::string verify_;
    SwitchStep switchStep_ = SwitchStep::None;
};

}  // namespace corvane
