#pragma once

#include "platform/Dialog.h"

namespace corvane {

class ConfigSheetContext;
class MqttSwitchOwner;

// The server settings of one kind of transfer: 'C' e-mail, 'D' file
// transfer, 'F' MQTT. It takes its values from the sheet's configuration
// image when it opens and writes them back once, on OK.
class CSmtpSettingsDialog : public Dialog {
public:
    CSmtpSettingsDialog(char kind, ConfigSheetContext& context, MqttSwitchOwner& mqtt, Window* parent = nullptr);
    ~CSmtpSettingsDialog() override;

    char Kind() const { return kind_; }

private:
    char kind_;
    ConfigSheetContext& context_;
    MqttSwitchOwner& mqtt_;
};

}  // namespace corvane
