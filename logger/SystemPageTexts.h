#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace corvane {

// The System page's display texts, from the identification block (item 76),
// the MAC address (item 1) and the logger's hardware type.

// The serial number as nine digits at most: zero-padded to nine, and a
// tenth digit cut off.
std::string FormatSerialNumber(std::uint32_t serial);
// The serial number of an identification block: its first u32, little-endian.
std::uint32_t SerialNumberOf(std::span<const std::uint8_t> identification);
// "Quv40    Rev." and the revision text, which starts at byte 6 of the
// identification block and ends at its NUL or before the hardware type
// byte (13).
std::string FormatBrandText(std::span<const std::uint8_t> identification);
// Six bytes as "%02X:%02X:%02X:%02X:%02X:%02X"; missing bytes count as 0.
std::string FormatMacAddress(std::span<const std::uint8_t> mac);
// The model by hardware type: 0 "Basic (APU)" or "Basic (AA)", 1 "Wired
// Ethernet", 2 "WiFi Network", 3 "Cell Network"; empty for any other type.
std::string LoggerModelText(std::uint8_t hardwareType, bool apuInstalled);

}  // namespace corvane
