#pragma once

#include "production/AccuracySequence.h"
#include "production/CEngineTestPage.h"

#include <string_view>

namespace corvane {

// The engineering wizard's accuracy test: the logger's analog inputs
// compared with the bench meter range by range, the fixture set by the
// technician at each prompt. A run goes one step at a time: the step sets
// the logger (a test code, or the technician's negative voltage), reads
// the meter and asks for the logger's calibrated reading; the reply
// evaluates the step and starts the next, until the run is done and the
// errors are counted in the log.
class CEngineAccuracyTestPage : public CEngineTestPage {
public:
    // meter: the wizard's bench meter; none: the page loads its own.
    explicit CEngineAccuracyTestPage(EngineTestServices& services, std::shared_ptr<CMeterIo> meter = nullptr);

    int ErrorCount() const { return errors_; }
    bool Running() const { return running_; }
    const AccuracySequence& Sequence() const { return sequence_; }

    std::intptr_t OnMessage(Message& message) override;

protected:
    void OnReply(const CReplyMessage& reply) override;

private:
    enum class Answer { Go, Retry, Cancel };

    // The three tests of the buttons, each after its divider set-up.
    void StartFullTest(std::string_view dividerText, int range, int input, int testType);
    void OnRunSingleTest();
    void StartRun(int range, int input, int testType, bool singleStep);
    // Runs steps until one waits for the logger's reading or the run ends.
    void RunSequence();
    // The technician's and the logger's set-up of the step.
    Answer PrepareStep();
    void Evaluate(float reading, float gain, float offset);
    void Cancel(bool countErrors);
    void Finish();
    void LogErrorCount();
    // A box about the single test's fields.
    void Refuse(std::string_view text);

    AccuracySequence sequence_;
    int errors_ = 0;
    float meterValue_ = 0.0f;
    float loggerValue_ = 0.0f;
    bool running_ = false;
    bool canceled_ = false;
    bool countOnCancel_ = false;
    bool awaitingReading_ = false;
};

}  // namespace corvane
