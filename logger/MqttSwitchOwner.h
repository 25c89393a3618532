#pragma once

namespace corvane {

// Who switches the logger's MQTT communication on or off at once (the
// Communications page of the configuration sheet), for the MQTT server
// settings dialog.
class MqttSwitchOwner {
public:
    virtual ~MqttSwitchOwner() = default;

    // Asks when disabling, then writes the switch item to the logger at
    // once; false when the user declined (nothing changed or sent).
    virtual bool SetMqttEnabled(bool enable) = 0;
};

}  // namespace corvane
