/*
 * Validates the front panel page's entries: each auto-sequence interval must parse as a whole
 * number in the FrontPanelSettings range, and the key sequence must pass CheckKeySequence. Each
 * problem is tied to its control id, and a box whose text matches what the page showed is not
 * checked.
 */
#include "logger/FrontPanelPageRules.h"

#include "logger/FrontPanelSettings.h"
#include "logger/KeySequenceCheck.h"
#include "platform/DataExchange.h"
#include "res/SysConfigIds.h"

#include <cstdint>

namespace corvane {

namespace {

constexpr std::array kIntervalFields{
    res::kIdcPanelInterval1, res::kIdcPanelInterval2, res::kIdcPanelInterval3, res::kIdcPanelInterval4};

}  // namespace

bool SameFrontPanelBox(std::string_view entered, std::string_view shown)
{
    // Boxes compare as numbers when both parse, so two texts that parse to one number count as the
    // same; otherwise they compare as exact text.
    std::int64_t enteredValue = 0;
    std::int64_t shownValue = 0;
    if (ParseInt(entered, enteredValue) && ParseInt(shown, shownValue))
        return enteredValue == shownValue;
    return entered == shown;
}

FrontPanelPageCheck CheckFrontPanelPage(FrontPanelPageEntries entries, const FrontPanelPageEntries* shown)
{
    FrontPanelPageCheck check;
    for (std::size_t i = 0; i < entries.intervals.size(); ++i) {
        if (shown != nullptr && SameFrontPanelBox(entries.intervals[i], shown->intervals[i]))
            continue;
        std::int64_t value = 0;
        if (ParseInt(entries.intervals[i], value) && value >= FrontPanelSettings::kMinimumInterval
            && value <= FrontPanelSettings::kMaximumInterval)
            continue;
        check.problems.push_back({kIntervalFields[i],
            "Auto-Sequence Interval " + std::to_string(i + 1) + ": enter a whole number from "
                + std::to_string(FrontPanelSettings::kMinimumInterval) + " to "
                + std::to_string(FrontPanelSettings::kMaximumInterval) + "."});
    }
    // The key sequence is compared as exact text, unlike the intervals, and is always checked when
    // no shown entries are given.
    if (shown == nullptr || entries.keySequence != shown->keySequence) {
        const KeySequenceFault fault = CheckKeySequence(entries.keySequence);
        if (fault != KeySequenceFault::None)
            check.problems.push_back({res::kIdcPanelKeySequence, std::string(KeySequenceFaultText(fault))});
    }
    check.keySequence = std::move(entries.keySequence);
    return check;
}

}  // namespace corvane
