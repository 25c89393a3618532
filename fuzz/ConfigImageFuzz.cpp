// Reads arbitrary bytes as the configuration items a sheet reads from the
// logger: each a key byte, a length byte and that many value bytes (fewer
// at the end), stored into a fresh configuration image. Then the sheet's
// pages read it: the server settings of each kind and the Modbus page's
// item, tables and entries. A value is stored exactly for the keys with a
// field, as far as the field holds it; the Modbus item writes back to the
// same bytes; what a page writes back reads again to itself and writes
// again to the same bytes.
#include "icons/reporting/ModbusAddressTables.h"
#include "icons/reporting/ModbusConfigItem.h"
#include "icons/reporting/ModbusSettingsEntries.h"
#include "logger/ConfigImage.h"
#include "logger/ConfigModbusSettings.h"
#include "logger/ServerSettings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

namespace {

using namespace corvane;

std::vector<std::uint8_t> Bytes(const ModbusConfigItem& item)
{
    std::vector<std::uint8_t> bytes(ModbusConfigItem::kSize);
    item.Write(bytes);
    return bytes;
}

void CheckServers(const ConfigImage& image)
{
    for (const char kind : {kServerKindMail, kServerKindFileTransfer, kServerKindMqtt}) {
        const std::optional<ServerSettings> read = ReadServerSettings(image, kind);
        if (!read)
            std::abort();
        // The first write may cut a text the image held without its NUL;
        // from then on the settings hold.
        ConfigImage copy = image;
        if (!WriteServerSettings(copy, kind, *read))
            std::abort();
        const std::optional<ServerSettings> again = ReadServerSettings(copy, kind);
        if (!again || !WriteServerSettings(copy, kind, *again) || ReadServerSettings(copy, kind) != again)
            std::abort();
        if (again->serverName.size() > 4 * 127 || again->userName.size() > 4 * kServerUserNameLimit
            || again->password.size() > 4 * kServerPasswordLimit)
            std::abort();
    }
}

void CheckModbus(ConfigImage& image)
{
    ConfigModbusSettings settings(image);
    const std::span<std::uint8_t> field = settings.ModbusItem();
    if (field.size() != ModbusConfigItem::kSize)
        std::abort();
    const ModbusConfigItem item = ModbusConfigItem::Read(field);
    if (!std::equal(field.begin(), field.end(), Bytes(item).begin()))
        std::abort();

    // The tables as the page stores them, loaded and stored again.
    ModbusConfigItem stored = item;
    ModbusAddressTables tables;
    tables.Load(item);
    tables.Store(stored);
    ModbusConfigItem restored = stored;
    ModbusAddressTables reloaded;
    reloaded.Load(stored);
    reloaded.Store(restored);
    if (Bytes(restored) != Bytes(stored))
        std::abort();

    // The settings entries as the page shows them, stored when they pass.
    const ModbusSettingsEntries entries = ModbusSettingsEntries::FromItem(item);
    // Unchanged, they leave the item as read but for a port of 0.
    ModbusConfigItem lookedAt = MergeModbusSettings(item, entries, entries);
    if (lookedAt.tcpPort != (item.tcpPort == 0 ? ModbusConfigItem::kDefaultPort : item.tcpPort))
        std::abort();
    lookedAt.tcpPort = item.tcpPort;
    if (Bytes(lookedAt) != Bytes(item))
        std::abort();
    if (CheckModbusSettings(entries, settings.PortItem()))
        return;
    ModbusConfigItem once = item;
    StoreModbusSettings(entries, once);
    ModbusConfigItem twice = once;
    StoreModbusSettings(ModbusSettingsEntries::FromItem(once), twice);
    if (Bytes(twice) != Bytes(once))
        std::abort();
    once.Write(field);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ConfigImage image;
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t key = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        const std::span<const std::uint8_t> value(data + at + 2, length);
        at += 2 + length;
        const std::uint16_t fieldLength = ConfigImage::FieldLength(key);
        if (image.StoreValue(key, value) != (fieldLength != 0))
            std::abort();
        const std::span<const std::uint8_t> field = image.GetItemField(key);
        const std::size_t kept = std::min<std::size_t>(length, fieldLength);
        if (field.size() != fieldLength
            || !std::equal(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(kept), field.begin()))
            std::abort();
        const std::span<const std::uint8_t> sent = image.WriteBytes(key);
        if (sent.size() > field.size())
            std::abort();
    }
    CheckServers(image);
    CheckModbus(image);
    CheckServers(image);
    return 0;
}
