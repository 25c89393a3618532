/*
 * Tests PaintProcess, which draws the plant kinds (tank, valve, pipe, motor, image, labels,
 * scrolling chart and plotter) into an area of a device context and reports whether it handled the
 * kind. The fixture paints each control into the middle of a larger canvas filled with a sentinel
 * colour. Any non-sentinel pixel outside the area therefore shows a painter drawing past its
 * bounds, and AtShare and PixelsNear find the colours each painter should leave. Image tests write
 * their own pictures into a folder per test and also check PictureCache's reuse and eviction.
 * Chart tests feed SampleRing histories or plot data, including 300,000 rows read through
 * ReadPlotterDataFile.
 */
#include "omcontrols/ProcessPainters.h"

#include "omcontrols/ControlKinds.h"
#include "omcontrols/PictureCache.h"
#include "omcontrols/PlotterFile.h"
#include "platform/DeviceContext.h"

#include "DrawingTestSupport.h"
#include "PlatformTestSupport.h"
#include "TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace corvane::omc {
namespace process_painters_test {
namespace {

// A colour the tests expect no painter to use, so every pixel still holding it is one nothing
// painted.
constexpr RgbColour kSentinel{1, 2, 3};
// The sentinel border on each side of the area. The palette strip copies a window that starts 4
// pixels into this margin.
constexpr int kMargin = 12;
// These non-finite values go into ranges, samples and plot data, to check that painters stay
// inside their area with them.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every channel must differ by at most the tolerance. For example, {100,50,0} is near {110,45,0}
// at 10 but not at 9.
bool Near(RgbColour a, RgbColour b, int tolerance)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
        && std::abs(a.blue - b.blue) <= tolerance;
}

// The pixels of the rectangle near the colour.
std::vector<Point> PixelsNear(const Bitmap& picture, const Rect& rect, RgbColour colour, int tolerance)
{
    std::vector<Point> found;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (Near(picture.PixelAt(x, y), colour, tolerance))
                found.push_back({x, y});
    return found;
}

// Where a painting went wrong outside its area; empty when it stayed inside.
std::string TouchedOutside(const Bitmap& canvas, const Rect& area)
{
    // The scan runs row by row and returns the first stray pixel, which is the topmost, then
    // leftmost one. With an empty area, every non-sentinel pixel counts as stray.
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (!area.Contains({x, y}) && canvas.PixelAt(x, y) != kSentinel)
                return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return {};
}

// Each Painted call records the area and whether PaintProcess took the kind, so later checks in a
// test refer to the latest painting.
class ProcessPaintersTest : public test::PlatformTest {
protected:
    // The control painted into the middle of a larger canvas of the
    // sentinel colour; area is where it went.
    Bitmap Painted(int kind, const ControlProperties& properties, const ControlState& state, Size size,
        PictureCache* pictures = nullptr)
    {
        // The area plus the margin on each side: a 32×32 control gets a 56×56 canvas, with the
        // area from (12,12) to (44,44).
        Bitmap canvas(size.width + 2 * kMargin, size.height + 2 * kMargin);
        canvas.Fill(kSentinel);
        area = Rect::FromPointAndSize({kMargin, kMargin}, size);
        MemoryContext dc(canvas);
        const PaintRequest request{dc, area, kind, properties, state};
        // Both PaintProcess overloads are used, so the image tests can paint both with and without
        // a PictureCache.
        drawn = pictures ? PaintProcess(request, *pictures) : PaintProcess(request);
        // Flushed before returning, so every check reads the canvas after the context is done with
        // it.
        dc.Flush();
        return canvas;
    }

    // A point of the area by its shares across and up from the bottom.
    Point AtShare(double across, double up) const
    {
        // Across counts from the left edge over the full width. Up counts from the bottom row over
        // the height minus one, so up 0 is the bottom row and up 1 the top row. For a 120×240 area
        // at (12,12), AtShare(0.5, 0.5) gives x 12+60=72 and y 251−119=132.
        return {area.left + static_cast<int>(area.Width() * across),
            area.bottom - 1 - static_cast<int>((area.Height() - 1) * up)};
    }

    // The frame steps the animated kinds. The pipe and motor tests compare frames 0 and 1 to see
    // motion.
    static ControlState Valued(double value, int frame = 0)
    {
        ControlState state;
        state.hasValue = true;
        state.value = value;
        state.animationFrame = frame;
        return state;
    }

    // A failed write fails the test with the reported error but lets the rest of the test run.
    static void Save(const Bitmap& picture, const std::string& name)
    {
        std::string error;
        EXPECT_TRUE(picture.SavePng(test::OutputFile(name), &error)) << error;
    }

    // Set by every Painted call: area is where the control went, and drawn is what PaintProcess
    // returned.
    Rect area;
    bool drawn = false;
};

// ------------------------------------------------------------ every kind

constexpr int kProcessKinds[] = {kind::kTank, kind::kValve, kind::kPipe, kind::kMotor, kind::kImage, kind::kTextLabel,
    kind::kTogglingText, kind::kPlotter, kind::kScrollingChart};

TEST_F(ProcessPaintersTest, EveryKindStaysInsideItsAreaWhateverItShows)
{
    ControlProperties plain;
    plain.title = "Boiler feed";
    plain.text = "A label longer than a small control is wide";
    ControlProperties flat = plain;  // a range of nothing, huge decimals
    flat.minimum = 5.0;
    flat.maximum = 5.0;
    flat.decimals = 400;
    flat.autoRange = true;
    flat.fontSize = 400;
    // Minimum above a NaN maximum, no major ticks, nine pens, and pen columns 50 and −2, which
    // match none of the two plot columns below.
    ControlProperties reversed = plain;
    reversed.minimum = 100.0;
    reversed.maximum = kNaN;
    reversed.majorTicks = 0;
    reversed.pens.resize(9);
    reversed.pens[0].column = 50;
    reversed.pens[1].column = -2;

    // State 0 is the default, with no value. States 1 to 4 carry values from ordinary to
    // non-finite, with extreme animation frames. State 5 carries a plot error and one sample at a
    // NaN time.
    std::vector<ControlState> states(6);
    states[1] = Valued(40.0, 7);
    states[2] = Valued(kNaN, -3);
    states[3] = Valued(-kInf, std::numeric_limits<int>::max());
    states[4] = Valued(1e300, std::numeric_limits<int>::min());
    for (ControlState* s : {&states[1], &states[2], &states[3], &states[4]}) {
        // Three rings per state, with the third left empty. The first scales a sine by the state's
        // value, so it turns non-finite in states 2 to 4.
        s->pens.assign(3, SampleRing(64));
        for (int i = 0; i < 64; ++i) {
            s->pens[0].Push({1000.0 + i, std::sin(i * 0.3) * s->value});
            s->pens[1].Push({1000.0 + i * 50, i % 7 == 0 ? kNaN : double(i)});
        }
        // Irregular plot data: time 1 appears twice, there is a NaN and an infinity, the second
        // column is shorter than the times, and there are fewer names than columns.
        s->plot.times = {0, 1, 1, 5};
        s->plot.columns = {{1, kNaN, 3, 4}, {kInf, 2}};
        s->plot.columnNames = {"a"};
    }
    states[5] = Valued(1.0);
    states[5].plot.error = "The file could not be read.";
    states[5].pens.assign(1, SampleRing(4));
    states[5].pens[0].Push({kNaN, 1.0});

    // Every kind, five sizes (including zero width and 1×1), three property sets and six states
    // make 9·5·3·6 = 810 paintings. Each must be handled and must stay inside its area.
    for (const int kind : kProcessKinds)
        for (const Size size : {Size{32, 32}, Size{7, 3}, Size{1, 1}, Size{0, 20}, Size{260, 180}})
            for (const ControlProperties* properties : {&plain, &flat, &reversed})
                for (std::size_t s = 0; s < states.size(); ++s) {
                    const Bitmap canvas = Painted(kind, *properties, states[s], size);
                    EXPECT_TRUE(drawn) << kind;
                    // ASSERT stops at the first stray painting, so the message names just that
                    // combination.
                    ASSERT_EQ(TouchedOutside(canvas, area), "")
                        << "kind " << kind << " size " << size.width << "x" << size.height << " state " << s;
                }
}

TEST_F(ProcessPaintersTest, EveryKindDrawsItsPalettePictureAt32By32)
{
    ControlProperties properties;
    properties.text = "Aa";
    ControlState state = Valued(60.0, 2);
    state.pens.assign(1, SampleRing(16));
    for (int t = 0; t < 16; ++t)
        state.pens[0].Push({double(t), t * 6.0});
    state.plot.times = {0, 1, 2};
    state.plot.columns = {{10, 60, 30}};
    // Nine 40×40 cells, one per kind, saved side by side as one picture.
    Bitmap strip(40 * 9, 40);
    strip.Fill(kSentinel);
    for (std::size_t i = 0; i < std::size(kProcessKinds); ++i) {
        const Bitmap picture = Painted(kProcessKinds[i], properties, state, {32, 32});
        int drawnPixels = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                drawnPixels += picture.PixelAt(x, y) != kSentinel ? 1 : 0;
        // More than an eighth of the 1024 area pixels, so at least 129, must differ from the
        // sentinel.
        EXPECT_GT(drawnPixels, 32 * 32 / 8) << kProcessKinds[i];
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                strip.SetPixel(int(i) * 40 + x, y, picture.PixelAt(x + kMargin - 4, y + kMargin - 4));
    }
    Save(strip, "process-palette.png");
}

TEST_F(ProcessPaintersTest, KindsOfOtherPaintersAreLeftToThem)
{
    // Kinds drawn by other painters, zero, and an unknown number. PaintProcess must decline them
    // all and leave the whole canvas untouched, which the empty area checks.
    for (const int kind : {kind::kAngularGauge, kind::kLed, kind::kDigitalReadout, 0, 99}) {
        const Bitmap canvas = Painted(kind, ControlProperties{}, Valued(1.0), {40, 40});
        EXPECT_FALSE(drawn) << kind;
        EXPECT_EQ(TouchedOutside(canvas, {}), "") << kind;
    }
}

// ------------------------------------------------------------ plant pictures

TEST_F(ProcessPaintersTest, TheTanksLiquidRisesToTheValuesShareInFillOrAlarmColour)
{
    ControlProperties properties;
    properties.units = "%";
    const RgbColour fill = properties.fill;
    const Bitmap sixty = Painted(kind::kTank, properties, Valued(60.0), {120, 240});
    Save(sixty, "process-tank.png");
    // At 60% the liquid covers 40% of the height but not 80%. With no alarm set, no alarm-coloured
    // pixel appears.
    EXPECT_TRUE(Near(sixty.PixelAt(AtShare(0.3, 0.4).x, AtShare(0.3, 0.4).y), fill, 12));
    EXPECT_FALSE(Near(sixty.PixelAt(AtShare(0.3, 0.8).x, AtShare(0.3, 0.8).y), fill, 60));
    EXPECT_TRUE(PixelsNear(sixty, area, properties.alarmColour, 30).empty());

    // At 30% the liquid no longer reaches 40% of the height.
    const Bitmap thirty = Painted(kind::kTank, properties, Valued(30.0), {120, 240});
    EXPECT_FALSE(Near(thirty.PixelAt(AtShare(0.3, 0.4).x, AtShare(0.3, 0.4).y), fill, 60));
    EXPECT_TRUE(Near(thirty.PixelAt(AtShare(0.3, 0.2).x, AtShare(0.3, 0.2).y), fill, 12));

    // A high alarm at 55, below the value 60, turns the liquid to the alarm colour, and no fill
    // colour is left anywhere.
    properties.highAlarmOn = true;
    properties.highAlarm = 55.0;
    const Bitmap alarm = Painted(kind::kTank, properties, Valued(60.0), {120, 240});
    Save(alarm, "process-tank-alarm.png");
    EXPECT_TRUE(Near(alarm.PixelAt(AtShare(0.3, 0.4).x, AtShare(0.3, 0.4).y), properties.alarmColour, 12));
    EXPECT_TRUE(PixelsNear(alarm, area, fill, 20).empty());

    // Without a value the vessel is empty.
    const Bitmap empty = Painted(kind::kTank, properties, ControlState{}, {120, 240});
    EXPECT_TRUE(PixelsNear(empty, area, fill, 20).empty());
}

TEST_F(ProcessPaintersTest, TheValveIsInFillWhenOpenAndInOffColourWhenClosed)
{
    ControlProperties properties;
    properties.fill = {0, 170, 60};
    properties.offColour = {200, 40, 40};
    const Bitmap open = Painted(kind::kValve, properties, Valued(1.0), {120, 120});
    Save(open, "process-valve-open.png");
    const Bitmap closed = Painted(kind::kValve, properties, Valued(0.0), {120, 120});
    Save(closed, "process-valve-closed.png");
    // Beside the body's centre, where the wings are widest.
    const Point wing = AtShare(0.3, 0.36);
    // Open at 1.0 and closed at 0.0. Each state's colour must also be absent from the other
    // state's picture.
    EXPECT_TRUE(Near(open.PixelAt(wing.x, wing.y), properties.fill, 50));
    EXPECT_TRUE(Near(closed.PixelAt(wing.x, wing.y), properties.offColour, 50));
    EXPECT_TRUE(PixelsNear(closed, area, properties.fill, 40).empty());
    EXPECT_TRUE(PixelsNear(open, area, properties.offColour, 40).empty());
}

TEST_F(ProcessPaintersTest, ThePipeShowsMovingFlowMarksOnlyWhileTheValueIsNotZero)
{
    ControlProperties properties;
    properties.fill = {0, 190, 240};
    // At value 0 no marks appear even on frame 3, so the marks depend on the value and not only on
    // the frame.
    const Bitmap still = Painted(kind::kPipe, properties, Valued(0.0, 3), {200, 40});
    EXPECT_TRUE(PixelsNear(still, area, properties.fill, 10).empty());
    const Bitmap frame0 = Painted(kind::kPipe, properties, Valued(2.0, 0), {200, 40});
    Save(frame0, "process-pipe.png");
    const Bitmap frame1 = Painted(kind::kPipe, properties, Valued(2.0, 1), {200, 40});
    EXPECT_FALSE(PixelsNear(frame0, area, properties.fill, 10).empty());
    // Frames 0 and 1 differing is what shows the marks move.
    EXPECT_NE(test::Differences(frame0, frame1), "");
    // The marks run along the middle of the pipe only.
    for (const Point p : PixelsNear(frame0, area, properties.fill, 10))
        ASSERT_NEAR(p.y, area.top + area.Height() / 2, area.Height() / 4) << p.x;
}

TEST_F(ProcessPaintersTest, TheMotorsFanTurnsWhileRunningAndStandsInOffColourWhenStopped)
{
    ControlProperties properties;
    properties.fill = {0, 160, 70};
    properties.offColour = {150, 150, 150};
    const Bitmap running0 = Painted(kind::kMotor, properties, Valued(1.0, 0), {160, 100});
    Save(running0, "process-motor.png");
    const Bitmap running1 = Painted(kind::kMotor, properties, Valued(1.0, 1), {160, 100});
    // The fan changes between frames while running. Stopped, frames 0 and 5 must be identical.
    EXPECT_NE(test::Differences(running0, running1), "");
    const Bitmap stopped0 = Painted(kind::kMotor, properties, Valued(0.0, 0), {160, 100});
    const Bitmap stopped1 = Painted(kind::kMotor, properties, Valued(0.0, 5), {160, 100});
    EXPECT_EQ(test::Differences(stopped0, stopped1), "");
    EXPECT_FALSE(PixelsNear(running0, area, properties.fill, 25).empty());
    // When stopped, the fill colour must be absent even at a looser tolerance than the one that
    // found it while running.
    EXPECT_TRUE(PixelsNear(stopped0, area, properties.fill, 40).empty());
}

// ------------------------------------------------------------ texts

TEST_F(ProcessPaintersTest, ALabelWritesItsTextInForegroundOnBackground)
{
    ControlProperties properties;
    properties.text = "Pump 3";
    properties.background = {255, 250, 205};
    properties.foreground = {0, 0, 140};
    properties.fontSize = 14;
    properties.bold = true;
    const Bitmap label = Painted(kind::kTextLabel, properties, ControlState{}, {120, 40});
    Save(label, "process-text-label.png");
    // The top-left corner is plain background, exactly that colour.
    EXPECT_EQ(label.PixelAt(area.left, area.top), properties.background);
    const auto ink = PixelsNear(label, area, properties.foreground, 30);
    ASSERT_FALSE(ink.empty());
    // Centred: the ink lies about the middle.
    long long sumX = 0;
    for (const Point p : ink)
        sumX += p.x;
    // The mean x of the ink must lie within an eighth of the width of the centre: 72 ± 15 for a
    // 120-wide area at left 12.
    EXPECT_NEAR(double(sumX) / double(ink.size()), area.left + area.Width() / 2.0, area.Width() / 8.0);
}

TEST_F(ProcessPaintersTest, TogglingTextShowsOnInFillOffInOffColourAndNothingWithoutAValue)
{
    ControlProperties properties;
    properties.fill = {0, 150, 0};
    properties.offColour = {200, 0, 0};
    properties.onText = "RUNNING";
    properties.offText = "STOPPED";
    properties.fontSize = 12;
    // Any nonzero value, 3.0 here, counts as on.
    const Bitmap on = Painted(kind::kTogglingText, properties, Valued(3.0), {120, 36});
    Save(on, "process-toggling-text.png");
    const Bitmap off = Painted(kind::kTogglingText, properties, Valued(0.0), {120, 36});
    // Without a value neither colour shows, so neither the on text nor the off text is drawn.
    const Bitmap none = Painted(kind::kTogglingText, properties, ControlState{}, {120, 36});
    EXPECT_FALSE(PixelsNear(on, area, properties.fill, 30).empty());
    EXPECT_TRUE(PixelsNear(on, area, properties.offColour, 60).empty());
    EXPECT_FALSE(PixelsNear(off, area, properties.offColour, 30).empty());
    EXPECT_TRUE(PixelsNear(off, area, properties.fill, 60).empty());
    EXPECT_TRUE(PixelsNear(none, area, properties.fill, 60).empty());
    EXPECT_TRUE(PixelsNear(none, area, properties.offColour, 60).empty());
}

// ------------------------------------------------------------ images

class ProcessPaintersImageTest : public ProcessPaintersTest {
protected:
    void SetUp() override
    {
        // A folder of each test's own: the tests run in shards side by side,
        // and one's pictures must not be rewritten under another.
        folder = test::OutputFile("process-images") / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
        // An orange 20×10 tile whose bottom-right pixel is blue, so the tests can tell whether
        // that corner landed at its own size or stretched.
        picture = Bitmap(20, 10);
        picture.Fill({250, 120, 0});
        picture.SetPixel(19, 9, {0, 0, 200});
        ASSERT_TRUE(picture.SavePng(folder / "tile.png"));
        // A file named like a PNG that can't be decoded, for the placeholder and cache tests.
        std::ofstream(folder / "damaged.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    }

    std::filesystem::path folder;
    Bitmap picture;
};

TEST_F(ProcessPaintersImageTest, APictureIsDrawnAtItsOwnSizeOrStretchedOverTheArea)
{
    ControlProperties properties;
    properties.filename = (folder / "tile.png").string();
    const Bitmap own = Painted(kind::kImage, properties, ControlState{}, {60, 40});
    // At its own size the picture starts at the area's top-left. The blue pixel sits at offset
    // (19,9), and (30,20) lies beyond the picture.
    EXPECT_EQ(own.PixelAt(area.left, area.top), (RgbColour{250, 120, 0}));
    EXPECT_EQ(own.PixelAt(area.left + 19, area.top + 9), (RgbColour{0, 0, 200}));
    EXPECT_NE(own.PixelAt(area.left + 30, area.top + 20), (RgbColour{250, 120, 0}));

    properties.stretch = true;
    const Bitmap stretched = Painted(kind::kImage, properties, ControlState{}, {60, 40});
    Save(stretched, "process-image.png");
    // Stretched over 60×40, the middle is orange and the blue pixel lands in the area's
    // bottom-right corner.
    EXPECT_EQ(stretched.PixelAt(area.left + 30, area.top + 20), (RgbColour{250, 120, 0}));
    EXPECT_EQ(stretched.PixelAt(area.right - 1, area.bottom - 1), (RgbColour{0, 0, 200}));
    EXPECT_EQ(TouchedOutside(stretched, area), "");
}

TEST_F(ProcessPaintersImageTest, AMissingOrDamagedFileDrawsAFramedPlaceholderWithItsName)
{
    // A missing file, a damaged file and an empty name, each painted with and without a cache.
    for (const std::string name : {"missing.png", "damaged.png", ""}) {
        ControlProperties properties;
        properties.filename = name.empty() ? std::string() : (folder / name).string();
        PictureCache cache;
        for (PictureCache* pictures : {static_cast<PictureCache*>(nullptr), &cache}) {
            const Bitmap drawn_ = Painted(kind::kImage, properties, ControlState{}, {140, 100}, pictures);
            if (name == "damaged.png" && pictures)
                Save(drawn_, "process-image-placeholder.png");
            EXPECT_EQ(TouchedOutside(drawn_, area), "") << name;
            // The frame and the name's ink are there, not the picture.
            EXPECT_NE(drawn_.PixelAt(area.left + 1, area.top + area.Height() / 2), kSentinel) << name;
            EXPECT_FALSE(PixelsNear(drawn_, area, properties.foreground, 40).empty()) << name;
            // Tolerance 0 on the tile's exact orange, so no pixel of the picture may appear.
            EXPECT_TRUE(PixelsNear(drawn_, area, RgbColour{250, 120, 0}, 0).empty()) << name;
        }
    }
}

TEST_F(ProcessPaintersImageTest, TheCacheDecodesAFileOnceUntilItChanges)
{
    // Room for two entries, so a third distinct file evicts one.
    PictureCache cache(2);
    const auto first = cache.Find(folder / "tile.png");
    ASSERT_FALSE(first->IsEmpty());
    // The same shared pointer comes back, so the file was not decoded again.
    EXPECT_EQ(cache.Find(folder / "tile.png"), first);

    // Written anew with another picture and a later time: decoded again.
    Bitmap changed(4, 4);
    changed.Fill({10, 200, 10});
    ASSERT_TRUE(changed.SavePng(folder / "tile.png"));
    // The write time is pushed 5 s forward explicitly, so the cache sees a later time even if the
    // rewrite kept the same stamp.
    std::filesystem::last_write_time(
        folder / "tile.png", std::filesystem::last_write_time(folder / "tile.png") + std::chrono::seconds(5));
    const auto second = cache.Find(folder / "tile.png");
    EXPECT_NE(second, first);
    EXPECT_EQ(second->size, (Size{4, 4}));

    // A damaged file is remembered as empty; a missing one is not kept.
    const auto damaged = cache.Find(folder / "damaged.png");
    EXPECT_TRUE(damaged->IsEmpty());
    EXPECT_EQ(cache.Find(folder / "damaged.png"), damaged);
    EXPECT_TRUE(cache.Find(folder / "missing.png")->IsEmpty());
    // Only the tile and the damaged file are held. The missing file was returned empty but not
    // stored.
    EXPECT_EQ(cache.Size(), 2u);

    // Full: the least recently used gives way (tile, used before damaged).
    ASSERT_TRUE(picture.SavePng(folder / "other.png"));
    // The third file evicts the tile, which was last found before the damaged file, and the
    // damaged file stays.
    cache.Find(folder / "other.png");
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find(folder / "damaged.png"), damaged);
    // The tile is decoded anew, so the pointer differs from before.
    EXPECT_NE(cache.Find(folder / "tile.png"), second);
}

// ------------------------------------------------------------ charts

constexpr RgbColour kPenA{0, 170, 0};
constexpr RgbColour kPenB{200, 0, 200};

// Shared by the chart and plotter tests: a 600 s span, a fixed range of 0 to 100, and two width-2
// pens in kPenA and kPenB.
ControlProperties ChartProperties()
{
    ControlProperties properties;
    properties.title = "Reactor";
    properties.spanSeconds = 600;
    properties.minimum = 0.0;
    properties.maximum = 100.0;
    properties.pens.resize(2);
    properties.pens[0].colour = kPenA;
    properties.pens[0].width = 2;
    properties.pens[0].probe.name = "Inlet";
    properties.pens[1].colour = kPenB;
    properties.pens[1].width = 2;
    return properties;
}

TEST_F(ProcessPaintersTest, TheChartShowsTheLatestSpanWithTheNewestSamplesAtTheRight)
{
    // An hour of samples: 90 until the last ten minutes, 10 in them. A
    // ten-minute span shows only the 10s, reaching the right edge.
    ControlState state = Valued(10.0);
    state.pens.assign(2, SampleRing(10000));
    for (int t = 0; t <= 3600; ++t) {
        // Samples are one second apart from t 0 to 3600. Pen A drops to 10 at 2990, before the
        // span starts at 3000, so only 10s are visible.
        state.pens[0].Push({1'700'000'000.0 + t, t < 2990 ? 90.0 : 10.0});
        state.pens[1].Push({1'700'000'000.0 + t, 50.0 + 30.0 * std::sin(t / 40.0)});
    }
    ControlProperties properties = ChartProperties();
    properties.legend = false;
    const Bitmap chart = Painted(kind::kScrollingChart, properties, state, {400, 220});
    const auto pen = PixelsNear(chart, area, kPenA, 60);
    ASSERT_FALSE(pen.empty());
    int right = area.left;
    for (const Point p : pen) {
        right = std::max(right, p.x);
        // A pixel in the upper half would be a 90 drawn from before the span.
        ASSERT_GT(p.y, area.top + area.Height() / 2) << "a 90 of the past shows at " << p.x << "," << p.y;
    }
    // The pen must reach the last eighth of the width: beyond x 362 for a 400-wide area at left
    // 12.
    EXPECT_GT(right, area.right - area.Width() / 8);
    EXPECT_FALSE(PixelsNear(chart, area, kPenB, 60).empty());

    properties.legend = true;
    Save(Painted(kind::kScrollingChart, properties, state, {400, 220}), "process-scrolling-chart.png");
}

TEST_F(ProcessPaintersTest, TheChartsAutomaticRangeFollowsTheVisibleSamples)
{
    // Values between 1000 and 1010 are far above the fixed range of 0 .. 100:
    // with the automatic range the line crosses the plot's middle.
    ControlState state = Valued(1005.0);
    state.pens.assign(1, SampleRing(2000));
    for (int t = 0; t < 600; ++t)
        state.pens[0].Push({double(t), 1005.0 + 5.0 * std::sin(t / 20.0)});
    ControlProperties properties = ChartProperties();
    properties.legend = false;
    // With the fixed range of 0 to 100, values in the 1000s fall outside the plot, so pen A leaves
    // no pixel.
    EXPECT_TRUE(PixelsNear(Painted(kind::kScrollingChart, properties, state, {300, 200}), area, kPenA, 60).empty());
    properties.autoRange = true;
    const Bitmap chart = Painted(kind::kScrollingChart, properties, state, {300, 200});
    Save(chart, "process-scrolling-chart-auto.png");
    const auto pen = PixelsNear(chart, area, kPenA, 60);
    ASSERT_FALSE(pen.empty());
    int top = area.bottom;
    int bottom = area.top;
    for (const Point p : pen) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // The autoranged line spans more than a quarter of the height and is centred within a sixth of
    // it.
    EXPECT_GT(bottom - top, area.Height() / 4);
    EXPECT_NEAR((top + bottom) / 2, area.top + area.Height() / 2, area.Height() / 6);

    // A flat line sits in the middle of its small range.
    for (std::size_t i = 0; i < 2; ++i) {
        // Flat at 0 and then at 1e12: both must sit within a fifth of the height of the middle,
        // whatever their size.
        state.pens[0].Clear();
        for (int t = 0; t < 600; ++t)
            state.pens[0].Push({double(t), i == 0 ? 0.0 : 1e12});
        for (const Point p : PixelsNear(Painted(kind::kScrollingChart, properties, state, {300, 200}), area, kPenA, 60))
            ASSERT_NEAR(p.y, area.top + area.Height() / 2, area.Height() / 5) << i;
    }
}

TEST_F(ProcessPaintersTest, EightFullPensDrawEachInItsColour)
{
    // The chart's largest load: every pen's ring full, reduced per column.
    ControlProperties properties = ChartProperties();
    // Each pen has a full ring of kDefaultCapacity samples 0.06 s apart. Pen offsets step by 11
    // against a sine of amplitude 4, so the bands never overlap.
    properties.pens.resize(kMaxPens);
    const std::array<RgbColour, kMaxPens> colours{RgbColour{230, 0, 0}, RgbColour{0, 170, 0}, RgbColour{0, 0, 230},
        RgbColour{230, 140, 0}, RgbColour{170, 0, 170}, RgbColour{0, 170, 170}, RgbColour{120, 70, 20},
        RgbColour{40, 40, 40}};
    ControlState state = Valued(1.0);
    state.pens.assign(kMaxPens, SampleRing());
    for (std::size_t pen = 0; pen < kMaxPens; ++pen) {
        properties.pens[pen].colour = colours[pen];
        for (std::size_t i = 0; i < SampleRing::kDefaultCapacity; ++i)
            state.pens[pen].Push({double(i) * 0.06, 5.0 + 11.0 * double(pen) + 4.0 * std::sin(double(i) / 300.0)});
    }
    const Bitmap chart = Painted(kind::kScrollingChart, properties, state, {800, 400});
    Save(chart, "process-scrolling-chart-eight-pens.png");
    for (std::size_t pen = 0; pen < kMaxPens; ++pen)
        EXPECT_FALSE(PixelsNear(chart, area, colours[pen], 40).empty()) << pen;
}

TEST_F(ProcessPaintersTest, TheChartsLegendShowsEachPensColour)
{
    ControlState state = Valued(1.0);
    state.pens.assign(2, SampleRing(16));
    state.pens[0].Push({10.0, 40.0});
    state.pens[1].Push({10.0, 60.0});
    ControlProperties properties = ChartProperties();
    properties.legend = true;
    const Bitmap with = Painted(kind::kScrollingChart, properties, state, {400, 220});
    // The swatches are solid: exactly the pens' colours, in the lowest part.
    const Rect bottom{area.left, area.bottom - area.Height() / 6, area.right, area.bottom};
    EXPECT_FALSE(PixelsNear(with, bottom, kPenA, 0).empty());
    EXPECT_FALSE(PixelsNear(with, bottom, kPenB, 0).empty());
    properties.legend = false;
    const Bitmap without = Painted(kind::kScrollingChart, properties, state, {400, 220});
    // Without the legend the bottom band holds no exact pen-A pixel, so the swatch, not the line,
    // supplied it before.
    EXPECT_TRUE(PixelsNear(without, bottom, kPenA, 0).empty());
}

// A plotter of a file of 300,000 rows, more than it keeps, draws the file
// to its last row: the level's step from 20 to 80 at row 250,000 shows at
// five sixths of the plot's width, and a one-row spike to 95 at row
// 123,457 reaches the top of the plot at its place.
TEST_F(ProcessPaintersTest, APlotterOfMoreRowsThanItKeepsDrawsItsStepAndSpikeWhereTheyAre)
{
    // The step at row 250,000 of 300,000 falls at five sixths of the width. The spike at 123,457
    // falls at about 41%, inside the 0.36–0.46 band below.
    constexpr int kRows = 300'000;
    constexpr int kStep = 250'000;
    constexpr int kSpike = 123'457;
    const std::filesystem::path path = test::OutputFolder() / "process-plotter-300000-rows.csv";
    {
        std::string text = "Time,Level\n";
        for (int i = 0; i < kRows; ++i)
            text += std::to_string(i) + (i == kSpike ? ",95\n" : i < kStep ? ",20\n" : ",80\n");
        std::ofstream(path, std::ios::binary) << text;
    }
    ControlState state;
    state.plot = ReadPlotterDataFile(path.string());
    ASSERT_EQ(state.plot.error, "");
    ControlProperties properties = ChartProperties();
    properties.title = "300,000 rows";
    properties.pens.resize(1);
    properties.legend = false;
    const Bitmap plot = Painted(kind::kPlotter, properties, state, {600, 300});
    Save(plot, "process-plotter-300000-rows.png");
    const auto pen = PixelsNear(plot, area, kPenA, 60);
    ASSERT_FALSE(pen.empty());
    // The pen's highest pixel (least y) in a band of the area's width.
    const auto highest = [&](double from, double to) {
        int top = area.bottom;
        for (const Point p : pen)
            if (p.x >= area.left + area.Width() * from && p.x < area.left + area.Width() * to)
                top = std::min(top, p.y);
        return top;
    };
    // The bands stay clear of the events: 10–35% lies before the spike, 88–98% after the step at
    // 83%, and 36–46% around the spike at 41%.
    const int level20 = highest(0.10, 0.35);
    const int level80 = highest(0.88, 0.98);
    const int spike = highest(0.36, 0.46);
    EXPECT_LT(level80, level20 - area.Height() / 3) << "the step to 80 shows at the right";
    EXPECT_LT(spike, level80) << "the spike to 95 rises above the 80s";
    // The 55–78% band lies after the spike and before the step, where the level is 20.
    EXPECT_GT(highest(0.55, 0.78), level80 + area.Height() / 3) << "the 20s before the step stay low";
}

TEST_F(ProcessPaintersTest, APlotterDrawsItsColumnsAgainstTimeOrItsError)
{
    ControlState state;
    // A sample every 10 s over an hour, 361 rows in all, with the ramp column going from 0 to 100.
    for (int i = 0; i <= 3600; i += 10) {
        state.plot.times.push_back(1'700'000'000.0 + i);
        state.plot.columns.resize(3);
        state.plot.columns[0].push_back(20.0 + 10.0 * std::sin(i / 300.0));
        state.plot.columns[1].push_back(i / 3600.0 * 100.0);
        state.plot.columns[2].push_back(80.0);
    }
    state.plot.columnNames = {"Temperature", "Level", "Set point"};
    ControlProperties properties = ChartProperties();
    properties.title = "Logged run";
    // Pen columns index the plot's columns from 0, so pen A draws Level and pen B draws Set point.
    properties.pens[0].column = 1;  // the ramp
    properties.pens[1].column = 2;  // the set point
    properties.legend = false;
    const Bitmap plot = Painted(kind::kPlotter, properties, state, {400, 220});
    // The ramp rises: its pixels at the left are lower than at the right.
    const auto ramp = PixelsNear(plot, area, kPenA, 60);
    ASSERT_FALSE(ramp.empty());
    Point leftmost = ramp.front();
    Point rightmost = ramp.front();
    for (const Point p : ramp) {
        if (p.x < leftmost.x)
            leftmost = p;
        if (p.x > rightmost.x)
            rightmost = p;
    }
    // y grows downward, so the rising ramp's left end lies more than a third of the height below
    // its right end.
    EXPECT_GT(leftmost.y, rightmost.y + area.Height() / 3);
    EXPECT_FALSE(PixelsNear(plot, area, kPenB, 60).empty());

    properties.legend = true;
    // No pens and an automatic range; this picture is only saved for inspection.
    properties.pens.clear();
    properties.autoRange = true;
    Save(Painted(kind::kPlotter, properties, state, {400, 220}), "process-plotter.png");

    state.plot.error = "No row of the file holds a time and numbers.";
    const Bitmap error = Painted(kind::kPlotter, properties, state, {400, 220});
    Save(error, "process-plotter-error.png");
    // With an error set, no fill colour appears and the alarm colour does.
    EXPECT_TRUE(PixelsNear(error, area, properties.fill, 40).empty());
    EXPECT_FALSE(PixelsNear(error, area, properties.alarmColour, 40).empty());
}

}  // namespace
}  // namespace process_painters_test
}  // namespace corvane::omc
