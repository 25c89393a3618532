/*
 * Paints two parts of an expanded palette bar. One is a greyed copy of a cell picture, made pixel
 * by pixel. The other is the keep-open check box with its label, drawn straight onto the given
 * device context, which is left with the pens, text colour and background mode selected here.
 */
#include "netmodel/PaletteBarDrawing.h"

#include "platform/DeviceContext.h"

#include <cstdint>
#include <string_view>

namespace corvane {

namespace {

constexpr int kBoxSide = 13;
constexpr int kBoxTextGap = 4;
constexpr std::string_view kKeepOpenText = "Keep Palette Open";  // "&Keep Palette Open": K underlined

constexpr RgbColour kBoxFrame{96, 96, 96};
constexpr RgbColour kBoxFill{255, 255, 255};
constexpr RgbColour kTextColour{0, 0, 0};

}  // namespace

Bitmap GreyedPaletteCell(const Bitmap& picture)
{
    Bitmap greyed = picture;
    for (int y = 0; y < greyed.Height(); ++y) {
        for (int x = 0; x < greyed.Width(); ++x) {
            const RgbColour c = greyed.PixelAt(x, y);
            // Weighted luminance with integer weights summing to 100: pure red (255, 0, 0) gives
            // 7650 / 100 = 76.
            const int luminance = (c.red * 30 + c.green * 59 + c.blue * 11) / 100;
            // One part luminance to two parts bar colour, so every pixel lands between 160 (black)
            // and 245 (white): (0 + 480) / 3 = 160, (255 + 480) / 3 = 245.
            const auto level = static_cast<std::uint8_t>((luminance + 2 * kPaletteBarColour.red) / 3);
            greyed.SetPixel(x, y, {level, level, level});
        }
    }
    return greyed;
}

void DrawKeepOpenBox(DeviceContext& dc, const Rect& area, bool checked)
{
    const int boxTop = area.top + (area.Height() - kBoxSide) / 2;
    const Rect box{area.left, boxTop, area.left + kBoxSide, boxTop + kBoxSide};
    dc.FillRect(box, SolidBrush(kBoxFill));
    dc.FrameRect(box, SolidBrush(kBoxFrame));
    if (checked) {
        dc.SelectPen(SolidPen(kTextColour, 2));
        dc.MoveTo({box.left + 3, box.top + 6});
        dc.LineTo({box.left + 5, box.top + 9});
        dc.LineTo({box.left + 10, box.top + 3});
    }
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextColour(kTextColour);
    Rect text{box.right + kBoxTextGap, area.top, area.right, area.bottom};
    dc.DrawText(text, kKeepOpenText, text_format::kLeft | text_format::kVCenter | text_format::kSingleLine);
    // The mnemonic's underline under the first letter.
    const Size full = dc.TextExtent(kKeepOpenText);
    const Size first = dc.TextExtent(kKeepOpenText.substr(0, 1));
    // Bottom of the text as if centred in the area, raised two pixels: a 20-pixel area with
    // 16-pixel text gives area.top + 18 - 2.
    const int baseline = area.top + (area.Height() + full.height) / 2 - 2;
    dc.SelectPen(SolidPen(kTextColour));
    dc.MoveTo({text.left, baseline});
    dc.LineTo({text.left + first.width, baseline});
}

}  // namespace corvane
