#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace corvane {

// The results of WriteEeprom and ReadEeprom.
namespace usb_chip_code {
inline constexpr int kDone = 0;
inline constexpr int kNoLibrary = 1;
inline constexpr int kNoOpenEntry = 2;
inline constexpr int kNoCloseEntry = 3;
inline constexpr int kNoProgramOrReadEntry = 4;
// Write: the device could not be opened. Read: it could not be opened or read.
inline constexpr int kOpenFailed = 5;
inline constexpr int kProgramFailed = 6;       // write
inline constexpr int kWriteCloseFailed = 7;    // write
inline constexpr int kReadCloseFailed = 11;    // read
inline constexpr int kSerialDiffers = 6;       // read
inline constexpr int kDescriptionDiffers = 7;  // read
inline constexpr int kManufacturerDiffers = 8;
inline constexpr int kVendorIdDiffers = 9;
inline constexpr int kProductIdDiffers = 10;
}  // namespace usb_chip_code

// What a read gives back of the chip's EEPROM, as far as it is checked.
struct UsbChipReadBack {
    std::string serialNumber;
    std::string description;
    std::string manufacturer;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};

// The check of a read-back against what was written. Each check that fails
// overwrites the result, so the last failing one in the order serial number,
// description, manufacturer, vendor id, product id is reported; 0 when all
// agree.
int VerifyUsbChipReadBack(const UsbChipReadBack& readBack, std::string_view expectedSerialNumber);

// Programs and verifies the USB interface chip's EEPROM through the chip
// library, which is loaded for each operation and released at its end.
class UsbChipProgrammer {
public:
    // Raises "Failed to load <library>" when a write cannot load the library.
    using LoadFailureBox = std::function<void(const std::string& text)>;

    UsbChipProgrammer(std::string library, LoadFailureBox loadFailureBox);

    // Writes the production image with that serial text into device 0 and
    // closes it: usb_chip_code kDone, or kNoLibrary..kWriteCloseFailed.
    int WriteEeprom(std::string_view serialNumber);

    // Reads device 0's EEPROM back, closes it, releases the library and
    // checks what it read (VerifyUsbChipReadBack); kNoLibrary (no box),
    // the missing entries, kOpenFailed or kReadCloseFailed before that.
    int ReadEeprom(std::string_view expectedSerialNumber);

    // The chip library's own reason for the latest operation's failure;
    // empty when it gave none or has no such entry.
    const std::string& ChipReason() const { return chipReason_; }

private:
    std::string library_;
    LoadFailureBox loadFailureBox_;
    std::string chipReason_;
};

}  // namespace corvane
