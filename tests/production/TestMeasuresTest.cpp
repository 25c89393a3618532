/*
 * Checks the helpers that production tests use to judge measurements: percent error, frequencies
 * cut out of a four-channel report, numbers read between square brackets, and the accuracy verdict
 * with its report lines. Each test runs a table of cases and names the case that fails.
 */
#include "production/TestMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {
namespace test_measures_test {
namespace {

TEST(TestMeasuresTest, PercentErrorIsHeldToItsLimitsAndNeverDividesByZero)
{
    // Each row holds the difference and base passed in and the expected percent, so 20 of 10000
    // gives 20 / 10000 × 100 = 0.2. A result beyond ±100, a zero base or a NaN comes back as 100,
    // even for a negative overshoot.
    const struct {
        double difference;
        double base;
        double percent;
    } cases[] = {
        {20, 10000, 0.2},
        {40, 10000, 0.4},
        {-40, 10000, -0.4},
        {1e-9, 1, 0},  // negligible
        {3, 1, 100},   // beyond +100
        {-3, 1, 100},  // beyond -100
        {5, 0, 100},   // a meter that read 0
        {0, 0, 100},
        {NAN, 1, 100},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PercentError(c.difference, c.base), c.percent, 1e-9) << c.difference << " of " << c.base;
}

TEST(TestMeasuresTest, ChannelFrequenciesAreCutBetweenTheirMarkers)
{
    const std::string report = "f1:10000.5,f2:9999.9,f3:10001,f4:10000";
    const std::optional<double> expected[] = {10000.5, 9999.9, 10001, 10000};
    // Channels 0 to 3 map to the markers f1: to f4:, and any other channel number gives nothing.
    for (int channel = 0; channel < 4; ++channel) {
        ASSERT_TRUE(ChannelFrequency(report, channel).has_value()) << channel;
        EXPECT_DOUBLE_EQ(*ChannelFrequency(report, channel), *expected[channel]) << channel;
    }
    EXPECT_EQ(ChannelFrequency(report, 4), std::nullopt);
    EXPECT_EQ(ChannelFrequency(report, -1), std::nullopt);

    // Reports that give nothing: no leading marker, a marker missing (the
    // channel before it has no end), no value, not a number.
    const struct {
        const char* report;
        int channel;
    } broken[] = {
        {"F1:10000,f2:1,f3:1,f4:1", 0},
        {"x f1:10000,f2:1,f3:1,f4:1", 0},
        {"f1:10000,f3:1,f4:1", 0},
        {"f1:10000,f3:1,f4:1", 1},
        {"f1:10000,f2:1,f3:1", 3},
        {"f1:10000,f2:1,f3:1,f4:", 3},
        {"f1:f2:1,f3:1,f4:1", 0},
        {"f1:abc,f2:1,f3:1,f4:1", 0},
        {"f1:", 0},
    };
    for (const auto& b : broken)
        EXPECT_EQ(ChannelFrequency(b.report, b.channel), std::nullopt) << b.report << " channel " << b.channel;
    // A line ending after the last value does not stop it being read.
    EXPECT_DOUBLE_EQ(*ChannelFrequency("f1:1,f2:2,f3:3,f4:10000.25\r\n", 3), 10000.25);
}

TEST(TestMeasuresTest, BracketedValuesAreReadBetweenTheBrackets)
{
    EXPECT_DOUBLE_EQ(*BracketedValue("Cjc [25.31]"), 25.31);
    EXPECT_DOUBLE_EQ(*BracketedValue("2.5 V [2.5012] ok"), 2.5012);
    EXPECT_DOUBLE_EQ(*BracketedValue("Vunreg [ 12.000 ]"), 12.0);
    // Each of these lacks an opening or closing bracket, holds no number, or has the brackets in
    // the wrong order.
    for (const char* text : {"Cjc 25.31", "Cjc [25.31", "Cjc 25.31]", "Cjc []", "Cjc [abc]", "]1["})
        EXPECT_EQ(BracketedValue(text), std::nullopt) << text;
}

TEST(TestMeasuresTest, AccuracyIsJudgedInPercentOfTheRangesFullScale)
{
    // AccuracyCheck is given as range number, raw logger value, gain, offset and meter value. The
    // adjusted value is (logger − offset) / gain, so 2.2 with offset 0.2 and gain 2.0 gives 1.0.
    const struct {
        const char* name;
        AccuracyCheck check;
        double adjusted;
        double error;
        bool passed;
    } cases[] = {
        {"calibrated exactly", {0, 2.2, 2.0, 0.2, 1.0}, 1.0, 0.0, true},
        {"0.25 % of 3.2 V", {0, 1.008, 1.0, 0.0, 1.0}, 1.008, 0.25, true},
        {"0.31 % fails", {1, 1.00496, 1.0, 0.0, 1.0}, 1.00496, 0.31, false},
        {"negative 0.5 % fails", {7, -0.00015, 1.0, 0.0, 0.0}, -0.00015, -0.5, false},
        {"3.2 V range takes the raw value", {9, 3.0, 2.0, 1.0, 3.0}, 3.0, 0.0, true},
        {"a zero gain fails", {2, 0.5, 0.0, 0.0, 0.5}, 0.5, 100.0, false},
        {"an unknown range fails", {8, 0.5, 1.0, 0.0, 0.5}, 0.5, 100.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AccuracyResult result = EvaluateAccuracy(c.check);
        // The error is (adjusted − meter) / full scale × 100. On range 0, (1.008 − 1.0) / 3.2 ×
        // 100 = 0.25 passes, while 0.31 on range 1 fails, so the limit lies between them.
        EXPECT_NEAR(result.adjusted, c.adjusted, 1e-9);
        EXPECT_NEAR(result.errorPercent, c.error, 1e-6);
        EXPECT_EQ(result.passed, c.passed);
        // In each of these cases four lines are reported, and the last one is the verdict.
        ASSERT_EQ(result.lines.size(), 4u);
        EXPECT_EQ(result.lines.back(), c.passed ? "Test PASSES!" : "************* Error - Test Failed! **********");
    }
    const AccuracyResult shown = EvaluateAccuracy({0, 2.2, 2.0, 0.2, 1.0});
    EXPECT_EQ(shown.lines,
        (std::vector<std::string>{"Full Scale = 3.200000",
            "MeterVal =1.000000  Gain = 2.000000 Offset=0.200000 AdjustedLoggerValue = 1.000000", "Error= 0.000000%",
            "Test PASSES!"}));
}

}  // namespace
}  // namespace test_measures_test
}  // namespace corvane::test
