#pragma once

#include "platform/ChildWindow.h"
#include "platform/Geometry.h"
#include "platform/Message.h"

#include <cstdint>

namespace corvane {

// Messages of the page designer's views (trending and web pages). A point
// travels in lParam packed as the mouse messages pack it: x in the low 16
// bits and y in the next 16, each signed (PackPagePoint, UnpackPagePoint).
// The net view's drop (kPaletteDropMessage) shares the number 0x8065 but
// hands its point over as a payload; the page views' drop packs it.

// From the object bar: place a control of the cell's kind. wParam: the cell;
// lParam: the drop point in the view's client coordinates.
inline constexpr MessageId kPlaceControlMessage = 0x8065;
// The main frame brought the view's window kind to the front.
inline constexpr MessageId kPageBroughtToFrontMessage = 0x8066;
// The main frame brought the web page designer to the front; the web view
// takes it as the trending view takes kPageBroughtToFrontMessage.
inline constexpr MessageId kWebPageBroughtToFrontMessage = 0x806D;
// The view's own mouse, posted to itself (also for presses on its controls);
// lParam: the point in the view's client coordinates.
inline constexpr MessageId kPageRightButtonMessage = 0x8068;
inline constexpr MessageId kPageLeftButtonMessage = 0x8069;
inline constexpr MessageId kPageMouseMoveMessage = 0x806A;
// The left button came up, posted behind the press so the two keep their order.
inline constexpr MessageId kPageLeftButtonUpMessage = 0x8070;
// Posted by the view to itself once brought to the front: the value cache
// takes the main frame's control handler.
inline constexpr MessageId kPageCacheHandlerMessage = 0x806B;
// From the object bar, for a double-click: place a control of the cell's
// kind at the cell's own place on the page. wParam: 0; lParam: the cell.
inline constexpr MessageId kPlaceControlAtCellMessage = 0x806C;

inline std::intptr_t PackPagePoint(Point point) { return PackParentNotifyPoint(point); }
inline Point UnpackPagePoint(std::intptr_t lParam) { return UnpackParentNotification(0, lParam).point; }

}  // namespace corvane
