#include "logger/SystemPageRules.h"

#include "res/SysConfigIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace system_page_rules_test {
namespace {

constexpr int kName = res::kIdcSysUnitName;
constexpr int kLow = res::kIdcSysThresholdLow;
constexpr int kCritical = res::kIdcSysThresholdCritical;
constexpr int kStop = res::kIdcSysThresholdStop;
constexpr int kOff = res::kIdcSysThresholdOff;

std::string Range(const char* name) { return std::string(name) + ": enter a number of volts from 2 V to 4.5 V."; }

std::string Order(const char* low, const char* lowVolts, const char* high, const char* highVolts)
{
    return std::string(high) + " (" + highVolts + ") cannot be above " + low + " (" + lowVolts
        + "): the thresholds fall in the order LOW, CRITICAL, STOP, OFF.";
}

// The unit name and the four battery thresholds: every problem of the page
// at once, the name first, then each threshold out of range, then each one
// above the nearest usable threshold before it.
TEST(SystemPageRules, EveryProblemOfThePageIsNamed)
{
    const struct {
        const char* name;
        std::array<std::string, 4> thresholds;
        std::vector<SettingProblem> problems;
    } cases[] = {
        {"Simulated Logger", {"3.3", "3.1", "3.0", "2.8"}, {}},
        {"P", {"3", "3", "3", "3"}, {}},
        {"P", {" 4.5", "4.5 ", "2.0", "2"}, {}},
        {"", {"3.3", "3.1", "3.0", "2.8"}, {{kName, "Unit Name: enter a name; it cannot be empty."}}},
        {"  ", {"3.3", "3.1", "3.0", "2.8"}, {{kName, "Unit Name: enter a name; it cannot be empty."}}},
        // An unusable LOW is not compared: CRITICAL is then the first usable one.
        {"P", {"99", "3.1", "3.0", "2.8"}, {{kLow, Range("LOW")}}},
        {"P", {"3.3", "1.99", "4.51", ""},
            {{kCritical, Range("CRITICAL")}, {kStop, Range("STOP")}, {kOff, Range("OFF")}}},
        {"P", {"3.3", "abc", "nan", "inf"},
            {{kCritical, Range("CRITICAL")}, {kStop, Range("STOP")}, {kOff, Range("OFF")}}},
        {"P", {"3.0", "3.1", "3.0", "2.8"}, {{kCritical, Order("LOW", "3 V", "CRITICAL", "3.1 V")}}},
        {"P", {"3.3", "3.1", "3.0", "3.05"}, {{kOff, Order("STOP", "3 V", "OFF", "3.05 V")}}},
        // Past an unusable or refused threshold, the nearest usable one above counts.
        {"P", {"3.3", "x", "3.4", "2.8"},
            {{kCritical, Range("CRITICAL")}, {kStop, Order("LOW", "3.3 V", "STOP", "3.4 V")}}},
        {"P", {"3.0", "3.2", "3.1", "2.8"},
            {{kCritical, Order("LOW", "3 V", "CRITICAL", "3.2 V")}, {kStop, Order("LOW", "3 V", "STOP", "3.1 V")}}},
        {"", {"99", "3.1", "3.2", "2.8"},
            {{kName, "Unit Name: enter a name; it cannot be empty."}, {kLow, Range("LOW")},
                {kStop, Order("CRITICAL", "3.1 V", "STOP", "3.2 V")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.thresholds[0] + "|" + c.thresholds[1] + "|" + c.thresholds[2] + "|"
            + c.thresholds[3]);
        EXPECT_EQ(CheckSystemPage({c.name, c.thresholds}), c.problems);
    }
}

}  // namespace
}  // namespace system_page_rules_test
}  // namespace corvane
