/*
 * Tests CWebObjBar, a palette of display-control cells that floats over an offscreen MDI frame and
 * places controls on a page view. The fixture opens one document whose view is a PageView that
 * records placing messages. It binds the bar to a CControlHandler loaded with the display-controls
 * library, then drives the bar with synthetic mouse events and a test clock. Resting on the 40 by
 * 40 tab for enough hover ticks expands it; moving away collapses it after collapse ticks unless
 * the keep-open box, stored in the settings, is checked. Dragging a cell onto the view or
 * double-clicking it posts a placing message, which a trending page refuses until probe points
 * exist.
 */
#include "pages/CWebObjBar.h"

#include "FrameTestSupport.h"
#include "TestOutput.h"

#include "display/CControlHandler.h"
#include "display/DisplayServices.h"
#include "pages/PageViewMessages.h"
#include "platform/Application.h"
#include "platform/BitmapTable.h"
#include "platform/CursorCatalog.h"
#include "platform/FrameAutomation.h"
#include "platform/SettingsStore.h"
#include "res/Pictures.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {
namespace c_web_obj_bar_test {
namespace {

namespace fa = frame_automation;

// The settings key and value the bar reads and writes for its keep-open box.
constexpr std::string_view kAdminKey = "Software\\Tarnwick\\Corvane\\Admin";
constexpr std::string_view kKeepOpen = "RttPaletteKeepOpen";
// Both texts must match the boxes character for character, double spaces, line breaks and trailing
// space included.
constexpr std::string_view kDataTagsText
    = "Before dragging Dashboard Display Objects from the palette, click on the 'Scan Logger Program' or the 'Scan "
      "Open Program' button (Button Bar Menu)  to query available Data Tags for use with the Dashboard Display "
      "Objects. ";
constexpr std::string_view kProbePointsText
    = "Before dragging Dashboard Display Objects from the palette, click on the \n 'Scan Logger Program' or the "
      "'Scan Open Program' button (Button Bar Menu)  \nto query available Probe Points for use with the Dashboard "
      "Display Objects. ";

// A page view that keeps the placing messages it receives.
class PageView : public ScrollView {
public:
    // One placing message as the view received it.
    struct Placing {
        MessageId id;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    std::vector<Placing> placings;

    // Gives the view a 2000 by 1500 scroll area.
    void OnInitialUpdate() override { SetScrollSizes({2000, 1500}); }
    void OnDraw(DeviceContext&) override {}
    // Keeps only the two placing messages, answering 0; every other message goes to ScrollView.
    std::intptr_t OnMessage(Message& message) override
    {
        if (message.id != kPlaceControlMessage && message.id != kPlaceControlAtCellMessage)
            return ScrollView::OnMessage(message);
        placings.push_back({message.id, message.wParam, message.lParam});
        return 0;
    }
};

// The main frame's binding as the page views reach it.
struct MainDisplay final : DisplayServices {
    // Settable, so a test can drop the binding and see the bar count no probe points.
    CControlHandler* handler = nullptr;
    CControlHandler* ControlHandler() const override { return handler; }
    CDataCache* DataCache() const override { return nullptr; }
};

// The bar floating over an offscreen main frame whose one document shows
// a PageView, the bar's target; the bar's binding loads the real
// display-controls library.
class CWebObjBarTest : public test::PlatformTest {
protected:
    // The body loads mainHandler_'s library before the bar is made, and the bar then loads its own
    // binding from the same library.
    CWebObjBarTest() : mainHandler_(CORVANE_OMCONTROLS_LIBRARY)
    {
        res::RegisterPictures(App().Bitmaps());
        res::RegisterCursors(App().Cursors());
        frame_.Create("Corvane", test::kMainMenu, &test::kMainAccelerators);
        frame_.MoveTo({100, 80, 900, 680});
        frame_.ShowNormal();
        // The template's view factory makes a PageView, so the new document's first view can be
        // cast to it; a failed open leaves view_ null, which SetUp rejects.
        auto& docTemplate = frame_.AddDocTemplate(std::make_unique<DocTemplate>(
            DocTemplateResources{131, &test::kTrendMenu, nullptr, "Web Page", {}, {}},
            [] { return std::make_unique<test::TestDocument>(); }, [] { return std::make_unique<ChildFrame>(); },
            [] { return std::make_unique<PageView>(); }));
        Document* document = docTemplate.OpenNew();
        view_ = document != nullptr ? dynamic_cast<PageView*>(document->FirstView()) : nullptr;
        if (view_ != nullptr)
            docTemplate.Frame()->ShowMaximized();
        EXPECT_EQ(mainHandler_.LoadControlLibrary(), CControlHandler::kLoaded);
        display_.handler = &mainHandler_;
        bar_ = std::make_unique<CWebObjBar>(frame_, settings_, display_, CORVANE_OMCONTROLS_LIBRARY);
        bar_->MoveTo(frame_.WindowRect().TopLeft() + Point{14, 79});
        // The bar starts on a web page: false is the same argument the trending test sets true.
        bar_->SetView(view_, false);
        bar_->Show(true);
        bar_->AttachControlHandler();
        App().ProcessPending();
    }
    // The bar goes first; then the probe points a test added are removed from the main handler,
    // the result being discarded.
    ~CWebObjBarTest() override
    {
        bar_.reset();
        (void)mainHandler_.RemoveAllProbePoints();
    }

    // Checked here rather than in the constructor, so a missing view stops the test before its
    // body.
    void SetUp() override { ASSERT_NE(view_, nullptr); }

    // Advances the test clock, then pumps messages so the bar's timers fire for that time.
    void Tick(std::uint32_t milliseconds)
    {
        TestClock().Advance(milliseconds);
        App().ProcessPending();
    }
    // Rests the pointer on the collapsed bar until it expands.
    void HoverToExpand()
    {
        ASSERT_TRUE(fa::MovePointer(bar_->ClientToScreen({20, 20})));
        fa::SendMouse(*bar_, fa::MouseAction::Move, MouseButton::None, {20, 20});
        // kHoverTicksToExpand ticks of the hover interval expand the bar.
        for (int tick = 0; tick < PaletteBarState::kHoverTicksToExpand; ++tick)
            Tick(PaletteBarState::kHoverIntervalMs);
        ASSERT_FALSE(bar_->State().IsCollapsed());
    }
    void MovePointerAway()
    {
        const Rect window = bar_->WindowRect();
        // 300 pixels left of the bar's window, outside it.
        ASSERT_TRUE(fa::MovePointer({window.left - 300, window.top}));
    }
    void ClickKeepOpenBox()
    {
        // (20, 182) in client coordinates lies on the keep-open box, the row where the expanded
        // drawing shows white inside the box.
        fa::SendMouse(*bar_, fa::MouseAction::Press, MouseButton::Left, {20, 182});
        fa::SendMouse(*bar_, fa::MouseAction::Release, MouseButton::Left, {20, 182});
    }
    // nullopt when the value is missing or is not a DWORD.
    std::optional<std::uint32_t> KeepOpenSetting() const
    {
        const std::optional<SettingsValue> value = settings_.GetValue(kAdminKey, kKeepOpen);
        if (!value || value->AsDword() == nullptr)
            return std::nullopt;
        return *value->AsDword();
    }
    void StoreKeepOpen(std::uint32_t value)
    {
        // The settings calls return a falsy value on success, hence ASSERT_FALSE.
        ASSERT_FALSE(settings_.CreateKey(kAdminKey));
        ASSERT_FALSE(settings_.SetValue(kAdminKey, kKeepOpen, SettingsValue::Dword(value)));
    }
    // The centre of a cell in the bar's client coordinates, from the static layout.
    static Point CellCentre(int cell) { return CWebObjBar::kLayout.CellRect(cell).Centre(); }
    // A point of the view's client area in the bar's client coordinates.
    Point BarPointOverView(Point inView) const { return bar_->ScreenToClient(view_->ClientToScreen(inView)); }
    // Press on the cell, then move and release at the target with the left button held.
    void DragCellTo(int cell, Point barPoint)
    {
        ASSERT_TRUE(fa::SendMouse(*bar_, fa::MouseAction::Press, MouseButton::Left, CellCentre(cell)));
        fa::SendMouse(*bar_, fa::MouseAction::Move, MouseButton::Left, barPoint);
        fa::SendMouse(*bar_, fa::MouseAction::Release, MouseButton::Left, barPoint);
    }
    // The full sequence of a double-click: press, release, double-click, release.
    void DoubleClickCell(int cell)
    {
        const Point point = CellCentre(cell);
        fa::SendMouse(*bar_, fa::MouseAction::Press, MouseButton::Left, point);
        fa::SendMouse(*bar_, fa::MouseAction::Release, MouseButton::Left, point);
        fa::SendMouse(*bar_, fa::MouseAction::DoubleClick, MouseButton::Left, point);
        fa::SendMouse(*bar_, fa::MouseAction::Release, MouseButton::Left, point);
    }
    // The library's picture of a control kind.
    Bitmap LibraryPicture(int kind)
    {
        // GetHBitmap takes kind minus one and must return 0; the bitmap is copied before the
        // handle is released, because the pointer comes from the handle table.
        BitmapHandle handle;
        EXPECT_EQ(mainHandler_.GetHBitmap(kind - 1, handle), 0);
        const Bitmap* picture = App().BitmapHandles().Find(handle);
        Bitmap copy = picture != nullptr ? *picture : Bitmap();
        App().BitmapHandles().Release(handle);
        return copy;
    }

    // settings_, mainHandler_ and display_ precede bar_, so they outlive it; bar_ is declared last
    // and is also reset first in the destructor.
    SettingsStore settings_;
    CControlHandler mainHandler_;
    MainDisplay display_;
    MdiFrame frame_;
    PageView* view_ = nullptr;
    std::unique_ptr<CWebObjBar> bar_;
};

TEST_F(CWebObjBarTest, RestingOnTheBarExpandsItAndLeavingItCollapsesIt)
{
    // Keep-open is stored as 0 so that leaving the bar collapses it; a missing setting would be
    // created checked.
    StoreKeepOpen(0);
    EXPECT_EQ(bar_->ClientSize(), (Size{40, 40}));
    EXPECT_GT(bar_->KnownControlCount(), 0) << "the bar's own binding is loaded";
    ASSERT_TRUE(fa::MovePointer(bar_->ClientToScreen({20, 20})));
    fa::SendMouse(*bar_, fa::MouseAction::Move, MouseButton::None, {20, 20});
    // While collapsed and hovered the bar holds the capture; it lets go once expanded.
    EXPECT_TRUE(bar_->HasCapture());
    // Three hover ticks are not enough; the fourth expands it.
    for (int tick = 0; tick < 3; ++tick)
        Tick(PaletteBarState::kHoverIntervalMs);
    EXPECT_TRUE(bar_->State().IsCollapsed()) << "150 ms on the bar";
    Tick(PaletteBarState::kHoverIntervalMs);
    EXPECT_FALSE(bar_->State().IsCollapsed());
    EXPECT_FALSE(bar_->HasCapture());
    EXPECT_EQ(bar_->ClientSize(), bar_->Layout().expandedSize);
    EXPECT_FALSE(bar_->State().KeepOpen());

    MovePointerAway();
    // Away from the bar, three collapse ticks still leave it expanded.
    for (int tick = 0; tick < 3; ++tick)
        Tick(PaletteBarState::kCollapseIntervalMs);
    EXPECT_FALSE(bar_->State().IsCollapsed());
    Tick(PaletteBarState::kCollapseIntervalMs);
    EXPECT_TRUE(bar_->State().IsCollapsed()) << "four ticks away after a hover";
    EXPECT_EQ(bar_->ClientSize(), (Size{40, 40}));
}

TEST_F(CWebObjBarTest, KeepOpenBoxFollowsTheSettingWhichIsCreatedCheckedAndRemembered)
{
    // No value is stored before the bar first expands.
    ASSERT_EQ(KeepOpenSetting(), std::nullopt);
    HoverToExpand();
    EXPECT_EQ(KeepOpenSetting(), 1u) << "created when missing";
    EXPECT_TRUE(bar_->State().KeepOpen());
    MovePointerAway();
    // Twelve collapse ticks away leave a kept-open bar expanded.
    for (int tick = 0; tick < 12; ++tick)
        Tick(PaletteBarState::kCollapseIntervalMs);
    EXPECT_FALSE(bar_->State().IsCollapsed()) << "kept open";

    // Unchecking the box writes 0 at once.
    ClickKeepOpenBox();
    EXPECT_FALSE(bar_->State().KeepOpen());
    EXPECT_EQ(KeepOpenSetting(), 0u);
    Tick(PaletteBarState::kCollapseIntervalMs);
    EXPECT_TRUE(bar_->State().IsCollapsed()) << "the counter already passed seven";

    HoverToExpand();
    EXPECT_FALSE(bar_->State().KeepOpen()) << "read back unchecked";
    ClickKeepOpenBox();
    EXPECT_EQ(KeepOpenSetting(), 1u);
    bar_->AttachControlHandler();
    EXPECT_TRUE(bar_->State().IsCollapsed()) << "attaching collapses even a bar kept open";
    HoverToExpand();
    EXPECT_TRUE(bar_->State().KeepOpen()) << "read back checked";
}

TEST_F(CWebObjBarTest, CellsShowTheLibrarysPicturesAndTheLastThreeAreDisabled)
{
    // The bar's own strip holds 26 pictures of 32 by 32 in one row.
    const Bitmap& strip = App().Bitmaps().Get(res::kBitmapWebBarCells);
    ASSERT_EQ(strip.Extent(), (Size{26 * 32, 32}));
    EXPECT_EQ(bar_->Picture(0).PngBytes(), strip.Copy({0, 0, 32, 32}).PngBytes()) << "drawn until expanded";

    // Expanding fetches library pictures through bitmap handles; the count before and after must
    // match.
    const std::size_t handlesBefore = App().BitmapHandles().Count();
    StoreKeepOpen(0);
    HoverToExpand();
    EXPECT_EQ(App().BitmapHandles().Count(), handlesBefore) << "every handle taken is released";
    struct Case {
        int cell;
        int kind;
        const char* tip;
    };
    // Each sampled cell must show the library picture of its kind and carry its tip.
    const Case cases[] = {
        {0, 3, "Thermometer"},
        {4, 33, "Vertical Linear Gauge"},
        {7, 1, "Angular Gauge"},
        {14, 25, "Image"},
        {21, 29, "Scrolling Chart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        // An enabled cell's picture index is the cell itself.
        EXPECT_EQ(CWebObjBar::CellPictureIndex(c.cell), c.cell);
        EXPECT_EQ(bar_->Picture(c.cell).PngBytes(), LibraryPicture(c.kind).PngBytes());
        EXPECT_EQ(fa::ToolTipAt(*bar_, CellCentre(c.cell)), c.tip);
    }
    EXPECT_EQ(bar_->Picture(CWebObjBar::kExpandButtonPicture).PngBytes(), LibraryPicture(0).PngBytes())
        << "the library's own picture";

    const Bitmap drawn = bar_->RenderToBitmap();
    // Cells from 22 up to kCellCount are disabled. Each shows the disabled picture with no tip and
    // only grey pixels, and a press, a release over the view or a double-click starts no drag,
    // takes no capture and places nothing.
    for (int cell = 22; cell < CWebObjBar::kCellCount; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(CWebObjBar::CellPictureIndex(cell), CWebObjBar::kDisabledPicture);
        EXPECT_EQ(fa::ToolTipAt(*bar_, CellCentre(cell)), "");
        const Bitmap shown = drawn.Copy(CWebObjBar::kLayout.CellRect(cell));
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                const RgbColour c = shown.PixelAt(x, y);
                ASSERT_TRUE(c.red == c.green && c.green == c.blue) << "greyed at " << x << "," << y;
            }
        }
        fa::SendMouse(*bar_, fa::MouseAction::Press, MouseButton::Left, CellCentre(cell));
        EXPECT_FALSE(bar_->IsDragging());
        EXPECT_FALSE(bar_->HasCapture());
        fa::SendMouse(*bar_, fa::MouseAction::Release, MouseButton::Left, BarPointOverView({400, 300}));
        DoubleClickCell(cell);
    }
    App().ProcessPending();
    EXPECT_TRUE(view_->placings.empty());
    EXPECT_EQ(drawn.PngBytes(), bar_->RenderToBitmap().PngBytes()) << "cells 22 to 24 changed nothing";
}

TEST_F(CWebObjBarTest, CellDroppedOnTheViewPostsTheCellAndTheViewPoint)
{
    HoverToExpand();
    const Point inView{400, 300};
    ASSERT_FALSE(bar_->WindowRect().Contains(view_->ClientToScreen(inView))) << "the bar covers the spot";

    ASSERT_TRUE(fa::SendMouse(*bar_, fa::MouseAction::Press, MouseButton::Left, CellCentre(17)));
    EXPECT_TRUE(bar_->IsDragging());
    EXPECT_TRUE(bar_->HasCapture());
    // Pressing on an enabled cell starts the drag at once, with capture and the palette-drag
    // cursor.
    EXPECT_EQ(bar_->CurrentCursor(), App().Cursors().Get(res::kCursorPaletteDrag));
    fa::SendMouse(*bar_, fa::MouseAction::Move, MouseButton::Left, BarPointOverView(inView));
    fa::SendMouse(*bar_, fa::MouseAction::Release, MouseButton::Left, BarPointOverView(inView));
    EXPECT_FALSE(bar_->IsDragging());
    EXPECT_FALSE(bar_->HasCapture());
    // After the drop the bar's cursor is back to an empty Cursor.
    EXPECT_EQ(bar_->CurrentCursor(), Cursor());
    EXPECT_TRUE(view_->placings.empty()) << "posted, not sent";
    App().ProcessPending();
    ASSERT_EQ(view_->placings.size(), 1u);
    EXPECT_EQ(view_->placings[0].id, kPlaceControlMessage);
    EXPECT_EQ(view_->placings[0].wParam, 17u);
    // lParam packs the drop point in the view's client coordinates; UnpackPagePoint gives back
    // 400, 300.
    EXPECT_EQ(UnpackPagePoint(view_->placings[0].lParam), inView);
}

TEST_F(CWebObjBarTest, ReleaseAnywhereButOverTheViewPlacesNothing)
{
    HoverToExpand();
    struct Case {
        const char* where;
        Point barPoint;
        bool withoutView;
    };
    // The no-view case comes last because SetView(nullptr) is not undone within this test.
    const Case cases[] = {
        {"beyond the main frame", {-600, -400}, false},
        {"on the bar itself", CellCentre(12), false},
        {"over the view with no view set", BarPointOverView({400, 300}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        if (c.withoutView)
            bar_->SetView(nullptr, false);
        // Cell 3 is enabled, so each drag really starts before its release is judged.
        DragCellTo(3, c.barPoint);
        App().ProcessPending();
        EXPECT_FALSE(bar_->IsDragging());
        EXPECT_FALSE(bar_->HasCapture());
        EXPECT_EQ(bar_->CurrentCursor(), Cursor());
        EXPECT_TRUE(view_->placings.empty());
    }
    // None of these releases shows a box.
    EXPECT_TRUE(Prompts().messageBoxes.empty());
}

TEST_F(CWebObjBarTest, DoubleClickPostsTheCell)
{
    HoverToExpand();
    DoubleClickCell(9);
    EXPECT_FALSE(bar_->IsDragging());
    EXPECT_FALSE(bar_->HasCapture());
    App().ProcessPending();
    ASSERT_EQ(view_->placings.size(), 1u) << "the clicks before the double-click place nothing";
    EXPECT_EQ(view_->placings[0].id, kPlaceControlAtCellMessage);
    // A double-click sends wParam 0 and the cell in lParam, with no point.
    EXPECT_EQ(view_->placings[0].wParam, 0u);
    EXPECT_EQ(view_->placings[0].lParam, 9);
}

TEST_F(CWebObjBarTest, TrendingPageTakesNothingBeforeTheDataTagsAreScanned)
{
    HoverToExpand();
    const Point inView{400, 300};
    struct Case {
        const char* page;
        bool trending;
        int probePoints;
        bool placed;
    };
    // A trending page refuses cells until the main handler has a probe point; a web page takes
    // them with none.
    const Case cases[] = {
        {"trending page before a scan", true, 0, false},
        {"web page before a scan", false, 0, true},
        {"trending page after a scan", true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        view_->placings.clear();
        Prompts().messageBoxes.clear();
        (void)mainHandler_.RemoveAllProbePoints();
        for (int point = 0; point < c.probePoints; ++point)
            ASSERT_EQ(mainHandler_.AddProbePoint(1 + point, "Level", "m", 2, 0), 0);
        ASSERT_EQ(bar_->MainProbePointCount(), c.probePoints);
        bar_->SetView(view_, c.trending);

        // The same cell is tried by drag and by double-click; when placed, these give one message
        // each, in that order.
        DragCellTo(5, BarPointOverView(inView));
        DoubleClickCell(5);
        EXPECT_FALSE(bar_->IsDragging());
        EXPECT_FALSE(bar_->HasCapture());
        EXPECT_EQ(bar_->CurrentCursor(), Cursor());
        App().ProcessPending();
        if (c.placed) {
            EXPECT_TRUE(Prompts().messageBoxes.empty());
            ASSERT_EQ(view_->placings.size(), 2u);
            EXPECT_EQ(view_->placings[0].id, kPlaceControlMessage);
            EXPECT_EQ(view_->placings[1].id, kPlaceControlAtCellMessage);
        } else {
            EXPECT_TRUE(view_->placings.empty());
            // When refused, two boxes are shown: the Data Tags one first, then the Probe Points
            // one.
            ASSERT_EQ(Prompts().messageBoxes.size(), 2u);
            EXPECT_EQ(Prompts().messageBoxes[0].caption, "Scan for Data Tags!");
            EXPECT_EQ(Prompts().messageBoxes[0].text, kDataTagsText);
            EXPECT_EQ(Prompts().messageBoxes[1].caption, "Scan for Probe Points!");
            EXPECT_EQ(Prompts().messageBoxes[1].text, kProbePointsText);
        }
    }
    bar_->SetView(view_, true);
    // MainProbePointCount goes through display_.handler; with it null the count is 0, though the
    // last case left one probe point.
    display_.handler = nullptr;
    EXPECT_EQ(bar_->MainProbePointCount(), 0) << "without the main frame's binding";
}

TEST_F(CWebObjBarTest, DrawsTheTabCollapsedAndTheCellsWithTheBoxExpanded)
{
    const Bitmap collapsed = bar_->RenderToBitmap();
    ASSERT_EQ(collapsed.Extent(), (Size{40, 40}));
    // Collapsed, the bar draws exactly its tab bitmap.
    EXPECT_EQ(collapsed.PngBytes(), App().Bitmaps().Get(res::kBitmapWebBarTab).PngBytes());
    std::string error;
    // Saved for inspection; a failed save reports its error.
    EXPECT_TRUE(collapsed.SavePng(test::OutputFile("web-object-bar-collapsed.png"), &error)) << error;

    HoverToExpand();
    const Bitmap expanded = bar_->RenderToBitmap();
    ASSERT_EQ(expanded.Extent(), bar_->Layout().expandedSize);
    EXPECT_TRUE(expanded.SavePng(test::OutputFile("web-object-bar-expanded.png"), &error)) << error;
    // Expanded, each cell's rectangle shows that cell's picture unchanged.
    EXPECT_EQ(expanded.Copy(CWebObjBar::kLayout.CellRect(7)).PngBytes(), bar_->Picture(7).PngBytes());
    EXPECT_EQ(expanded.PixelAt(11, 182), (RgbColour{255, 255, 255})) << "inside the box";
    EXPECT_EQ(expanded.PixelAt(165, 100), (RgbColour{240, 240, 240})) << "beside the cells";
}

// Expanded, the bar is wide enough for its title in a title bar's bold font
// beside the title bar's icon and buttons, and for its check box; a short
// title leaves it at the palette's own size.
TEST_F(CWebObjBarTest, TheExpandedBarIsWideEnoughForItsTitle)
{
    EXPECT_EQ(bar_->Title(), CWebObjBar::kTitle);
    // TitleWidth measures the title text in the title bar's bold font.
    const int title = CWebObjBar::TitleWidth();
    EXPECT_GT(title, 100) << "the title is measured";
    HoverToExpand();
    const Size expanded = bar_->ClientSize();
    EXPECT_GE(expanded.width, title + CWebObjBar::kTitleBarFurnitureWidth);
    EXPECT_EQ(expanded.height, CWebObjBar::kLayout.expandedSize.height);
    EXPECT_LE(CWebObjBar::kLayout.keepOpenBox.right, expanded.width);
    EXPECT_EQ(CWebObjBar::ExpandedSizeFor(40), CWebObjBar::kLayout.expandedSize);
}

}  // namespace
}  // namespace c_web_obj_bar_test
}  // namespace corvane
