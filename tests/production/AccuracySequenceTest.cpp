/*
 * Tests AccuracySequence, which walks the range/input steps of an accuracy test and derives what
 * each step needs. A full run steps through ranges 0 to 7 for each of the inputs 0, 2 and 4, in
 * input-major order. The three-volt type and one-step runs stop after their first step. StepBack
 * crosses into the previous input and never goes before the first step. Each step yields a test
 * code, a read-calibration selector and index, a channel letter, a divider flag, and the prompt
 * and log texts.
 */
#include "production/AccuracySequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace corvane::test {
namespace accuracy_sequence_test {
namespace {

// Each step of a run until it is done: "range/input".
std::vector<std::string> Steps(AccuracySequence sequence)
{
    std::vector<std::string> steps;
    // The 100-step cap makes a sequence that never reports Done fail the comparison instead of
    // hanging the test.
    while (!sequence.Done() && steps.size() < 100) {
        steps.push_back(std::to_string(sequence.Range()) + "/" + std::to_string(sequence.Input()));
        sequence.Advance();
    }
    return steps;
}

TEST(AccuracySequenceTest, FullTestsGoThroughTheRangesOfInputsABAndCAndOneStepRunsStop)
{
    AccuracySequence positive;
    positive.Start(0, 0, AccuracySequence::kPositive, false);
    std::vector<std::string> expected;
    // Input-major order: 0/0 to 7/0, then 0/2 to 7/2, then 0/4 to 7/4, which makes 24 steps.
    for (const int input : {0, 2, 4})
        for (int range = 0; range <= 7; ++range)
            expected.push_back(std::to_string(range) + "/" + std::to_string(input));
    EXPECT_EQ(Steps(positive), expected);

    AccuracySequence threeVolt;
    threeVolt.Start(AccuracySequence::kThreeVoltRange, 4, AccuracySequence::kThreeVolt, false);
    // kThreeVoltRange is range 9; a three-volt run is that one step.
    EXPECT_EQ(Steps(threeVolt), std::vector<std::string>{"9/4"});
    AccuracySequence single;
    // The last argument asks for a single step, so even a negative test starting at 3/1 stops
    // after it.
    single.Start(3, 1, AccuracySequence::kNegative, true);
    EXPECT_EQ(Steps(single), std::vector<std::string>{"3/1"});
}

TEST(AccuracySequenceTest, StepBackCrossesToThePreviousInputAndKeepsTheFirstStep)
{
    AccuracySequence sequence;
    sequence.Start(0, 2, AccuracySequence::kNegative, false);
    // Going back from the first range of input 2 lands on the last range, 7, of input 0, skipping
    // input 1.
    sequence.StepBack();
    EXPECT_EQ(sequence.Range(), 7);
    EXPECT_EQ(sequence.Input(), 0);
    sequence.StepBack();
    EXPECT_EQ(sequence.Range(), 6);
    sequence.Start(0, 0, AccuracySequence::kNegative, false);
    // At the first step of a run, StepBack stays where it is.
    sequence.StepBack();
    EXPECT_EQ(sequence.Range(), 0);
    EXPECT_EQ(sequence.Input(), 0);
    sequence.Start(AccuracySequence::kThreeVoltRange, 4, AccuracySequence::kThreeVolt, false);
    sequence.StepBack();
    EXPECT_EQ(sequence.Range(), AccuracySequence::kThreeVoltRange);
}

TEST(AccuracySequenceTest, CodesPromptsAndReadingsFollowTheRangeInputAndType)
{
    // For inputs 0 and 2, each range has its own code taken from this table.
    const std::uint16_t highCodes[] = {0x0F5F, 0x0F2D, 0x0F17, 0x0F09, 0x0F04, 0x0F03, 0x0F0D, 0x0F04};
    for (int range = 0; range <= 7; ++range) {
        SCOPED_TRACE(range);
        // Every other input uses 0x0F01 for ranges 6 and 7 and 0x0F00 for ranges 0 to 5.
        const std::uint16_t other = range >= 6 ? 0x0F01 : 0x0F00;
        for (int input = 0; input < AccuracySequence::kInputCount; ++input)
            EXPECT_EQ(
                AccuracySequence::PositiveCode(range, input), input == 0 || input == 2 ? highCodes[range] : other);
    }

    // Each case is a start step and the values the sequence must derive for it; ReadCalIndex is
    // checked to equal the range in every case.
    const struct {
        int range;
        int input;
        int type;
        std::uint16_t code;
        int selector;
        std::optional<char> channel;
        bool dividers;
    } cases[] = {
        {0, 0, AccuracySequence::kPositive, 0x0F5F, 0, 'A', false},
        {6, 0, AccuracySequence::kPositive, 0x0F0D, 0, 'A', true},
        {6, 2, AccuracySequence::kPositive, 0x0F0D, 1, 'B', false},
        {7, 4, AccuracySequence::kPositive, 0x0F01, 1, 'C', false},
        {9, 4, AccuracySequence::kThreeVolt, 0x0F4F, 2, 'C', false},
        {9, 0, AccuracySequence::kThreeVolt, 0x0F03, 2, 'A', false},
        {2, 6, AccuracySequence::kNegative, 0x0F00, 1, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.range) + "/" + std::to_string(c.input));
        AccuracySequence sequence;
        sequence.Start(c.range, c.input, c.type, false);
        EXPECT_EQ(sequence.TestCode(), c.code);
        EXPECT_EQ(sequence.ReadCalSelector(), c.selector);
        EXPECT_EQ(sequence.ReadCalIndex(), c.range);
        EXPECT_EQ(sequence.Channel(), c.channel);
        EXPECT_EQ(sequence.ChangesDividers(), c.dividers);
    }

    AccuracySequence sequence;
    sequence.Start(1, 2, AccuracySequence::kNegative, false);
    // The voltage in the negative prompt follows the range: range 1 asks for 600mV.
    EXPECT_EQ(sequence.NegativePrompt(), "Set Negative input voltage to 600mV and click ok");
    EXPECT_EQ(
        sequence.StartLine(), "Starting Test:   Range= -600mV to 1V       InputType=Ch B Hi      Test Type=AB Neg");
    EXPECT_FALSE(sequence.AtInputStart());
    sequence.Start(9, 4, AccuracySequence::kNegative, true);
    // Range 9 asks for 2mV.
    EXPECT_EQ(sequence.NegativePrompt(), "Set Negative input voltage to 2mV and click ok");
    EXPECT_TRUE(sequence.AtInputStart());
}

}  // namespace
}  // namespace accuracy_sequence_test
}  // namespace corvane::test
