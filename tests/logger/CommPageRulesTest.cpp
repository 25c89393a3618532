/*
 * Tests CheckCommPorts, which takes the texts typed in this page's two port boxes plus the Modbus
 * TCP port and returns the parsed ports, whether a 0 put both back to their defaults (settled),
 * and the problems found, each tied to a control id. The first test runs a table of entries
 * against a fixed pair of current ports. The second also sets the shown ports and the held Modbus
 * port, to check that a clash the logger already holds is reported only when one of its ports
 * changed in this window.
 */
#include "logger/CommPageRules.h"

#include "res/CfgCommIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace comm_page_rules_test {
namespace {

// The control ids that problems are attached to; expected problems must match both the id and the
// exact text.
constexpr int kQuv = res::kIdcCommQuvPort;
constexpr int kHttp = res::kIdcCommHttpPort;

// The port boxes against each other and the Modbus TCP port: every problem
// is named at once, each at this page's box, and a 0 puts both ports back.
TEST(CommPageRules, EveryPortProblemIsNamedAtItsBox)
{
    // Passed as CheckCommPorts' second argument. Cases whose text does not parse expect the ports
    // to stay at these values (5000, 8080) instead of taking anything from the boxes.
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
    // Each case builds fresh entries and sets only the two texts and the Modbus port, so shown and
    // heldModbusTcpPort keep whatever CommPortEntries starts with.
    for (const auto& c : cases) {
        // Labels each failure with its inputs, for example "502/502/502" for the three-way clash.
        SCOPED_TRACE(std::string(c.quv) + "/" + c.http + "/" + std::to_string(c.modbus));
        CommPortEntries entries;
        entries.quvText = c.quv;
        entries.httpText = c.http;
        entries.modbusTcpPort = c.modbus;
        const CommPortCheck check = CheckCommPorts(entries, members);
        EXPECT_EQ(check.ports, c.ports);
        EXPECT_EQ(check.settled, c.settled);
        // The whole vector is compared, so order matters: the three-way clash expects Corvane
        // against HTTP, then Corvane against Modbus, then HTTP against Modbus.
        EXPECT_EQ(check.problems, c.problems);
    }
}

// The logger holds ports that clash, set by two programs apart: a clash is
// checked only when one of its two ports changed in this window, and when
// the port of this page it names is the logger's, the words say so.
TEST(CommPageRules, AClashTheLoggerHoldsIsCheckedOnlyWhenOneOfItsPortsChanged)
{
    // Used both as the page's shown ports and as the members argument, so an unchanged box equals
    // what the logger holds.
    const CommPorts shown{10502, 80};
    // The usual clash text, followed by a blank line and a note that the named port is the
    // logger's and was not changed here.
    const std::string heldQuvClash
        = "Via Corvane and Logger TCP Port (Modbus) are both port 10502: each of the logger's ports must be "
          "different.\n\nThe logger holds Via Corvane 10502; this window did not change it.";
    // In the first two cases Corvane 10502 matches the held Modbus 10502 and neither port changed,
    // so nothing is named; changing HTTP does not touch that clash. In the third, both boxes are
    // typed as 4661, a new clash between two changed ports, named at the HTTP box.
    const struct {
        const char* name;
        const char* quv;
        const char* http;
        std::uint32_t modbus;
        std::vector<SettingProblem> problems;
    } cases[] = {
        {"held clash, nothing changed", "10502", "80", 10502, {}},
        {"held clash, HTTP changed", "10502", "8080", 10502, {}},
        {"the program port typed onto the held Modbus port", "4661", "4661", 10502,
            {{kHttp,
                "Via Corvane and Via Browser (HTTP) are both port 4661: each of the logger's ports must be "
                "different."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommPortEntries entries;
        entries.quvText = c.quv;
        entries.httpText = c.http;
        entries.modbusTcpPort = c.modbus;
        entries.shown = shown;
        // Equal to the entered Modbus port in every case above, so the Modbus side counts as
        // unchanged.
        entries.heldModbusTcpPort = 10502;
        EXPECT_EQ(CheckCommPorts(entries, shown).problems, c.problems);
    }
    // The Modbus port, held elsewhere at 502, changed onto this page's held port.
    CommPortEntries moved;
    moved.quvText = "10502";
    moved.httpText = "80";
    moved.modbusTcpPort = 10502;
    moved.shown = shown;
    // The Modbus port is held at 502 but entered as 10502, so it changed onto Corvane's 10502.
    // Corvane still equals its shown value, so the problem carries the note that the logger holds
    // it.
    moved.heldModbusTcpPort = 502;
    EXPECT_EQ(CheckCommPorts(moved, shown).problems, (std::vector<SettingProblem>{{kQuv, heldQuvClash}}));
}

}  // namespace
}  // namespace comm_page_rules_test
}  // namespace corvane
