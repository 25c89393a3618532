/*
 * Translates between the Modbus configuration item's packed words and the settings page's
 * controls. FromItem unpacks serialWord, modeWord and tcpPort into check boxes, number texts and
 * list positions, and AfterClick keeps the role boxes consistent as the user clicks.
 * CheckModbusSettings refuses the first entry that cannot be stored. StoreModbusSettings packs the
 * entries back into the item whole, while MergeModbusSettings copies in only the bits of entries
 * that differ from what the page showed. Every number box goes through ParseModbusNumberBox, so a
 * box counts as changed by its value, not by its spelling.
 */
#include "icons/reporting/ModbusSettingsEntries.h"

#include "icons/reporting/LoggerPortClash.h"

#include <algorithm>

#include <string>

namespace corvane {

namespace {

// Upper limits checked by CheckModbusSettings. The time-out is in tenths of a second, so 100 is
// ten seconds; the delay and node address checks also refuse 0.
constexpr std::uint32_t kMaxTimeout = 100;
constexpr std::uint32_t kMaxDelay = 8;
constexpr std::uint32_t kMaxNodeAddress = 247;
// The Modbus port may never take these ports when its box changed, even when the port item is
// absent or holds other values.
constexpr std::uint16_t kWebPort = 80;
constexpr std::uint16_t kLoggerLinkPort = 4660;

// The two ports of the port item, or none when it is shorter.
std::optional<std::pair<std::uint16_t, std::uint16_t>> PortItemPorts(std::span<const std::uint8_t> portItem)
{
    // An absent or short item (fewer than 4 bytes) gives nothing, and the clash test then finds no
    // clash with it.
    if (portItem.size() < 4)
        return std::nullopt;
    // Each port is two bytes, low byte first: bytes 0x50, 0x00 give 80.
    return std::pair{static_cast<std::uint16_t>(portItem[0] | portItem[1] << 8),
        static_cast<std::uint16_t>(portItem[2] | portItem[3] << 8)};
}

}  // namespace

// Each role is read from its own bit alone, so a word that sets both RTU roles brings up both
// boxes checked.
ModbusRoles ModbusRoles::FromModeWord(std::uint16_t modeWord)
{
    ModbusRoles roles;
    roles.rtuMaster = (modeWord & ModbusConfigItem::kRtuMaster) != 0;
    roles.rtuSlave = (modeWord & ModbusConfigItem::kRtuSlave) != 0;
    roles.tcpClient = (modeWord & ModbusConfigItem::kTcpClient) != 0;
    roles.tcpServer = (modeWord & ModbusConfigItem::kTcpServer) != 0;
    return roles;
}

// Only a box clicked on clears others. RTU Master on clears RTU Slave, and TCP Server on clears
// RTU Slave. RTU Slave on clears both RTU Master and TCP Server, and TCP Client clears nothing.
// Example: with master and server on, clicking slave on leaves slave and any TCP Client.
ModbusRoles ModbusRoles::AfterClick(ModbusRoles roles, Box box)
{
    switch (box) {
    case Box::RtuMaster:
        if (roles.rtuMaster && roles.rtuSlave)
            roles.rtuSlave = false;
        break;
    case Box::RtuSlave:
        if (roles.rtuSlave) {
            roles.tcpServer = false;
            roles.rtuMaster = false;
        }
        break;
    case Box::TcpServer:
        if (roles.tcpServer)
            roles.rtuSlave = false;
        break;
    case Box::TcpClient: break;
    }
    return roles;
}

// No range is applied here, so a held value the checks would refuse is shown as it is.
ModbusSettingsEntries ModbusSettingsEntries::FromItem(const ModbusConfigItem& item)
{
    ModbusSettingsEntries entries;
    entries.roles = ModbusRoles::FromModeWord(item.modeWord);
    entries.highWordFirst = (item.serialWord & ModbusConfigItem::kHighWordFirst) != 0;
    entries.retry = (item.modeWord & ModbusConfigItem::kRetry) != 0;
    entries.filterClients = (item.serialWord & ModbusConfigItem::kFilterClients) != 0;
    entries.useSubnetMasks = !item.SingleAddresses();
    entries.timeoutText = std::to_string(item.modeWord & ModbusConfigItem::kTimeoutMask);
    // The stored delay field counts from 0 and the box counts from 1. A field of 2 shows as "3",
    // and StoreModbusSettings subtracts the 1 again.
    entries.delayText
        = std::to_string(((item.modeWord & ModbusConfigItem::kDelayMask) >> ModbusConfigItem::kDelayShift) + 1);
    entries.portText = std::to_string(item.tcpPort == 0 ? ModbusConfigItem::kDefaultPort : item.tcpPort);
    entries.nodeAddressText = std::to_string(item.serialWord & ModbusConfigItem::kNodeAddressMask);
    entries.bitRate = (item.serialWord >> ModbusConfigItem::kBitRateShift) & 3;
    entries.parity = (item.serialWord >> ModbusConfigItem::kParityShift) & 3;
    return entries;
}

// Only spaces are trimmed; a tab, a sign or any other character refuses the text. Examples: " 502
// " gives 502, "00080" gives 80, and "65536" and "123456" give nothing.
std::optional<std::uint32_t> ParseModbusNumberBox(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // At most five digits keep the accumulated value at 99999 or below, so the loop cannot
    // overflow before the 65535 check.
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > 0xFFFF)
        return std::nullopt;
    return value;
}

std::optional<ModbusSettingsRefusal> CheckModbusSettings(
    const ModbusSettingsEntries& entries, std::span<const std::uint8_t> portItem)
{
    return CheckModbusSettings(entries, portItem, nullptr, {});
}

// Checks run in a fixed order: time-out, delay, port range, port clash, node address. The first
// failure is returned, so the user sees one refusal at a time.
std::optional<ModbusSettingsRefusal> CheckModbusSettings(const ModbusSettingsEntries& entries,
    std::span<const std::uint8_t> portItem, const ModbusSettingsEntries* shown,
    std::span<const std::uint8_t> heldPortItem)
{
    using Field = ModbusSettingsRefusal::Field;
    // A box is changed when its value differs from what the page showed;
    // with nothing shown to compare with, every box counts as changed.
    const auto changed = [&](const std::string ModbusSettingsEntries::*text) {
        // Both sides are parsed before they are compared, so "05" against "5" counts as unchanged.
        // Two unreadable texts also compare equal, so an untouched bad value passes.
        return shown == nullptr || ParseModbusNumberBox(entries.*text) != ParseModbusNumberBox(shown->*text);
    };
    const auto refused
        = [](std::string_view text, std::string_view caption, Field field) -> std::optional<ModbusSettingsRefusal> {
        return ModbusSettingsRefusal{std::string(text), caption, field};
    };
    const auto timeout = ParseModbusNumberBox(entries.timeoutText);
    if (changed(&ModbusSettingsEntries::timeoutText) && (!timeout || *timeout > kMaxTimeout))
        return refused("Max response timeout is 100 (10 seconds)", "Invalid Response timeout", Field::Timeout);
    const auto delay = ParseModbusNumberBox(entries.delayText);
    if (changed(&ModbusSettingsEntries::delayText) && (!delay || *delay == 0 || *delay > kMaxDelay))
        return refused("Inter-message delay is between 1 and 8 intervals", "Invalid Inter-message delay", Field::Delay);
    const auto port = ParseModbusNumberBox(entries.portText);
    const bool portChanged = changed(&ModbusSettingsEntries::portText);
    // A port that is no port at all clashes with nothing: the range is the rule to say.
    if (portChanged && (!port || *port == 0))
        return refused("Logger TCP Port must be between 1 and 65535", "Invalid Modbus port selection", Field::Port);
    // A clash is a rule across two items: it is checked when either port
    // changed, the Modbus port here or the other port elsewhere (against
    // the port item the logger holds).
    const auto ports = PortItemPorts(portItem);
    const auto heldPorts = PortItemPorts(heldPortItem);
    // A port of the port item counts as changed when nothing was shown or the held item is absent
    // or short. Otherwise the HTTP port is compared by the first field and the logger's TCP port
    // by the second.
    const auto otherChanged = [&](LoggerPort other) {
        if (shown == nullptr || !heldPorts)
            return true;
        return other == LoggerPort::Http ? ports->first != heldPorts->first : ports->second != heldPorts->second;
    };
    // The ports go in as logger TCP port, HTTP port, Modbus port. Only clashes whose second member
    // is the Modbus TCP port count, and only when the Modbus box changed or the clashing port
    // differs from the held item.
    const auto clashes = [&] {
        if (!ports || !port)
            return false;
        const auto found = FindLoggerPortClashes({ports->second, ports->first, *port});
        return std::any_of(found.begin(), found.end(), [&](const LoggerPortClash& clash) {
            return clash.second == LoggerPort::ModbusTcp && (portChanged || otherChanged(clash.first));
        });
    };
    // An 80 or 4660 is refused here only when the Modbus box changed; an unchanged held value can
    // still be refused through clashes().
    const bool fixedClash = port && (*port == kWebPort || *port == kLoggerLinkPort);
    if ((portChanged && fixedClash) || clashes()) {
        std::string text = "Selected Modbus TCP port conflicts with HTTP or Quv TCP port";
        // Reaching this point with the box unchanged means clashes() found a clash, and clashes()
        // needs a parsed port, so *port holds a value.
        if (!portChanged)
            text
                += "\n\nThe logger holds Logger TCP Port " + std::to_string(*port) + "; this window did not change it.";
        return refused(text, "Invalid Modbus port selection", Field::Port);
    }
    const auto node = ParseModbusNumberBox(entries.nodeAddressText);
    if (changed(&ModbusSettingsEntries::nodeAddressText) && (!node || *node == 0 || *node > kMaxNodeAddress))
        return refused("Modbus unit number is between 1 and 247", "Invalid Modbus unit number", Field::NodeAddress);
    return std::nullopt;
}

// Both words are built from scratch, so bits that no entry sets are cleared in item;
// MergeModbusSettings keeps them. An unreadable box falls back to time-out 0, delay 1, the
// standard port or node 1.
void StoreModbusSettings(const ModbusSettingsEntries& entries, ModbusConfigItem& item)
{
    const std::uint32_t timeout = ParseModbusNumberBox(entries.timeoutText).value_or(0);
    const std::uint32_t delay = ParseModbusNumberBox(entries.delayText).value_or(1);
    const std::uint32_t port = ParseModbusNumberBox(entries.portText).value_or(ModbusConfigItem::kDefaultPort);
    const std::uint32_t node = ParseModbusNumberBox(entries.nodeAddressText).value_or(1);

    std::uint32_t serial = (node & ModbusConfigItem::kNodeAddressMask)
        | static_cast<std::uint32_t>(entries.bitRate & 3) << ModbusConfigItem::kBitRateShift
        | static_cast<std::uint32_t>(entries.parity & 3) << ModbusConfigItem::kParityShift;
    if (entries.highWordFirst)
        serial |= ModbusConfigItem::kHighWordFirst;
    if (entries.filterClients)
        serial |= ModbusConfigItem::kFilterClients;
    if (!entries.useSubnetMasks)
        serial |= ModbusConfigItem::kSingleAddresses;

    ModbusRoles roles = entries.roles;
    if (roles.tcpServer && roles.rtuSlave)
        roles.rtuSlave = false;
    // The delay is stored less 1 and masked to its field, so "3" becomes 2; the time-out is masked
    // to its own bits.
    std::uint32_t mode = ((delay - 1) << ModbusConfigItem::kDelayShift & ModbusConfigItem::kDelayMask)
        | (timeout & ModbusConfigItem::kTimeoutMask);
    if (entries.retry)
        mode |= ModbusConfigItem::kRetry;
    if (roles.rtuMaster)
        mode |= ModbusConfigItem::kRtuMaster;
    if (roles.rtuSlave)
        mode |= ModbusConfigItem::kRtuSlave;
    if (roles.tcpClient)
        mode |= ModbusConfigItem::kTcpClient;
    if (roles.tcpServer)
        mode |= ModbusConfigItem::kTcpServer;

    item.serialWord = static_cast<std::uint16_t>(serial);
    item.modeWord = static_cast<std::uint16_t>(mode);
    item.tcpPort = static_cast<std::uint16_t>(port);
}

// Stores the entries into a copy of asRead, then builds masks of the bits whose entries differ
// from shown. Those bits come from the copy and every other bit comes from asRead. Example: if
// only parity changed, the serial mask is the two parity bits and the mode word stays as read.
ModbusConfigItem MergeModbusSettings(
    const ModbusConfigItem& asRead, const ModbusSettingsEntries& shown, const ModbusSettingsEntries& entries)
{
    ModbusConfigItem stored = asRead;
    StoreModbusSettings(entries, stored);
    const auto number = [](const std::string& text) { return ParseModbusNumberBox(text); };
    std::uint16_t serialFromEntries = 0;
    std::uint16_t modeFromEntries = 0;
    const auto take = [](std::uint16_t& mask, bool changed, std::uint16_t bits) {
        if (changed)
            mask = static_cast<std::uint16_t>(mask | bits);
    };
    take(serialFromEntries, number(entries.nodeAddressText) != number(shown.nodeAddressText),
        ModbusConfigItem::kNodeAddressMask);
    take(serialFromEntries, entries.bitRate != shown.bitRate, 3u << ModbusConfigItem::kBitRateShift);
    take(serialFromEntries, entries.parity != shown.parity, 3u << ModbusConfigItem::kParityShift);
    take(serialFromEntries, entries.highWordFirst != shown.highWordFirst, ModbusConfigItem::kHighWordFirst);
    take(serialFromEntries, entries.filterClients != shown.filterClients, ModbusConfigItem::kFilterClients);
    take(serialFromEntries, entries.useSubnetMasks != shown.useSubnetMasks, ModbusConfigItem::kSingleAddresses);
    take(modeFromEntries, number(entries.timeoutText) != number(shown.timeoutText), ModbusConfigItem::kTimeoutMask);
    take(modeFromEntries, number(entries.delayText) != number(shown.delayText), ModbusConfigItem::kDelayMask);
    take(modeFromEntries, entries.retry != shown.retry, ModbusConfigItem::kRetry);
    take(modeFromEntries, entries.roles.rtuMaster != shown.roles.rtuMaster, ModbusConfigItem::kRtuMaster);
    take(modeFromEntries, entries.roles.tcpClient != shown.roles.tcpClient, ModbusConfigItem::kTcpClient);
    // RTU Slave and TCP Server share one mask. When either box changed, both bits come from the
    // stored word, where TCP Server has already won; otherwise a word holding both keeps both.
    take(modeFromEntries,
        entries.roles.rtuSlave != shown.roles.rtuSlave || entries.roles.tcpServer != shown.roles.tcpServer,
        ModbusConfigItem::kRtuSlave | ModbusConfigItem::kTcpServer);

    ModbusConfigItem merged = asRead;
    merged.serialWord = static_cast<std::uint16_t>(
        (asRead.serialWord & ~serialFromEntries) | (stored.serialWord & serialFromEntries));
    merged.modeWord
        = static_cast<std::uint16_t>((asRead.modeWord & ~modeFromEntries) | (stored.modeWord & modeFromEntries));
    // The port follows the entries only when its value changed. Otherwise the port as read stays,
    // with 0 replaced by the standard port.
    if (number(entries.portText) != number(shown.portText))
        merged.tcpPort = stored.tcpPort;
    else if (merged.tcpPort == 0)
        merged.tcpPort = ModbusConfigItem::kDefaultPort;
    return merged;
}

}  // namespace corvane
