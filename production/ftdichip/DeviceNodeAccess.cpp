/*
 * Explains why a USB device could not be opened. It builds the device node's path from the bus and
 * address, looks up the group that owns the node, and words a denial only when the process is
 * refused read and write access for reasons of permission.
 */
#include "production/ftdichip/DeviceNodeAccess.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

std::string UsbDeviceNodePath(int bus, int address)
{
    char path[64];
    // Bus 1 and address 7 give /dev/bus/usb/001/007.
    std::snprintf(path, sizeof path, "/dev/bus/usb/%03d/%03d", bus, address);
    return path;
}

std::string GroupOfFile(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    std::vector<char> room(16384);
    struct group entry {};
    struct group* found = nullptr;
    // A group entry too large for the buffer fails the lookup, and the numeric id is shown
    // instead.
    if (::getgrgid_r(status.st_gid, &entry, room.data(), room.size(), &found) == 0 && found != nullptr
        && found->gr_name != nullptr)
        return found->gr_name;
    return std::to_string(status.st_gid);
}

std::string DeniedDeviceText(std::string_view node, std::string_view group)
{
    std::string text = "The USB device ";
    text += node;
    text += " may only be opened by members of group ";
    text += group;
    return text;
}

std::string DeviceNodeDenial(const std::string& node)
{
    // errno is read only after access fails. Any other failure, such as a missing node, yields
    // empty.
    if (::access(node.c_str(), R_OK | W_OK) == 0 || errno != EACCES)
        return {};
    const std::string group = GroupOfFile(node);
    if (group.empty())
        return {};
    return DeniedDeviceText(node, group);
}

}  // namespace corvane
