#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::omc {

// The seven segments of a digit, one bit each: a top, b upper right,
// c lower right, d bottom, e lower left, f upper left, g middle.
namespace segment {
inline constexpr std::uint8_t kA = 0x01;
inline constexpr std::uint8_t kB = 0x02;
inline constexpr std::uint8_t kC = 0x04;
inline constexpr std::uint8_t kD = 0x08;
inline constexpr std::uint8_t kE = 0x10;
inline constexpr std::uint8_t kF = 0x20;
inline constexpr std::uint8_t kG = 0x40;
}  // namespace segment

// The segments lit for a character: digits, '-', 'E'/'e', ' ' and '_';
// none for anything else.
std::uint8_t SevenSegmentMask(char character);

// One digit place of a readout: its segments and whether its decimal point
// (after it) is lit.
struct SevenSegmentCell {
    std::uint8_t mask = 0;
    bool point = false;
    friend bool operator==(const SevenSegmentCell&, const SevenSegmentCell&) = default;
};

// The places of a text: each '.' lights the point of the place before it
// (or of a blank place when it comes first).
std::vector<SevenSegmentCell> SevenSegmentCells(std::string_view text);

// What a readout shows: the value with `decimals` places (0..9), or "----"
// without a value or for a value that is no number.
std::string ReadoutText(bool hasValue, double value, int decimals);

}  // namespace corvane::omc
