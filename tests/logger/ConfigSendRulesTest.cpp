/*
 * Tests ConfigSendRules::Breaks, which checks the rules between two settings (threshold order,
 * distinct ports) on the values a send would carry. RuleImages gives four equal images; each case
 * changes `now` for values another program put in the logger and `user` for values typed in this
 * window. ConfigSendMerge::Decide turns the images into a plan, and Breaks reads that plan with
 * the user image. Each expected break names two settings with their shown values, whether each is
 * this window's (Own) or the logger's (Loggers), and the message.
 */
#include "logger/ConfigSendRules.h"

#include "logger/ConfigImage.h"
#include "logger/ConfigSendMerge.h"

#include <gtest/gtest.h>

#include <bitset>
#include <functional>
#include <string>
#include <vector>

namespace corvane::test {
namespace config_send_rules_test {
namespace {

// Item 7 holds the HTTP port at offset 0 and the Via Corvane port at offset 2; item 42 holds the
// Modbus Logger TCP Port at offset 2; item 92 holds four floats at offsets 0, 4, 8 and 12 in the
// order LOW, CRITICAL, STOP, OFF.
constexpr std::uint8_t kPorts = 7;
constexpr std::uint8_t kModbus = 42;
constexpr std::uint8_t kThresholds = 92;
constexpr std::string_view kComm = "Email / FTP / MQTT / Comm";

// The images of one send, all starting as one read of a logger with the
// standard ports, Modbus port 502 and thresholds 3.3, 3.1, 3.0 and 2.8 V.
struct RuleImages {
    ConfigImage asLoaded;
    ConfigImage user;
    ConfigImage asRead;
    ConfigImage now;
    // One bit per item key, passed to Decide; a set bit marks an item this window set in full.
    std::bitset<256> setWhole;

    // Every image gets the same ports and thresholds, so a case differs from the read only where
    // it edits.
    RuleImages()
    {
        for (ConfigImage* image : {&asLoaded, &user, &asRead, &now}) {
            image->SetU16(kPorts, 0, 80);
            image->SetU16(kPorts, 2, 4660);
            const float volts[] = {3.3f, 3.1f, 3.0f, 2.8f};
            for (std::size_t i = 0; i < 4; ++i)
                image->SetF32(kThresholds, 4 * i, volts[i]);
        }
    }
    // Both this window and the logger (another program) set it.
    void Held(const std::function<void(ConfigImage&)>& set)
    {
        for (ConfigImage* image : {&asLoaded, &user, &asRead, &now})
            set(*image);
    }
};

// The trailing bool is true for a setting this window changed and false for the logger's own
// value.
ConfigRuleBreak::Setting Own(std::string_view page, std::string field, std::string value)
{
    return {{page, std::move(field)}, std::move(value), true};
}
ConfigRuleBreak::Setting Loggers(std::string_view page, std::string field, std::string value)
{
    return {{page, std::move(field)}, std::move(value), false};
}

// A rule between two settings stops a send only when it held on this
// window's values, breaks on the values to go, and this window changed one
// of its two settings; the break names both, whose each is.
TEST(ConfigSendRulesTest, ARuleStopsASendOnlyWhenAnotherProgramsValueBreaksItAgainstOneChangedHere)
{
    // The threshold message follows the two names it is built from; the ports message stands
    // alone.
    const std::string order = ": the thresholds fall in the order LOW, CRITICAL, STOP, OFF.";
    const std::string ports = "each of the logger's ports must be different.";
    struct Case {
        const char* what;
        std::function<void(RuleImages&)> edit;
        std::vector<ConfigRuleBreak> breaks;
    };
    const Case cases[] = {
        {"nothing changed", [](RuleImages&) {}, {}},
        {"another program's STOP and this window's OFF cross",
            [](RuleImages& i) {
                // STOP 2.85 V from the logger and OFF 2.9 V from this window put OFF above STOP.
                i.now.SetF32(kThresholds, 8, 2.85f);
                i.user.SetF32(kThresholds, 12, 2.9f);
            },
            {{Loggers("System", "Battery threshold STOP", "2.85 V"), Own("System", "Battery threshold OFF", "2.9 V"),
                "Battery threshold OFF cannot be above Battery threshold STOP" + order}}},
        {"this window's STOP under another program's OFF",
            [](RuleImages& i) {
                i.now.SetF32(kThresholds, 12, 2.95f);
                i.user.SetF32(kThresholds, 8, 2.9f);
            },
            {{Own("System", "Battery threshold STOP", "2.9 V"), Loggers("System", "Battery threshold OFF", "2.95 V"),
                "Battery threshold OFF cannot be above Battery threshold STOP" + order}}},
        {"the order held out of order at the read, a neighbour changed here",
            [](RuleImages& i) {
                // Held sets every image, so STOP 2.85 V under OFF 2.9 V was already broken at the
                // read; changing LOW here breaks no rule that held.
                i.Held([](ConfigImage& image) {
                    image.SetF32(kThresholds, 8, 2.85f);
                    image.SetF32(kThresholds, 12, 2.9f);
                });
                i.user.SetF32(kThresholds, 0, 3.4f);
            },
            {}},
        {"another program broke the order between two thresholds this window left",
            [](RuleImages& i) {
                // CRITICAL 2.9 V now falls below STOP 3.0 V, but neither was changed here, and OFF
                // at 2.7 V keeps its own order.
                i.now.SetF32(kThresholds, 4, 2.9f);
                i.user.SetF32(kThresholds, 12, 2.7f);
            },
            {}},
        {"another program's HTTP port and this window's Via Corvane stay apart",
            [](RuleImages& i) {
                i.now.SetU16(kPorts, 0, 8080);
                i.user.SetU16(kPorts, 2, 4662);
            },
            {}},
        {"this window's Via Corvane onto another program's HTTP port",
            [](RuleImages& i) {
                i.now.SetU16(kPorts, 0, 8080);
                i.user.SetU16(kPorts, 2, 8080);
            },
            {{Own(kComm, "Via Corvane port", "8080"), Loggers(kComm, "Via Browser (HTTP) port", "8080"), ports}}},
        {"another program's Modbus port 0, the standard 502, under this window's HTTP port",
            [](RuleImages& i) {
                // A Modbus port of 0 is read as 502, so this window's HTTP port 502 clashes with
                // it and the break shows "502".
                i.Held([](ConfigImage& image) { image.SetU16(kModbus, 2, 10502); });
                i.now.SetU16(kModbus, 2, 0);
                i.user.SetU16(kPorts, 0, 502);
            },
            {{Own(kComm, "Via Browser (HTTP) port", "502"), Loggers("Modbus", "Logger TCP Port", "502"), ports}}},
        {"another program's Modbus port onto this window's HTTP port",
            [](RuleImages& i) {
                i.now.SetU16(kModbus, 2, 8080);
                i.user.SetU16(kPorts, 0, 8080);
            },
            {{Own(kComm, "Via Browser (HTTP) port", "8080"), Loggers("Modbus", "Logger TCP Port", "8080"), ports}}},
        // The logger held HTTP and Modbus on one port; a 0 typed here put
        // both ports of item 7 back, so this window set the HTTP port too.
        {"a clash held at the read, one of its ports set here to the same value",
            [](RuleImages& i) {
                // The HTTP port keeps 80, the value that already clashed at the read, so setting
                // item 7 whole breaks no rule that held.
                i.Held([](ConfigImage& image) {
                    image.SetU16(kModbus, 2, 80);
                    image.SetU16(kPorts, 2, 4661);
                });
                i.user.SetU16(kPorts, 2, 4660);
                i.setWhole.set(kPorts);
            },
            {}},
        {"a clash held at the read, moved by another program onto a port changed here",
            [](RuleImages& i) {
                // The clash at 80 was held, but the logger's Modbus port moved to 4662, the port
                // typed here.
                i.Held([](ConfigImage& image) { image.SetU16(kModbus, 2, 80); });
                i.now.SetU16(kModbus, 2, 4662);
                i.user.SetU16(kPorts, 2, 4662);
            },
            {{Own(kComm, "Via Corvane port", "4662"), Loggers("Modbus", "Logger TCP Port", "4662"), ports}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuleImages images;
        c.edit(images);
        // Every bit set, so Decide takes all keys as returned.
        std::bitset<256> returned;
        returned.set();
        const ConfigSendPlan plan = ConfigSendMerge::Decide(
            images.asLoaded, images.user, images.asRead, images.now, returned, images.setWhole);
        EXPECT_EQ(ConfigSendRules::Breaks(images.user, plan), c.breaks);
    }
}

}  // namespace
}  // namespace config_send_rules_test
}  // namespace corvane::test
