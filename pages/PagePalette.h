#pragma once

#include "platform/Geometry.h"

#include <array>
#include <optional>
#include <string_view>

namespace corvane {

// The page palette: one display-control kind per cell. Cells 0 to 21 place
// controls; cells 22 to 24 hold a kind the palette shows no button for and
// lie beyond the last valid cell.
inline constexpr int kPaletteCellCount = 25;
inline constexpr int kLastPaletteIndex = 21;
inline constexpr std::array<int, kPaletteCellCount> kPaletteKinds
    = {3, 30, 31, 21, 33, 20, 32, 1, 27, 26, 11, 10, 6, 12, 25, 5, 9, 2, 13, 22, 7, 29, 313, 313, 313};

// The kind of a cell; nothing outside 0 to 24.
std::optional<int> PaletteKind(int cell);

// The cell's tooltip; empty for cells 22 to 24 and outside the palette.
std::string_view PaletteTooltip(int cell);

// Where a control chosen from a cell without a point lands: five cells a
// row, 100 pixels apart across and 75 down, from (100, 175).
Point PalettePlacementPoint(int cell);

}  // namespace corvane
