#pragma once

#include "icons/reporting/ModbusSettingsImage.h"

namespace corvane {

class ConfigImage;

// The Modbus settings page's view of the configuration image: the Modbus
// item (key 42) changed in place, the port item (key 7) read.
class ConfigModbusSettings final : public ModbusSettingsImage {
public:
    explicit ConfigModbusSettings(ConfigImage& image) : image_(image) {}

    std::span<std::uint8_t> ModbusItem() override;
    std::span<const std::uint8_t> PortItem() const override;

private:
    ConfigImage& image_;
};

}  // namespace corvane
