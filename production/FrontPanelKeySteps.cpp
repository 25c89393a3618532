/*
 * Runs the front-panel key test as a step counter. KeyState picks the key state out of a logger
 * text. Take compares it with the current key's pressed and released states in kKeySteps and moves
 * the step on. KeyPrompt gives the instruction for a step. Start must be called before Take does
 * anything.
 */
#include "production/FrontPanelKeySteps.h"

#include <array>

namespace corvane {

namespace {

struct KeyStep {
    std::string_view pressed;
    std::string_view released;
    std::string_view prompt;
};

// Indexed by step - kFirstKey.
constexpr std::array<KeyStep, 4> kKeySteps = {{
    {"0c", "04", "Click Ok, then Press and release \"Next\" button"},
    {"03", "01", "Click Ok, then Press and release \"Select\" button"},
    {"c0", "40", "Click Ok, then Press and release \"Enable\" button"},
    {"30", "10", "Click Ok, then Press and release \"Stop\" button"},
}};

constexpr std::string_view kKeyChangeMarker = "panel[Chg]";

}  // namespace

FrontPanelKeySteps::Outcome FrontPanelKeySteps::Take(std::string_view keyState)
{
    // Outside the key steps, kDone and kFailed included, every state is ignored, so a finished or
    // failed test stays as it is until Start.
    if (step_ < kFirstKey || step_ > kLastKey)
        return Outcome::None;
    const KeyStep& key = kKeySteps[static_cast<std::size_t>(step_ - kFirstKey)];
    if (keyState == key.pressed)
        return Outcome::None;
    if (keyState != key.released) {
        step_ = kFailed;
        return Outcome::Failed;
    }
    ++step_;
    // For example, releasing "Stop" at step 5 moves step_ to 6, which is kDone, so the outcome is
    // AllKeys; earlier keys give NextKey.
    return step_ == kDone ? Outcome::AllKeys : Outcome::NextKey;
}

std::string_view FrontPanelKeySteps::KeyPrompt(int step)
{
    if (step < kFirstKey || step > kLastKey)
        return {};
    return kKeySteps[static_cast<std::size_t>(step - kFirstKey)].prompt;
}

std::optional<std::string_view> FrontPanelKeySteps::KeyState(std::string_view text)
{
    // The marker is longer than two characters, so a text holding it has them.
    if (text.find(kKeyChangeMarker) == std::string_view::npos)
        return std::nullopt;
    return text.substr(text.size() - 2);
}

}  // namespace corvane
