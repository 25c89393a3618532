/*
 * Checks the translation between the production USB chip image and libftdi's EEPROM values, in
 * both directions, and the helpers that explain a USB device node that cannot be opened.
 * FtdiSettingsOfImage and FtdiTextsOfImage turn a record into value-number pairs and texts.
 * ApplyFtdiEepromToImage fills a read record from those values. The tests check the production
 * image's exact list, each field's polarity and bits, the decoding of values read back, and a full
 * round trip.
 */
#include "production/ftdichip/FtdiEepromMapping.h"

#include "ScratchFolder.h"
#include "production/UsbChipImage.h"
#include "production/ftdichip/DeviceNodeAccess.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <grp.h>
#include <unistd.h>

namespace corvane::test {
namespace ftdi_eeprom_mapping_test {
namespace {

// The number a setting list gives a value; -1 when it lacks it.
int NumberOf(const std::vector<FtdiEepromSetting>& settings, ftdi_eeprom_value value)
{
    // The first setting for the value wins; a value that is not present gives -1.
    for (const FtdiEepromSetting& setting : settings) {
        if (setting.value == value)
            return setting.number;
    }
    return -1;
}

// A record with buffers of a read's sizes, as FT_EE_Read fills it.
struct ReadRecord {
    std::array<char, kUsbChipManufacturerBuffer> manufacturer{};
    std::array<char, kUsbChipManufacturerIdBuffer> manufacturerId{};
    std::array<char, kUsbChipDescriptionBuffer> description{};
    std::array<char, kUsbChipSerialNumberBuffer> serial{};
    UsbChipProgramData data{};

    // The record's text pointers aim at this object's own arrays, so a copy would still point at
    // the original's buffers.
    ReadRecord()
    {
        data.Manufacturer = manufacturer.data();
        data.ManufacturerId = manufacturerId.data();
        data.Description = description.data();
        data.SerialNumber = serial.data();
    }
};

TEST(FtdiEepromMappingTest, TheProductionImageBecomesTheseLibftdiValues)
{
    const UsbChipImage image("000000000");
    const std::vector<FtdiEepromSetting> settings = FtdiSettingsOfImage(image.Record());
    const std::vector<FtdiEepromSetting> expected = {
        {VENDOR_ID, 0x0403},
        {PRODUCT_ID, 0x6001},
        {SELF_POWERED, 0},
        {REMOTE_WAKEUP, 0},
        {IS_NOT_PNP, 0},
        {IN_IS_ISOCHRONOUS, 0},
        {OUT_IS_ISOCHRONOUS, 0},
        {SUSPEND_PULL_DOWNS, 0},
        {USE_SERIAL, 1},
        {USB_VERSION, 0x0200},
        {USE_USB_VERSION, USE_USB_VERSION_BIT},
        {MAX_POWER, 100},
        {HIGH_CURRENT, 0},
        {EXTERNAL_OSCILLATOR, 0},
        {INVERT, 0},
        {CBUS_FUNCTION_0, CBUS_TXLED},
        {CBUS_FUNCTION_1, CBUS_RXLED},
        {CBUS_FUNCTION_2, CBUS_TXDEN},
        {CBUS_FUNCTION_3, CBUS_PWREN},
        {CBUS_FUNCTION_4, CBUS_SLEEP},
        {CHANNEL_A_DRIVER, DRIVER_VCP},
    };
    EXPECT_EQ(settings, expected);
    // The texts are the manufacturer, the description and the serial number, in that order.
    EXPECT_EQ(FtdiTextsOfImage(image.Record()), (FtdiEepromTexts{"Tarnwick", "Ombrelix", "000000000"}));

    // A read asks for each value written, once.
    const auto mapped = FtdiMappedValues();
    // A read asks for the same values, in the same order, as the production image writes.
    ASSERT_EQ(mapped.size(), expected.size());
    for (std::size_t at = 0; at < mapped.size(); ++at)
        EXPECT_EQ(mapped[at], expected[at].value);
}

TEST(FtdiEepromMappingTest, EachFieldSetsItsValueWithTheLibrarysOwnPolarityAndBits)
{
    struct Case {
        const char* field;
        void (*change)(UsbChipProgramData&);
        ftdi_eeprom_value value;
        int number;
    };
    // Either serial flag turns USE_SERIAL on, and either pull-down flag turns SUSPEND_PULL_DOWNS
    // on. PnP is stored inverted as IS_NOT_PNP, and a direct driver gives channel A driver 0.
    const std::vector<Case> cases = {
        {"PnP off", [](UsbChipProgramData& d) { d.PnP = 0; }, IS_NOT_PNP, 1},
        {"self powered", [](UsbChipProgramData& d) { d.SelfPowered = 1; }, SELF_POWERED, 1},
        {"remote wake-up", [](UsbChipProgramData& d) { d.RemoteWakeup = 1; }, REMOTE_WAKEUP, 1},
        {"R pull-downs", [](UsbChipProgramData& d) { d.PullDownEnableR = 1; }, SUSPEND_PULL_DOWNS, 1},
        {"old pull-downs", [](UsbChipProgramData& d) { d.PullDownEnable = 1; }, SUSPEND_PULL_DOWNS, 1},
        {"no serial", [](UsbChipProgramData& d) { d.SerNumEnable = 0, d.SerNumEnableR = 0; }, USE_SERIAL, 0},
        {"old serial", [](UsbChipProgramData& d) { d.SerNumEnable = 1, d.SerNumEnableR = 0; }, USE_SERIAL, 1},
        {"R serial", [](UsbChipProgramData& d) { d.SerNumEnable = 0, d.SerNumEnableR = 1; }, USE_SERIAL, 1},
        {"USB version off", [](UsbChipProgramData& d) { d.USBVersionEnable = 0; }, USE_USB_VERSION, 0},
        {"USB 1.1", [](UsbChipProgramData& d) { d.USBVersion = 0x0110; }, USB_VERSION, 0x0110},
        {"500 mA", [](UsbChipProgramData& d) { d.MaxPower = 500; }, MAX_POWER, 500},
        {"high drive", [](UsbChipProgramData& d) { d.HighDriveIOs = 1; }, HIGH_CURRENT, HIGH_CURRENT_DRIVE_R},
        {"external oscillator", [](UsbChipProgramData& d) { d.UseExtOsc = 1; }, EXTERNAL_OSCILLATOR, 1},
        {"direct driver", [](UsbChipProgramData& d) { d.RIsD2XX = 1; }, CHANNEL_A_DRIVER, 0},
        {"TXD inverted", [](UsbChipProgramData& d) { d.InvertTXD = 1; }, INVERT, 0x01},
        {"RI and DTR inverted", [](UsbChipProgramData& d) { d.InvertRI = 1, d.InvertDTR = 1; }, INVERT, 0x90},
        {"CBUS0 TX and RX LED", [](UsbChipProgramData& d) { d.Cbus0 = CBUS_TXRXLED; }, CBUS_FUNCTION_0, CBUS_TXRXLED},
        {"CBUS4 transmit enable", [](UsbChipProgramData& d) { d.Cbus4 = CBUS_TXDEN; }, CBUS_FUNCTION_4, CBUS_TXDEN},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh image, so only its own change differs from the defaults.
        UsbChipImage image("1");
        c.change(*image.Data());
        EXPECT_EQ(NumberOf(FtdiSettingsOfImage(image.Record()), c.value), c.number) << c.field;
    }
}

TEST(FtdiEepromMappingTest, ValuesReadBackFillTheRecordAndItsBuffers)
{
    // Decoded values come back as the chip's bits, not as 0 or 1.
    const std::vector<FtdiEepromSetting> values = {{VENDOR_ID, 0x0403}, {PRODUCT_ID, 0x6015}, {SELF_POWERED, 0x40},
        {REMOTE_WAKEUP, 0x20}, {IS_NOT_PNP, 1}, {IN_IS_ISOCHRONOUS, 0}, {OUT_IS_ISOCHRONOUS, 2},
        {SUSPEND_PULL_DOWNS, 4}, {USE_SERIAL, 1}, {USB_VERSION, 0x0110}, {USE_USB_VERSION, USE_USB_VERSION_BIT},
        {MAX_POWER, 90}, {HIGH_CURRENT, HIGH_CURRENT_DRIVE_R}, {EXTERNAL_OSCILLATOR, 0}, {INVERT, 0x41},
        {CBUS_FUNCTION_0, CBUS_TXLED}, {CBUS_FUNCTION_1, CBUS_RXLED}, {CBUS_FUNCTION_2, CBUS_TXDEN},
        {CBUS_FUNCTION_3, CBUS_PWREN}, {CBUS_FUNCTION_4, CBUS_SLEEP}, {CHANNEL_A_DRIVER, 0}};
    ReadRecord read;
    read.manufacturerId[0] = 'Q';  // no value stands for it: left as the caller had it
    // The 100-character description is cut to the buffer size minus one, which leaves room for the
    // terminator.
    ApplyFtdiEepromToImage(values, {"Tarnwick", std::string(100, 'd'), "000000000"}, read.data);
    const UsbChipProgramData& d = read.data;
    EXPECT_EQ(d.VendorId, 0x0403);
    EXPECT_EQ(d.ProductId, 0x6015);
    EXPECT_EQ(d.SelfPowered, 1);
    EXPECT_EQ(d.RemoteWakeup, 1);
    // IS_NOT_PNP 1 is read back as PnP 0.
    EXPECT_EQ(d.PnP, 0);
    EXPECT_EQ(d.IsoIn, 0);
    EXPECT_EQ(d.IsoOut, 1);
    EXPECT_EQ(d.PullDownEnable, 1);
    EXPECT_EQ(d.PullDownEnableR, 1);
    EXPECT_EQ(d.SerNumEnable, 1);
    EXPECT_EQ(d.SerNumEnableR, 1);
    EXPECT_EQ(d.USBVersion, 0x0110);
    EXPECT_EQ(d.USBVersionEnable, 1);
    EXPECT_EQ(d.MaxPower, 90);
    EXPECT_EQ(d.HighDriveIOs, 1);
    EXPECT_EQ(d.UseExtOsc, 0);
    // INVERT 0x41 sets bit 0 and bit 6, which here means TXD and DCD. So the bits run TXD, RXD,
    // RTS, CTS, DTR, DSR, DCD, RI from bit 0, and 0x90 above is DTR plus RI.
    EXPECT_EQ((std::array{d.InvertTXD, d.InvertRXD, d.InvertRTS, d.InvertCTS, d.InvertDTR, d.InvertDSR, d.InvertDCD,
                  d.InvertRI}),
        (std::array<std::uint8_t, 8>{1, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ((std::array{d.Cbus0, d.Cbus1, d.Cbus2, d.Cbus3, d.Cbus4}),
        (std::array<std::uint8_t, 5>{CBUS_TXLED, CBUS_RXLED, CBUS_TXDEN, CBUS_PWREN, CBUS_SLEEP}));
    // A channel A driver value of 0 is read back as RIsD2XX 1.
    EXPECT_EQ(d.RIsD2XX, 1);
    EXPECT_EQ(std::string(read.manufacturer.data()), "Tarnwick");
    EXPECT_EQ(std::string(read.serial.data()), "000000000");
    EXPECT_EQ(std::string(read.description.data()), std::string(kUsbChipDescriptionBuffer - 1, 'd'));
    EXPECT_EQ(read.manufacturerId[0], 'Q');
}

TEST(FtdiEepromMappingTest, TheProductionImageSurvivesTheTripThroughLibftdiValues)
{
    UsbChipImage image("000000000");
    // Three fields are moved off their defaults, so the round trip covers values other than the
    // production ones.
    image.Data()->PnP = 0;
    image.Data()->InvertCTS = 1;
    image.Data()->Cbus2 = CBUS_CLK12;
    ReadRecord read;
    ApplyFtdiEepromToImage(FtdiSettingsOfImage(image.Record()), FtdiTextsOfImage(image.Record()), read.data);
    // The records are compared through their settings and texts, not field by field.
    EXPECT_EQ(FtdiSettingsOfImage(read.data), FtdiSettingsOfImage(image.Record()));
    EXPECT_EQ(FtdiTextsOfImage(read.data), FtdiTextsOfImage(image.Record()));
}

TEST(FtdiEepromMappingTest, ADeniedDeviceNodeIsExplainedByItsGroup)
{
    // Bus and device numbers are padded to three digits.
    EXPECT_EQ(UsbDeviceNodePath(1, 4), "/dev/bus/usb/001/004");
    EXPECT_EQ(UsbDeviceNodePath(12, 127), "/dev/bus/usb/012/127");
    EXPECT_EQ(DeniedDeviceText("/dev/bus/usb/001/004", "plugdev"),
        "The USB device /dev/bus/usb/001/004 may only be opened by members of group plugdev");

    ScratchFolder scratch;
    const std::string file = scratch.Write("node").string();
    // The new file is expected to carry the group of the process's effective group ID.
    const group* own = ::getgrgid(::getegid());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(GroupOfFile(file), own->gr_name);
    // A path that does not exist has no group and gives empty text.
    EXPECT_EQ(GroupOfFile((scratch.Path() / "absent").string()), "");
    // A node this process may open, or one that is not there, is not denied.
    EXPECT_EQ(DeviceNodeDenial(file), "");
    EXPECT_EQ(DeviceNodeDenial((scratch.Path() / "absent").string()), "");
    // Only a process without the superuser's rights is refused a node without permissions.
    if (::geteuid() != 0) {
        // The superuser can open a file with no permissions, so this check runs only for other
        // users.
        std::filesystem::permissions(file, std::filesystem::perms::none);
        EXPECT_EQ(DeviceNodeDenial(file), DeniedDeviceText(file, own->gr_name));
    }
}

}  // namespace
}  // namespace ftdi_eeprom_mapping_test
}  // namespace corvane::test
