#pragma once

#include "icons/reporting/ModbusConfigItem.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// The four Modbus roles as the page's check boxes show them.
struct ModbusRoles {
    bool rtuMaster = false;
    bool rtuSlave = false;
    bool tcpClient = false;
    bool tcpServer = false;

    enum class Box { RtuMaster, RtuSlave, TcpClient, TcpServer };

    static ModbusRoles FromModeWord(std::uint16_t modeWord);
    // The boxes after the user clicked box (whose new state roles already
    // holds): the logger's serial port cannot be master and slave at once,
    // and it cannot serve RTU while it serves TCP, so a box clicked on wins.
    // A box clicked off excludes nothing: the other roles stay as they are.
    static ModbusRoles AfterClick(ModbusRoles roles, Box box);
    friend bool operator==(const ModbusRoles&, const ModbusRoles&) = default;
};

// What the Modbus page's settings controls hold, as the user left them.
struct ModbusSettingsEntries {
    ModbusRoles roles;
    bool highWordFirst = false;  // "More-significant 16-bit register at lower Modbus address"
    bool retry = false;
    bool filterClients = false;
    bool useSubnetMasks = false;
    std::string timeoutText;  // tenths of a second
    std::string delayText;    // inter-message delay multiplier
    std::string portText;
    std::string nodeAddressText;
    int bitRate = 0;  // position in the bit rate list, 0..3
    int parity = 0;   // position of the parity radio, 0..3

    // The entries that show item.
    static ModbusSettingsEntries FromItem(const ModbusConfigItem& item);
};

// Why entries cannot be stored: the box's text and caption (exclamation
// icon), and the entry refused.
struct ModbusSettingsRefusal {
    enum class Field { Timeout, Delay, Port, NodeAddress };

    std::string text;
    std::string_view caption;
    Field field = Field::Timeout;
};

// The first entry that cannot be stored, in the order time-out, delay, port,
// node address; nothing when all can. portItem is the configuration's port
// item (u16 HTTP port, u16 the logger's TCP port; empty when absent): the
// Modbus port may match neither (the rule of LoggerPortClash.h).
std::optional<ModbusSettingsRefusal> CheckModbusSettings(
    const ModbusSettingsEntries& entries, std::span<const std::uint8_t> portItem);

// The same for a page that showed shown over the logger's item: a box whose
// value equals what it showed is not checked (the logger's value goes as it
// holds it, even one this page would refuse), and a clash of the port with
// a port of the port item is checked when either of the two changed, the
// port item's against heldPortItem, the port item as the logger holds it.
// A refusal of a port this window did not change says that the logger
// holds it. A null shown checks every box.
std::optional<ModbusSettingsRefusal> CheckModbusSettings(const ModbusSettingsEntries& entries,
    std::span<const std::uint8_t> portItem, const ModbusSettingsEntries* shown,
    std::span<const std::uint8_t> heldPortItem);

// Writes checked entries into item: serial word, port and mode word. With
// both RTU Slave and TCP Server on, TCP Server wins.
void StoreModbusSettings(const ModbusSettingsEntries& entries, ModbusConfigItem& item);

// The item to store when the page that showed asRead as shown holds checked
// entries: each entry that differs from shown (a number box by its value)
// goes into its bits as StoreModbusSettings writes it, and every other bit
// and field keeps asRead's value, the serial word's unused bit 13 and the
// client tables too. TCP Server winning over RTU Slave applies only when
// one of those two boxes changed, so a logger that plays both keeps them
// while the user changes something else. A port of 0 as read becomes the
// standard port, as the page shows it. With entries equal to shown, the
// result is asRead but for that port.
ModbusConfigItem MergeModbusSettings(
    const ModbusConfigItem& asRead, const ModbusSettingsEntries& shown, const ModbusSettingsEntries& entries);

// A number box's text as a decimal number (blanks around it allowed);
// nothing for an empty text, other characters or a value above 65535.
std::optional<std::uint32_t> ParseModbusNumberBox(std::string_view text);

}  // namespace corvane
