/*
 * Derives the model flags from the low three bits of the hardware type byte and from
 * identification byte 13.
 */
#include "logger/LoggerModel.h"

namespace corvane {

LoggerModel DescribeLoggerModel(std::uint8_t hardwareTypeByte, std::span<const std::uint8_t> identification)
{
    LoggerModel model;
    const unsigned interfaceBits = hardwareTypeByte & 0x07u;
    model.hasNetworkPages = interfaceBits != 0;
    model.wired = interfaceBits == 1;
    // An identification block of 13 bytes or fewer gives hardware type 0.
    model.hardwareType = identification.size() > 13 ? identification[13] : 0;
    return model;
}

}  // namespace corvane
