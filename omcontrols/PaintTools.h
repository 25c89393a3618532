#pragma once

#include "omcontrols/ControlProperties.h"
#include "omcontrols/TextFitLog.h"
#include "platform/DrawingTypes.h"
#include "platform/Geometry.h"

#include <string>
#include <string_view>

namespace corvane {
class DeviceContext;
}

namespace corvane::omc {

// Small drawing helpers the plant pictures and charts share.

// The colour moved toward black (amount < 0) or white (amount > 0), by
// the share |amount| of the way (held to 1).
RgbColour Shade(RgbColour colour, double amount);

// Where the value lies between minimum and maximum, 0 to 1; 0 for a value
// that is not finite or a range of nothing.
double ValueShare(double value, double minimum, double maximum);

// The value with the decimals (held to 0 .. 9); "---" when not finite.
std::string FormatValue(double value, int decimals);

// The control's font at most maxPixels high (the chosen size when it is
// smaller); the size in points is never below 1.
FontSpec ControlFont(const ControlProperties& properties, int maxPixels);
// How many pixels high a font of the size in points is on a 96 dpi surface.
int FontPixels(const FontSpec& font);

// A value times a share as a whole number of pixels, rounded.
int Part(int length, double share);

// The face of a control: the colour with a light upper-left and a dark
// lower-right edge, as a raised panel.
void DrawBevelPanel(DeviceContext& dc, const Rect& rect, RgbColour colour);

// A rectangle filled across its height as a lit cylinder lying down:
// dark at the top and bottom edges, bright a quarter down and the colour
// itself a little below the middle.
void FillHorizontalCylinder(DeviceContext& dc, const Rect& rect, RgbColour colour);
// The same standing up: dark at the left and right edges, the colour
// itself in its middle part.
void FillVerticalCylinder(DeviceContext& dc, const Rect& rect, RgbColour colour);

// Tells the log (when there is one) where a text goes: its extent in the
// font selected now, placed in the room as drawing it there places it; a
// text left out for lack of room.
void NoteText(TextFitLog* log, DeviceContext& dc, std::string_view part, std::string_view text, const Rect& room,
    TextPlace place = TextPlace::Centre);
void NoteLeftOut(TextFitLog* log, std::string_view part, std::string_view text);

// Text in one line centred in the rectangle, cut with an ellipsis when too wide.
void DrawCentredText(DeviceContext& dc, Rect rect, const std::string& text, RgbColour colour);

}  // namespace corvane::omc
