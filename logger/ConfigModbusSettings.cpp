/*
 * Hands the Modbus settings page spans into the configuration image: the Modbus item (key 42) as
 * writable bytes, the port item (key 7) read-only, and the held image's port item when one was
 * given.
 */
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

std::span<const std::uint8_t> ConfigModbusSettings::HeldPortItem() const
{
    return held_ != nullptr ? held_->GetItemField(kPortsKey) : PortItem();
}

}  // namespace corvane
