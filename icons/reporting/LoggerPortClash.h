#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The logger listens on three TCP ports: this program's link, its web
// server (HTTP) and its Modbus TCP server. No two of them may be the same
// port, or one service would shut out the other; the Communications page
// and the Modbus page both keep to this one rule.
enum class LoggerPort { Program, Http, ModbusTcp };

struct LoggerPorts {
    std::uint32_t program = 0;
    std::uint32_t http = 0;
    std::uint32_t modbusTcp = 0;
};

// Two ports that are the same, named first and second in the order above.
struct LoggerPortClash {
    LoggerPort first = LoggerPort::Program;
    LoggerPort second = LoggerPort::Http;
    std::uint32_t port = 0;

    bool operator==(const LoggerPortClash&) const = default;
};

// The name of the field that holds the port on its page.
std::string_view LoggerPortName(LoggerPort port);

// Every pair of equal ports (all three equal give three pairs).
std::vector<LoggerPortClash> FindLoggerPortClashes(const LoggerPorts& ports);

// "Via Corvane and Via Browser (HTTP) are both port 80: each of the
// logger's ports must be different."
std::string LoggerPortClashText(const LoggerPortClash& clash);

}  // namespace corvane
