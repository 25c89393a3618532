/*
 * Owns the floating icon palette of a net view's frame and keeps it placed beside the main frame.
 * OnCreate builds the palette against the main frame, hidden, at InitialPalettePlace; ShowPalette
 * places it once more on its first showing and afterwards only shows or hides it. OnMainFrameMoved
 * shifts it by the main frame's movement, keeping the last followed main-frame top-left in
 * mainTopLeft_. The palette methods return without effect while no palette exists.
 */
#include "netdoc/CNetFrm.h"

#include "netmodel/CIconBar.h"
#include "netmodel/PaletteCells.h"
#include "netmodel/PaletteFollow.h"
#include "platform/MdiFrame.h"

#include <algorithm>

namespace corvane {

CNetFrm::CNetFrm(EditorEnvironment& environment) : ChildFrame(ChildFrameStyle{false}), environment_(environment) {}

CNetFrm::~CNetFrm() = default;

void CNetFrm::SetIconBarTarget(CanvasWindow* view)
{
    if (iconBar_ != nullptr)
        iconBar_->SetTargetView(view);
}

void CNetFrm::ShowPalette(bool show)
{
    if (iconBar_ == nullptr)
        return;
    // Placed when first shown, when the main frame has its working size;
    // after that it stays where the user leaves it.
    if (show && !placed_) {
        if (MdiFrame* main = MainFrame())
            iconBar_->MoveTo(InitialPalettePlace(main->WindowRect()));
        placed_ = true;
    }
    iconBar_->Show(show);
}

std::optional<Point> CNetFrm::PalettePositionAfterMainFrameMove(
    Point storedMainTopLeft, Point newMainTopLeft, Point paletteTopLeft)
{
    return PaletteAfterMainFrameMove(storedMainTopLeft, newMainTopLeft, paletteTopLeft, kLargestFollowedMove, {0, 0});
}

Point CNetFrm::InitialPalettePlace(const Rect& mainFrame)
{
    const Point left = mainFrame.TopLeft() + kPaletteOffset;
    // Example: a main frame spanning x 0 to 1000 with a 200-wide expanded palette gives 1000 - 40
    // - 200 = 760, which beats the left offset 14; a frame only 200 wide gives -40, so the palette
    // falls back to x 14.
    const int right = mainFrame.right - kPaletteRightMargin - kIconPaletteLayout.expandedSize.width;
    return {std::max(left.x, right), left.y};
}

bool CNetFrm::OnCreate()
{
    MdiFrame* main = MainFrame();
    if (main == nullptr)
        return false;
    iconBar_ = std::make_unique<CIconBar>(*main, environment_);
    iconBar_->MoveTo(InitialPalettePlace(main->WindowRect()));
    iconBar_->Show(false);
    return true;
}

void CNetFrm::OnMainFrameMoved(Point oldTopLeft, Point newTopLeft)
{
    if (iconBar_ == nullptr)
        return;
    // The first reported move seeds the stored position with the old top-left; after that only a
    // move the palette followed updates it.
    if (!mainTopLeft_)
        mainTopLeft_ = oldTopLeft;
    const std::optional<Point> place
        = PalettePositionAfterMainFrameMove(*mainTopLeft_, newTopLeft, iconBar_->WindowRect().TopLeft());
    if (!place)
        return;
    mainTopLeft_ = newTopLeft;
    iconBar_->MoveTo(*place);
}

}  // namespace corvane
