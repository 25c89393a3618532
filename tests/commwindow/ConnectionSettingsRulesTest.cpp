/*
 * Checks CheckNetworkConnection, which returns a list of problems, each tagged with its field; an
 * empty list means the settings are accepted. The address is trimmed first. Text made only of
 * digits and dots must be four numbers from 0 to 255, while anything else passes as a host name.
 * Ports must lie from 1 to 65535, and an address problem and a port problem are reported together
 * in field order.
 */
#include "commwindow/ConnectionSettingsRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace connection_settings_rules_test {
namespace {

TEST(ConnectionSettingsRules, DottedNumbersMustBeAnAddressWhileHostNamesPass)
{
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {
        {"192.168.1.20", true},
        {"0.0.0.0", true},
        {"255.255.255.255", true},
        {"010.001.000.009", true},
        {" 10.0.0.1 ", true},
        {"logger.example.org", true},
        {"localhost", true},
        {"pump-house-7", true},
        {"10.0.0.1a", true},  // a host name, for the name service to judge
        {"999.1.1", false},
        {"999.1.1.1", false},
        {"1.2.3", false},
        {"1.2.3.4.5", false},
        {"1.2.3.", false},
        {".1.2.3", false},
        {"1..2.3", false},
        {"1.2.3.0256", false},
        {"4660", false},
        {"...", false},
        {"", false},
        {"   ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Port 4660 is within range, so any problem must come from the address.
        const std::vector<ConnectionProblem> problems = CheckNetworkConnection(c.address, 4660);
        EXPECT_EQ(problems.empty(), c.accepted);
        for (const ConnectionProblem& problem : problems)
            EXPECT_EQ(problem.field, ConnectionField::Address);
    }
    // The whole refusal text is compared, quoted address included.
    EXPECT_EQ(CheckNetworkConnection("999.1.1", 4660),
        (std::vector<ConnectionProblem>{{ConnectionField::Address,
            "IP Address \"999.1.1\" is not an address: four numbers from 0 to 255 joined by dots, for example "
            "192.168.1.20"}}));
    // Trimming removes tabs as well as spaces.
    EXPECT_EQ(TrimConnectionAddress("  logger.example.org\t"), "logger.example.org");
}

TEST(ConnectionSettingsRules, APortNoLoggerListensOnIsRefusedWithTheAddressesProblem)
{
    const std::string port = "IP port must be between 1 and 65535";
    const struct {
        std::uint32_t port;
        bool accepted;
    } cases[] = {{0, false}, {1, true}, {4660, true}, {65535, true}, {65536, false}, {4294967295u, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(CheckNetworkConnection("10.0.0.1", c.port).empty(), c.accepted);
    }
    // Both problems of a page are told at once, in field order.
    const std::vector<ConnectionProblem> both = CheckNetworkConnection("999.1.1", 0);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].field, ConnectionField::Address);
    EXPECT_EQ(both[1], (ConnectionProblem{ConnectionField::IpPort, port}));
}

}  // namespace
}  // namespace connection_settings_rules_test
}  // namespace corvane
