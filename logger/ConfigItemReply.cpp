/*
 * Reads a reply's little-endian 16-bit key and returns the following bytes, a view into data, as
 * its value, or else the reader's error.
 */
#include "logger/ConfigItemReply.h"

#include "base/ByteReader.h"

namespace corvane {

std::variant<ConfigItemValue, ByteError> ReadConfigItemReply(std::span<const std::uint8_t> data)
{
    ByteReader reader(data);
    const std::uint16_t key = reader.U16LE("item key");
    if (reader.Failed())
        return reader.Error();
    return ConfigItemValue{key, data.subspan(2)};
}

}  // namespace corvane
