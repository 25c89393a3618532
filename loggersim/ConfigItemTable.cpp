/*
 * Holds the fixed list of configuration items as key and value length, and answers lookups against
 * it: a key's length, whether the key belongs to the network interface, and a fresh logger's
 * value. ConfigItemDefault sizes the value from the table, so only keys in the table get a
 * default. Its switch then writes the few non-zero fields into the zero-filled buffer,
 * little-endian.
 */
#include "loggersim/ConfigItemTable.h"

#include "base/ByteWriter.h"

#include <array>

namespace corvane {

namespace {

constexpr std::array<ConfigItem, 35> kItems{{
    {1, 6},
    {7, 4},
    {16, 22},
    {17, 22},
    {22, 128},
    {41, 4},
    {42, 102},
    {64, 72},
    {65, 72},
    {66, 4},
    {67, 4},
    {68, 4},
    {71, 8},
    {72, 134},
    {73, 4},
    {74, 2},
    {76, 14},
    {78, 64},
    {79, 64},
    {80, 64},
    {81, 128},
    {82, 4},
    {83, 4},
    {84, 64},
    {85, 64},
    {86, 128},
    {87, 4},
    {88, 4},
    {89, 4},
    {90, 1},
    {91, 1},
    {92, 16},
    {93, 1},
    {94, 1},
    {95, 1},
}};

}  // namespace

std::span<const ConfigItem> ConfigItemTable() { return kItems; }

// A linear scan over the 35 entries; a key not in the table gives nullopt.
std::optional<std::uint16_t> ConfigItemLength(std::uint8_t key)
{
    for (const ConfigItem& item : ConfigItemTable())
        if (item.key == key)
            return item.length;
    return std::nullopt;
}

bool IsNetworkItem(std::uint8_t key)
{
    switch (key) {
    case 1:
    case 7:
    case 64:
    case 65:
    case 72:
    case 73:
    case 93:
    case 95: return true;
    // Besides the listed keys, every key from 79 to 88 counts.
    default: return key >= 79 && key <= 88;
    }
}

std::vector<std::uint8_t> ConfigItemDefault(std::uint8_t key)
{
    const std::optional<std::uint16_t> length = ConfigItemLength(key);
    // A key outside the table gets an empty value.
    if (!length)
        return {};
    // Every byte the switch below does not write stays zero.
    std::vector<std::uint8_t> value(*length, 0);
    ByteWriter writer(value);
    switch (key) {
    case kItemModbus:
        writer.U16LE(1);
        writer.U16LE(502);
        // Skips to byte 100 of the 102-byte item, so the last two bytes hold 10 and bytes 4 to 99
        // stay zero.
        writer.Seek(100);
        writer.U16LE(10);
        break;
    case kItemMailRetry:
    case kItemFileTransferRetry:
        writer.U16LE(5);
        writer.U16LE(300);
        break;
    case kItemUnlockSequence: writer.FixedText("DSBDSU", 8); break;
    // A fresh logger has MQTT on, with no server yet: retries as for the
    // other servers, the standard secure MQTT port and a heartbeat within
    // the 1 to 60 minutes the program accepts.
    case kItemMqttServer:
        writer.U16LE(5);
        writer.U16LE(300);
        writer.U16LE(8883);
        break;
    case kItemMqttSwitch:
        // The first two bytes stay zero, and the 10 goes into bytes 2 and 3 of the four.
        writer.Seek(2);
        writer.U16LE(10);
        break;
    // LOW, CRITICAL, STOP and OFF battery thresholds in volts.
    case kItemBatteryThresholds:
        // Four 4-byte floats fill the 16-byte item exactly.
        for (const float volts : std::array<float, 4>{3.3f, 3.1f, 3.0f, 2.8f})
            writer.F32LE(volts);
        break;
    // The text is written at the item's full length from the table.
    case kItemNtpServer: writer.FixedText("pool.ntp.org", *length); break;
    case kItemAutoSequence:
        for (const std::uint8_t interval : std::array<std::uint8_t, 4>{2, 4, 8, 16})
            writer.U8(interval);
        break;
    case kItemPorts:
        writer.U16LE(80);
        writer.U16LE(4660);
        break;
    case kItemMacAddress:
        for (const std::uint8_t byte : std::array<std::uint8_t, 6>{0x02, 0x00, 0x5E, 0x10, 0x00, 0x01})
            writer.U8(byte);
        break;
    default: break;
    }
    return value;
}

}  // namespace corvane
