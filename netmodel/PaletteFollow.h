#pragma once

#include "platform/Geometry.h"

#include <cstdlib>
#include <optional>

namespace corvane {

// Where a floating palette goes when the main frame moved from the stored
// top left to the new one: moved by the same amount and kept at least at
// the lowest top left; nothing for a jump larger than largestMove in either
// direction (the main frame minimised), which the palette does not follow.
inline std::optional<Point> PaletteAfterMainFrameMove(
    Point storedMainTopLeft, Point newMainTopLeft, Point paletteTopLeft, int largestMove, Point lowest)
{
    const Point delta = newMainTopLeft - storedMainTopLeft;
    if (std::abs(delta.x) > largestMove || std::abs(delta.y) > largestMove)
        return std::nullopt;
    const Point moved = paletteTopLeft + delta;
    return Point{moved.x < lowest.x ? lowest.x : moved.x, moved.y < lowest.y ? lowest.y : moved.y};
}

}  // namespace corvane
