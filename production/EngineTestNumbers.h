#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

// The numbers the technician types on the engineering test pages.

// A decimal number read the forgiving way of the C library's conversion:
// leading blanks and a sign are taken, the number ends where the digits,
// point and exponent end, anything after is ignored; a text that does not
// start with a number, or one that is not finite, gives 0.
double ForgivingDecimal(std::string_view text);

// The DACs' test code for an output voltage: 0x0F00 plus the voltage's
// share of 10 V in 255 steps, cut to a whole step. Nothing when the text
// is not a number (blanks around it aside) or lies outside 0..10 V, which
// the byte would otherwise wrap.
std::optional<std::uint16_t> DacOutputCode(std::string_view voltageText);

}  // namespace corvane
