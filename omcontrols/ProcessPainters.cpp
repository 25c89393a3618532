/*
 * Draws the process control kinds onto a device context. Paint picks a painter by kind, clips
 * drawing to the control's area, and restores the context afterwards. The text painters inset the
 * area, size a font to it and centre the text, breaking it into lines when needed. An image's
 * picture comes from the cache when one is given and is otherwise decoded from its file on every
 * call. A picture that is absent, empty or has a null first frame is drawn as a placeholder with
 * the file's name.
 */
#include "omcontrols/ProcessPainters.h"

#include "omcontrols/ChartPainters.h"
#include "omcontrols/ControlKinds.h"
#include "omcontrols/PaintTools.h"
#include "omcontrols/PictureCache.h"
#include "omcontrols/PlantPainters.h"
#include "platform/DeviceContext.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace corvane::omc {

namespace {

// Text in the rectangle, centred both ways; broken into lines at spaces
// when it holds line ends or is wider than the rectangle.
void DrawLabelText(DeviceContext& dc, const Rect& rect, const std::string& text, RgbColour colour, TextFitLog* log)
{
    if (text.empty() || rect.IsEmpty())
        return;
    dc.SetTextColour(colour);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    // A line end or an over-wide text forces the word-breaking path, even for short text.
    const bool oneLine = text.find('\n') == std::string::npos && dc.TextExtent(text).width <= rect.Width();
    if (oneLine) {
        NoteText(log, dc, "text", text, rect);
        DrawCentredText(dc, rect, text, colour);
        return;
    }
    constexpr unsigned kFormat = text_format::kCenter | text_format::kWordBreak;
    Rect measured = rect;
    // kCalcRect measures without drawing; the returned height is used to centre the block
    // vertically.
    const int height = dc.DrawText(measured, text, kFormat | text_format::kCalcRect);
    if (log != nullptr)
        log->Drawn("text", text, PlacedTextBox(rect, measured.Extent(), TextPlace::Centre), rect);
    Rect placed = rect;
    // Text taller than the room starts at its top rather than above it: a room 40 high with text
    // 60 high gives an offset of 0, not -10.
    placed.top += std::max(0, (rect.Height() - height) / 2);
    dc.DrawText(placed, text, kFormat);
}

// The inside of a text control with room for its bevel.
Rect TextRoom(const Rect& area)
{
    // The pad is a twelfth of the shorter side, kept within 1 to 6: a 48 by 30 area gives 2, a 200
    // by 120 area gives 6, and an 8 pixel side gives 1.
    const int pad = std::clamp(std::min(area.Width(), area.Height()) / 12, 1, 6);
    return area.Inflated(-pad, -pad);
}

void PaintTextLabel(const PaintRequest& request)
{
    DeviceContext& dc = request.dc;
    const ControlProperties& p = request.properties;
    dc.FillRect(request.area, SolidBrush(p.background));
    const Rect room = TextRoom(request.area);
    // The height is floored at 1 so that an empty room still asks for a positive font size.
    dc.SelectFont(ControlFont(p, std::max(room.Height(), 1)));
    DrawLabelText(dc, room, p.text, p.foreground, request.texts);
}

void PaintTogglingText(const PaintRequest& request)
{
    DeviceContext& dc = request.dc;
    const ControlProperties& p = request.properties;
    DrawBevelPanel(dc, request.area, p.background);
    // Until a value arrives, only the bevel panel shows.
    if (!request.state.hasValue)
        return;
    const bool on = IsOn(request.state);
    const Rect room = TextRoom(request.area);
    dc.SelectFont(ControlFont(p, std::max(room.Height(), 1)));
    // On shows onText in the fill colour; off shows offText in offColour.
    DrawLabelText(dc, room, on ? p.onText : p.offText, on ? p.fill : p.offColour, request.texts);
}

// A framed face with a crossed picture and the file's name, for an image
// whose file is missing or damaged.
void PaintMissingPicture(DeviceContext& dc, const Rect& area, const ControlProperties& p)
{
    DrawBevelPanel(dc, area, RgbColour{236, 238, 241});
    const Rect inner = area.Inflated(-1, -1);
    dc.FrameRect(inner, SolidBrush(RgbColour{150, 156, 164}));
    // The mark is a third of the shorter side; below 4 pixels it is left out.
    const int size = std::min(inner.Width(), inner.Height()) / 3;
    if (size >= 4) {
        const Point centre = inner.Centre();
        // The square is centred across and raised by a third of its size, leaving room for the
        // name below.
        const Rect mark{
            centre.x - size / 2, centre.y - size / 2 - size / 3, centre.x + size / 2, centre.y + size / 2 - size / 3};
        dc.SelectPen(SolidPen(RgbColour{190, 60, 60}, std::max(1, size / 10)));
        dc.SelectBrush(NullBrush());
        dc.Rectangle(mark);
        dc.MoveTo(mark.TopLeft());
        dc.LineTo(mark.BottomRight());
        dc.MoveTo({mark.right, mark.top});
        dc.LineTo({mark.left, mark.bottom});
    }
    const std::string name = std::filesystem::path(p.filename).filename().string();
    const FontSpec font = ControlFont(p, std::max(inner.Height() / 6, 1));
    // Names in a font under 6 pixels would be unreadable, so they are not drawn.
    if (FontPixels(font) < 6)
        return;
    dc.SelectFont(font);
    const int line = FontPixels(font) + 4;
    // The name sits in a band two lines tall at the bottom of the face.
    DrawCentredText(dc, {inner.left + 2, inner.bottom - line * 2, inner.right - 2, inner.bottom - 2},
        name.empty() ? std::string("(no file)") : name, p.foreground);
}

void PaintImage(const PaintRequest& request, PictureCache* pictures)
{
    DeviceContext& dc = request.dc;
    const ControlProperties& p = request.properties;
    std::shared_ptr<const DecodedPicture> picture;
    if (!p.filename.empty()) {
        const std::filesystem::path path(p.filename);
        // Without a cache, the file is decoded afresh on each paint.
        picture = pictures ? pictures->Find(path) : std::make_shared<const DecodedPicture>(LoadPictureFile(path));
    }
    if (!picture || picture->IsEmpty() || picture->frames.front().image.IsNull()) {
        PaintMissingPicture(dc, request.area, p);
        return;
    }
    const DecodedPicture::Frame& frame = picture->frames.front();
    const Rect source{0, 0, frame.image.Width(), frame.image.Height()};
    // Unstretched, the frame keeps its natural size at its offset from the area's top left.
    Rect target = Rect::FromPointAndSize(request.area.TopLeft() + frame.position, frame.image.Extent());
    if (p.stretch && picture->size.width > 0 && picture->size.height > 0) {
        // The frame's place in the whole picture, scaled to the area.
        const auto scaleX = [&](int x) {
            // The product is taken in long long so that large pictures do not overflow int. For a
            // picture 200 wide on an area 100 wide, x = 50 maps to left + 25.
            return request.area.left
                + static_cast<int>(static_cast<long long>(x) * request.area.Width() / picture->size.width);
        };
        const auto scaleY = [&](int y) {
            return request.area.top
                + static_cast<int>(static_cast<long long>(y) * request.area.Height() / picture->size.height);
        };
        // Both corners of the frame are scaled, so a frame covering the whole picture fills the
        // area exactly.
        target = {scaleX(frame.position.x), scaleY(frame.position.y), scaleX(frame.position.x + source.right),
            scaleY(frame.position.y + source.bottom)};
    }
    // Rounding down can make the target empty on a tiny area, in which case nothing is copied.
    if (!target.IsEmpty())
        dc.CopyBitmapColourKey(target, frame.image, source, DecodedPicture::kKeyColour);
}

bool Paint(const PaintRequest& request, PictureCache* pictures)
{
    void (*painter)(const PaintRequest&) = nullptr;
    switch (request.kind) {
    case kind::kTank: painter = PaintTank; break;
    case kind::kValve: painter = PaintValve; break;
    case kind::kPipe: painter = PaintPipe; break;
    case kind::kMotor: painter = PaintMotor; break;
    case kind::kTextLabel: painter = PaintTextLabel; break;
    case kind::kTogglingText: painter = PaintTogglingText; break;
    case kind::kPlotter: painter = PaintPlotter; break;
    case kind::kScrollingChart: painter = PaintScrollingChart; break;
    // Images have no plain painter, because PaintImage also needs the cache.
    case kind::kImage: break;
    // An unknown kind leaves the context untouched.
    default: return false;
    }
    // A known kind with an empty area still counts as drawn.
    if (request.area.IsEmpty())
        return true;
    DeviceContext& dc = request.dc;
    // Save and Restore undo the clip and anything the painters select.
    const int saved = dc.Save();
    dc.IntersectClipRect(request.area);
    dc.SetAntialiasing(true);
    if (painter)
        painter(request);
    else
        PaintImage(request, pictures);
    dc.Restore(saved);
    return true;
}

}  // namespace

bool PaintProcess(const PaintRequest& request) { return Paint(request, nullptr); }

bool PaintProcess(const PaintRequest& request, PictureCache& pictures) { return Paint(request, &pictures); }

}  // namespace corvane::omc
