#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

class ConfigImage;

// One setting the user can change, by the page that shows it and its
// name there.
struct ConfigSettingName {
    std::string_view page;
    std::string field;

    bool operator==(const ConfigSettingName&) const = default;
};

// How a field's value lies in its item's bytes.
enum class ConfigFieldKind : std::uint8_t {
    Bytes,  // the area's bytes
    Text,   // the NUL-terminated text in the area (what follows the NUL is no part of it)
    Bits,   // the bits of mask in the u16 at offset
};

// One field of a configuration item: a setting a page shows, where it lies
// in the item's bytes, and the page and name that tell it to the user.
struct ConfigItemField {
    std::uint8_t key = 0;
    std::uint16_t offset = 0;
    std::uint16_t size = 0;
    ConfigFieldKind kind = ConfigFieldKind::Bytes;
    std::uint16_t mask = 0;
    std::string_view page;
    std::string_view name;
    // A port or address: the logger is reached through it after its next reset.
    bool link = false;
    // Fields of one item with the same non-zero tie go to the logger
    // together: the user edits them as one group.
    std::uint8_t tie = 0;

    // True when the field's value differs between the two images (texts
    // compared as texts, bits under the mask).
    bool Differs(const ConfigImage& a, const ConfigImage& b) const;
    // Puts the field's bytes (or bits) of from into into.
    void CopyInto(ConfigImage& into, const ConfigImage& from) const;
    ConfigSettingName Name() const { return {page, std::string(name)}; }
};

// The fields of the configuration items that the pages and the server
// settings edit or show, item by item in ascending key order. Bytes of an
// item that no field covers (a spare byte, a byte the logger keeps for
// itself, the Modbus serial word's bit 13) are no setting of the program.
// The items 41, 66 and 90 have no fields: the program only keeps them.
class ConfigItemFields {
public:
    // The page that names a change no field covers.
    static constexpr std::string_view kOtherPage = "Other items";

    // Every field, in ascending key order.
    static std::span<const ConfigItemField> All();
    // The key's fields; empty for an item without a field list.
    static std::span<const ConfigItemField> OfKey(std::uint8_t key);
    // The pages as their tabs read, in the sheet's order, then kOtherPage.
    static std::span<const std::string_view> PageOrder();
    // True when a byte (or bit) of the key that no field covers differs
    // between the two images.
    static bool UncoveredChange(const ConfigImage& a, const ConfigImage& b, std::uint8_t key);
    // The name of a change of the key's bytes that no field covers.
    static ConfigSettingName ItemName(std::uint8_t key);
};

}  // namespace corvane
