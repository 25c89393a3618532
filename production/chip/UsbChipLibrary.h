#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvane {

// The configuration EEPROM of the logger's USB-serial interface chip (an
// FT232R-type chip) as its library takes and gives it. The record crosses
// into a C library, so its layout is the interface: fields in this order,
// natural alignment, no packing. Texts are the caller's: on a write they are
// NUL-terminated texts, on a read buffers of the sizes below that the library
// fills.
struct UsbChipProgramData {
    std::uint32_t Signature1;
    std::uint32_t Signature2;
    std::uint32_t Version;
    std::uint16_t VendorId;
    std::uint16_t ProductId;
    char* Manufacturer;
    char* ManufacturerId;
    char* Description;
    char* SerialNumber;
    std::uint16_t MaxPower;
    std::uint16_t PnP;
    std::uint16_t SelfPowered;
    std::uint16_t RemoteWakeup;
    std::uint8_t Rev4;
    std::uint8_t IsoIn;
    std::uint8_t IsoOut;
    std::uint8_t PullDownEnable;
    std::uint8_t SerNumEnable;
    std::uint8_t USBVersionEnable;
    std::uint16_t USBVersion;
    std::uint8_t Rev5;
    std::uint8_t IsoInA;
    std::uint8_t IsoInB;
    std::uint8_t IsoOutA;
    std::uint8_t IsoOutB;
    std::uint8_t PullDownEnable5;
    std::uint8_t SerNumEnable5;
    std::uint8_t USBVersionEnable5;
    std::uint16_t USBVersion5;
    std::uint8_t AIsHighCurrent;
    std::uint8_t BIsHighCurrent;
    std::uint8_t IFAIsFifo;
    std::uint8_t IFAIsFifoTar;
    std::uint8_t IFAIsFastSer;
    std::uint8_t AIsVCP;
    std::uint8_t IFBIsFifo;
    std::uint8_t IFBIsFifoTar;
    std::uint8_t IFBIsFastSer;
    std::uint8_t BIsVCP;
    // The FT232R's own settings.
    std::uint8_t UseExtOsc;
    std::uint8_t HighDriveIOs;
    std::uint8_t EndpointSize;
    std::uint8_t PullDownEnableR;
    std::uint8_t SerNumEnableR;
    std::uint8_t InvertTXD;
    std::uint8_t InvertRXD;
    std::uint8_t InvertRTS;
    std::uint8_t InvertCTS;
    std::uint8_t InvertDTR;
    std::uint8_t InvertDSR;
    std::uint8_t InvertDCD;
    std::uint8_t InvertRI;
    std::uint8_t Cbus0;
    std::uint8_t Cbus1;
    std::uint8_t Cbus2;
    std::uint8_t Cbus3;
    std::uint8_t Cbus4;
    std::uint8_t RIsD2XX;
};

static_assert(sizeof(void*) != 8
        || (offsetof(UsbChipProgramData, Manufacturer) == 16 && offsetof(UsbChipProgramData, MaxPower) == 48
            && offsetof(UsbChipProgramData, USBVersion) == 62 && offsetof(UsbChipProgramData, USBVersion5) == 72
            && offsetof(UsbChipProgramData, UseExtOsc) == 84 && offsetof(UsbChipProgramData, RIsD2XX) == 102
            && sizeof(UsbChipProgramData) == 104),
    "the chip library reads this record by its C layout");

// Every entry answers a status: 0 done, anything else failed.
using UsbChipStatus = std::uint32_t;
inline constexpr UsbChipStatus kUsbChipOk = 0;

// The entries, found by name.
using UsbChipOpenEntry = UsbChipStatus(int deviceIndex, void** handle);
using UsbChipProgramEntry = UsbChipStatus(void* handle, UsbChipProgramData* data);
using UsbChipReadEntry = UsbChipStatus(void* handle, UsbChipProgramData* data);
using UsbChipCloseEntry = UsbChipStatus(void* handle);
// Optional: the library's reason for its latest failure, empty when none.
using UsbChipLastErrorEntry = const char*();

inline constexpr std::string_view kUsbChipOpenEntry = "FT_Open";
inline constexpr std::string_view kUsbChipProgramEntry = "FT_EE_Program";
inline constexpr std::string_view kUsbChipReadEntry = "FT_EE_Read";
inline constexpr std::string_view kUsbChipCloseEntry = "FT_Close";
inline constexpr std::string_view kUsbChipLastErrorEntry = "CorvaneChipLastError";

// The library's file name, looked for in the program's folder first.
inline constexpr std::string_view kUsbChipLibraryName = "libftd2xx.so";

// The marks a record carries in both directions.
inline constexpr std::uint32_t kUsbChipSignature1 = 0x00000000;
inline constexpr std::uint32_t kUsbChipSignature2 = 0xFFFFFFFF;
inline constexpr std::uint32_t kUsbChipRecordVersion = 2;

// The buffers a read hands the library, NUL included; the library writes no
// further into them.
inline constexpr std::size_t kUsbChipManufacturerBuffer = 64;
inline constexpr std::size_t kUsbChipManufacturerIdBuffer = 24;
inline constexpr std::size_t kUsbChipDescriptionBuffer = 72;
inline constexpr std::size_t kUsbChipSerialNumberBuffer = 24;

}  // namespace corvane
