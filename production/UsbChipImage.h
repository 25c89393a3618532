#pragma once

#include "production/chip/UsbChipLibrary.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// What the logger's USB interface chip presents itself as.
inline constexpr std::uint16_t kUsbChipVendorId = 0x0403;
inline constexpr std::uint16_t kUsbChipProductId = 0x6001;
inline constexpr std::string_view kUsbChipManufacturer = "Tarnwick";
inline constexpr std::string_view kUsbChipManufacturerId = "00";
inline constexpr std::string_view kUsbChipDescription = "Ombrelix";

// The EEPROM image the production dialog writes into the chip, with the
// texts its record points at. The record points into this object, so it
// neither copies nor moves.
class UsbChipImage {
public:
    explicit UsbChipImage(std::string_view serialNumber);
    UsbChipImage(const UsbChipImage&) = delete;
    UsbChipImage& operator=(const UsbChipImage&) = delete;

    UsbChipProgramData* Data() { return &data_; }
    const UsbChipProgramData& Record() const { return data_; }

private:
    std::string manufacturer_;
    std::string manufacturerId_;
    std::string description_;
    std::string serialNumber_;
    UsbChipProgramData data_{};
};

}  // namespace corvane
