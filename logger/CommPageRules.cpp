#include "logger/CommPageRules.h"

namespace corvane {

CommPorts SettlePorts(CommPorts ports)
{
    if (ports.quv == 0 || ports.http == 0)
        return CommPorts{};
    return ports;
}

HeartbeatCheck CheckHeartbeat(std::int64_t minutes)
{
    if (minutes < kMinMqttHeartbeat)
        return {
            static_cast<std::uint16_t>(kMinMqttHeartbeat), "The MQTT Heartbeat must be >= 1.\n\nValue is set to one."};
    if (minutes > kMaxMqttHeartbeat) {
        const std::string limit = std::to_string(kMaxMqttHeartbeat);
        return {static_cast<std::uint16_t>(kMaxMqttHeartbeat),
            "The MQTT Heartbeat must be <= " + limit + " minutes.\n\nValue is set to " + limit + "."};
    }
    return {static_cast<std::uint16_t>(minutes), {}};
}

}  // namespace corvane
