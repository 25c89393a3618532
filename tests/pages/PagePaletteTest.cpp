/*
 * Checks the control palette's lookups: each cell index maps to a control kind and a tooltip.
 * PalettePlacementPoint gives where a control from that cell lands when it is placed without a
 * point.
 */
#include "pages/PagePalette.h"

#include <gtest/gtest.h>

namespace corvane {
namespace page_palette_test {
namespace {

TEST(PagePaletteTest, CellsHoldTheirKindAndTooltip)
{
    struct Case {
        int cell;
        std::optional<int> kind;
        std::string_view tooltip;
    };
    // Cells 22 and 24 have a kind but an empty tooltip, while index 25 and negative indices give
    // no kind and an empty tooltip.
    const Case cases[] = {
        {0, 3, "Thermometer"},
        {7, 1, "Angular Gauge"},
        {14, 25, "Image"},
        {15, 5, "Text Label"},
        {kLastPaletteIndex, 29, "Scrolling Chart"},
        {22, 313, ""},
        {24, 313, ""},
        {25, std::nullopt, ""},
        {-1, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaletteKind(c.cell), c.kind) << c.cell;
        EXPECT_EQ(PaletteTooltip(c.cell), c.tooltip) << c.cell;
    }
}

TEST(PagePaletteTest, ControlsPlacedWithoutAPointFillRowsOfFive)
{
    // Points run 100 apart across from x 100 and 75 apart down from y 175. Cell 7 is row 1, column
    // 2, so it lands at (300, 250).
    EXPECT_EQ(PalettePlacementPoint(0), (Point{100, 175}));
    EXPECT_EQ(PalettePlacementPoint(4), (Point{500, 175}));
    EXPECT_EQ(PalettePlacementPoint(7), (Point{300, 250}));
    EXPECT_EQ(PalettePlacementPoint(kLastPaletteIndex), (Point{200, 475}));
}

}  // namespace
}  // namespace page_palette_test
}  // namespace corvane
