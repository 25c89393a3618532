#pragma once

#include "platform/Geometry.h"

namespace corvane {

// The page as the view shows it: the scroll position and the page size.
// Rectangles and points below are in the view's client coordinates, where
// the page runs from (-scrollX, -scrollY) to (width - scrollX,
// height - scrollY).
struct PageArea {
    int scrollX = 0;
    int scrollY = 0;
    int width = 0;
    int height = 0;
};

// Moves rect into the page: a rectangle left of or above the page moves
// right or down onto it, one wider or taller than the page is cut to the
// page's size, and one beyond its right or bottom edge moves back onto it.
Rect KeepInsidePage(Rect rect, const PageArea& page);

// Where a control lands after its tracker was moved or resized. trueRect is
// the tracker's rectangle with its handles (the control's rectangle
// inflated by margin); it is kept inside the page and shrunk by margin back
// to the control's rectangle. A control that cannot be resized keeps
// previousSize; a symmetric one that can is made as tall as it is wide. The
// control is placed exactly on the result.
Rect PlaceControlRect(
    Rect trueRect, int margin, const PageArea& page, bool resizable, Size previousSize, bool symmetric);

// The top left of a dragged control of the given size, kept on the page:
// x within [-scrollX, width - control width - scrollX] and y likewise; a
// control larger than the page keeps to the page's left or top edge.
Point ClampDragTopLeft(Point proposed, const PageArea& page, Size control);

}  // namespace corvane
