#pragma once

#include "base/ByteError.h"

#include <cstdint>
#include <span>
#include <variant>

namespace corvane {

// One configuration item as the logger answers a read of it: the key, then
// the value (a view into the reply's data).
struct ConfigItemValue {
    std::uint16_t key = 0;
    std::span<const std::uint8_t> value;
};

// The item reply: u16 key (little-endian), then the value, all the rest of
// the data. A reply too short for the key is refused, naming the key.
std::variant<ConfigItemValue, ByteError> ReadConfigItemReply(std::span<const std::uint8_t> data);

}  // namespace corvane
