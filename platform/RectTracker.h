#pragma once

#include "platform/Geometry.h"

namespace corvane {

class CanvasWindow;
class DeviceContext;

// How a RectTracker looks and which parts of it the mouse can take; bits
// combined. The values are the framework tracker's.
namespace tracker_style {
inline constexpr unsigned kSolidLine = 0x01;      // a black frame one pixel outside the rectangle
inline constexpr unsigned kDottedLine = 0x02;     // the same frame dotted
inline constexpr unsigned kHatchedBorder = 0x04;  // a hatched band around the rectangle
inline constexpr unsigned kResizeInside = 0x08;   // handles inside the rectangle
inline constexpr unsigned kResizeOutside = 0x10;  // handles outside it
inline constexpr unsigned kHatchInside = 0x20;    // hatch lines over the inside
}  // namespace tracker_style

// What a point of a tracker is: one of the eight handles, the inside (or
// the band between handles), or nothing of it. The values are the
// framework's hit codes.
enum class TrackerHit {
    Nothing = -1,
    TopLeft = 0,
    TopRight = 1,
    BottomRight = 2,
    BottomLeft = 3,
    Top = 4,
    Right = 5,
    Bottom = 6,
    Left = 7,
    Middle = 8,
};

// The rectangle tracker of the page designers, as the framework's: a
// rectangle in a window's client coordinates drawn with a frame, a hatched
// band and eight handles, which the user selects, moves and resizes with the
// mouse. A plain value; only SetCursor and Track touch a window.
//
// The rectangle may be inverted (left right of right, top below bottom) after
// a Track that allows it; the true rectangle, hit tests and drawing use it
// normalised.
class RectTracker {
public:
    static constexpr int kDefaultHandleSize = 6;
    static constexpr Size kDefaultMinimumSize{16, 16};

    RectTracker() = default;
    RectTracker(const Rect& rect, unsigned style) : rect_(rect), style_(style) {}

    // The tracked rectangle (the framework's m_rect).
    const Rect& GetRect() const { return rect_; }
    void SetRect(const Rect& rect) { rect_ = rect; }
    unsigned Style() const { return style_; }
    // The side of the handles in pixels; 0 draws and hits none.
    int HandleSize() const { return handleSize_; }
    void SetHandleSize(int size) { handleSize_ = size; }
    // The smallest width and height a resize by a handle leaves.
    Size MinimumSize() const { return minimumSize_; }
    void SetMinimumSize(Size size) { minimumSize_ = size; }

    // The rectangle with all that is drawn of the tracker: normalised, grown
    // by the handle size - 1 with a hatched border or handles outside, and by
    // 1 more with a frame line, as the framework's. Without handles outside
    // the handle size counts at most half the rectangle's smaller side.
    Rect TrueRect() const;
    // Where a handle lies (an empty rectangle for Nothing and Middle).
    Rect HandleRect(TrackerHit handle) const;
    // Nothing outside the true rectangle. Inside it, without a resize style
    // Middle; with one, the handle under the point, else Middle, except that
    // between the handles of a tracker without a hatched border only the
    // rectangle and the pixel around it count.
    TrackerHit HitTest(Point point) const;

    // Sets the window's pointer for the point as HitTest finds it: a resize
    // arrow along the handle's direction over a handle, the four-way arrow
    // over the rest of the tracker. False, and the pointer left, for Nothing.
    bool SetCursor(CanvasWindow& window, Point point) const;

    // Draws in client pixels whatever the context's mapping: the frame, the
    // hatch inside, the hatched band (black lines every fourth diagonal on
    // white) and, with a resize style, the handles as black squares (the
    // side ones only where the rectangle is long enough for them).
    void Draw(DeviceContext& dc) const;

    // Lets the user move or resize the rectangle with the mouse, starting
    // with the left button down at start (client coordinates of the window),
    // hit as HitTest finds it: a start on a handle moves the edges it holds,
    // on Middle the whole rectangle; on Nothing it returns false at once. The window holds
    // the mouse and its mouse input and every key press go to the tracker
    // until the left button comes up (the change is kept) or Escape or the
    // right button is pressed (the rectangle goes back); the rectangle
    // follows each move (DraggedRect), and the window's parts under its old
    // and new true rectangles are invalidated for repainting. The message
    // loop runs meanwhile. Losing the mouse, or the window being destroyed,
    // cancels too (the window is then left alone). The window lets the mouse
    // go on every way out. Returns whether the rectangle changed; a release
    // with no move before it changes nothing. The tracker must outlive the
    // call, as the loop's handlers may run any code.
    bool Track(CanvasWindow& window, Point start, bool allowInvert = false);

    // Where the rectangle goes when the part hit at the start is dragged by
    // delta: Middle moves it whole; a handle moves the edges it holds, and a
    // moved edge stops where width or height would fall below the minimum
    // (their size, when inverting is allowed, so the rectangle may turn over
    // past it); Nothing leaves it.
    static Rect DraggedRect(const Rect& start, TrackerHit hit, Point delta, Size minimumSize, bool allowInvert);

private:
    // The framework's GetHandleSize: without handles outside, at most half
    // the rectangle's smaller side.
    int EffectiveHandleSize(const Rect& rect) const;
    Rect TrueRectOf(const Rect& rect) const;
    // The handles there is room for: the corners always, the top and bottom
    // ones when wide enough, the left and right ones when tall enough.
    unsigned HandleMask() const;
    // The handle as the normalised rectangle has it.
    TrackerHit NormalizeHit(TrackerHit hit) const;

    Rect rect_;
    unsigned style_ = 0;
    int handleSize_ = kDefaultHandleSize;
    Size minimumSize_ = kDefaultMinimumSize;
};

}  // namespace corvane
