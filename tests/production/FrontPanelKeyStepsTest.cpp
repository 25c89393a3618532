/*
 * Feeds key-state texts to the front-panel key step machine and checks each outcome and the final
 * step. The machine ignores input until Start. From then on, each released state moves to the next
 * key, and the last release finishes the test. The static helpers take the state from a reply text
 * and give the prompt for a step.
 */
#include "production/FrontPanelKeySteps.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::test {
namespace front_panel_key_steps_test {
namespace {

using Outcome = FrontPanelKeySteps::Outcome;

// keyStates are fed in order. outcomes is what each call to Take must return, and finalStep is
// what Step must give after the last call.
struct Case {
    const char* name;
    std::vector<std::string> keyStates;
    std::vector<Outcome> outcomes;
    int finalStep;
};

// Each key pressed then released moves on; the pressed states are passed
// over; anything else fails, and a finished or failed test takes no more.
TEST(FrontPanelKeyStepsTest, KeyStatesMoveThroughTheKeysInTurn)
{
    const Case cases[] = {
        {"every key in turn", {"0c", "04", "03", "01", "c0", "40", "30", "10"},
            {Outcome::None, Outcome::NextKey, Outcome::None, Outcome::NextKey, Outcome::None, Outcome::NextKey,
                Outcome::None, Outcome::AllKeys},
            FrontPanelKeySteps::kDone},
        {"released without a press", {"04", "01"}, {Outcome::NextKey, Outcome::NextKey}, 4},
        {"a press repeated", {"0c", "0c", "04"}, {Outcome::None, Outcome::None, Outcome::NextKey}, 3},
        {"the next key's release too early", {"0c", "04", "40"}, {Outcome::None, Outcome::NextKey, Outcome::Failed},
            FrontPanelKeySteps::kFailed},
        {"nothing after a failure", {"00", "04"}, {Outcome::Failed, Outcome::None}, FrontPanelKeySteps::kFailed},
        {"nothing after the last key", {"04", "01", "40", "10", "0c"},
            {Outcome::NextKey, Outcome::NextKey, Outcome::NextKey, Outcome::AllKeys, Outcome::None},
            FrontPanelKeySteps::kDone},
        {"upper-case hex is another state", {"0C"}, {Outcome::Failed}, FrontPanelKeySteps::kFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontPanelKeySteps steps;
        // Before Start, Take returns None even for a valid state.
        EXPECT_EQ(steps.Take("0c"), Outcome::None) << "idle until started";
        steps.Start();
        std::vector<Outcome> outcomes;
        for (const std::string& state : c.keyStates)
            outcomes.push_back(steps.Take(state));
        EXPECT_EQ(outcomes, c.outcomes);
        // One NextKey leaves Step at 3 and two leave it at 4, which fits the prompts for steps 2
        // to 5.
        EXPECT_EQ(steps.Step(), c.finalStep);
    }
}

TEST(FrontPanelKeyStepsTest, KeyStatesAndPromptsAreReadFromTheirTexts)
{
    EXPECT_EQ(FrontPanelKeySteps::KeyState("panel[Chg]0c"), std::optional<std::string_view>("0c"));
    EXPECT_EQ(FrontPanelKeySteps::KeyState("key panel[Chg] 40"), std::optional<std::string_view>("40"));
    // With nothing after the marker, its own last two characters are returned.
    EXPECT_EQ(FrontPanelKeySteps::KeyState("panel[Chg]"), std::optional<std::string_view>("g]"));
    EXPECT_EQ(FrontPanelKeySteps::KeyState("panel 0c"), std::nullopt);
    EXPECT_EQ(FrontPanelKeySteps::KeyState(""), std::nullopt);

    EXPECT_EQ(FrontPanelKeySteps::KeyPrompt(2), "Click Ok, then Press and release \"Next\" button");
    EXPECT_EQ(FrontPanelKeySteps::KeyPrompt(5), "Click Ok, then Press and release \"Stop\" button");
    // Steps 1 and 6 have no prompt, only steps 2 to 5.
    EXPECT_EQ(FrontPanelKeySteps::KeyPrompt(1), "");
    EXPECT_EQ(FrontPanelKeySteps::KeyPrompt(6), "");
}

}  // namespace
}  // namespace front_panel_key_steps_test
}  // namespace corvane::test
