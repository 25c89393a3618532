/*
 * Maps a palette cell to its control kind, its tooltip, and the point where a control placed from
 * it lands. kPaletteKinds and kTooltips are indexed alike by cell.
 */
#include "pages/PagePalette.h"

namespace corvane {

namespace {

constexpr std::array<std::string_view, kPaletteCellCount> kTooltips = {
    "Thermometer",
    "Vertical Bar Meter",
    "Horizontal Bar Meter",
    "Horizontal Linear Gauge",
    "Vertical Linear Gauge",
    "Horizontal Linear Log Gauge",
    "Vertical Linear Log Gauge",
    "Angular Gauge",
    "Angular Log Gauge",
    "Odometer",
    "Tank",
    "Valve",
    "Pipe",
    "Motor",
    "Image",
    "Text Label",
    "Toggling Text",
    "LED",
    "LED Bar Graph",
    "Digital Readout",
    "Plotter",
    "Scrolling Chart",
    "",
    "",
    "",
};

// Both lookups pass through this check, so a cell outside 0 to 24 gives nothing instead of reading
// past the arrays.
bool IsCell(int cell) { return cell >= 0 && cell < kPaletteCellCount; }

}  // namespace

std::optional<int> PaletteKind(int cell)
{
    if (!IsCell(cell))
        return std::nullopt;
    return kPaletteKinds[static_cast<std::size_t>(cell)];
}

std::string_view PaletteTooltip(int cell)
{
    if (!IsCell(cell))
        return {};
    return kTooltips[static_cast<std::size_t>(cell)];
}

// There is no range check here. Example: cell 7 gives (100 + 100*2, 175 + 75*1) = (300, 250).
Point PalettePlacementPoint(int cell) { return {100 + 100 * (cell % 5), 175 + 75 * (cell / 5)}; }

}  // namespace corvane
