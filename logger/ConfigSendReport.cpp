#include "logger/ConfigSendReport.h"

#include "logger/ConfigImage.h"

#include <array>
#include <cstdio>

namespace corvane {

namespace {

// The pages as their tabs read, in the sheet's order.
constexpr std::string_view kSystem = "System";
constexpr std::string_view kComm = "Email / FTP / MQTT / Comm";
constexpr std::string_view kNetwork = "Network";
constexpr std::string_view kFrontPanel = "Front Panel";
constexpr std::string_view kModbus = "Modbus";
constexpr std::string_view kOther = "Other items";
constexpr std::array kPageOrder{kSystem, kComm, kNetwork, kFrontPanel, kModbus, kOther};

enum class Kind {
    Bytes,  // the area's bytes
    Text,   // the NUL-terminated text in the area
    Bits,   // the bits of mask in the u16 at offset
};

struct Setting {
    std::uint8_t key;
    std::uint16_t offset;
    std::uint16_t size;
    Kind kind;
    std::uint16_t mask;
    std::string_view page;
    std::string_view name;
    // A port or address: the logger is reached through it after its next reset.
    bool link = false;
};

constexpr Setting Bytes(std::uint8_t key, std::uint16_t offset, std::uint16_t size, std::string_view page,
    std::string_view name, bool link = false)
{
    return {key, offset, size, Kind::Bytes, 0, page, name, link};
}
constexpr Setting TextSetting(
    std::uint8_t key, std::uint16_t offset, std::uint16_t size, std::string_view page, std::string_view name)
{
    return {key, offset, size, Kind::Text, 0, page, name, false};
}
constexpr Setting Bits(std::uint8_t key, std::uint16_t offset, std::uint16_t mask, std::string_view name)
{
    return {key, offset, 2, Kind::Bits, mask, kModbus, name, false};
}

constexpr std::array kSettings{
    Bytes(1, 0, 6, kSystem, "MAC address"),
    Bytes(7, 0, 2, kComm, "Via Browser (HTTP) port", true),
    Bytes(7, 2, 2, kComm, "Via Corvane port", true),
    TextSetting(16, 0, 22, kSystem, "Unit ID"),
    TextSetting(17, 0, 22, kSystem, "Unit Name"),
    TextSetting(22, 0, 32, kSystem, "Last Cal"),
    TextSetting(22, 32, 32, kSystem, "Cal Due"),
    TextSetting(22, 64, 64, kSystem, "Calibration Note"),
    Bits(42, 0, 0x00FF, "Quv Modbus Node Address"),
    Bits(42, 0, 0x0300, "Bitrate"),
    Bits(42, 0, 0x0C00, "Parity"),
    Bits(42, 0, 0x1000, "More-significant 16-bit register at lower Modbus address"),
    Bits(42, 0, 0x4000, "Filter Client Addresses"),
    Bits(42, 0, 0x8000, "Use Subnet Masks"),
    Bytes(42, 2, 2, kModbus, "Logger TCP Port", true),
    Bytes(42, 4, 64, kModbus, "Client addresses"),
    Bytes(42, 68, 32, kModbus, "Priority addresses"),
    Bits(42, 100, 0x00FF, "Response Timeout"),
    Bits(42, 100, 0x0700, "Inter-Message Delay Multiplier"),
    Bits(42, 100, 0x0800, "Retry on Modbus error"),
    Bits(42, 100, 0x1000, "Modbus TCP Server"),
    Bits(42, 100, 0x2000, "Modbus TCP Client"),
    Bits(42, 100, 0x4000, "Modbus RTU Slave"),
    Bits(42, 100, 0x8000, "Modbus RTU Master"),
    Bytes(64, 0, 4, kNetwork, "IP address", true),
    Bytes(64, 4, 4, kNetwork, "Subnet mask", true),
    Bytes(64, 8, 4, kNetwork, "Gateway", true),
    Bytes(64, 12, 4, kNetwork, "DNS Primary", true),
    Bytes(64, 16, 4, kNetwork, "DNS Secondary", true),
    Bytes(64, 20, 4, kNetwork, "DHCP", true),
    Bytes(65, 0, 1, kNetwork, "Enable Standby Power Mode"),
    Bytes(65, 2, 1, kNetwork, "WiFi Channel"),
    Bytes(65, 6, 1, kNetwork, "WiFi TX Power"),
    TextSetting(65, 8, 32, kNetwork, "WiFi SSID"),
    TextSetting(65, 40, 32, kNetwork, "WiFi PSK"),
    Bytes(67, 0, 2, kComm, "Email number of retries"),
    Bytes(67, 2, 2, kComm, "Email minutes between retries"),
    Bytes(68, 0, 2, kComm, "FTP number of retries"),
    Bytes(68, 2, 2, kComm, "FTP minutes between retries"),
    TextSetting(71, 0, 7, kFrontPanel, "Key Sequence"),
    Bytes(72, 0, 2, kComm, "MQTT number of retries"),
    Bytes(72, 2, 2, kComm, "MQTT minutes between retries"),
    Bytes(72, 4, 2, kComm, "MQTT server port"),
    TextSetting(72, 6, 128, kComm, "MQTT server name"),
    Bytes(73, 0, 1, kComm, "Disable MQTT"),
    Bytes(73, 2, 2, kComm, "MQTT heartbeat"),
    Bytes(74, 0, 2, kFrontPanel, "Allow front panel lockout in Program Nets"),
    TextSetting(79, 0, 64, kComm, "Email server name"),
    TextSetting(80, 0, 64, kComm, "Email user name"),
    TextSetting(81, 0, 128, kComm, "Email password"),
    Bytes(82, 0, 4, kComm, "Email server port"),
    Bytes(83, 0, 4, kComm, "Email security"),
    TextSetting(84, 0, 64, kComm, "FTP server name"),
    TextSetting(85, 0, 64, kComm, "FTP user name"),
    TextSetting(86, 0, 128, kComm, "FTP password"),
    Bytes(87, 0, 4, kComm, "FTP server port"),
    Bytes(88, 0, 4, kComm, "FTP security"),
    Bytes(89, 0, 4, kFrontPanel, "Probe/Message Auto-Sequence Intervals"),
    Bytes(92, 0, 4, kSystem, "Battery threshold LOW"),
    Bytes(92, 4, 4, kSystem, "Battery threshold CRITICAL"),
    Bytes(92, 8, 4, kSystem, "Battery threshold STOP"),
    Bytes(92, 12, 4, kSystem, "Battery threshold OFF"),
    Bytes(93, 0, 1, kComm, "Enable Web Server"),
    Bytes(94, 0, 1, kSystem, "Run as BASIC model"),
    Bytes(95, 0, 1, kComm, "Enable MQTT"),
};

bool Changed(const ConfigImage& held, const ConfigImage& sent, const Setting& setting)
{
    switch (setting.kind) {
    case Kind::Text:
        return held.Text(setting.key, setting.offset, setting.size)
            != sent.Text(setting.key, setting.offset, setting.size);
    case Kind::Bits:
        return ((held.U16(setting.key, setting.offset) ^ sent.U16(setting.key, setting.offset)) & setting.mask) != 0;
    case Kind::Bytes: break;
    }
    const auto before = held.GetItemField(setting.key);
    const auto after = sent.GetItemField(setting.key);
    for (std::size_t i = setting.offset; i < std::size_t{setting.offset} + setting.size && i < before.size(); ++i)
        if (before[i] != after[i])
            return true;
    return false;
}

// A change of the key's bytes that no setting covers (bytes after a text's
// NUL are covered by their text).
bool UncoveredChange(const ConfigImage& held, const ConfigImage& sent, std::uint8_t key)
{
    const auto before = held.GetItemField(key);
    const auto after = sent.GetItemField(key);
    std::vector<std::uint8_t> covered(before.size(), 0);
    for (const Setting& setting : kSettings) {
        if (setting.key != key)
            continue;
        for (std::size_t i = setting.offset; i < std::size_t{setting.offset} + setting.size && i < covered.size();
             ++i) {
            if (setting.kind != Kind::Bits)
                covered[i] = 0xFF;
            else
                covered[i] |= static_cast<std::uint8_t>(i == setting.offset ? setting.mask & 0xFF : setting.mask >> 8);
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (((before[i] ^ after[i]) & ~covered[i]) != 0)
            return true;
    return false;
}

std::string Reason(const ConfigSendCut& cut)
{
    switch (cut.end) {
    case ConfigSendEnd::LinkLost: return "The link to the logger was lost while the configuration was being sent.";
    case ConfigSendEnd::TimedOut: return "The logger did not answer in time while the configuration was being sent.";
    case ConfigSendEnd::ErrorReply: {
        char code[16] = {};
        std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(cut.code & 0xFFFF));
        return "The logger refused a configuration item (error " + std::string(code) + ": " + cut.text
            + "), and the send stopped there.";
    }
    case ConfigSendEnd::NotSent:
        return "A configuration item could not be sent (error " + std::to_string(cut.code)
            + "), and the send stopped there.";
    }
    return {};
}

// One line per page, in the sheet's order, each naming its settings.
void AppendByPage(std::string& text, const std::vector<ConfigSettingName>& names)
{
    for (const std::string_view page : kPageOrder) {
        std::string line;
        for (const ConfigSettingName& name : names) {
            if (name.page != page)
                continue;
            line += line.empty() ? "\n    " + std::string(page) + ": " : std::string(", ");
            line += name.field;
        }
        text += line;
    }
}

void AppendGroup(std::string& text, std::string_view head, const std::vector<ConfigSettingName>& names)
{
    text += "\n";
    text += head;
    if (names.empty()) {
        text += "\n    none";
        return;
    }
    AppendByPage(text, names);
}

// Appends the settings of the key whose values differ between the images.
void AppendChanges(
    std::vector<ConfigSettingName>& names, const ConfigImage& before, const ConfigImage& after, std::uint8_t key)
{
    for (const Setting& setting : kSettings)
        if (setting.key == key && Changed(before, after, setting))
            names.push_back({setting.page, std::string(setting.name)});
    if (UncoveredChange(before, after, key))
        names.push_back({kOther, "configuration item " + std::to_string(key)});
}

}  // namespace

ConfigSendGroups ConfigSendReport::Group(const ConfigImage& held, const ConfigImage& sent, const ConfigSendCut& cut)
{
    ConfigSendGroups groups;
    const auto groupOf = [&](std::uint8_t key) -> std::vector<ConfigSettingName>* {
        if (key < cut.key)
            return &groups.written;
        if (key > cut.key)
            return &groups.notSent;
        switch (cut.end) {
        case ConfigSendEnd::LinkLost:
        case ConfigSendEnd::TimedOut: return &groups.maybeWritten;
        case ConfigSendEnd::ErrorReply: return &groups.refused;
        case ConfigSendEnd::NotSent: return &groups.notSent;
        }
        return &groups.notSent;
    };
    for (const ConfigKeyField& field : ConfigImage::KeyTable()) {
        std::vector<ConfigSettingName>* group = groupOf(field.key);
        const bool reached = group == &groups.written || group == &groups.maybeWritten;
        for (const Setting& setting : kSettings)
            if (setting.key == field.key && Changed(held, sent, setting))
                groups.linkSettingWritten = groups.linkSettingWritten || (setting.link && reached);
        AppendChanges(*group, held, sent, field.key);
    }
    return groups;
}

std::string ConfigSendReport::Text(const ConfigImage& held, const ConfigImage& sent, const ConfigSendCut& cut)
{
    const ConfigSendGroups groups = Group(held, sent, cut);
    std::string text = Reason(cut);
    if (groups.Empty()) {
        text += "\n\nNo setting was changed, so the logger holds its configuration as before.";
    } else {
        // The send stopped after the last changed item: every change is in
        // the logger, but the reset that ends a full send did not follow.
        if (!groups.written.empty() && groups.maybeWritten.empty() && groups.refused.empty()
            && groups.notSent.empty())
            text += " The logger holds the whole change, but it was not reset.";
        else if (!groups.written.empty())
            text += " The logger holds part of the change.";
        else if (!groups.maybeWritten.empty())
            text += " The logger may hold part of the change.";
        else
            text += " The logger holds none of the change.";
        text += "\n\nOf the settings changed:";
        AppendGroup(text, "Written to the logger:", groups.written);
        if (cut.end == ConfigSendEnd::LinkLost || cut.end == ConfigSendEnd::TimedOut)
            AppendGroup(text, "May have been written (no reply came):", groups.maybeWritten);
        if (cut.end == ConfigSendEnd::ErrorReply)
            AppendGroup(text, "Refused by the logger:", groups.refused);
        AppendGroup(text, "Not sent:", groups.notSent);
        if (groups.linkSettingWritten)
            text += "\n\nA changed port or address takes effect at the logger's next reset.";
    }
    text += "\n\nClose this dialog and, once connected to the logger, open Logger Configuration again to see what "
            "the logger now holds.";
    return text;
}

std::vector<ConfigSettingName> ConfigSendReport::ChangedSettings(
    const ConfigImage& before, const ConfigImage& after, std::span<const std::uint8_t> keys)
{
    std::vector<ConfigSettingName> names;
    for (const std::uint8_t key : keys)
        AppendChanges(names, before, after, key);
    return names;
}

std::string ConfigSendReport::OverwrittenText(const std::vector<ConfigSettingName>& names)
{
    std::string text = "After this window read the logger, another program changed these settings, and this window "
                       "changed the same configuration items. The logger now holds them as this window sent them:";
    AppendByPage(text, names);
    return text;
}

}  // namespace corvane
