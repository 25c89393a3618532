#pragma once

#include <cstdint>

namespace corvane::omc {

// The parts of a control's properties dialog. Each kind shows the parts
// whose fields its settings text keeps; the others are left out.
namespace property_group {
inline constexpr std::uint32_t kGeneral = 1u << 0;     // title
inline constexpr std::uint32_t kProbePoint = 1u << 1;  // the probe point shown (General)
inline constexpr std::uint32_t kScale = 1u << 2;       // range, decimals, units, ticks
inline constexpr std::uint32_t kLogScale = 1u << 3;    // the scale is logarithmic: 0 < minimum
inline constexpr std::uint32_t kAlarms = 1u << 4;      // low and high alarms and the alarm colour
inline constexpr std::uint32_t kColours = 1u << 5;     // background, foreground, fill
inline constexpr std::uint32_t kOffColour = 1u << 6;   // the colour when off (Colours)
inline constexpr std::uint32_t kFont = 1u << 7;
inline constexpr std::uint32_t kText = 1u << 8;        // a label's text
inline constexpr std::uint32_t kOnOffTexts = 1u << 9;  // the texts for on and off
inline constexpr std::uint32_t kSegments = 1u << 10;   // LEDs of a bar graph, wheels of an odometer
inline constexpr std::uint32_t kFile = 1u << 11;       // the picture or data file
inline constexpr std::uint32_t kStretch = 1u << 12;    // a picture stretched over the control (File)
inline constexpr std::uint32_t kChart = 1u << 13;      // range, grid, legend and pens
inline constexpr std::uint32_t kSpan = 1u << 14;       // the time shown across (Chart)
inline constexpr std::uint32_t kPenProbe = 1u << 15;   // each pen follows a probe point (Chart)
inline constexpr std::uint32_t kPenColumn = 1u << 16;  // each pen draws a column of the data file (Chart)
}  // namespace property_group

// The parts the kind's dialog shows; 0 for a kind the library does not know.
std::uint32_t PropertyGroupsOf(int kind);

inline bool ShowsGroup(std::uint32_t groups, std::uint32_t group) { return (groups & group) != 0; }

}  // namespace corvane::omc
