/*
 * Drives a scrolling view through the frame's automation and checks what reaches it: mouse, wheel,
 * key, timer, tool-tip and context-menu input, how client points map to logical ones under zoom
 * and scroll, how the scrollable area is clamped or set lazily, drawing and rendering to a bitmap,
 * and printing to a file and a preview. Each fixture test shares one view of an opened net
 * document, and its frame is maximized before the test starts. The printing test makes its own
 * view. TestView records what it receives in public members, which the tests read back in order.
 */
#include "platform/ScrollView.h"

#include "FrameTestSupport.h"
#include "ScratchFolder.h"
#include "platform/ChildWindow.h"
#include "platform/FrameAutomation.h"
#include "platform/PromptAutomation.h"

#include <functional>
#include <utility>
#include <vector>

namespace corvane {
namespace scroll_view_test {
namespace {

using test::FrameTest;
using test::TestDocument;
using test::TestView;
namespace fa = frame_automation;

class ScrollViewTest : public FrameTest {
protected:
    ScrollViewTest()
    {
        frame_.ShowNormal();
        // If no document opens, the fixture records a failure and leaves view_ null, which is why
        // every test begins by asserting that it is set.
        TestDocument* net = OpenNet();
        if (net == nullptr) {
            ADD_FAILURE() << "no document";
            return;
        }
        view_ = &ViewOf(*net);
        // Maximizing the net's frame and then processing pending work lets the resize be handled
        // before a test reads any client size.
        netTemplate_->Frame()->ShowMaximized();
        App().ProcessPending();
    }
    TestView* view_ = nullptr;
};

TEST_F(ScrollViewTest, MouseComesInClientCoordinatesAndConvertsThroughZoomAndScroll)
{
    ASSERT_NE(view_, nullptr);
    // A zoom of 200 makes each logical unit two client pixels, so with scroll (40,30) a client
    // point maps to (client + scroll) / 2.
    view_->zoom = 200;
    view_->ScrollTo({40, 30});
    ASSERT_EQ(view_->ScrollPosition(), (Point{40, 30}));

    // For the press at (100,60), logical x is (100+40)/2 = 70 and y is (60+30)/2 = 45. For the
    // move to (120,64) it is (160/2, 94/2) = (80,47).
    fa::SendMouse(*view_, fa::MouseAction::Press, MouseButton::Left, {100, 60}, key_modifier::kShift);
    fa::SendMouse(*view_, fa::MouseAction::Move, MouseButton::Left, {120, 64});
    fa::SendMouse(*view_, fa::MouseAction::Release, MouseButton::Left, {120, 64});
    ASSERT_EQ(view_->mice.size(), 3u);
    const TestView::Mouse& down = view_->mice[0];
    EXPECT_EQ(down.kind, 'd');
    EXPECT_EQ(down.event.button, MouseButton::Left);
    EXPECT_EQ(down.event.point, (Point{100, 60}));
    // Flags combine the held button with the modifier keys. The later events were sent without
    // Shift, so the move carries only kLeft, and nothing is left after the release.
    EXPECT_EQ(down.event.flags, mouse_flag::kLeft | mouse_flag::kShift);
    EXPECT_EQ(down.logical, (Point{70, 45})) << "(client + scroll) / 2";
    EXPECT_EQ(view_->mice[1].event.flags, mouse_flag::kLeft) << "held while moving";
    EXPECT_EQ(view_->mice[1].logical, (Point{80, 47}));
    EXPECT_EQ(view_->mice[2].event.flags, 0u) << "released";

    // The reverse mapping is client = logical * 2 - scroll: 70*2-40 = 100 and 45*2-30 = 60. A rect
    // maps corner by corner, and one given with swapped corners comes back with left < right and
    // top < bottom.
    EXPECT_EQ(view_->LogicalToClient(Point{70, 45}), (Point{100, 60}));
    EXPECT_EQ(view_->LogicalToClient(Rect{70, 45, 80, 55}), (Rect{100, 60, 120, 80}));
    EXPECT_EQ(view_->ClientToLogical(Rect{120, 80, 100, 60}), (Rect{70, 45, 80, 55})) << "normalised";
}

TEST_F(ScrollViewTest, ScrollingStaysWithinTheArea)
{
    ASSERT_NE(view_, nullptr);
    const Point most = view_->MaxScrollPosition();
    const Size client = view_->ClientSize();
    // The test view's area is 2000 by 1500, so the farthest position leaves exactly one client
    // size of it visible.
    EXPECT_EQ(most, (Point{2000 - client.width, 1500 - client.height}));
    // Each coordinate is clamped on its own: -5 rises to 0 and 100000 falls to the bottom limit.
    view_->ScrollTo({-5, 100000});
    EXPECT_EQ(view_->ScrollPosition(), (Point{0, most.y}));
    // Shrinking the area below the client size pulls the position back to the origin and makes the
    // origin the only position.
    view_->SetScrollSizes({10, 10});
    EXPECT_EQ(view_->ScrollPosition(), (Point{0, 0})) << "an area that fits scrolls back";
    EXPECT_EQ(view_->MaxScrollPosition(), (Point{0, 0}));
    // Every change is told, the one the smaller area made too; none is told twice.
    const std::vector<std::pair<Point, Point>> told{{{0, 0}, {0, most.y}}, {{0, most.y}, {0, 0}}};
    // Each entry is an (old, new) pair. The clamped ScrollTo gives the first and the shrink gives
    // the second.
    EXPECT_EQ(view_->positionChanges, told);
}

TEST_F(ScrollViewTest, AnAreaSetWhenNeededIsSetOnItsFirstUseOnlyOnce)
{
    ASSERT_NE(view_, nullptr);
    int settled = 0;
    // settleLater first sets a small real area and then registers a callback that replaces it with
    // 3000 by 2000. settled counts how often that callback runs.
    const auto settleLater = [&] {
        view_->SetScrollSizes({10, 10});
        view_->SetScrollSizesWhenNeeded([&] {
            ++settled;
            view_->SetScrollSizes({3000, 2000});
            (void)view_->TotalSize();  // the area's own use while it is set
        });
    };
    // Each first use settles the area before it answers.
    const struct {
        const char* use;
        std::function<void()> run;
    } uses[] = {
        {"its size", [&] { EXPECT_EQ(view_->TotalSize(), (Size{3000, 2000})); }},
        {"the position", [&] { EXPECT_EQ(view_->ScrollPosition(), (Point{0, 0})); }},
        {"scrolling", [&] {
             view_->ScrollTo({500, 400});
             EXPECT_EQ(view_->ScrollPosition(), (Point{500, 400}));
         }},
        {"converting a point", [&] { (void)view_->ClientToLogical(Point{1, 1}); }},
    };
    // Each use runs against a freshly deferred area. Nothing settles until the use, the use
    // settles it exactly once, and a later TotalSize query finds it already set and does not call
    // back again.
    for (const auto& use : uses) {
        SCOPED_TRACE(use.use);
        settled = 0;
        settleLater();
        EXPECT_EQ(settled, 0);
        use.run();
        EXPECT_EQ(settled, 1);
        EXPECT_EQ(view_->TotalSize(), (Size{3000, 2000}));
        EXPECT_EQ(settled, 1) << "once";
    }
    // An area set in the meantime replaces the one still to come.
    settled = 0;
    settleLater();
    // An explicit SetScrollSizes drops the pending callback, so the query returns 20 by 20 and the
    // callback never runs.
    view_->SetScrollSizes({20, 20});
    EXPECT_EQ(view_->TotalSize(), (Size{20, 20}));
    EXPECT_EQ(settled, 0);
}

TEST_F(ScrollViewTest, TheUsersScrollingGoesThroughOnScrollBy)
{
    ASSERT_NE(view_, nullptr);
    view_->ScrollTo({0, 300});
    // scrolls records the calls that reach OnScrollBy. A ScrollTo made by code does not pass
    // through it.
    EXPECT_TRUE(view_->scrolls.empty()) << "the program's own scrolling is not the user's";
    // One wheel notch up gives a single OnScrollBy with a negative height and zero width. The view
    // then moves by that step, and positionChanges ends with (0,300) to (0,300+step).
    fa::TurnWheel(*view_, {50, 50}, 1);
    ASSERT_EQ(view_->scrolls.size(), 1u);
    const int step = view_->scrolls[0].height;
    EXPECT_LT(step, 0) << "up";
    EXPECT_EQ(view_->scrolls[0].width, 0);
    EXPECT_EQ(view_->ScrollPosition(), (Point{0, 300 + step}));
    ASSERT_FALSE(view_->positionChanges.empty());
    EXPECT_EQ(view_->positionChanges.back(), (std::pair<Point, Point>{{0, 300}, {0, 300 + step}}));

    // With refuseScrolling the view declines in OnScrollBy. The call is still recorded, with the
    // opposite step for the opposite turn, but the position does not move.
    view_->refuseScrolling = true;
    fa::TurnWheel(*view_, {50, 50}, -1);
    ASSERT_EQ(view_->scrolls.size(), 2u);
    EXPECT_EQ(view_->scrolls[1].height, -step);
    EXPECT_EQ(view_->ScrollPosition(), (Point{0, 300 + step})) << "refused";
}

TEST_F(ScrollViewTest, ItsPictureShowsAChildWindowWhereItIsAtAnyScrollPosition)
{
    ASSERT_NE(view_, nullptr);
    view_->ScrollTo({50, 300});
    // The child is placed in the view's client coordinates. After scrolling to (50,300), the pixel
    // at (40,50) inside its rect is still its red, so the rendering draws children at their window
    // place and does not shift them by the scroll.
    ChildWindow child(view_->Handle(), {20, 30, 60, 70});
    child.SetBackgroundColour({255, 0, 0});
    const Bitmap picture = view_->RenderToBitmap();
    EXPECT_EQ(picture.PixelAt(40, 50), (RgbColour{255, 0, 0}));
}

TEST_F(ScrollViewTest, DrawingGoesThroughThePreparedContext)
{
    ASSERT_NE(view_, nullptr);
    view_->zoom = 200;
    view_->ScrollTo({20, 10});
    // onDraw receives a context already prepared for zoom and scroll, so it draws in logical
    // units.
    view_->onDraw = [](DeviceContext& dc) { dc.FillRect({30, 20, 40, 30}, SolidBrush({200, 0, 0})); };
    const Bitmap picture = view_->RenderToBitmap();
    ASSERT_EQ(picture.Extent(), view_->ClientSize());
    // Logical (30, 20)-(40, 30) lands on client (40, 30)-(60, 50).
    EXPECT_EQ(picture.PixelAt(40, 30), (RgbColour{200, 0, 0}));
    // Right and bottom edges are exclusive, so (59,49) is the last red pixel, while (60,49) and
    // (39,30) just outside stay white.
    EXPECT_EQ(picture.PixelAt(59, 49), (RgbColour{200, 0, 0}));
    EXPECT_EQ(picture.PixelAt(39, 30), (RgbColour{255, 255, 255}));
    EXPECT_EQ(picture.PixelAt(60, 49), (RgbColour{255, 255, 255}));
}

TEST_F(ScrollViewTest, ACapturedMouseKeepsComingFromOutside)
{
    ASSERT_NE(view_, nullptr);
    // Capturing on the press keeps mouse events coming to the view while the pointer is outside
    // it. The move point lies left of and below the client area and arrives unclamped.
    view_->onMouseDown = [this](const MouseEvent&) { view_->SetCapture(); };
    fa::SendMouse(*view_, fa::MouseAction::Press, MouseButton::Left, {50, 50});
    EXPECT_TRUE(view_->HasCapture());
    fa::SendMouse(*view_, fa::MouseAction::Move, MouseButton::Left, {-30, view_->ClientSize().height + 40});
    EXPECT_EQ(view_->mice.back().event.point, (Point{-30, view_->ClientSize().height + 40}));
    view_->ReleaseCapture();
    EXPECT_FALSE(view_->HasCapture());
}

TEST_F(ScrollViewTest, DoubleClicksKeysAndTimersReachTheView)
{
    ASSERT_NE(view_, nullptr);
    // A double-click is recorded with kind '2', and its flags carry Ctrl together with the button.
    fa::SendMouse(*view_, fa::MouseAction::DoubleClick, MouseButton::Left, {15, 25}, key_modifier::kCtrl);
    ASSERT_FALSE(view_->mice.empty());
    EXPECT_EQ(view_->mice.back().kind, '2');
    EXPECT_EQ(view_->mice.back().event.flags, mouse_flag::kLeft | mouse_flag::kCtrl);

    // A letter key without Shift carries the key code 'Z' and the text "z". PageDown with Shift
    // carries the modifier and is the second record.
    fa::SendKey(*view_, 'Z');
    fa::SendKey(*view_, key_code::kPageDown, key_modifier::kShift);
    ASSERT_EQ(view_->keys.size(), 2u);
    EXPECT_EQ(view_->keys[0].key, 'Z');
    EXPECT_EQ(view_->keys[0].text, "z");
    EXPECT_EQ(view_->keys[1].key, key_code::kPageDown);
    EXPECT_EQ(view_->keys[1].modifiers, key_modifier::kShift);

    // Timer 1 at 100 fires once for each 100 the test clock advances, once pending work is
    // processed, so two advances give two firings.
    ASSERT_TRUE(view_->SetTimer(1, 100));
    TestClock().Advance(100);
    App().ProcessPending();
    TestClock().Advance(100);
    App().ProcessPending();
    EXPECT_EQ(view_->timers, (std::vector<std::uint32_t>{1, 1}));
    view_->KillTimer(1);
}

TEST_F(ScrollViewTest, ToolTipsAskTheViewForTheirText)
{
    ASSERT_NE(view_, nullptr);
    // toolTipText answers per id. The empty string for id 8 means its rect shows no tip, and a
    // point outside both rects shows none either.
    view_->toolTipText = [](int id) { return id == 7 ? std::string("Comparator") : std::string(); };
    view_->AddToolTip(7, {10, 10, 42, 42});
    view_->AddToolTip(8, {100, 10, 132, 42});
    EXPECT_EQ(fa::ToolTipAt(*view_, {20, 20}), "Comparator");
    EXPECT_EQ(fa::ToolTipAt(*view_, {110, 20}), "") << "an empty text shows no tip";
    EXPECT_EQ(fa::ToolTipAt(*view_, {60, 20}), "");
    // After removal, the rect of id 7 no longer answers.
    view_->RemoveToolTip(7);
    EXPECT_EQ(fa::ToolTipAt(*view_, {20, 20}), "");
}

// Command ids for the popup. kDisabled is never registered with AddCommand below, so its item
// cannot be chosen.
constexpr int kDeleteIcon = 501;
constexpr int kProperties = 502;
constexpr int kDisabled = 503;
constexpr std::array kIconMenu = {MenuCommand(kProperties, "&Properties..."), MenuSeparator(),
    MenuCommand(kDeleteIcon, "&Delete"), MenuCommand(kDisabled, "&Nothing")};

TEST_F(ScrollViewTest, ContextMenuReturnsTheChosenCommand)
{
    ASSERT_NE(view_, nullptr);
    view_->AddCommand(kDeleteIcon, [](int) {});
    view_->AddCommand(kProperties, [](int) {});
    int chosen = -1;
    std::vector<std::string> shown;
    // TrackPopupMenu blocks in its own loop until an item is chosen or the menu is dismissed. The
    // message posted to driver beforehand is handled inside that loop, and that is where the open
    // popup is read and an item chosen.
    view_->onContextMenu = [&](Point point) {
        test::RecordingWindow driver;
        driver.onMessage = [&](Message&) {
            shown = fa::OpenPopupTexts();
            EXPECT_FALSE(fa::ChooseOpenPopupItem(kDisabled));
            EXPECT_TRUE(fa::ChooseOpenPopupItem(kDeleteIcon));
            return 0;
        };
        driver.PostMessage(kUserMessage);
        chosen = view_->TrackPopupMenu(kIconMenu, point);
    };
    // contextMenus holds a single point after the press and release, at the click's client
    // position.
    fa::SendMouse(*view_, fa::MouseAction::Press, MouseButton::Right, {80, 90});
    fa::SendMouse(*view_, fa::MouseAction::Release, MouseButton::Right, {80, 90});
    ASSERT_EQ(view_->contextMenus, std::vector<Point>{(Point{80, 90})});
    EXPECT_EQ(chosen, kDeleteIcon);
    // The separator shows as an empty text.
    EXPECT_EQ(shown, (std::vector<std::string>{"&Properties...", "", "&Delete", "&Nothing"}));

    // Dismissed: nothing chosen.
    view_->onContextMenu = [&](Point point) {
        test::RecordingWindow driver;
        driver.onMessage = [&](Message&) {
            fa::DismissOpenPopup();
            return 0;
        };
        driver.PostMessage(kUserMessage);
        chosen = view_->TrackPopupMenu(kIconMenu, point);
    };
    // A release alone raises the menu again. Dismissing it makes TrackPopupMenu return 0.
    fa::SendMouse(*view_, fa::MouseAction::Release, MouseButton::Right, {80, 90});
    EXPECT_EQ(chosen, 0);
}

// Counts the pages it is asked for and draws a mark on each.
class PrintedView : public test::TestView {
public:
    // begins and ends count the calls, and printingContexts records page.IsPrinting() for each
    // page drawn.
    int begins = 0;
    int ends = 0;
    std::vector<bool> printingContexts;

protected:
    void OnBeginPrinting() override { ++begins; }
    void OnEndPrinting() override { ++ends; }
    bool OnPrint(DeviceContext& page, int pageNumber) override
    {
        printingContexts.push_back(page.IsPrinting());
        page.FillRect({100, 100, 400, 300}, SolidBrush({0, 0, 0}));
        // The answer ends the run once pageNumber reaches 2. The test below expects two pages from
        // a print.
        return pageNumber < 2;
    }
};

TEST_F(ScrollViewTest, PrintsItsPagesToAFileAndInAPreview)
{
    PrintedView view;
    test::ScratchFolder folder;
    PrintSettings settings;
    settings.pdfPath = folder.Path() / "net.pdf";
    settings.resolution = 150;
    const PrintResult printed = view.Print(settings);
    EXPECT_TRUE(printed.ok) << printed.error;
    EXPECT_EQ(printed.pages, 2);
    EXPECT_TRUE(std::filesystem::exists(settings.pdfPath));
    // Both pages were drawn into a printing context, and the begin and end hooks each ran once for
    // the job.
    EXPECT_EQ(view.printingContexts, (std::vector<bool>{true, true}));
    EXPECT_EQ(view.begins, 1);
    EXPECT_EQ(view.ends, 1);

    test::RecordingWindow driver;
    driver.onMessage = [&](Message&) {
        // The preview runs its own loop. The posted message presses Cancel inside it, so
        // RunPrintPreview returns false.
        prompt_automation::PressPromptButton(kIdCancel);
        return 0;
    };
    driver.PostMessage(kUserMessage);
    EXPECT_FALSE(view.RunPrintPreview(settings));
    // The preview drew pages as well and ran its own begin and end pair.
    EXPECT_GE(view.printingContexts.size(), 3u) << "the preview drew the view's pages";
    EXPECT_EQ(view.begins, 2);
    EXPECT_EQ(view.ends, 2);
}

}  // namespace
}  // namespace scroll_view_test
}  // namespace corvane
