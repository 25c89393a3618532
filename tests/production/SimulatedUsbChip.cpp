// The USB interface chip's library of the tests' own: a simulated FT232R
// whose EEPROM lives in a text file of "Field=value" lines, one per field of
// the record. The test names the file and the faults to act out through
// SimulatedUsbChip_Configure and keeps the library loaded meanwhile, so the
// settings outlive the dialog's own loads. Faults, any of them separated by
// commas: "no-device", "open", "program", "read", "close" (that call fails),
// "vendor" and "description" (the chip keeps a vendor id or description of
// its own whatever is programmed), "unterminated" (a read fills a text's
// whole buffer without a NUL when the text is that long). A variant built
// with SIM_CHIP_OMIT_<entry> lacks that entry.
#include "production/chip/UsbChipLibrary.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

using corvane::UsbChipProgramData;
using corvane::UsbChipStatus;

namespace {

// The record's number fields, in order.
#define SIM_CHIP_NUMBERS(X)                                                                                            \
    X(Signature1)                                                                                                      \
    X(Signature2)                                                                                                      \
    X(Version)                                                                                                         \
    X(VendorId)                                                                                                        \
    X(ProductId)                                                                                                       \
    X(MaxPower)                                                                                                        \
    X(PnP)                                                                                                             \
    X(SelfPowered)                                                                                                     \
    X(RemoteWakeup)                                                                                                    \
    X(Rev4)                                                                                                            \
    X(IsoIn)                                                                                                           \
    X(IsoOut)                                                                                                          \
    X(PullDownEnable)                                                                                                  \
    X(SerNumEnable)                                                                                                    \
    X(USBVersionEnable)                                                                                                \
    X(USBVersion)                                                                                                      \
    X(Rev5)                                                                                                            \
    X(IsoInA)                                                                                                          \
    X(IsoInB)                                                                                                          \
    X(IsoOutA)                                                                                                         \
    X(IsoOutB)                                                                                                         \
    X(PullDownEnable5)                                                                                                 \
    X(SerNumEnable5)                                                                                                   \
    X(USBVersionEnable5)                                                                                               \
    X(USBVersion5)                                                                                                     \
    X(AIsHighCurrent)                                                                                                  \
    X(BIsHighCurrent)                                                                                                  \
    X(IFAIsFifo)                                                                                                       \
    X(IFAIsFifoTar)                                                                                                    \
    X(IFAIsFastSer)                                                                                                    \
    X(AIsVCP)                                                                                                          \
    X(IFBIsFifo)                                                                                                       \
    X(IFBIsFifoTar)                                                                                                    \
    X(IFBIsFastSer)                                                                                                    \
    X(BIsVCP)                                                                                                          \
    X(UseExtOsc)                                                                                                       \
    X(HighDriveIOs)                                                                                                    \
    X(EndpointSize)                                                                                                    \
    X(PullDownEnableR)                                                                                                 \
    X(SerNumEnableR)                                                                                                   \
    X(InvertTXD)                                                                                                       \
    X(InvertRXD)                                                                                                       \
    X(InvertRTS)                                                                                                       \
    X(InvertCTS)                                                                                                       \
    X(InvertDTR)                                                                                                       \
    X(InvertDSR)                                                                                                       \
    X(InvertDCD)                                                                                                       \
    X(InvertRI)                                                                                                        \
    X(Cbus0)                                                                                                           \
    X(Cbus1)                                                                                                           \
    X(Cbus2)                                                                                                           \
    X(Cbus3)                                                                                                           \
    X(Cbus4)                                                                                                           \
    X(RIsD2XX)

// The record's texts with the sizes of the buffers a read fills.
#define SIM_CHIP_TEXTS(X)                                                                                              \
    X(Manufacturer, corvane::kUsbChipManufacturerBuffer)                                                               \
    X(ManufacturerId, corvane::kUsbChipManufacturerIdBuffer)                                                           \
    X(Description, corvane::kUsbChipDescriptionBuffer)                                                                 \
    X(SerialNumber, corvane::kUsbChipSerialNumberBuffer)

// What the chip keeps instead of what is programmed, under "vendor" and "description".
constexpr unsigned long kOwnVendorId = 0x0404;
// Written in place of the programmed Description while "description" acts, so reading the chip
// back gives a text that differs from what was programmed.
constexpr const char* kOwnDescription = "Other Device";

// Set only by SimulatedUsbChip_Configure. While it is empty, FT_Open reports that no chip is
// connected.
std::string eepromFile;
// The comma-separated fault list. Acts reads it afresh on each call, so a Configure between two
// calls changes how the next one behaves.
std::string faults;
// Each FT_ entry and Configure clear it first, and Fail sets it. CorvaneChipLastError hands out
// its characters, which stay valid until the next entry changes it.
std::string lastError;
// Raised by each successful FT_Open and lowered by each FT_Close, so a test can see whether every
// handle it got was closed.
int openDevices = 0;

// A device handle: the chip's file as it was when the device was opened.
struct Device {
    // A copy of the path taken at open, so a Configure naming another file later does not move a
    // handle that is already open.
    std::string file;
};

// Matches whole entries only. With faults "open,read", the first entry compared is "open" (from 0
// to the comma at 4), then "read" (from 5 to the end at 9), and then the loop ends with from at
// 10. "re" matches neither, because compare needs the lengths to agree as well.
bool Acts(const char* fault)
{
    std::size_t from = 0;
    // The condition is <= and not <, so the last entry, which has no comma after it, is still
    // compared.
    while (from <= faults.size()) {
        // find gives npos after the last comma; clamping it to the size makes the last entry end
        // at the string's end.
        const std::size_t comma = std::min(faults.find(',', from), faults.size());
        if (faults.compare(from, comma - from, fault) == 0)
            return true;
        // Steps past the comma to the start of the next entry. After the last entry this goes
        // beyond the size and ends the loop.
        from = comma + 1;
    }
    return false;
}

// Records the reason and returns the status, so an entry can fail in a single return statement.
UsbChipStatus Fail(UsbChipStatus status, const char* reason)
{
    lastError = reason;
    return status;
}

// A text of the caller, never read past a read's buffer size.
[[maybe_unused]] std::string TextOf(const char* text, std::size_t size)
{
    // strnlen stops at the buffer size, so a programmed text without a NUL in its buffer is cut
    // there instead of read beyond it.
    return text == nullptr ? std::string() : std::string(text, strnlen(text, size));
}

// Fills a caller's buffer: cut to leave room for a NUL, or, acting out
// "unterminated", the whole buffer without one.
[[maybe_unused]] void Fill(char* buffer, std::size_t size, const std::string& text)
{
    // Returns on a missing or empty buffer; with a size of zero, size - 1 would wrap around.
    if (buffer == nullptr || size == 0)
        return;
    // Only a text at least as long as the buffer is left unterminated; a shorter text still gets
    // its NUL under the fault.
    const bool unterminated = Acts("unterminated") && text.size() >= size;
    // With a 16-byte buffer and a 20-character text, 15 bytes are copied normally with a NUL at
    // index 15. Under "unterminated" all 16 bytes are filled and there is no NUL.
    const std::size_t length = std::min(text.size(), unterminated ? size : size - 1);
    std::memcpy(buffer, text.data(), length);
    // This is false only under "unterminated", when the copy filled the whole buffer.
    if (length < size)
        buffer[length] = '\0';
}

}  // namespace

extern "C" {

// Null arguments count as empty, so a null file means no chip. Clearing lastError drops any reason
// left by the previous settings.
__attribute__((visibility("default"))) void SimulatedUsbChip_Configure(const char* file, const char* fault)
{
    eepromFile = file != nullptr ? file : "";
    faults = fault != nullptr ? fault : "";
    lastError.clear();
}

// Lets a test read the count of handles that are still open.
__attribute__((visibility("default"))) int SimulatedUsbChip_OpenDevices() { return openDevices; }

#ifndef SIM_CHIP_OMIT_FT_Open
// Only device index 0 exists. The no-device fault is checked before "open", so with both set the
// status is 2. A new Device is made on the heap for each successful open and is deleted only by
// FT_Close.
__attribute__((visibility("default"))) UsbChipStatus FT_Open(int deviceIndex, void** handle)
{
    lastError.clear();
    if (Acts("no-device") || eepromFile.empty() || deviceIndex != 0)
        return Fail(2, "No simulated chip is connected");
    if (Acts("open"))
        return Fail(3, "The simulated chip refuses to open");
    *handle = new Device{eepromFile};
    ++openDevices;
    // Returns kUsbChipOk with the handle set; on failure the handle is left untouched.
    return corvane::kUsbChipOk;
}
#endif

#ifndef SIM_CHIP_OMIT_FT_EE_Program
// Writes one "Field=value" line for every number field, in the order of SIM_CHIP_NUMBERS, and then
// one for each text. It writes to the file that was copied into the handle at open time.
__attribute__((visibility("default"))) UsbChipStatus FT_EE_Program(void* handle, UsbChipProgramData* data)
{
    lastError.clear();
    if (Acts("program"))
        return Fail(4, "The simulated chip refuses to be programmed");
    // Truncating means the file holds exactly this record, with nothing left from an earlier
    // program.
    std::ofstream out(static_cast<Device*>(handle)->file, std::ios::trunc);
#define SIM_CHIP_WRITE_NUMBER(name)                                                                                    \
    {                                                                                                                  \
        unsigned long value = data->name;                                                                              \
        if (std::string_view(#name) == "VendorId" && Acts("vendor"))                                                   \
            value = kOwnVendorId;                                                                                      \
        out << #name << '=' << value << '\n';                                                                          \
    }
    // Each number is written in decimal as an unsigned long, with kOwnVendorId in place of
    // VendorId while "vendor" acts. The texts then follow, each read through TextOf with its
    // buffer size.
    SIM_CHIP_NUMBERS(SIM_CHIP_WRITE_NUMBER)
#undef SIM_CHIP_WRITE_NUMBER
#define SIM_CHIP_WRITE_TEXT(name, size)                                                                                \
    {                                                                                                                  \
        std::string text = TextOf(data->name, size);                                                                   \
        if (std::string_view(#name) == "Description" && Acts("description"))                                           \
            text = kOwnDescription;                                                                                    \
        out << #name << '=' << text << '\n';                                                                           \
    }
    SIM_CHIP_TEXTS(SIM_CHIP_WRITE_TEXT)
#undef SIM_CHIP_WRITE_TEXT
    out.close();
    // Closing flushes the stream, so its state afterwards tells whether any write failed, which
    // gives status 4.
    return out ? corvane::kUsbChipOk : Fail(4, "The simulated chip's file could not be written");
}
#endif

#ifndef SIM_CHIP_OMIT_FT_EE_Read
// Fills data from the handle's file. Only fields present in the file are written into data; the
// others keep whatever the caller put there.
__attribute__((visibility("default"))) UsbChipStatus FT_EE_Read(void* handle, UsbChipProgramData* data)
{
    lastError.clear();
    if (Acts("read"))
        return Fail(4, "The simulated chip refuses to be read");
    // A missing file is taken to mean the chip was never programmed, giving status 4.
    std::ifstream in(static_cast<Device*>(handle)->file);
    if (!in)
        return Fail(4, "The simulated chip has never been programmed");
    std::map<std::string, std::string> fields;
    // Each line is split at its first '=', so a value may itself contain '='. Lines without one
    // are skipped, and a repeated field keeps its last value.
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    // stoul throws on a value that is not a number or is out of range, and that is turned into
    // status 4. Numbers assigned before the throw stay in data. The cast to each field's own type
    // can narrow a large value.
    try {
#define SIM_CHIP_READ_NUMBER(name)                                                                                     \
    if (const auto found = fields.find(#name); found != fields.end())                                                  \
        data->name = static_cast<decltype(data->name)>(std::stoul(found->second));
        SIM_CHIP_NUMBERS(SIM_CHIP_READ_NUMBER)
#undef SIM_CHIP_READ_NUMBER
    } catch (const std::exception&) {
        return Fail(4, "The simulated chip's file holds a number it cannot read");
    }
#define SIM_CHIP_READ_TEXT(name, size)                                                                                 \
    if (const auto found = fields.find(#name); found != fields.end())                                                  \
        Fill(data->name, size, found->second);
    // The texts go through Fill with the buffer sizes from SIM_CHIP_TEXTS, so each text pointer in
    // data must point to a buffer of that size. A text missing from the file leaves its buffer as
    // it was.
    SIM_CHIP_TEXTS(SIM_CHIP_READ_TEXT)
#undef SIM_CHIP_READ_TEXT
    return corvane::kUsbChipOk;
}
#endif

#ifndef SIM_CHIP_OMIT_FT_Close
// The handle is deleted and the count lowered even while "close" acts, so a failing close still
// releases the device and reports status 4.
__attribute__((visibility("default"))) UsbChipStatus FT_Close(void* handle)
{
    lastError.clear();
    delete static_cast<Device*>(handle);
    --openDevices;
    return Acts("close") ? Fail(4, "The simulated chip fails to close") : corvane::kUsbChipOk;
}
#endif

#ifndef SIM_CHIP_OMIT_CorvaneChipLastError
// Gives the reason set by the last failing entry, or an empty text after a call that succeeded.
__attribute__((visibility("default"))) const char* CorvaneChipLastError(void) { return lastError.c_str(); }
#endif

}  // extern "C"
