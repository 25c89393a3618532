#pragma once

#include "display/CControlHandler.h"
#include "netmodel/PaletteBarState.h"
#include "netmodel/PaletteLayout.h"
#include "platform/Bitmap.h"
#include "platform/ToolWindow.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

class DisplayServices;
class MdiFrame;
class SettingsStore;

// The palette of display objects that floats over the page designers'
// windows: collapsed it shows a 40 x 40 tab; resting the pointer on it
// expands it to a 5 x 5 grid of 32-pixel cells, one per kind of display
// control, and the "&Keep Palette Open" box, and it collapses again a
// while after the pointer left unless the box is checked
// (PaletteBarState). The box's state is the setting Admin\RttPaletteKeepOpen.
//
// Pressing a usable cell and releasing over the target view posts
// kPlaceControlMessage to the view; a double-click on a usable cell posts
// kPlaceControlAtCellMessage. On a trending page nothing is placed before
// the logger's data tags have been scanned (the main frame's binding has
// no probe points): a box tells the user to scan first.
class CWebObjBar : public ToolWindow {
public:
    static constexpr std::string_view kTitle = "Dashboard Display Objects";
    static constexpr PaletteLayout kLayout{{40, 40}, {170, 204}, 5, 5, 32, {10, 175, 200, 190}};
    // The room a title bar takes beside its title: the frame's icon and
    // three buttons with their padding (window managers draw them beside a
    // tool window's title too) and the title's own margins.
    static constexpr int kTitleBarFurnitureWidth = 112;
    // The width of kTitle in a title bar's bold font.
    static int TitleWidth();
    // The expanded bar's size for a title that wide: kLayout's, made wider
    // when the title and the title bar's furniture need more.
    static Size ExpandedSizeFor(int titleWidth);
    static constexpr int kCellCount = 25;
    // Cells after this one hold no display object: greyed and refused.
    static constexpr int kLastUsableCell = 21;
    // Cell i is control 830 + i (its tooltip's id).
    static constexpr int kFirstCellId = 830;
    // The picture entries: one per cell, entry 25 for the cells without an
    // object, entry 26 the expand button's picture.
    static constexpr int kPictureCount = 27;
    static constexpr int kDisabledPicture = 25;
    static constexpr int kExpandButtonPicture = 26;

    // Floating over the main frame, hidden and collapsed. display gives the
    // main frame's binding, whose probe points a trending page needs;
    // controlLibrary is the display-controls library the bar's own binding
    // loads for the cells' pictures.
    CWebObjBar(MdiFrame& owner, SettingsStore& settings, DisplayServices& display,
        std::string controlLibrary = CControlHandler::kDefaultLibraryName);
    ~CWebObjBar() override;

    // Collapses the bar; the first time also loads the bar's own binding of
    // the display-controls library, connected to the bar's window.
    void AttachControlHandler();
    // The view that takes drops (null for none), and whether it shows a
    // trending page.
    void SetView(CanvasWindow* view, bool trendingView);
    CanvasWindow* View() const { return view_; }
    bool IsTrendingView() const { return trendingView_; }

    // Probe points of the main frame's binding; 0 without one.
    int MainProbePointCount() const;
    // Kinds the library knows, read when the bar's binding was loaded.
    int KnownControlCount() const { return knownControls_; }

    const PaletteBarState& State() const { return state_; }
    // kLayout with the expanded size the title needs.
    const PaletteLayout& Layout() const { return layout_; }
    static bool IsCellUsable(int cell) { return cell >= 0 && cell <= kLastUsableCell; }
    // The entry of Picture a cell shows.
    static int CellPictureIndex(int cell) { return IsCellUsable(cell) ? cell : kDisabledPicture; }
    const Bitmap& Picture(int entry) const;
    bool IsDragging() const { return dragCell_ >= 0; }

protected:
    void OnPaint(DeviceContext& dc) override;
    void OnMouseDown(const MouseEvent& event) override;
    void OnMouseUp(const MouseEvent& event) override;
    void OnMouseMove(const MouseEvent& event) override;
    void OnDoubleClick(const MouseEvent& event) override;
    void OnTimer(std::uint32_t id) override;
    std::string OnToolTipText(int toolId) override;

private:
    static PaletteLayout TitledLayout();
    void Apply(const PaletteBarActions& actions);
    void LoadLibraryPictures();
    // The drawn cells, made when first needed: the bar of a page window
    // that is not shown yet costs nothing at start-up.
    void EnsureDrawnPictures() const;
    bool PointerInside() const;
    void DrawCells(DeviceContext& dc);
    void EndDrag();
    void Drop(Point client);
    // True (after telling the user) when the view is a trending page and
    // no data tags have been scanned.
    bool RefuseBeforeScan(std::string_view text, std::string_view caption);
    bool ReadKeepOpen();
    void WriteKeepOpen(bool keepOpen);

    SettingsStore& settings_;
    DisplayServices& display_;
    std::string controlLibrary_;
    PaletteLayout layout_;
    PaletteBarState state_{layout_};
    mutable std::array<Bitmap, kPictureCount> pictures_;
    mutable bool drawnPictures_ = false;
    bool libraryPicturesLoaded_ = false;
    std::unique_ptr<CControlHandler> handler_;
    int knownControls_ = 0;
    CanvasWindow* view_ = nullptr;
    bool trendingView_ = false;
    int dragCell_ = -1;
    bool boxPressed_ = false;
};

}  // namespace corvane
