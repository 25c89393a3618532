/*
 * Runs the display-object palette as a tool window whose expanding and collapsing are decided by
 * PaletteBarState. Every mouse move and timer tick goes to state_, and Apply carries out the
 * actions it returns: timers, capture, size, tooltips and repainting. The cell pictures are first
 * cut from a bitmap strip when first needed, and are then replaced once from the bar's own
 * control-library binding when the library has loaded and the bar expands. A left press on a
 * usable cell starts a drag with the mouse captured, and releasing it over the view posts a
 * placement. A press and release both inside the keep-open box toggles it and stores it in the
 * settings.
 */
#include "pages/CWebObjBar.h"

#include "pages/PagePalette.h"

#include "display/DisplayServices.h"
#include "netmodel/PaletteBarDrawing.h"
#include "pages/PageViewMessages.h"
#include "platform/Application.h"
#include "platform/BitmapCatalog.h"
#include "platform/BitmapTable.h"
#include "platform/CursorCatalog.h"
#include "platform/DeviceContext.h"
#include "platform/PromptSink.h"
#include "platform/Screen.h"
#include "res/ResourceIds.h"
#include "shell/CRegistry.h"

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

// The library's own picture, asked for as kind 0.
constexpr int kLibraryDefaultKind = 0;

// The settings key holding the keep-open choice; opened with kCreate, so reading it can make it.
constexpr std::string_view kAdminKey = "Software\\Tarnwick\\Corvane\\Admin";
constexpr std::string_view kKeepOpenSetting = "RttPaletteKeepOpen";

// Shown when a drop is refused on a trending page; the double-click uses the probe-points text.
constexpr std::string_view kScanForDataTagsText
    = "Before dragging Dashboard Display Objects from the palette, click on the 'Scan Logger Program' or the 'Scan "
      "Open Program' button (Button Bar Menu)  to query available Data Tags for use with the Dashboard Display "
      "Objects. ";
constexpr std::string_view kScanForDataTagsCaption = "Scan for Data Tags!";
constexpr std::string_view kScanForProbePointsText
    = "Before dragging Dashboard Display Objects from the palette, click on the \n 'Scan Logger Program' or the "
      "'Scan Open Program' button (Button Bar Menu)  \nto query available Probe Points for use with the Dashboard "
      "Display Objects. ";
constexpr std::string_view kScanForProbePointsCaption = "Scan for Probe Points!";

}  // namespace

// layout_ is declared before state_, so state_ is built from the layout already widened for the
// title.
CWebObjBar::CWebObjBar(MdiFrame& owner, SettingsStore& settings, DisplayServices& display, std::string controlLibrary)
    : ToolWindow(owner, kTitle), settings_(settings), display_(display), controlLibrary_(std::move(controlLibrary)),
      layout_(TitledLayout())
{
    SetBackgroundColour(kPaletteBarColour);
    SetClientSize(state_.CurrentSize());
}

int CWebObjBar::TitleWidth()
{
    // A memory context needs a bitmap to draw on; one pixel is enough for measuring text. Weight
    // 700 is bold.
    Bitmap scratch(1, 1);
    MemoryContext dc(scratch);
    FontSpec bold;
    bold.weight = 700;
    dc.SelectFont(bold);
    return dc.TextExtent(kTitle).width;
}

Size CWebObjBar::ExpandedSizeFor(int titleWidth)
{
    // For example a title 100 wide needs 100 + 112 = 212, more than 170, giving {212, 204}; a
    // title 50 wide needs 162, so the width stays 170.
    return {std::max(kLayout.expandedSize.width, titleWidth + kTitleBarFurnitureWidth), kLayout.expandedSize.height};
}

PaletteLayout CWebObjBar::TitledLayout()
{
    PaletteLayout layout = kLayout;
    layout.expandedSize = ExpandedSizeFor(TitleWidth());
    return layout;
}

void CWebObjBar::EnsureDrawnPictures() const
{
    // The flag is set first; the members are mutable so that the const Picture can fill them.
    if (drawnPictures_)
        return;
    drawnPictures_ = true;
    const Bitmap& cells = App().Bitmaps().Get(res::kBitmapWebBarCells);
    const int side = kLayout.cellPixels;
    // Entries 0 to 25 come from the strip, entry i from x = i * 32 to (i + 1) * 32: entry 3 is
    // {96, 0, 128, 32}. Entry 25 is the picture of cells without an object.
    for (int entry = 0; entry < kExpandButtonPicture; ++entry)
        pictures_[static_cast<std::size_t>(entry)] = cells.Copy({entry * side, 0, (entry + 1) * side, side});
    pictures_[kExpandButtonPicture] = App().Bitmaps().Get(res::kBitmapWebBarTab);
}

const Bitmap& CWebObjBar::Picture(int entry) const
{
    EnsureDrawnPictures();
    // at throws for an entry outside 0 to 26.
    return pictures_.at(static_cast<std::size_t>(entry));
}

CWebObjBar::~CWebObjBar()
{
    // The library outlives the bar: it must not keep the bar's window.
    if (handler_ != nullptr && handler_->IsConnected())
        (void)handler_->DetachWindow(Handle());
}

void CWebObjBar::AttachControlHandler()
{
    // A program without display controls names no library: the drawn cells stay.
    if (handler_ == nullptr && !controlLibrary_.empty()) {
        // The handler is made only once; knownControls_ is read only when loading returns 0.
        handler_ = std::make_unique<CControlHandler>(controlLibrary_);
        if (handler_->LoadControlLibrary(Handle()) == 0)
            knownControls_ = handler_->GetMaxKnownControls();
    }
    // Collapsed whatever the box says.
    state_.SetKeepOpen(false);
    Apply(state_.Collapse());
}

void CWebObjBar::SetView(CanvasWindow* view, bool trendingView)
{
    view_ = view;
    trendingView_ = trendingView;
}

int CWebObjBar::MainProbePointCount() const
{
    // The main frame's binding, not the bar's own handler_, holds the probe points.
    const CControlHandler* handler = display_.ControlHandler();
    return handler != nullptr ? handler->GetProbePointCount() : 0;
}

void CWebObjBar::Apply(const PaletteBarActions& actions)
{
    // Stops come before starts, so an action set carrying both leaves the timer or capture on.
    if (actions.stopHoverTimer)
        KillTimer(PaletteBarState::kHoverTimer);
    if (actions.releaseCapture)
        ReleaseCapture();
    if (actions.stopCollapseTimer)
        KillTimer(PaletteBarState::kCollapseTimer);
    if (actions.capture)
        SetCapture();
    if (actions.startHoverTimer)
        SetTimer(PaletteBarState::kHoverTimer, PaletteBarState::kHoverIntervalMs);
    if (actions.startCollapseTimer)
        SetTimer(PaletteBarState::kCollapseTimer, PaletteBarState::kCollapseIntervalMs);
    if (actions.expanded) {
        LoadLibraryPictures();
        SetClientSize(state_.CurrentSize());
        // The keep-open box is read from the settings on each expansion.
        state_.SetKeepOpen(ReadKeepOpen());
        ClearToolTips();
        // One tooltip per cell, ids 830 to 854, all 25 cells including unusable ones;
        // OnToolTipText gives the unusable ones no text.
        for (int cell = 0; cell < kCellCount; ++cell)
            AddToolTip(kFirstCellId + cell, kLayout.CellRect(cell));
        Invalidate();
    }
    if (actions.collapsed) {
        ClearToolTips();
        // A box press pending when the bar collapses is dropped.
        boxPressed_ = false;
        SetClientSize(state_.CurrentSize());
        Invalidate();
    }
}

void CWebObjBar::LoadLibraryPictures()
{
    // Once, and only from a loaded library: until then the drawn cells stay.
    if (libraryPicturesLoaded_ || handler_ == nullptr || handler_->GetLoadStatus() != CControlHandler::kLoaded)
        return;
    // Marked first, so a library picture that cannot be had is not asked for again. The drawn
    // cells are made before the library's pictures go in, or a later first Picture call would
    // overwrite them.
    libraryPicturesLoaded_ = true;
    EnsureDrawnPictures();
    BitmapTable& handles = App().BitmapHandles();
    const auto take = [&](int kind, int entry) {
        BitmapHandle handle;
        // A failed or empty handle leaves the drawn picture; a handle that was obtained is always
        // released after its bitmap is copied.
        if (handler_->GetHBitmap(kind - 1, handle) != 0 || !handle)
            return;
        if (const Bitmap* picture = handles.Find(handle))
            pictures_[static_cast<std::size_t>(entry)] = *picture;
        handles.Release(handle);
    };
    for (int cell = 0; cell <= kLastUsableCell; ++cell)
        take(kPaletteKinds[static_cast<std::size_t>(cell)], cell);
    take(kLibraryDefaultKind, kExpandButtonPicture);
}

bool CWebObjBar::ReadKeepOpen()
{
    CRegistry admin(settings_, CRegistry::kCreate);
    // Without the key the box counts as checked.
    if (!admin.Open(kAdminKey))
        return true;
    CRegEntry& entry = admin[kKeepOpenSetting];
    if (!entry.Exists()) {
        (void)entry.SetDword(1);
        return true;
    }
    return entry.GetDword() != 0;
}

void CWebObjBar::WriteKeepOpen(bool keepOpen)
{
    CRegistry admin(settings_, CRegistry::kCreate);
    if (admin.Open(kAdminKey))
        (void)admin[kKeepOpenSetting].SetDword(keepOpen ? 1 : 0);
}

// Both rectangles are in screen coordinates, so the tick's answer does not depend on the client
// area.
bool CWebObjBar::PointerInside() const { return WindowRect().Contains(CursorScreenPosition()); }

void CWebObjBar::OnPaint(DeviceContext& dc)
{
    if (state_.IsCollapsed()) {
        const Bitmap& tab = App().Bitmaps().Get(res::kBitmapWebBarTab);
        // Collapsed, only the tab bitmap is drawn, at its own size.
        dc.CopyBitmap({0, 0}, tab, {0, 0, tab.Width(), tab.Height()});
        return;
    }
    DrawCells(dc);
    DrawKeepOpenBox(dc, kLayout.keepOpenBox, state_.KeepOpen());
}

void CWebObjBar::DrawCells(DeviceContext& dc)
{
    for (int cell = 0; cell < kCellCount; ++cell) {
        const Bitmap& picture = Picture(CellPictureIndex(cell));
        const Rect source{0, 0, picture.Width(), picture.Height()};
        const Rect place = kLayout.CellRect(cell);
        // Cells 22 to 24 show entry 25, greyed.
        if (IsCellUsable(cell))
            dc.StretchBitmap(place, picture, source);
        else
            dc.StretchBitmap(place, GreyedPaletteCell(picture), source);
    }
}

void CWebObjBar::OnMouseDown(const MouseEvent& event)
{
    // A second press during a drag is ignored.
    if (event.button != MouseButton::Left || state_.IsCollapsed() || IsDragging())
        return;
    if (kLayout.keepOpenBox.Contains(event.point)) {
        // The box only toggles on release (OnMouseUp).
        boxPressed_ = true;
        return;
    }
    const int cell = kLayout.CellAt(event.point);
    if (!IsCellUsable(cell))
        return;
    dragCell_ = cell;
    // The capture keeps mouse-up coming to the bar when released over another window.
    SetCursor(App().Cursors().Get(res::kCursorPaletteDrag));
    SetCapture();
}

void CWebObjBar::OnMouseUp(const MouseEvent& event)
{
    if (event.button != MouseButton::Left)
        return;
    if (boxPressed_) {
        boxPressed_ = false;
        // A press on the box released outside it, or after collapsing, changes nothing.
        if (kLayout.keepOpenBox.Contains(event.point) && !state_.IsCollapsed()) {
            state_.SetKeepOpen(!state_.KeepOpen());
            WriteKeepOpen(state_.KeepOpen());
            InvalidateRect(kLayout.keepOpenBox);
        }
        return;
    }
    if (IsDragging())
        Drop(event.point);
}

void CWebObjBar::EndDrag()
{
    dragCell_ = -1;
    ReleaseCapture();
    SetCursor(Cursor());
}

void CWebObjBar::Drop(Point client)
{
    // Read before EndDrag sets dragCell_ back to -1.
    const int cell = dragCell_;
    const Point screen = ClientToScreen(client);
    const WindowHandle under = WindowFromScreenPoint(screen);
    EndDrag();
    // Only a drop onto the view's own window places anything; any other window under the pointer
    // refuses it.
    if (view_ == nullptr || !under || under != view_->Handle())
        return;
    const Point inView = view_->ScreenToClient(screen);
    if (RefuseBeforeScan(kScanForDataTagsText, kScanForDataTagsCaption))
        return;
    // The cell goes in the first parameter and the view's client point, packed, in the second.
    view_->PostMessage(kPlaceControlMessage, static_cast<std::uintptr_t>(cell), PackPagePoint(inView));
}

void CWebObjBar::OnDoubleClick(const MouseEvent& event)
{
    if (event.button != MouseButton::Left || state_.IsCollapsed())
        return;
    // A double-click may come while the first click's drag is still held.
    if (IsDragging())
        EndDrag();
    const int cell = kLayout.CellAt(event.point);
    if (!IsCellUsable(cell) || view_ == nullptr)
        return;
    if (RefuseBeforeScan(kScanForProbePointsText, kScanForProbePointsCaption))
        return;
    // Here the cell goes in the second parameter.
    view_->PostMessage(kPlaceControlAtCellMessage, 0, cell);
}

bool CWebObjBar::RefuseBeforeScan(std::string_view text, std::string_view caption)
{
    // Only a trending view with no probe points is refused; any other view places at once.
    if (!trendingView_ || MainProbePointCount() != 0)
        return false;
    MessageBoxRequest box;
    box.owner = Handle();
    box.text = text;
    box.caption = caption;
    App().Prompts().ShowMessageBox(box);
    return true;
}

void CWebObjBar::OnMouseMove(const MouseEvent&)
{
    // A drag holds the mouse itself; hovering must not take it away.
    if (!IsDragging())
        Apply(state_.OnMouseMove());
}

void CWebObjBar::OnTimer(std::uint32_t id)
{
    // Both ticks tell the state whether the pointer is over the bar; other timer ids go to the
    // base class.
    if (id == PaletteBarState::kHoverTimer)
        Apply(state_.OnHoverTick(PointerInside()));
    else if (id == PaletteBarState::kCollapseTimer)
        Apply(state_.OnCollapseTick(PointerInside()));
    else
        ToolWindow::OnTimer(id);
}

std::string CWebObjBar::OnToolTipText(int toolId)
{
    // For example tool 835 is cell 5; a collapsed bar or an unusable cell shows no tooltip.
    const int cell = toolId - kFirstCellId;
    if (state_.IsCollapsed() || !IsCellUsable(cell))
        return {};
    return std::string(PaletteTooltip(cell));
}

}  // namespace corvane
