/*
 * Draws the tank, valve, pipe and motor pictures from a PaintRequest's context, area, properties
 * and state. It uses the PaintTools helpers for shading, cylinder fills, fonts and text logging.
 * Most geometry is taken as fractions of the area, so each picture scales with its control. The
 * tank shows the value as a liquid level and the pipe shows it as moving dashes; the valve and
 * motor switch between the fill and off colours through IsOn. The painters leave the pen, brush,
 * font and text settings they select on the context.
 */
#include "omcontrols/PlantPainters.h"

#include "omcontrols/PaintTools.h"
#include "platform/DeviceContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace corvane::omc {

namespace {

// Fixed colours for metal, outlines and an empty vessel's inside; they do not follow the control's
// properties.
constexpr RgbColour kSteel{150, 160, 172};
constexpr RgbColour kOutline{60, 66, 74};
constexpr RgbColour kEmptyVessel{226, 232, 238};

// Held to ±1e6 before rounding, so a huge or infinite coordinate cannot overflow the cast to int.
int Round(double v) { return static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6))); }
Point At(double x, double y) { return {Round(x), Round(y)}; }
// The rectangle between two corners given in fractional pixels.
Rect Box(Point topLeft, Point bottomRight) { return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}; }

// Draws a vertical axis on the scale's left edge. It places majors + 1 major ticks from minimum at
// the bottom to maximum at the top, with minor ticks between them. Value labels go right of the
// ticks when each major interval is at least one font height. Without labels, only the two end
// numbers are reported to the log as left out.
void DrawScale(DeviceContext& dc, const Rect& scale, const Rect& room, const ControlProperties& properties,
    int fontPixels, TextFitLog* log)
{
    const int majors = std::clamp(properties.majorTicks, 1, 20);
    const int minors = std::clamp(properties.minorTicks, 0, 10);
    const int height = scale.Height();
    dc.SelectPen(SolidPen(properties.foreground));
    dc.MoveTo({scale.left, scale.top});
    dc.LineTo({scale.left, scale.bottom});
    // Major ticks take a sixth of the scale width, at least 3 pixels; minor ticks are half that,
    // at least 2.
    const int majorLength = std::max(3, scale.Width() / 6);
    const int minorLength = std::max(2, majorLength / 2);
    // With height 120 and 5 majors, each interval is 24 pixels, so labels show for fonts of 6 to
    // 24 pixels.
    const bool labels = fontPixels >= 6 && height / majors >= fontPixels;
    FontSpec font;
    font.face = properties.fontFace;
    font.pointSize = fontPixels * 72.0 / 96.0;
    dc.SelectFont(font);
    dc.SetTextColour(properties.foreground);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    for (int major = 0; major <= majors; ++major) {
        const int y = scale.bottom - Part(height, double(major) / majors);
        dc.MoveTo({scale.left, y});
        dc.LineTo({scale.left + majorLength, y});
        // With minimum 0, maximum 100 and 4 majors, the ticks read 0, 25, 50, 75 and 100.
        const double value = properties.minimum + (properties.maximum - properties.minimum) * major / majors;
        if (!labels && (major == 0 || major == majors))
            NoteLeftOut(log, "scale number", FormatValue(value, std::clamp(properties.decimals, 0, 3)));
        if (labels) {
            // Each label box is two font heights tall and centred on its tick, so vertically
            // centred text sits level with it. The log gets the box clipped to room, which
            // PaintTank passes as the whole control area.
            Rect text{scale.left + majorLength + 2, y - fontPixels, scale.right, y + fontPixels};
            NoteText(log, dc, "scale number", FormatValue(value, std::clamp(properties.decimals, 0, 3)),
                text.Intersect(room), TextPlace::Left);
            dc.DrawText(text, FormatValue(value, std::clamp(properties.decimals, 0, 3)),
                text_format::kLeft | text_format::kVCenter | text_format::kSingleLine);
        }
        // Stops after the top tick so no minor ticks are drawn above it.
        if (major == majors)
            break;
        // minors counts intervals, so 5 draws 4 minor ticks, and 0 or 1 draws none without ever
        // dividing by zero.
        for (int minor = 1; minor < minors; ++minor) {
            const int my = scale.bottom - Part(height, (major + double(minor) / minors) / majors);
            dc.MoveTo({scale.left, my});
            dc.LineTo({scale.left + minorLength, my});
        }
    }
}

}  // namespace

bool IsOn(const ControlState& state) { return state.hasValue && std::isfinite(state.value) && state.value != 0.0; }

void PaintTank(const PaintRequest& request)
{
    DeviceContext& dc = request.dc;
    const ControlProperties& p = request.properties;
    const Rect area = request.area;
    dc.FillRect(area, SolidBrush(p.background));

    const int w = area.Width();
    const int h = area.Height();
    // The padding is a sixteenth of the smaller side, at least 1: a 160 by 200 control gets 10.
    const int pad = std::max(1, std::min(w, h) / 16);
    Rect room = area.Inflated(-pad, -pad);

    // Value text below, scale on the right, when there is room for them.
    const FontSpec font = ControlFont(p, std::max(h / 9, 1));
    const int fontPixels = FontPixels(font);
    // The value line is drawn only when the control is at least 60 high and its font at least 7
    // pixels.
    if (h >= 60 && fontPixels >= 7) {
        const Rect text{room.left, room.bottom - fontPixels - 2, room.right, room.bottom};
        // The text strip is cut from the bottom of room, and room ends one pad above it.
        room.bottom = text.top - pad;
        std::string shown = request.state.hasValue ? FormatValue(request.state.value, p.decimals) : "---";
        if (!p.units.empty())
            shown += " " + p.units;
        dc.SelectFont(font);
        NoteText(request.texts, dc, "value", shown, text);
        DrawCentredText(dc, text, shown, p.foreground);
    }
    // The dome is a sixth of room's smaller side. It serves as the shell's corner radius and as
    // the inside's inset at top and bottom.
    const int dome = std::max(2, std::min(room.Width(), room.Height()) / 6);
    // The scale is drawn only from width 64 and when room is taller than four domes.
    if (w >= 64 && room.Height() > 4 * dome) {
        // Wide enough for the longer of the end numbers when the control allows.
        const int scalePixels = std::min(fontPixels, 12);
        FontSpec scaleFont;
        scaleFont.face = p.fontFace;
        scaleFont.pointSize = scalePixels * 72.0 / 96.0;
        dc.SelectFont(scaleFont);
        const int decimals = std::clamp(p.decimals, 0, 3);
        const int numbers = std::max(dc.TextExtent(FormatValue(p.minimum, decimals)).width,
            dc.TextExtent(FormatValue(p.maximum, decimals)).width);
        const int wanted = std::clamp(w * 2 / 5, 16, 80);
        // The ticks take a sixth of the scale, the numbers the rest.
        const int scaleWidth = std::max(wanted, std::min((numbers + 3) * 6 / 5 + pad + 1, w / 2));
        // The scale is trimmed by dome + 2 at each end, so its ticks span only the straight wall.
        const Rect scale{room.right - scaleWidth + pad, room.top + dome + 2, room.right, room.bottom - dome - 2};
        room.right -= scaleWidth;
        DrawScale(dc, scale, area, p, scalePixels, request.texts);
    }
    // Text and scale can use up all of room, and then no vessel is drawn.
    if (room.IsEmpty())
        return;

    // The shell: a standing cylinder with domed ends.
    dc.SelectPen(SolidPen(kOutline, std::max(1, w / 100)));
    // The shell is lit from the left: the gradient runs light from a third of the way across to
    // dark at the right edge.
    dc.SelectBrush(LinearGradientBrush(
        Shade(kSteel, 0.55), {room.left + room.Width() / 3, room.top}, Shade(kSteel, -0.45), {room.right, room.top}));
    dc.RoundRect(room, {dome * 2, dome * 2});

    const int wall = std::max(2, room.Width() / 10);
    // The inside is inset by the wall at the sides and by the dome at top and bottom, so the
    // liquid stays within the straight part.
    const Rect inside{room.left + wall, room.top + dome, room.right - wall, room.bottom - dome};
    if (inside.IsEmpty())
        return;
    // The empty vessel is drawn first, and the liquid is laid over it from the bottom.
    FillVerticalCylinder(dc, inside, kEmptyVessel);
    if (request.state.hasValue) {
        const double share = ValueShare(request.state.value, p.minimum, p.maximum);
        // An inside height of 200 with share 0.3 gives a level of 60 pixels.
        const int level = Part(inside.Height(), share);
        const RgbColour liquid = InAlarm(p, request.state.value) ? p.alarmColour : p.fill;
        if (level > 0) {
            const Rect filled{inside.left, inside.bottom - level, inside.right, inside.bottom};
            FillVerticalCylinder(dc, filled, liquid);
            // A lighter one-pixel line marks the liquid's surface.
            dc.FillRect({filled.left, filled.top, filled.right, filled.top + 1}, SolidBrush(Shade(liquid, 0.45)));
        }
    }
    // The frame is drawn last, over the liquid's edges.
    dc.FrameRect(inside, SolidBrush(Shade(kOutline, 0.2)));
}

void PaintValve(const PaintRequest& request)
{
    DeviceContext& dc = request.dc;
    const Rect area = request.area;
    const double w = area.Width();
    const double h = area.Height();
    const RgbColour colour = IsOn(request.state) ? request.properties.fill : request.properties.offColour;
    // The outline is a fortieth of the smaller side, at least 1.
    const int outline = std::max(1, static_cast<int>(std::min(w, h) / 40));

    const double cy = area.top + h * 0.64;
    // The body is centred 64% down, and its half-height is limited by both height and width, so a
    // wide or tall control keeps the shape.
    const double half = std::min(h * 0.3, w * 0.32);  // half the body's height
    const double left = area.left + w * 0.04;
    const double right = area.right - w * 0.04;
    const double cx = area.left + w / 2.0;

    // Pipe stubs behind the body.
    const double stub = half * 0.45;
    // The pipe stubs span the whole width and are drawn first, so the body covers them.
    FillHorizontalCylinder(dc, {area.left, Round(cy - stub), area.right, Round(cy + stub)}, kSteel);

    // Stem and actuator dome above the body.
    const double stemHalf = std::max(1.0, w * 0.035);
    const double domeTop = area.top + h * 0.06;
    const double domeBottom = cy - half * 0.55;
    const double actuatorBase = area.top + h * 0.3;
    dc.SelectPen(SolidPen(kOutline, outline));
    dc.SelectBrush(
        LinearGradientBrush(Shade(kSteel, 0.5), At(cx - stemHalf, 0), Shade(kSteel, -0.4), At(cx + stemHalf, 0)));
    dc.Rectangle(Box(At(cx - stemHalf, actuatorBase), At(cx + stemHalf, domeBottom)));
    // The dome's ellipse is twice the actuator height, and the chord cuts it at actuatorBase, the
    // ellipse's middle, leaving a half-ellipse.
    const Rect dome = Box(At(cx - w * 0.3, domeTop), At(cx + w * 0.3, domeTop + (actuatorBase - domeTop) * 2));
    dc.SelectBrush(
        LinearGradientBrush(Shade(colour, 0.45), At(cx, domeTop), Shade(colour, -0.35), At(cx, actuatorBase)));
    dc.Chord(dome, At(dome.right, actuatorBase), At(dome.left, actuatorBase));

    // The body: two triangles meeting at the centre.
    // Lit from above: bright at the top, the state's own colour from the
    // middle down, so the state reads at a glance.
    dc.SelectBrush(LinearGradientBrush(Shade(colour, 0.5), At(cx, cy - half), colour, At(cx, cy)));
    // Each wing's base is at an outer edge and its point at the centre, so the two wings form a
    // bow-tie body.
    const std::array<Point, 3> leftWing{At(left, cy - half), At(left, cy + half), At(cx, cy)};
    const std::array<Point, 3> rightWing{At(right, cy - half), At(right, cy + half), At(cx, cy)};
    dc.Polygon(leftWing);
    dc.Polygon(rightWing);
    dc.SelectBrush(SolidBrush(Shade(colour, -0.3)));
    // The hub's radius is 16% of the half-height, at least 1.5.
    const double hub = std::max(1.5, half * 0.16);
    dc.Ellipse(Box(At(cx - hub, cy - hub), At(cx + hub, cy + hub)));
}

void PaintPipe(const PaintRequest& request)
{
    DeviceContext& dc = request.dc;
    const Rect area = request.area;
    const int h = area.Height();
    // The pipe is 60% of the height, but at least 3 pixels or the whole height when that is less:
    // 20 gives 12 and 4 gives 3.
    const int pipeHeight = std::max(std::min(h, 3), h * 3 / 5);
    const int top = area.top + (h - pipeHeight) / 2;
    const Rect body{area.left, top, area.right, top + pipeHeight};
    FillHorizontalCylinder(dc, body, kSteel);

    // Flanges at both ends, a little taller than the pipe.
    const int flangeWidth = std::max(2, pipeHeight / 5);
    // The flanges stand out by a quarter of the pipe height (at least 2) at each side, up to the
    // whole height: a pipe of 12 in 20 gets flanges of 18.
    const int flangeHeight = std::min(h, pipeHeight + std::max(2, pipeHeight / 4) * 2);
    const int flangeTop = area.top + (h - flangeHeight) / 2;
    // Flanges are drawn only when the width is more than four flange widths.
    if (area.Width() > flangeWidth * 4) {
        for (const int x : {area.left, area.right - flangeWidth})
            FillHorizontalCylinder(dc, {x, flangeTop, x + flangeWidth, flangeTop + flangeHeight}, Shade(kSteel, -0.15));
    }
    dc.FillRect({body.left, body.top, body.right, body.top + 1}, SolidBrush(Shade(kOutline, 0.1)));
    dc.FillRect({body.left, body.bottom - 1, body.right, body.bottom}, SolidBrush(Shade(kOutline, 0.1)));

    if (!IsOn(request.state))
        return;
    // Flow marks: dashes along the middle that move one step a frame, to
    // the right for a positive value and to the left for a negative one.
    const int spacing = std::max(8, pipeHeight * 2);
    const int length = spacing / 2;
    // A pipe of 12 gives spacing 24, dashes 12 long and a step of 3, so the pattern repeats every
    // 8 frames.
    const int step = std::max(1, spacing / 8);
    const int markHeight = std::max(2, pipeHeight / 4);
    const int markTop = top + (pipeHeight - markHeight) / 2;
    const long long moved = static_cast<long long>(request.state.animationFrame) * step;
    // The double modulo keeps the offset in 0..spacing-1 even when the frame product is negative:
    // frame 10 gives 30 % 24 = 6.
    int offset = static_cast<int>(((moved % spacing) + spacing) % spacing);
    // A negative value mirrors the offset so the dashes run left: 6 becomes 17.
    if (request.state.value < 0.0)
        offset = spacing - 1 - offset;
    dc.SelectPen(NullPen());
    dc.SelectBrush(SolidBrush(request.properties.fill));
    // Dashes start one spacing left of the area, so one entering partly from the left edge is
    // drawn too.
    for (int x = area.left - spacing + offset; x < area.right; x += spacing) {
        const Rect mark{x, markTop, x + length, markTop + markHeight};
        dc.RoundRect(mark, {markHeight, markHeight});
    }
}

void PaintMotor(const PaintRequest& request)
{
    DeviceContext& dc = request.dc;
    const Rect area = request.area;
    const double w = area.Width();
    const double h = area.Height();
    const bool running = IsOn(request.state);
    const RgbColour colour = running ? request.properties.fill : request.properties.offColour;
    const int outline = std::max(1, static_cast<int>(std::min(w, h) / 50));

    // Feet and base plate.
    const double baseTop = area.top + h * 0.84;
    dc.SelectPen(SolidPen(kOutline, outline));
    dc.SelectBrush(LinearGradientBrush(Shade(kSteel, 0.3), At(0, baseTop), Shade(kSteel, -0.4), At(0, area.bottom)));
    // The base plate runs from 6% to 66% across and from 84% down to 3% above the bottom.
    dc.Rectangle(Box(At(area.left + w * 0.06, baseTop), At(area.left + w * 0.66, area.bottom - h * 0.03)));

    // The body: a cylinder lying down with cooling fins and a shaft.
    const double bodyTop = area.top + h * 0.2;
    const double bodyBottom = area.top + h * 0.84;
    const Rect body = Box(At(area.left + w * 0.1, bodyTop), At(area.left + w * 0.66, bodyBottom));
    // The shaft runs from 1% across to just inside the body's left edge. It is drawn before the
    // body, so the body covers its end.
    const Rect shaft = Box(At(area.left + w * 0.01, area.top + h * 0.47), At(body.left + 1, area.top + h * 0.57));
    FillHorizontalCylinder(dc, shaft, kSteel);
    // A null brush makes the RoundRect below draw only the outline over the cylinder fill.
    dc.SelectBrush(NullBrush());
    const int corner = std::max(2, body.Height() / 6);
    FillHorizontalCylinder(dc, body, colour);
    const RgbColour fin = Shade(colour, -0.35);
    // The fin count is a width over 8, held to 2..9, and fins - 1 lines are drawn at equal
    // fractions: width 80 gives 9 and so 8 lines.
    const int fins = std::clamp(body.Width() / 8, 2, 9);
    for (int i = 1; i < fins; ++i) {
        const int x = body.left + body.Width() * i / fins;
        dc.FillRect({x, body.top + 2, x + std::max(1, outline), body.bottom - 2}, SolidBrush(fin));
    }
    dc.SelectPen(SolidPen(kOutline, outline));
    dc.RoundRect(body, {corner, corner});

    // The fan at the back end, seen through its guard.
    const double radius = std::min(h * 0.4, w * 0.19);
    const double cx = area.right - radius - w * 0.02;
    const double cy = area.top + h * 0.5;
    const Rect guard = Box(At(cx - radius, cy - radius), At(cx + radius, cy + radius));
    dc.SelectBrush(RadialGradientBrush(Shade(kSteel, -0.2), At(cx, cy), Shade(kSteel, -0.65), Round(radius)));
    dc.Ellipse(guard);
    // A running fan turns 15 degrees a frame. With four equal blades, the picture repeats every 6
    // frames.
    const double turn = running ? request.state.animationFrame * 15.0 : 0.0;
    dc.SelectPen(SolidPen(Shade(colour, -0.5), 1));
    dc.SelectBrush(LinearGradientBrush(
        Shade(colour, 0.6), At(cx - radius, cy - radius), Shade(colour, -0.1), At(cx + radius, cy + radius)));
    constexpr int kBlades = 4;
    for (int blade = 0; blade < kBlades; ++blade) {
        // The angle is converted to radians. y is taken away rather than added, so larger angles
        // turn counterclockwise on a surface whose y grows downward.
        const double angle = (turn + blade * 360.0 / kBlades) * std::numbers::pi / 180.0;
        const double reach = radius * 0.85;
        const double sweep = 0.45;  // radians the blade's tip spans
        // Each blade is a four-sided shape: a root at 15% of the radius, two tip points at 85%
        // from angle - 0.45 to angle + 0.135, and a back point at 20% and angle + 0.6.
        const std::array<Point, 4> shape{At(cx + std::cos(angle) * radius * 0.15, cy - std::sin(angle) * radius * 0.15),
            At(cx + std::cos(angle - sweep) * reach, cy - std::sin(angle - sweep) * reach),
            At(cx + std::cos(angle + sweep * 0.3) * reach, cy - std::sin(angle + sweep * 0.3) * reach),
            At(cx + std::cos(angle + 0.6) * radius * 0.2, cy - std::sin(angle + 0.6) * radius * 0.2)};
        dc.Polygon(shape);
    }
    const double hub = std::max(1.5, radius * 0.18);
    dc.SelectBrush(SolidBrush(Shade(kSteel, -0.3)));
    dc.Ellipse(Box(At(cx - hub, cy - hub), At(cx + hub, cy + hub)));
    // The guard's ring over the blades.
    dc.SelectPen(SolidPen(kOutline, std::max(1, outline)));
    dc.SelectBrush(NullBrush());
    // The guard ring is drawn again with a null brush, so only its outline lies over the blades
    // and hub.
    dc.Ellipse(guard);
}

}  // namespace corvane::omc
