/*
 * Tests the floating icon palette over an offscreen MDI frame whose one document shows a DropView.
 * The bar starts collapsed at 40 by 40. It expands to 202 by 333 on a toggle or when the pointer
 * rests on it, and collapses again after the pointer has been away for a number of timer ticks,
 * unless the keep-open box is checked. Pressing a cell that has a registered class starts a drag
 * with mouse capture. A release over the target view posts kPaletteDropMessage, carrying the cell
 * in wParam and the point in view coordinates, and DropView records it. Timers run on the test
 * clock, which Tick advances before pumping pending messages.
 */
#include "TestOutput.h"
#include "netmodel/CIconBar.h"

#include "EditorTestSupport.h"
#include "netmodel/PaletteMessages.h"
#include "platform/CursorCatalog.h"
#include "res/Pictures.h"
#include "res/ResourceIds.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace c_icon_bar_test {
namespace {

namespace fa = frame_automation;

// A view that keeps the palette drops it receives.
class DropView : public ScrollView {
public:
    struct Drop {
        // The cell comes from wParam. The point is empty when the message carries no payload.
        std::uintptr_t cell;
        std::optional<Point> point;
    };
    std::vector<Drop> drops;

    void OnInitialUpdate() override { SetScrollSizes({2000, 1500}); }
    void OnDraw(DeviceContext&) override {}
    std::intptr_t OnMessage(Message& message) override
    {
        // Messages other than palette drops go to the base view unchanged.
        if (message.id != kPaletteDropMessage)
            return ScrollView::OnMessage(message);
        const auto payload = message.TakePayload<PaletteDropPayload>();
        drops.push_back({message.wParam, payload ? std::optional<Point>(payload->value) : std::nullopt});
        return 0;
    }
};

// The palette floating over an offscreen main frame whose one document
// shows a DropView, the palette's target.
class CIconBarTest : public test::PlatformTest {
protected:
    CIconBarTest()
    {
        // Pictures and cursors are registered before the bar is created, since the bar's drawing
        // and drag cursor read them.
        res::RegisterPictures(App().Bitmaps());
        res::RegisterCursors(App().Cursors());
        frame_.Create("Corvane", test::kMainMenu, &test::kMainAccelerators);
        frame_.MoveTo({100, 80, 900, 680});
        frame_.ShowNormal();
        auto& docTemplate = frame_.AddDocTemplate(std::make_unique<DocTemplate>(
            DocTemplateResources{132, &test::kNetMenu, nullptr, "Net", {}, {}},
            [] { return std::make_unique<test::TestDocument>(); }, [] { return std::make_unique<ChildFrame>(); },
            [] { return std::make_unique<DropView>(); }));
        // OpenNew may give no document, and the view may not be a DropView. view_ then stays null,
        // and SetUp stops each test before it is dereferenced.
        Document* document = docTemplate.OpenNew();
        view_ = document != nullptr ? dynamic_cast<DropView*>(document->FirstView()) : nullptr;
        if (view_ != nullptr)
            docTemplate.Frame()->ShowMaximized();
        // Every cell but e-mail, FTP and the Modbus cells has its class.
        for (int cell = 0; cell < kPaletteCellCount; ++cell) {
            // Cells 11, 12, 40 and 47 get no maker, so they act as cells without a class: greyed,
            // and unable to start a drag.
            if (cell != 11 && cell != 12 && cell != 40 && cell != 47)
                environment_.makers.Register(cell, test::SourceIconMaker(300));
        }
        bar_ = std::make_unique<CIconBar>(frame_, environment_);
        bar_->MoveTo(frame_.WindowRect().TopLeft() + Point{14, 79});
        bar_->SetTargetView(view_);
        bar_->Show(true);
        // Runs the moves, shows and layout messages that are still pending, so each test starts
        // from a settled window.
        App().ProcessPending();
    }

    void SetUp() override { ASSERT_NE(view_, nullptr); }

    void Expand()
    {
        bar_->TogglePalette();
        App().ProcessPending();
        ASSERT_FALSE(bar_->State().IsCollapsed());
    }
    // A point of the view's client area in the palette's client coordinates.
    Point BarPointOverView(Point inView) const { return bar_->ScreenToClient(view_->ClientToScreen(inView)); }
    void Tick(std::uint32_t milliseconds)
    {
        // The clock is advanced before pumping, so timers that are now due fire within the same
        // Tick.
        TestClock().Advance(milliseconds);
        App().ProcessPending();
    }

    test::FakeEditorEnvironment environment_;
    MdiFrame frame_;
    DropView* view_ = nullptr;
    std::unique_ptr<CIconBar> bar_;
};

TEST_F(CIconBarTest, CellDroppedOnTheTargetViewPostsTheCellAndThePointInTheView)
{
    Expand();
    const Point inView{400, 300};
    // The chosen spot must lie outside the palette's window; otherwise the release would land on
    // the bar itself.
    ASSERT_FALSE(bar_->WindowRect().Contains(view_->ClientToScreen(inView))) << "the palette covers the spot";
    const Point cellCentre = kIconPaletteLayout.CellRect(17).Centre();

    ASSERT_TRUE(fa::SendMouse(*bar_, fa::MouseAction::Press, MouseButton::Left, cellCentre));
    EXPECT_TRUE(bar_->IsDragging());
    EXPECT_TRUE(bar_->HasCapture());
    EXPECT_EQ(bar_->CurrentCursor(), App().Cursors().Get(res::kCursorPaletteDrag));
    fa::SendMouse(*bar_, fa::MouseAction::Move, MouseButton::Left, BarPointOverView(inView));
    fa::SendMouse(*bar_, fa::MouseAction::Release, MouseButton::Left, BarPointOverView(inView));
    EXPECT_FALSE(bar_->IsDragging());
    EXPECT_FALSE(bar_->HasCapture());
    EXPECT_EQ(bar_->CurrentCursor(), Cursor());
    // The drop is posted rather than sent, so the view sees it only after the next pump.
    EXPECT_TRUE(view_->drops.empty()) << "posted, not sent";
    App().ProcessPending();
    ASSERT_EQ(view_->drops.size(), 1u);
    EXPECT_EQ(view_->drops[0].cell, 17u);
    // The recorded point is back in view coordinates, equal to the spot aimed at, even though the
    // release was given in bar coordinates.
    EXPECT_EQ(view_->drops[0].point, inView);
}

TEST_F(CIconBarTest, ReleaseAnywhereButOverTheTargetViewDropsNothingAndReleasesTheMouse)
{
    Expand();
    struct Case {
        const char* where;
        Point barPoint;
        bool withoutTarget;
    };
    const Case cases[] = {
        {"beyond the main frame", {-600, -400}, false},
        {"below the view", BarPointOverView({300, view_->ClientSize().height + 5}), false},
        {"on the palette itself", kIconPaletteLayout.CellRect(30).Centre(), false},
        {"over the view with no target", BarPointOverView({400, 300}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The target is cleared only in the last case, so the earlier cases still run with a view
        // to drop on.
        if (c.withoutTarget)
            bar_->SetTargetView(nullptr);
        ASSERT_TRUE(
            fa::SendMouse(*bar_, fa::MouseAction::Press, MouseButton::Left, kIconPaletteLayout.CellRect(3).Centre()));
        ASSERT_TRUE(bar_->HasCapture());
        fa::SendMouse(*bar_, fa::MouseAction::Release, MouseButton::Left, c.barPoint);
        App().ProcessPending();
        EXPECT_FALSE(bar_->IsDragging());
        EXPECT_FALSE(bar_->HasCapture());
        EXPECT_TRUE(view_->drops.empty());
    }
}

TEST_F(CIconBarTest, PressesThatStartNoDrag)
{
    struct Case {
        const char* what;
        Point point;
        bool expand;
    };
    const Case cases[] = {
        {"a cell without a class (e-mail)", kIconPaletteLayout.CellRect(11).Centre(), true},
        {"a cell without a class (Modbus address map)", kIconPaletteLayout.CellRect(47).Centre(), true},
        {"beside the cells", {196, 100}, true},
        {"below the cells", {100, 290}, true},
        {"the collapsed bar", {10, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bar starts collapsed, and it is toggled only when its state differs from the case's
        // expand flag.
        if (c.expand != !bar_->State().IsCollapsed())
            bar_->TogglePalette();
        fa::SendMouse(*bar_, fa::MouseAction::Press, MouseButton::Left, c.point);
        EXPECT_FALSE(bar_->IsDragging());
        EXPECT_FALSE(bar_->HasCapture());
        fa::SendMouse(*bar_, fa::MouseAction::Release, MouseButton::Left, BarPointOverView({400, 300}));
        App().ProcessPending();
        EXPECT_TRUE(view_->drops.empty());
    }
    // The cells without a maker report themselves disabled, and a cell with a maker such as 45
    // does not.
    EXPECT_FALSE(bar_->IsCellEnabled(12));
    EXPECT_FALSE(bar_->IsCellEnabled(40));
    EXPECT_TRUE(bar_->IsCellEnabled(45));
}

TEST_F(CIconBarTest, FloatsAsANamedToolWindowThatTheUserCannotClose)
{
    EXPECT_EQ(bar_->Title(), "Icon Palette");
    EXPECT_TRUE(bar_->IsToolStyle());
    EXPECT_FALSE(bar_->HasCaptionButtons());
}

TEST_F(CIconBarTest, ToolTipsNameTheCellsOfTheExpandedBar)
{
    // The collapsed bar shows no cells, so it gives no tip. A classless cell such as 11 still has
    // its tip once the bar is expanded.
    EXPECT_EQ(fa::ToolTipAt(*bar_, {10, 10}), "") << "collapsed";
    Expand();
    struct Case {
        Point point;
        const char* tip;
    };
    const Case cases[] = {
        {kIconPaletteLayout.CellRect(0).Centre(), "Sample Rate Clock"},
        {kIconPaletteLayout.CellRect(11).Centre(), "E-Mail"},
        {kIconPaletteLayout.CellRect(29).Centre(), "Filter"},
        {kIconPaletteLayout.CellRect(47).Centre(), "Modbus Address Map"},
        {{196, 40}, ""},
        {kIconPaletteLayout.CellRect(48).Centre(), "Custom Web Page"},
        {{60, 270}, ""},
        {{60, 302}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        EXPECT_EQ(fa::ToolTipAt(*bar_, c.point), c.tip);
    }
}

TEST_F(CIconBarTest, RestingOnTheBarExpandsItAndLeavingItCollapsesIt)
{
    EXPECT_EQ(bar_->ClientSize(), (Size{40, 40}));
    const Rect window = bar_->WindowRect();
    // The real pointer has to rest over the bar as well as the move message arriving; the bar
    // takes capture to follow the hover.
    ASSERT_TRUE(fa::MovePointer(bar_->ClientToScreen({20, 20})));
    fa::SendMouse(*bar_, fa::MouseAction::Move, MouseButton::None, {20, 20});
    EXPECT_TRUE(bar_->HasCapture());
    for (int tick = 0; tick < 3; ++tick)
        Tick(PaletteBarState::kHoverIntervalMs);
    EXPECT_TRUE(bar_->State().IsCollapsed()) << "150 ms on the bar";
    // The fourth hover tick expands the bar and releases the capture.
    Tick(PaletteBarState::kHoverIntervalMs);
    EXPECT_FALSE(bar_->State().IsCollapsed());
    EXPECT_FALSE(bar_->HasCapture());
    EXPECT_EQ(bar_->ClientSize(), (Size{202, 333}));

    ASSERT_TRUE(fa::MovePointer({window.left - 300, window.top}));
    // After a hover, the bar collapses on the fourth collapse tick with the pointer away, not on
    // the third.
    for (int tick = 0; tick < 3; ++tick)
        Tick(PaletteBarState::kCollapseIntervalMs);
    EXPECT_FALSE(bar_->State().IsCollapsed());
    Tick(PaletteBarState::kCollapseIntervalMs);
    EXPECT_TRUE(bar_->State().IsCollapsed()) << "four ticks away after a hover";
    EXPECT_EQ(bar_->ClientSize(), (Size{40, 40}));
}

TEST_F(CIconBarTest, KeepOpenBoxIsToggledByAClickAndHoldsTheBarOpen)
{
    Expand();
    // Presses and releases are at (20,303), on the keep-open box below the cells.
    const Point box{20, 303};
    fa::SendMouse(*bar_, fa::MouseAction::Press, MouseButton::Left, box);
    fa::SendMouse(*bar_, fa::MouseAction::Release, MouseButton::Left, box);
    EXPECT_TRUE(bar_->State().KeepOpen());
    ASSERT_TRUE(fa::MovePointer({0, 0}));
    for (int tick = 0; tick < 12; ++tick)
        Tick(PaletteBarState::kCollapseIntervalMs);
    EXPECT_FALSE(bar_->State().IsCollapsed());

    fa::SendMouse(*bar_, fa::MouseAction::Press, MouseButton::Left, box);
    // A press on the box followed by a release elsewhere is not a click, so it leaves the box
    // unchanged.
    fa::SendMouse(*bar_, fa::MouseAction::Release, MouseButton::Left, {100, 100});
    EXPECT_TRUE(bar_->State().KeepOpen()) << "released off the box: no click";
    fa::SendMouse(*bar_, fa::MouseAction::Press, MouseButton::Left, box);
    fa::SendMouse(*bar_, fa::MouseAction::Release, MouseButton::Left, box);
    EXPECT_FALSE(bar_->State().KeepOpen());
    // With the box cleared and the pointer already away, one collapse tick is enough to collapse
    // the bar.
    Tick(PaletteBarState::kCollapseIntervalMs);
    EXPECT_TRUE(bar_->State().IsCollapsed());
}

TEST_F(CIconBarTest, NetworkCellsShowTheGreyedPicturesForALoggerWithoutNetworkFeatures)
{
    struct Case {
        bool connected;
        std::uint8_t capability;
        int email;
        int ftp;
        int mqtt;
        int web;
    };
    // When the logger is disconnected, or its capability byte is 0x01 or 0x04, one set of pictures
    // is shown. When it is connected with 0x00 or 0xF8, the other set is shown.
    const Case cases[] = {
        {false, 0x00, 10012, 10013, 10046, 10049},
        {true, 0x00, 579, 588, 589, 590},
        {true, 0xF8, 579, 588, 589, 590},
        {true, 0x01, 10012, 10013, 10046, 10049},
        {true, 0x04, 10012, 10013, 10046, 10049},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.capability});
        environment_.connected = c.connected;
        environment_.capabilityByte = c.capability;
        // The pictures are chosen only when LoadModelImages runs, so it is called again after each
        // change to the environment.
        bar_->LoadModelImages();
        EXPECT_EQ(bar_->CellPicture(11), c.email);
        EXPECT_EQ(bar_->CellPicture(12), c.ftp);
        EXPECT_EQ(bar_->CellPicture(45), c.mqtt);
        EXPECT_EQ(bar_->CellPicture(48), c.web);
        // Cell 10 keeps the same picture in every case; only the four network cells change.
        EXPECT_EQ(bar_->CellPicture(10), 10011);
    }
}

TEST_F(CIconBarTest, ExpandedBarDrawsItsCellsAndTheCheckBox)
{
    const Bitmap collapsed = bar_->RenderToBitmap();
    EXPECT_EQ(collapsed.Extent(), (Size{40, 40}));
    Expand();
    // The keep-open box is clicked so the saved picture shows it checked.
    fa::SendMouse(*bar_, fa::MouseAction::Press, MouseButton::Left, {20, 303});
    fa::SendMouse(*bar_, fa::MouseAction::Release, MouseButton::Left, {20, 303});
    const Bitmap picture = bar_->RenderToBitmap();
    ASSERT_EQ(picture.Extent(), (Size{202, 333}));
    std::string error;
    EXPECT_TRUE(picture.SavePng(test::KeptOutputFolder() / "icon-palette-expanded.png", &error))
        << error;

    const Bitmap& cell0 = App().Bitmaps().Get(10001);
    // Cell 0 is drawn byte for byte from its registered bitmap, with no change.
    EXPECT_EQ(picture.Copy(kIconPaletteLayout.CellRect(0)).PngBytes(), cell0.PngBytes());
    // The e-mail cell has no class: greyed, so no pixel keeps a colour.
    const Bitmap email = picture.Copy(kIconPaletteLayout.CellRect(11));
    for (int y = 0; y < email.Height(); ++y) {
        for (int x = 0; x < email.Width(); ++x) {
            const RgbColour c = email.PixelAt(x, y);
            ASSERT_TRUE(c.red == c.green && c.green == c.blue) << x << "," << y;
        }
    }
    EXPECT_EQ(picture.PixelAt(11, 303), (RgbColour{255, 255, 255})) << "inside the box";
    // The area beside the cells keeps the bar's plain grey background.
    EXPECT_EQ(picture.PixelAt(196, 100), (RgbColour{240, 240, 240})) << "beside the cells";
}

}  // namespace
}  // namespace c_icon_bar_test
}  // namespace corvane
