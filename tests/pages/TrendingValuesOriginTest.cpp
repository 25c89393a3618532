/*
 * Tests TrendingValuesOrigin, which remembers the connect serial the shown values came from, and
 * whether the user stopped or cleared them. From that and the current link it picks a note, or
 * none. Each case replays its steps on a fresh origin, then compares Note.
 */
#include "pages/TrendingValuesOrigin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace trending_values_origin_test {
namespace {

using Link = TrendingValuesOrigin::Link;

// What happened to the page, in order: values shown under a connect
// (its serial), Stop and Flush, or the page replaced.
struct Step {
    enum Kind { kShown, kStopped, kCleared } kind;
    // Used only by kShown; Stop and Flush and a replaced page carry none.
    std::uint32_t serial = 0;
};

struct NoteCase {
    std::string label;
    std::vector<Step> steps;
    Link link;
    std::string_view note;
};

// As the cases read it: connected, the current connect's serial, and the logger running.
constexpr Link kLive{true, 1, true};

TEST(TrendingValuesOriginTest, TheNoteSaysWhenTheValuesAreNotLiveValuesOfTheConnectedLogger)
{
    using enum Step::Kind;
    // A lost link outranks the other notes. Stopped hides only the logger-stopped note under the
    // same serial. Values shown again restore it, and Cleared leaves no note.
    const std::vector<NoteCase> cases{
        {"no values, no logger", {}, {}, ""},
        {"live values", {{kShown, 1}}, kLive, ""},
        {"link lost", {{kShown, 1}}, {false, 1, false}, TrendingValuesOrigin::kNotConnectedNote},
        {"another connect", {{kShown, 1}}, {true, 2, true}, TrendingValuesOrigin::kEarlierConnectionNote},
        {"logger stopped", {{kShown, 1}}, {true, 1, false}, TrendingValuesOrigin::kLoggerStoppedNote},
        {"values of the new connect", {{kShown, 1}, {kShown, 2}}, {true, 2, true}, ""},
        {"a page replaced shows none", {{kShown, 1}, {kCleared}}, {true, 2, true}, ""},
        // The user stopped them under this connect and knows they stand still.
        {"stopped by the user", {{kShown, 1}, {kStopped}}, {true, 1, false}, ""},
        {"stopped, then another connect", {{kShown, 1}, {kStopped}}, {true, 2, true},
            TrendingValuesOrigin::kEarlierConnectionNote},
        {"stopped, then the link lost", {{kShown, 1}, {kStopped}}, {false, 1, false},
            TrendingValuesOrigin::kNotConnectedNote},
        {"stopped, run again, logger stopped", {{kShown, 1}, {kStopped}, {kShown, 1}}, {true, 1, false},
            TrendingValuesOrigin::kLoggerStoppedNote},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.label);
        TrendingValuesOrigin origin;
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case kShown: origin.ValuesShown(step.serial); break;
            case kStopped: origin.Stopped(); break;
            case kCleared: origin.Cleared(); break;
            }
        }
        EXPECT_EQ(origin.Note(c.link), c.note);
    }
}

}  // namespace
}  // namespace trending_values_origin_test
}  // namespace corvane
