#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One configuration item the image holds: its key and the length of its field.
struct ConfigKeyField {
    std::uint8_t key;
    std::uint16_t length;
};

// The logger configuration image: one fixed field per configuration item
// the program edits, filled by reading the logger's items and sent back by
// writing them. Keys outside the key table have no field: they are not
// stored when read and never written. Items 76 (identification) and 91
// (hardware type byte) are not held here; the connection state keeps them.
// All numbers are little-endian; texts are NUL-terminated 8-bit text within
// their field.
class ConfigImage {
public:
    // Every key the image holds, in ascending key order.
    static std::span<const ConfigKeyField> KeyTable();
    // The field length of a key; 0 for a key without a field.
    static std::uint16_t FieldLength(std::uint8_t key);
    // True for the keys that are sent as their text length plus the NUL
    // (server names, user names and passwords), not as their whole field.
    static bool IsSentAsText(std::uint8_t key);

    // An image holding the defaults of a fresh sheet: all zero but the
    // Modbus item (1, 502, and 10 at byte 100), the mail and file-transfer
    // retries (5 and 300), the unlock sequence ("DSBDSU") and the four
    // auto-sequence intervals (2, 4, 8, 16).
    ConfigImage();

    // The key's field; empty for a key without one.
    std::span<std::uint8_t> GetItemField(std::uint8_t key);
    std::span<const std::uint8_t> GetItemField(std::uint8_t key) const;
    // The bytes a write of the key sends: the whole field, or for the
    // text keys the text up to and with its NUL (the whole field when the
    // field holds no NUL). Empty for a key without a field.
    std::span<const std::uint8_t> WriteBytes(std::uint8_t key) const;

    // Stores a value read from the logger: at most the field's length is
    // copied (any excess is dropped), a shorter value leaves the rest of
    // the field as it was. False for a key without a field.
    bool StoreValue(std::uint8_t key, std::span<const std::uint8_t> value);

    // Typed access within a field. Reads outside the field give 0 or an
    // empty text; writes outside it are ignored.
    std::uint8_t U8(std::uint8_t key, std::size_t offset) const;
    std::uint16_t U16(std::uint8_t key, std::size_t offset) const;
    std::uint32_t U32(std::uint8_t key, std::size_t offset) const;
    float F32(std::uint8_t key, std::size_t offset) const;
    void SetU8(std::uint8_t key, std::size_t offset, std::uint8_t value);
    void SetU16(std::uint8_t key, std::size_t offset, std::uint16_t value);
    void SetU32(std::uint8_t key, std::size_t offset, std::uint32_t value);
    void SetF32(std::uint8_t key, std::size_t offset, float value);
    // The NUL-terminated text of `size` bytes at offset (the whole rest of
    // the area when it holds no NUL).
    std::string Text(std::uint8_t key, std::size_t offset, std::size_t size) const;
    // Zeroes the `size` bytes at offset and copies in at most size - 1
    // characters of text, so the NUL always follows.
    void SetText(std::uint8_t key, std::size_t offset, std::size_t size, std::string_view text);

private:
    std::span<std::uint8_t> Area(std::uint8_t key, std::size_t offset, std::size_t size);
    std::span<const std::uint8_t> Area(std::uint8_t key, std::size_t offset, std::size_t size) const;

    std::vector<std::uint8_t> bytes_;
    std::array<std::uint32_t, 256> offsets_{};
};

}  // namespace corvane
