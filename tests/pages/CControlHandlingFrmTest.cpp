/*
 * Drives the page designer inside its own frame, whose object bar floats the palette of display
 * objects beside the page. The fixture has makeFrame build a CControlHandlingFrm and finds it
 * again as the page's parent frame. It then shows the palette and expands the bar by hovering over
 * it for the set number of timer ticks. The drag test sends mouse events only to the bar,
 * converting page points into bar coordinates. A separate test checks the function that moves the
 * palette after the main frame moves.
 */
#include "PageDesignerTestSupport.h"

#include "netmodel/PaletteBarState.h"
#include "pages/CControlHandlingFrm.h"
#include "pages/CWebObjBar.h"

#include <gtest/gtest.h>

namespace corvane::test {
namespace c_control_handling_frm_test {
namespace {

namespace fa = frame_automation;

// A page designer in its own frame, which floats the palette of display objects.
class CControlHandlingFrmTest : public PageDesignerTest {
protected:
    CControlHandlingFrmTest()
    {
        // Set in the constructor so it is in place before the base SetUp builds the frame.
        makeFrame = [this] { return std::make_unique<CControlHandlingFrm>(services); };
    }
    void SetUp() override
    {
        PageDesignerTest::SetUp();
        // The frame must be a CControlHandlingFrm with an object bar, or every test here stops at
        // SetUp.
        frm_ = dynamic_cast<CControlHandlingFrm*>(Page().ParentFrame());
        ASSERT_NE(frm_, nullptr);
        ASSERT_NE(frm_->ObjectBar(), nullptr);
        frm_->ShowPalette(true);
        App().ProcessPending();
    }
    CWebObjBar& Bar() { return *frm_->ObjectBar(); }
    void Expand()
    {
        // The pointer is moved onto the bar and one move event is sent. Each loop tick then
        // advances the test clock by the hover interval and runs pending work, kHoverTicksToExpand
        // times in all, after which the bar must be expanded.
        ASSERT_TRUE(fa::MovePointer(Bar().ClientToScreen({20, 20})));
        fa::SendMouse(Bar(), fa::MouseAction::Move, MouseButton::None, {20, 20});
        for (int tick = 0; tick < PaletteBarState::kHoverTicksToExpand; ++tick) {
            TestClock().Advance(PaletteBarState::kHoverIntervalMs);
            App().ProcessPending();
        }
        ASSERT_FALSE(Bar().State().IsCollapsed());
    }
    // The centre of a palette cell in bar client coordinates, taken from the bar's fixed layout.
    static Point CellCentre(int cell) { return CWebObjBar::kLayout.CellRect(cell).Centre(); }

    CControlHandlingFrm* frm_ = nullptr;
};

TEST_F(CControlHandlingFrmTest, TheFramesPaletteDropsOnItsViewAndPlacesByDoubleClick)
{
    // The bar drops onto this page's view, and that view is not a trending view.
    EXPECT_EQ(Bar().View(), &Page());
    EXPECT_FALSE(Bar().IsTrendingView());
    Expand();

    // Dragged from the bar onto the page, clear of the bar: placed where it was let go.
    const Point drop{360, 250};
    // Page point to screen, then screen to bar: every event below goes to the bar, so the release
    // point must be in the bar's coordinates.
    const Point overView = Bar().ScreenToClient(Page().ClientToScreen(drop));
    ASSERT_TRUE(fa::SendMouse(Bar(), fa::MouseAction::Press, MouseButton::Left, CellCentre(17)));
    fa::SendMouse(Bar(), fa::MouseAction::Move, MouseButton::Left, overView);
    fa::SendMouse(Bar(), fa::MouseAction::Release, MouseButton::Left, overView);
    App().ProcessPending();
    ASSERT_EQ(ControlCount(), 1);
    // The control's top-left lands on the page point where the button was released.
    EXPECT_EQ(ControlRect(0).TopLeft(), drop);

    // A double-click on a cell places it on the cell's own spot: cell 7 at (300, 250).
    const Point cell = CellCentre(7);
    // Press, release, double-click and release follow the sequence the toolkit sends for a
    // double-click, with the second press arriving as the double-click.
    fa::SendMouse(Bar(), fa::MouseAction::Press, MouseButton::Left, cell);
    fa::SendMouse(Bar(), fa::MouseAction::Release, MouseButton::Left, cell);
    fa::SendMouse(Bar(), fa::MouseAction::DoubleClick, MouseButton::Left, cell);
    fa::SendMouse(Bar(), fa::MouseAction::Release, MouseButton::Left, cell);
    App().ProcessPending();
    ASSERT_EQ(ControlCount(), 2);
    EXPECT_EQ(ControlRect(1).TopLeft(), (Point{300, 250}));
    // Renders the bar after both placings and saves the image under the fixture's picture path.
    const Bitmap picture = Bar().RenderToBitmap();
    picture.SavePng(PicturePath("page-designer-palette.png"));
}

TEST(CControlHandlingFrmPlaceTest, ThePaletteFollowsTheMainFrameWithinTheScreenAndIgnoresHugeJumps)
{
    struct Case {
        Point storedMain;
        Point newMain;
        Point palette;
        std::optional<Point> expected;
    };
    // The main frame moves by (50, 20), so the palette at (114, 159) goes to (164, 179). A move by
    // (−100, −80) would put (50, 40) at (−50, −40), clamped to (2, 2). A main frame at (−32000,
    // −32000) gives no new place. A move of 12000 down is followed, giving (114, 12159).
    const Case cases[] = {
        {{100, 80}, {150, 100}, {114, 159}, Point{164, 179}},
        {{100, 80}, {0, 0}, {50, 40}, Point{2, 2}},  // kept 2 pixels from the edges
        {{100, 80}, {-32000, -32000}, {114, 159}, std::nullopt},  // minimised
        {{100, 80}, {100, 80 + 12000}, {114, 159}, Point{114, 12159}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CControlHandlingFrm::PalettePositionAfterMainFrameMove(c.storedMain, c.newMain, c.palette), c.expected)
            << c.newMain.x << ", " << c.newMain.y;
}

}  // namespace
}  // namespace c_control_handling_frm_test
}  // namespace corvane::test
