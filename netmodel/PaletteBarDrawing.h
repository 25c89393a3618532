#pragma once

#include "platform/Bitmap.h"
#include "platform/ColourValue.h"
#include "platform/Geometry.h"

namespace corvane {

class DeviceContext;

// The background of an expanded palette bar.
inline constexpr RgbColour kPaletteBarColour{240, 240, 240};

// A cell's picture washed out towards the bar's colour, for a cell that
// cannot be used: no pixel keeps a colour.
Bitmap GreyedPaletteCell(const Bitmap& picture);

// The "&Keep Palette Open" check box: a 13-pixel square at the left of its
// rectangle, vertically centred, with a tick when checked, and the text
// after it with the mnemonic's K underlined.
void DrawKeepOpenBox(DeviceContext& dc, const Rect& area, bool checked);

}  // namespace corvane
