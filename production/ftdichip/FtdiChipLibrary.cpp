// The USB interface chip's library over libftdi1: libftd2xx.so beside the
// program, which the production dialog loads by name. FT_Open finds the
// FT232R devices (vendor 0403, product 6001) on the USB bus; FT_EE_Program
// and FT_EE_Read move the EEPROM record through libftdi1's EEPROM values
// (FtdiEepromMapping); CorvaneChipLastError tells why the latest call failed.
#include "production/chip/UsbChipLibrary.h"
#include "production/chip/UsbChipText.h"
#include "production/ftdichip/DeviceNodeAccess.h"
#include "production/ftdichip/FtdiEepromMapping.h"

#include <ftdi.h>
#include <libusb.h>

#include <array>
#include <string>
#include <vector>

using corvane::UsbChipProgramData;
using corvane::UsbChipStatus;

namespace {

// The statuses this library answers; 0 is success.
constexpr UsbChipStatus kInvalidHandle = 1;
constexpr UsbChipStatus kDeviceNotFound = 2;
constexpr UsbChipStatus kDeviceNotOpened = 3;
constexpr UsbChipStatus kIoError = 4;
constexpr UsbChipStatus kInvalidParameter = 6;
constexpr UsbChipStatus kEepromReadFailed = 16;
constexpr UsbChipStatus kEepromWriteFailed = 17;

// FT_Open lists only the devices that carry these ids, so its deviceIndex counts among those
// devices alone, in the order libftdi1 lists them.
constexpr int kVendorId = 0x0403;
constexpr int kProductId = 0x6001;

// The reason of the latest failure on this thread; the entries are plain C
// and have nowhere else to leave it.
thread_local std::string lastError;

// Stores the reason for the last-error entry and returns the status, so each failure path is a
// single return statement.
UsbChipStatus Fail(UsbChipStatus status, std::string reason)
{
    lastError = std::move(reason);
    return status;
}

// "<what>: <libftdi1's text>".
std::string Explained(const char* what, ftdi_context* context)
{
    // When there is no context or libftdi1's message is empty, the text is just what, with no
    // trailing colon.
    std::string text = what;
    const char* detail = context != nullptr ? ftdi_get_error_string(context) : nullptr;
    if (detail != nullptr && *detail != '\0') {
        text += ": ";
        text += detail;
    }
    return text;
}

ftdi_context* ContextOf(void* handle) { return static_cast<ftdi_context*>(handle); }

// The device list of a search, freed with its owner.
class DeviceList {
public:
    DeviceList() = default;
    // Frees the whole list that the search allocated through Out().
    ~DeviceList()
    {
        if (list_ != nullptr)
            ftdi_list_free(&list_);
    }
    DeviceList(const DeviceList&) = delete;
    DeviceList& operator=(const DeviceList&) = delete;

    // The slot that ftdi_usb_find_all fills with the head of its list.
    ftdi_device_list** Out() { return &list_; }
    // Follows index links from the head; an index past the end yields null. FT_Open rejects
    // negative indexes before it calls this.
    libusb_device* At(int index) const
    {
        ftdi_device_list* node = list_;
        for (int at = 0; node != nullptr && at < index; ++at)
            node = node->next;
        return node != nullptr ? node->dev : nullptr;
    }

private:
    ftdi_device_list* list_ = nullptr;
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) UsbChipStatus FT_Open(int deviceIndex, void** handle)
{
    // Each entry clears the reason first, so after a success the last-error entry gives an empty
    // text.
    lastError.clear();
    if (handle == nullptr || deviceIndex < 0)
        return Fail(kInvalidParameter, "No device handle to fill or no such device number");
    *handle = nullptr;
    ftdi_context* context = ftdi_new();
    if (context == nullptr)
        return Fail(kDeviceNotOpened, "libftdi1 could not be started");
    // The kernel's serial driver lets go of the chip while it is programmed
    // and takes it again when it is closed, so the logger's port comes back.
    context->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;

    DeviceList devices;
    // count is the number of matching devices, or negative when listing fails.
    const int count = ftdi_usb_find_all(context, devices.Out(), kVendorId, kProductId);
    if (count < 0) {
        std::string reason = Explained("The USB devices could not be listed", context);
        ftdi_free(context);
        return Fail(kDeviceNotFound, std::move(reason));
    }
    // With count 2, deviceIndex 2 is out of range and reported as not found, the same as when no
    // device is connected.
    libusb_device* device = deviceIndex < count ? devices.At(deviceIndex) : nullptr;
    if (device == nullptr) {
        ftdi_free(context);
        return Fail(kDeviceNotFound, "No FT232R USB device (vendor 0403, product 6001) is connected");
    }
    // When the open fails, the node's permissions are checked first, so a group-membership message
    // takes the place of libftdi1's generic text when access is denied.
    if (ftdi_usb_open_dev(context, device) < 0) {
        const std::string node
            = corvane::UsbDeviceNodePath(libusb_get_bus_number(device), libusb_get_device_address(device));
        std::string reason = corvane::DeviceNodeDenial(node);
        if (reason.empty())
            reason = Explained(("The USB device " + node + " could not be opened").c_str(), context);
        ftdi_free(context);
        return Fail(kDeviceNotOpened, std::move(reason));
    }
    // The open sets context->type; a device with the matching ids but another chip type is closed
    // and freed.
    if (context->type != TYPE_R) {
        (void)ftdi_usb_close(context);
        ftdi_free(context);
        return Fail(kDeviceNotOpened, "The USB device (vendor 0403, product 6001) is not an FT232R");
    }
    *handle = context;
    return corvane::kUsbChipOk;
}

__attribute__((visibility("default"))) UsbChipStatus FT_EE_Program(void* handle, UsbChipProgramData* data)
{
    lastError.clear();
    // The handle must come from a successful FT_Open that has not yet been closed; only a null
    // handle is detected here.
    ftdi_context* context = ContextOf(handle);
    if (context == nullptr)
        return Fail(kInvalidHandle, "No device is open");
    if (data == nullptr)
        return Fail(kInvalidParameter, "No EEPROM record given");
    // libftdi1's EEPROM values are reset first, so values outside the mapped list take libftdi1's
    // defaults rather than what an earlier read on this handle left.
    if (ftdi_eeprom_initdefaults(context, nullptr, nullptr, nullptr) < 0)
        return Fail(kEepromWriteFailed, Explained("The EEPROM defaults could not be set", context));
    const corvane::FtdiEepromTexts texts = corvane::FtdiTextsOfImage(*data);
    if (ftdi_eeprom_set_strings(context, texts.manufacturer.c_str(), texts.product.c_str(), texts.serial.c_str()) < 0)
        return Fail(kEepromWriteFailed, Explained("The EEPROM texts could not be set", context));
    // Values are set in FtdiMappedValues order, and the first refused value stops the call before
    // anything reaches the chip.
    for (const corvane::FtdiEepromSetting& setting : corvane::FtdiSettingsOfImage(*data)) {
        if (ftdi_set_eeprom_value(context, setting.value, setting.number) < 0) {
            const std::string what
                = "EEPROM value " + std::to_string(static_cast<int>(setting.value)) + " could not be set";
            return Fail(kEepromWriteFailed, Explained(what.c_str(), context));
        }
    }
    // Building turns the values into the raw image. Only the final write touches the chip, so a
    // failure at any step above leaves the chip as it was.
    if (ftdi_eeprom_build(context) < 0)
        return Fail(kEepromWriteFailed, Explained("The EEPROM image could not be built", context));
    if (ftdi_write_eeprom(context) < 0)
        return Fail(kEepromWriteFailed, Explained("The EEPROM could not be written", context));
    return corvane::kUsbChipOk;
}

__attribute__((visibility("default"))) UsbChipStatus FT_EE_Read(void* handle, UsbChipProgramData* data)
{
    lastError.clear();
    ftdi_context* context = ContextOf(handle);
    if (context == nullptr)
        return Fail(kInvalidHandle, "No device is open");
    if (data == nullptr)
        return Fail(kInvalidParameter, "No EEPROM record given");
    // Reads the raw EEPROM, then decodes it into libftdi1's values; the 0 keeps the decode from
    // printing them.
    if (ftdi_read_eeprom(context) < 0)
        return Fail(kEepromReadFailed, Explained("The EEPROM could not be read", context));
    if (ftdi_eeprom_decode(context, 0) < 0)
        return Fail(kEepromReadFailed, Explained("The EEPROM could not be decoded", context));
    std::vector<corvane::FtdiEepromSetting> values;
    // Every mapped value must be readable. A single failure returns before the caller's record is
    // touched, so the record changes only on full success.
    for (const ftdi_eeprom_value value : corvane::FtdiMappedValues()) {
        int number = 0;
        if (ftdi_get_eeprom_value(context, value, &number) < 0) {
            const std::string what = "EEPROM value " + std::to_string(static_cast<int>(value)) + " could not be read";
            return Fail(kEepromReadFailed, Explained(what.c_str(), context));
        }
        values.push_back({value, number});
    }
    // The arrays are zeroed and are one byte longer than the length passed below, which keeps a
    // terminating NUL even when a text fills its space.
    std::array<char, corvane::kUsbChipManufacturerBuffer> manufacturer{};
    std::array<char, corvane::kUsbChipDescriptionBuffer> product{};
    std::array<char, corvane::kUsbChipSerialNumberBuffer> serial{};
    // libftdi1 answers an error when a text is absent; that text stays empty.
    (void)ftdi_eeprom_get_strings(context, manufacturer.data(), static_cast<int>(manufacturer.size()) - 1,
        product.data(), static_cast<int>(product.size()) - 1, serial.data(), static_cast<int>(serial.size()) - 1);
    const corvane::FtdiEepromTexts texts{corvane::UsbChipTextOf(manufacturer.data(), manufacturer.size()),
        corvane::UsbChipTextOf(product.data(), product.size()), corvane::UsbChipTextOf(serial.data(), serial.size())};
    corvane::ApplyFtdiEepromToImage(values, texts, *data);
    return corvane::kUsbChipOk;
}

__attribute__((visibility("default"))) UsbChipStatus FT_Close(void* handle)
{
    lastError.clear();
    ftdi_context* context = ContextOf(handle);
    if (context == nullptr)
        return Fail(kInvalidHandle, "No device is open");
    // The error text is taken before ftdi_free releases the context it comes from. The handle is
    // freed whether or not closing succeeded, and must not be used again.
    const bool closed = ftdi_usb_close(context) >= 0;
    std::string reason = closed ? std::string() : Explained("The USB device could not be closed", context);
    ftdi_free(context);
    return closed ? corvane::kUsbChipOk : Fail(kIoError, std::move(reason));
}

// The pointer stays valid until the next entry call on the same thread, which clears or replaces
// the text.
__attribute__((visibility("default"))) const char* CorvaneChipLastError(void) { return lastError.c_str(); }

}  // extern "C"
