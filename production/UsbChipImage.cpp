#include "production/UsbChipImage.h"

#include <cstdint>

namespace corvane {

namespace {

// The FT232R's own settings, a choice of ours kept in this one place: the
// chip's factory settings, so that programming the identification changes
// nothing else of the logger's board (its transmit and receive lights,
// power enable and sleep pins keep their functions), the serial number
// asked for in the R chip's own bit as in the older one, 64-byte
// endpoints, and the virtual COM port driver rather than direct access, as
// the program finds loggers by their serial port.
void SetFt232rSettings(UsbChipProgramData& data)
{
    // CBUS pin functions.
    constexpr std::uint8_t kTxDataEnable = 0;
    constexpr std::uint8_t kPowerEnable = 1;
    constexpr std::uint8_t kReceiveLight = 2;
    constexpr std::uint8_t kTransmitLight = 3;
    constexpr std::uint8_t kSleep = 5;
    data.UseExtOsc = 0;
    data.HighDriveIOs = 0;
    data.EndpointSize = 64;
    data.PullDownEnableR = 0;
    data.SerNumEnableR = 1;
    data.InvertTXD = 0;
    data.InvertRXD = 0;
    data.InvertRTS = 0;
    data.InvertCTS = 0;
    data.InvertDTR = 0;
    data.InvertDSR = 0;
    data.InvertDCD = 0;
    data.InvertRI = 0;
    data.Cbus0 = kTransmitLight;
    data.Cbus1 = kReceiveLight;
    data.Cbus2 = kTxDataEnable;
    data.Cbus3 = kPowerEnable;
    data.Cbus4 = kSleep;
    data.RIsD2XX = 0;
}

}  // namespace

UsbChipImage::UsbChipImage(std::string_view serialNumber)
    : manufacturer_(kUsbChipManufacturer), manufacturerId_(kUsbChipManufacturerId), description_(kUsbChipDescription),
      serialNumber_(serialNumber)
{
    data_.Signature1 = kUsbChipSignature1;
    data_.Signature2 = kUsbChipSignature2;
    data_.Version = kUsbChipRecordVersion;
    data_.VendorId = kUsbChipVendorId;
    data_.ProductId = kUsbChipProductId;
    data_.Manufacturer = manufacturer_.data();
    data_.ManufacturerId = manufacturerId_.data();
    data_.Description = description_.data();
    data_.SerialNumber = serialNumber_.data();
    data_.MaxPower = 100;  // mA
    data_.PnP = 1;
    data_.SelfPowered = 0;
    data_.RemoteWakeup = 0;
    data_.Rev4 = 1;
    data_.IsoIn = 0;
    data_.IsoOut = 0;
    data_.PullDownEnable = 0;
    data_.SerNumEnable = 1;
    data_.USBVersionEnable = 1;
    data_.USBVersion = 0x0200;
    // The dual-channel chip's settings do not apply and stay zero.
    data_.Rev5 = 0;
    data_.IsoInA = 0;
    data_.IsoInB = 0;
    data_.IsoOutA = 0;
    data_.IsoOutB = 0;
    data_.PullDownEnable5 = 0;
    data_.SerNumEnable5 = 0;
    data_.USBVersionEnable5 = 0;
    data_.USBVersion5 = 0;
    data_.AIsHighCurrent = 0;
    data_.BIsHighCurrent = 0;
    data_.IFAIsFifo = 0;
    data_.IFAIsFifoTar = 0;
    data_.IFAIsFastSer = 0;
    data_.AIsVCP = 0;
    data_.IFBIsFifo = 0;
    data_.IFBIsFifoTar = 0;
    data_.IFBIsFastSer = 0;
    data_.BIsVCP = 0;
    SetFt232rSettings(data_);
}

}  // namespace corvane
