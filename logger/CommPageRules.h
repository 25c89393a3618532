#pragma once

#include "shell/SettingProblem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// The rules of the Communications page of the configuration sheet, apart
// from its window.

// The logger's listening ports when none is set: this program's port and
// the web server's.
constexpr std::uint32_t kDefaultQuvPort = 4660;
constexpr std::uint32_t kDefaultHttpPort = 80;

struct CommPorts {
    std::uint32_t quv = kDefaultQuvPort;
    std::uint32_t http = kDefaultHttpPort;

    bool operator==(const CommPorts&) const = default;
};

// Ports as they leave the page: either one 0 puts both back to their defaults.
CommPorts SettlePorts(CommPorts ports);

// The port boxes as the user left them, and the Modbus TCP port the
// configuration holds (a stored 0 counts as the Modbus default, 502).
struct CommPortEntries {
    std::string quvText;   // "Via Corvane"
    std::string httpText;  // "Via Browser (HTTP)"
    std::uint32_t modbusTcpPort = 502;
    // The ports the page showed when it loaded the logger's, and the Modbus
    // TCP port the logger holds: a clash of two ports is checked only when
    // either of them changed from these. Without shown, every clash is.
    std::optional<CommPorts> shown;
    std::uint32_t heldModbusTcpPort = 502;
};

struct CommPortCheck {
    // The ports as they leave the page (settled: a 0 put both back to their
    // defaults); the members' own values when a box is not a port number.
    CommPorts ports;
    // A 0 put both ports back: the page shows them before anything is sent.
    bool settled = false;
    // Every problem of the two boxes, each naming its field and rule: a box
    // that is not a port number, the ports put back, and each pair of the
    // program, HTTP and Modbus TCP ports that are the same port where one
    // of the two changed (a port of this page the user did not change that
    // the Modbus port was moved onto is said to be the logger's).
    std::vector<SettingProblem> problems;
};

// Checks the port boxes; fields are the page's control ids.
CommPortCheck CheckCommPorts(const CommPortEntries& entries, CommPorts current);

// The MQTT heartbeat is 1 to 60 minutes.
constexpr std::int64_t kMinMqttHeartbeat = 1;
constexpr std::int64_t kMaxMqttHeartbeat = 60;

struct HeartbeatCheck {
    std::uint16_t minutes = 1;
    std::string notice;  // empty when the value was in range
};

// A heartbeat brought into range, with the notice that tells the user:
// "The MQTT Heartbeat must be >= 1.\n\nValue is set to one." below,
// "The MQTT Heartbeat must be <= 60 minutes.\n\nValue is set to 60." above.
HeartbeatCheck CheckHeartbeat(std::int64_t minutes);

}  // namespace corvane
