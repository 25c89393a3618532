#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The order of the analog accuracy test, apart from its page: the range
// and input the logger is set to at each step, what sets it there, and
// which step follows. The positive and negative tests go through the
// ranges 0..7 of inputs A Hi (0), B Hi (2) and C Hi (4); the 3.2 V test
// and a single test are one step each. Range 8 means the run is done.
class AccuracySequence {
public:
    static constexpr int kLastRange = 7;
    static constexpr int kDoneRange = 8;
    static constexpr int kThreeVoltRange = 9;
    static constexpr int kInputCount = 7;  // 6 is "None"

    enum TestType { kPositive = 0, kNegative = 1, kThreeVolt = 2 };

    // Starts a run at its first step.
    void Start(int range, int input, int testType, bool singleStep);

    int Range() const { return range_; }
    int Input() const { return input_; }
    int TestType() const { return testType_; }
    bool SingleStep() const { return singleStep_; }
    bool Done() const { return range_ == kDoneRange; }

    // Whether the step begins an input (its first range, or the only step
    // of a one-step run), when the technician selects the analog channel.
    bool AtInputStart() const;
    // The channel of the input: 'A', 'B', 'C', or nothing for "None".
    std::optional<char> Channel() const;
    // Whether the dividers change before the step (range 6 of input A).
    bool ChangesDividers() const;
    // The CxHTest code that sets the logger to the step (positive and 3.2 V
    // tests; the negative test is set by the technician).
    std::uint16_t TestCode() const;
    // The technician's step of the negative test.
    std::string NegativePrompt() const;
    // The CxReadCal selector and index of the step.
    std::uint8_t ReadCalSelector() const;
    std::uint8_t ReadCalIndex() const { return static_cast<std::uint8_t>(range_); }
    // "Starting Test: ..." of the step.
    std::string StartLine() const;

    // On to the next step, or done after the last.
    void Advance();
    // Back to the step before (the last range of the input before at an
    // input's first range); the first step of a run stays.
    void StepBack();
    // Ends the run.
    void Finish() { range_ = kDoneRange; }

    static std::string_view RangeName(int range);
    static std::string_view InputName(int input);
    static std::string_view TestTypeName(int testType);
    // The positive test's code of a range 0..7 and input.
    static std::uint16_t PositiveCode(int range, int input);

private:
    int range_ = kDoneRange;
    int input_ = 0;
    int testType_ = kPositive;
    bool singleStep_ = false;
};

}  // namespace corvane
