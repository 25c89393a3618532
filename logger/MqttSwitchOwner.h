#pragma once

namespace corvane {

// Who switches the logger's MQTT communication at once (the Communications
// page of the configuration sheet), for the MQTT server settings dialog,
// which reads the switch item again, writes it and waits for the answers.
class MqttSwitchOwner {
public:
    virtual ~MqttSwitchOwner() = default;

    // Asks when disabling and tests the right to write the switch: false,
    // after the box that says why, when the switch is not to be written.
    virtual bool MayWriteMqttSwitch(bool enable) = 0;
    // The logger has taken the switch written at once: it now holds MQTT
    // enabled or disabled, with the rest of the item as it was.
    virtual void MqttSwitchWritten(bool enable) = 0;
};

}  // namespace corvane
