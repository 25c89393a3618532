/*
 * Hands a paint request to the meter painters, then to the process painters, and draws a grey
 * crossed box for any kind that neither of them takes.
 */
#include "omcontrols/ControlPainter.h"

#include "omcontrols/MeterPainters.h"
#include "omcontrols/ProcessPainters.h"
#include "platform/DeviceContext.h"

namespace corvane::omc {

namespace {

void PaintUnknown(const PaintRequest& request)
{
    DeviceContext& dc = request.dc;
    // Save and Restore bracket the clip, pen and brush changes, so the caller's context comes back
    // unchanged.
    const int saved = dc.Save();
    dc.IntersectClipRect(request.area);
    dc.SelectPen(Pen{PenStyle::Solid, 1, RgbColour{128, 128, 128}});
    dc.SelectBrush(NullBrush());
    dc.Rectangle(request.area);
    dc.MoveTo(request.area.TopLeft());
    dc.LineTo(request.area.BottomRight());
    dc.MoveTo({request.area.right, request.area.top});
    dc.LineTo({request.area.left, request.area.bottom});
    dc.Restore(saved);
}

}  // namespace

void PaintControl(const PaintRequest& request)
{
    // An empty area draws nothing, not even the crossed box.
    if (request.area.IsEmpty())
        return;
    if (PaintMeter(request) || PaintProcess(request))
        return;
    PaintUnknown(request);
}

bool InAlarm(const ControlProperties& properties, double value)
{
    // Both limits are inclusive: with lowAlarm 10, a value of 10 is in alarm; a limit that is
    // switched off never triggers.
    return (properties.lowAlarmOn && value <= properties.lowAlarm)
        || (properties.highAlarmOn && value >= properties.highAlarm);
}

}  // namespace corvane::omc
