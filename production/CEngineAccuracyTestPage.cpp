/*
 * Runs the accuracy test as a chain driven by the logger's replies. A button starts a run in
 * sequence_. RunSequence prepares each step with the technician's prompts or a test code, reads
 * the bench meter, requests one calibrated reading and returns. OnReply scores that reading
 * against the meter value through EvaluateAccuracy, advances the sequence and calls RunSequence
 * again, so a run has at most one reading outstanding. running_ blocks a second start, and
 * awaitingReading_ filters stray replies. A time-out in OnMessage ends the run without the closing
 * log lines.
 */
#include "production/CEngineAccuracyTestPage.h"

#include "base/TextNumbers.h"
#include "halvix/CReplyMessage.h"
#include "halvix/HalvixLib.h"
#include "halvix/HalvixMessages.h"
#include "halvix/protocol/EngineeringTestLayout.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/PromptSink.h"
#include "production/TestMeasures.h"
#include "res/EngineAccuracyTestIds.h"
#include "res/EngineAccuracyTestPage.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace corvane {

namespace {

constexpr std::string_view kCaption = "Accuracy Test";
constexpr std::string_view kDividerCaption = "Divider Setup";
constexpr std::string_view kPositiveDividers
    = "Set both 3k divider switches to IN\n Set the 0k and 8k switches to OUT\n Set the Polarity to POS";
constexpr std::string_view kNegativeDividers
    = "Set both 3k divider switches to IN\n Set the 0k and 8k switches to OUT\n Set the Polarity to NEG";
constexpr std::string_view kThreeVoltDividers = "Set the 8K and the second 3Kdivider switches to IN\n Set the 0k and "
                                                "the first 3K switches to OUT\n Set the Polarity to POS";
constexpr std::string_view kSmallRangeDividers = "*********************************************\nSet the 8K and the "
                                                 "second 3Kdivider switches to IN\n Set the 0k and the first 3K "
                                                 "switches to OUT";
constexpr std::string_view kCanceled = "Test canceled by user";
// A one-second pause follows each test code before the step's meter reading is taken.
constexpr std::uint32_t kAfterTestCodeMs = 1000;
constexpr std::size_t kRuleLength = 119;

// Input numbers as AccuracySequence counts them: A Hi is 0 and C Hi is 4, and the 3.2 V test runs
// on C alone.
constexpr int kInputA = 0;
constexpr int kInputC = 4;

}  // namespace

CEngineAccuracyTestPage::CEngineAccuracyTestPage(EngineTestServices& services, std::shared_ptr<CMeterIo> meter)
    : CEngineTestPage(
        res::kEngineAccuracyTestPage, services, {res::kIdcAccuracyInputsTested, res::kIdcAccuracyThreeVoltTested},
        std::move(meter))
{
    On(Notification::Clicked, res::kIdcAccuracyTestPositive,
        [this](NotifyEvent&) { StartFullTest(kPositiveDividers, 0, kInputA, AccuracySequence::kPositive); });
    On(Notification::Clicked, res::kIdcAccuracyTestNegative,
        [this](NotifyEvent&) { StartFullTest(kNegativeDividers, 0, kInputA, AccuracySequence::kNegative); });
    On(Notification::Clicked, res::kIdcAccuracyTestThreeVolt, [this](NotifyEvent&) {
        // The 3.2 V test starts at range 9 on input C, which the sequence runs as a one-step run.
        StartFullTest(kThreeVoltDividers, AccuracySequence::kThreeVoltRange, kInputC, AccuracySequence::kThreeVolt);
    });
    On(Notification::Clicked, res::kIdcAccuracyRunSingle, [this](NotifyEvent&) { OnRunSingleTest(); });
    On(Notification::Clicked, res::kIdcAccuracyClearLog, [this](NotifyEvent&) { ClearLog(); });
}

void CEngineAccuracyTestPage::StartFullTest(std::string_view dividerText, int range, int input, int testType)
{
    // A click while a run waits for its reading is ignored, so two runs never share sequence_.
    if (running_)
        return;
    if (Ask(dividerText, kDividerCaption) == kIdCancel)
        return;
    // Only the full tests reset the error count; a single test adds to whatever count the last run
    // left.
    errors_ = 0;
    // The meter's failures are its own boxes; the test goes on as the
    // technician may set the meter up by hand.
    (void)Meter().SetupMeterVolts();
    StartRun(range, input, testType, false);
}

void CEngineAccuracyTestPage::OnRunSingleTest()
{
    if (running_)
        return;
    // Text that does not parse leaves the optional empty and is refused below, like an
    // out-of-range number.
    const std::optional<int> range = ParseWholeInteger<int>(GetControl(res::kIdcAccuracySingleRange)->GetText());
    const std::optional<int> input = ParseWholeInteger<int>(GetControl(res::kIdcAccuracySingleInput)->GetText());
    // Range 8 is refused because the sequence uses it as its done marker; 9 is accepted, so range
    // 9 with input 4 runs one step at the 3.2 V range.
    if (!range || *range < 0
        || (*range > AccuracySequence::kLastRange && *range != AccuracySequence::kThreeVoltRange)) {
        Refuse("The range must be 0 to 7, or 9 for the 3.2V range");
        return;
    }
    if (!input || *input < 0 || *input >= AccuracySequence::kInputCount) {
        Refuse("The input must be 0 to 6");
        return;
    }
    // A single step is always of the negative type, so PrepareStep asks the technician to set the
    // voltage and sends no test code.
    StartRun(*range, *input, AccuracySequence::kNegative, true);
}

void CEngineAccuracyTestPage::Refuse(std::string_view text)
{
    MessageBoxRequest box;
    box.owner = Handle();
    box.text = std::string(text);
    box.caption = std::string(kCaption);
    box.icon = MessageBoxIcon::Warning;
    (void)Application::Instance().Prompts().ShowMessageBox(box);
}

void CEngineAccuracyTestPage::StartRun(int range, int input, int testType, bool singleStep)
{
    // The flags left by the last run are cleared before the first step, so an earlier cancel
    // cannot end this run.
    sequence_.Start(range, input, testType, singleStep);
    running_ = true;
    canceled_ = false;
    countOnCancel_ = false;
    RunSequence();
}

void CEngineAccuracyTestPage::RunSequence()
{
    // Each pass handles one step. A cancel finishes the sequence, so the next pass reaches Finish.
    // Retry steps back and prepares the earlier step again. Go sends one reading request and
    // leaves the loop until OnReply calls back in. A failure that clears running_ ends the loop
    // without Finish.
    while (running_) {
        if (sequence_.Done()) {
            Finish();
            return;
        }
        switch (PrepareStep()) {
        case Answer::Cancel: continue;
        case Answer::Retry: sequence_.StepBack(); continue;
        case Answer::Go: break;
        }
        Log("");
        Log(std::string(kRuleLength, '*'));
        Log(sequence_.StartLine());
        // The meter is read before the logger is asked, so the reading is in
        // when the reply comes, whenever that is.
        (void)Meter().ReadMeter();
        // The first reading is discarded; only the second is kept for Evaluate.
        meterValue_ = Meter().ReadMeter();
        // The index is the step's range; a failed request stops the run with only this line
        // logged.
        if (CxReadCal(Handle(), sequence_.ReadCalSelector(), sequence_.ReadCalIndex()) != kCxOk) {
            Log("The calibration reading could not be requested");
            running_ = false;
            return;
        }
        // From here the page waits, and OnReply accepts exactly one ReadCal reply while this flag
        // is set.
        awaitingReading_ = true;
        return;
    }
}

CEngineAccuracyTestPage::Answer CEngineAccuracyTestPage::PrepareStep()
{
    // Maps a box's answer: Cancel ends the run through Cancel, Retry makes RunSequence step back,
    // and any other answer goes on.
    const auto answered = [this](int answer, bool countErrors) {
        if (answer == kIdCancel) {
            Cancel(countErrors);
            return Answer::Cancel;
        }
        return answer == kIdRetry ? Answer::Retry : Answer::Go;
    };
    // The channel prompt comes only at an input's first step, and not for input 6, which has no
    // channel.
    if (sequence_.AtInputStart()) {
        if (const std::optional<char> channel = sequence_.Channel()) {
            std::string text = "Set Analog Channel to Input to AI_";
            text += *channel;
            // A cancel at input A's channel prompt also logs the error count; cancels anywhere
            // else log only the cancel line.
            if (const Answer answer = answered(Ask(text, kCaption, true), *channel == 'A'); answer != Answer::Go)
                return answer;
        }
    }
    // Before range 6 of input A the fixture's dividers change, so an extra confirmation comes
    // first.
    if (sequence_.ChangesDividers()) {
        if (const Answer answer = answered(Ask(kSmallRangeDividers, kCaption), false); answer != Answer::Go)
            return answer;
    }
    // A negative step is set by hand, so its prompt takes the place of the test code; Retry there
    // repeats the step before.
    if (sequence_.TestType() == AccuracySequence::kNegative)
        return answered(Ask(sequence_.NegativePrompt(), kCaption, true), false);
    // Positive and 3.2 V steps set the logger with a code; if it cannot be sent, the run stops
    // without the cancel line.
    if (CxHTest(Handle(), sequence_.TestCode()) != kCxOk) {
        Log("The test code could not be sent");
        running_ = false;
        return Answer::Cancel;
    }
    Pause(kAfterTestCodeMs);
    // running_ is checked again after the pause, because OnMessage clears it on a time-out.
    return running_ ? Answer::Go : Answer::Cancel;
}

void CEngineAccuracyTestPage::OnReply(const CReplyMessage& reply)
{
    // Other request types, and ReadCal replies that come when no reading is awaited, are left
    // alone.
    if (reply.RequestType() != kRequestReadCal || !awaitingReading_)
        return;
    awaitingReading_ = false;
    if (reply.ErrorFlag()) {
        std::string line = "The logger refused the reading: ";
        line += reply.ShownErrorText();
        Log(line);
        // A refused or unreadable reading counts as one error, but the run still goes on to the
        // next step.
        ++errors_;
    } else {
        const auto parsed = ParseReadCalReply(reply.Data());
        if (const auto* reading = std::get_if<CalibrationReading>(&parsed)) {
            Evaluate(reading->reading, reading->gain, reading->offset);
        } else {
            std::string line = "The logger's reading is unreadable: ";
            line += std::get<EngineeringReplyError>(parsed).field;
            Log(line);
            ++errors_;
        }
    }
    sequence_.Advance();
    RunSequence();
}

void CEngineAccuracyTestPage::Evaluate(float reading, float gain, float offset)
{
    loggerValue_ = reading;
    AccuracyCheck check;
    check.range = sequence_.Range();
    check.loggerValue = reading;
    check.gain = gain;
    check.offset = offset;
    check.meterValue = meterValue_;
    // EvaluateAccuracy judges the range, the logger's reading with its gain and offset, and the
    // meter value taken before the request; every line it returns is logged.
    const AccuracyResult result = EvaluateAccuracy(check);
    for (const std::string& line : result.lines)
        Log(line);
    if (!result.passed)
        ++errors_;
}

void CEngineAccuracyTestPage::Cancel(bool countErrors)
{
    // Finishing the sequence makes the next RunSequence pass call Finish, which reads these two
    // flags.
    canceled_ = true;
    countOnCancel_ = countErrors;
    sequence_.Finish();
}

void CEngineAccuracyTestPage::Finish()
{
    running_ = false;
    if (canceled_) {
        Log(kCanceled);
        if (countOnCancel_)
            LogErrorCount();
        return;
    }
    Log("All Tests Complete");
    LogErrorCount();
}

void CEngineAccuracyTestPage::LogErrorCount()
{
    if (errors_ == 0) {
        Log("Zero Errors Found");
        return;
    }
    char line[48] = {};
    // 48 characters hold any int count, for example "3 Errors Found".
    std::snprintf(line, sizeof line, "%d Errors Found", errors_);
    Log(line);
}

std::intptr_t CEngineAccuracyTestPage::OnMessage(Message& message)
{
    // A request that is not answered ends the run; the base tells of it.
    if (message.id == kTimeoutMessage) {
        // Clearing awaitingReading_ makes a late reply to the abandoned request be ignored.
        running_ = false;
        awaitingReading_ = false;
        sequence_.Finish();
    }
    return CEngineTestPage::OnMessage(message);
}

}  // namespace corvane
