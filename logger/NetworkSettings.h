#pragma once

#include "logger/Ipv4Segments.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class ConfigImage;

// The values of items 64 (IPv4 settings) and 65 (wireless settings) as the
// Network page edits them. Texts are UTF-8 here and Windows-1252 in the image.
struct NetworkSettings {
    // The five addresses of item 64, in the order of their fields there.
    enum Address : std::size_t { kIpAddress, kNetMask, kGateway, kPrimaryServer, kSecondaryServer, kAddressCount };

    static constexpr std::uint8_t kIpv4Key = 64;
    static constexpr std::uint8_t kWirelessKey = 65;
    static constexpr std::size_t kHostTextOffset = 24;
    static constexpr std::size_t kHostTextSize = 48;
    // SSID and pre-shared key: 32-byte fields, so at most 31 characters.
    static constexpr std::size_t kWirelessTextLimit = 31;

    std::array<Ipv4Segments, kAddressCount> addresses{};
    // The inverse of item 64's static-address flag.
    bool dhcp = true;
    // The 48 bytes after the flag: not shown, written back byte for byte.
    std::array<std::uint8_t, kHostTextSize> hostText{};
    bool standby = false;
    std::uint8_t channel = 0;  // index into the channel choices
    std::uint8_t txPower = 0;  // index into the transmit-power choices
    std::string ssid;
    std::string psk;

    static NetworkSettings Read(const ConfigImage& image);
    // Item 64: the addresses, the static-address flag (0 with DHCP, 1
    // without) and the 48 bytes as they were read.
    void WriteAddresses(ConfigImage& image) const;
    // Item 65: the standby, channel and transmit-power bytes and the SSID
    // and key (each zeroed, then copied); its other bytes stay as read.
    void WriteWireless(ConfigImage& image) const;
};

// One address as the range checks name its segments.
struct AddressCheck {
    NetworkSettings::Address address;
    std::string_view name;
};

// The order in which the addresses' segments are checked: the name
// servers first, then address, mask and gateway.
inline constexpr std::array<AddressCheck, NetworkSettings::kAddressCount> kAddressCheckOrder{{
    {NetworkSettings::kPrimaryServer, "Primary Server segment"},
    {NetworkSettings::kSecondaryServer, "Secondary Server segment"},
    {NetworkSettings::kIpAddress, "IP Address segment"},
    {NetworkSettings::kNetMask, "Net Mask segment"},
    {NetworkSettings::kGateway, "Gateway segment"},
}};

}  // namespace corvane
