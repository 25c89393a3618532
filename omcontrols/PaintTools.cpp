/*
 * Shades colours, turns values into shares, pixels and text, sizes fonts, and draws bevelled and
 * cylinder fills and centred text for the plant painters. The colour and number helpers have no
 * side effects. The fill helpers draw through the DeviceContext with brushes they build for each
 * call. DrawCentredText sets the text colour and a transparent background on the context and
 * leaves them set. Input that is not finite is caught first and gives back the colour unchanged, a
 * share of 0, "---" or 0 pixels.
 */
#include "omcontrols/PaintTools.h"

#include "platform/DeviceContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace corvane::omc {

namespace {

// Rounds to the nearest whole value and holds it to 0..255, so a shade that lands past either end
// saturates rather than wrapping; 255.6 gives 255.
std::uint8_t Channel(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

RgbColour Shade(RgbColour colour, double amount)
{
    // A NaN or infinite amount would reach every channel, so the colour is returned as it is.
    if (!std::isfinite(amount))
        return colour;
    const double share = std::clamp(std::abs(amount), 0.0, 1.0);
    const double target = amount < 0.0 ? 0.0 : 255.0;
    // Each channel moves linearly toward the target by share: red 100 with amount 0.5 gives 100 +
    // (255 - 100) * 0.5 = 177.5, which rounds to 178; with amount -0.5 it gives 50.
    const auto move = [&](std::uint8_t channel) { return Channel(channel + (target - channel) * share); };
    return {move(colour.red), move(colour.green), move(colour.blue)};
}

double ValueShare(double value, double minimum, double maximum)
{
    const double span = maximum - minimum;
    // A zero span would divide by zero, so it gives 0. A reversed range still works: minimum 100,
    // maximum 0 and value 25 give (25 - 100) / -100 = 0.75.
    if (!std::isfinite(value) || !std::isfinite(span) || span == 0.0)
        return 0.0;
    return std::clamp((value - minimum) / span, 0.0, 1.0);
}

std::string FormatValue(double value, int decimals)
{
    if (!std::isfinite(value))
        return "---";
    std::array<char, 64> text{};
    // The decimals are held to 0..9. snprintf returns the full length it needed, so a text cut
    // short by the 64-byte buffer is caught by the next test.
    const int written = std::snprintf(text.data(), text.size(), "%.*f", std::clamp(decimals, 0, 9), value);
    // When the text did not fit or formatting failed, a magnitude above 1 shows as "###" and
    // anything else as "0".
    if (written < 0 || written >= static_cast<int>(text.size()))
        return std::abs(value) > 1.0 ? "###" : "0";
    return text.data();
}

FontSpec ControlFont(const ControlProperties& properties, int maxPixels)
{
    FontSpec font;
    font.face = properties.fontFace.empty() ? std::string("Sans Serif") : properties.fontFace;
    // The chosen size is held to 1..200 points. The fitting size turns maxPixels into points at 96
    // dpi: 20 pixels give 15 points, so a chosen 18 is cut to 15 while a chosen 12 stays 12.
    const double chosen = std::clamp(properties.fontSize, 1, 200);
    const double fitting = std::max(maxPixels, 1) * 72.0 / 96.0;
    font.pointSize = std::max(1.0, std::min(chosen, fitting));
    font.weight = properties.bold ? 700 : 400;
    return font;
}

// The inverse of the conversion in ControlFont: 15 points give 20 pixels.
int FontPixels(const FontSpec& font) { return static_cast<int>(std::lround(font.pointSize * 96.0 / 72.0)); }

int Part(int length, double share)
{
    if (!std::isfinite(share))
        return 0;
    // The product is held to ±1e9 so the cast to int cannot overflow. Length 100 with share 0.255
    // gives 25.5, which lround rounds away from zero to 26.
    return static_cast<int>(std::lround(std::clamp(length * share, -1e9, 1e9)));
}

void DrawBevelPanel(DeviceContext& dc, const Rect& rect, RgbColour colour)
{
    if (rect.IsEmpty())
        return;
    dc.FillRect(rect, SolidBrush(colour));
    // Below 4 pixels in either direction only the flat fill is drawn, since one-pixel edges would
    // cover most of the face.
    if (rect.Width() < 4 || rect.Height() < 4)
        return;
    const RgbColour light = Shade(colour, 0.6);
    const RgbColour dark = Shade(colour, -0.35);
    // The light top and left edges are drawn before the dark bottom and right ones, so the
    // top-right and bottom-left corner pixels end dark and only the top-left stays light.
    dc.FillRect({rect.left, rect.top, rect.right, rect.top + 1}, SolidBrush(light));
    dc.FillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, SolidBrush(light));
    dc.FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, SolidBrush(dark));
    dc.FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, SolidBrush(dark));
}

void FillHorizontalCylinder(DeviceContext& dc, const Rect& rect, RgbColour colour)
{
    if (rect.IsEmpty())
        return;
    // Under 3 pixels the three bands would be a pixel or less, so the fill is flat.
    if (rect.Height() < 3) {
        dc.FillRect(rect, SolidBrush(colour));
        return;
    }
    // Dark edge, bright highlight a quarter down, the colour itself a
    // little below the middle, dark again at the bottom edge.
    const int highlight = rect.top + rect.Height() / 4;
    // With height 40 the highlight is at top + 10 and the plain colour at top + 24.
    const int middle = rect.top + rect.Height() * 3 / 5;
    dc.FillRect({rect.left, rect.top, rect.right, highlight},
        LinearGradientBrush(Shade(colour, -0.45), {rect.left, rect.top}, Shade(colour, 0.5), {rect.left, highlight}));
    dc.FillRect({rect.left, highlight, rect.right, middle},
        LinearGradientBrush(Shade(colour, 0.5), {rect.left, highlight}, colour, {rect.left, middle}));
    dc.FillRect({rect.left, middle, rect.right, rect.bottom},
        LinearGradientBrush(colour, {rect.left, middle}, Shade(colour, -0.5), {rect.left, rect.bottom}));
}

void FillVerticalCylinder(DeviceContext& dc, const Rect& rect, RgbColour colour)
{
    // There is no empty check here. The flat base covers the rectangle, and the shaded side bands
    // are laid over it only from width 4.
    dc.FillRect(rect, SolidBrush(colour));
    if (rect.Width() < 4)
        return;
    // Each side band is 30% of the width and at least 1: width 20 gives 6 pixels per side and 8 of
    // plain colour between them.
    const int edge = std::max(rect.Width() * 3 / 10, 1);
    dc.FillRect({rect.left, rect.top, rect.left + edge, rect.bottom},
        LinearGradientBrush(Shade(colour, -0.4), {rect.left, rect.top}, colour, {rect.left + edge, rect.top}));
    dc.FillRect({rect.right - edge, rect.top, rect.right, rect.bottom},
        LinearGradientBrush(colour, {rect.right - edge, rect.top}, Shade(colour, -0.45), {rect.right, rect.top}));
}

void NoteText(
    TextFitLog* log, DeviceContext& dc, std::string_view part, std::string_view text, const Rect& room, TextPlace place)
{
    // Empty texts are not reported. The extent is measured with the font selected on dc now, so
    // the caller selects its drawing font before this call.
    if (log != nullptr && !text.empty())
        log->Drawn(part, text, PlacedTextBox(room, dc.TextExtent(text), place), room);
}

void NoteLeftOut(TextFitLog* log, std::string_view part, std::string_view text)
{
    if (log != nullptr && !text.empty())
        log->LeftOut(part, text);
}

void DrawCentredText(DeviceContext& dc, Rect rect, const std::string& text, RgbColour colour)
{
    if (text.empty() || rect.IsEmpty())
        return;
    dc.SetTextColour(colour);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.DrawText(rect, text,
        text_format::kCenter | text_format::kVCenter | text_format::kSingleLine | text_format::kEndEllipsis);
}

}  // namespace corvane::omc
