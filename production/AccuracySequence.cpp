/*
 * Steps an accuracy test through voltage ranges and inputs and gives what each step needs: the
 * test code, the prompt for the negative voltage, the calibration selector, and the line that
 * announces the test. Start sets the range, input, test type and single-step mode; Advance and
 * StepBack then move the position. A full run climbs the ranges from 0 to kLastRange on one input,
 * then moves two inputs on and starts again at range 0. Single-step mode and the three-volt range
 * finish after one test.
 */
#include "production/AccuracySequence.h"

#include <array>
#include <cstddef>

namespace corvane {

namespace {

constexpr std::array<std::string_view, 10> kRangeNames = {"-1.2V to 2V", "-600mV to 1V", "-300mV to 500mV",
    "-120mV to 200mV", "-60mV to 100mV", "-45 to 80mV", "-35 mV to 60mV", "-10mV to 20mV", "DONE", "3V"};
// Inputs come in Hi and Lo pairs per channel, so input / 2 picks the channel; the last input has
// none.
constexpr std::array<std::string_view, AccuracySequence::kInputCount> kInputNames
    = {"Ch A Hi", "Ch A Lo", "Ch B Hi", "Ch B Lo", "Ch C Hi", "Ch C Lo", "None"};
constexpr std::array<std::string_view, 3> kTestTypeNames = {"AB Pos", "AB Neg", "C Pos"};

// The positive test codes of the high inputs of A and B by range; the
// other inputs use 0x0F00, and 0x0F01 on the two smallest ranges.
constexpr std::array<std::uint16_t, 8> kHighInputCodes
    = {0x0F5F, 0x0F2D, 0x0F17, 0x0F09, 0x0F04, 0x0F03, 0x0F0D, 0x0F04};
constexpr std::uint16_t kOtherInputCode = 0x0F00;
constexpr std::uint16_t kOtherInputSmallRangeCode = 0x0F01;
constexpr int kFirstSmallRange = 6;
constexpr std::uint16_t kThreeVoltInputCCode = 0x0F4F;
constexpr std::uint16_t kThreeVoltOtherCode = 0x0F03;

// The voltage the technician applies for the negative test of each range.
constexpr std::array<std::string_view, 8> kNegativeVoltages
    = {"1.2VDC", "600mV", "300mV", "120mV", "60mV", "45mV", "35mV", "10mV"};
constexpr std::string_view kThreeVoltNegativeVoltage = "2mV";

constexpr int kInputA = 0;
constexpr int kInputB = 2;
constexpr int kInputC = 4;
constexpr int kDividerChangeRange = 6;

// An index outside the table gives "?" rather than reading past its end.
template <std::size_t N> std::string_view NameAt(const std::array<std::string_view, N>& names, int index)
{
    if (index < 0 || index >= static_cast<int>(N))
        return "?";
    return names[static_cast<std::size_t>(index)];
}

}  // namespace

void AccuracySequence::Start(int range, int input, int testType, bool singleStep)
{
    range_ = range;
    input_ = input;
    testType_ = testType;
    singleStep_ = singleStep;
}

// True where a new input's run begins: at range 0, on the three-volt range, or on any step in
// single-step mode.
bool AccuracySequence::AtInputStart() const
{
    return !Done() && (range_ == 0 || range_ == kThreeVoltRange || singleStep_);
}

// Inputs 0 and 1 give 'A', 2 and 3 give 'B', 4 and 5 give 'C'; the last input and negative ones
// give nothing.
std::optional<char> AccuracySequence::Channel() const
{
    if (input_ < 0 || input_ >= kInputCount - 1)
        return std::nullopt;
    return static_cast<char>('A' + input_ / 2);
}

bool AccuracySequence::ChangesDividers() const { return range_ == kDividerChangeRange && input_ == kInputA; }

// Inputs 0 and 2 take their range's code from the table, e.g. range 3 on input 2 gives 0x0F09.
// Other inputs take 0x0F00 below range 6 and 0x0F01 from it on, and any range outside 0 to
// kLastRange takes 0x0F00.
std::uint16_t AccuracySequence::PositiveCode(int range, int input)
{
    if (range < 0 || range > kLastRange)
        return kOtherInputCode;
    if (input == kInputA || input == kInputB)
        return kHighInputCodes[static_cast<std::size_t>(range)];
    return range >= kFirstSmallRange ? kOtherInputSmallRangeCode : kOtherInputCode;
}

std::uint16_t AccuracySequence::TestCode() const
{
    if (testType_ == kThreeVolt)
        return input_ == kInputC ? kThreeVoltInputCCode : kThreeVoltOtherCode;
    return PositiveCode(range_, input_);
}

std::string AccuracySequence::NegativePrompt() const
{
    std::string text = "Set Negative input voltage to ";
    if (range_ == kThreeVoltRange)
        text += kThreeVoltNegativeVoltage;
    else
        text += NameAt(kNegativeVoltages, range_);
    text += " and click ok";
    return text;
}

// 2 on the three-volt range, 1 for inputs from B's onwards, 0 for A's two inputs.
std::uint8_t AccuracySequence::ReadCalSelector() const
{
    if (range_ == kThreeVoltRange)
        return 2;
    return input_ >= kInputB ? 1 : 0;
}

std::string AccuracySequence::StartLine() const
{
    std::string line = "Starting Test:   Range= ";
    line += RangeName(range_);
    line += "       InputType=";
    line += InputName(input_);
    line += "      Test Type=";
    line += TestTypeName(testType_);
    return line;
}

// Past the last range, input A moves to B and B to C, each again at range 0. Any other input
// finishes there, as does an out-of-range position.
void AccuracySequence::Advance()
{
    if (Done())
        return;
    if (singleStep_ || range_ == kThreeVoltRange || range_ > kLastRange || range_ < 0) {
        Finish();
        return;
    }
    if (range_ < kLastRange) {
        ++range_;
        return;
    }
    if (input_ == kInputA || input_ == kInputB) {
        input_ += 2;
        range_ = 0;
        return;
    }
    Finish();
}

// Mirrors Advance: below range 0, input B returns to A and C to B at the last range. Input A at
// range 0 stays where it is.
void AccuracySequence::StepBack()
{
    if (Done() || singleStep_ || range_ == kThreeVoltRange)
        return;
    if (range_ > 0) {
        --range_;
        return;
    }
    if (input_ == kInputB || input_ == kInputC) {
        input_ -= 2;
        range_ = kLastRange;
    }
}

std::string_view AccuracySequence::RangeName(int range) { return NameAt(kRangeNames, range); }

std::string_view AccuracySequence::InputName(int input) { return NameAt(kInputNames, input); }

std::string_view AccuracySequence::TestTypeName(int testType) { return NameAt(kTestTypeNames, testType); }

}  // namespace corvane
