/*
 * Builds a fresh simulated logger's state and translates between the logger's configuration items,
 * which are fixed-length byte values, and the state's fields. The identity items (unit id, unit
 * name, identification, hardware type) live in named fields and are packed or unpacked on each
 * Item or SetItem call. Every other item is kept as bytes in the items map. StateBlock lays out
 * the 136-byte status record field by field, and AddRuntimeMessage keeps a bounded message list
 * with the oldest first.
 */
#include "loggersim/LoggerState.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "loggersim/ConfigItemTable.h"

#include <algorithm>

namespace corvane {

namespace {

// These four keys are never stored in items: Item and SetItem map them onto unitId, unitName,
// serialNumber, revision and hardwareType instead.
bool IsIdentityKey(std::uint8_t key)
{
    return key == kItemUnitId || key == kItemUnitName || key == kItemIdentification || key == kItemHardwareType;
}

// A NUL-terminated text inside a field of size bytes.
std::string FieldText(std::span<const std::uint8_t> value, std::size_t size)
{
    ByteReader reader(value);
    // The min keeps the read inside value when the requested field size is larger than the bytes
    // actually given.
    return std::string(reader.FixedText(std::min(size, value.size())));
}

}  // namespace

LoggerState LoggerState::Fresh()
{
    LoggerState state;
    // Identity keys are skipped because their fresh values come from the member initializers, not
    // from the table defaults.
    for (const ConfigItem& item : ConfigItemTable())
        if (!IsIdentityKey(item.key))
            state.items[item.key] = ConfigItemDefault(item.key);
    // Channel 0 current, 1 high-level Vdc, 2 and 3 low-level Vdc, 4 current.
    BusModule analog{kModuleTypeAnalog, {2, 1, 0}, 700101, "Analog Inputs", 0xAA48};
    // Calibrated 2026-01-15 00:00 UTC, due a year later.
    analog.calibrationLast = 1768435200;
    analog.calibrationDue = 1799971200;
    analog.calibrationComment = "Factory calibration";
    // Modules are keyed by bus address, so the analog module sits at address 1 and the digital one
    // at address 4.
    state.modules[1] = analog;
    BusModule digital{kModuleTypeDigital, {1, 3, 0}, 700402, "Digital I/O", 0};
    state.modules[4] = digital;
    state.modbusUnits[1] = ModbusUnit::Fresh();
    // The map key and the user's first member are both "admin", and ~0 sets all 64 rights bits.
    state.users["admin"] = LoggerUser{"admin", ~std::uint64_t{0}, true};
    return state;
}

std::vector<std::uint8_t> LoggerState::PresentKeys() const
{
    std::vector<std::uint8_t> keys;
    for (const ConfigItem& item : ConfigItemTable()) {
        // A network item is hidden when the hardware type has no network interface, even if a
        // value for it is stored in items.
        if (IsNetworkItem(item.key) && !HasNetworkInterface())
            continue;
        // Identity keys are present whenever they are not hidden; other keys count only once a
        // value is stored for them.
        if (IsIdentityKey(item.key) || items.count(item.key) != 0)
            keys.push_back(item.key);
    }
    return keys;
}

std::optional<std::vector<std::uint8_t>> LoggerState::Item(std::uint8_t key) const
{
    const std::optional<std::uint16_t> length = ConfigItemLength(key);
    // Unknown keys and hidden network items both give nullopt.
    if (!length || (IsNetworkItem(key) && !HasNetworkInterface()))
        return std::nullopt;
    // The result always has the table length and is zero-filled, so short texts and short stored
    // values come out padded with zeros.
    std::vector<std::uint8_t> value(*length, 0);
    ByteWriter writer(value);
    switch (key) {
    // The substr leaves the last byte of the field for a terminating zero.
    case kItemUnitId: writer.FixedText(unitId.substr(0, *length - 1u), *length); return value;
    case kItemUnitName: writer.FixedText(unitName.substr(0, *length - 1u), *length); return value;
    case kItemHardwareType: writer.U8(hardwareType); return value;
    // Identification layout: the serial is a little-endian u32 at offset 0, bytes 4 and 5 stay
    // zero, the revision takes 7 bytes from offset 6 (up to 6 characters plus a zero), and the
    // hardware type is at offset 13.
    case kItemIdentification:
        writer.U32LE(serialNumber);
        writer.Seek(6);
        writer.FixedText(revision.substr(0, 6), 7);
        writer.Seek(13);
        writer.U8(hardwareType);
        return value;
    default: break;
    }
    const auto found = items.find(key);
    if (found == items.end())
        return std::nullopt;
    // A stored value longer than the table length is cut, and a shorter one is followed by zeros.
    std::copy_n(found->second.begin(), std::min(found->second.size(), value.size()), value.begin());
    return value;
}

bool LoggerState::SetItem(std::uint8_t key, std::span<const std::uint8_t> value)
{
    const std::optional<std::uint16_t> length = ConfigItemLength(key);
    // A value longer than the item is rejected rather than cut, but a shorter one is accepted.
    if (!length || value.size() > *length)
        return false;
    // Zero-filling first means a short identification reads zeros: a 2-byte value {a, b} gives
    // serial a + 256·b and an empty revision.
    std::vector<std::uint8_t> full(*length, 0);
    std::copy(value.begin(), value.end(), full.begin());
    ByteReader reader(full);
    switch (key) {
    // Reading stops one byte short of the field, which matches the limit Item writes.
    case kItemUnitId: unitId = FieldText(full, *length - 1u); return true;
    case kItemUnitName: unitName = FieldText(full, *length - 1u); return true;
    case kItemHardwareType: hardwareType = reader.U8(); return true;
    case kItemIdentification:
        serialNumber = reader.U32LE();
        revision = FieldText(std::span<const std::uint8_t>(full).subspan(6, 7), 6);
        reader.Seek(13);
        // The identification's byte 13 also overwrites hardwareType, so whichever of the two items
        // is set last wins.
        hardwareType = reader.U8();
        return true;
    default: break;
    }
    // The value is stored at full table length, so Item reads it back unchanged.
    items[key] = std::move(full);
    return true;
}

std::vector<std::uint8_t> LoggerState::StateBlock(std::int64_t loggerTime) const
{
    // Each text keeps at most 21 bytes in a 22-byte field, so the field always ends with a zero.
    std::vector<std::uint8_t> block(kStateBlockSize, 0);
    ByteWriter writer(block);
    writer.FixedText(unitName.substr(0, 21), 22, "unit name");
    writer.FixedText(unitId.substr(0, 21), 22, "unit id");
    writer.U32LE(firmwareVersion, "firmware version");
    // StatusWordNow sets bit 31 from running, whatever statusWord itself holds there.
    writer.U32LE(StatusWordNow(), "status word");
    writer.I32LE(static_cast<std::int32_t>(loggerTime), "logger time");
    writer.U16LE(daylightRule, "daylight rule");
    writer.I16LE(timeZoneMinutes, "time zone");
    writer.Zeros(4, "spare");
    writer.FixedText(netName.substr(0, 21), 22, "net name");
    writer.FixedText(netDescription.substr(0, 21), 22, "net description");
    writer.U32LE(logMemoryKb, "log memory size");
    writer.U32LE(logUsedKb, "log memory used");
    writer.I32LE(netMemoryBytes, "net memory used");
    writer.F32LE(supplyVolts, "supply volts");
    writer.F32LE(batteryVolts, "battery volts");
    writer.F32LE(temperatureC, "temperature");
    // The interface kind byte is the whole hardware type, not only its network bits.
    writer.U8(hardwareType, "interface kind");
    writer.U8(clockBattery, "clock battery");
    writer.U8(signalBars, "signal");
    writer.U8(cellQualityBars, "cell quality");
    return block;
}

void LoggerState::AddRuntimeMessage(std::int64_t time, std::string_view text)
{
    // At 64 entries the oldest is dropped before the new one is appended, so the list never grows
    // past kMaxRuntimeMessages.
    if (runtimeMessages.size() >= kMaxRuntimeMessages)
        runtimeMessages.erase(runtimeMessages.begin());
    // The text is cut to 200 bytes, and a Windows-1252 byte is one character.
    runtimeMessages.push_back({time, std::string(text.substr(0, kMaxRuntimeMessageBytes))});
}

}  // namespace corvane
