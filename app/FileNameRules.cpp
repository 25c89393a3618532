/*
 * Decides whether to warn that a program net's version words disagree with this program and the
 * connected logger's firmware. Only the major and minor parts are compared, and nothing is
 * reported while no logger is connected.
 */
#include "app/FileNameRules.h"

#include "comms/CConnectionDetails.h"
#include "comms/ProgramVersion.h"

namespace corvane {

namespace {

constexpr std::string_view kIncompatibleNetText
    = "This Program Net may be incompatible with the current version of  Corvane III and/or Fennavox firmware.  "
      "Incompatible Program Nets may result in incomprehensible error messages and icon settings.  It is not always "
      "possible to rectify a Program Net for compatibility and a Net rebuild may be necessary.\n\nIt may be possible "
      "to upload this Program Net into the Fennavox however, proper icon settings and operation of the Program Net "
      "should be verified before deploying the instrument.\n\nView the Global Icon dialog for version details.";

}  // namespace

std::optional<std::string_view> CheckNetVersionCompatibility(std::uint32_t netFirst, std::uint32_t netSecond,
    std::optional<std::uint32_t> loggerFirmware, std::uint32_t programVersion)
{
    if (!loggerFirmware)
        return std::nullopt;
    // Keeps the top 16 bits, the a.b of an a.b.c.d word; for example, 0x03020105 gives 0x0302.
    const auto majorMinor = [](std::uint32_t word) { return word >> 16; };
    const std::uint32_t firmware = majorMinor(*loggerFirmware);
    // Four conditions must hold: firmware equals the program and netFirst, and the program equals
    // netSecond. With firmware, program and netFirst at 3.2 and netSecond at 3.1, the warning is
    // returned.
    if (firmware == majorMinor(programVersion) && firmware == majorMinor(netFirst)
        && majorMinor(programVersion) == majorMinor(netSecond))
        return std::nullopt;
    return kIncompatibleNetText;
}

std::optional<std::string> CheckNetVersionForConnection(
    const CConnectionDetails& connection, std::uint32_t netFirst, std::uint32_t netSecond)
{
    // A disconnected logger gives no firmware, so the check returns null and no warning is shown.
    const std::optional<std::uint32_t> firmware
        = connection.IsConnected() ? std::optional(connection.GetFirmwareVersion()) : std::nullopt;
    // The view into the constant text is copied into a string the caller owns.
    if (auto warning = CheckNetVersionCompatibility(netFirst, netSecond, firmware, GetProgramVersion()))
        return std::string(*warning);
    return std::nullopt;
}

}  // namespace corvane
