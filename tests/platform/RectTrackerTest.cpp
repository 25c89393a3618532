/*
 * Tests RectTracker, the selection rectangle of a page designer, at three levels. DraggedRect,
 * TrueRect and HitTest are checked from tables of rectangles, styles, handle sizes and points.
 * Drawing goes into a bitmap whose pixels are probed. Track runs its own loop in a tool window. To
 * test it, the fixture posts a message to a driver window before Track starts; that message is
 * handled inside the loop and sends scripted mouse and key input while tracking goes on.
 * Rectangles are left, top, right, bottom, and a handle size of 0 stands for an unselected
 * tracker.
 */
#include "platform/RectTracker.h"

#include "FrameTestSupport.h"
#include "TestOutput.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/FrameAutomation.h"
#include "platform/KeyCodes.h"
#include "platform/ToolWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace corvane {
namespace rect_tracker_test {
namespace {

namespace fa = frame_automation;
namespace ts = tracker_style;

// The page designer's trackers: resizable controls and the others.
constexpr unsigned kResizable = ts::kSolidLine | ts::kHatchedBorder | ts::kResizeOutside;
// A hatched band and no handles: such a tracker can be moved but never resized by a handle.
constexpr unsigned kFixed = ts::kHatchedBorder;
// The smallest width and height that a handle drag may leave.
constexpr Size kMinimum{16, 16};
constexpr RgbColour kBlack{0, 0, 0};
constexpr RgbColour kWhite{255, 255, 255};

// ------------------------------------------------------------- geometry

struct DragCase {
    const char* name;
    TrackerHit hit;
    Point delta;
    bool allowInvert;
    Rect expected;
};

TEST(RectTrackerTest, DraggedRectMovesTheGrabbedEdgesAndKeepsTheMinimumSize)
{
    constexpr Rect kStart{100, 100, 200, 180};
    // Examples: Left by 95 puts the left at 195, past 200 - 16, so it stops at 184. With
    // inversion, Left by 105 gives 205, past the right edge, so the width of 5 is pushed out to
    // 200 + 16 = 216. Top-right by -95, 75 stops at top 164 and right 116.
    const DragCase cases[] = {
        {"middle moves it whole", TrackerHit::Middle, {10, -5}, false, {110, 95, 210, 175}},
        {"middle ignores the minimum", TrackerHit::Middle, {-300, 0}, false, {-200, 100, -100, 180}},
        {"bottom-right", TrackerHit::BottomRight, {20, 10}, false, {100, 100, 220, 190}},
        {"top-left", TrackerHit::TopLeft, {-10, -20}, false, {90, 80, 200, 180}},
        {"top-right", TrackerHit::TopRight, {5, 6}, false, {100, 106, 205, 180}},
        {"bottom-left", TrackerHit::BottomLeft, {5, 6}, false, {105, 100, 200, 186}},
        {"top moves only the top", TrackerHit::Top, {7, -10}, false, {100, 90, 200, 180}},
        {"right moves only the right", TrackerHit::Right, {30, 40}, false, {100, 100, 230, 180}},
        {"bottom moves only the bottom", TrackerHit::Bottom, {30, 4}, false, {100, 100, 200, 184}},
        {"left moves only the left", TrackerHit::Left, {-3, 40}, false, {97, 100, 200, 180}},
        {"left stops at the minimum width", TrackerHit::Left, {95, 0}, false, {184, 100, 200, 180}},
        {"left past the right stops too", TrackerHit::Left, {150, 0}, false, {184, 100, 200, 180}},
        {"bottom stops at the minimum height", TrackerHit::Bottom, {0, -75}, false, {100, 100, 200, 116}},
        {"top-right stops on both axes", TrackerHit::TopRight, {-95, 75}, false, {100, 164, 116, 180}},
        {"exactly the minimum is kept", TrackerHit::Right, {-84, 0}, false, {100, 100, 116, 180}},
        {"inverted: past the right it turns over", TrackerHit::Left, {150, 0}, true, {250, 100, 200, 180}},
        {"inverted: short of the minimum, unturned", TrackerHit::Left, {95, 0}, true, {184, 100, 200, 180}},
        {"inverted: just turned, the minimum the other way", TrackerHit::Left, {105, 0}, true, {216, 100, 200, 180}},
        {"inverted: top over the bottom", TrackerHit::Top, {0, 100}, true, {100, 200, 200, 180}},
        {"nothing leaves it", TrackerHit::Nothing, {10, 10}, false, kStart},
        {"no delta leaves it", TrackerHit::BottomLeft, {0, 0}, false, kStart},
    };
    for (const DragCase& c : cases)
        EXPECT_EQ(RectTracker::DraggedRect(kStart, c.hit, c.delta, kMinimum, c.allowInvert), c.expected) << c.name;
}

struct TrueRectCase {
    const char* name;
    Rect rect;
    unsigned style;
    int handleSize;
    Rect expected;
};

// The true rectangle holds everything drawn. Handles outside grow it by the handle size, 6, and a
// band alone grows it by 5. A line adds 1 on each side. The band shrinks on small rectangles:
// 100,100 - 108,110 grows by 3 only. Inverted rectangles are first put in order.
TEST(RectTrackerTest, TrueRectHoldsWhatIsDrawn)
{
    const TrueRectCase cases[] = {
        {"resizable, selected", {100, 100, 200, 180}, kResizable, 6, {94, 94, 206, 186}},
        {"resizable, unselected", {100, 100, 200, 180}, kResizable, 0, {100, 100, 200, 180}},
        {"fixed, selected", {100, 100, 200, 180}, kFixed, 6, {95, 95, 205, 185}},
        {"fixed, small: at most half the side", {100, 100, 108, 110}, kFixed, 6, {97, 97, 111, 113}},
        {"a line only", {100, 100, 200, 180}, ts::kSolidLine, 6, {99, 99, 201, 181}},
        {"handles inside", {100, 100, 200, 180}, ts::kDottedLine | ts::kResizeInside, 6, {99, 99, 201, 181}},
        {"nothing, inverted", {200, 180, 100, 100}, 0, 6, {100, 100, 200, 180}},
        {"resizable, inverted", {200, 180, 100, 100}, kResizable, 6, {94, 94, 206, 186}},
    };
    for (const TrueRectCase& c : cases) {
        RectTracker tracker(c.rect, c.style);
        tracker.SetHandleSize(c.handleSize);
        EXPECT_EQ(tracker.TrueRect(), c.expected) << c.name;
    }
}

struct HitCase {
    const char* name;
    Rect rect;
    unsigned style;
    int handleSize;
    Point point;
    TrackerHit expected;
};

// Handles are squares of the handle size at the true rectangle's corners and side centres, with
// the right and bottom edges excluded; for example, 206 on the right is outside. The band between
// handles counts as Middle, and side handles are dropped when the rectangle is too small for them.
TEST(RectTrackerTest, HitTestFindsHandlesInsideAndNothing)
{
    constexpr Rect kRect{100, 100, 200, 180};
    // Both axes turned over, so each handle answers as its opposite: the top-left square is
    // BottomRight.
    constexpr Rect kInverted{200, 180, 100, 100};
    constexpr Rect kSmall{100, 100, 120, 120};  // no room for the side handles
    const HitCase cases[] = {
        // A selected resizable control: true rectangle 94,94 - 206,186.
        {"top-left handle, outer corner", kRect, kResizable, 6, {94, 94}, TrackerHit::TopLeft},
        {"top-left handle, inner corner", kRect, kResizable, 6, {99, 99}, TrackerHit::TopLeft},
        {"top-right handle", kRect, kResizable, 6, {205, 94}, TrackerHit::TopRight},
        {"bottom-right handle", kRect, kResizable, 6, {205, 185}, TrackerHit::BottomRight},
        {"bottom-left handle", kRect, kResizable, 6, {94, 185}, TrackerHit::BottomLeft},
        {"top handle", kRect, kResizable, 6, {150, 95}, TrackerHit::Top},
        {"right handle", kRect, kResizable, 6, {203, 140}, TrackerHit::Right},
        {"bottom handle", kRect, kResizable, 6, {150, 183}, TrackerHit::Bottom},
        {"left handle", kRect, kResizable, 6, {96, 140}, TrackerHit::Left},
        {"the rectangle's corner", kRect, kResizable, 6, {100, 100}, TrackerHit::Middle},
        {"the inside", kRect, kResizable, 6, {150, 150}, TrackerHit::Middle},
        {"the band between handles", kRect, kResizable, 6, {120, 96}, TrackerHit::Middle},
        {"just outside", kRect, kResizable, 6, {93, 93}, TrackerHit::Nothing},
        {"right edge is outside", kRect, kResizable, 6, {206, 140}, TrackerHit::Nothing},
        {"small: no top handle", kSmall, kResizable, 6, {110, 96}, TrackerHit::Middle},
        {"small: corners still", kSmall, kResizable, 6, {124, 124}, TrackerHit::BottomRight},
        // Unselected: no handles, no band.
        {"unselected inside", kRect, kResizable, 0, {100, 100}, TrackerHit::Middle},
        {"unselected, the band's place", kRect, kResizable, 0, {99, 99}, TrackerHit::Nothing},
        // A control that cannot be resized: never a handle.
        {"fixed: corner", kRect, kFixed, 6, {96, 96}, TrackerHit::Middle},
        {"fixed: inside corner", kRect, kFixed, 6, {100, 100}, TrackerHit::Middle},
        {"fixed: outside", kRect, kFixed, 6, {94, 94}, TrackerHit::Nothing},
        // Handles without a band: between them only the rectangle and its line count.
        {"no band: between handles", kRect, ts::kSolidLine | ts::kResizeOutside, 6, {120, 96}, TrackerHit::Nothing},
        {"no band: on the line", kRect, ts::kSolidLine | ts::kResizeOutside, 6, {120, 99}, TrackerHit::Middle},
        {"handles inside", kRect, ts::kSolidLine | ts::kResizeInside, 6, {104, 104}, TrackerHit::TopLeft},
        {"handles inside, past them", kRect, ts::kSolidLine | ts::kResizeInside, 6, {105, 105}, TrackerHit::Middle},
        {"handles inside, bottom-right", kRect, ts::kSolidLine | ts::kResizeInside, 6, {200, 180},
            TrackerHit::BottomRight},
        // Turned over both ways: the handle at the top left moves right and bottom.
        {"inverted: top left", kInverted, kResizable, 6, {94, 94}, TrackerHit::BottomRight},
        {"inverted: bottom right", kInverted, kResizable, 6, {205, 185}, TrackerHit::TopLeft},
        {"inverted: top", kInverted, kResizable, 6, {150, 95}, TrackerHit::Bottom},
    };
    for (const HitCase& c : cases) {
        RectTracker tracker(c.rect, c.style);
        tracker.SetHandleSize(c.handleSize);
        EXPECT_EQ(tracker.HitTest(c.point), c.expected) << c.name;
    }
}

// -------------------------------------------------------------- drawing

TEST(RectTrackerTest, DrawsLineHatchedBandAndHandlesOnlyWithAHandleSize)
{
    // One pixel to check, with the colour expected and a label for failures.
    struct Probe {
        Point at;
        RgbColour expected;
        const char* what;
    };
    // The rectangle 20,20 - 60,50: line at 19 and 60 (x), 19 and 50 (y);
    // band 14 to 19; corner handles 14 to 20; the top handle 37 to 43.
    const auto draw = [](int handleSize, Point viewportOrigin) {
        // Big enough to hold the rectangle's true area, 14,14 - 66,56, with a white margin to
        // probe.
        Bitmap picture(80, 70);
        {
            // The context lives only in this block, so drawing has ended before the picture is
            // saved and returned.
            MemoryContext dc(picture);
            // The tracker draws in client pixels whatever the mapping.
            dc.SetViewportOrigin(viewportOrigin);
            RectTracker tracker({20, 20, 60, 50}, kResizable);
            tracker.SetHandleSize(handleSize);
            tracker.Draw(dc);
            EXPECT_EQ(dc.ViewportOrigin(), viewportOrigin) << "the context is as it was";
        }
        // The file is named by handle size only, so the run with the second origin overwrites the
        // first.
        picture.SavePng(test::OutputFile("rect-tracker-" + std::to_string(handleSize) + ".png"));
        return picture;
    };
    const auto check = [](const Bitmap& picture, std::initializer_list<Probe> probes) {
        for (const Probe& p : probes)
            EXPECT_EQ(picture.PixelAt(p.at.x, p.at.y), p.expected) << p.what << " at " << p.at.x << "," << p.at.y;
    };

    // Both origins must give the same pixels, since the tracker draws in client pixels whatever
    // the viewport.
    for (const Point origin : {Point{0, 0}, Point{-10, 7}}) {
        // Labels any failure with the origin being drawn at.
        SCOPED_TRACE(origin.x);
        // The band probes pin the hatch to diagonals of constant x + y: 39, 43 and 91 are black,
        // while 40, 41 and 92 are white.
        check(draw(6, origin),
            {
                {{19, 30}, kBlack, "left line"},
                {{30, 19}, kBlack, "top line"},
                {{60, 30}, kBlack, "right line"},
                {{40, 35}, kWhite, "inside"},
                {{24, 15}, kBlack, "band, x + y = 39"},
                {{25, 15}, kWhite, "band, x + y = 40"},
                {{26, 15}, kWhite, "band, x + y = 41"},
                {{28, 15}, kBlack, "band, x + y = 43"},
                {{61, 30}, kBlack, "right band, x + y = 91"},
                {{62, 30}, kWhite, "right band, x + y = 92"},
                {{15, 15}, kBlack, "top-left handle"},
                {{19, 19}, kBlack, "top-left handle, inner corner"},
                {{20, 20}, kWhite, "inside corner"},
                {{40, 15}, kBlack, "top handle"},
                {{64, 54}, kBlack, "bottom-right handle"},
                {{13, 13}, kWhite, "outside"},
                {{66, 30}, kWhite, "outside right"},
            });
    }
    // With no handle size only the line is drawn: no handles, no band.
    check(draw(0, {0, 0}),
        {
            {{19, 30}, kBlack, "left line"},
            {{30, 19}, kBlack, "top line"},
            {{15, 15}, kWhite, "no handle"},
            {{40, 15}, kWhite, "no top handle"},
            {{24, 15}, kWhite, "no band"},
            {{18, 18}, kWhite, "nothing beyond the line"},
        });
}

// ---------------------------------------------------- the mouse and Track

// The window the trackers are tracked in; it records the input that
// reaches it.
class TrackedWindow : public ToolWindow {
public:
    // A white 240 by 200 client area, large enough for the tracker and for points off it.
    explicit TrackedWindow(MdiFrame& frame) : ToolWindow(frame, "Page")
    {
        SetClientSize({240, 200});
        SetBackgroundColour(kWhite);
    }
    // One entry for each mouse or key event that reaches the window, so tests can check that the
    // tracker took them.
    std::vector<std::string> input;

protected:
    void OnMouseDown(const MouseEvent&) override { input.emplace_back("down"); }
    void OnMouseUp(const MouseEvent&) override { input.emplace_back("up"); }
    void OnMouseMove(const MouseEvent&) override { input.emplace_back("move"); }
    void OnKeyDown(const KeyEvent&) override { input.emplace_back("key"); }
};

class RectTrackerTrackTest : public test::FrameTest {
protected:
    // Events caused by showing the window are flushed and then forgotten, so input starts empty in
    // every test.
    RectTrackerTrackTest() : window_(frame_)
    {
        window_.Show(true);
        App().ProcessPending();
        window_.input.clear();
    }

    // Runs the user's part once the tracking's loop runs: a message posted
    // now is handled inside it.
    void WhileTracking(std::function<void()> user)
    {
        // Runs the script when the posted kDrive arrives; Track's loop handles that message, so
        // the script's input lands while tracking.
        driver_.onMessage = [user = std::move(user)](Message&) {
            user();
            return std::intptr_t{0};
        };
        driver_.PostMessage(kDrive);
    }
    // A move with the left button held, as during a drag.
    void Drag(Point to) { fa::SendMouse(window_, fa::MouseAction::Move, MouseButton::Left, to); }
    void Release(Point at) { fa::SendMouse(window_, fa::MouseAction::Release, MouseButton::Left, at); }

    // The message id that starts the script; only driver_ receives it.
    static constexpr MessageId kDrive = 0x8001;
    TrackedWindow window_;
    // A separate window carries the script's message, so window_ sees only the script's mouse and
    // key input.
    test::RecordingWindow driver_;
    // Handle 6, true rectangle 34,34 - 106,96; the bottom-right handle 100,90 - 106,96.
    RectTracker tracker_{{40, 40, 100, 90}, kResizable};
};

TEST_F(RectTrackerTrackTest, SetsTheCursorOfWhatIsUnderThePoint)
{
    struct CursorCase {
        Point at;
        bool set;
        CursorShape shape;
    };
    // The point 36,93 lies on the bottom-left handle, 34..39 by 90..95, and 50,36 on the band,
    // which gives the move cursor as the inside does.
    const CursorCase cases[] = {
        {{103, 93}, true, CursorShape::SizeDiagonalDown},  // bottom-right
        {{36, 93}, true, CursorShape::SizeDiagonalUp},     // bottom-left
        {{70, 36}, true, CursorShape::SizeVertical},       // top
        {{36, 65}, true, CursorShape::SizeHorizontal},     // left
        {{70, 60}, true, CursorShape::SizeAll},            // inside
        {{50, 36}, true, CursorShape::SizeAll},            // the band
    };
    for (const CursorCase& c : cases) {
        // The cursor is reset to the arrow before each case, so the check shows what SetCursor
        // set.
        window_.SetCursor(Cursor(CursorShape::Arrow));
        EXPECT_EQ(tracker_.SetCursor(window_, c.at), c.set) << c.at.x << "," << c.at.y;
        EXPECT_EQ(window_.CurrentCursor().Shape(), c.shape) << c.at.x << "," << c.at.y;
    }
    window_.SetCursor(Cursor(CursorShape::Arrow));
    EXPECT_FALSE(tracker_.SetCursor(window_, {10, 10}));
    EXPECT_EQ(window_.CurrentCursor().Shape(), CursorShape::Arrow) << "off the tracker the pointer stays";

    // Both axes are inverted, so the handle under 36,36 is BottomRight and gives the same cursor
    // as the normal bottom-right one.
    RectTracker turned({100, 90, 40, 40}, kResizable);  // its bottom-right handle sits at the top left
    EXPECT_TRUE(turned.SetCursor(window_, {36, 36}));
    EXPECT_EQ(window_.CurrentCursor().Shape(), CursorShape::SizeDiagonalDown);
}

// From 103,93 on the bottom-right handle: 113,98 moves it by 10,5 to right 110 and bottom 95.
// 20,20 would leave a negative size, so it stops at 40 + 16 = 56. The release at 133,113 gives
// 130,110.
TEST_F(RectTrackerTrackTest, ResizesByAHandleWithTheMouseUntilTheButtonComesUp)
{
    std::vector<Rect> seen;
    bool heldTheMouse = false;
    WhileTracking([&] {
        heldTheMouse = window_.HasCapture();
        Drag({113, 98});
        seen.push_back(tracker_.GetRect());
        Drag({133, 113});
        seen.push_back(tracker_.GetRect());
        Drag({20, 20});  // far up and left: the minimum size
        seen.push_back(tracker_.GetRect());
        Drag({133, 113});
        Release({133, 113});
    });
    // Track returns true once the button comes up after a move and the rectangle has been changed.
    EXPECT_TRUE(tracker_.Track(window_, {103, 93}, false));
    EXPECT_TRUE(heldTheMouse);
    EXPECT_EQ(seen, (std::vector<Rect>{{40, 40, 110, 95}, {40, 40, 130, 110}, {40, 40, 56, 56}}));
    EXPECT_EQ(tracker_.GetRect(), (Rect{40, 40, 130, 110}));
    EXPECT_FALSE(window_.HasCapture()) << "the mouse is let go";
    EXPECT_TRUE(window_.input.empty()) << "the tracker takes the window's mouse input";
}

TEST_F(RectTrackerTrackTest, MovesTheWholeRectangleFromInside)
{
    // From 70,60 inside, the release point counts too: 81,77 moves the rectangle by 11,17, from
    // 40,40 to 51,57.
    WhileTracking([&] {
        Drag({75, 62});
        Drag({80, 75});
        Release({81, 77});
    });
    EXPECT_TRUE(tracker_.Track(window_, {70, 60}, false));
    EXPECT_EQ(tracker_.GetRect(), (Rect{51, 57, 111, 107}));
    EXPECT_FALSE(window_.HasCapture());

    // Once the tracking is over the window has its mouse again.
    fa::SendMouse(window_, fa::MouseAction::Move, MouseButton::None, {5, 5});
    EXPECT_EQ(window_.input, (std::vector<std::string>{"move"}));
}

TEST_F(RectTrackerTrackTest, EscapeOrTheRightButtonCancelsAndRestoresTheRectangle)
{
    // tracker_ is shared by both passes; the first must restore the rectangle for the second to
    // start from 40,40 - 100,90.
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "right button");
        Rect during;
        WhileTracking([&] {
            Drag({150, 150});
            during = tracker_.GetRect();
            if (byEscape)
                fa::SendKey(window_, key_code::kEscape);
            else
                fa::SendMouse(window_, fa::MouseAction::Press, MouseButton::Right, {150, 150});
        });
        EXPECT_FALSE(tracker_.Track(window_, {103, 93}, false));
        // The drag to 150,150 moves the handle by 47,57 from 103,93, so the rectangle stands at
        // 147,147 until the cancel.
        EXPECT_EQ(during, (Rect{40, 40, 147, 147}));
        EXPECT_EQ(tracker_.GetRect(), (Rect{40, 40, 100, 90}));
        EXPECT_FALSE(window_.HasCapture());
        EXPECT_TRUE(window_.input.empty());
    }
}

TEST_F(RectTrackerTrackTest, DoesNothingOffTheTrackerOrWithoutAMove)
{
    // 10,10 lies off the true rectangle, so Track returns at once without taking the mouse.
    EXPECT_FALSE(tracker_.Track(window_, {10, 10}, false));
    EXPECT_FALSE(window_.HasCapture());

    // A release with no move before it changes nothing, as the framework's.
    WhileTracking([&] { Release({123, 113}); });
    EXPECT_FALSE(tracker_.Track(window_, {103, 93}, false));
    EXPECT_EQ(tracker_.GetRect(), (Rect{40, 40, 100, 90}));
    EXPECT_FALSE(window_.HasCapture());
}

TEST_F(RectTrackerTrackTest, LosingTheMouseCancels)
{
    WhileTracking([&] {
        Drag({150, 150});
        // The window loses capture during the drag; Track returns false and puts the rectangle
        // back as it was.
        window_.ReleaseCapture();
    });
    EXPECT_FALSE(tracker_.Track(window_, {103, 93}, false));
    EXPECT_EQ(tracker_.GetRect(), (Rect{40, 40, 100, 90}));
    EXPECT_FALSE(window_.HasCapture());
}

}  // namespace
}  // namespace rect_tracker_test
}  // namespace corvane
