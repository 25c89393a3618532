#pragma once

#include "platform/Geometry.h"

namespace corvane {

// Where a collapsing palette bar puts its parts: its size collapsed and
// expanded, the grid of square cells at the top-left of the expanded bar
// (cell i at column i mod columns, row i div columns) and the rectangle of
// its "Keep Palette Open" check box.
struct PaletteLayout {
    Size collapsedSize;
    Size expandedSize;
    int columns = 0;
    int rows = 0;
    int cellPixels = 32;
    Rect keepOpenBox;

    constexpr int CellCount() const { return columns * rows; }
    constexpr Rect CellArea() const { return {0, 0, columns * cellPixels, rows * cellPixels}; }

    // The cell under a client point of the expanded bar, or -1.
    constexpr int CellAt(Point client) const
    {
        if (!CellArea().Contains(client))
            return -1;
        return (client.y / cellPixels) * columns + client.x / cellPixels;
    }
    // The cell's rectangle in the expanded bar; empty outside the grid.
    constexpr Rect CellRect(int cell) const
    {
        if (cell < 0 || cell >= CellCount())
            return {};
        const Point topLeft{(cell % columns) * cellPixels, (cell / columns) * cellPixels};
        return Rect::FromPointAndSize(topLeft, {cellPixels, cellPixels});
    }
};

}  // namespace corvane
