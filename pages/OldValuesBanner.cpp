/*
 * Shows a text in a small child window at the view's top left. ShowText keeps the text, measures
 * it in the bold 10-point font on a scratch bitmap, then sizes, shows and raises the window.
 * OnPaint draws it with the same font and padding, red on white.
 */
#include "pages/OldValuesBanner.h"

#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"

namespace corvane {
namespace {

constexpr RgbColour kWhite{255, 255, 255};
constexpr RgbColour kRed{200, 0, 0};
constexpr Point kCorner{4, 4};
constexpr Size kPadding{6, 4};

FontSpec BannerFont()
{
    FontSpec font;
    font.weight = 700;
    font.pointSize = 10.0;
    return font;
}

}  // namespace

// Created empty and hidden; ShowText gives it its size.
OldValuesBanner::OldValuesBanner(WindowHandle parent) : ChildWindow(parent, Rect{0, 0, 0, 0}) { Show(false); }

OldValuesBanner::~OldValuesBanner() = default;

void OldValuesBanner::ShowText(std::string_view text)
{
    text_ = std::string(text);
    if (text_.empty()) {
        Show(false);
        return;
    }
    // Measured in the font it is drawn with.
    Bitmap scratch(1, 1);
    Size extent;
    {
        MemoryContext measure(scratch);
        (void)measure.SelectFont(BannerFont());
        extent = measure.TextExtent(text_);
    }
    // The band is the text plus padding on each side: a text 100 by 16 pixels gives a 112 by 24
    // band at (4, 4).
    MoveTo(Rect::FromPointAndSize(kCorner, {extent.width + 2 * kPadding.width, extent.height + 2 * kPadding.height}));
    Show(true);
    BringToTop();
    Invalidate(false);
}

void OldValuesBanner::OnPaint(DeviceContext& dc)
{
    const Rect band = ClientRect();
    dc.FillRect(band, SolidBrush(kWhite));
    dc.FrameRect(band, SolidBrush(kRed));
    (void)dc.SelectFont(BannerFont());
    (void)dc.SetBackgroundMode(BackgroundMode::Transparent);
    (void)dc.SetTextColour(kRed);
    // The same padding used in sizing places the text, so it sits centred in the band.
    dc.TextOut({band.left + kPadding.width, band.top + kPadding.height}, text_);
}

}  // namespace corvane
