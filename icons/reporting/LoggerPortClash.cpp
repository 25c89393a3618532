/*
 * Checks the logger's three listening ports for equal pairs and words each clash for the user.
 */
#include "icons/reporting/LoggerPortClash.h"

#include <array>
#include <utility>

namespace corvane {

std::string_view LoggerPortName(LoggerPort port)
{
    switch (port) {
    case LoggerPort::Program: return "Via Corvane";
    case LoggerPort::Http: return "Via Browser (HTTP)";
    case LoggerPort::ModbusTcp: return "Logger TCP Port (Modbus)";
    }
    // An enumerator outside the three cases gives an empty name.
    return {};
}

std::vector<LoggerPortClash> FindLoggerPortClashes(const LoggerPorts& ports)
{
    const std::array<std::pair<LoggerPort, std::uint32_t>, 3> all{{
        {LoggerPort::Program, ports.program},
        {LoggerPort::Http, ports.http},
        {LoggerPort::ModbusTcp, ports.modbusTcp},
    }};
    std::vector<LoggerPortClash> clashes;
    // Each pair is compared once, i before j. With http 80, modbusTcp 80 and program 6785, the
    // result is one clash {Http, ModbusTcp, 80}.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (all[i].second == all[j].second)
                clashes.push_back({all[i].first, all[j].first, all[i].second});
    return clashes;
}

std::string LoggerPortClashText(const LoggerPortClash& clash)
{
    return std::string(LoggerPortName(clash.first)) + " and " + std::string(LoggerPortName(clash.second))
        + " are both port " + std::to_string(clash.port) + ": each of the logger's ports must be different.";
}

}  // namespace corvane
