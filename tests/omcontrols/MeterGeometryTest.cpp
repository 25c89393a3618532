/*
 * Checks the geometry behind the meters with no drawing involved. It covers where a value falls on
 * a linear or log scale, how unusable limits are repaired, which ticks and labels a scale gets,
 * how numbers and decades are written, the dial's sweep, alarm bands, segment counts,
 * seven-segment masks and odometer wheel positions. Most tests walk a table of named cases, so a
 * failure names its case. The inputs lean on edges such as NaN, infinities, zero, equal or
 * reversed limits and out-of-range counts, and each expects a clamped, finite result or dashes
 * rather than an error.
 */
#include "omcontrols/OdometerWheels.h"
#include "omcontrols/ScaleGeometry.h"
#include "omcontrols/SevenSegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace corvane::omc {
namespace meter_geometry_test {
namespace {

// NaN and infinity stand for unusable readings. The cases expect NaN and minus infinity to land on
// the scale's low end, plus infinity on its high end, or to show as dashes or zeros.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One value on one scale, and the fraction from 0 to 1 along that scale where it should land.
struct FractionCase {
    const char* name;
    ScaleRange scale;
    double value;
    double fraction;
};

TEST(MeterGeometryTest, PlacesValuesOnLinearAndLogScales)
{
    // Worked examples: LogScale(1, 1000) spans three decades, so 10 lands at 1/3 and 100 at 2/3.
    // The downward scale 100..0 puts 25 at (100 - 25) / 100 = 0.75. Equal limits 5..5 are widened
    // to 5..6, so 5.5 lands at 0.5.
    const std::vector<FractionCase> cases{
        {"linear middle", LinearScale(0, 100), 75, 0.75},
        {"linear offset", LinearScale(-50, 50), 0, 0.5},
        {"linear below clamps", LinearScale(0, 100), -20, 0.0},
        {"linear above clamps", LinearScale(0, 100), 250, 1.0},
        {"linear downward", LinearScale(100, 0), 25, 0.75},
        {"linear NaN", LinearScale(0, 100), kNaN, 0.0},
        {"linear +inf", LinearScale(0, 100), kInfinity, 1.0},
        {"linear -inf", LinearScale(0, 100), -kInfinity, 0.0},
        {"equal limits", LinearScale(5, 5), 5.5, 0.5},
        {"log decade", LogScale(1, 1000), 10, 1.0 / 3.0},
        {"log two decades", LogScale(1, 1000), 100, 2.0 / 3.0},
        {"log below clamps", LogScale(1, 1000), 0.5, 0.0},
        {"log zero clamps", LogScale(1, 1000), 0, 0.0},
        {"log negative clamps", LogScale(1, 1000), -3, 0.0},
        {"log above clamps", LogScale(1, 1000), 1e6, 1.0},
        {"log NaN", LogScale(1, 1000), kNaN, 0.0},
    };
    // The 1e-9 tolerance absorbs rounding in the log10 arithmetic of the log cases.
    for (const FractionCase& c : cases)
        EXPECT_NEAR(ScaleFraction(c.scale, c.value), c.fraction, 1e-9) << c.name;
}

TEST(MeterGeometryTest, MakesRangesSafeToDraw)
{
    // made is what LinearScale or LogScale returned; expected is the repaired range it must equal.
    struct RangeCase {
        const char* name;
        ScaleRange made;
        ScaleRange expected;
    };
    // Worked examples: LogScale(0, 100) has no usable minimum, so the minimum goes three decades
    // below the maximum, 100 / 1000 = 0.1. LogScale(-10, 500) lifts 500 to the decade 1000 and
    // puts the minimum three decades lower, at 1. LogScale(20, -1) keeps only its minimum, takes
    // the decade 10 and goes three decades up, to 10000.
    const std::vector<RangeCase> cases{
        {"linear as given", LinearScale(-5, 20), {-5, 20, false}},
        {"linear equal widened", LinearScale(7, 7), {7, 8, false}},
        {"linear NaN limits", LinearScale(kNaN, kNaN), {0, 100, false}},
        {"linear infinite maximum", LinearScale(0, kInfinity), {0, 100, false}},
        {"log as given", LogScale(0.5, 200), {0.5, 200, true}},
        {"log zero minimum: three decades below", LogScale(0, 100), {0.1, 100, true}},
        {"log negative minimum, maximum no decade", LogScale(-10, 500), {1, 1000, true}},
        {"log nothing usable", LogScale(-10, -1), {1, 1000, true}},
        {"log minimum only usable", LogScale(20, -1), {10, 10000, true}},
        {"log reversed: three decades below the maximum", LogScale(1000, 10), {0.01, 10, true}},
        {"log NaN", LogScale(kNaN, kNaN), {1, 1000, true}},
    };
    for (const RangeCase& c : cases) {
        EXPECT_EQ(c.made.logarithmic, c.expected.logarithmic) << c.name;
        // The tolerance scales with the expected magnitude, so an expected limit of 0 must match
        // exactly.
        EXPECT_NEAR(c.made.minimum, c.expected.minimum, 1e-9 * std::abs(c.expected.minimum)) << c.name;
        EXPECT_NEAR(c.made.maximum, c.expected.maximum, 1e-9 * std::abs(c.expected.maximum)) << c.name;
        // Every repaired range must give a finite fraction, so no log of zero and no division by a
        // zero width.
        EXPECT_TRUE(std::isfinite(ScaleFraction(c.made, 3.0))) << c.name;
    }
}

// Keeps the labels of major ticks only, in tick order, so a test can compare a scale's numbers as
// one list.
std::vector<std::string> MajorLabels(const std::vector<ScaleTick>& ticks)
{
    std::vector<std::string> labels;
    for (const ScaleTick& tick : ticks)
        if (tick.major)
            labels.push_back(tick.label);
    return labels;
}

TEST(MeterGeometryTest, LinearTicksDivideTheScale)
{
    // Five major divisions of 20, each cut into four parts, labelled with one decimal.
    const std::vector<ScaleTick> ticks = ScaleTicks(LinearScale(0, 100), 5, 4, 1);
    EXPECT_EQ(MajorLabels(ticks), (std::vector<std::string>{"0.0", "20.0", "40.0", "60.0", "80.0", "100.0"}));
    // Six major ticks, plus three minor ticks inside each of the five divisions, gives 21.
    ASSERT_EQ(ticks.size(), 6u + 5u * 3u);  // 4 parts per division: 3 minor ticks
    // The first minor tick sits a quarter of the first division along: 20 / 4 = 5 of 100 is 0.05.
    EXPECT_DOUBLE_EQ(ticks[1].fraction, 0.05);
    EXPECT_FALSE(ticks[1].major);
    EXPECT_DOUBLE_EQ(ticks.back().fraction, 1.0);
    // Ticks come out in strictly rising order along the scale, majors and minors interleaved.
    for (std::size_t i = 1; i < ticks.size(); ++i)
        EXPECT_LT(ticks[i - 1].fraction, ticks[i].fraction);

    // Out-of-range counts are clamped, never zero divisions.
    EXPECT_EQ(MajorLabels(ScaleTicks(LinearScale(-1, 1), 0, 0, 0)), (std::vector<std::string>{"-1", "1"}));
    // 1000 requested divisions are cut back, and 51 labels means 50 divisions.
    EXPECT_EQ(MajorLabels(ScaleTicks(LinearScale(0, 1), 1000, 1000, 2)).size(), 51u);
    // Two divisions of -0.04..0.04 give -0.04, 0 and 0.04, and each rounds to zero at one decimal.
    EXPECT_EQ(MajorLabels(ScaleTicks(LinearScale(-0.04, 0.04), 2, 1, 1)),
        (std::vector<std::string>{"0.0", "0.0", "0.0"}));  // never "-0.0"
}

TEST(MeterGeometryTest, LogTicksMarkDecades)
{
    // 0.1..1000 is four decades, with a major tick at each decade.
    const std::vector<ScaleTick> ticks = ScaleTicks(LogScale(0.1, 1000), 5, 4, 1);
    EXPECT_EQ(MajorLabels(ticks), (std::vector<std::string>{"0.1", "1", "10", "100", "1000"}));
    int minors = 0;
    for (const ScaleTick& tick : ticks)
        minors += tick.major ? 0 : 1;
    EXPECT_EQ(minors, 4 * 8);  // 2..9 in each of four decades
    // The tick of 2 lies at log10(2) of the decade 1..10.
    const auto two = std::find_if(ticks.begin(), ticks.end(),
        [](const ScaleTick& tick) { return std::abs(tick.fraction - (1.0 + std::log10(2.0)) / 4.0) < 1e-9; });
    // The decade 1..10 starts one decade above 0.1 of the four, so 2 sits at (1 + log10 2) / 4.
    EXPECT_NE(two, ticks.end());

    // Ends that are no decades are labelled too.
    EXPECT_EQ(MajorLabels(ScaleTicks(LogScale(2, 500), 5, 4, 0)), (std::vector<std::string>{"2", "10", "100", "500"}));
    // A fallen-back range still has its decades.
    EXPECT_EQ(MajorLabels(ScaleTicks(LogScale(0, 100), 5, 4, 0)), (std::vector<std::string>{"0.1", "1", "10", "100"}));
    // A huge range labels only some decades.
    EXPECT_LE(MajorLabels(ScaleTicks(LogScale(1e-100, 1e100), 5, 4, 0)).size(), 14u);
}

TEST(MeterGeometryTest, FormatsNumbersAndDecades)
{
    // Values are rounded to the given decimals, with halves going away from zero (-3.5 gives
    // "-4"). A negative count acts as none, NaN gives dashes and huge values take exponent form.
    EXPECT_EQ(FormatScaleNumber(12.345, 2), "12.35");
    EXPECT_EQ(FormatScaleNumber(-0.01, 1), "0.0");
    EXPECT_EQ(FormatScaleNumber(-3.5, 0), "-4");
    EXPECT_EQ(FormatScaleNumber(7, -3), "7");
    EXPECT_EQ(FormatScaleNumber(kNaN, 1), "----");
    EXPECT_EQ(FormatScaleNumber(2.5e20, 1), "2.5e+20");
    // Decades from -2 to 3 are written out in full; decades beyond that, such as 6 and -5, are
    // written as 1eN.
    EXPECT_EQ(DecadeLabel(0), "1");
    EXPECT_EQ(DecadeLabel(3), "1000");
    EXPECT_EQ(DecadeLabel(-2), "0.01");
    EXPECT_EQ(DecadeLabel(6), "1e6");
    EXPECT_EQ(DecadeLabel(-5), "1e-5");
}

TEST(MeterGeometryTest, DialSweepsClockwiseOver270Degrees)
{
    // The angle is 225 - 270 × fraction: 0.5 gives 225 - 135 = 90. Fractions outside 0..1, and
    // NaN, are held at the ends.
    EXPECT_DOUBLE_EQ(DialAngleDegrees(0.0), 225.0);
    EXPECT_DOUBLE_EQ(DialAngleDegrees(0.5), 90.0);  // straight up
    EXPECT_DOUBLE_EQ(DialAngleDegrees(1.0), -45.0);
    EXPECT_DOUBLE_EQ(DialAngleDegrees(2.0), -45.0);
    EXPECT_DOUBLE_EQ(DialAngleDegrees(-1.0), 225.0);
    EXPECT_DOUBLE_EQ(DialAngleDegrees(kNaN), 225.0);
}

TEST(MeterGeometryTest, AlarmBandsRunFromTheLimitsToTheEnds)
{
    const ScaleRange scale = LinearScale(0, 100);
    // Bands are fractions of the scale. The low limit 10 marks 0..0.1 and the high limit 90 marks
    // 0.9..1. The flags before each limit switch that band on or off.
    EXPECT_EQ(AlarmBands(scale, true, 10, true, 90), (std::vector<ScaleBand>{{0.0, 0.1}, {0.9, 1.0}}));
    EXPECT_EQ(AlarmBands(scale, false, 10, true, 80), (std::vector<ScaleBand>{{0.8, 1.0}}));
    EXPECT_TRUE(AlarmBands(scale, true, -5, true, 150).empty());  // limits outside the range
    EXPECT_TRUE(AlarmBands(scale, true, kNaN, false, 0).empty());
    // On the downward scale 100..0, the low limit 10 lies at fraction 0.9, so its band runs from
    // 0.9 to 1.0.
    EXPECT_EQ(AlarmBands(LinearScale(100, 0), true, 10, false, 0), (std::vector<ScaleBand>{{0.9, 1.0}}));
    const std::vector<ScaleBand> log = AlarmBands(LogScale(1, 1000), false, 0, true, 100);
    ASSERT_EQ(log.size(), 1u);
    // On 1..1000, the high limit 100 lies two decades up, at 2/3.
    EXPECT_NEAR(log[0].from, 2.0 / 3.0, 1e-9);
}

TEST(MeterGeometryTest, CountsSegmentsSafely)
{
    // The segment count is kept between 1 and kMaxSegments.
    EXPECT_EQ(ClampSegments(0), 1);
    EXPECT_EQ(ClampSegments(-7), 1);
    EXPECT_EQ(ClampSegments(10), 10);
    EXPECT_EQ(ClampSegments(1'000'000), kMaxSegments);
    // Lit segments are the fraction times the count, rounded down: 0.72 × 10 = 7.2 gives 7.
    // Fractions beyond 0..1 are held, and the count itself is clamped first, so a count of 0
    // lights 1.
    EXPECT_EQ(LitSegments(0.0, 10), 0);
    EXPECT_EQ(LitSegments(0.72, 10), 7);
    EXPECT_EQ(LitSegments(1.0, 10), 10);
    EXPECT_EQ(LitSegments(3.0, 10), 10);
    EXPECT_EQ(LitSegments(kNaN, 10), 0);
    EXPECT_EQ(LitSegments(1.0, 0), 1);
    EXPECT_EQ(LitSegments(1.0, 500), kMaxSegments);
}

TEST(MeterGeometryTest, SevenSegmentMasksOfDigitsAndSigns)
{
    using namespace segment;
    struct MaskCase {
        char character;
        std::uint8_t mask;
    };
    // Characters with no shape, such as space and 'x', give an empty mask rather than an error.
    const std::vector<MaskCase> cases{
        {'0', kA | kB | kC | kD | kE | kF},
        {'1', kB | kC},
        {'2', kA | kB | kD | kE | kG},
        {'3', kA | kB | kC | kD | kG},
        {'4', kB | kC | kF | kG},
        {'5', kA | kC | kD | kF | kG},
        {'6', kA | kC | kD | kE | kF | kG},
        {'7', kA | kB | kC},
        {'8', kA | kB | kC | kD | kE | kF | kG},
        {'9', kA | kB | kC | kD | kF | kG},
        {'-', kG},
        {'E', kA | kD | kE | kF | kG},
        {' ', 0},
        {'x', 0},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(SevenSegmentMask(c.character), c.mask) << c.character;
}

TEST(MeterGeometryTest, ReadoutCellsCarryTheirDecimalPoints)
{
    // A decimal point takes no cell of its own; it sets the flag on the cell before it, so "-12.5"
    // has four cells. A leading point gets a blank cell to sit on.
    const std::vector<SevenSegmentCell> cells = SevenSegmentCells("-12.5");
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0], (SevenSegmentCell{segment::kG, false}));
    EXPECT_EQ(cells[1].mask, SevenSegmentMask('1'));
    EXPECT_EQ(cells[2], (SevenSegmentCell{SevenSegmentMask('2'), true}));
    EXPECT_EQ(cells[3], (SevenSegmentCell{SevenSegmentMask('5'), false}));
    EXPECT_EQ(SevenSegmentCells(".5"), (std::vector<SevenSegmentCell>{{0, true}, {SevenSegmentMask('5'), false}}));
    // The readout rounds to the given decimals; no value, or NaN, shows dashes.
    EXPECT_EQ(ReadoutText(true, -3.14159, 2), "-3.14");
    EXPECT_EQ(ReadoutText(true, 250.0, 0), "250");
    EXPECT_EQ(ReadoutText(false, 12.0, 1), "----");
    EXPECT_EQ(ReadoutText(true, kNaN, 1), "----");
}

TEST(MeterGeometryTest, OdometerWheelsRollOverLikeACounter)
{
    struct WheelCase {
        const char* name;
        double value;
        int wheels;
        int decimals;
        std::vector<double> positions;
    };
    // Each wheel's position is its digit plus how far it has rolled. A wheel rolls only while
    // every wheel below it is past 9. For 999.5 every wheel rolls half a step; for 989.5 the tens
    // sit at 8, so the hundreds stay at 9. For 12.34 with one decimal, the last wheel shows 3.4.
    // Here 9 decimals on 2 wheels behave as one, so 5.5 shows as 5 and 5.
    const std::vector<WheelCase> cases{
        {"whole number", 1234, 4, 0, {1, 2, 3, 4}},
        {"last wheel rolls", 1234.25, 4, 0, {1, 2, 3, 4.25}},
        {"0999.5 rolls every wheel", 999.5, 4, 0, {0.5, 9.5, 9.5, 9.5}},
        {"0199.5 rolls the tens and hundreds", 199.5, 4, 0, {0, 1.5, 9.5, 9.5}},
        {"0989.5 leaves the hundreds", 989.5, 4, 0, {0, 9, 8.5, 9.5}},
        {"decimals on the last wheels", 12.34, 4, 1, {0, 1, 2, 3.4}},
        {"wraps at 10^wheels", 12345, 3, 0, {3, 4, 5}},
        {"negative shows zeros", -5, 3, 0, {0, 0, 0}},
        {"NaN shows zeros", kNaN, 2, 0, {0, 0}},
        {"infinity shows zeros", kInfinity, 2, 0, {0, 0}},
        {"no wheels: one", 7, 0, 0, {7}},
        {"decimals clamped to the wheels", 5.5, 2, 9, {5, 5}},
    };
    for (const WheelCase& c : cases) {
        const std::vector<double> positions = OdometerWheelPositions(c.value, c.wheels, c.decimals);
        ASSERT_EQ(positions.size(), c.positions.size()) << c.name;
        for (std::size_t i = 0; i < positions.size(); ++i)
            EXPECT_NEAR(positions[i], c.positions[i], 1e-6) << c.name << " wheel " << i;
    }
    // The wheel count is capped by the same kMaxSegments as bar segments.
    EXPECT_EQ(OdometerWheelPositions(1, 1000, 0).size(), static_cast<std::size_t>(kMaxSegments));
}

}  // namespace
}  // namespace meter_geometry_test
}  // namespace corvane::omc
