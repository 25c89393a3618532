/*
 * Tests ChildWindow inside a frame test fixture. It checks where children are placed, how they are
 * clipped and stacked in the parent's rendered picture, and which repaints erase. It also checks
 * that children die with their parent and that mouse input is told to the parent before the child
 * handles it. ParentWindow records parent notifications, Swatch paints one colour and records
 * presses, and CountingChild counts erases and paints. Each checked picture is saved as a PNG in
 * the test output.
 */
#include "platform/ChildWindow.h"
#include "platform/ToolWindow.h"

#include "FrameTestSupport.h"
#include "TestOutput.h"
#include "platform/FrameAutomation.h"

#include <functional>
#include <memory>
#include <vector>

namespace corvane {
namespace child_window_test {
namespace {

namespace fa = frame_automation;
using ChildWindowTest = test::FrameTest;

// A parent that records the notifications of its children.
class ParentWindow : public ToolWindow {
public:
    explicit ParentWindow(MdiFrame& frame) : ToolWindow(frame, "Page")
    {
        // A fixed white 120x90 client area, so any probe not covered by a child reads white.
        SetClientSize({120, 90});
        SetBackgroundColour({255, 255, 255});
    }
    std::vector<ParentNotification> notices;
    // Runs inside the notification, before the child's own handler. Tests use it to see the
    // child's state then, or to destroy the child.
    std::function<void()> onNotice;

    std::intptr_t OnMessage(Message& message) override
    {
        if (message.id == kParentNotifyMessage) {
            // Notifications are recorded and answered with 0. Every other message goes on to
            // ToolWindow.
            notices.push_back(UnpackParentNotification(message.wParam, message.lParam));
            if (onNotice)
                onNotice();
            return 0;
        }
        return ToolWindow::OnMessage(message);
    }
};

// A child filled with one colour that records its own presses.
class Swatch : public ChildWindow {
public:
    Swatch(WindowHandle parent, const Rect& placement, RgbColour colour) : ChildWindow(parent, placement)
    {
        SetBackgroundColour(colour);
    }
    std::vector<MouseEvent> presses;

protected:
    // Only button-down events are kept; moves, releases and double clicks are not recorded.
    void OnMouseDown(const MouseEvent& e) override { presses.push_back(e); }
};

constexpr RgbColour kWhite{255, 255, 255};
constexpr RgbColour kRed{255, 0, 0};
constexpr RgbColour kBlue{0, 0, 255};
constexpr RgbColour kGreen{0, 160, 0};

TEST_F(ChildWindowTest, ChildIsPlacedClippedStackedAndDrawnIntoTheParentsPicture)
{
    ParentWindow parent(frame_);
    parent.Show(true);
    // Red runs past the parent's right and bottom edges; blue and green overlap.
    Swatch red(parent.Handle(), {90, 60, 150, 130}, kRed);
    Swatch blue(parent.Handle(), {10, 10, 50, 50}, kBlue);
    Swatch green(parent.Handle(), {30, 30, 70, 70}, kGreen);
    App().ProcessPending();
    ASSERT_TRUE(red.IsAlive());
    EXPECT_EQ(red.Parent(), parent.Handle());
    EXPECT_EQ(red.Placement(), (Rect{90, 60, 150, 130}));
    // The full rect is kept: 150 - 90 = 60 and 130 - 60 = 70, though only 30x30 of it is visible.
    EXPECT_EQ(red.ClientSize(), (Size{60, 70}));
    EXPECT_TRUE(blue.IsShown());

    struct Probe {
        Point at;
        RgbColour expected;
    };
    const auto check = [&](const char* name, std::initializer_list<Probe> probes) {
        const Bitmap picture = parent.RenderToBitmap();
        // The picture has the parent's size, so a child past the edge is cut off, not enlarging
        // it.
        ASSERT_EQ(picture.Extent(), (Size{120, 90})) << name << ": the children stay inside the parent";
        picture.SavePng(test::OutputFile(std::string("child-window-") + name + ".png"));
        for (const Probe& p : probes)
            EXPECT_EQ(picture.PixelAt(p.at.x, p.at.y), p.expected) << name << " at " << p.at.x << "," << p.at.y;
    };
    // Green was made after blue and is drawn over it at 40,40. The pixel 89,59 sits just outside
    // red's corner, and 119,89 is the parent's last pixel inside red.
    check("placed",
        {{{5, 5}, kWhite}, {{15, 15}, kBlue}, {{40, 40}, kGreen}, {{65, 65}, kGreen}, {{89, 59}, kWhite},
            {{90, 60}, kRed}, {{119, 89}, kRed}});

    // BringToTop lifts blue over green where they overlap. SendToBottom then puts green back on
    // top.
    blue.BringToTop();
    check("blue-on-top", {{{40, 40}, kBlue}, {{65, 65}, kGreen}});
    blue.SendToBottom();
    check("blue-below", {{{40, 40}, kGreen}});

    // Moving a hidden child keeps its new placement, so it shows there once shown again.
    green.MoveTo({0, 0, 20, 20});
    green.Show(false);
    EXPECT_FALSE(green.IsShown());
    check("moved-and-hidden", {{{5, 5}, kWhite}, {{40, 40}, kBlue}, {{65, 65}, kWhite}});
    green.Show(true);
    EXPECT_EQ(green.Placement(), (Rect{0, 0, 20, 20}));
    // Green at 15,15 covers blue (10..50), so it stays above blue after being hidden and shown.
    check("moved", {{{5, 5}, kGreen}, {{15, 15}, kGreen}, {{25, 25}, kBlue}});
}

// A child that counts its erases and paints.
class CountingChild : public ChildWindow {
public:
    CountingChild(WindowHandle parent, const Rect& placement) : ChildWindow(parent, placement)
    {
        SetBackgroundColour(kGreen);
    }
    int erases = 0;
    int paints = 0;

protected:
    bool OnEraseBackground(DeviceContext& dc) override
    {
        ++erases;
        // Calls the base so the background colour is still painted while counting.
        return ChildWindow::OnEraseBackground(dc);
    }
    void OnPaint(DeviceContext&) override { ++paints; }
};

TEST_F(ChildWindowTest, WhatTheToolkitRepaintsIsErasedAndWhatTheWindowKeepsIsNot)
{
    // A window repainted without an erase keeps what it drew; a part shown
    // again, uncovered, is erased first, as the surface there holds
    // whatever was drawn over it meanwhile.
    ParentWindow parent(frame_);
    parent.Show(true);
    CountingChild child(parent.Handle(), {10, 10, 60, 60});
    App().ProcessPending();
    // The first show has painted; the counts are reset before each case.
    ASSERT_GT(child.paints, 0);

    const auto settle = [&] {
        child.erases = 0;
        child.paints = 0;
    };
    settle();
    // false asks not to erase, so the window keeps what it drew.
    child.Invalidate(false);
    child.UpdateWindow();
    EXPECT_EQ(child.paints, 1);
    EXPECT_EQ(child.erases, 0) << "kept";

    settle();
    child.InvalidateRect({0, 0, 10, 10}, false);
    child.UpdateWindow();
    EXPECT_EQ(child.erases, 0) << "kept in part";

    settle();
    // The cover overlaps the child's 30..60 corner; hiding it uncovers that part.
    Swatch cover(parent.Handle(), {30, 30, 80, 80}, kRed);
    App().ProcessPending();
    cover.Show(false);
    App().ProcessPending();
    EXPECT_GT(child.paints, 0);
    // Every paint of the uncovered part comes with an erase.
    EXPECT_EQ(child.erases, child.paints) << "uncovered";

    settle();
    child.Show(false);
    child.Show(true);
    App().ProcessPending();
    EXPECT_GT(child.paints, 0);
    EXPECT_EQ(child.erases, child.paints) << "shown again";

    settle();
    // true asks for the erase, which happens once.
    child.Invalidate(true);
    child.UpdateWindow();
    EXPECT_EQ(child.erases, 1) << "asked for";
}

TEST_F(ChildWindowTest, ChildGoesWithItsParent)
{
    // Held by a unique_ptr so the parent can be destroyed while the child objects live on.
    auto parent = std::make_unique<ParentWindow>(frame_);
    Swatch child(parent->Handle(), {10, 10, 40, 40}, kRed);
    Swatch grandchild(child.Handle(), {2, 2, 10, 10}, kBlue);
    ASSERT_TRUE(grandchild.IsAlive());
    // The grandchild's 2,2 in the child at 10,10 lies at 12,12 in the parent, so 13,13 falls
    // inside blue.
    EXPECT_EQ(parent->RenderToBitmap().PixelAt(13, 13), kBlue) << "a grandchild shows in the parent's picture";
    child.SetTimer(7, 10);

    // Destroying the parent's window also kills the child and grandchild windows, though their
    // objects remain.
    parent.reset();
    for (const ChildWindow* w : {static_cast<ChildWindow*>(&child), static_cast<ChildWindow*>(&grandchild)}) {
        EXPECT_FALSE(w->IsAlive());
        EXPECT_FALSE(App().IsWindow(w->Handle()));
        // A dead child reports an empty placement.
        EXPECT_EQ(w->Placement(), Rect{});
    }
    // What is left does nothing and breaks nothing.
    child.MoveTo({0, 0, 5, 5});
    child.BringToTop();
    child.Show(true);
    EXPECT_FALSE(child.IsShown());
    EXPECT_FALSE(child.PostMessage(kUserMessage));
    // A dead child renders an empty bitmap.
    EXPECT_TRUE(child.RenderToBitmap().Width() == 0);
    App().ProcessPending();

    // A child of a handle that names no canvas is made destroyed.
    Swatch orphan(WindowHandle{}, {0, 0, 10, 10}, kRed);
    EXPECT_FALSE(orphan.IsAlive());
    // The child's handle now names a destroyed window, so this child is born dead too.
    Swatch ofGone(child.Handle(), {0, 0, 10, 10}, kRed);
    EXPECT_FALSE(ofGone.IsAlive());
}

TEST_F(ChildWindowTest, MouseOnAChildReachesTheParentFirst)
{
    ParentWindow parent(frame_);
    parent.Show(true);
    Swatch inside(parent.Handle(), {20, 30, 60, 70}, kRed);
    // A child past the corner has a negative origin, so its 2,3 is -8,-7 in the parent.
    Swatch pastTheCorner(parent.Handle(), {-10, -10, 15, 15}, kBlue);
    App().ProcessPending();
    Swatch* current = nullptr;
    std::size_t childPressesWhenNotified = 0;
    // Records how many presses the child had when the parent was told, which proves the parent is
    // told first.
    parent.onNotice = [&] { childPressesWhenNotified = current->presses.size(); };

    struct Case {
        Swatch* child;
        fa::MouseAction action;
        MouseButton button;
        Point at;
        std::uint32_t event;
        Point inParent;
    };
    const Case cases[] = {
        {&inside, fa::MouseAction::Press, MouseButton::Left, {5, 6}, kParentNotifyLeftButtonDown, {25, 36}},
        {&inside, fa::MouseAction::Press, MouseButton::Right, {39, 1}, kParentNotifyRightButtonDown, {59, 31}},
        {&inside, fa::MouseAction::Move, MouseButton::None, {0, 0}, kParentNotifyMouseMove, {20, 30}},
        {&pastTheCorner, fa::MouseAction::Press, MouseButton::Left, {2, 3}, kParentNotifyLeftButtonDown, {-8, -7}},
        {&inside, fa::MouseAction::DoubleClick, MouseButton::Left, {7, 8}, kParentNotifyLeftButtonDoubleClick,
            {27, 38}},
        {&inside, fa::MouseAction::Release, MouseButton::Left, {5, 6}, kParentNotifyLeftButtonUp, {25, 36}},
    };
    for (const Case& c : cases) {
        parent.notices.clear();
        const std::size_t pressesBefore = c.child->presses.size();
        current = c.child;
        ASSERT_TRUE(fa::SendMouse(*c.child, c.action, c.button, c.at));
        ASSERT_EQ(parent.notices.size(), 1u) << c.event;
        EXPECT_EQ(parent.notices[0].event, c.event);
        EXPECT_EQ(parent.notices[0].child, c.child->Handle());
        EXPECT_EQ(parent.notices[0].point, c.inParent) << c.event;
        const bool press = c.action == fa::MouseAction::Press;
        EXPECT_EQ(childPressesWhenNotified, pressesBefore) << "the parent hears first";
        // Only a Press adds to the child's presses, because Swatch records only button-down
        // events.
        EXPECT_EQ(c.child->presses.size(), pressesBefore + (press ? 1u : 0u)) << "the child still gets its press";
    }

    // Right releases and double clicks and the middle button are not told.
    parent.notices.clear();
    fa::SendMouse(inside, fa::MouseAction::Release, MouseButton::Right, {5, 6});
    fa::SendMouse(inside, fa::MouseAction::DoubleClick, MouseButton::Right, {5, 6});
    fa::SendMouse(inside, fa::MouseAction::Press, MouseButton::Middle, {5, 6});
    EXPECT_TRUE(parent.notices.empty());

    // A parent that destroys the child when told of the press: the child
    // never sees it, and nothing is left of it.
    parent.notices.clear();
    // Destroys the child from inside the notification, before its press handler could run.
    parent.onNotice = [&] { inside.Destroy(); };
    const std::size_t before = inside.presses.size();
    fa::SendMouse(inside, fa::MouseAction::Press, MouseButton::Left, {5, 6});
    ASSERT_EQ(parent.notices.size(), 1u);
    EXPECT_EQ(inside.presses.size(), before);
    EXPECT_FALSE(inside.IsAlive());
    App().ProcessPending();
    // 30,40 was inside the destroyed child; the parent now shows white there.
    EXPECT_EQ(parent.RenderToBitmap().PixelAt(30, 40), kWhite);
}

}  // namespace
}  // namespace child_window_test
}  // namespace corvane
