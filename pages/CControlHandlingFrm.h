#pragma once

#include "platform/ChildFrame.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>

namespace corvane {

class CControlHandlingView;
class CWebObjBar;
class PageServices;

// The frame of a page designer's view: it owns the floating palette of
// display objects, made hidden at the main frame's top left + (14, 79),
// and keeps it in its place relative to the main frame when that moves.
class CControlHandlingFrm : public ChildFrame {
public:
    static constexpr Point kPaletteOffset{14, 79};
    // Larger moves of the main frame (minimising it) leave the palette.
    static constexpr int kLargestFollowedMove = 12000;
    // The palette keeps this far from the screen's left and top edges.
    static constexpr int kEdgeMargin = 2;

    explicit CControlHandlingFrm(PageServices& services);
    ~CControlHandlingFrm() override;

    // The palette, or null before the frame is created.
    CWebObjBar* ObjectBar() const { return bar_.get(); }
    void ShowPalette(bool show);
    // The view that takes the palette's drops.
    void SetPaletteView(CControlHandlingView* view);

    // Where the palette goes when the main frame moved from the stored top
    // left to the new one: moved by the same amount and kept the margin
    // from the screen's edges; nothing for a larger jump.
    static std::optional<Point> PalettePositionAfterMainFrameMove(
        Point storedMainTopLeft, Point newMainTopLeft, Point paletteTopLeft);

protected:
    bool OnCreate() override;
    void OnMainFrameMoved(Point oldTopLeft, Point newTopLeft) override;

private:
    PageServices& services_;
    std::unique_ptr<CWebObjBar> bar_;
    std::optional<Point> mainTopLeft_;
};

}  // namespace corvane
