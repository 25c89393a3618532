/*
 * Paints the meter kinds into a device context from a control's properties and state: straight
 * bars, pointer gauges and thermometers, dials, LEDs, LED bar graphs, seven-segment readouts and
 * odometers. PaintMeter accepts only these kinds, clips to the area, fills a Meter with the value,
 * alarm state and indicator colour, and hands it to one painter. Each painter draws a bezel first,
 * then lays out its title, value, scale and indicator in the space that remains. It logs texts
 * drawn or left out through the TextFitLog. Positions are computed as doubles and rounded through
 * Px.
 */
#include "omcontrols/MeterPainters.h"

#include "omcontrols/ControlKinds.h"
#include "omcontrols/OdometerWheels.h"
#include "omcontrols/PaintTools.h"
#include "omcontrols/ScaleGeometry.h"
#include "omcontrols/SevenSegment.h"
#include "platform/DeviceContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::omc {

namespace {

constexpr RgbColour kWhite{255, 255, 255};
constexpr RgbColour kBlack{0, 0, 0};
// Keeps coordinates far inside int range before rounding; PaintMeter draws nothing for an area
// wider or taller than this.
constexpr double kCoordinateLimit = 1e8;

// NaN gives 0, and other values are clamped to plus or minus 1e8 before lround, so a degenerate
// scale cannot overflow an int. lround rounds halves away from zero, so 2.5 gives 3.
int Px(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::lround(std::clamp(value, -kCoordinateLimit, kCoordinateLimit)));
}

Point PointAt(double x, double y) { return {Px(x), Px(y)}; }

// Normalized so reversed corners still make a proper rect, as on a vertical Axis, whose along
// values run from the larger y at the minimum to the smaller y at the maximum.
Rect RectOf(double left, double top, double right, double bottom)
{
    return Rect{Px(left), Px(top), Px(right), Px(bottom)}.Normalized();
}

RgbColour Mix(RgbColour a, RgbColour b, double t)
{
    // A t of 0 gives a and a t of 1 gives b. The difference is taken as int, so it may be
    // negative: mixing red 200 toward 0 at t = 0.25 gives 200 - 50 = 150.
    const auto channel = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(x + (y - x) * t), 0L, 255L));
    };
    return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}
RgbColour Lighter(RgbColour c, double t) { return Mix(c, kWhite, t); }
RgbColour Darker(RgbColour c, double t) { return Mix(c, kBlack, t); }

// What every meter's painting shares.
struct Meter {
    // Built once by PaintMeter and passed to a single painter. Painters replace face with the
    // inside of their bezel, which is the bound the TextFitLog checks scale numbers against.
    DeviceContext& dc;
    Rect area;
    const ControlProperties& p;
    bool shows = false;  // has a number to show
    double value = 0.0;
    bool alarm = false;
    RgbColour indicator{};  // the fill colour, or the alarm colour in alarm
    TextFitLog* texts = nullptr;
    Rect face;  // where the scale's numbers must stay
};

FontSpec FontOf(const ControlProperties& p, double px, bool bold)
{
    FontSpec font;
    if (!p.fontFace.empty())
        font.face = p.fontFace;
    // Converts pixels to points at 96 per inch, so 24 px gives 18 pt, never below 1 pt. Bold comes
    // either from the argument or from the control's own Bold.
    font.pointSize = std::max(1.0, px * 72.0 / 96.0);
    font.weight = bold || p.bold ? 700 : 400;
    return font;
}

// The pixel size of a control's labels at that size of face; 0 where the
// face is too small for any text (palette pictures).
double LabelPx(const ControlProperties& p, double size)
{
    // The font size is clamped to 4..72 pt and turned into pixels: 12 pt gives 16 px. Faces over
    // 180 px grow it, up to four times. It is then capped at 11% of the face, so 12 pt on a 360 px
    // face gives min(32, 39.6) = 32 px.
    const double wanted = std::clamp(p.fontSize, 4, 72) * 96.0 / 72.0;
    const double grown = wanted * std::clamp(size / 180.0, 1.0, 4.0);
    const double px = std::min(grown, size * 0.11);
    // Below 6.5 px the result is 0, which every painter reads as leaving all labels and titles
    // out.
    return px < 6.5 ? 0.0 : px;
}

enum class Align { Left, Centre, Right };

// Writes a text whose box is vertically centred on y; returns its box.
Rect TextAt(DeviceContext& dc, double x, double y, std::string_view text, Align align, bool draw = true)
{
    // With draw false it only measures; painters pass the box to a LabelPlacer first, then draw
    // the accepted label with TextOut at the box's corner.
    const Size extent = dc.TextExtent(text);
    double left = x;
    if (align == Align::Centre)
        left -= extent.width / 2.0;
    else if (align == Align::Right)
        left -= extent.width;
    const Point topLeft = PointAt(left, y - extent.height / 2.0);
    if (draw) {
        dc.SetTextAlign(text_align::kLeft | text_align::kTop);
        dc.TextOut(topLeft, text);
    }
    return Rect::FromPointAndSize(topLeft, extent);
}

void TextInRect(
    DeviceContext& dc, TextFitLog* log, std::string_view part, const Rect& rect, std::string_view text, unsigned align)
{
    // Logs the text with a place taken from the alignment flags, with right winning over centre.
    // It then draws it on one line, vertically centred, with an ellipsis where it does not fit.
    NoteText(log, dc, part, text, rect,
        (align & text_format::kRight) != 0        ? TextPlace::Right
            : (align & text_format::kCenter) != 0 ? TextPlace::Centre
                                                  : TextPlace::Left);
    Rect box = rect;
    dc.DrawText(box, text, align | text_format::kSingleLine | text_format::kVCenter | text_format::kEndEllipsis);
}

// Labels that would overlap one already written are left out.
class LabelPlacer {
public:
    bool Fits(const Rect& box) const
    {
        // Each new box, grown by a pixel on every side, must meet no box already placed. The order
        // of Place calls therefore decides which labels are kept.
        return std::none_of(
            placed_.begin(), placed_.end(), [&](const Rect& other) { return box.Inflated(1, 1).Intersects(other); });
    }
    void Place(const Rect& box) { placed_.push_back(box); }

private:
    std::vector<Rect> placed_;
};

std::string ValueText(const Meter& m)
{
    // Without a value the number is empty, so a control with units 'bar' shows just 'bar'; with a
    // value, a space separates the number from the units.
    std::string text = m.shows ? FormatScaleNumber(m.value, m.p.decimals) : std::string{};
    if (!m.p.units.empty())
        text += (text.empty() ? "" : " ") + m.p.units;
    return text;
}

// A raised frame in the face colour around a slightly sunken face; returns
// the inside of the face.
Rect DrawBezel(DeviceContext& dc, const Rect& area, RgbColour face)
{
    // Border and corner grow with the smaller side: a 300 px side gives a border of 300/30 = 10,
    // clamped to 6, and a corner of 42, clamped to 18.
    const int size = std::min(area.Width(), area.Height());
    const int border = std::clamp(size / 30, 1, 6);
    const int corner = std::clamp(size / 7, 2, 18);
    dc.SelectPen(SolidPen(Darker(face, 0.55)));
    dc.SelectBrush(LinearGradientBrush(Lighter(face, 0.85), area.TopLeft(), Darker(face, 0.35), area.BottomRight()));
    dc.RoundRect(area, {corner, corner});
    const Rect inner = area.Inflated(-border, -border);
    // A bezel too small for a face returns the empty rect; callers test the face's size before
    // drawing inside it.
    if (inner.IsEmpty())
        return inner;
    dc.SelectPen(SolidPen(Darker(face, 0.28)));
    dc.SelectBrush(
        LinearGradientBrush(Darker(face, 0.07), inner.TopLeft(), Lighter(face, 0.65), {inner.left, inner.bottom}));
    const int innerCorner = std::max(2, corner - border);
    dc.RoundRect(inner, {innerCorner, innerCorner});
    // One pixel inside the inner outline, so contents never cover that outline.
    return inner.Inflated(-1, -1);
}

// A title laid out to fit a width: its lines (one, or two broken at a space)
// and the pixel size of its bold font.
struct FittedTitle {
    double px = 0.0;
    std::vector<std::string> lines;
    // At least 1.38 times the font's pixel size, and never less than the height that the font
    // itself reports.
    double lineHeight = 0.0;
    double Height() const { return lineHeight * static_cast<double>(lines.size()); }
};

// The title in the bold label font of px when it fits the width; else made
// smaller, to no less than four fifths; else in two lines at a space,
// again made smaller when needed, to no less than two thirds and 7 px; a
// title that fits none of these keeps one line of the smallest size.
FittedTitle FitTitle(DeviceContext& dc, const ControlProperties& p, std::string_view title, double px, double width)
{
    // Measures at a size by selecting that bold font, which changes the context's font; callers
    // select their own font again before drawing.
    const auto widest = [&](const std::vector<std::string>& lines, double size) {
        dc.SelectFont(FontOf(p, size, true));
        int most = 0;
        for (const std::string& line : lines)
            most = std::max(most, dc.TextExtent(line).width);
        return static_cast<double>(most);
    };
    // The split at a space whose longer line is the shortest.
    std::vector<std::string> twoLines;
    double bestWidth = 0.0;
    // Tries a break at every space, all measured at the full size: 'Tank level high' tries 'Tank'
    // over 'level high' and 'Tank level' over 'high', then keeps the split whose wider line is
    // narrowest.
    for (std::size_t space = title.find(' '); space != std::string_view::npos; space = title.find(' ', space + 1)) {
        std::vector<std::string> lines{std::string(title.substr(0, space)), std::string(title.substr(space + 1))};
        const double lineWidth = widest(lines, px);
        if (twoLines.empty() || lineWidth < bestWidth) {
            twoLines = std::move(lines);
            bestWidth = lineWidth;
        }
    }
    // Two thirds of px, but never under 7: px 18 gives 12, while px 9 gives 7.
    const double smallest = std::max(7.0, px * 2.0 / 3.0);
    const auto fitted = [&](const std::vector<std::string>& lines, double size) {
        dc.SelectFont(FontOf(p, size, true));
        return FittedTitle{
            size, lines, std::max(size * 1.38, static_cast<double>(dc.TextExtent(lines.front()).height))};
    };
    // The largest size from px down to floor at which the lines fit; 0 for none.
    const auto sizeFor = [&](const std::vector<std::string>& lines, double floor) {
        // Steps down by half a pixel; with px below the floor, the loop never runs and the result
        // is 0.
        for (double size = px; size >= floor; size -= 0.5)
            if (widest(lines, size) <= width)
                return size;
        return 0.0;
    };
    const std::vector<std::string> oneLine{std::string(title)};
    // One line may only shrink to four fifths of px, or to smallest when that is larger: px 20
    // stops at 16 before trying two lines.
    if (const double size = sizeFor(oneLine, std::max(smallest, px * 0.8)); size > 0.0)
        return fitted(oneLine, size);
    if (!twoLines.empty())
        if (const double size = sizeFor(twoLines, smallest); size > 0.0)
            return fitted(twoLines, size);
    // When nothing fits, the single line is kept at the smallest size, wider than width;
    // TextInRect then ends it with an ellipsis.
    return fitted(oneLine, smallest);
}

// ------------------------------------------------------------ straight scales

enum class Style { Bar, Pointer, Thermometer };

// A straight scale laid along x (horizontal) or y (vertical): "along" is the
// coordinate that follows the values, "across" the other.
struct Axis {
    bool vertical = true;
    double start = 0.0;  // along, at the minimum
    double end = 0.0;    // along, at the maximum
    // Fraction 0 lies at start and 1 at end. On a vertical scale start is the lower y, so values
    // rise up the control.
    double At(double fraction) const { return start + (end - start) * fraction; }
    // Turns an along and across pair into x and y: for a vertical axis, along is y and across is
    // x.
    PointF Place(double along, double across) const { return vertical ? PointF{across, along} : PointF{along, across}; }
    Point Pixel(double along, double across) const
    {
        const PointF p = Place(along, across);
        return PointAt(p.x, p.y);
    }
    Rect Box(double along0, double along1, double across0, double across1) const
    {
        return vertical ? RectOf(across0, along0, across1, along1) : RectOf(along0, across0, along1, across1);
    }
};

// A sunken groove along the axis.
void DrawTrough(
    DeviceContext& dc, const Axis& axis, double along0, double along1, double across0, double across1, RgbColour face)
{
    const Rect box = axis.Box(along0, along1, across0, across1);
    dc.SelectPen(SolidPen(Darker(face, 0.45)));
    // Shades from darker at across0 to lighter at across1, so the groove looks sunken.
    dc.SelectBrush(LinearGradientBrush(
        Darker(face, 0.22), axis.Pixel(along0, across0), Lighter(face, 0.7), axis.Pixel(along0, across1)));
    dc.Rectangle(box);
}

// A bar in a colour, shaded as a rod: light at the near edge, the plain
// colour in the middle, darker at the far edge.
void DrawRod(
    DeviceContext& dc, const Axis& axis, double along0, double along1, double across0, double across1, RgbColour colour)
{
    const Rect box = axis.Box(along0, along1, across0, across1);
    // The rod is shaded from light to plain over the near half; the last 30% across is then
    // repainted from plain to darker.
    if (box.IsEmpty())
        return;
    const double middle = (across0 + across1) / 2.0;
    dc.FillRect(box,
        LinearGradientBrush(Lighter(colour, 0.5), axis.Pixel(along0, across0), colour, axis.Pixel(along0, middle)));
    const double shade = across0 + (across1 - across0) * 0.7;
    const Rect dark = axis.Box(along0, along1, shade, across1);
    if (!dark.IsEmpty())
        dc.FillRect(dark,
            LinearGradientBrush(colour, axis.Pixel(along0, shade), Darker(colour, 0.3), axis.Pixel(along0, across1)));
}

void DrawBands(Meter& m, const Axis& axis, const std::vector<ScaleBand>& bands, double across0, double across1)
{
    // Each band's fractions are mapped along the axis and filled between across0 and across1 in
    // the alarm colour; empty boxes, as for a zero-length band, are skipped.
    for (const ScaleBand& band : bands) {
        const Rect box = axis.Box(axis.At(band.from), axis.At(band.to), across0, across1);
        if (!box.IsEmpty())
            m.dc.FillRect(box, SolidBrush(m.p.alarmColour));
    }
}

// Ticks from `base` across by their length, labels beyond them.
void DrawTicks(
    Meter& m, const Axis& axis, const std::vector<ScaleTick>& ticks, double base, double majorLength, double labelPx)
{
    DeviceContext& dc = m.dc;
    // Major ticks are a seventh of their length thick, at least 1 px: a length of 14 gives 2 px.
    // Minor ticks are 1 px thick and 55% as long.
    const int majorWidth = std::max(1, Px(majorLength / 7.0));
    for (const ScaleTick& tick : ticks) {
        const double along = axis.At(tick.fraction);
        const double length = tick.major ? majorLength : majorLength * 0.55;
        dc.SelectPen(CappedPen(m.p.foreground, tick.major ? majorWidth : 1, PenCap::Flat));
        const std::array<PointF, 2> line{axis.Place(along, base), axis.Place(along, base + length)};
        dc.PolylineF(line);
    }
    // With no label size, nothing is written, and each major label is logged as left out.
    if (labelPx <= 0.0) {
        for (const ScaleTick& tick : ticks)
            if (tick.major)
                NoteLeftOut(m.texts, "scale number", tick.label);
        return;
    }
    dc.SelectFont(FontOf(m.p, labelPx, false));
    dc.SetTextColour(m.p.foreground);
    LabelPlacer placer;
    // Labels start past the tick ends, a quarter of the font size beyond them, or at least 2 px.
    const double labelAcross = base + majorLength + std::max(2.0, labelPx * 0.25);
    // Ends first, so that they are the labels kept.
    std::vector<const ScaleTick*> order;
    for (const ScaleTick& tick : ticks)
        if (tick.major && (tick.fraction == 0.0 || tick.fraction == 1.0))
            order.push_back(&tick);
    for (const ScaleTick& tick : ticks)
        if (tick.major && tick.fraction != 0.0 && tick.fraction != 1.0)
            order.push_back(&tick);
    for (const ScaleTick* tick : order) {
        const double along = axis.At(tick->fraction);
        Rect box;
        // On a vertical axis a label starts right of its tick, centred on it. On a horizontal one
        // it is centred under its tick, moved down by half its height because TextAt centres on y.
        if (axis.vertical)
            box = TextAt(dc, labelAcross, along, tick->label, Align::Left, false);
        else
            box = TextAt(
                dc, along, labelAcross + dc.TextExtent(tick->label).height / 2.0, tick->label, Align::Centre, false);
        // A number between the ends may give way to its neighbours; the
        // ends say what the scale covers and are kept.
        const bool end = tick->fraction == 0.0 || tick->fraction == 1.0;
        if (!placer.Fits(box)) {
            // Only end numbers are logged when dropped; inner numbers that give way are left out
            // without a note.
            if (end)
                NoteLeftOut(m.texts, "scale number", tick->label);
            continue;
        }
        placer.Place(box);
        if (m.texts != nullptr)
            m.texts->Drawn("scale number", tick->label, box, m.face);
        dc.TextOut(box.TopLeft(), tick->label);
    }
}

// Lays out from the outside in: bezel, title at the top, value strip at the bottom, then the scale
// and indicator between them. The style chooses what lies across beside the scale: a rod in a
// trough, a pointer by a groove, or a tube on a bulb. All three share one Axis and the DrawBands
// and DrawTicks helpers.
void PaintStraightMeter(Meter& m, bool vertical, bool logarithmic, Style style)
{
    DeviceContext& dc = m.dc;
    const ControlProperties& p = m.p;
    const Rect face = DrawBezel(dc, m.area, p.background);
    // A face under 4 px leaves only the bezel.
    if (face.Width() < 4 || face.Height() < 4)
        return;
    const double shortSide = std::min(face.Width(), face.Height());
    const double longSide = std::max(face.Width(), face.Height());
    // Label size comes from 1.6 times the short side, but not more than the long side: a 100 by
    // 400 face sizes labels as a 160 px face.
    const double px = LabelPx(p, std::min(shortSide * 1.6, longSide));
    const double margin = std::max(1.0, shortSide * 0.04);
    double top = face.top + margin;
    double bottom = face.bottom - margin;
    const double left = face.left + margin;
    const double right = face.right - margin;

    m.face = face;
    dc.SetTextColour(p.foreground);
    const std::string valueText = ValueText(m);
    // The value's strip is 1.45 label heights tall; the title needs room for two such strips left
    // below it, and the value needs three.
    const double strip = px * 1.45;
    const FittedTitle title
        = px > 0.0 && !p.title.empty() ? FitTitle(dc, p, p.title, px * 1.05, right - left) : FittedTitle{};
    // A title that does not fit is logged as left out rather than drawn over the scale.
    if (!title.lines.empty() && bottom - top > title.Height() + strip * 2) {
        dc.SelectFont(FontOf(p, title.px, true));
        for (const std::string& line : title.lines) {
            TextInRect(
                dc, m.texts, "title", RectOf(left, top, right, top + title.lineHeight), line, text_format::kCenter);
            top += title.lineHeight;
        }
        top += px * 0.15;
    } else {
        NoteLeftOut(m.texts, "title", p.title);
    }
    if (px > 0.0 && !valueText.empty() && bottom - top > strip * 3) {
        dc.SelectFont(FontOf(p, px, false));
        TextInRect(dc, m.texts, "value", RectOf(left, bottom - strip, right, bottom), valueText, text_format::kCenter);
        bottom -= strip;
    } else {
        NoteLeftOut(m.texts, "value", valueText);
    }

    const ScaleRange scale = logarithmic ? LogScale(p.minimum, p.maximum) : LinearScale(p.minimum, p.maximum);
    const std::vector<ScaleTick> ticks = ScaleTicks(scale, p.majorTicks, p.minorTicks, p.decimals);
    const std::vector<ScaleBand> bands = AlarmBands(scale, p.lowAlarmOn, p.lowAlarm, p.highAlarmOn, p.highAlarm);

    // The labels' room across and the room the end labels need along.
    double labelAcross = 0.0;
    double labelAlong = 0.0;
    // Measures every major label: its extent across the axis decides the scale's width, and its
    // extent along the axis decides the end padding.
    if (px > 0.0) {
        dc.SelectFont(FontOf(p, px, false));
        for (const ScaleTick& tick : ticks) {
            if (!tick.major)
                continue;
            const Size extent = dc.TextExtent(tick.label);
            labelAcross = std::max(labelAcross, static_cast<double>(vertical ? extent.width : extent.height));
            labelAlong = std::max(labelAlong, static_cast<double>(vertical ? extent.height : extent.width));
        }
        labelAcross += std::max(2.0, px * 0.25);
    }
    const double across0 = vertical ? left : top;
    const double acrossRoom = vertical ? right - left : bottom - top;
    double major = px > 0.0 ? std::max(3.0, px * 0.6) : std::max(2.0, acrossRoom * 0.12);
    double bandWidth = std::max(2.0, major * 0.45);
    // Labels wider than 60% of the room are dropped; their along padding is dropped with them.
    if (labelAcross > acrossRoom * 0.6) {  // no room for labels
        labelAcross = 0.0;
        labelAlong = 0.0;
    }
    double scaleWidth = bandWidth + 1.0 + major + labelAcross;
    // When bands, ticks and labels would take over 70% of the room across, ticks shrink to 15% and
    // bands to 8% of it, while the label room is kept.
    if (scaleWidth > acrossRoom * 0.7) {
        major = std::max(1.0, acrossRoom * 0.15);
        bandWidth = std::max(1.0, acrossRoom * 0.08);
        scaleWidth = bandWidth + 1.0 + major + labelAcross;
    }
    // A label size of 0 tells DrawTicks to write no labels once their room was dropped above.
    const double labelPx = labelAcross > 0.0 ? px : 0.0;

    Axis axis{vertical};
    // Each end is padded by half an end label's size, so the first and last numbers stay inside
    // the face; without labels, a 4% margin is used.
    const double pad = labelAlong > 0.0 ? labelAlong / 2.0 + 1.0 : std::max(1.0, shortSide * 0.04);
    const double alongLow = vertical ? bottom : left;  // the minimum's end
    const double alongHigh = vertical ? top : right;   // the maximum's end
    // Vertical values grow toward smaller y, so inward is negative there.
    const double inward = vertical ? -1.0 : 1.0;       // from the minimum's end toward the maximum's
    axis.start = alongLow + inward * pad;
    axis.end = alongHigh - inward * pad;

    const RgbColour colour = m.indicator;
    if (style == Style::Bar) {
        // The trough takes the room the scale leaves, less 2 px, but stays between 3 px and 40% of
        // the room; the trough and scale together are then centred across.
        const double track = std::clamp(acrossRoom - scaleWidth - 2.0, 3.0, std::max(3.0, acrossRoom * 0.4));
        const double group = track + 1.0 + scaleWidth;
        const double a0 = across0 + std::max(0.0, (acrossRoom - group) / 2.0);
        // The trough reaches a pixel past both axis ends, so the rod sits inside its outline.
        DrawTrough(dc, axis, axis.start - inward, axis.end + inward, a0, a0 + track, p.background);
        if (m.shows) {
            const double fraction = ScaleFraction(scale, m.value);
            // A fraction of 0 or less draws no rod, leaving the empty trough.
            if (fraction > 0.0)
                DrawRod(dc, axis, axis.start, axis.At(fraction), a0 + 1.0, a0 + track - 1.0, colour);
        }
        DrawBands(m, axis, bands, a0 + track + 1.0, a0 + track + 1.0 + bandWidth);
        DrawTicks(m, axis, ticks, a0 + track + 1.0 + bandWidth, major, labelPx);
        return;
    }
    if (style == Style::Pointer) {
        // The pointer's room is 30% of the room across, at least 3 px and at most 1.3 label
        // heights.
        const double pointerRoom = std::clamp(acrossRoom * 0.3, 3.0, px > 0.0 ? px * 1.3 : acrossRoom * 0.3);
        const double groove = std::max(2.0, bandWidth * 1.2);
        const double group = pointerRoom + groove + scaleWidth;
        const double a0 = across0 + std::max(0.0, (acrossRoom - group) / 2.0);
        const double grooveAt = a0 + pointerRoom;
        DrawTrough(dc, axis, axis.start, axis.end, grooveAt, grooveAt + groove, p.background);
        DrawBands(m, axis, bands, grooveAt + 1.0, grooveAt + groove);
        DrawTicks(m, axis, ticks, grooveAt + groove, major, labelPx);
        if (m.shows) {
            const double along = axis.At(ScaleFraction(scale, m.value));
            // The pointer's half width is 55% of its room, kept between 1.5 px and 3.5% of the
            // axis length.
            const double halfWidth
                = std::clamp(pointerRoom * 0.55, 1.5, std::max(1.5, std::abs(axis.end - axis.start) * 0.035));
            // A triangle whose tip touches the groove's middle and whose base lies along the outer
            // edge of the pointer's room.
            const std::array<Point, 3> pointer{axis.Pixel(along, grooveAt + groove * 0.5),
                axis.Pixel(along - halfWidth, a0), axis.Pixel(along + halfWidth, a0)};
            dc.SelectPen(SolidPen(Darker(colour, 0.4)));
            dc.SelectBrush(SolidBrush(colour));
            dc.Polygon(pointer);
        }
        return;
    }
    // A thermometer: a glass tube standing on a bulb.
    const double tube = std::clamp(acrossRoom * 0.16, 3.0, std::max(3.0, px > 0.0 ? px * 1.1 : acrossRoom * 0.2));
    // The bulb is 2.3 tubes wide, but no more than 60% of the room across or 30% of the height
    // left.
    const double bulb = std::min({tube * 2.3, acrossRoom * 0.6, (bottom - top) * 0.3});
    const double group = std::max(bulb, tube) / 2.0 + tube / 2.0 + 2.0 + scaleWidth;
    const double centre = across0 + std::max(0.0, (acrossRoom - group) / 2.0) + std::max(bulb, tube) / 2.0;
    const double bulbTop = bottom - 1.0 - bulb;
    // The scale runs from just above the bulb up to the padded top; start is the larger y.
    axis.start = bulbTop - std::max(2.0, tube * 0.6);
    axis.end = top + pad;
    // A tube shorter than 4 px is not drawn at all, leaving the bezel, title and value.
    if (axis.start - axis.end < 4.0)
        return;
    const RgbColour glass = Lighter(p.background, 0.6);
    // The tube reaches down to the bulb's centre, and its top is raised by half a tube for the
    // rounded end, so the bulb drawn later covers its foot.
    const Rect tubeBox = RectOf(centre - tube / 2.0, axis.end - tube / 2.0, centre + tube / 2.0, bulbTop + bulb / 2.0);
    dc.SelectPen(SolidPen(Darker(p.background, 0.45)));
    dc.SelectBrush(LinearGradientBrush(kWhite, {tubeBox.left, 0}, Darker(glass, 0.15), {tubeBox.right, 0}));
    const int round = std::max(2, Px(tube));
    dc.RoundRect(tubeBox, {round, round});
    const Rect bulbBox = RectOf(centre - bulb / 2.0, bulbTop, centre + bulb / 2.0, bulbTop + bulb);
    if (m.shows) {
        const double fraction = ScaleFraction(scale, m.value);
        // The liquid starts at the bulb's centre, so it joins the bulb at any value.
        DrawRod(dc, axis, bulbTop + bulb / 2.0, axis.At(fraction), centre - tube / 2.0 + 1.5, centre + tube / 2.0 - 1.5,
            colour);
        // The bulb's brush is chosen here, but the bulb is drawn only after the rod, so it covers
        // the rod's foot.
        dc.SelectBrush(RadialGradientBrush(Lighter(colour, 0.55), PointAt(centre - bulb * 0.18, bulbTop + bulb * 0.32),
            colour, std::max(1, Px(bulb * 0.5))));
    } else {
        dc.SelectBrush(RadialGradientBrush(kWhite, PointAt(centre - bulb * 0.18, bulbTop + bulb * 0.32),
            Darker(glass, 0.15), std::max(1, Px(bulb * 0.5))));
    }
    dc.SelectPen(SolidPen(Darker(p.background, 0.45)));
    dc.Ellipse(bulbBox);
    const double scaleAt = centre + tube / 2.0 + 2.0;
    DrawBands(m, axis, bands, scaleAt, scaleAt + bandWidth);
    DrawTicks(m, axis, ticks, scaleAt + bandWidth, major, labelPx);
}

// ------------------------------------------------------------ dials

PointF Polar(PointF centre, double radius, double degrees)
{
    // Degrees run counter-clockwise from +x, and y is subtracted because screen y grows downward:
    // 90 degrees at radius 10 is 10 px above the centre.
    const double radians = degrees * std::numbers::pi / 180.0;
    return {centre.x + radius * std::cos(radians), centre.y - radius * std::sin(radians)};
}

Point PolarPixel(PointF centre, double radius, double degrees)
{
    const PointF p = Polar(centre, radius, degrees);
    return PointAt(p.x, p.y);
}

Rect CircleBox(PointF centre, double radius)
{
    return RectOf(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
}

// A round bezel; returns the face's radius.
double DrawRoundBezel(DeviceContext& dc, PointF centre, double radius, RgbColour face, RgbColour inside)
{
    // The ring is 9% of the radius, at least 1.5 px. Three circles are drawn: the outer rim, a
    // middle ring lit the opposite way, and the face, highlighted toward the upper left. No room
    // left for a face gives 0.
    const double ring = std::max(1.5, radius * 0.09);
    const Rect outer = CircleBox(centre, radius);
    dc.SelectPen(SolidPen(Darker(face, 0.55)));
    dc.SelectBrush(LinearGradientBrush(Lighter(face, 0.85), outer.TopLeft(), Darker(face, 0.4), outer.BottomRight()));
    dc.Ellipse(outer);
    const Rect middle = CircleBox(centre, radius - ring * 0.5);
    dc.SelectPen(NullPen());
    dc.SelectBrush(LinearGradientBrush(Darker(face, 0.3), middle.TopLeft(), Lighter(face, 0.7), middle.BottomRight()));
    dc.Ellipse(middle);
    const double faceRadius = radius - ring;
    if (faceRadius < 1.0)
        return 0.0;
    dc.SelectPen(SolidPen(Darker(face, 0.35)));
    dc.SelectBrush(RadialGradientBrush(Lighter(inside, 0.75),
        PointAt(centre.x - faceRadius * 0.3, centre.y - faceRadius * 0.4), inside, Px(faceRadius * 1.3)));
    dc.Ellipse(CircleBox(centre, faceRadius));
    return faceRadius;
}

// An arc from fraction `from` to `to` of the dial (to > from).
void DialArc(DeviceContext& dc, PointF centre, double radius, double from, double to)
{
    // Arcs shorter than 1e-4 of the dial, or with a radius under 1 px, are skipped.
    if (to - from < 1e-4 || radius < 1.0)
        return;
    // Counter-clockwise from the larger fraction's angle to the smaller's.
    dc.Arc(CircleBox(centre, radius), PolarPixel(centre, radius * 4.0 + 50.0, DialAngleDegrees(to)),
        PolarPixel(centre, radius * 4.0 + 50.0, DialAngleDegrees(from)));
}

// Draws the bezel, alarm arcs, scale arc and ticks, then the labels, title and value inside them,
// then the needle with its shadow, and the hub last so it covers the needle's root. A radius under
// 3 px leaves just the bezel.
void PaintDial(Meter& m, bool logarithmic)
{
    DeviceContext& dc = m.dc;
    const ControlProperties& p = m.p;
    const double size = std::min(m.area.Width(), m.area.Height());
    const PointF centre{m.area.left + m.area.Width() / 2.0, m.area.top + m.area.Height() / 2.0};
    // The dial is a circle on the area's shorter side, centred in the area.
    const double r = DrawRoundBezel(dc, centre, size / 2.0 - 0.5, p.background, p.background);
    if (r < 3.0)
        return;
    const ScaleRange scale = logarithmic ? LogScale(p.minimum, p.maximum) : LinearScale(p.minimum, p.maximum);
    const std::vector<ScaleTick> ticks = ScaleTicks(scale, p.majorTicks, p.minorTicks, p.decimals);
    // Ticks start at 90% of the radius and point inward; major ticks are 13% of the radius long
    // and minor ones half that.
    const double tickOuter = r * 0.9;
    const double major = std::max(2.0, r * 0.13);
    const double bandWidth = std::max(1.5, r * 0.07);

    for (const ScaleBand& band : AlarmBands(scale, p.lowAlarmOn, p.lowAlarm, p.highAlarmOn, p.highAlarm)) {
        // Each band is a thick flat-capped arc centred half its width inside the scale arc, so its
        // outer edge meets the scale.
        dc.SelectPen(CappedPen(p.alarmColour, std::max(1, Px(bandWidth)), PenCap::Flat));
        DialArc(dc, centre, tickOuter - bandWidth / 2.0, band.from, band.to);
    }
    dc.SelectPen(SolidPen(p.foreground, std::max(1, Px(r / 60.0))));
    DialArc(dc, centre, tickOuter, 0.0, 1.0);
    const int majorWidth = std::max(1, Px(r / 40.0));
    for (const ScaleTick& tick : ticks) {
        const double angle = DialAngleDegrees(tick.fraction);
        const double length = tick.major ? major : major * 0.5;
        dc.SelectPen(CappedPen(p.foreground, tick.major ? majorWidth : 1, PenCap::Flat));
        const std::array<PointF, 2> line{Polar(centre, tickOuter, angle), Polar(centre, tickOuter - length, angle)};
        dc.PolylineF(line);
    }

    // Labels are sized from 90% of the dial's diameter.
    const double px = LabelPx(p, size * 0.9);
    dc.SetTextColour(p.foreground);
    if (px <= 0.0)
        NoteLeftOut(m.texts, "title", p.title);
    if (px > 0.0) {
        dc.SelectFont(FontOf(p, px, false));
        LabelPlacer placer;
        // Labels sit just inside the major ticks, and are then pulled further in by half their
        // extent.
        const double labelRadius = tickOuter - major - px * 0.4;
        for (const ScaleTick& tick : ticks) {
            if (!tick.major)
                continue;
            const double angle = DialAngleDegrees(tick.fraction);
            const Size extent = dc.TextExtent(tick.label);
            // Push the label's box inward by its half extent in the radial direction.
            const double radians = angle * std::numbers::pi / 180.0;
            // At 0 degrees the pull is half the label's width, at 90 degrees half its height: a 30
            // by 12 label on the right is pulled in 15 px.
            const double inset
                = std::abs(std::cos(radians)) * extent.width / 2.0 + std::abs(std::sin(radians)) * extent.height / 2.0;
            const PointF at = Polar(centre, labelRadius - inset, angle);
            const Rect box = TextAt(dc, at.x, at.y, tick.label, Align::Centre, false);
            if (!placer.Fits(box)) {
                if (tick.fraction == 0.0 || tick.fraction == 1.0)
                    NoteLeftOut(m.texts, "scale number", tick.label);
                continue;
            }
            placer.Place(box);
            if (m.texts != nullptr)
                m.texts->Drawn("scale number", tick.label, box, CircleBox(centre, r));
            dc.TextOut(box.TopLeft(), tick.label);
        }
        if (!p.title.empty()) {
            // Below the hub, above the value, where it clears the scale's
            // numbers; a dial too small for it leaves it out rather than
            // writing it over its scale.
            const FittedTitle title = FitTitle(dc, p, p.title, px, r * 1.5);
            // Just below the hub, or a little higher, under its edge.
            std::optional<double> titleTop;
            for (const double below : {0.1, 0.06}) {
                const double top = centre.y + r * below;
                // A title taller than 0.6 of the radius is never placed, whatever the labels.
                bool clear = title.Height() < r * 0.6;
                for (std::size_t line = 0; line < title.lines.size(); ++line) {
                    const double lineTop = top + title.lineHeight * static_cast<double>(line);
                    const double halfWidth = dc.TextExtent(title.lines[line]).width / 2.0 + 1.0;
                    // Every line, grown by a pixel, must clear each scale number already placed.
                    clear = clear
                        && placer.Fits(
                            RectOf(centre.x - halfWidth, lineTop, centre.x + halfWidth, lineTop + title.lineHeight));
                }
                if (clear) {
                    titleTop = top;
                    break;
                }
            }
            if (titleTop) {
                for (std::size_t line = 0; line < title.lines.size(); ++line) {
                    // Lines are written in boxes 1.5 radii wide, the same width FitTitle fitted
                    // them to.
                    const double top = *titleTop + title.lineHeight * static_cast<double>(line);
                    TextInRect(dc, m.texts, "title",
                        RectOf(centre.x - r * 0.75, top, centre.x + r * 0.75, top + title.lineHeight),
                        title.lines[line], text_format::kCenter);
                }
            } else {
                NoteLeftOut(m.texts, "title", p.title);
            }
        }
        // The value with its units beneath the title.
        if (const std::string valueText = ValueText(m); !valueText.empty()) {
            // The value uses a bold font 1.2 times the label size, between 0.5 and 0.82 radii
            // below the centre; it is not checked against the labels.
            dc.SelectFont(FontOf(p, px * 1.2, true));
            TextInRect(dc, m.texts, "value",
                RectOf(centre.x - r * 0.6, centre.y + r * 0.5, centre.x + r * 0.6, centre.y + r * 0.82), valueText,
                text_format::kCenter);
        }
    }

    // The hub is 10% of the radius, at least 2 px, and is drawn whether or not there is a value.
    const double hub = std::max(2.0, r * 0.1);
    if (m.shows) {
        const double angle = DialAngleDegrees(ScaleFraction(scale, m.value));
        const double halfWidth = std::max(1.2, r * 0.035);
        const auto needle = [&](PointF c) {
            // The needle has four points: a tip a quarter of a major tick inside the scale arc,
            // two sides at right angles to it, and a tail 0.2 radii behind the centre.
            return std::array<Point, 4>{PolarPixel(c, tickOuter - major * 0.25, angle),
                PolarPixel(c, halfWidth, angle + 90.0), PolarPixel(c, r * 0.2, angle + 180.0),
                PolarPixel(c, halfWidth, angle - 90.0)};
        };
        // The shadow is the same needle shifted down and right by 2.5% of the radius, drawn first
        // in a darkened background colour.
        const double drop = std::max(1.0, r * 0.025);
        dc.SelectPen(NullPen());
        dc.SelectBrush(SolidBrush(Darker(p.background, 0.3)));
        dc.Polygon(needle({centre.x + drop, centre.y + drop}));
        dc.SelectPen(SolidPen(Darker(m.indicator, 0.35)));
        dc.SelectBrush(SolidBrush(m.indicator));
        dc.Polygon(needle(centre));
    }
    dc.SelectPen(SolidPen(RgbColour{40, 40, 40}));
    dc.SelectBrush(RadialGradientBrush(RgbColour{200, 200, 200}, PointAt(centre.x - hub * 0.35, centre.y - hub * 0.35),
        RgbColour{60, 60, 60}, Px(hub)));
    dc.Ellipse(CircleBox(centre, hub));
}

// ------------------------------------------------------------ LEDs

void DrawLamp(DeviceContext& dc, PointF centre, double radius, RgbColour colour)
{
    // Shaded by a radial gradient lit toward the upper left, reaching to 90% of the radius.
    dc.SelectPen(SolidPen(Darker(colour, 0.5)));
    dc.SelectBrush(RadialGradientBrush(Lighter(colour, 0.7), PointAt(centre.x - radius * 0.3, centre.y - radius * 0.35),
        colour, std::max(1, Px(radius * 0.9))));
    dc.Ellipse(CircleBox(centre, radius));
}

// A title row 1.5 label heights tall goes at the bottom only when it leaves at least half the
// width in height for the lamp. The lamp is the largest circle in what remains, centred there.
void PaintLed(Meter& m)
{
    DeviceContext& dc = m.dc;
    const ControlProperties& p = m.p;
    double titleHeight = 0.0;
    const double px = LabelPx(p, std::min(m.area.Width(), m.area.Height()) * 1.6);
    if (px > 0.0 && !p.title.empty() && m.area.Height() - px * 1.5 >= m.area.Width() * 0.5)
        titleHeight = px * 1.5;
    else
        NoteLeftOut(m.texts, "title", p.title);
    const double size = std::min<double>(m.area.Width(), m.area.Height() - titleHeight);
    const PointF centre{m.area.left + m.area.Width() / 2.0,
        m.area.top + size / 2.0 + std::max(0.0, (m.area.Height() - titleHeight - size) / 2.0)};
    const double r = DrawRoundBezel(dc, centre, size / 2.0 - 0.5, RgbColour{150, 150, 150}, RgbColour{60, 60, 60});
    const bool lit = m.shows && m.value != 0.0;
    // The alarm colour wins when in alarm. Otherwise any nonzero value lights the lamp in the fill
    // colour, and zero or no value shows the off colour.
    const RgbColour colour = m.shows && m.alarm ? p.alarmColour : lit ? p.fill : p.offColour;
    if (r > 1.0)
        DrawLamp(dc, centre, std::max(1.0, r - std::max(0.5, r * 0.08)), colour);
    if (titleHeight > 0.0) {
        dc.SetTextColour(p.foreground);
        dc.SelectFont(FontOf(p, px, false));
        TextInRect(dc, m.texts, "title", RectOf(m.area.left, m.area.bottom - titleHeight, m.area.right, m.area.bottom),
            p.title, text_format::kCenter);
    }
}

void PaintLedBarGraph(Meter& m)
{
    DeviceContext& dc = m.dc;
    const ControlProperties& p = m.p;
    // A square or taller area stacks its segments vertically.
    const bool vertical = m.area.Height() >= m.area.Width();
    const Rect face = DrawBezel(dc, m.area, p.background);
    const RgbColour panel{34, 36, 40};
    const double inset = std::max(1.0, std::min(face.Width(), face.Height()) * 0.06);
    const Rect well = RectOf(face.left + inset, face.top + inset, face.right - inset, face.bottom - inset);
    if (well.Width() < 2 || well.Height() < 2)
        return;
    dc.SelectPen(SolidPen(Darker(p.background, 0.5)));
    dc.SelectBrush(SolidBrush(panel));
    dc.Rectangle(well);
    const ScaleRange scale = LinearScale(p.minimum, p.maximum);
    const int count = ClampSegments(p.segments);
    const int lit = m.shows ? LitSegments(ScaleFraction(scale, m.value), count) : 0;
    // The axis starts a pixel inside the minimum's end, at the bottom or left of the well.
    const Axis axis{
        vertical, vertical ? well.bottom - 1.0 : well.left + 1.0, vertical ? well.top + 1.0 : well.right - 1.0};
    // The pitch is negative on a vertical axis; direction flips the half gaps so each segment
    // shrinks toward its own middle.
    const double pitch = (axis.end - axis.start) / count;
    // Gaps appear only for segments 4 px or longer, at 18% of the pitch: a 20 px pitch gives a 3.6
    // px gap.
    const double gap = std::abs(pitch) >= 4.0 ? std::abs(pitch) * 0.18 : 0.0;
    const double across0 = (vertical ? well.left : well.top) + 2.0;
    const double across1 = (vertical ? well.right : well.bottom) - 2.0;
    const double direction = pitch < 0.0 ? -1.0 : 1.0;
    for (int i = 0; i < count; ++i) {
        const double along0 = axis.start + pitch * i + direction * gap / 2.0;
        const double along1 = axis.start + pitch * (i + 1) - direction * gap / 2.0;
        // Each segment takes its colour from the value at its middle: segment 0 of 10 is judged at
        // fraction 0.05. It uses the alarm colour whether lit or not.
        const double middle = ScaleValueAt(scale, (i + 0.5) / count);
        const RgbColour colour = InAlarm(p, middle) ? p.alarmColour : p.fill;
        const Rect box = axis.Box(along0, along1, across0, across1);
        if (box.IsEmpty())
            continue;
        if (i < lit) {
            DrawRod(dc, axis, along0, along1, across0, across1, colour);
        } else {
            // Unlit segments keep a faint tint, 78% of the way toward the panel colour.
            dc.FillRect(box, SolidBrush(Mix(colour, panel, 0.78)));
        }
    }
}

// ------------------------------------------------------------ readouts

// The segments of one digit in a cell, slanted a little.
void DrawDigit(DeviceContext& dc, const SevenSegmentCell& cell, double left, double top, double width, double height,
    RgbColour on, RgbColour off)
{
    // The segment thickness is 20% of the cell width, at least 1 px; each segment is a pointed
    // hexagon, shortened by a small gap at both ends.
    const double t = std::max(1.0, width * 0.2);  // segment thickness
    const double h = t / 2.0;
    const double gap = std::max(0.5, t * 0.12);
    const double xl = left + h;
    const double xr = left + width - h;
    const double yt = top + h;
    const double ym = top + height / 2.0;
    const double yb = top + height - h;
    const double slant = 0.1;
    // Points lean right by 0.1 px for each pixel above the middle, and left below it.
    const auto at = [&](double x, double y) { return PointAt(x + (ym - y) * slant, y); };
    const auto across = [&](double y) {
        return std::array<Point, 6>{at(xl + gap, y), at(xl + gap + h, y - h), at(xr - gap - h, y - h), at(xr - gap, y),
            at(xr - gap - h, y + h), at(xl + gap + h, y + h)};
    };
    const auto down = [&](double x, double y0, double y1) {
        return std::array<Point, 6>{at(x, y0 + gap), at(x + h, y0 + gap + h), at(x + h, y1 - gap - h), at(x, y1 - gap),
            at(x - h, y1 - gap - h), at(x - h, y0 + gap + h)};
    };
    // Shape s is lit when bit s of the mask is set: bit 0 is the top, then upper right, lower
    // right, bottom, lower left, upper left, and bit 6 the middle.
    const std::array<std::array<Point, 6>, 7> shapes{
        across(yt), down(xr, yt, ym), down(xr, ym, yb), across(yb), down(xl, ym, yb), down(xl, yt, ym), across(ym)};
    dc.SelectPen(NullPen());
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        dc.SelectBrush(SolidBrush((cell.mask >> s) & 1u ? on : off));
        dc.Polygon(shapes[s]);
    }
    const double dot = t * 1.1;
    // The decimal point sits just right of the cell's bottom, shifted left by the slant at that
    // height.
    const double dotLeft = left + width + t * 0.25 - (yb - ym) * slant;
    dc.SelectBrush(SolidBrush(cell.point ? on : off));
    dc.Ellipse(RectOf(dotLeft, top + height - dot, dotLeft + dot, top + height));
}

// The title goes at the top left and the units at the right; the digits fill the rest,
// right-aligned and as large as the room allows.
void PaintReadout(Meter& m)
{
    DeviceContext& dc = m.dc;
    const ControlProperties& p = m.p;
    const Rect face = DrawBezel(dc, m.area, p.background);
    if (face.Width() < 4 || face.Height() < 4)
        return;
    const double px = LabelPx(p, std::min(face.Width() * 0.6, face.Height() * 1.5));
    double top = face.top + 1.0;
    double right = face.right - 2.0;
    dc.SetTextColour(p.foreground);
    if (px > 0.0 && !p.title.empty() && face.Height() > px * 3.5) {
        dc.SelectFont(FontOf(p, px * 0.9, true));
        TextInRect(dc, m.texts, "title", RectOf(face.left + 2, top, face.right - 2, top + px * 1.3), p.title,
            text_format::kLeft);
        top += px * 1.3;
    } else {
        NoteLeftOut(m.texts, "title", p.title);
    }
    if (px > 0.0 && !p.units.empty()) {
        dc.SelectFont(FontOf(p, px, false));
        const double width = dc.TextExtent(p.units).width + px * 0.5;
        // Units are drawn only when they take less than 40% of the face's width; otherwise they
        // are left out.
        if (width < face.Width() * 0.4) {
            TextInRect(
                dc, m.texts, "units", RectOf(right - width, top, right, face.bottom - 1), p.units, text_format::kRight);
            right -= width;
        }
    }
    const std::vector<SevenSegmentCell> cells = SevenSegmentCells(ReadoutText(m.shows, m.value, p.decimals));
    const double roomWidth = right - face.left - 4.0;
    const double roomHeight = face.bottom - top - 2.0;
    const double count = static_cast<double>(std::max<std::size_t>(cells.size(), 1));
    // A digit is 0.55 of its height wide, placed at 0.8 of its height.
    const double height = std::min(roomHeight * 0.8, roomWidth / (count * 0.8));
    if (height < 5.0)
        return;
    const double width = height * 0.55;
    const double pitch = height * 0.8;
    // The digits end at the right edge of their room, so a shorter text leaves blank space on the
    // left.
    const double left = right - count * pitch;
    const double digitTop = top + (roomHeight - height) / 2.0 + 1.0;
    const RgbColour on = m.indicator;
    // Unlit segments are the lit colour taken 90% of the way toward the background.
    const RgbColour off = Mix(on, Darker(p.background, 0.05), 0.9);
    for (std::size_t i = 0; i < cells.size(); ++i)
        DrawDigit(dc, cells[i], left + pitch * static_cast<double>(i) + (pitch - width) * 0.3, digitTop, width, height,
            on, off);
}

void PaintOdometer(Meter& m)
{
    DeviceContext& dc = m.dc;
    const ControlProperties& p = m.p;
    const Rect face = DrawBezel(dc, m.area, p.background);
    if (face.Width() < 4 || face.Height() < 4)
        return;
    // The window is split into equal wheels; digits are 62% of its height, but no more than 1.2
    // pitches.
    const int wheels = ClampSegments(p.segments);
    const int decimals = OdometerDecimals(p.decimals, wheels);
    const double inset = std::max(1.0, std::min(face.Width(), face.Height()) * 0.08);
    const Rect window = RectOf(face.left + inset, face.top + inset, face.right - inset, face.bottom - inset);
    dc.SelectPen(NullPen());
    dc.FillRect(window, SolidBrush(RgbColour{30, 30, 30}));
    const double pitch = static_cast<double>(window.Width()) / wheels;
    const double wheelGap = pitch >= 6.0 ? std::max(1.0, pitch * 0.06) : 0.0;
    const std::vector<double> positions = OdometerWheelPositions(m.value, wheels, decimals);
    const double height = window.Height();
    const double centreY = window.top + height / 2.0;
    const double glyph = std::min(height * 0.62, pitch * 1.2);
    dc.SelectFont(FontOf(p, glyph, true));
    // The last wheels, as many as the decimals but at least one, are tinted in the indicator
    // colour with white digits.
    const int coloured = std::max(1, decimals);
    for (int i = 0; i < wheels; ++i) {
        const Rect wheel = RectOf(window.left + pitch * i + wheelGap / 2.0, window.top + 1.0,
            window.left + pitch * (i + 1) - wheelGap / 2.0, window.bottom - 1.0);
        if (wheel.IsEmpty())
            continue;
        const bool tinted = i >= wheels - coloured;
        const RgbColour drum = tinted ? m.indicator : RgbColour{250, 250, 250};
        // Untinted wheels show the foreground colour, or the alarm colour while in alarm.
        const RgbColour digits = tinted ? kWhite : (m.shows && m.alarm ? p.alarmColour : p.foreground);
        const int middle = wheel.top + wheel.Height() / 2;
        // Each drum is darker at its top and bottom and plain at its middle, so it looks round.
        dc.FillRect({wheel.left, wheel.top, wheel.right, middle},
            LinearGradientBrush(Darker(drum, 0.55), {wheel.left, wheel.top}, drum, {wheel.left, middle}));
        dc.FillRect({wheel.left, middle, wheel.right, wheel.bottom},
            LinearGradientBrush(drum, {wheel.left, middle}, Darker(drum, 0.55), {wheel.left, wheel.bottom}));
        // Without a value, or with digits under 4 px, the drums are left blank.
        if (!m.shows || glyph < 4.0)
            continue;
        // Clipping to the wheel keeps a rolling digit inside it; the saved state is restored for
        // each wheel.
        const int saved = dc.Save();
        dc.IntersectClipRect(wheel);
        dc.SetTextColour(digits);
        const double position = positions[static_cast<std::size_t>(i)];
        // A position of 3.25 gives digit 3 with a roll of 0.25: the 3 is drawn a quarter step up,
        // and the 4 three quarters of a step below, entering from beneath.
        const int digit = static_cast<int>(std::floor(position)) % 10;
        const double roll = position - std::floor(position);
        const double step = height * 0.95;
        const double x = (wheel.left + wheel.right) / 2.0;
        TextAt(dc, x, centreY - roll * step, std::to_string(digit), Align::Centre);
        if (roll > 0.0)
            TextAt(dc, x, centreY + (1.0 - roll) * step, std::to_string((digit + 1) % 10), Align::Centre);
        dc.Restore(saved);
    }
    // The decimal point sits at the boundary between the whole-number wheels and the decimal ones,
    // near the window's bottom.
    if (decimals > 0 && decimals < wheels && pitch >= 5.0) {  // the decimal point between the wheels
        const double x = window.left + pitch * (wheels - decimals);
        const double dot = std::max(2.0, pitch * 0.14);
        dc.SelectPen(NullPen());
        dc.SelectBrush(SolidBrush(kWhite));
        dc.Ellipse(RectOf(x - dot / 2.0, window.bottom - dot - 2.0, x + dot / 2.0, window.bottom - 2.0));
    }
    // Shine across the top of the window.
    dc.SelectPen(SolidPen(Darker(p.background, 0.5)));
    dc.SelectBrush(NullBrush());
    dc.Rectangle(window);
}

}  // namespace

// Returns false for kinds it does not paint, so the caller can hand them on. It returns true for
// meter kinds even when the area is empty or too large and nothing is drawn.
bool PaintMeter(const PaintRequest& request)
{
    switch (request.kind) {
    case kind::kThermometer:
    case kind::kVerticalBarMeter:
    case kind::kHorizontalBarMeter:
    case kind::kHorizontalLinearGauge:
    case kind::kVerticalLinearGauge:
    case kind::kHorizontalLogGauge:
    case kind::kVerticalLogGauge:
    case kind::kAngularGauge:
    case kind::kAngularLogGauge:
    case kind::kOdometer:
    case kind::kDigitalReadout:
    case kind::kLed:
    case kind::kLedBarGraph: break;
    default: return false;
    }
    const Rect area = request.area.Normalized();
    if (request.area.IsEmpty() || area.Width() > kCoordinateLimit || area.Height() > kCoordinateLimit)
        return true;
    DeviceContext& dc = request.dc;
    // Saving and restoring around the painter returns the clip, antialiasing and background mode
    // to the caller's state.
    const int saved = dc.Save();
    dc.IntersectClipRect(area);
    dc.SetAntialiasing(true);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    // face starts as the whole area; each painter replaces it with its bezel's inside.
    Meter meter{dc, area, request.properties, false, 0.0, false, {}, request.texts, area};
    // A NaN value counts as no value, so the control shows its empty face.
    meter.shows = request.state.hasValue && !std::isnan(request.state.value);
    meter.value = request.state.value;
    // An alarm needs a value; its colour becomes the indicator that bars, pointers, needles and
    // readout digits use.
    meter.alarm = meter.shows && InAlarm(request.properties, request.state.value);
    meter.indicator = meter.alarm ? request.properties.alarmColour : request.properties.fill;
    switch (request.kind) {
    case kind::kThermometer: PaintStraightMeter(meter, true, false, Style::Thermometer); break;
    case kind::kVerticalBarMeter: PaintStraightMeter(meter, true, false, Style::Bar); break;
    case kind::kHorizontalBarMeter: PaintStraightMeter(meter, false, false, Style::Bar); break;
    case kind::kHorizontalLinearGauge: PaintStraightMeter(meter, false, false, Style::Pointer); break;
    case kind::kVerticalLinearGauge: PaintStraightMeter(meter, true, false, Style::Pointer); break;
    case kind::kHorizontalLogGauge: PaintStraightMeter(meter, false, true, Style::Pointer); break;
    case kind::kVerticalLogGauge: PaintStraightMeter(meter, true, true, Style::Pointer); break;
    case kind::kAngularGauge: PaintDial(meter, false); break;
    case kind::kAngularLogGauge: PaintDial(meter, true); break;
    case kind::kOdometer: PaintOdometer(meter); break;
    case kind::kDigitalReadout: PaintReadout(meter); break;
    case kind::kLed: PaintLed(meter); break;
    case kind::kLedBarGraph: PaintLedBarGraph(meter); break;
    default: break;
    }
    dc.Restore(saved);
    return true;
}

}  // namespace corvane::omc
