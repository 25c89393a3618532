/*
 * Runs the floating icon palette: it picks a picture for each cell, paints either the collapsed
 * picture or the full grid, and turns presses on a cell into drops on the target view. Hover and
 * timer events go to PaletteBarState, which answers with a PaletteBarActions set that Apply
 * carries out as timer, capture, size and tooltip changes. A drag lasts from OnMouseDown, which
 * records dragCell_ and takes the mouse, to the release, which calls Drop. boxPressed_ carries a
 * press on the keep-open box until its release.
 */
#include "netmodel/CIconBar.h"

#include "netmodel/CCorvaneIcon.h"
#include "netmodel/EditorEnvironment.h"
#include "netmodel/PaletteBarDrawing.h"
#include "netmodel/PaletteIconMakers.h"
#include "netmodel/PaletteMessages.h"
#include "platform/Application.h"
#include "platform/BitmapCatalog.h"
#include "platform/CursorCatalog.h"
#include "platform/DeviceContext.h"
#include "res/ResourceIds.h"

#include <memory>

namespace corvane {

namespace {

// The cells whose pictures follow the connected logger's network features.
constexpr int kEmailCell = 11;
constexpr int kFtpCell = 12;
constexpr int kMqttCell = 45;
constexpr int kWebCell = 48;
// The low three bits of the capability byte: the logger's network features.
constexpr std::uint8_t kNetworkFeatureBits = 0x07;

}  // namespace

CIconBar::CIconBar(MdiFrame& owner, EditorEnvironment& environment)
    : ToolWindow(owner, kTitle), environment_(environment), state_(kIconPaletteLayout)
{
    SetBackgroundColour(kPaletteBarColour);
    // The size comes from the state's starting layout; LoadModelImages then fills the pictures and
    // asks for a repaint.
    SetClientSize(state_.CurrentSize());
    LoadModelImages();
}

CIconBar::~CIconBar() = default;

void CIconBar::TogglePalette() { Apply(state_.Toggle()); }

void CIconBar::LoadModelImages()
{
    // Each cell's default picture is kPaletteFirstBitmap plus its index, so cell 12 gets
    // kPaletteFirstBitmap + 12.
    for (int cell = 0; cell < kPaletteCellCount; ++cell)
        pictures_[static_cast<std::size_t>(cell)] = kPaletteFirstBitmap + cell;
    // The four network cells change only while a logger is connected: a byte of 0x08 masks to 0
    // and picks the unavailable pictures, while 0x09 masks to 1 and keeps the defaults, as does
    // having no connection.
    if (environment_.IsConnected() && (environment_.LoggerCapabilityByte() & kNetworkFeatureBits) == 0) {
        pictures_[kEmailCell] = res::kBitmapPaletteEmailUnavailable;
        pictures_[kFtpCell] = res::kBitmapPaletteFtpUnavailable;
        pictures_[kMqttCell] = res::kBitmapPaletteMqttUnavailable;
        pictures_[kWebCell] = res::kBitmapPaletteWebUnavailable;
    }
    Invalidate();
}

// A cell counts as enabled only if the environment's makers have it, and this decides both greying
// and whether the cell can be dragged.
bool CIconBar::IsCellEnabled(int cell) const { return environment_.PaletteMakers().Has(cell); }

int CIconBar::CellPicture(int cell) const
{
    // An index outside the grid gives 0 rather than reading past pictures_.
    return cell >= 0 && cell < kPaletteCellCount ? pictures_[static_cast<std::size_t>(cell)] : 0;
}

void CIconBar::Apply(const PaletteBarActions& actions)
{
    // Stops and releases run before captures and starts, so an action set that both stops and
    // starts a timer leaves it freshly restarted.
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
    // When the palette expands, the tooltips are rebuilt with one per cell at its layout
    // rectangle.
    if (actions.expanded) {
        SetClientSize(state_.CurrentSize());
        ClearToolTips();
        for (int cell = 0; cell < kPaletteCellCount; ++cell)
            AddToolTip(cell, kIconPaletteLayout.CellRect(cell));
        Invalidate();
    }
    if (actions.collapsed) {
        ClearToolTips();
        // Collapsing drops a pending keep-open press, so a later release cannot toggle the box.
        boxPressed_ = false;
        SetClientSize(state_.CurrentSize());
        Invalidate();
    }
}

// This reads the cursor in screen coordinates, so timer ticks can tell whether the pointer is
// inside without a mouse event.
bool CIconBar::PointerInside() const { return WindowRect().Contains(CursorScreenPosition()); }

void CIconBar::OnPaint(DeviceContext& dc)
{
    // When collapsed, only the collapsed bitmap is copied at its own size to the top-left corner.
    if (state_.IsCollapsed()) {
        const Bitmap& picture = App().Bitmaps().Get(res::kBitmapPaletteCollapsed);
        dc.CopyBitmap({0, 0}, picture, {0, 0, picture.Width(), picture.Height()});
        return;
    }
    DrawCells(dc);
    DrawKeepOpenBox(dc, kIconPaletteLayout.keepOpenBox, state_.KeepOpen());
}

void CIconBar::DrawCells(DeviceContext& dc)
{
    BitmapCatalog& bitmaps = App().Bitmaps();
    const Size cellSize{kPaletteCellPixels, kPaletteCellPixels};
    for (int cell = 0; cell < kPaletteCellCount; ++cell) {
        const Rect place = kIconPaletteLayout.CellRect(cell);
        // Pictures are fetched at cell size, and disabled cells are drawn from a greyed copy of
        // the same picture.
        const Bitmap& picture = bitmaps.Get(CellPicture(cell), cellSize);
        const Rect source{0, 0, picture.Width(), picture.Height()};
        if (IsCellEnabled(cell))
            dc.StretchBitmap(place, picture, source);
        else
            dc.StretchBitmap(place, GreyedPaletteCell(picture), source);
    }
}

void CIconBar::OnMouseDown(const MouseEvent& event)
{
    // Presses are ignored unless they come from the left button while the palette is expanded and
    // no drag is running.
    if (event.button != MouseButton::Left || state_.IsCollapsed() || IsDragging())
        return;
    if (kIconPaletteLayout.keepOpenBox.Contains(event.point)) {
        boxPressed_ = true;
        return;
    }
    const int cell = kIconPaletteLayout.CellAt(event.point);
    // A negative index means the point is not on any cell.
    if (cell < 0 || !IsCellEnabled(cell))
        return;
    dragCell_ = cell;
    SetCursor(App().Cursors().Get(res::kCursorPaletteDrag));
    // Capturing the mouse makes sure the release comes back here even when it happens over the
    // view.
    SetCapture();
}

void CIconBar::OnMouseUp(const MouseEvent& event)
{
    if (event.button != MouseButton::Left)
        return;
    if (boxPressed_) {
        boxPressed_ = false;
        // The box toggles only if the release is still over it and the palette is still expanded;
        // releasing anywhere else cancels the press.
        if (kIconPaletteLayout.keepOpenBox.Contains(event.point) && !state_.IsCollapsed()) {
            state_.SetKeepOpen(!state_.KeepOpen());
            InvalidateRect(kIconPaletteLayout.keepOpenBox);
        }
        return;
    }
    if (IsDragging())
        Drop(event.point);
}

void CIconBar::Drop(Point client)
{
    // The drag ends, and the capture and cursor are restored, before any early return, so every
    // release ends the drag.
    const int cell = dragCell_;
    dragCell_ = -1;
    ReleaseCapture();
    SetCursor(Cursor());
    // With no target, or a hidden one, the drop is discarded.
    if (target_ == nullptr || !target_->IsVisible())
        return;
    const Point screen = ClientToScreen(client);
    // The palette floats above the view: a release over the palette is not over the view.
    if (WindowRect().Contains(screen))
        return;
    // The point is turned into the view's client coordinates, and a drop outside its client area
    // is discarded.
    const Point inView = target_->ScreenToClient(screen);
    if (!target_->ClientRect().Contains(inView))
        return;
    // The cell index goes in the first parameter, and the payload carries the point in view
    // coordinates.
    target_->PostMessage(
        kPaletteDropMessage, static_cast<std::uintptr_t>(cell), 0, std::make_unique<PaletteDropPayload>(inView));
}

void CIconBar::OnMouseMove(const MouseEvent&)
{
    // A drag holds the mouse itself; hovering must not take it away.
    if (!IsDragging())
        Apply(state_.OnMouseMove());
}

void CIconBar::OnTimer(std::uint32_t id)
{
    // Both ticks are told whether the pointer is inside; any other timer ID is passed on to
    // ToolWindow.
    if (id == PaletteBarState::kHoverTimer)
        Apply(state_.OnHoverTick(PointerInside()));
    else if (id == PaletteBarState::kCollapseTimer)
        Apply(state_.OnCollapseTick(PointerInside()));
    else
        ToolWindow::OnTimer(id);
}

std::string CIconBar::OnToolTipText(int toolId)
{
    // A collapsed palette shows no tooltip text, and an ID with no cell gets an empty string.
    if (state_.IsCollapsed())
        return {};
    const PaletteCell* cell = PaletteCellAt(toolId);
    return cell != nullptr ? std::string(cell->tip) : std::string();
}

}  // namespace corvane
