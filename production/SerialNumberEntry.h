#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

// The number a typed logger serial number stands for, read as strtol reads
// decimal: leading blanks, an optional sign, then the digits up to the first
// other character. No digits give 0; a number beyond the 32-bit range is
// held at its nearer end.
std::int32_t SerialNumberOfText(std::string_view text);

}  // namespace corvane
