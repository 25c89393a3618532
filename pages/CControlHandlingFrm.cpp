/*
 * Creates and owns the floating object palette of a page designer's child frame, hands it the view
 * that takes its drops, and moves it along with the main frame. OnCreate has to run first: until
 * it makes the palette, ShowPalette, SetPaletteView and OnMainFrameMoved do nothing. mainTopLeft_
 * holds the main frame's top left that the palette last followed.
 */
#include "pages/CControlHandlingFrm.h"

#include "netmodel/PaletteFollow.h"
#include "pages/CControlHandlingView.h"
#include "pages/CWebObjBar.h"
#include "pages/PageServices.h"
#include "platform/MdiFrame.h"


namespace corvane {

CControlHandlingFrm::CControlHandlingFrm(PageServices& services) : services_(services) {}

CControlHandlingFrm::~CControlHandlingFrm() = default;

void CControlHandlingFrm::ShowPalette(bool show)
{
    if (bar_ != nullptr)
        bar_->Show(show);
}

void CControlHandlingFrm::SetPaletteView(CControlHandlingView* view)
{
    if (bar_ != nullptr)
        bar_->SetView(view, view != nullptr && view->IsTrendingView());
}

std::optional<Point> CControlHandlingFrm::PalettePositionAfterMainFrameMove(
    Point storedMainTopLeft, Point newMainTopLeft, Point paletteTopLeft)
{
    return PaletteAfterMainFrameMove(
        storedMainTopLeft, newMainTopLeft, paletteTopLeft, kLargestFollowedMove, {kEdgeMargin, kEdgeMargin});
}

bool CControlHandlingFrm::OnCreate()
{
    MdiFrame* main = MainFrame();
    if (main == nullptr)
        return false;
    bar_ = std::make_unique<CWebObjBar>(*main, services_.Settings(), services_.Display(),
        services_.ControlLibrary());
    bar_->MoveTo(main->WindowRect().TopLeft() + kPaletteOffset);
    bar_->AttachControlHandler();
    bar_->Show(false);
    return true;
}

void CControlHandlingFrm::OnMainFrameMoved(Point oldTopLeft, Point newTopLeft)
{
    if (bar_ == nullptr)
        return;
    // The first move seeds the stored top left with the main frame's old place, so the palette
    // follows that move too.
    if (!mainTopLeft_)
        mainTopLeft_ = oldTopLeft;
    const std::optional<Point> place
        = PalettePositionAfterMainFrameMove(*mainTopLeft_, newTopLeft, bar_->WindowRect().TopLeft());
    // A jump beyond kLargestFollowedMove gives no place, and the stored top left stays as it was.
    // A later move back, such as restoring after minimising, is then measured from the last
    // followed place, and the palette keeps its spot.
    if (!place)
        return;
    mainTopLeft_ = newTopLeft;
    bar_->MoveTo(*place);
}

}  // namespace corvane
