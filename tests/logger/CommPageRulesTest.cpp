#include "logger/CommPageRules.h"

#include "res/CfgCommIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace comm_page_rules_test {
namespace {

constexpr int kQuv = res::kIdcCommQuvPort;
constexpr int kHttp = res::kIdcCommHttpPort;

// The port boxes against each other and the Modbus TCP port: every problem
// is named at once, each at this page's box, and a 0 puts both ports back.
TEST(CommPageRules, EveryPortProblemIsNamedAtItsBox)
{
    const CommPorts members{5000, 8080};
    const struct {
        const char* quv;
        const char* http;
        std::uint32_t modbus;
        CommPorts ports;
        bool settled;
        std::vector<SettingProblem> problems;
    } cases[] = {
        {"4660", "80", 502, {4660, 80}, false, {}},
        {" 8080 ", "8081", 502, {8080, 8081}, false, {}},
        {"80", "80", 502, {80, 80}, false,
            {{kHttp,
                "Via Corvane and Via Browser (HTTP) are both port 80: each of the logger's ports must be "
                "different."}}},
        {"502", "80", 502, {502, 80}, false,
            {{kQuv,
                "Via Corvane and Logger TCP Port (Modbus) are both port 502: each of the logger's ports must be "
                "different."}}},
        {"4660", "1502", 1502, {4660, 1502}, false,
            {{kHttp,
                "Via Browser (HTTP) and Logger TCP Port (Modbus) are both port 1502: each of the logger's ports "
                "must be different."}}},
        {"502", "502", 502, {502, 502}, false,
            {{kHttp,
                 "Via Corvane and Via Browser (HTTP) are both port 502: each of the logger's ports must be "
                 "different."},
                {kQuv,
                    "Via Corvane and Logger TCP Port (Modbus) are both port 502: each of the logger's ports must "
                    "be different."},
                {kHttp,
                    "Via Browser (HTTP) and Logger TCP Port (Modbus) are both port 502: each of the logger's "
                    "ports must be different."}}},
        {"0", "8080", 502, {4660, 80}, true,
            {{kQuv,
                "Via Corvane: port 0 puts both ports back to their defaults, 4660 and 80, as the page now "
                "shows."}}},
        // What a 0 puts back is checked too.
        {"5001", "0", 80, {4660, 80}, true,
            {{kHttp,
                 "Via Browser (HTTP): port 0 puts both ports back to their defaults, 4660 and 80, as the page "
                 "now shows."},
                {kHttp,
                    "Via Browser (HTTP) and Logger TCP Port (Modbus) are both port 80: each of the logger's "
                    "ports must be different."}}},
        {"", "65536", 502, members, false,
            {{kQuv, "Via Corvane: enter a port number from 1 to 65535 (0 puts both ports back to 4660 and 80)."},
                {kHttp,
                    "Via Browser (HTTP): enter a port number from 1 to 65535 (0 puts both ports back to 4660 and "
                    "80)."}}},
        {"-1", "8o", 502, members, false,
            {{kQuv, "Via Corvane: enter a port number from 1 to 65535 (0 puts both ports back to 4660 and 80)."},
                {kHttp,
                    "Via Browser (HTTP): enter a port number from 1 to 65535 (0 puts both ports back to 4660 and "
                    "80)."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quv) + "/" + c.http + "/" + std::to_string(c.modbus));
        const CommPortCheck check = CheckCommPorts({c.quv, c.http, c.modbus}, members);
        EXPECT_EQ(check.ports, c.ports);
        EXPECT_EQ(check.settled, c.settled);
        EXPECT_EQ(check.problems, c.problems);
    }
}

}  // namespace
}  // namespace comm_page_rules_test
}  // namespace corvane
