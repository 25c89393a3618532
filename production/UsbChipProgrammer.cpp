/*
 * Writes and reads back the USB chip's EEPROM through a library loaded anew for each operation:
 * the entries are resolved by name, device 0 is opened, the record is transferred and the device
 * closed, and the library's own reason is kept for each failed call. A read copies what it checks
 * out of its local buffers before the library is released, then compares it with the expected
 * identity.
 */
#include "production/UsbChipProgrammer.h"

#include "platform/SharedLibrary.h"
#include "production/UsbChipImage.h"
#include "production/chip/UsbChipLibrary.h"
#include "production/chip/UsbChipText.h"

#include <array>

#include <utility>

namespace corvane {

namespace {

// The longest reason of the chip library taken; its text is not trusted to end.
constexpr std::size_t kReasonLimit = 1024;

// The entries an operation calls, with the optional reason entry.
struct ChipEntries {
    UsbChipOpenEntry* open = nullptr;
    UsbChipCloseEntry* close = nullptr;
    UsbChipProgramEntry* transfer = nullptr;  // FT_EE_Program or FT_EE_Read
    // Optional; null when the library lacks it, and then no reason is recorded.
    UsbChipLastErrorEntry* lastError = nullptr;
};

// Resolves the entries in the order their codes are given: FT_Open, FT_Close,
// then the operation's own. kDone when all are there.
int ResolveEntries(SharedLibrary& library, std::string_view transferEntry, ChipEntries& entries)
{
    entries.open = library.ResolveFunction<UsbChipOpenEntry>(kUsbChipOpenEntry);
    if (entries.open == nullptr)
        return usb_chip_code::kNoOpenEntry;
    entries.close = library.ResolveFunction<UsbChipCloseEntry>(kUsbChipCloseEntry);
    if (entries.close == nullptr)
        return usb_chip_code::kNoCloseEntry;
    entries.transfer = library.ResolveFunction<UsbChipProgramEntry>(transferEntry);
    if (entries.transfer == nullptr)
        return usb_chip_code::kNoProgramOrReadEntry;
    // A missing reason entry is no failure: the result is kDone either way.
    entries.lastError = library.ResolveFunction<UsbChipLastErrorEntry>(kUsbChipLastErrorEntry);
    return usb_chip_code::kDone;
}

// The library's reason for the call that just failed, taken before the
// library is released.
std::string ReasonOf(const ChipEntries& entries)
{
    if (entries.lastError == nullptr)
        return {};
    // Callers take this right after the failing call and before closing, since the entry reports
    // the latest failure.
    return UsbChipTextOf(entries.lastError(), kReasonLimit);
}

}  // namespace

int VerifyUsbChipReadBack(const UsbChipReadBack& readBack, std::string_view expectedSerialNumber)
{
    // Every check runs; with both the serial number and the vendor id wrong, the result is
    // kVendorIdDiffers (9).
    int result = usb_chip_code::kDone;
    if (readBack.serialNumber != expectedSerialNumber)
        result = usb_chip_code::kSerialDiffers;
    if (readBack.description != kUsbChipDescription)
        result = usb_chip_code::kDescriptionDiffers;
    if (readBack.manufacturer != kUsbChipManufacturer)
        result = usb_chip_code::kManufacturerDiffers;
    if (readBack.vendorId != kUsbChipVendorId)
        result = usb_chip_code::kVendorIdDiffers;
    if (readBack.productId != kUsbChipProductId)
        result = usb_chip_code::kProductIdDiffers;
    return result;
}

UsbChipProgrammer::UsbChipProgrammer(std::string library, LoadFailureBox loadFailureBox)
    : library_(std::move(library)), loadFailureBox_(std::move(loadFailureBox))
{}

int UsbChipProgrammer::WriteEeprom(std::string_view serialNumber)
{
    chipReason_.clear();
    SharedLibrary library;
    // Only a write raises the load-failure box, and only when one was given.
    if (!library.Load(LocateProgramLibrary(library_))) {
        if (loadFailureBox_) {
            std::string text = "Failed to load ";
            text += library_;
            loadFailureBox_(text);
        }
        return usb_chip_code::kNoLibrary;
    }
    ChipEntries entries;
    // Resolving before opening means a missing entry returns with no device open.
    if (const int missing = ResolveEntries(library, kUsbChipProgramEntry, entries); missing != usb_chip_code::kDone)
        return missing;

    void* device = nullptr;
    if (entries.open(0, &device) != kUsbChipOk) {
        chipReason_ = ReasonOf(entries);
        return usb_chip_code::kOpenFailed;
    }
    // The image is built only after the device opens and lives until the transfer returns, as the
    // record points into it.
    UsbChipImage image(serialNumber);
    if (entries.transfer(device, image.Data()) != kUsbChipOk) {
        chipReason_ = ReasonOf(entries);
        (void)entries.close(device);
        return usb_chip_code::kProgramFailed;
    }
    if (entries.close(device) != kUsbChipOk) {
        chipReason_ = ReasonOf(entries);
        return usb_chip_code::kWriteCloseFailed;
    }
    return usb_chip_code::kDone;
}

int UsbChipProgrammer::ReadEeprom(std::string_view expectedSerialNumber)
{
    chipReason_.clear();
    UsbChipReadBack readBack;
    {
        SharedLibrary library;
        if (!library.Load(LocateProgramLibrary(library_)))
            return usb_chip_code::kNoLibrary;
        ChipEntries entries;
        if (const int missing = ResolveEntries(library, kUsbChipReadEntry, entries); missing != usb_chip_code::kDone)
            return missing;

        std::array<char, kUsbChipManufacturerBuffer> manufacturer{};
        std::array<char, kUsbChipManufacturerIdBuffer> manufacturerId{};
        std::array<char, kUsbChipDescriptionBuffer> description{};
        std::array<char, kUsbChipSerialNumberBuffer> serialNumber{};
        // The record carries the marks and points at the local buffers for the library to fill;
        // its other fields start zeroed.
        UsbChipProgramData data{};
        data.Signature1 = kUsbChipSignature1;
        data.Signature2 = kUsbChipSignature2;
        data.Version = kUsbChipRecordVersion;
        data.Manufacturer = manufacturer.data();
        data.ManufacturerId = manufacturerId.data();
        data.Description = description.data();
        data.SerialNumber = serialNumber.data();

        void* device = nullptr;
        if (entries.open(0, &device) != kUsbChipOk) {
            chipReason_ = ReasonOf(entries);
            return usb_chip_code::kOpenFailed;
        }
        if (entries.transfer(device, &data) != kUsbChipOk) {
            chipReason_ = ReasonOf(entries);
            (void)entries.close(device);
            // A failed read reports kOpenFailed, the same code as a failed open.
            return usb_chip_code::kOpenFailed;
        }
        if (entries.close(device) != kUsbChipOk) {
            chipReason_ = ReasonOf(entries);
            return usb_chip_code::kReadCloseFailed;
        }
        // Each buffer's full size is passed as the limit, as with the reason text; the
        // manufacturer id is read but not checked.
        readBack.serialNumber = UsbChipTextOf(serialNumber.data(), serialNumber.size());
        readBack.description = UsbChipTextOf(description.data(), description.size());
        readBack.manufacturer = UsbChipTextOf(manufacturer.data(), manufacturer.size());
        readBack.vendorId = data.VendorId;
        readBack.productId = data.ProductId;
    }
    // Here codes 6 and 7 mean a serial number or description mismatch, not the write's program or
    // close failure.
    return VerifyUsbChipReadBack(readBack, expectedSerialNumber);
}

}  // namespace corvane
