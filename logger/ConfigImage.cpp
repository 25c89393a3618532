/*
 * Lays every configuration item of the key table end to end in one byte buffer and keeps each
 * key's start offset in a 256-entry table indexed by key. GetItemField maps a key to its slice of
 * the buffer. Area narrows that slice to an offset and size and returns empty whenever the request
 * leaves the field, so every typed getter reads 0 and every setter does nothing out of range.
 * WriteBytes and StoreValue are the send and receive sides of a field.
 */
#include "logger/ConfigImage.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace corvane {

namespace {

// Keys must be unique, because the constructor gives each entry the next offset and a repeated key
// would overwrite its earlier offset while still reserving bytes. The lengths here sum to 1144
// bytes.
constexpr std::array<ConfigKeyField, 32> kKeyTable { {
    { 1, 6 }, { 7, 4 }, { 16, 22 }, { 17, 22 }, { 22, 128 }, { 41, 4 }, { 42, 102 }, { 64, 72 }, { 65, 72 },
    { 66, 4 }, { 67, 4 }, { 68, 4 }, { 71, 8 }, { 72, 134 }, { 73, 4 }, { 74, 2 }, { 79, 64 }, { 80, 64 },
    { 81, 128 }, { 82, 4 }, { 83, 4 }, { 84, 64 }, { 85, 64 }, { 86, 128 }, { 87, 4 }, { 88, 4 }, { 89, 4 },
    { 90, 1 }, { 92, 16 }, { 93, 1 }, { 94, 1 }, { 95, 1 },
} };

// Marks a key with no field in offsets_; no real offset reaches this value because the buffer is
// far smaller.
constexpr std::uint32_t kNoField = 0xFFFFFFFFu;

}  // namespace

std::span<const ConfigKeyField> ConfigImage::KeyTable()
{
    return kKeyTable;
}

std::uint16_t ConfigImage::FieldLength(std::uint8_t key)
{
    // A linear scan over the 32 entries, run on every field access through GetItemField.
    for (const ConfigKeyField& field : KeyTable()) {
        if (field.key == key) {
            return field.length;
        }
    }
    return 0;
}

bool ConfigImage::IsSentAsText(std::uint8_t key)
{
    switch (key) {
    case 79:
    case 80:
    case 81:
    case 84:
    case 85:
    case 86:
        return true;
    default:
        return false;
    }
}

ConfigImage::ConfigImage()
{
    offsets_.fill(kNoField);
    std::size_t total = 0;
    for (const ConfigKeyField& field : KeyTable()) {
        // Example: key 1 starts at 0, key 7 at 6 and key 16 at 10, each offset being the sum of
        // the lengths before it.
        offsets_[field.key] = static_cast<std::uint32_t>(total);
        total += field.length;
    }
    bytes_.assign(total, 0);

    // These defaults go through the same bounds-checked setters, so they must follow the offset
    // assignment above.
    SetU16(42, 0, 1);
    SetU16(42, 2, 502);
    SetU16(42, 100, 10);
    for (std::uint8_t retryKey : { std::uint8_t { 67 }, std::uint8_t { 68 } }) {
        SetU16(retryKey, 0, 5);
        SetU16(retryKey, 2, 300);
    }
    SetText(71, 0, 7, "DSBDSU");
    SetU8(89, 0, 2);
    SetU8(89, 1, 4);
    SetU8(89, 2, 8);
    SetU8(89, 3, 16);
}

std::span<std::uint8_t> ConfigImage::GetItemField(std::uint8_t key)
{
    if (offsets_[key] == kNoField) {
        return {};
    }
    return std::span<std::uint8_t>(bytes_).subspan(offsets_[key], FieldLength(key));
}

std::span<const std::uint8_t> ConfigImage::GetItemField(std::uint8_t key) const
{
    if (offsets_[key] == kNoField) {
        return {};
    }
    return std::span<const std::uint8_t>(bytes_).subspan(offsets_[key], FieldLength(key));
}

std::span<const std::uint8_t> ConfigImage::WriteBytes(std::uint8_t key) const
{
    std::span<const std::uint8_t> field = GetItemField(key);
    if (!IsSentAsText(key)) {
        return field;
    }
    // Example: "abc" in a 64-byte field sends 4 bytes, the text and its NUL.
    const auto nul = std::find(field.begin(), field.end(), std::uint8_t { 0 });
    if (nul == field.end()) {
        return field;
    }
    return field.first(static_cast<std::size_t>(nul - field.begin()) + 1);
}

bool ConfigImage::StoreValue(std::uint8_t key, std::span<const std::uint8_t> value)
{
    std::span<std::uint8_t> field = GetItemField(key);
    // An empty value still returns true and changes nothing.
    if (field.empty()) {
        return false;
    }
    const std::size_t count = std::min(field.size(), value.size());
    std::copy_n(value.begin(), count, field.begin());
    return true;
}

std::span<std::uint8_t> ConfigImage::Area(std::uint8_t key, std::size_t offset, std::size_t size)
{
    std::span<std::uint8_t> field = GetItemField(key);
    // Written as two comparisons so offset + size cannot overflow; for example, a 4-byte field
    // with offset 3 and size 2 fails because 2 > 1.
    if (offset > field.size() || size > field.size() - offset) {
        return {};
    }
    return field.subspan(offset, size);
}

std::span<const std::uint8_t> ConfigImage::Area(std::uint8_t key, std::size_t offset, std::size_t size) const
{
    std::span<const std::uint8_t> field = GetItemField(key);
    if (offset > field.size() || size > field.size() - offset) {
        return {};
    }
    return field.subspan(offset, size);
}

std::uint8_t ConfigImage::U8(std::uint8_t key, std::size_t offset) const
{
    const auto area = Area(key, offset, 1);
    return area.empty() ? 0 : area[0];
}

std::uint16_t ConfigImage::U16(std::uint8_t key, std::size_t offset) const
{
    const auto area = Area(key, offset, 2);
    // Little-endian: the bytes 0xF6 then 0x01 read as 502.
    return area.empty() ? 0 : static_cast<std::uint16_t>(area[0] | (area[1] << 8));
}

std::uint32_t ConfigImage::U32(std::uint8_t key, std::size_t offset) const
{
    const auto area = Area(key, offset, 4);
    if (area.empty()) {
        return 0;
    }
    return static_cast<std::uint32_t>(area[0]) | (static_cast<std::uint32_t>(area[1]) << 8)
        | (static_cast<std::uint32_t>(area[2]) << 16) | (static_cast<std::uint32_t>(area[3]) << 24);
}

float ConfigImage::F32(std::uint8_t key, std::size_t offset) const
{
    // The float whose bits are the stored word; an out-of-field read gives all-zero bits, which is
    // 0.0f.
    return std::bit_cast<float>(U32(key, offset));
}

void ConfigImage::SetU8(std::uint8_t key, std::size_t offset, std::uint8_t value)
{
    const auto area = Area(key, offset, 1);
    if (!area.empty()) {
        area[0] = value;
    }
}

void ConfigImage::SetU16(std::uint8_t key, std::size_t offset, std::uint16_t value)
{
    const auto area = Area(key, offset, 2);
    if (!area.empty()) {
        area[0] = static_cast<std::uint8_t>(value);
        area[1] = static_cast<std::uint8_t>(value >> 8);
    }
}

void ConfigImage::SetU32(std::uint8_t key, std::size_t offset, std::uint32_t value)
{
    const auto area = Area(key, offset, 4);
    if (!area.empty()) {
        for (std::size_t i = 0; i < 4; ++i) {
            area[i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }
}

void ConfigImage::SetF32(std::uint8_t key, std::size_t offset, float value)
{
    SetU32(key, offset, std::bit_cast<std::uint32_t>(value));
}

std::string ConfigImage::Text(std::uint8_t key, std::size_t offset, std::size_t size) const
{
    const auto area = Area(key, offset, size);
    // An empty area, from an out-of-field request, yields an empty string.
    const auto nul = std::find(area.begin(), area.end(), std::uint8_t { 0 });
    return std::string(area.begin(), nul);
}

void ConfigImage::SetText(std::uint8_t key, std::size_t offset, std::size_t size, std::string_view text)
{
    const auto area = Area(key, offset, size);
    if (area.empty()) {
        return;
    }
    std::fill(area.begin(), area.end(), std::uint8_t { 0 });
    // Keeps the last byte of the area zero: key 71's default, written into a size of 7, copies its
    // 6 characters and leaves byte 6 as the NUL.
    const std::size_t count = std::min(text.size(), area.size() - 1);
    std::memcpy(area.data(), text.data(), count);
}

}  // namespace corvane
