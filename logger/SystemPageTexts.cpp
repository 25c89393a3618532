/*
 * Turns the raw bytes of the identification block, the MAC address and the hardware type into the
 * System page's display texts. Each function reads only as far as its span reaches, so a short
 * span yields zeros or a shorter text rather than a read past its end.
 */
#include "logger/SystemPageTexts.h"

#include "base/Cp1252.h"

#include <array>
#include <cstdio>

namespace corvane {

namespace {

constexpr std::size_t kSerialDigits = 9;
constexpr std::size_t kRevisionOffset = 6;
constexpr std::size_t kHardwareTypeOffset = 13;

}  // namespace

std::string FormatSerialNumber(std::uint32_t serial)
{
    char text[16];
    // %09lu pads to nine digits, but a serial above 999999999 prints ten digits; substr then keeps
    // the first nine, so 4294967295 becomes "429496729". The 16-byte buffer holds ten digits and
    // the NUL.
    std::snprintf(text, sizeof text, "%09lu", static_cast<unsigned long>(serial));
    return std::string(text).substr(0, kSerialDigits);
}

std::uint32_t SerialNumberOf(std::span<const std::uint8_t> identification)
{
    std::uint32_t serial = 0;
    // Byte i lands at bits 8*i, so the bytes 01 02 00 00 give 0x201. A block shorter than four
    // bytes leaves the high bytes zero.
    for (std::size_t i = 0; i < 4 && i < identification.size(); ++i)
        serial |= static_cast<std::uint32_t>(identification[i]) << (8 * i);
    return serial;
}

std::string FormatBrandText(std::span<const std::uint8_t> identification)
{
    std::string revision;
    // The revision is taken from bytes 6 to 12 and stops early at a NUL. It is collected as
    // Windows-1252 bytes and converted to UTF-8 as a whole.
    for (std::size_t i = kRevisionOffset; i < kHardwareTypeOffset && i < identification.size(); ++i) {
        if (identification[i] == 0)
            break;
        revision += static_cast<char>(identification[i]);
    }
    return "Quv40    Rev." + Cp1252ToUtf8(revision);
}

std::string FormatMacAddress(std::span<const std::uint8_t> mac)
{
    std::array<unsigned, 6> bytes{};
    for (std::size_t i = 0; i < bytes.size() && i < mac.size(); ++i)
        bytes[i] = mac[i];
    char text[24];
    std::snprintf(
        text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]);
    return text;
}

std::string LoggerModelText(std::uint8_t hardwareType, bool apuInstalled)
{
    switch (hardwareType) {
    case 0: return apuInstalled ? "Basic (APU)" : "Basic (AA)";
    case 1: return "Wired Ethernet";
    case 2: return "WiFi Network";
    case 3: return "Cell Network";
    default: return {};
    }
}

}  // namespace corvane
