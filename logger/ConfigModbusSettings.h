#pragma once

#include "icons/reporting/ModbusSettingsImage.h"

namespace corvane {

class ConfigImage;

// The Modbus settings page's view of the configuration image: the Modbus
// item (key 42) changed in place, the port item (key 7) read, and held the
// image as the logger holds it (the image itself when null).
class ConfigModbusSettings final : public ModbusSettingsImage {
public:
    explicit ConfigModbusSettings(ConfigImage& image, const ConfigImage* held = nullptr) : image_(image), held_(held) {}

    std::span<std::uint8_t> ModbusItem() override;
    std::span<const std::uint8_t> PortItem() const override;
    std::span<const std::uint8_t> HeldPortItem() const override;

private:
    ConfigImage& image_;
    const ConfigImage* held_ = nullptr;
};

}  // namespace corvane
