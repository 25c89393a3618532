#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The rules a network connection's address and port meet before it is
// saved: the address is a host name or an IPv4 address, and a text of
// digits and dots only must be a whole IPv4 address ("999.1.1" is
// neither); the port is one a logger can listen on, 1 to 65535.

enum class ConnectionField { Address, IpPort };

struct ConnectionProblem {
    ConnectionField field = ConnectionField::Address;
    std::string text;

    bool operator==(const ConnectionProblem&) const = default;
};

inline constexpr std::uint32_t kMinConnectionPort = 1;
inline constexpr std::uint32_t kMaxConnectionPort = 65535;

// Four numbers of one to three digits, each 0 to 255, joined by dots.
bool IsIpv4Address(std::string_view text);

// The address as it is saved: without blanks around it.
std::string_view TrimConnectionAddress(std::string_view address);

// Every problem of the address and the port, in field order; empty when
// both can be used. Blanks around the address do not count.
std::vector<ConnectionProblem> CheckNetworkConnection(std::string_view address, std::uint32_t ipPort);

}  // namespace corvane
