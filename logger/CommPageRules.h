#pragma once

#include <cstdint>
#include <string>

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
