/*
 * Paints meter kinds through PaintControl into off-screen bitmaps and judges each result only by
 * pixel colours. The fixture's Painted fills a canvas with the key colour, can leave a margin
 * around the control's rectangle, and paints one control state into it. Near, CountNear, Extent,
 * LineHas and Centroid then find pixels close to the fill, alarm or off colour, and so measure
 * bars, pointers and needles. MeterKinds lists thirteen kinds with a size each, and Properties and
 * OddCases give the settings they are painted with. One test also saves a picture sheet per kind.
 */
#include "omcontrols/MeterPainters.h"

#include "omcontrols/ControlKinds.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"

#include "PlatformTestSupport.h"
#include "TestOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane::omc {
namespace meter_painters_test {
namespace {

// Compared exactly, without Near's tolerance, in the containment test: any pixel outside the
// control's rectangle that is not this colour counts as drawn outside.
constexpr RgbColour kKey{1, 2, 3};  // what lies around a control's area

// A kind code, the name used in failure messages and picture file names, and the size the kind is
// painted at in the containment, alarm and picture tests.
struct MeterKind {
    int kind;
    const char* name;
    Size size;
};

// A function-local static, built on the first call and shared by every later test; its thirteen
// entries are the kinds PaintMeter must accept in DrawsItsKindsAndNoOthers.
const std::vector<MeterKind>& MeterKinds()
{
    static const std::vector<MeterKind> kinds{
        {kind::kThermometer, "thermometer", {90, 240}},
        {kind::kVerticalBarMeter, "vertical-bar-meter", {100, 240}},
        {kind::kHorizontalBarMeter, "horizontal-bar-meter", {280, 100}},
        {kind::kHorizontalLinearGauge, "horizontal-linear-gauge", {280, 100}},
        {kind::kVerticalLinearGauge, "vertical-linear-gauge", {100, 240}},
        {kind::kHorizontalLogGauge, "horizontal-log-gauge", {280, 100}},
        {kind::kVerticalLogGauge, "vertical-log-gauge", {100, 240}},
        {kind::kAngularGauge, "angular-gauge", {220, 220}},
        {kind::kAngularLogGauge, "angular-log-gauge", {220, 220}},
        {kind::kOdometer, "odometer", {240, 64}},
        {kind::kDigitalReadout, "digital-readout", {240, 90}},
        {kind::kLed, "led", {80, 100}},
        {kind::kLedBarGraph, "led-bar-graph", {60, 240}},
    };
    return kinds;
}

// The three logarithmic kinds. Properties gives them the positive range 1 to 1000, and their test
// values are chosen as powers or fractions of decades.
bool IsLog(int k)
{
    return k == kind::kHorizontalLogGauge || k == kind::kVerticalLogGauge || k == kind::kAngularLogGauge;
}

// Settings every test starts from. For kVerticalLogGauge this gives title "Tank 1", units "degC",
// no decimals and the range 1 to 1000. Every field not set here keeps its ControlProperties
// default, including the fill, alarm and off colours the tests look for.
ControlProperties Properties(int k)
{
    ControlProperties p;
    p.title = "Tank 1";
    p.units = "degC";
    // Set before the odometer branch, which then overrides it with one decimal.
    p.decimals = IsLog(k) ? 0 : 1;
    if (IsLog(k)) {
        p.minimum = 1;
        p.maximum = 1000;
    }
    if (k == kind::kOdometer) {
        p.segments = 6;
        p.decimals = 1;
    }
    return p;
}

// Marks the state as holding a value; a default ControlState{} is what the tests use for a control
// without one.
ControlState Value(double value)
{
    ControlState state;
    state.hasValue = true;
    state.value = value;
    return state;
}

class MeterPaintersTest : public test::PlatformTest {
protected:
    // The control painted into a bitmap with `margin` of key colour around it.
    static Bitmap Painted(int k, Size size, const ControlProperties& p, const ControlState& state, int margin = 0)
    {
        // The canvas is the area plus `margin` on each side: a 90x240 control with margin 30 gives
        // a 150x300 canvas.
        Bitmap canvas(size.width + 2 * margin, size.height + 2 * margin);
        // Filled first, so every pixel the painter leaves alone still reads as the key colour.
        canvas.Fill(kKey);
        {
            // The context lives in its own block, so it has ended before the canvas is returned.
            MemoryContext dc(canvas);
            // The control's area starts at (margin, margin), which leaves the key-coloured border
            // on all four sides.
            PaintControl({dc, Rect::FromPointAndSize({margin, margin}, size), k, p, state});
        }
        return canvas;
    }
};

// Compares channel by channel, so shaded or anti-aliased pixels still count. With the default 12,
// (100, 50, 0) is near (110, 45, 0) but not near (113, 50, 0).
bool Near(RgbColour a, RgbColour b, int tolerance = 12)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
        && std::abs(a.blue - b.blue) <= tolerance;
}

// Scans every pixel; an empty picture, or a colour found nowhere, gives 0.
int CountNear(const Bitmap& picture, RgbColour colour, int tolerance = 12)
{
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            count += Near(picture.PixelAt(x, y), colour, tolerance) ? 1 : 0;
    return count;
}

// The first and last row (vertical) or column of the pixels near a colour.
std::optional<std::pair<int, int>> Extent(const Bitmap& picture, RgbColour colour, bool vertical)
{
    // Stays empty when no pixel is near the colour, which callers read as nothing of that colour
    // drawn.
    std::optional<std::pair<int, int>> extent;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (Near(picture.PixelAt(x, y), colour)) {
                // A vertical extent is measured in rows, a horizontal one in columns.
                const int along = vertical ? y : x;
                // Widens the range with each match: matches in rows 40, 200 and 120 give {40,
                // 200}.
                extent = extent ? std::pair{std::min(extent->first, along), std::max(extent->second, along)}
                                : std::pair{along, along};
            }
    return extent;
}

// When vertical, checks the row at `along` across the picture's width; otherwise checks the column
// at `along` down its height. Returns true on the first pixel near the colour.
bool LineHas(const Bitmap& picture, RgbColour colour, bool vertical, int along)
{
    const int length = vertical ? picture.Width() : picture.Height();
    for (int i = 0; i < length; ++i)
        if (Near(vertical ? picture.PixelAt(i, along) : picture.PixelAt(along, i), colour))
            return true;
    return false;
}

// The mean position of the pixels near a colour.
std::optional<std::pair<double, double>> Centroid(const Bitmap& picture, RgbColour colour)
{
    // Sums as doubles so the mean keeps its fraction: pixels at (10, 20) and (31, 40) give (20.5,
    // 30).
    double sx = 0, sy = 0;
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (Near(picture.PixelAt(x, y), colour)) {
                sx += x;
                sy += y;
                ++count;
            }
    // With no matching pixel there is nothing to average, and returning nullopt avoids dividing by
    // zero.
    if (count == 0)
        return std::nullopt;
    return std::pair{sx / count, sy / count};
}

// PaintMeter must return true for each meter kind and false for 0, the listed non-meter kinds and
// 999. It runs on a 40x40 canvas with default settings and no value, and only the return value is
// checked, not the picture.
TEST_F(MeterPaintersTest, DrawsItsKindsAndNoOthers)
{
    Bitmap canvas(40, 40);
    MemoryContext dc(canvas);
    const ControlProperties p;
    const ControlState state;
    for (const MeterKind& meter : MeterKinds())
        EXPECT_TRUE(PaintMeter({dc, {0, 0, 40, 40}, meter.kind, p, state})) << meter.name;
    for (const int other : {0, kind::kTextLabel, kind::kPipe, kind::kPlotter, kind::kTank, kind::kScrollingChart, 999})
        EXPECT_FALSE(PaintMeter({dc, {0, 0, 40, 40}, other, p, state})) << other;
}

// Odd settings no control should crash on, divide by zero with or leak out of its area with.
std::vector<std::pair<std::string, std::pair<ControlProperties, ControlState>>> OddCases(int k)
{
    // Each case carries a name that ends up in the containment test's failure message.
    std::vector<std::pair<std::string, std::pair<ControlProperties, ControlState>>> cases;
    const auto add = [&](std::string name, ControlProperties p, ControlState s) {
        cases.push_back({std::move(name), {std::move(p), std::move(s)}});
    };
    const ControlProperties normal = Properties(k);
    add("normal", normal, Value(62));
    // Both alarms are on from here, so every later case also goes through the alarm checks.
    ControlProperties alarms = normal;
    alarms.lowAlarmOn = alarms.highAlarmOn = true;
    add("alarm", alarms, Value(95));
    add("no value", alarms, ControlState{});
    // Values far outside the range, then NaN and minus infinity, none of which may carry the
    // drawing outside the area.
    add("below range", alarms, Value(-1e9));
    add("above range", alarms, Value(1e300));
    add("NaN", alarms, Value(std::numeric_limits<double>::quiet_NaN()));
    add("infinite", alarms, Value(-std::numeric_limits<double>::infinity()));
    ControlProperties flat = alarms;
    // A range of zero width, where a share computed as (value - minimum) / (maximum - minimum)
    // would divide by zero.
    flat.minimum = flat.maximum = 5;
    add("minimum equals maximum", flat, Value(5));
    // For the log kinds a range of -10 to 0 has no logarithm; for the linear kinds it is just a
    // shifted range.
    ControlProperties negativeLog = alarms;
    negativeLog.minimum = -10;
    negativeLog.maximum = 0;
    add("range at or below zero", negativeLog, Value(0));
    // Zero or negative counts, a zero font size and empty texts, all on top of the alarm settings.
    ControlProperties odd = alarms;
    odd.segments = 0;
    odd.decimals = -4;
    odd.majorTicks = -1;
    odd.minorTicks = 0;
    odd.fontSize = 0;
    odd.title.clear();
    odd.units.clear();
    add("zeros", odd, Value(1));
    // Reuses the same settings with every count and size pushed high, together with a
    // 300-character title, a 100-character unit and a value with nine integer digits.
    odd.segments = 100000;
    odd.decimals = 400;
    odd.majorTicks = 100000;
    odd.minorTicks = 100000;
    odd.fontSize = 1000;
    odd.title = std::string(300, 'W');
    odd.units = std::string(100, 'u');
    add("huge counts", odd, Value(123456789.125));
    return cases;
}

// Paints every kind at 32x32, 1x1, 3x200, 200x3 and its own size under each of the eleven odd
// cases: 13 x 5 x 11 = 715 paintings. Each is checked for a restored context and nothing drawn
// outside the area. At 32x32 and larger, each must also draw enough inside.
TEST_F(MeterPaintersTest, StaysInsideItsAreaAndRestoresTheContext)
{
    const std::vector<Size> sizes{{32, 32}, {1, 1}, {3, 200}, {200, 3}};
    // 30 pixels of key colour on each side give overdraw room to land where it can be counted.
    constexpr int kMargin = 30;
    for (const MeterKind& meter : MeterKinds()) {
        // The kind's own size is added to the shared sizes for this kind only.
        std::vector<Size> all = sizes;
        all.push_back(meter.size);
        for (const Size size : all)
            for (const auto& [name, settings] : OddCases(meter.kind)) {
                const std::string what = std::string(meter.name) + " " + std::to_string(size.width) + "x"
                    + std::to_string(size.height) + " " + name;
                Bitmap canvas(size.width + 2 * kMargin, size.height + 2 * kMargin);
                canvas.Fill(kKey);
                MemoryContext dc(canvas);
                // A distinct pen, brush and text colour are selected, then recorded with the font,
                // clip box and antialiasing, so each can be compared after painting.
                dc.SelectPen(SolidPen({9, 9, 9}, 3));
                dc.SelectBrush(SolidBrush({7, 7, 7}));
                dc.SetTextColour({5, 5, 5});
                const Pen pen = dc.CurrentPen();
                const Brush brush = dc.CurrentBrush();
                const FontSpec font = dc.CurrentFont();
                const Rect clip = dc.ClipBox();
                const bool smooth = dc.Antialiasing();
                PaintControl({dc, Rect::FromPointAndSize({kMargin, kMargin}, size), meter.kind, settings.first,
                    settings.second});
                EXPECT_EQ(dc.CurrentPen(), pen) << what;
                EXPECT_EQ(dc.CurrentBrush(), brush) << what;
                EXPECT_EQ(dc.CurrentFont(), font) << what;
                EXPECT_EQ(dc.ClipBox(), clip) << what;
                EXPECT_EQ(dc.Antialiasing(), smooth) << what;
                // As this check relies on, SetTextColour returns the colour it replaces. Setting
                // kKey here therefore reads back the text colour the painter left, which must
                // still be {5, 5, 5}.
                EXPECT_EQ(dc.SetTextColour(kKey), (RgbColour{5, 5, 5})) << what;
                // Flushed before the pixels are read.
                dc.Flush();
                int outside = 0;
                for (int y = 0; y < canvas.Height(); ++y)
                    for (int x = 0; x < canvas.Width(); ++x)
                        if (!Rect::FromPointAndSize({kMargin, kMargin}, size).Contains({x, y})
                            && canvas.PixelAt(x, y) != kKey)
                            ++outside;
                EXPECT_EQ(outside, 0) << what;
                // Only areas of 32x32 or more must show something. More than a third of their
                // pixels must differ from the key colour, e.g. over 341 of 1024 at 32x32.
                if (size.width >= 32 && size.height >= 32) {
                    int inside = 0;  // and it does draw inside
                    for (int y = kMargin; y < kMargin + size.height; ++y)
                        for (int x = kMargin; x < kMargin + size.width; ++x)
                            inside += canvas.PixelAt(x, y) != kKey ? 1 : 0;
                    EXPECT_GT(inside, size.width * size.height / 3) << what;
                }
            }
    }
}

// For each bar-like kind, paints at 100 and at 0 to find where the fill colour's scale ends and
// starts along the bar's axis. It then paints the case's value and checks that the fill reaches
// the `lit` share of that scale but not the `unlit` share.
TEST_F(MeterPaintersTest, BarsAndColumnsReachTheValue)
{
    struct BarCase {
        int kind;
        Size size;
        bool vertical;
        double value;  // with its share of 0..100 between `lit` and `unlit`
        double lit;
        double unlit;
    };
    const std::vector<BarCase> cases{
        {kind::kVerticalBarMeter, {100, 240}, true, 75, 0.70, 0.80},
        {kind::kHorizontalBarMeter, {280, 100}, false, 75, 0.70, 0.80},
        {kind::kThermometer, {90, 240}, true, 75, 0.70, 0.80},
        {kind::kLedBarGraph, {60, 240}, true, 72, 0.65, 0.75},  // seven of ten LEDs
        {kind::kLedBarGraph, {240, 60}, false, 72, 0.65, 0.75},
    };
    for (const BarCase& c : cases) {
        const ControlProperties p = Properties(c.kind);
        // At 100 the fill spans the whole scale; with no fill there is nothing to measure, and the
        // case stops here.
        const auto full = Extent(Painted(c.kind, c.size, p, Value(100)), p.fill, c.vertical);
        ASSERT_TRUE(full) << c.kind;
        // Where the scale starts: where the liquid stands at the minimum, or the bar's root.
        const auto empty = Extent(Painted(c.kind, c.size, p, Value(0)), p.fill, c.vertical);
        // If the fill shows at 0, the scale starts at that fill's far end: its top row when
        // vertical, its rightmost column otherwise. With no fill at 0, the scale starts at the
        // full bar's root: its bottom row or its leftmost column.
        const double zero
            = empty ? (c.vertical ? empty->first : empty->second) : (c.vertical ? full->second : full->first);
        // The scale's end: the full fill's top row when vertical, its rightmost column otherwise.
        const double top = c.vertical ? full->first : full->second;
        const Bitmap picture = Painted(c.kind, c.size, p, Value(c.value));
        // Interpolates from `zero` to `top`: with zero at row 220 and top at row 20, at(0.70) is
        // row 80 and at(0.80) is row 60.
        const auto at = [&](double share) { return static_cast<int>(std::lround(zero + (top - zero) * share)); };
        EXPECT_TRUE(LineHas(picture, p.fill, c.vertical, at(c.lit))) << c.kind << " " << c.size.width;
        EXPECT_FALSE(LineHas(picture, p.fill, c.vertical, at(c.unlit))) << c.kind << " " << c.size.width;
        // The scale must cover more than half the area along its axis, so a tiny fill cannot pass
        // the share checks by rounding.
        EXPECT_GT(std::abs(top - zero), c.vertical ? c.size.height * 0.5 : c.size.width * 0.5) << c.kind;
    }
}

// Finds where the fill-coloured pointer sits along the gauge's axis, using the centroid of its
// pixels at the minimum and at the maximum. It then checks that the case's value lands at its
// share of that span, within 2 percent.
TEST_F(MeterPaintersTest, PointersPointAtTheValue)
{
    struct PointerCase {
        int kind;
        bool vertical;
        double value;
        double share;
    };
    // The linear cases take 75 as a share of 0.75, so they rely on a default range of 0 to 100. On
    // the log kinds' 1 to 1000, 100 is two of three decades (log10(100) / 3 = 2/3), and -5 lies
    // below the minimum.
    const std::vector<PointerCase> cases{
        {kind::kHorizontalLinearGauge, false, 75, 0.75}, {kind::kVerticalLinearGauge, true, 75, 0.75},
        {kind::kHorizontalLogGauge, false, 10, 1.0 / 3.0},  // a decade of three
        {kind::kVerticalLogGauge, true, 100, 2.0 / 3.0}, {kind::kHorizontalLogGauge, false, -5, 0.0},  // clamped
    };
    for (const PointerCase& c : cases) {
        const ControlProperties p = Properties(c.kind);
        const Size size = c.vertical ? Size{100, 240} : Size{280, 100};
        // A missing pointer is reported and the lambda carries on with 0, so it fails the case
        // without stopping the loop.
        const auto along = [&](double value) {
            const auto centre = Centroid(Painted(c.kind, size, p, Value(value)), p.fill);
            EXPECT_TRUE(centre) << c.kind << " " << value;
            return centre ? (c.vertical ? centre->second : centre->first) : 0.0;
        };
        const double zero = along(p.minimum);
        const double full = along(p.maximum);
        EXPECT_GT(std::abs(full - zero), (c.vertical ? size.height : size.width) * 0.5) << c.kind;
        // The allowed error is 2 percent of the span, e.g. 4 pixels over a 200-pixel span.
        EXPECT_NEAR(along(c.value), zero + (full - zero) * c.share, std::abs(full - zero) * 0.02)
            << c.kind << " " << c.value;
    }
}

// For both dial kinds, paints the needle at shares 0, 0.25, 0.5, 0.75 and 1 of the range. Its
// centroid must travel from lower left, over the top, to lower right. On the 220x220 canvas the
// centre is near (110, 110), and y grows downward.
TEST_F(MeterPaintersTest, DialNeedlesTurnClockwise)
{
    for (const int k : {kind::kAngularGauge, kind::kAngularLogGauge}) {
        const ControlProperties p = Properties(k);
        const auto at = [&](double share) {
            // A share maps linearly onto 0 to 100, or onto 1 to 1000 as 10 to the power 3 x share;
            // so 0.5 gives 10^1.5, about 31.6, at mid-scale.
            const double value = IsLog(k) ? std::pow(10.0, 3.0 * share) : 100.0 * share;
            const auto centre = Centroid(Painted(k, {220, 220}, p, Value(value)), p.fill);
            EXPECT_TRUE(centre) << k << " " << share;
            return centre ? *centre : std::pair{0.0, 0.0};
        };
        EXPECT_LT(at(0.0).first, 100);  // lower left
        EXPECT_GT(at(0.0).second, 120);
        EXPECT_LT(at(0.25).first, 100);  // upper left
        EXPECT_LT(at(0.25).second, 110);
        // Halfway, the needle stands straight up: its centroid is within 4 pixels of the centre
        // column and above row 100.
        EXPECT_NEAR(at(0.5).first, 110, 4);  // straight up
        EXPECT_LT(at(0.5).second, 100);
        EXPECT_GT(at(0.75).first, 120);  // upper right
        EXPECT_GT(at(1.0).first, 120);   // lower right
        EXPECT_GT(at(1.0).second, 120);
    }
}

// For each kind, with a high alarm set, compares the pixels near the fill and alarm colours at a
// normal value, at a value past the alarm, and with no value.
TEST_F(MeterPaintersTest, AlarmsShowInTheAlarmColourAndNoValueShowsNoIndicator)
{
    for (const MeterKind& meter : MeterKinds()) {
        ControlProperties p = Properties(meter.kind);
        p.highAlarmOn = true;
        p.highAlarm = IsLog(meter.kind) ? 500 : 90;
        if (meter.kind == kind::kLed)
            p.highAlarm = 200;  // lit at 95 and 250, in alarm at 250
        // The LED is checked first, then the log kinds; every other kind uses 95 against a high
        // alarm of 90.
        const double alarmValue = meter.kind == kind::kLed ? 250 : IsLog(meter.kind) ? 700 : 95;
        const double normalValue = IsLog(meter.kind) ? 20 : 50;
        const Bitmap normal = Painted(meter.kind, meter.size, p, Value(normalValue));
        const Bitmap alarm = Painted(meter.kind, meter.size, p, Value(alarmValue));
        const Bitmap empty = Painted(meter.kind, meter.size, p, ControlState{});
        // At the normal value the indicator must show in the fill colour.
        EXPECT_GT(CountNear(normal, p.fill), 20) << meter.name;
        // In alarm, at least 20 more pixels than at the normal value must take the alarm colour,
        // so alarm colour already in the normal picture does not count.
        EXPECT_GT(CountNear(alarm, p.alarmColour), CountNear(normal, p.alarmColour) + 20) << meter.name;
        if (meter.kind == kind::kDigitalReadout) {
            EXPECT_GT(CountNear(empty, p.fill), 20) << meter.name;  // "----"
        } else if (meter.kind != kind::kOdometer) {                 // whose last wheel is tinted
            EXPECT_EQ(CountNear(empty, p.fill), 0) << meter.name;
        }
        // Without a value, a meter shows no more alarm colour than it does at the normal value.
        EXPECT_LE(CountNear(empty, p.alarmColour), CountNear(normal, p.alarmColour)) << meter.name;
    }
}

// An LED at 0 shows its off colour, matched with the tighter tolerance 6, on over 100 pixels, and
// no fill colour at all. A value of 1 already lights it in the fill colour.
TEST_F(MeterPaintersTest, LedShowsOffColourAtZero)
{
    ControlProperties p = Properties(kind::kLed);
    const Bitmap off = Painted(kind::kLed, {60, 60}, p, Value(0));
    EXPECT_GT(CountNear(off, p.offColour, 6), 100);
    EXPECT_EQ(CountNear(off, p.fill), 0);
    EXPECT_GT(CountNear(Painted(kind::kLed, {60, 60}, p, Value(1)), p.fill), 100);
}

// Pictures for people: each kind at a normal value, in alarm and without a
// value, and as a palette picture.
TEST_F(MeterPaintersTest, SavesAPicturePerKind)
{
    // For each kind, builds a sheet with the control at full size at its normal value, in alarm
    // and without a value, then a 40x40 copy at the normal value. The sheet is saved as a PNG
    // through test::OutputFile.
    for (const MeterKind& meter : MeterKinds()) {
        ControlProperties p = Properties(meter.kind);
        p.lowAlarmOn = p.highAlarmOn = true;
        // On the log kinds' 1 to 1000 the alarms move to 2 and 400, so 35 is normal and 700 is in
        // alarm.
        if (IsLog(meter.kind)) {
            p.lowAlarm = 2;
            p.highAlarm = 400;
        }
        if (meter.kind == kind::kOdometer) {  // a counter, in alarm from 5000
            p.lowAlarmOn = false;
            p.highAlarm = 5000;
        }
        const double normal = IsLog(meter.kind) ? 35 : meter.kind == kind::kOdometer ? 1999.96 : 62.5;
        const double alarm = IsLog(meter.kind) ? 700 : meter.kind == kind::kOdometer ? 5208.3 : 93.2;
        const Size size = meter.size;
        const int gap = 10;
        // Room for three controls and the 40-pixel copy, each followed by a gap: a 90x240
        // thermometer gives a 360x260 sheet.
        Bitmap sheet(gap + 3 * (size.width + gap) + 40 + gap, size.height + 2 * gap);
        // White rather than the key colour, since the sheet is for people to look at.
        sheet.Fill({255, 255, 255});
        {
            // The context ends before SavePng reads the sheet.
            MemoryContext dc(sheet);
            int x = gap;
            const std::vector<ControlState> states{Value(normal), Value(alarm), ControlState{}};
            for (const ControlState& state : states) {
                PaintControl({dc, Rect::FromPointAndSize({x, gap}, size), meter.kind, p, state});
                x += size.width + gap;
            }
            // The 40x40 copy sits after the third control, at the x the loop left.
            PaintControl({dc, Rect::FromPointAndSize({x, gap}, {40, 40}), meter.kind, p, Value(normal)});
        }
        const auto file = test::OutputFile(std::string("omcontrols-meter-") + meter.name + ".png");
        std::string error;
        // SavePng fills `error`, which is printed if the save fails.
        EXPECT_TRUE(sheet.SavePng(file, &error)) << error;
    }
}

}  // namespace
}  // namespace meter_painters_test
}  // namespace corvane::omc
