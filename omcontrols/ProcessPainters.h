#pragma once

#include "omcontrols/ControlPainter.h"

namespace corvane::omc {

class PictureCache;

// Plant pictures, texts and charts: tank, valve, pipe, motor, image, text
// label, toggling text, plotter and scrolling chart. Returns false for a
// kind it does not draw. An image control's picture is read and decoded
// from its file on each call.
bool PaintProcess(const PaintRequest& request);

// The same, with an image control's picture taken from the cache, which
// decodes a file only when it is new or has changed. The caller owns the
// cache and keeps it as long as it paints the same controls.
bool PaintProcess(const PaintRequest& request, PictureCache& pictures);

}  // namespace corvane::omc
