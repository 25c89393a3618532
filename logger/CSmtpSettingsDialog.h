#pragma once

#include "logger/ServerSettings.h"
#include "platform/Dialog.h"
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
// sent to the logger at once (through the MQTT switch's owner), and only
// when the choice changed and every value was accepted.
class CSmtpSettingsDialog : public Dialog {
public:
    static constexpr std::string_view kRetryAdvisoryText
        = "For proper data transfer icon operation, ensure that their Configuration settings for \"Number of "
          "Retries\" multiplied by \"Minutes Between\" is less than the icon's Trigger interval.\n\nIf the Retries "
          "x Minutes interval is longer than the icon's Trigger interval, errors can result during a logging "
          "session due to timing conflicts between attempts to retry the operation and the icon's next trigger "
          "from the program net.\n\nRefer to dialog HELP for additional usage information.";
    static constexpr std::string_view kPasswordMismatchText = kServerPasswordMismatchText;
    static constexpr int kMaxRetries = kServerMaxRetries;
    static constexpr int kMaxMinutes = kServerMaxMinutes;
    static constexpr std::uint32_t kMinPort = kServerMinPort;
    static constexpr std::uint32_t kMaxPort = kServerMaxPort;

    CSmtpSettingsDialog(char kind, ConfigSheetContext& context, MqttSwitchOwner& mqtt, Window* parent = nullptr);
    ~CSmtpSettingsDialog() override;

    char Kind() const { return kind_; }
    // The caption the dialog shows, named after its kind.
    std::string_view Caption() const { return ServerSettingsCaption(kind_); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(DataExchange& exchange) override;

private:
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
};

}  // namespace corvane
