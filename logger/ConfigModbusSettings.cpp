#include "logger/ConfigModbusSettings.h"

#include "logger/ConfigImage.h"

namespace corvane {

namespace {

constexpr std::uint8_t kModbusKey = 42;
constexpr std::uint8_t kPortsKey = 7;

}  // namespace

std::span<std::uint8_t> ConfigModbusSettings::ModbusItem() { return image_.GetItemField(kModbusKey); }

std::span<const std::uint8_t> ConfigModbusSettings::PortItem() const
{
    const ConfigImage& image = image_;
    return image.GetItemField(kPortsKey);
}

}  // namespace corvane
