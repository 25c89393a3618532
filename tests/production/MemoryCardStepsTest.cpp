/*
 * Checks MemoryCardSteps by feeding it the logger's texts of a memory card check in order,
 * comparing the Action each Take returns and the step it ends in. Every case starts from a fresh
 * object: a text taken before Start is ignored, and Start asks for a card and leaves the step at
 * kAwaitingDetect. A second test checks which texts TellsFailure counts as failures.
 */
#include "production/MemoryCardSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::test {
namespace memory_card_steps_test {
namespace {

using Action = MemoryCardSteps::Action;

// One scenario: texts go to Take in order, actions holds the expected return of each Take one for
// one, and finalStep is what Step gives after the last text.
struct Case {
    const char* name;
    std::vector<std::string> texts;
    std::vector<Action> actions;
    int finalStep;
};

// In "out of turn", a text that is not the one awaited gives None and leaves the step as it is.
// The detect pass moves it on, the early "Install CF card" is ignored, and only the later eject
// text asks for the eject, leaving it at kAwaitingInstall. In "nothing once passed", Complete
// returns the steps to kIdle, after which even a failure word gives None.
TEST(MemoryCardStepsTest, TheLoggersTextsLeadThroughTheCardTest)
{
    const Case cases[] = {
        {"passing",
            {"CF Card detect test passed", "Eject CF card", "Install CF card", "CF Card read/write test",
                "CF Card read/write test passed"},
            {Action::None, Action::AskEject, Action::AskReinsert, Action::None, Action::Complete},
            MemoryCardSteps::kIdle},
        {"a compare failure", {"CF Card detect test passed", "CF Card compare failed"}, {Action::None, Action::Failed},
            MemoryCardSteps::kIdle},
        {"a failure before detection", {"Card Fail"}, {Action::Failed}, MemoryCardSteps::kIdle},
        // Texts out of turn leave the step waiting for its own.
        {"out of turn", {"Eject CF card", "CF Card detect test passed", "Install CF card", "Eject CF card"},
            {Action::None, Action::None, Action::None, Action::AskEject}, MemoryCardSteps::kAwaitingInstall},
        {"the read/write test before its passing",
            {"CF Card detect test passed", "Eject CF card", "Install CF card", "CF Card read/write test"},
            {Action::None, Action::AskEject, Action::AskReinsert, Action::None}, MemoryCardSteps::kAwaitingPassed},
        {"nothing once passed",
            {"CF Card detect test passed", "Eject CF card", "Install CF card", "CF Card read/write test",
                "CF Card read/write test passed", "Eject CF card", "compare failed"},
            {Action::None, Action::AskEject, Action::AskReinsert, Action::None, Action::Complete, Action::None,
                Action::None},
            MemoryCardSteps::kIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCardSteps steps;
        // Run before Start to show that an idle object ignores even a text it would later act on.
        EXPECT_EQ(steps.Take("Eject CF card"), Action::None) << "idle until started";
        EXPECT_EQ(steps.Start(), Action::AskInsert);
        EXPECT_EQ(steps.Step(), MemoryCardSteps::kAwaitingDetect);
        std::vector<Action> actions;
        // Every return is collected first, so a mismatch shows the whole sequence instead of
        // stopping at its first wrong action.
        for (const std::string& text : c.texts)
            actions.push_back(steps.Take(text));
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(steps.Step(), c.finalStep);
    }
}

// The cases show a case-sensitive match: "Fail" and "compare" count even on their own, while the
// capitalised "FAILED" and a passing text do not.
TEST(MemoryCardStepsTest, FailuresAreToldByTheirWords)
{
    EXPECT_TRUE(MemoryCardSteps::TellsFailure("CF Card compare failed"));
    EXPECT_TRUE(MemoryCardSteps::TellsFailure("write Fail"));
    EXPECT_TRUE(MemoryCardSteps::TellsFailure("compare"));
    EXPECT_FALSE(MemoryCardSteps::TellsFailure("CF Card read/write test passed"));
    EXPECT_FALSE(MemoryCardSteps::TellsFailure("FAILED"));
}

}  // namespace
}  // namespace memory_card_steps_test
}  // namespace corvane::test
