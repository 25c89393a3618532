#include "logger/SystemPageRules.h"

#include "platform/DataExchange.h"
#include "res/SysConfigIds.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

namespace corvane {

namespace {

constexpr std::array kThresholdFields{
    res::kIdcSysThresholdLow, res::kIdcSysThresholdCritical, res::kIdcSysThresholdStop, res::kIdcSysThresholdOff};
constexpr std::array<std::string_view, 4> kThresholdNames{"LOW", "CRITICAL", "STOP", "OFF"};

std::string Volts(double volts)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g V", volts);
    return text.data();
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A threshold box is unchanged when it reads as the page showed it: the
// same text, or the same volts as the page stores them.
bool SameThreshold(std::string_view text, std::string_view shown)
{
    if (Trimmed(text) == Trimmed(shown))
        return true;
    double value = 0;
    double shownValue = 0;
    return ParseDouble(text, value) && ParseDouble(shown, shownValue)
        && static_cast<float>(value) == static_cast<float>(shownValue);
}

}  // namespace

std::vector<SettingProblem> CheckSystemPage(const SystemPageEntries& entries, const SystemPageEntries* shown)
{
    std::vector<SettingProblem> problems;
    if ((shown == nullptr || entries.unitName != shown->unitName) && Blank(entries.unitName))
        problems.push_back({res::kIdcSysUnitName, "Unit Name: enter a name; it cannot be empty."});
    std::array<bool, 4> changed{};
    std::array<std::optional<double>, 4> volts;
    for (std::size_t i = 0; i < volts.size(); ++i) {
        changed[i] = shown == nullptr || !SameThreshold(entries.thresholds[i], shown->thresholds[i]);
        double value = 0;
        const bool number = ParseDouble(entries.thresholds[i], value) && !std::isnan(value);
        // A threshold the logger holds is compared as it is, in range or not.
        if (number && (!changed[i] || (value >= kLowestThresholdVolts && value <= kHighestThresholdVolts))) {
            volts[i] = value;
            continue;
        }
        if (!changed[i])
            continue;
        problems.push_back({kThresholdFields[i],
            std::string(kThresholdNames[i]) + ": enter a number of volts from " + Volts(kLowestThresholdVolts) + " to "
                + Volts(kHighestThresholdVolts) + "."});
    }
    // Each threshold against the nearest usable one before it, where one
    // of the two changed here; the one the user left is named as the
    // logger's, and the box the user changed takes the problem.
    const auto named = [&](std::size_t i) {
        return std::string(kThresholdNames[i]) + " (" + Volts(*volts[i]) + (changed[i] ? ")" : ", the logger's)");
    };
    std::optional<std::size_t> above;
    for (std::size_t i = 0; i < volts.size(); ++i) {
        if (!volts[i])
            continue;
        if (above && (changed[i] || changed[*above]) && *volts[i] > *volts[*above])
            problems.push_back({kThresholdFields[changed[i] ? i : *above],
                named(i) + " cannot be above " + named(*above)
                    + ": the thresholds fall in the order LOW, CRITICAL, STOP, OFF."});
        else
            above = i;
    }
    return problems;
}

}  // namespace corvane
