#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The node through which a USB device is opened: "/dev/bus/usb/BBB/DDD".
std::string UsbDeviceNodePath(int bus, int address);

// The name of the group a file belongs to, its number when the system has
// no name for it, empty when the file cannot be examined.
std::string GroupOfFile(const std::string& path);

// "The USB device <node> may only be opened by members of group <group>".
std::string DeniedDeviceText(std::string_view node, std::string_view group);

// Why this process may not open the device node for reading and writing:
// DeniedDeviceText with the node's group; empty when it may, or when the
// node cannot be examined.
std::string DeviceNodeDenial(const std::string& node);

}  // namespace corvane
