/*
 * Runs the memory-card test as a step counter driven by the logger's texts: Start arms the first
 * step, and each Take checks for a failure, then for the phrase the current step waits for,
 * advancing and returning the prompt the page should show.
 */
#include "production/MemoryCardSteps.h"

namespace corvane {

namespace {

// Case-sensitive substring search; an empty part matches every text.
bool CardTextHolds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

MemoryCardSteps::Action MemoryCardSteps::Start()
{
    step_ = kAwaitingDetect;
    return Action::AskInsert;
}

bool MemoryCardSteps::TellsFailure(std::string_view text)
{
    // The search is case-sensitive, so both spellings are listed; a text holding "compare" also
    // counts as a failure.
    return CardTextHolds(text, "fail") || CardTextHolds(text, "compare") || CardTextHolds(text, "Fail");
}

// Each step moves on before its action is carried out, so a text that
// arrives while the technician's prompt is open finds the next step.
MemoryCardSteps::Action MemoryCardSteps::Take(std::string_view text)
{
    if (step_ == kIdle)
        return Action::None;
    if (TellsFailure(text)) {
        step_ = kIdle;
        return Action::Failed;
    }
    switch (step_) {
    case kAwaitingDetect:
        if (CardTextHolds(text, "detect test passed"))
            step_ = kAwaitingEject;
        return Action::None;
    case kAwaitingEject:
        if (!CardTextHolds(text, "Eject"))
            return Action::None;
        step_ = kAwaitingInstall;
        return Action::AskEject;
    case kAwaitingInstall:
        if (!CardTextHolds(text, "Install"))
            return Action::None;
        step_ = kAwaitingReadWrite;
        return Action::AskReinsert;
    case kAwaitingReadWrite:
        // The passed text also holds this phrase, so a passed text arriving here only moves to
        // kAwaitingPassed and returns None.
        if (CardTextHolds(text, "CF Card read/write test"))
            step_ = kAwaitingPassed;
        return Action::None;
    case kAwaitingPassed:
        if (!CardTextHolds(text, "CF Card read/write test passed"))
            return Action::None;
        step_ = kIdle;
        return Action::Complete;
    default: step_ = kIdle; return Action::UnknownStep;
    }
}

}  // namespace corvane
