/*
 * Translates between the caller's programming record and libftdi1's EEPROM values, in both
 * directions. kMappedValues fixes which values are involved and in what order. For programming,
 * FtdiSettingsOfImage turns each value into a number through NumberOf; after a read, Apply turns
 * each number back into record fields. Texts travel separately and are bounded by the record's
 * buffer sizes. NumberOf and Apply must both handle every listed value: a value missing from
 * NumberOf would be written as 0, and one missing from Apply would be dropped on read.
 */
#include "production/ftdichip/FtdiEepromMapping.h"

#include "production/chip/UsbChipText.h"

#include <array>
#include <cstdint>

namespace corvane {

namespace {

// Twenty-one values, written and read in this order.
constexpr std::array kMappedValues = {
    VENDOR_ID,
    PRODUCT_ID,
    SELF_POWERED,
    REMOTE_WAKEUP,
    IS_NOT_PNP,
    IN_IS_ISOCHRONOUS,
    OUT_IS_ISOCHRONOUS,
    SUSPEND_PULL_DOWNS,
    USE_SERIAL,
    USB_VERSION,
    USE_USB_VERSION,
    MAX_POWER,
    HIGH_CURRENT,
    EXTERNAL_OSCILLATOR,
    INVERT,
    CBUS_FUNCTION_0,
    CBUS_FUNCTION_1,
    CBUS_FUNCTION_2,
    CBUS_FUNCTION_3,
    CBUS_FUNCTION_4,
    CHANNEL_A_DRIVER,
};

// The invert byte of an FT232R, bit 0 upwards.
constexpr std::array kInvertFields = {&UsbChipProgramData::InvertTXD, &UsbChipProgramData::InvertRXD,
    &UsbChipProgramData::InvertRTS, &UsbChipProgramData::InvertCTS, &UsbChipProgramData::InvertDTR,
    &UsbChipProgramData::InvertDSR, &UsbChipProgramData::InvertDCD, &UsbChipProgramData::InvertRI};

// Indexed by a CBUS value minus CBUS_FUNCTION_0, which relies on the five CBUS values being
// consecutive.
constexpr std::array kCbusFields = {&UsbChipProgramData::Cbus0, &UsbChipProgramData::Cbus1, &UsbChipProgramData::Cbus2,
    &UsbChipProgramData::Cbus3, &UsbChipProgramData::Cbus4};

// Both turn a condition into 1 or 0: Flag for libftdi1's int, Byte for the record's one-byte
// fields.
int Flag(bool set) { return set ? 1 : 0; }
std::uint8_t Byte(bool set) { return set ? 1 : 0; }

// With InvertTXD and InvertRTS set, bits 0 and 2 are on, which gives 5.
int InvertByte(const UsbChipProgramData& image)
{
    int bits = 0;
    for (std::size_t bit = 0; bit < kInvertFields.size(); ++bit) {
        if (image.*kInvertFields[bit] != 0)
            bits |= 1 << bit;
    }
    return bits;
}

// The number libftdi1 holds for a value, seen from the record.
int NumberOf(ftdi_eeprom_value value, const UsbChipProgramData& image)
{
    switch (value) {
    case VENDOR_ID: return image.VendorId;
    case PRODUCT_ID: return image.ProductId;
    case SELF_POWERED: return Flag(image.SelfPowered != 0);
    case REMOTE_WAKEUP: return Flag(image.RemoteWakeup != 0);
    // The record keeps PnP while libftdi1 keeps its negation, so PnP 1 is written as 0.
    case IS_NOT_PNP: return Flag(image.PnP == 0);
    case IN_IS_ISOCHRONOUS: return Flag(image.IsoIn != 0);
    case OUT_IS_ISOCHRONOUS: return Flag(image.IsoOut != 0);
    // Either field sets the chip's single bit, and on read both fields receive it.
    case SUSPEND_PULL_DOWNS: return Flag(image.PullDownEnable != 0 || image.PullDownEnableR != 0);
    case USE_SERIAL: return Flag(image.SerNumEnable != 0 || image.SerNumEnableR != 0);
    case USB_VERSION: return image.USBVersion;
    // libftdi1 takes the chip's bits themselves for these three.
    case USE_USB_VERSION: return image.USBVersionEnable != 0 ? USE_USB_VERSION_BIT : 0;
    case HIGH_CURRENT: return image.HighDriveIOs != 0 ? HIGH_CURRENT_DRIVE_R : 0;
    // The sense is reversed: a nonzero RIsD2XX writes 0, and on read any nonzero driver value
    // clears RIsD2XX.
    case CHANNEL_A_DRIVER: return image.RIsD2XX != 0 ? 0 : DRIVER_VCP;
    case MAX_POWER: return image.MaxPower;
    case EXTERNAL_OSCILLATOR: return Flag(image.UseExtOsc != 0);
    case INVERT: return InvertByte(image);
    case CBUS_FUNCTION_0: return image.Cbus0;
    case CBUS_FUNCTION_1: return image.Cbus1;
    case CBUS_FUNCTION_2: return image.Cbus2;
    case CBUS_FUNCTION_3: return image.Cbus3;
    case CBUS_FUNCTION_4: return image.Cbus4;
    // Gives 0; reached only by values that are not in kMappedValues.
    default: return 0;
    }
}

// The record's fields from a value read from the chip.
void Apply(const FtdiEepromSetting& setting, UsbChipProgramData& image)
{
    const int number = setting.number;
    // Every flag case treats any nonzero number as set, so a chip bit such as USE_USB_VERSION_BIT
    // reads back as 1.
    const bool set = number != 0;
    switch (setting.value) {
    // The 16-bit fields keep only the low 16 bits of the number libftdi1 returns.
    case VENDOR_ID: image.VendorId = static_cast<std::uint16_t>(number); break;
    case PRODUCT_ID: image.ProductId = static_cast<std::uint16_t>(number); break;
    case SELF_POWERED: image.SelfPowered = Byte(set); break;
    case REMOTE_WAKEUP: image.RemoteWakeup = Byte(set); break;
    case IS_NOT_PNP: image.PnP = Byte(!set); break;
    case IN_IS_ISOCHRONOUS: image.IsoIn = Byte(set); break;
    case OUT_IS_ISOCHRONOUS: image.IsoOut = Byte(set); break;
    case SUSPEND_PULL_DOWNS:
        image.PullDownEnable = Byte(set);
        image.PullDownEnableR = Byte(set);
        break;
    case USE_SERIAL:
        image.SerNumEnable = Byte(set);
        image.SerNumEnableR = Byte(set);
        break;
    case USB_VERSION: image.USBVersion = static_cast<std::uint16_t>(number); break;
    case USE_USB_VERSION: image.USBVersionEnable = Byte(set); break;
    case MAX_POWER: image.MaxPower = static_cast<std::uint16_t>(number); break;
    case HIGH_CURRENT: image.HighDriveIOs = Byte(set); break;
    case EXTERNAL_OSCILLATOR: image.UseExtOsc = Byte(set); break;
    case CHANNEL_A_DRIVER: image.RIsD2XX = Byte(!set); break;
    case INVERT:
        for (std::size_t bit = 0; bit < kInvertFields.size(); ++bit)
            image.*kInvertFields[bit] = Byte((number >> bit & 1) != 0);
        break;
    case CBUS_FUNCTION_0:
    case CBUS_FUNCTION_1:
    case CBUS_FUNCTION_2:
    case CBUS_FUNCTION_3:
    case CBUS_FUNCTION_4:
        // Only the low four bits are kept, so 0x13 stores 3.
        image.*kCbusFields[static_cast<std::size_t>(setting.value - CBUS_FUNCTION_0)]
            = static_cast<std::uint8_t>(number & 0x0F);
        break;
    default: break;
    }
}

}  // namespace

// Views the static table, so the span stays valid for the whole run of the program.
std::span<const ftdi_eeprom_value> FtdiMappedValues() { return kMappedValues; }

std::vector<FtdiEepromSetting> FtdiSettingsOfImage(const UsbChipProgramData& image)
{
    std::vector<FtdiEepromSetting> settings;
    settings.reserve(kMappedValues.size());
    for (const ftdi_eeprom_value value : kMappedValues)
        settings.push_back({value, NumberOf(value, image)});
    return settings;
}

FtdiEepromTexts FtdiTextsOfImage(const UsbChipProgramData& image)
{
    // Each length is capped by its buffer constant, the same bound a read writes within.
    return {UsbChipTextOf(image.Manufacturer, kUsbChipManufacturerBuffer),
        UsbChipTextOf(image.Description, kUsbChipDescriptionBuffer),
        UsbChipTextOf(image.SerialNumber, kUsbChipSerialNumberBuffer)};
}

void ApplyFtdiEepromToImage(
    std::span<const FtdiEepromSetting> values, const FtdiEepromTexts& texts, UsbChipProgramData& image)
{
    // Values are applied in the order given, so a value listed twice ends with its last number.
    for (const FtdiEepromSetting& setting : values)
        Apply(setting, image);
    // Each text is cut to its buffer size less one byte for the NUL.
    CopyUsbChipText(texts.manufacturer, image.Manufacturer, kUsbChipManufacturerBuffer);
    CopyUsbChipText(texts.product, image.Description, kUsbChipDescriptionBuffer);
    CopyUsbChipText(texts.serial, image.SerialNumber, kUsbChipSerialNumberBuffer);
}

}  // namespace corvane
