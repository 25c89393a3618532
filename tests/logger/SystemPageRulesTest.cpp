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

// Over values the page showed as the logger holds them, only what the user
// changed is judged: the name when changed, the range of a changed
// threshold, and a comparison where one of its two thresholds changed,
// the one left named as the logger's.
TEST(SystemPageRules, OnlyWhatTheUserChangedFromTheLoggersValuesIsJudged)
{
    const std::array<std::string, 4> standard{"3.3", "3.1", "3", "2.8"};
    const struct {
        const char* what;
        SystemPageEntries shown;
        SystemPageEntries entries;
        std::vector<SettingProblem> problems;
    } cases[] = {
        {"a held 4.8 V and an empty name, OFF changed", {"", {"4.8", "3.1", "3", "2.8"}},
            {"", {"4.8", "3.1", "3", "2.7"}}, {}},
        {"held STOP 2.85 under OFF 2.9, LOW changed", {"P", {"3.3", "3.1", "2.85", "2.9"}},
            {"P", {"3.4", "3.1", "2.85", "2.9"}}, {}},
        {"the same volts in another form", {"P", {"3.3", "3.1", "3", "3.05"}}, {"P", {"3.30", "3.1", "3.0", "3.05"}},
            {}},
        {"a held value that is no number", {"P", {"nan", "3.1", "3", "2.8"}}, {"P", {"nan", "3.1", "3", "2.7"}}, {}},
        {"the name emptied", {"P", standard}, {" ", standard},
            {{kName, "Unit Name: enter a name; it cannot be empty."}}},
        {"a held 4.8 V changed to 4.7", {"P", {"4.8", "3.1", "3", "2.8"}}, {"P", {"4.7", "3.1", "3", "2.8"}},
            {{kLow, Range("LOW")}}},
        {"STOP changed under the logger's OFF", {"P", standard}, {"P", {"3.3", "3.1", "2.7", "2.8"}},
            {{kStop, Order("STOP", "2.7 V", "OFF", "2.8 V, the logger's")}}},
        {"OFF changed above the logger's STOP", {"P", {"3.3", "3.1", "2.85", "2.8"}},
            {"P", {"3.3", "3.1", "2.85", "2.9"}}, {{kOff, Order("STOP", "2.85 V, the logger's", "OFF", "2.9 V")}}},
        // The logger's OFF above its STOP: OFF is compared with STOP, the nearest before it.
        {"a changed OFF below the logger's STOP, above its CRITICAL", {"P", {"3.3", "2.9", "3", "2.8"}},
            {"P", {"3.3", "2.9", "3", "2.95"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckSystemPage(c.entries, &c.shown), c.problems);
    }
}

}  // namespace
}  // namespace system_page_rules_test
}  // namespace corvane
