/*
 * Judges the Communications page's two port boxes and its MQTT heartbeat before anything is sent.
 * CheckCommPorts parses each box through PortOf and stops at a box that is not a port. It then
 * passes the pair through SettlePorts, so a 0 in either box resets both, and asks
 * FindLoggerPortClashes about the settled ports together with the Modbus TCP port. Each problem
 * carries the control id of the box where the page shows it, and CheckHeartbeat clamps minutes
 * into the MQTT range and says what it did.
 */
#include "logger/CommPageRules.h"

#include "icons/reporting/LoggerPortClash.h"
#include "platform/DataExchange.h"
#include "res/CfgCommIds.h"

#include <optional>

namespace corvane {

namespace {

constexpr std::uint64_t kHighestPort = 65535;

// Accepts 0, which SettlePorts later turns into the defaults; a value such as 70000 gives nullopt,
// as does any text ParseUnsigned rejects.
std::optional<std::uint32_t> PortOf(std::string_view text)
{
    std::uint64_t value = 0;
    if (!ParseUnsigned(text, value) || value > kHighestPort)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// The page's box for a port of a clash: the Modbus TCP port is the Modbus
// page's, so a clash with it is shown at this page's port.
int FieldOf(const LoggerPortClash& clash)
{
    const LoggerPort own = clash.second == LoggerPort::ModbusTcp ? clash.first : clash.second;
    return own == LoggerPort::Program ? res::kIdcCommQuvPort : res::kIdcCommHttpPort;
}

}  // namespace

CommPorts SettlePorts(CommPorts ports)
{
    // Example: {0, 8080} becomes {4660, 80}, so a lone 0 never keeps the other box's value.
    if (ports.quv == 0 || ports.http == 0)
        return CommPorts{};
    return ports;
}

CommPortCheck CheckCommPorts(const CommPortEntries& entries, CommPorts current)
{
    CommPortCheck check;
    // Kept when either box fails to parse, so the caller still has the ports it had.
    check.ports = current;
    const std::optional<std::uint32_t> quv = PortOf(entries.quvText);
    const std::optional<std::uint32_t> http = PortOf(entries.httpText);
    const auto notPort = [&](int field, std::string_view name) {
        check.problems.push_back({field,
            std::string(name) + ": enter a port number from 1 to 65535 (0 puts both ports back to "
                + std::to_string(kDefaultQuvPort) + " and " + std::to_string(kDefaultHttpPort) + ")."});
    };
    if (!quv)
        notPort(res::kIdcCommQuvPort, LoggerPortName(LoggerPort::Program));
    if (!http)
        notPort(res::kIdcCommHttpPort, LoggerPortName(LoggerPort::Http));
    // Clashes are judged only when both ports parsed; otherwise the parse problems alone are
    // returned.
    if (!quv || !http)
        return check;
    const CommPorts entered{*quv, *http};
    check.ports = SettlePorts(entered);
    if (check.ports != entered) {
        check.settled = true;
        // When both boxes are 0, the notice goes to the program port's box.
        check.problems.push_back({*quv == 0 ? res::kIdcCommQuvPort : res::kIdcCommHttpPort,
            std::string(LoggerPortName(*quv == 0 ? LoggerPort::Program : LoggerPort::Http))
                + ": port 0 puts both ports back to their defaults, " + std::to_string(kDefaultQuvPort) + " and "
                + std::to_string(kDefaultHttpPort) + ", as the page now shows."});
    }
    const auto changed = [&](LoggerPort port) {
        // Without the shown ports every port counts as changed, so every clash is reported.
        if (!entries.shown)
            return true;
        switch (port) {
        case LoggerPort::Program: return check.ports.quv != entries.shown->quv;
        case LoggerPort::Http: return check.ports.http != entries.shown->http;
        case LoggerPort::ModbusTcp: return entries.modbusTcpPort != entries.heldModbusTcpPort;
        }
        return true;
    };
    for (const LoggerPortClash& clash :
        FindLoggerPortClashes({check.ports.quv, check.ports.http, entries.modbusTcpPort})) {
        // A clash between two ports the user left as shown is skipped, such as two ports the
        // logger already holds at the same value.
        if (!changed(clash.first) && !changed(clash.second))
            continue;
        // A clash with the Modbus port changed on its own page, at a port of
        // this page the user left as the logger holds it, says so.
        std::string text = LoggerPortClashText(clash);
        const LoggerPort own = clash.first;
        // Only a clash on the Modbus side, where this page's port is unchanged, gets the note, so
        // the user learns that the Modbus page moved onto it.
        if (clash.second == LoggerPort::ModbusTcp && !changed(own))
            text += "\n\nThe logger holds " + std::string(LoggerPortName(own)) + " " + std::to_string(clash.port)
                + "; this window did not change it.";
        check.problems.push_back({FieldOf(clash), std::move(text)});
    }
    return check;
}

HeartbeatCheck CheckHeartbeat(std::int64_t minutes)
{
    // Example: 0 gives 1 and 90 gives 60, each with a notice; 30 passes through with an empty
    // notice.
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
