/*
 * Checks a send plan against a fixed table of two-setting rules and words the refusal. Breaks
 * looks up each rule's two fields and skips any rule whose fields are not listed. It keeps a rule
 * when one field is in the plan's changedHere, the rule holds on the user's own pack, and it fails
 * on what plan.send would write. RefusalText lists each break with both values.
 */
#include "logger/ConfigSendRules.h"

#include "icons/reporting/ModbusConfigItem.h"
#include "logger/ConfigImage.h"
#include "logger/ConfigSendMerge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace corvane {

namespace {

// How the two settings of a rule stand to each other.
enum class RuleKind : std::uint8_t {
    DifferentPorts,  // two of the logger's listening ports
    NotAbove,        // the second threshold is not above the first
};

struct FieldAt {
    std::uint8_t key;
    std::uint16_t offset;
};

struct TwoFieldRule {
    FieldAt first;
    FieldAt second;
    RuleKind kind;
};

constexpr std::uint8_t kRulesPortItemKey = 7;
constexpr std::uint8_t kRulesModbusItemKey = 42;
constexpr std::uint8_t kRulesThresholdsKey = 92;
constexpr FieldAt kHttpPort{kRulesPortItemKey, 0};
constexpr FieldAt kProgramPort{kRulesPortItemKey, 2};
constexpr FieldAt kModbusPort{kRulesModbusItemKey, 2};

// The three port rules cover every pair of the three ports; the threshold rules chain the floats
// at offsets 0, 4, 8 and 12 of item 92, each against the next.
constexpr std::array kRules{
    TwoFieldRule{kProgramPort, kHttpPort, RuleKind::DifferentPorts},
    TwoFieldRule{kProgramPort, kModbusPort, RuleKind::DifferentPorts},
    TwoFieldRule{kHttpPort, kModbusPort, RuleKind::DifferentPorts},
    TwoFieldRule{{kRulesThresholdsKey, 0}, {kRulesThresholdsKey, 4}, RuleKind::NotAbove},
    TwoFieldRule{{kRulesThresholdsKey, 4}, {kRulesThresholdsKey, 8}, RuleKind::NotAbove},
    TwoFieldRule{{kRulesThresholdsKey, 8}, {kRulesThresholdsKey, 12}, RuleKind::NotAbove},
};

const ConfigItemField* FindRuleField(FieldAt at)
{
    const auto fields = ConfigItemFields::OfKey(at.key);
    const auto found = std::find_if(
        fields.begin(), fields.end(), [&](const ConfigItemField& field) { return field.offset == at.offset; });
    // A rule is matched to a field list entry by offset within its key; an offset with no entry
    // yields null, and Breaks skips that rule.
    return found != fields.end() ? &*found : nullptr;
}

// A port as the logger takes it: the Modbus item's 0 stands for its standard port.
std::uint32_t RulePortOf(const ConfigImage& image, FieldAt at)
{
    const std::uint16_t port = image.U16(at.key, at.offset);
    // Only the Modbus port maps 0 to its default, so a stored Modbus 0 and another port equal to
    // that default count as equal.
    if (at.key == kRulesModbusItemKey && port == 0)
        return ModbusConfigItem::kDefaultPort;
    return port;
}

// True when the two settings keep the rule in image.
bool RuleHolds(const ConfigImage& image, const TwoFieldRule& rule)
{
    if (rule.kind == RuleKind::DifferentPorts)
        return RulePortOf(image, rule.first) != RulePortOf(image, rule.second);
    // A value that is no number breaks no order.
    return !(image.F32(rule.second.key, rule.second.offset) > image.F32(rule.first.key, rule.first.offset));
}

std::string RuleValueText(const ConfigImage& image, const TwoFieldRule& rule, FieldAt at)
{
    if (rule.kind == RuleKind::DifferentPorts)
        return std::to_string(RulePortOf(image, at));
    std::array<char, 32> text{};
    // %g prints the float in general form without trailing zeros, e.g. 11.5 becomes "11.5 V".
    std::snprintf(text.data(), text.size(), "%g V", static_cast<double>(image.F32(at.key, at.offset)));
    return text.data();
}

std::string RuleSettingText(const ConfigRuleBreak::Setting& setting)
{
    return std::string(setting.name.page) + ": " + setting.name.field + " " + setting.value
        + (setting.changedHere ? " (this window's)" : " (as the logger now holds it)");
}

}  // namespace

std::vector<ConfigRuleBreak> ConfigSendRules::Breaks(const ConfigImage& own, const ConfigSendPlan& plan)
{
    const auto changedHere = [&](const ConfigItemField* field) {
        // Membership is by address: changedHere holds pointers to ConfigItemFields' own entries,
        // and FindRuleField returns pointers into the span that OfKey gives.
        return field != nullptr
            && std::find(plan.changedHere.begin(), plan.changedHere.end(), field) != plan.changedHere.end();
    };
    std::vector<ConfigRuleBreak> breaks;
    for (const TwoFieldRule& rule : kRules) {
        const ConfigItemField* first = FindRuleField(rule.first);
        const ConfigItemField* second = FindRuleField(rule.second);
        if (first == nullptr || second == nullptr)
            continue;
        const bool firstChanged = changedHere(first);
        const bool secondChanged = changedHere(second);
        // A rule already broken on the user's own values is not this send's to refuse, and a rule
        // that holds on what will be sent is no break.
        if (!(firstChanged || secondChanged) || !RuleHolds(own, rule) || RuleHolds(plan.send, rule))
            continue;
        ConfigRuleBreak found;
        found.first = {first->Name(), RuleValueText(plan.send, rule, rule.first), firstChanged};
        found.second = {second->Name(), RuleValueText(plan.send, rule, rule.second), secondChanged};
        found.rule = rule.kind == RuleKind::DifferentPorts
            ? "each of the logger's ports must be different."
            : std::string(second->name) + " cannot be above " + std::string(first->name)
                + ": the thresholds fall in the order LOW, CRITICAL, STOP, OFF.";
        breaks.push_back(std::move(found));
    }
    return breaks;
}

std::string ConfigSendRules::RefusalText(const std::vector<ConfigRuleBreak>& breaks)
{
    std::string text = std::string(kRefusalHead) + ", and the two would break the rule:";
    for (const ConfigRuleBreak& broken : breaks)
        text += "\n\n    " + RuleSettingText(broken.first) + " and " + RuleSettingText(broken.second) + ": " + broken.rule;
    text += "\n\nNothing was sent to the logger. Change this window's value and send again, or close this dialog and "
            "open Logger Configuration again to see what the logger now holds.";
    return text;
}

}  // namespace corvane
