// Pictures of the page designer's object bar: the strip of its 26 cells,
// one small drawing per display object, and the tab it folds to.

#include "res/IconShapes.h"
#include "res/PictureTables.h"
#include "res/ResourceIds.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace corvane::res {

namespace {

// kInk draws outlines and ticks, kFace each cell's background, and kScale the faces of scales and
// dials.
constexpr RgbColour kInk{32, 44, 64};
constexpr RgbColour kFace{236, 238, 242};
constexpr RgbColour kScale{250, 250, 250};
constexpr RgbColour kFluid{40, 120, 220};
// Cells are 32 square, and 26 of them sit side by side in the strip.
constexpr int kCell = 32;
constexpr int kCellCount = 26;

int Round(double value) { return static_cast<int>(std::lround(value)); }

// The point on a circle at an angle in degrees counter-clockwise from the
// positive x axis (screen y grows downward).
Point OnCircle(Point centre, double radius, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    // y is subtracted because screen y grows downward: centre (16, 17) with radius 11 at 90
    // degrees gives (16, 6).
    return {centre.x + Round(radius * std::cos(radians)), centre.y - Round(radius * std::sin(radians))};
}

// Positions 0..1 of the ticks of two decades on a logarithmic scale.
std::vector<double> LogTicks()
{
    // Produces nineteen positions: each decade adds (decade + log10 k) / 2 for k 1 to 9, so decade
    // 0 starts at 0, k 2 gives about 0.15, decade 1 starts at 0.5, and 1.0 closes the scale.
    std::vector<double> ticks;
    for (int decade = 0; decade < 2; ++decade)
        for (int k = 1; k < 10; ++k)
            ticks.push_back((decade + std::log10(k)) / 2.0);
    ticks.push_back(1.0);
    return ticks;
}

std::vector<double> EvenTicks(int count)
{
    std::vector<double> ticks;
    // Produces count + 1 even positions from 0 to 1: count 6 gives 0, 1/6, ..., 1.
    for (int i = 0; i <= count; ++i)
        ticks.push_back(static_cast<double>(i) / count);
    return ticks;
}

void CellFace(PicturePainter& p) { p.Fill({0, 0, kCell, kCell}, kFace); }

// A straight scale with its ticks and a pointer at a share of its length.
void LinearScale(PicturePainter& p, bool horizontal, const std::vector<double>& ticks, double pointer)
{
    CellFace(p);
    const int from = 4;
    const int length = 24;
    // along maps a share to 4 + round(share * 24) along the scale, flipped to kCell - at when
    // vertical so share 0 is at the bottom: 0.6 gives 18 across and y 14 upright.
    const auto along = [&](double share, int across) {
        const int at = from + Round(share * length);
        return horizontal ? Point{at, across} : Point{across, kCell - at};
    };
    p.Box(horizontal ? Rect{2, 9, 30, 23} : Rect{9, 2, 23, 30}, kScale, kInk);
    p.Line(along(0.0, 19), along(1.0, 19), kInk);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // Major ticks reach 14 rather than 16. They are the two ends, every tick of a scale with
        // fewer than 12 (all 7 of EvenTicks(6)), and each ninth index, which marks the decade
        // starts of LogTicks.
        const bool major = i == 0 || i + 1 == ticks.size() || ticks.size() < 12 || i % 9 == 0;
        p.Line(along(ticks[i], 19), along(ticks[i], major ? 14 : 16), kInk);
    }
    // The pointer's tip is on the baseline at 19 and its base is at 25, spanning 0.1 of the scale
    // either side: 0.6 gives a tip at 18 and corners at 16 and 21.
    const Point tip = along(pointer, 19);
    const Point left = along(pointer - 0.1, 25);
    const Point right = along(pointer + 0.1, 25);
    const Point triangle[] = {tip, left, right};
    p.Shape(triangle, colour::kRed, colour::kDarkRed);
}

// A dial from 210 to -30 degrees with its ticks and needle.
void Dial(PicturePainter& p, const std::vector<double>& ticks, double needle)
{
    CellFace(p);
    const Point centre{16, 17};
    p.Circle(centre, 14, kScale, kInk);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // Share 0 maps to 210 degrees at lower left, 0.5 to 90 straight up and 1 to -30 at lower
        // right, so needle 0.65 lands at 54.
        const double degrees = 210.0 - 240.0 * ticks[i];
        const bool major = ticks.size() < 12 || i % 9 == 0 || i + 1 == ticks.size();
        p.Line(OnCircle(centre, 12, degrees), OnCircle(centre, major ? 8 : 10, degrees), kInk);
    }
    p.Line(centre, OnCircle(centre, 11, 210.0 - 240.0 * needle), colour::kRed, 2);
    p.Circle(centre, 2, kInk, kInk);
}

void ThermometerCell(PicturePainter& p)
{
    CellFace(p);
    Thermometer(p, {11, 2, 21, 30}, colour::kWhite, colour::kRed, kInk);
    for (int y = 5; y <= 17; y += 4)
        p.Line({22, y}, {25, y}, kInk);
}

void BarMeter(PicturePainter& p, bool vertical)
{
    CellFace(p);
    // The green level fills the lower part when vertical and the left part otherwise, with five
    // ticks 5 apart beside the box.
    if (vertical) {
        p.Box({10, 2, 22, 30}, kScale, kInk);
        p.Fill({12, 12, 20, 28}, colour::kGreen);
        for (int y = 5; y <= 25; y += 5)
            p.Line({6, y}, {9, y}, kInk);
    } else {
        p.Box({2, 10, 30, 22}, kScale, kInk);
        p.Fill({4, 12, 20, 20}, colour::kGreen);
        for (int x = 6; x <= 26; x += 5)
            p.Line({x, 23}, {x, 26}, kInk);
    }
}

void VerticalBarMeter(PicturePainter& p) { BarMeter(p, true); }
void HorizontalBarMeter(PicturePainter& p) { BarMeter(p, false); }
// The linear gauges show 7 even ticks with the pointer at 0.6, and the log gauges show 19 log
// ticks with it at 0.7; the dials put their needle at 0.65.
void HorizontalLinearGauge(PicturePainter& p) { LinearScale(p, true, EvenTicks(6), 0.6); }
void VerticalLinearGauge(PicturePainter& p) { LinearScale(p, false, EvenTicks(6), 0.6); }
void HorizontalLogGauge(PicturePainter& p) { LinearScale(p, true, LogTicks(), 0.7); }
void VerticalLogGauge(PicturePainter& p) { LinearScale(p, false, LogTicks(), 0.7); }
void AngularGauge(PicturePainter& p) { Dial(p, EvenTicks(8), 0.65); }
void AngularLogGauge(PicturePainter& p) { Dial(p, LogTicks(), 0.65); }

void Odometer(PicturePainter& p)
{
    CellFace(p);
    p.Box({1, 9, 31, 23}, colour::kDark, colour::kBlack);
    LabelStyle style;
    style.face = "DejaVu Sans Mono";
    style.pointSize = 7.5;
    style.minPointSize = 5.0;
    for (int wheel = 0; wheel < 4; ++wheel) {
        // Four wheels 6 wide at a step of 7; the last is white and the others are blended halfway
        // toward silver.
        const Rect box{3 + wheel * 7, 11, 9 + wheel * 7, 21};
        p.Fill(box, wheel == 3 ? colour::kWhite : Blend(colour::kWhite, colour::kSilver, 0.5));
        // Builds a one-character C string from this wheel's character of the literal.
        const char digit[] = {"0427"[wheel], '\0'};
        p.Label(box, digit, colour::kBlack, style);
    }
}

void Tank(PicturePainter& p)
{
    CellFace(p);
    p.Oval({7, 2, 25, 8}, colour::kSilver, kInk);
    p.Box({7, 5, 25, 28}, colour::kSilver, kInk);
    p.Oval({7, 25, 25, 31}, kFluid, kInk);
    // The fluid and the bottom oval are painted over the body, so the side lines are redrawn
    // afterwards to keep the fills from hiding the tank's edges.
    p.Fill({8, 14, 24, 28}, kFluid);
    p.Oval({8, 11, 24, 17}, Blend(kFluid, colour::kWhite, 0.4), kFluid);
    p.Line({7, 5}, {7, 28}, kInk);
    p.Line({24, 5}, {24, 28}, kInk);
}

void Valve(PicturePainter& p)
{
    CellFace(p);
    p.Fill({1, 19, 6, 25}, colour::kSilver);
    p.Fill({26, 19, 31, 25}, colour::kSilver);
    const Point left[] = {{5, 15}, {16, 22}, {5, 29}};
    const Point right[] = {{27, 15}, {16, 22}, {27, 29}};
    p.Shape(left, colour::kRed, kInk);
    p.Shape(right, colour::kRed, kInk);
    p.Line({16, 22}, {16, 8}, kInk, 2);
    p.Oval({8, 4, 25, 10}, colour::kRed, kInk);
}

void Pipe(PicturePainter& p)
{
    CellFace(p);
    const RgbColour steel = colour::kSilver;
    p.Box({1, 17, 21, 27}, steel, kInk);
    p.Box({13, 1, 23, 27}, steel, kInk);
    // This fill comes after both boxes and covers the outlines where the two runs overlap, so the
    // elbow reads as one pipe.
    p.Fill({14, 18, 22, 26}, steel);
    p.Line({2, 20}, {13, 20}, colour::kWhite);
    p.Line({16, 2}, {16, 19}, colour::kWhite);
    p.Fill({11, 15, 25, 17}, kInk);
    p.Fill({11, 27, 25, 29}, kInk);
}

void Motor(PicturePainter& p)
{
    CellFace(p);
    p.Box({4, 27, 26, 30}, colour::kGrey, kInk);
    p.Circle({15, 16}, 11, colour::kBlue, kInk);
    p.Fill({26, 14, 31, 18}, colour::kSilver);
    LabelStyle style;
    style.pointSize = 10.0;
    style.minPointSize = 7.0;
    p.Label({7, 8, 24, 25}, "M", colour::kWhite, style);
}

void Image(PicturePainter& p)
{
    CellFace(p);
    p.Box({2, 4, 30, 28}, {196, 226, 250}, kInk);
    p.Circle({22, 10}, 3, colour::kYellow, std::nullopt);
    const Point hills[] = {{3, 27}, {12, 14}, {18, 21}, {22, 17}, {29, 27}};
    p.Shape(hills, colour::kGreen, colour::kDarkGreen);
}

void TextLabel(PicturePainter& p)
{
    CellFace(p);
    LabelStyle style;
    style.face = "DejaVu Serif";
    style.pointSize = 10.0;
    style.minPointSize = 7.0;
    p.Label({1, 6, 31, 26}, "Abc", kInk, style);
    p.Line({4, 26}, {28, 26}, kInk);
}

void TogglingText(PicturePainter& p)
{
    CellFace(p);
    LabelStyle style;
    style.pointSize = 7.0;
    style.minPointSize = 5.0;
    p.RoundBox({3, 3, 29, 15}, 2, colour::kGreen, colour::kDarkGreen);
    p.Label({3, 3, 29, 15}, "ON", colour::kWhite, style);
    p.RoundBox({3, 17, 29, 29}, 2, colour::kSilver, colour::kGrey);
    p.Label({3, 17, 29, 29}, "OFF", colour::kGrey, style);
}

void LedCell(PicturePainter& p)
{
    CellFace(p);
    p.Circle({16, 16}, 11, colour::kSilver, kInk);
    Led(p, {16, 16}, 8, colour::kRed);
}

void LedBarGraph(PicturePainter& p)
{
    CellFace(p);
    p.Box({2, 8, 30, 24}, colour::kDark, colour::kBlack);
    for (int segment = 0; segment < 8; ++segment) {
        // Segments 0 to 3 are green, 4 and 5 yellow, and 6 and 7 red; only the first six are lit,
        // and the rest are blended 0.7 toward kDark.
        const RgbColour lit = segment < 4 ? colour::kGreen : segment < 6 ? colour::kYellow : colour::kRed;
        const bool on = segment < 6;
        // Segments are 2 wide at a step of 3, from 4..6 to 25..27.
        const Rect box{4 + segment * 3, 10, 6 + segment * 3, 22};
        p.Fill(box, on ? lit : Blend(lit, colour::kDark, 0.7));
    }
}

void DigitalReadout(PicturePainter& p)
{
    CellFace(p);
    p.Box({1, 8, 31, 24}, colour::kBlack, colour::kDark);
    LabelStyle style;
    style.face = "DejaVu Sans Mono";
    style.pointSize = 8.0;
    style.minPointSize = 5.0;
    p.Label({2, 9, 30, 23}, "12.3", colour::kRed, style);
}

void Plotter(PicturePainter& p)
{
    CellFace(p);
    p.Box({2, 2, 30, 30}, colour::kWhite, kInk);
    p.Line({6, 5}, {6, 26}, kInk);
    p.Line({6, 26}, {28, 26}, kInk);
    const Point trace[] = {{7, 24}, {11, 17}, {15, 20}, {19, 11}, {23, 14}, {27, 6}};
    p.Lines(trace, colour::kBlue, 2);
    for (const Point& point : trace)
        p.Fill({point.x - 1, point.y - 1, point.x + 1, point.y + 1}, colour::kRed);
}

void ScrollingChart(PicturePainter& p)
{
    CellFace(p);
    p.Box({2, 4, 30, 28}, colour::kBlack, colour::kDark);
    // Grid lines fall at x 9, 16 and 23 and at y 10, 16 and 22.
    for (int x = 9; x < 30; x += 7)
        p.Line({x, 5}, {x, 27}, {40, 70, 40});
    for (int y = 10; y < 28; y += 6)
        p.Line({3, y}, {29, y}, {40, 70, 40});
    SineWave(p, {3, 8, 29, 24}, colour::kGreen, 1.5, 1);
    SineWave(p, {3, 12, 29, 26}, colour::kYellow, 1.0, 1);
}

// The cell of a place that holds no object.
void EmptyCell(PicturePainter& p)
{
    // Places without an object use a plainer face and an unfilled outline instead of CellFace.
    p.Fill({0, 0, kCell, kCell}, {228, 230, 234});
    p.Box({2, 2, 30, 30}, std::nullopt, {176, 180, 188});
}

// The cells in bar order; the last four are places without an object.
constexpr std::array<void (*)(PicturePainter&), kCellCount> kCells = {ThermometerCell, VerticalBarMeter,
    HorizontalBarMeter, HorizontalLinearGauge, VerticalLinearGauge, HorizontalLogGauge, VerticalLogGauge, AngularGauge,
    AngularLogGauge, Odometer, Tank, Valve, Pipe, Motor, Image, TextLabel, TogglingText, LedCell, LedBarGraph,
    DigitalReadout, Plotter, ScrollingChart, EmptyCell, EmptyCell, EmptyCell, EmptyCell};

// kCells must list exactly kCellCount drawers: extra ones fail to compile, and missing ones are
// left null.
void WebBarCells(PicturePainter& p)
{
    DeviceContext& dc = p.Dc();
    for (int cell = 0; cell < kCellCount; ++cell) {
        // Each drawer paints in 0..32 coordinates because the viewport origin moves right by cell
        // * 32, so cell 3 starts at 96. Restoring the saved state resets that origin, and anything
        // else the drawer changed, before the next cell.
        const int saved = dc.Save();
        dc.SetViewportOrigin({cell * kCell, 0});
        kCells[static_cast<std::size_t>(cell)](p);
        dc.Restore(saved);
    }
}

void WebBarTab(PicturePainter& p)
{
    p.Fill({0, 0, 40, 40}, {236, 238, 242});
    p.Box({0, 0, 40, 40}, std::nullopt, {120, 126, 136});
    // A dial, as the bar holds display objects.
    p.Arc({20, 24}, 15, 15, 180.0, 0.0, kInk, 2);
    for (double degrees : {180.0, 135.0, 90.0, 45.0, 0.0}) {
        // The single point ArcPoints gives for one angle is the tick's outer end. The inner end
        // lies 3/4 of the way from the centre by integer division, so a point 15 above the centre
        // becomes 11.
        const std::vector<Point> tick = ArcPoints({20, 24}, 15, 15, degrees, degrees, 1);
        p.Line(tick.front(), {20 + (tick.front().x - 20) * 3 / 4, 24 + (tick.front().y - 24) * 3 / 4}, kInk);
    }
    p.Line({20, 24}, {29, 14}, colour::kRed, 2);
    p.Circle({20, 24}, 2, kInk, kInk);
    LabelStyle style;
    style.pointSize = 6.0;
    style.minPointSize = 4.5;
    p.Label({1, 28, 39, 39}, "OBJECTS", kInk, style);
}

// The strip size follows kCellCount * kCell, giving 832 by 32, so it tracks the cell count; the
// tab is 40 by 40.
constexpr std::array kPictures = {
    PictureEntry{kBitmapWebBarCells, {kCellCount * kCell, kCell}, WebBarCells},
    PictureEntry{kBitmapWebBarTab, {40, 40}, WebBarTab},
};

}  // namespace

std::span<const PictureEntry> WebBarPictures() { return kPictures; }

}  // namespace corvane::res
