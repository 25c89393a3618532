/*
 * Checks a network connection's address and port before they are saved. The address is trimmed of
 * blanks first; a text made only of digits and dots must then be a whole dotted IPv4 address, and
 * any other non-empty text passes as a host name. The port is checked against the allowed range.
 * Each problem comes back with its field, address first.
 */
#include "commwindow/ConnectionSettingsRules.h"

#include <algorithm>

namespace corvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view TrimConnectionAddress(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsIpv4Address(std::string_view text)
{
    int parts = 0;
    // Each pass takes the text up to the next dot. When there is no dot, substr with npos takes
    // the rest. For example, "1.2.3" fails because its last part leaves parts at 3, "1..2.3" fails
    // on the empty part, and "1.2.3.4." fails on the empty part after the last dot.
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        // The limit of three digits keeps the value at 999 or below, so the sum cannot overflow.
        // "999.1.1" then fails on 999 > 255.
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), IsDigit))
            return false;
        int value = 0;
        for (char c : part)
            value = value * 10 + (c - '0');
        if (value > 255 || ++parts > 4)
            return false;
        if (dot == std::string_view::npos)
            return parts == 4;
        text.remove_prefix(dot + 1);
    }
}

std::vector<ConnectionProblem> CheckNetworkConnection(std::string_view address, std::uint32_t ipPort)
{
    std::vector<ConnectionProblem> problems;
    const std::string_view host = TrimConnectionAddress(address);
    const bool dotted = std::all_of(host.begin(), host.end(), [](char c) { return IsDigit(c) || c == '.'; });
    if (host.empty()) {
        problems.push_back({ConnectionField::Address,
            "IP Address is empty: enter the logger's address (for example 192.168.1.20) or its host name"});
    } else if (dotted && !IsIpv4Address(host)) {
        problems.push_back({ConnectionField::Address,
            "IP Address \"" + std::string(host)
                + "\" is not an address: four numbers from 0 to 255 joined by dots, for example 192.168.1.20"});
    }
    // The port is unsigned, so 0 and 65536 both fall outside 1 to 65535 here.
    if (ipPort < kMinConnectionPort || ipPort > kMaxConnectionPort) {
        problems.push_back({ConnectionField::IpPort,
            "IP port must be between " + std::to_string(kMinConnectionPort) + " and "
                + std::to_string(kMaxConnectionPort)});
    }
    return problems;
}

}  // namespace corvane
