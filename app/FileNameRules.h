#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

class CConnectionDetails;

// The check that a program net suits this program and the connected
// logger.

inline constexpr std::string_view kVersionCompatibilityCaption = "Version Compatibility Warning";

// Null when compatible or when no logger is connected (loggerFirmware
// empty); otherwise the warning text. Versions are a.b.c.d words with a in
// the top byte; only a.b take part.
std::optional<std::string_view> CheckNetVersionCompatibility(std::uint32_t netFirst, std::uint32_t netSecond,
    std::optional<std::uint32_t> loggerFirmware, std::uint32_t programVersion);

// The same check for this program and the logger connected now.
std::optional<std::string> CheckNetVersionForConnection(
    const CConnectionDetails& connection, std::uint32_t netFirst, std::uint32_t netSecond);

}  // namespace corvane
