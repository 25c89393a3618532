/*
 * Works out where icon captions go and draws them. An icon's drawn area is its body joined with
 * the hot rectangles of its active connectors, and its caption is anchored under that area.
 * PlaceIconCaptions builds one request per document object, with an empty request for each
 * non-icon, then lets CaptionLayout place them while measuring every line in its own icon's font.
 * DrawIconCaption then writes the placed lines, and both functions put the device context's
 * settings back afterwards.
 */
#include "netmodel/IconCaptions.h"

#include "base/Cp1252.h"
#include "netmodel/CCorvaneDoc.h"
#include "netmodel/CCorvaneIcon.h"
#include "netmodel/CCorvaneObj.h"
#include "platform/DeviceContext.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {
namespace {

constexpr int kCaptionGap = 2;
constexpr std::size_t kLongCaption = 12;  // captions of more characters use the smaller font

}  // namespace

FontSpec IconCaptionFont(const CCorvaneIcon& icon)
{
    // Counted in characters, as the record counts them: a UTF-8 caption
    // takes more bytes than the letters it shows.
    return FontSpec{"Arial", Cp1252Length(icon.Caption()) > kLongCaption ? 8.0 : 8.7};
}

Rect IconDrawnArea(CCorvaneIcon& icon)
{
    // The area starts as the body at the icon's top-left, and only active connectors widen it.
    Rect area = Rect::FromPointAndSize(icon.Position().TopLeft(), icon.BodySize());
    const auto add = [&area](const CConnector& connector) {
        if (connector.IsActive())
            area = area.United(connector.HotRect());
    };
    add(icon.EnableInput());
    add(icon.TriggerInput());
    for (int i = 0; i < icon.TotalInputs(); ++i)
        add(icon.Input(i));
    for (int i = 0; i < icon.OutputCount(); ++i)
        add(icon.Output(i));
    return area;
}

Point IconCaptionAnchor(CCorvaneIcon& icon)
{
    const Rect body = Rect::FromPointAndSize(icon.Position().TopLeft(), icon.BodySize());
    // The x position is the body's centre even when connectors widen the area to one side. For
    // example, a body with left 100 and width 32 gives x 116, and a drawn bottom of 140 gives y
    // 142.
    return {body.left + body.Width() / 2, IconDrawnArea(icon).bottom + kCaptionGap};
}

std::vector<PlacedCaption> PlaceIconCaptions(const CCorvaneDoc& document, DeviceContext& dc)
{
    // Every object keeps its place in the list; only icons bring an area
    // to keep clear and a caption.
    const auto& objects = document.GetObjects();
    std::vector<CaptionRequest> requests;
    std::vector<const CCorvaneIcon*> icons;
    requests.reserve(objects.size());
    icons.reserve(objects.size());
    for (const auto& object : objects) {
        auto* icon = dynamic_cast<CCorvaneIcon*>(object.get());
        // Null entries are kept as well, so icons[n] lines up with requests[n] when the measuring
        // callback looks up the font.
        icons.push_back(icon);
        if (icon == nullptr)
            requests.push_back({});
        else
            requests.push_back({IconDrawnArea(*icon), IconCaptionAnchor(*icon), icon->Caption()});
    }
    // Measuring selects a font for each icon, so the caller's font is saved here and restored
    // afterwards.
    const FontSpec oldFont = dc.CurrentFont();
    std::vector<PlacedCaption> placed = CaptionLayout::Place(requests, [&](std::size_t n, std::string_view line) {
        // A caption of more than 12 characters is measured in the 8-point font, and others in the
        // 8.7-point font.
        dc.SelectFont(IconCaptionFont(*icons[n]));
        return dc.TextExtent(line);
    });
    dc.SelectFont(oldFont);
    return placed;
}

void DrawIconCaption(const CCorvaneIcon& icon, DeviceContext& dc, const PlacedCaption& placed)
{
    // A caption that was placed with no lines draws nothing.
    if (placed.lines.empty())
        return;
    const FontSpec oldFont = dc.SelectFont(IconCaptionFont(icon));
    const BackgroundMode oldMode = dc.SetBackgroundMode(BackgroundMode::Transparent);
    const RgbColour oldColour = dc.SetTextColour({0, 0, 0});
    const unsigned oldAlign = dc.SetTextAlign(text_align::kCenter | text_align::kTop);
    // The lines are centred on the placed rectangle, with each one lineHeight below the one
    // before.
    const int centre = placed.rect.left + placed.rect.Width() / 2;
    int top = placed.rect.top;
    for (const std::string& line : placed.lines) {
        dc.TextOut({centre, top}, line);
        top += placed.lineHeight;
    }
    // The previous settings are put back in the reverse order of the changes.
    dc.SetTextAlign(oldAlign);
    dc.SetTextColour(oldColour);
    dc.SetBackgroundMode(oldMode);
    dc.SelectFont(oldFont);
}

}  // namespace corvane
