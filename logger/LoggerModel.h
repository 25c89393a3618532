#pragma once

#include <cstdint>
#include <span>

namespace corvane {

// What the configuration pages ask of the logger's model, answered in one
// place from the hardware type byte (item 91) and the identification block
// (item 76).
struct LoggerModel {
    // Item 91's low three bits are non-zero: the logger has a network
    // interface, so the sheet has the Communications and Network pages.
    bool hasNetworkPages = false;
    // Item 91's low three bits equal 1: wired Ethernet (the MAC address shows).
    bool wired = false;
    // Byte 13 of item 76: 0 basic, 1 wired Ethernet, 2 Wi-Fi network, 3 cell
    // network (other values name no model).
    std::uint8_t hardwareType = 0;

    bool IsWifi() const { return hardwareType == 2; }
};

LoggerModel DescribeLoggerModel(std::uint8_t hardwareTypeByte, std::span<const std::uint8_t> identification);

}  // namespace corvane
