#include "logger/SystemPageRules.h"

#include "platform/DataExchange.h"
#include "res/SysConfigIds.h"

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

}  // namespace

std::vector<SettingProblem> CheckSystemPage(const SystemPageEntries& entries)
{
    std::vector<SettingProblem> problems;
    if (Blank(entries.unitName))
        problems.push_back({res::kIdcSysUnitName, "Unit Name: enter a name; it cannot be empty."});
    std::array<std::optional<double>, 4> volts;
    for (std::size_t i = 0; i < volts.size(); ++i) {
        double value = 0;
        if (ParseDouble(entries.thresholds[i], value) && value >= kLowestThresholdVolts
            && value <= kHighestThresholdVolts) {
            volts[i] = value;
            continue;
        }
        problems.push_back({kThresholdFields[i],
            std::string(kThresholdNames[i]) + ": enter a number of volts from " + Volts(kLowestThresholdVolts) + " to "
                + Volts(kHighestThresholdVolts) + "."});
    }
    // Each threshold against the nearest usable one before it.
    std::optional<std::size_t> above;
    for (std::size_t i = 0; i < volts.size(); ++i) {
        if (!volts[i])
            continue;
        if (above && *volts[i] > *volts[*above])
            problems.push_back({kThresholdFields[i],
                std::string(kThresholdNames[i]) + " (" + Volts(*volts[i]) + ") cannot be above "
                    + std::string(kThresholdNames[*above]) + " (" + Volts(*volts[*above])
                    + "): the thresholds fall in the order LOW, CRITICAL, STOP, OFF."});
        else
            above = i;
    }
    return problems;
}

}  // namespace corvane
