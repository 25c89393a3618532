/*
 * Checks how the page view handles controls: placing them from the palette by drop or by cell,
 * selecting by click, dragging and resizing within the page, removing them by key, opening
 * properties by double-click or context menu, scrolling, and the page size, background and
 * security dialogs. Mouse and key events go through the frame automation. Before each press the
 * test clock is advanced, which decides whether two presses count as a double-click. Modal loops,
 * such as a tracker's resize or a dialog, are driven from inside by LoopDriver steps started
 * before the event that opens them.
 */
#include "PageDesignerTestSupport.h"
#include "RecordingStatusSink.h"

#include "omcontrols/ControlKinds.h"
#include "omcontrols/ControlSettings.h"
#include "omcontrols/PropertiesDialogTemplates.h"
#include "pages/CBackgroundSetup.h"
#include "pages/CSecuritySetup.h"
#include "pages/PageViewHints.h"
#include "pages/PageXml.h"
#include "platform/ButtonControl.h"
#include "platform/EditControl.h"
#include "platform/KeyCodes.h"
#include "platform/RectTracker.h"
#include "platform/ToolWindow.h"
#include "res/PageIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace corvane::test {
namespace c_control_handling_view_test {
namespace {

constexpr int kThermometerCell = 0;  // kind 3, 60 x 200, resizable
constexpr int kLedCell = 17;         // kind 2, 40 x 40, symmetric
constexpr int kImageCell = 14;       // kind 25

class CControlHandlingViewTest : public PageDesignerTest {
protected:
    // Status bar messages go to the recording sink, so tests can read the last one.
    CControlHandlingViewTest() { services.status = &status; }

    // A window over a control's place that stands in for the control's own
    // window: the mouse on it reaches the view as on a control.
    std::unique_ptr<ChildWindow> OverControl(int index)
    {
        // A child of the page placed over the control's rect, so its client point (10, 10) lies 10
        // pixels into the control.
        return std::make_unique<ChildWindow>(Page().Handle(), ControlRect(index));
    }
    // The page coordinates the built page text stores for a control.
    Point StoredPosition(std::size_t index)
    {
        const PageXmlContent content = ReadPageXml(PageDoc().BuiltPageXml());
        // Returns (−1, −1) for an index past the stored controls, and −1 for a coordinate whose
        // tag is missing.
        if (index >= content.controls.size())
            return {-1, -1};
        const std::string& text = content.controls[index].text;
        const auto number = [&](const std::string& name) {
            const std::size_t at = text.find("<" + name + ">");
            // For "X" the tag "<X>" is the name's size plus 2, that is 3 bytes. "<X>40</X>" is
            // read from "40</X>", and stoi stops at the '<', giving 40.
            return at == std::string::npos ? -1 : std::stoi(text.substr(at + name.size() + 2));
        };
        return {number("X"), number("Y")};
    }

    test::RecordingStatusSink status;
};

TEST_F(CControlHandlingViewTest, PlacesByDropAndByCellAndRefusesCellsBeyondThePalette)
{
    Drop(kThermometerCell, {40, 50});
    ASSERT_EQ(ControlCount(), 1);
    EXPECT_EQ(ControlRect(0).TopLeft(), (Point{40, 50}));
    // The new control becomes the selection and marks the page modified.
    EXPECT_EQ(PageDoc().GetSelectedIndex(), 0);
    EXPECT_TRUE(PageDoc().IsModified());

    // A double-click on the palette places the cell on its grid: cell 7 at (300, 250).
    Page().PostMessage(kPlaceControlAtCellMessage, 0, 7);
    App().ProcessPending();
    ASSERT_EQ(ControlCount(), 2);
    EXPECT_EQ(ControlRect(1).TopLeft(), (Point{300, 250}));
    EXPECT_EQ(PageDoc().GetSelectedIndex(), 1);
    ASSERT_EQ(PageDoc().Trackers().size(), 2u);
    EXPECT_EQ(PageDoc().Trackers()[1]->GetRect(), ControlRect(1));

    // Cells below 0 and cells 22 to 25 are refused.
    for (const int cell : {-1, 22, 23, 24, 25})
        EXPECT_EQ(Page().PlaceControl(cell, {10, 10}), CControlHandlingView::kCellRefused) << cell;
    EXPECT_EQ(ControlCount(), 2);
}

// The palette the user dropped from, or double-clicked, was the active
// window: after the placing the keys go to the page, where Delete removes
// the new control at once.
TEST_F(CControlHandlingViewTest, TheKeysGoToThePageRightAfterAControlIsPlaced)
{
    // A tool window stands in for the floating palette. Activating it before each case takes the
    // focus away from the page.
    ToolWindow palette(frame_, "Dashboard Display Objects");
    palette.SetClientSize({170, 204});
    palette.Show(true);
    App().ProcessPending();
    const struct {
        const char* how;
        std::function<void()> place;
    } cases[] = {
        {"dropped", [&] { Drop(kThermometerCell, {40, 50}); }},
        {"double-clicked",
            [&] {
                Page().PostMessage(kPlaceControlAtCellMessage, 0, kLedCell);
                App().ProcessPending();
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(frame_automation::ActivateWindow(palette));
        ASSERT_FALSE(Page().HasFocus());
        c.place();
        ASSERT_EQ(ControlCount(), 1);
        ASSERT_EQ(PageDoc().GetSelectedIndex(), 0);
        // After placing, the page holds the focus, so Delete pressed in the focused window removes
        // the new control.
        EXPECT_TRUE(Page().HasFocus());
        ASSERT_TRUE(frame_automation::PressKeyInFocus(key_code::kDelete));
        EXPECT_EQ(ControlCount(), 0);
        EXPECT_TRUE(PageDoc().Trackers().empty());
    }
}

TEST_F(CControlHandlingViewTest, ClickSelectsTheFirstAddedOfTwoOverlappingControls)
{
    Drop(kThermometerCell, {100, 100});
    Drop(kThermometerCell, {120, 120});
    // A click on empty page clears the selection.
    Click({20, 400});
    EXPECT_EQ(PageDoc().GetSelectedIndex(), -1);
    // (130, 130) lies inside both thermometers, placed at 100 and 120; the one added first wins.
    Click({130, 130});
    EXPECT_EQ(PageDoc().GetSelectedIndex(), 0);
    // Only the selected tracker shows handles.
    EXPECT_EQ(PageDoc().Trackers()[0]->HandleSize(), CControlHandlingDoc::kSelectedHandleSize);
    EXPECT_EQ(PageDoc().Trackers()[1]->HandleSize(), 0);
}

TEST_F(CControlHandlingViewTest, DraggingStopsAtThePageEdge)
{
    PageDoc().SetPageWidth(600);
    PageDoc().SetPageHeight(500);
    Drop(kThermometerCell, {100, 100});
    const Size size = ControlRect(0).Extent();
    // Each press comes long after the previous one, so it is not taken as the second click of a
    // double-click.
    TestClock().Advance(1000);
    Press({110, 110});
    App().ProcessPending();
    ASSERT_TRUE(Page().IsDragging());
    DragTo({2000, 2000});
    App().ProcessPending();
    Release({2000, 2000});
    App().ProcessPending();
    EXPECT_FALSE(Page().IsDragging());
    EXPECT_FALSE(Page().HasCapture());
    // On a 600 × 500 page the control stops with its bottom-right on the page's corner; for a 60 ×
    // 200 thermometer that is (540, 300).
    EXPECT_EQ(ControlRect(0).TopLeft(), (Point{600 - size.width, 500 - size.height}));
    EXPECT_EQ(PageDoc().Trackers()[0]->GetRect(), ControlRect(0));

    TestClock().Advance(1000);
    Press({600 - size.width + 5, 500 - size.height + 5});
    App().ProcessPending();
    DragTo({-500, -500});
    App().ProcessPending();
    Release({-500, -500});
    App().ProcessPending();
    // Dragged far up and to the left, it stops at the origin.
    EXPECT_EQ(ControlRect(0).TopLeft(), (Point{0, 0}));
}

TEST_F(CControlHandlingViewTest, ResizingByTheBottomRightHandleSizesTheControl)
{
    Drop(kThermometerCell, {100, 100});
    const Rect before = ControlRect(0);
    Click({110, 110});  // selects it: its handles come
    ASSERT_EQ(PageDoc().GetSelectedIndex(), 0);
    // The grab point is the centre of the selected tracker's bottom-right handle.
    const Rect handle = PageDoc().Trackers()[0]->HandleRect(TrackerHit::BottomRight);
    const Point grab = handle.Centre();

    LoopDriver driver;
    driver.Then([&] { return DragTo(grab + Point{40, 30}), true; });
    driver.Then([&] { return Release(grab + Point{40, 30}), true; });
    TestClock().Advance(1000);
    Press(grab);
    // The tracking loop starts with the press; the moves come inside it.
    driver.Start();
    App().ProcessPending();
    EXPECT_TRUE(driver.Finished());
    // Only the right and bottom edges move, by the drag's 40 and 30.
    EXPECT_EQ(ControlRect(0), (Rect{before.left, before.top, before.right + 40, before.bottom + 30}));
    EXPECT_EQ(PageDoc().Trackers()[0]->GetRect(), ControlRect(0));
    // Once the tracking loop has ended, the view no longer counts the mouse as busy.
    EXPECT_FALSE(Page().IsMouseBusy());
}

TEST_F(CControlHandlingViewTest, DeleteKeyAndShiftXRemoveTheSelectedControlAndXAloneDoesNothing)
{
    Drop(kThermometerCell, {100, 100});
    Drop(kLedCell, {300, 100});
    ASSERT_EQ(PageDoc().GetSelectedIndex(), 1);
    // X without Shift leaves the control. Shift+X removes the selected LED and clears the
    // selection.
    frame_automation::SendKey(Page(), 'X');
    EXPECT_EQ(ControlCount(), 2);
    frame_automation::SendKey(Page(), 'X', key_modifier::kShift);
    EXPECT_EQ(ControlCount(), 1);
    EXPECT_EQ(PageDoc().Trackers().size(), 1u);
    EXPECT_EQ(PageDoc().GetSelectedIndex(), -1);

    Click({110, 110});
    ASSERT_EQ(PageDoc().GetSelectedIndex(), 0);
    // After a click reselects the thermometer, Delete removes the last control and its tracker.
    frame_automation::SendKey(Page(), key_code::kDelete);
    EXPECT_EQ(ControlCount(), 0);
    EXPECT_TRUE(PageDoc().Trackers().empty());
}

// The editing keys act on the selected control as the Edit menu does, and
// those with nothing to act on say so in the status bar; also when the hand
// lets Ctrl or Shift go before the key.
TEST_F(CControlHandlingViewTest, EditingKeysDeleteTheSelectedControlOrSayWhyNot)
{
    const struct {
        int key;
        unsigned modifiers;
        bool deletes;
        const char* status;  // with a selection; nullptr: none
    } cases[] = {
        {key_code::kDelete, 0, true, nullptr},
        {key_code::kDelete, key_modifier::kShift, true, nullptr},
        {'X', key_modifier::kCtrl, true, nullptr},
        {'X', key_modifier::kShift, true, nullptr},
        {'X', 0, false, nullptr},
        {'C', key_modifier::kCtrl, false, "Controls cannot be copied; place them from the objects."},
        {'V', key_modifier::kCtrl, false, CControlHandlingView::kCannotCopyText},
        {key_code::kInsert, key_modifier::kCtrl, false, CControlHandlingView::kCannotCopyText},
        {key_code::kInsert, key_modifier::kShift, false, CControlHandlingView::kCannotCopyText},
    };
    // Every case runs twice: once with the modifiers held through the key, and once with them
    // released before the key's own release.
    for (const bool modifiersGoFirst : {false, true}) {
        const auto press = [&](int key, unsigned modifiers) {
            if (modifiersGoFirst)
                frame_automation::PressKeyLettingModifiersGoFirst(frame_, key, modifiers);
            else
                frame_automation::PressKey(frame_, key, modifiers);
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                << c.key << " with " << c.modifiers << (modifiersGoFirst ? ", the modifiers let go first" : ""));
            // Each case starts from one freshly dropped thermometer, selected by a press on its
            // window and a release on the view.
            Drop(kThermometerCell, {100, 100});
            // A press on the control's own window leaves the keys with the view.
            const auto over = OverControl(0);
            TestClock().Advance(1000);
            frame_automation::SendMouse(*over, frame_automation::MouseAction::Press, MouseButton::Left, {10, 10});
            App().ProcessPending();
            Release({110, 110});
            App().ProcessPending();
            ASSERT_EQ(PageDoc().GetSelectedIndex(), 0);
            // Cleared so that Last reflects only this key; an empty string means no message.
            status.messages.clear();
            press(c.key, c.modifiers);
            EXPECT_EQ(ControlCount(), c.deletes ? 0 : 1);
            EXPECT_EQ(PageDoc().Trackers().size(), c.deletes ? 0u : 1u);
            EXPECT_EQ(status.Last(), c.status ? c.status : "");
            // After a removal nothing is selected, so the same key pressed again only reports that
            // in the status bar.
            if (c.deletes) {
                // Again, with nothing selected now.
                press(c.key, c.modifiers);
                EXPECT_EQ(status.Last(), CControlHandlingView::kNoSelectionText);
            } else {
                // Keys that keep the control leave it behind, so it is cleared here for the next
                // case.
                ASSERT_EQ(Handler().ReleaseWindowControls(Page().Handle()), 0);
                PageDoc().DeleteAllTrackers();
                PageDoc().SetSelectedIndex(-1);
            }
        }
    }
}

TEST_F(CControlHandlingViewTest, AClickWhoseReleaseComesBeforeItsPressIsHandledLeavesNoDrag)
{
    // A quick click: the press and the release both arrive before the
    // view handles the press it posted to itself.
    for (const bool onControl : {false, true}) {
        SCOPED_TRACE(onControl ? "on the control's window" : "on the view");
        // Press and release are both queued before ProcessPending runs, so the view handles its
        // posted press after the button is already up.
        Drop(kThermometerCell, {100, 100});
        const Rect placed = ControlRect(0);
        const auto over = OverControl(0);
        const Point at{placed.left + 10, placed.top + 10};
        TestClock().Advance(1000);
        if (onControl) {
            frame_automation::SendMouse(*over, frame_automation::MouseAction::Press, MouseButton::Left, {10, 10});
            frame_automation::SendMouse(*over, frame_automation::MouseAction::Release, MouseButton::Left, {10, 10});
        } else {
            Press(at);
            Release(at);
        }
        App().ProcessPending();
        EXPECT_EQ(PageDoc().GetSelectedIndex(), 0);
        // The pointer moves on with no button held: the control stays.
        frame_automation::SendMouse(Page(), frame_automation::MouseAction::Move, MouseButton::None, at + Point{80, 60});
        App().ProcessPending();
        EXPECT_FALSE(Page().IsDragging());
        EXPECT_FALSE(Page().HasCapture());
        // The control must not follow the later move, showing that no drag was left running.
        EXPECT_EQ(ControlRect(0), placed);
        ASSERT_EQ(Handler().ReleaseWindowControls(Page().Handle()), 0);
        PageDoc().DeleteAllTrackers();
        PageDoc().SetSelectedIndex(-1);
    }
}

TEST_F(CControlHandlingViewTest, ARefusedRemovalKeepsTheTrackerAndSelection)
{
    Drop(kThermometerCell, {100, 100});
    // The library no longer holds the control: its removal is refused.
    ASSERT_EQ(Handler().ReleaseWindowControls(Page().Handle()), 0);
    frame_automation::SendKey(Page(), key_code::kDelete);
    // The refused removal leaves both the tracker and the selection of index 0.
    EXPECT_EQ(PageDoc().Trackers().size(), 1u);
    EXPECT_EQ(PageDoc().GetSelectedIndex(), 0);
}

TEST_F(CControlHandlingViewTest, TwoClicksWithinTheDoubleClickTimeOpenTheControlsProperties)
{
    Drop(kThermometerCell, {100, 100});
    bool opened = false;
    LoopDriver driver;
    driver.Then([&] {
        Dialog* open = control_automation::OpenModalDialog();
        if (open == nullptr)
            return false;
        opened = true;
        open->EndDialog(kIdCancel);
        return true;
    });
    // The first press comes 1000 ms after anything earlier. The second comes 100 ms after it,
    // within the double-click time.
    TestClock().Advance(1000);
    Press({110, 110});
    App().ProcessPending();
    Release({110, 110});
    App().ProcessPending();
    EXPECT_FALSE(opened) << "one click only selects";
    // Started only now, the driver closes the properties dialog from inside its modal loop, so the
    // second Press returns after the dialog has opened and been cancelled.
    driver.Start();
    TestClock().Advance(100);
    Press({110, 110});
    App().ProcessPending();
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(opened);
    Release({110, 110});
    App().ProcessPending();
    // The release after the cancelled dialog leaves no drag.
    EXPECT_FALSE(Page().IsDragging());
}

// Quick clicks on two controls select the second; a double-click counts only
// on the control its first click took.
TEST_F(CControlHandlingViewTest, TwoQuickClicksOnTwoControlsSelectTheSecondWithoutOpeningProperties)
{
    const struct {
        const char* name;
        bool toolkitDoubleClick;  // the second press comes as the toolkit's double-click
    } cases[] = {{"two presses", false}, {"a press and a double-click", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drop(kThermometerCell, {100, 100});
        Drop(kLedCell, {300, 100});
        int opened = 0;
        int idleTurns = 0;
        LoopDriver driver;
        driver.Then([&] {
            if (Dialog* open = control_automation::OpenModalDialog()) {
                ++opened;
                open->EndDialog(kIdCancel);
            }
            // Watches for any dialog over more than 20 idle turns, so a late properties dialog
            // would still be counted.
            return ++idleTurns > 20;
        });
        TestClock().Advance(1000);
        Press({110, 110});
        App().ProcessPending();
        Release({110, 110});
        App().ProcessPending();
        // The first click selects the thermometer. The second, 100 ms later, falls on the LED
        // placed at (300, 100).
        ASSERT_EQ(PageDoc().GetSelectedIndex(), 0);
        driver.Start();
        TestClock().Advance(100);
        if (c.toolkitDoubleClick)
            DoubleClick({310, 110});
        else
            Press({310, 110});
        App().ProcessPending();
        Release({310, 110});
        App().ProcessPending();
        // Up to 100 further turns let the driver reach its 21 idle turns.
        for (int turn = 0; turn < 100 && !driver.Finished(); ++turn)
            App().ProcessPending();
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(PageDoc().GetSelectedIndex(), 1);

        // A third quick click, on the second control again, is its double-click.
        LoopDriver again;
        again.Then([&] {
            Dialog* open = control_automation::OpenModalDialog();
            if (open == nullptr)
                return false;
            ++opened;
            open->EndDialog(kIdCancel);
            return true;
        });
        again.Start();
        TestClock().Advance(100);
        // 100 ms after the second click, on the same control, this press completes that control's
        // double-click.
        Press({310, 110});
        App().ProcessPending();
        Release({310, 110});
        App().ProcessPending();
        EXPECT_TRUE(again.Finished());
        EXPECT_EQ(opened, 1);

        // Clears the page and the selection before the next case.
        ASSERT_EQ(Handler().ReleaseWindowControls(Page().Handle()), 0);
        PageDoc().DeleteAllTrackers();
        PageDoc().SetSelectedIndex(-1);
    }
}

// The first press of a double-click starts a drag and the pointer may move
// a little before the second: the double-click opens the properties once,
// with the mouse free for the dialog, and leaves no drag and no move behind.
TEST_F(CControlHandlingViewTest, ADoubleClickOpensThePropertiesOnceWithTheMouseFreeAndNoDragLeft)
{
    const Point at{110, 110};
    const Point jitter = at + Point{4, 3};
    std::unique_ptr<ChildWindow> over;
    // The control's top-left in view coordinates, used to turn view points into the control
    // window's client points.
    Point overAt;
    const struct {
        const char* name;
        std::function<void()> firstClick;
        std::function<void()> secondPress;
    } cases[] = {
        {"on the view",
            [&] {
                Press(at);
                App().ProcessPending();
                DragTo(jitter);
                App().ProcessPending();
                Release(jitter);
                App().ProcessPending();
            },
            [&] { DoubleClick(jitter); }},
        {"on the view, its first press handled after the release",
            [&] {
                // Press and release are queued together, as in the quick-click test, then the
                // pointer moves to the jitter point with no button held.
                Press(at);
                Release(at);
                App().ProcessPending();
                DragTo(jitter);
                App().ProcessPending();
            },
            [&] { DoubleClick(jitter); }},
        {"on the view, the second press delivered beside its double-click",
            [&] {
                Press(at);
                App().ProcessPending();
                DragTo(jitter);
                App().ProcessPending();
                Release(jitter);
                App().ProcessPending();
            },
            [&] {
                // A plain press and the double-click event both arrive for one second press, yet
                // only one dialog may open.
                Press(jitter);
                DoubleClick(jitter);
            }},
        {"on the control's window",
            [&] {
                frame_automation::SendMouse(
                    *over, frame_automation::MouseAction::Press, MouseButton::Left, at - overAt);
                App().ProcessPending();
                DragTo(jitter);  // the view holds the mouse now
                App().ProcessPending();
                Release(jitter);
                App().ProcessPending();
            },
            [&] {
                frame_automation::SendMouse(
                    *over, frame_automation::MouseAction::DoubleClick, MouseButton::Left, jitter - overAt);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drop(kThermometerCell, {100, 100});
        const Rect placed = ControlRect(0);
        over = OverControl(0);
        overAt = placed.TopLeft();
        // The page is marked unmodified and its text built, so any move left by the double-click
        // would show up as a change.
        PageDoc().SetModified(false);
        PageDoc().BuildPageXml();
        const std::string text = PageDoc().BuiltPageXml();

        TestClock().Advance(1000);
        c.firstClick();
        ASSERT_EQ(PageDoc().GetSelectedIndex(), 0);

        int opened = 0;
        bool mouseFree = false;
        int idleTurns = 0;
        const auto closeAny = [&] {
            if (Dialog* open = control_automation::OpenModalDialog()) {
                ++opened;
                mouseFree = !Page().HasCapture() && !Page().IsDragging();
                open->EndDialog(kIdCancel);
                return true;
            }
            return false;
        };
        LoopDriver driver;
        driver.Then(closeAny);
        // Any further dialog within the next turns is counted too.
        driver.Then([&] { return (void)closeAny(), ++idleTurns > 50; });
        driver.Start();
        TestClock().Advance(100);
        c.secondPress();
        App().ProcessPending();
        Release(jitter);
        App().ProcessPending();
        EXPECT_TRUE(driver.Finished());
        // Exactly one dialog opened, and while it was open the view neither held the capture nor
        // was dragging.
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(mouseFree);
        EXPECT_FALSE(Page().IsDragging());
        EXPECT_FALSE(Page().HasCapture());
        EXPECT_EQ(ControlRect(0), placed) << "back where the first press found it";
        EXPECT_EQ(PageDoc().Trackers()[0]->GetRect(), placed);
        EXPECT_FALSE(PageDoc().IsModified());
        EXPECT_EQ(PageDoc().BuiltPageXml(), text);

        // Nothing sticks to the pointer afterwards.
        MoveTo({300, 320});
        // A move with no button held must not carry the control with it.
        App().ProcessPending();
        EXPECT_EQ(ControlRect(0), placed);

        ASSERT_EQ(Handler().ReleaseWindowControls(Page().Handle()), 0);
        PageDoc().DeleteAllTrackers();
        PageDoc().SetSelectedIndex(-1);
    }
}

// Right-click > Properties opens them too, the mouse free for the dialog.
TEST_F(CControlHandlingViewTest, ThePropertiesCommandOfTheContextMenuOpensTheProperties)
{
    Drop(kThermometerCell, {100, 100});
    int opened = 0;
    LoopDriver driver;
    // The first step chooses Properties from the open context menu; the second closes the dialog
    // that command opens.
    driver.Then([&] { return frame_automation::ChooseOpenPopupItem(CControlHandlingView::kContextPropertiesCommand); });
    driver.Then([&] {
        Dialog* open = control_automation::OpenModalDialog();
        if (open == nullptr)
            return false;
        ++opened;
        open->EndDialog(kIdCancel);
        return true;
    });
    driver.Start();
    const auto over = OverControl(0);
    // A right press on the control's window opens the context menu.
    frame_automation::SendMouse(*over, frame_automation::MouseAction::Press, MouseButton::Right, {10, 10});
    App().ProcessPending();
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(opened, 1);
    // After the dialog closes, the view no longer counts the mouse as busy.
    EXPECT_FALSE(Page().IsMouseBusy());
}

TEST_F(CControlHandlingViewTest, WhileLockedTrackersNeitherReactNorShow)
{
    Drop(kThermometerCell, {100, 100});
    // While locked, a press neither starts a drag nor moves the control, and the tracker shows no
    // handles although the press landed on it.
    Page().SetLocked(true);
    const Rect before = ControlRect(0);
    TestClock().Advance(1000);
    Press({110, 110});
    App().ProcessPending();
    EXPECT_FALSE(Page().IsDragging());
    Release({110, 110});
    App().ProcessPending();
    EXPECT_EQ(ControlRect(0), before);
    EXPECT_EQ(PageDoc().Trackers()[0]->HandleSize(), 0);
}

TEST_F(CControlHandlingViewTest, ScrollingKeepsTheTrackersOnTheirControls)
{
    PageDoc().SetPageWidth(3000);
    PageDoc().SetPageHeight(3000);
    // The scroll reset hint makes the view take up the enlarged page.
    Page().OnUpdate(nullptr, page_hint::kScrollReset, {});
    Drop(kThermometerCell, {300, 300});
    // A wheel turn of −3 scrolls the view down, which the y check below relies on.
    frame_automation::TurnWheel(Page(), {200, 200}, -3);
    App().ProcessPending();
    ASSERT_NE(Page().ScrollPosition(), (Point{0, 0}));
    // The tracker rect is in view coordinates: page y 300 minus the scroll.
    EXPECT_EQ(PageDoc().Trackers()[0]->GetRect().top, 300 - Page().ScrollPosition().y);
}

// Controls go with the page as it scrolls: placing, dragging and resizing
// at the far edge store page coordinates, and scrolling back and forth
// keeps them.
TEST_F(CControlHandlingViewTest, ScrollingMovesTheControlsWithThePageAndTheTextKeepsPageCoordinates)
{
    PageDoc().SetPageWidth(3000);
    PageDoc().SetPageHeight(2500);
    Page().OnUpdate(nullptr, page_hint::kScrollReset, {});
    Drop(kThermometerCell, {300, 300});
    const Size thermometer = ControlRect(0).Extent();

    // The wheel scrolls the view, controls and trackers with it.
    frame_automation::TurnWheel(Page(), {200, 200}, -3);
    App().ProcessPending();
    const Point wheeled = Page().ScrollPosition();
    ASSERT_GT(wheeled.y, 0);
    // A control's view position is its page position minus the scroll.
    EXPECT_EQ(ControlRect(0).TopLeft(), (Point{300, 300 - wheeled.y}));
    EXPECT_EQ(PageDoc().Trackers()[0]->GetRect(), ControlRect(0));

    // At the far edge: place a control, drag it, make it larger.
    Page().ScrollTo(Page().MaxScrollPosition());
    const Point far = Page().ScrollPosition();
    ASSERT_GT(far.x, 0);
    ASSERT_GT(far.y, 300);
    EXPECT_EQ(ControlRect(0).TopLeft(), (Point{300 - far.x, 300 - far.y}));
    Drop(kThermometerCell, {100, 100});
    ASSERT_EQ(ControlCount(), 2);
    PageDoc().BuildPageXml();
    // Dropped at view (100, 100) while scrolled by far, the control is stored at page (100 +
    // far.x, 100 + far.y).
    EXPECT_EQ(StoredPosition(1), (Point{100 + far.x, 100 + far.y}));

    TestClock().Advance(1000);
    Press({110, 110});
    App().ProcessPending();
    DragTo({160, 130});
    App().ProcessPending();
    Release({160, 130});
    App().ProcessPending();
    // The drag from (110, 110) to (160, 130) moves the control by (50, 20), from view (100, 100)
    // to (150, 120).
    EXPECT_EQ(ControlRect(1).TopLeft(), (Point{150, 120}));

    const Rect before = ControlRect(1);
    const Point grab = PageDoc().Trackers()[1]->HandleRect(TrackerHit::BottomRight).Centre();
    LoopDriver driver;
    driver.Then([&] { return DragTo(grab + Point{40, 30}), true; });
    driver.Then([&] { return Release(grab + Point{40, 30}), true; });
    TestClock().Advance(1000);
    Press(grab);
    driver.Start();
    App().ProcessPending();
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(ControlRect(1), (Rect{before.left, before.top, before.right + 40, before.bottom + 30}));
    const Rect grown = ControlRect(1);

    // Dragged past the page's far corner, it stops at the page's edge.
    TestClock().Advance(1000);
    Press(grown.TopLeft() + Point{5, 5});
    App().ProcessPending();
    DragTo({5000, 5000});
    App().ProcessPending();
    Release({5000, 5000});
    App().ProcessPending();
    // The page's bottom-right is (3000, 2500), which in view coordinates is that point minus the
    // scroll.
    EXPECT_EQ(ControlRect(1).BottomRight(), (Point{3000 - far.x, 2500 - far.y}));

    PageDoc().BuildPageXml();
    const Point stored = StoredPosition(1);
    // The stored top-left is therefore the page size minus the grown control's size.
    EXPECT_EQ(stored, (Point{3000 - grown.Width(), 2500 - grown.Height()}));
    EXPECT_EQ(StoredPosition(0), (Point{300, 300}));
    const Bitmap picture = Page().RenderToBitmap();
    picture.SavePng(PicturePath("page-designer-scrolled.png"));

    // Back at the origin the page text is the same, the far control
    // beyond the first screen; scrolled there again it is hit where it shows.
    Page().ScrollTo({0, 0});
    EXPECT_EQ(ControlRect(0), Rect::FromPointAndSize({300, 300}, thermometer));
    // At scroll (0, 0), view and page coordinates agree.
    EXPECT_EQ(ControlRect(1).TopLeft(), stored);
    PageDoc().BuildPageXml();
    EXPECT_EQ(StoredPosition(0), (Point{300, 300}));
    EXPECT_EQ(StoredPosition(1), stored);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(PageDoc().Trackers()[i]->GetRect(), ControlRect(static_cast<int>(i))) << i;

    Page().ScrollTo(Page().MaxScrollPosition());
    // A click at (20, 20) hits nothing; a click at the far control's centre then selects it, so
    // hit-testing follows where the control shows.
    Click({20, 20});
    ASSERT_EQ(PageDoc().GetSelectedIndex(), -1);
    Click(ControlRect(1).Centre());
    EXPECT_EQ(PageDoc().GetSelectedIndex(), 1);
}

TEST_F(CControlHandlingViewTest, PageSizeDialogResizesThePageAndPullsControlsInside)
{
    Drop(kThermometerCell, {700, 700});
    LoopDriver driver;
    driver.Then([&] {
        Dialog* open = control_automation::OpenModalDialog();
        if (open == nullptr)
            return false;
        open->GetControlAs<ButtonControl>(1234)->Click();  // 640 x 480
        open->GetControlAs<ButtonControl>(kIdOk)->Click();
        return true;
    });
    driver.Start();
    // HandleCommand returns only after the driver's step has clicked the size button and OK inside
    // the dialog's loop.
    Page().HandleCommand(CControlHandlingView::kPageSizeCommand);
    EXPECT_EQ(PageDoc().GetPageWidth(), 640);
    EXPECT_EQ(PageDoc().GetPageHeight(), 480);
    EXPECT_EQ(Page().TotalSize(), (Size{640, 480}));
    // The thermometer placed at (700, 700) lay outside 640 × 480 and is pulled inside it.
    const Rect placed = ControlRect(0);
    EXPECT_LE(placed.right, 640);
    EXPECT_LE(placed.bottom, 480);
    EXPECT_NE(PageDoc().BuiltPageXml().find("<Width>640</Width>"), std::string::npos);
}

TEST_F(CControlHandlingViewTest, ABackgroundFromAnotherFolderIsCopiedBesideThePageAndShown)
{
    std::filesystem::create_directories(Folder() / "elsewhere");
    const std::filesystem::path picture = Folder() / "elsewhere" / "my sky.png";
    Bitmap sky(200, 120);
    sky.Fill({90, 160, 230});
    ASSERT_TRUE(sky.SavePng(picture.string()));
    // Sets the dialog's enabled box to the wanted state, clicking it only when it differs, fills
    // in the path when enabling, and then presses OK.
    const auto choose = [&](bool enabled) {
        LoopDriver driver;
        driver.Then([&, enabled] {
            Dialog* open = control_automation::OpenModalDialog();
            if (open == nullptr)
                return false;
            auto* enabledBox = open->GetControlAs<ButtonControl>(res::kIdcBackgroundEnabled);
            if ((enabledBox->GetCheck() != 0) != enabled)
                enabledBox->Click();
            if (enabled)
                open->GetControlAs<EditControl>(res::kIdcBackgroundPath)->SetText(picture.string());
            open->GetControlAs<ButtonControl>(kIdOk)->Click();
            return true;
        });
        driver.Start();
        Page().HandleCommand(CControlHandlingView::kBackgroundCommand);
        EXPECT_TRUE(driver.Finished());
    };
    choose(true);
    // The copy lands in Folder() with the space of "my sky.png" turned into an underscore.
    const std::filesystem::path copy = Folder() / "my_sky.png";
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(PageDoc().GetBackgroundImagePath(), copy.string());
    EXPECT_EQ(PageDoc().GetBackgroundMode(), 1);
    EXPECT_TRUE(Page().IsBackgroundShown());
    EXPECT_NE(PageDoc().BuiltPageXml().find("<BackgroundImage>my_sky.png</BackgroundImage>"), std::string::npos);
    const Bitmap shown = Page().RenderToBitmap();
    shown.SavePng(PicturePath("page-designer-background.png"));
    // Pixel (100, 60) of the rendered view shows the picture's fill colour.
    EXPECT_EQ(shown.PixelAt(100, 60), (RgbColour{90, 160, 230}));

    // Unchecking the box clears the background path and stops it from being shown.
    choose(false);
    EXPECT_TRUE(PageDoc().GetBackgroundImagePath().empty());
    EXPECT_FALSE(Page().IsBackgroundShown());
}

TEST_F(CControlHandlingViewTest, APictureChosenInAnImageControlsPropertiesGoesBesideThePageWhenSaved)
{
    std::filesystem::create_directories(Folder() / "elsewhere");
    const std::filesystem::path picture = Folder() / "elsewhere" / "pump.png";
    Bitmap pump(24, 24);
    pump.Fill({200, 30, 30});
    ASSERT_TRUE(pump.SavePng(picture.string()));
    Drop(kImageCell, {100, 100});
    LoopDriver driver;
    driver.Then([&] {
        Dialog* open = control_automation::OpenModalDialog();
        if (open == nullptr)
            return false;
        // The properties dialog's file field takes the source picture's path.
        open->GetControlAs<EditControl>(omc::properties_id::kFile)->SetText(picture.string());
        open->GetControlAs<ButtonControl>(kIdOk)->Click();
        return true;
    });
    driver.Start();
    Page().HandleCommand(CControlHandlingView::kPropertiesCommand);
    EXPECT_TRUE(driver.Finished());

    std::filesystem::create_directories(Folder() / "site");
    // Saving copies the picture beside the page and moves the control's original location to that
    // copy.
    ASSERT_TRUE(PageDoc().DoSave(Folder() / "site" / "page.xml"));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "site" / "pump.png"));
    std::string original;
    ASSERT_EQ(Handler().GetOriginalFileLocation(Page().Handle(), 0, 305, original), 0);
    EXPECT_EQ(original, (Folder() / "site" / "pump.png").string());
}

TEST_F(CControlHandlingViewTest, OpeningAPageWithAnUnassignedControlTellsOfItsLinks)
{
    omc::ControlProperties properties;
    properties.title = "Boiler";
    // A probe numbered 0 is the unassigned case here: opening the page gives one "Links" message
    // box.
    properties.probe = {0, "Boiler", "degC", 0, 1};
    const std::vector<PageControlRecord> controls{{"Thermometer", omc::kind::kThermometer, 10, 20, 60, 200,
        omc::WriteControlSettings(omc::kind::kThermometer, properties)}};
    ASSERT_TRUE(PageDoc().LoadPageXml(BuildPageXml(controls, ControlWindowSettings{}, {})));
    Prompts().messageBoxes.clear();
    // The links message comes from OnInitialUpdate, after LoadPageXml has read the page.
    Page().OnInitialUpdate();
    ASSERT_EQ(Prompts().messageBoxes.size(), 1u);
    EXPECT_EQ(Prompts().messageBoxes.front().caption, "Links");
    EXPECT_NE(
        Prompts().messageBoxes.front().text.find("The following controls were not assigned to receive icon data:\n"),
        std::string::npos);

    // A page whose controls are all bound, with nothing known to compare with, says nothing.
    Prompts().messageBoxes.clear();
    ASSERT_EQ(Handler().ReleaseWindowControls(Page().Handle()), 0);
    PageDoc().DeleteAllTrackers();
    // Renumbered to 7, the same control counts as bound, and no message box appears.
    properties.probe.number = 7;
    const std::vector<PageControlRecord> bound{{"Thermometer", omc::kind::kThermometer, 10, 20, 60, 200,
        omc::WriteControlSettings(omc::kind::kThermometer, properties)}};
    ASSERT_TRUE(PageDoc().LoadPageXml(BuildPageXml(bound, ControlWindowSettings{}, {})));
    Page().OnInitialUpdate();
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(CControlHandlingViewTest, SecurityLevelIsKeptOnCancelAndTakenOnOk)
{
    PageDoc().SetSecurityLevel(2);
    int shown = -1;
    // choose picks the button with id 1234 + choose; end decides between pressing OK and
    // cancelling the dialog.
    const auto run = [&](int choose, int end) {
        LoopDriver driver;
        driver.Then([&, choose, end] {
            auto* open = dynamic_cast<CSecuritySetup*>(control_automation::OpenModalDialog());
            if (open == nullptr)
                return false;
            // The level the dialog shows when it opens.
            shown = open->SecurityLevel();
            open->GetControlAs<ButtonControl>(1234 + choose)->Click();
            if (end == kIdOk)
                open->GetControlAs<ButtonControl>(kIdOk)->Click();
            else
                open->EndDialog(kIdCancel);
            return true;
        });
        driver.Start();
        Page().HandleCommand(CControlHandlingView::kSecurityCommand);
    };
    // Cancel after choosing 3 keeps level 2. OK after choosing 1 takes the new level and writes it
    // into the page text.
    run(3, kIdCancel);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(PageDoc().GetSecurityLevel(), 2);
    run(1, kIdOk);
    EXPECT_EQ(PageDoc().GetSecurityLevel(), 1);
    EXPECT_NE(PageDoc().BuiltPageXml().find("<SecurityLevel>1</SecurityLevel>"), std::string::npos);
}

TEST_F(CControlHandlingViewTest, DrawsTheSelectedControlsTrackerAndThePage)
{
    Drop(kThermometerCell, {100, 80});
    Drop(kLedCell, {300, 120});
    Click({110, 90});
    const Bitmap picture = Page().RenderToBitmap();
    picture.SavePng(PicturePath("page-designer.png"));
    // The tracker's true rect grown by 2 pixels on each side; 40 pixels down its left edge, the
    // pixel must be pure blue.
    const Rect selected = PageDoc().Trackers()[0]->TrueRect().Inflated(2, 2);
    EXPECT_EQ(picture.PixelAt(selected.left, selected.top + 40), (RgbColour{0, 0, 255}));
}

}  // namespace
}  // namespace c_control_handling_view_test
}  // namespace corvane::test
