#pragma once

#include <string_view>

namespace corvane {

// The memory-card test's steps, apart from its page. The technician inserts
// the card and the logger is asked to test it (0x1200); the logger reports
// finding it, asks for it to be ejected and put back, and reports the
// read/write test and its passing. A text that tells of a failure ends it.
class MemoryCardSteps {
public:
    static constexpr int kIdle = 0;
    static constexpr int kAwaitingDetect = 1;
    static constexpr int kAwaitingEject = 2;
    static constexpr int kAwaitingInstall = 3;
    static constexpr int kAwaitingReadWrite = 4;
    static constexpr int kAwaitingPassed = 5;

    enum class Action {
        None,         // waits for the next text
        AskInsert,    // ask for the card, then start the logger's test
        AskEject,     // ask for the card to be ejected
        AskReinsert,  // ask for the card to be put back
        Complete,     // the test passed (the steps are idle again)
        Failed,       // the text tells of a failure (idle again)
        UnknownStep,  // the step is none of the above (idle again)
    };

    int Step() const { return step_; }
    // The test button: waits for the card to be found.
    Action Start();
    // A logger text while the test runs; in the idle step nothing happens.
    Action Take(std::string_view text);

    // Whether a logger text tells of a failure.
    static bool TellsFailure(std::string_view text);

private:
    int step_ = kIdle;
};

}  // namespace corvane
