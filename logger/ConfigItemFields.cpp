/*
 * Lists every setting the pages edit as a field of a configuration item, with its byte range, how
 * the value lies there and the page and name where the user sees it. Images are compared and
 * copied field by field. The table is sorted by key so that OfKey can take each item's fields as
 * one run. Differs and CopyInto treat a field by its kind. UncoveredChange builds a per-byte mask
 * of the bits the key's fields cover and reports any other difference, which ItemName then names
 * under the other-items page.
 */
#include "logger/ConfigItemFields.h"

#include "logger/ConfigImage.h"

#include <algorithm>
#include <array>
#include <vector>

namespace corvane {

namespace {

// The pages as their tabs read.
constexpr std::string_view kSystemPage = "System";
constexpr std::string_view kCommPage = "Email / FTP / MQTT / Comm";
constexpr std::string_view kNetworkPage = "Network";
constexpr std::string_view kFrontPanelPage = "Front Panel";
constexpr std::string_view kModbusPage = "Modbus";
// Page names in tab order with the catch-all page last; PageOrder returns this array.
constexpr std::array kFieldPageOrder{
    kSystemPage, kCommPage, kNetworkPage, kFrontPanelPage, kModbusPage, ConfigItemFields::kOtherPage};

constexpr ConfigItemField ByteField(std::uint8_t key, std::uint16_t offset, std::uint16_t size, std::string_view page,
    std::string_view name, bool link = false, std::uint8_t tie = 0)
{
    // Byte fields carry no mask; link marks a port or address field.
    return {key, offset, size, ConfigFieldKind::Bytes, 0, page, name, link, tie};
}
constexpr ConfigItemField TextField(std::uint8_t key, std::uint16_t offset, std::uint16_t size, std::string_view page,
    std::string_view name, std::uint8_t tie = 0)
{
    return {key, offset, size, ConfigFieldKind::Text, 0, page, name, false, tie};
}
constexpr ConfigItemField ModbusBits(
    std::uint16_t offset, std::uint16_t mask, std::string_view name, std::uint8_t tie = 0)
{
    // Every bits field lies in the Modbus item 42 as a two-byte word read through U16.
    return {42, offset, 2, ConfigFieldKind::Bits, mask, kModbusPage, name, false, tie};
}

// Ties join fields the user edits as one group: clicking a Modbus role on
// unticks the roles it excludes (RTU Master and RTU Slave; RTU Slave and TCP
// Server), the allowed table is single addresses or pairs as serial word
// bit 15 says, and an SSID goes with its pre-shared key. TCP Client is no
// part of the roles' tie: no click on another role changes it, nor does it
// change another, so another program's TCP Client stays through a change of
// the other roles here. Item 7's two ports are separate fields: the rules
// between ports (ConfigSendRules) judge them as they will be sent.
constexpr std::uint8_t kAllowedTableTie = 1;
constexpr std::uint8_t kRolesTie = 2;
// Shares its value with kAllowedTableTie without conflict, since ties only join fields of the same
// item.
constexpr std::uint8_t kWirelessNetworkTie = 1;

constexpr std::array kFields{
    ByteField(1, 0, 6, kSystemPage, "MAC address"),
    ByteField(7, 0, 2, kCommPage, "Via Browser (HTTP) port", true),
    ByteField(7, 2, 2, kCommPage, "Via Corvane port", true),
    TextField(16, 0, 22, kSystemPage, "Unit ID"),
    TextField(17, 0, 22, kSystemPage, "Unit Name"),
    TextField(22, 0, 32, kSystemPage, "Last Cal"),
    TextField(22, 32, 32, kSystemPage, "Cal Due"),
    TextField(22, 64, 64, kSystemPage, "Calibration Note"),
    ModbusBits(0, 0x00FF, "Quv Modbus Node Address"),
    ModbusBits(0, 0x0300, "Bitrate"),
    ModbusBits(0, 0x0C00, "Parity"),
    ModbusBits(0, 0x1000, "More-significant 16-bit register at lower Modbus address"),
    ModbusBits(0, 0x4000, "Filter Client Addresses"),
    ModbusBits(0, 0x8000, "Use Subnet Masks", kAllowedTableTie),
    ByteField(42, 2, 2, kModbusPage, "Logger TCP Port", true),
    ByteField(42, 4, 64, kModbusPage, "Client addresses", false, kAllowedTableTie),
    ByteField(42, 68, 32, kModbusPage, "Priority addresses"),
    ModbusBits(100, 0x00FF, "Response Timeout"),
    ModbusBits(100, 0x0700, "Inter-Message Delay Multiplier"),
    ModbusBits(100, 0x0800, "Retry on Modbus error"),
    ModbusBits(100, 0x1000, "Modbus TCP Server", kRolesTie),
    ModbusBits(100, 0x2000, "Modbus TCP Client"),
    ModbusBits(100, 0x4000, "Modbus RTU Slave", kRolesTie),
    ModbusBits(100, 0x8000, "Modbus RTU Master", kRolesTie),
    ByteField(64, 0, 4, kNetworkPage, "IP address", true),
    ByteField(64, 4, 4, kNetworkPage, "Subnet mask", true),
    ByteField(64, 8, 4, kNetworkPage, "Gateway", true),
    ByteField(64, 12, 4, kNetworkPage, "DNS Primary", true),
    ByteField(64, 16, 4, kNetworkPage, "DNS Secondary", true),
    ByteField(64, 20, 4, kNetworkPage, "DHCP", true),
    ByteField(65, 0, 1, kNetworkPage, "Enable Standby Power Mode"),
    ByteField(65, 2, 1, kNetworkPage, "WiFi Channel"),
    ByteField(65, 6, 1, kNetworkPage, "WiFi TX Power"),
    TextField(65, 8, 32, kNetworkPage, "WiFi SSID", kWirelessNetworkTie),
    TextField(65, 40, 32, kNetworkPage, "WiFi PSK", kWirelessNetworkTie),
    ByteField(67, 0, 2, kCommPage, "Email number of retries"),
    ByteField(67, 2, 2, kCommPage, "Email minutes between retries"),
    ByteField(68, 0, 2, kCommPage, "FTP number of retries"),
    ByteField(68, 2, 2, kCommPage, "FTP minutes between retries"),
    TextField(71, 0, 7, kFrontPanelPage, "Key Sequence"),
    ByteField(72, 0, 2, kCommPage, "MQTT number of retries"),
    ByteField(72, 2, 2, kCommPage, "MQTT minutes between retries"),
    ByteField(72, 4, 2, kCommPage, "MQTT server port"),
    TextField(72, 6, 128, kCommPage, "MQTT server name"),
    ByteField(73, 0, 1, kCommPage, "Disable MQTT"),
    ByteField(73, 2, 2, kCommPage, "MQTT heartbeat"),
    ByteField(74, 0, 2, kFrontPanelPage, "Allow front panel lockout in Program Nets"),
    TextField(79, 0, 64, kCommPage, "Email server name"),
    TextField(80, 0, 64, kCommPage, "Email user name"),
    TextField(81, 0, 128, kCommPage, "Email password"),
    ByteField(82, 0, 4, kCommPage, "Email server port"),
    ByteField(83, 0, 4, kCommPage, "Email security"),
    TextField(84, 0, 64, kCommPage, "FTP server name"),
    TextField(85, 0, 64, kCommPage, "FTP user name"),
    TextField(86, 0, 128, kCommPage, "FTP password"),
    ByteField(87, 0, 4, kCommPage, "FTP server port"),
    ByteField(88, 0, 4, kCommPage, "FTP security"),
    ByteField(89, 0, 1, kFrontPanelPage, "Probe/Message Auto-Sequence Interval 1"),
    ByteField(89, 1, 1, kFrontPanelPage, "Probe/Message Auto-Sequence Interval 2"),
    ByteField(89, 2, 1, kFrontPanelPage, "Probe/Message Auto-Sequence Interval 3"),
    ByteField(89, 3, 1, kFrontPanelPage, "Probe/Message Auto-Sequence Interval 4"),
    ByteField(92, 0, 4, kSystemPage, "Battery threshold LOW"),
    ByteField(92, 4, 4, kSystemPage, "Battery threshold CRITICAL"),
    ByteField(92, 8, 4, kSystemPage, "Battery threshold STOP"),
    ByteField(92, 12, 4, kSystemPage, "Battery threshold OFF"),
    ByteField(93, 0, 1, kCommPage, "Enable Web Server"),
    ByteField(94, 0, 1, kSystemPage, "Run as BASIC model"),
    ByteField(95, 0, 1, kCommPage, "Enable MQTT"),
};

// OfKey depends on this order because it takes the run that starts at the first matching field, so
// fields of one key that were split apart would lose the later ones.
static_assert(std::is_sorted(kFields.begin(), kFields.end(),
                  [](const ConfigItemField& a, const ConfigItemField& b) { return a.key < b.key; }),
    "the fields go in ascending key order");

// The field's bytes of the image's item; empty when the item is shorter.
std::span<const std::uint8_t> FieldArea(const ConfigImage& image, const ConfigItemField& field)
{
    const auto item = image.GetItemField(field.key);
    // Adding in size_t keeps offset + size from wrapping; a field beyond a short item reads as
    // empty, as does any field of a key without one.
    if (std::size_t{field.offset} + field.size > item.size())
        return {};
    return item.subspan(field.offset, field.size);
}

}  // namespace

bool ConfigItemField::Differs(const ConfigImage& a, const ConfigImage& b) const
{
    // Text compares only up to each NUL, so stale bytes after it are no difference.
    switch (kind) {
    case ConfigFieldKind::Text: return a.Text(key, offset, size) != b.Text(key, offset, size);
    // Only the masked bits count: the words 0x0100 and 0x0200 differ under mask 0x0300 but not
    // under mask 0x00FF.
    case ConfigFieldKind::Bits: return ((a.U16(key, offset) ^ b.U16(key, offset)) & mask) != 0;
    case ConfigFieldKind::Bytes: break;
    }
    const auto left = FieldArea(a, *this);
    const auto right = FieldArea(b, *this);
    // The four-iterator form makes an empty area differ from a non-empty one, while two empty
    // areas are equal.
    return !std::equal(left.begin(), left.end(), right.begin(), right.end());
}

void ConfigItemField::CopyInto(ConfigImage& into, const ConfigImage& from) const
{
    if (kind == ConfigFieldKind::Bits) {
        // Keeps the target's bits outside the mask: into 0x1234 and from 0xABCD with mask 0x00FF
        // give 0x12CD.
        const auto kept = static_cast<std::uint16_t>(into.U16(key, offset) & ~mask);
        into.SetU16(key, offset, static_cast<std::uint16_t>(kept | (from.U16(key, offset) & mask)));
        return;
    }
    const auto source = FieldArea(from, *this);
    const auto target = into.GetItemField(key);
    // Nothing is copied when the source field is missing or would not fit in the target item; a
    // text copy takes the whole area, bytes after the NUL included.
    if (source.empty() || std::size_t{offset} + source.size() > target.size())
        return;
    std::copy(source.begin(), source.end(), target.begin() + offset);
}

std::span<const ConfigItemField> ConfigItemFields::All() { return kFields; }

std::span<const ConfigItemField> ConfigItemFields::OfKey(std::uint8_t key)
{
    // For a key without fields, first is end, so the span is empty.
    const auto first = std::find_if(
        kFields.begin(), kFields.end(), [key](const ConfigItemField& field) { return field.key == key; });
    const auto last
        = std::find_if(first, kFields.end(), [key](const ConfigItemField& field) { return field.key != key; });
    return {first, last};
}

std::span<const std::string_view> ConfigItemFields::PageOrder() { return kFieldPageOrder; }

bool ConfigItemFields::UncoveredChange(const ConfigImage& a, const ConfigImage& b, std::uint8_t key)
{
    const auto before = a.GetItemField(key);
    const auto after = b.GetItemField(key);
    // Differing item lengths count as an uncovered change.
    if (before.size() != after.size())
        return true;
    // The bits each byte's fields cover; a text covers its whole area, so
    // what follows its NUL is no uncovered change.
    std::vector<std::uint8_t> covered(before.size(), 0);
    for (const ConfigItemField& field : OfKey(key)) {
        // The i < covered.size() bound stops a field that runs past the item from writing outside
        // the vector.
        for (std::size_t i = field.offset; i < std::size_t{field.offset} + field.size && i < covered.size(); ++i) {
            // Byte and text fields cover whole bytes; a bits field spans two bytes, the byte at
            // its offset taking mask & 0xFF and the next byte mask >> 8.
            if (field.kind != ConfigFieldKind::Bits)
                covered[i] = 0xFF;
            else
                covered[i] |= static_cast<std::uint8_t>(i == field.offset ? field.mask & 0xFF : field.mask >> 8);
        }
    }
    // Example for item 42, byte 1: the masks at offset 0 cover 0x03, 0x0C, 0x10, 0x40 and 0x80,
    // giving 0xDF, so only a change of bit 0x20 there is reported.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (((before[i] ^ after[i]) & ~covered[i]) != 0)
            return true;
    return false;
}

ConfigSettingName ConfigItemFields::ItemName(std::uint8_t key)
{
    // Example: key 41 is named "configuration item 41" on the other-items page.
    return {kOtherPage, "configuration item " + std::to_string(key)};
}

}  // namespace corvane
