#pragma once

#include "logger/ConfigItemFields.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class ConfigImage;
struct ConfigSendPlan;

// A rule between two settings that a send would break: each setting with
// its value as it would go, and whether this window changed it (else the
// value is the logger's as the check read found it).
struct ConfigRuleBreak {
    struct Setting {
        ConfigSettingName name;
        std::string value;
        bool changedHere = false;

        bool operator==(const Setting&) const = default;
    };
    Setting first;
    Setting second;
    // What the rule asks of the two.
    std::string rule;

    bool operator==(const ConfigRuleBreak&) const = default;
};

// The rules between two settings that the pages keep, run at a send on the
// items as they will go (ConfigSendMerge's plan), the port item and the
// Modbus item together: no two of the logger's ports (Via Corvane, Via
// Browser (HTTP), the Modbus TCP port, a stored 0 counting as 502) are the
// same, and each battery threshold is not above the one before it (LOW,
// CRITICAL, STOP, OFF).
//
// A rule stops the send only when it holds on this window's own values (the
// read with the changes made here put in), breaks on the values to be sent,
// and one of its two settings changed in this window: the other's value is
// then one another program put on the logger since the read. A break the
// logger held already, or one between two settings this window left alone,
// is not this window's to refuse.
class ConfigSendRules {
public:
    // How the refusal's box begins.
    static constexpr std::string_view kRefusalHead
        = "Cannot send the configuration: since this window read the logger, another program changed a setting "
          "that a rule binds to one changed here";

    // own: the pages' pack of the user's values.
    static std::vector<ConfigRuleBreak> Breaks(const ConfigImage& own, const ConfigSendPlan& plan);
    // The box that refuses the send: each break with both values, whose
    // each is, and that nothing was sent.
    static std::string RefusalText(const std::vector<ConfigRuleBreak>& breaks);
};

}  // namespace corvane
