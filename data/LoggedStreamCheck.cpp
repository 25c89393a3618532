/*
 * Judges whether a byte stream is sound logged data, one record at a time. Take first checks the
 * type byte: the first record must be a unit header, and later ones may be any known kind. It then
 * checks the fields each kind carries (unit header texts and logging mode, point definition texts,
 * time stamp ticks) and counts the records that pass. The first damage found names the record's
 * offset, kind, field and problem, and an empty StreamDamage means none. Records cut short go
 * through TakeCut or FromTruncation, and CheckLoggedStreamStart applies the same checks to a
 * stream's first record only, then rewinds it.
 */
#include "data/LoggedStreamCheck.h"

#include "data/LogRecords.h"
#include "data/ReadStreamChunk.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace corvane {
namespace {

using namespace logrec;

// Logging modes a unit header names in the low 4 bits of its mode byte.
constexpr std::uint8_t kLoggingModeMax = 2;
// The mode sits in the low nibble: a mode byte 0x12 gives 2 and passes, while 0x13 gives 3 and
// fails.
constexpr std::uint8_t kLowBits = 0x0F;
// Bytes below a space, and DEL, are no text.
constexpr std::uint8_t kFirstText = 0x20;
constexpr std::uint8_t kDelete = 0x7F;

std::string HexByte(std::uint8_t value)
{
    std::array<char, 8> text{};
    // "0x" plus two hex digits and the closing NUL take five chars, so eight leave room for any
    // byte.
    std::snprintf(text.data(), text.size(), "0x%02X", value);
    return text.data();
}

// Unknown type bytes get the generic word "record", which Describe puts at the head of its
// message.
std::string_view KindName(std::uint8_t typeByte)
{
    switch (typeByte) {
    case kTypeBool: return "boolean value";
    case kTypeInt: return "integer value";
    case kTypeFloat: return "float value";
    case kTypeUnitHeader: return "unit header";
    case kTypePointDefinition: return "point definition";
    case kTypeTimeStamp: return "time stamp";
    case kTypeEnd: return "end record";
    default: return "record";
    }
}

StreamDamage Damage(std::uint64_t offset, std::string_view record, std::string_view field, std::string problem)
{
    return {offset, std::string(record), std::string(field), std::move(problem)};
}

// A NUL-padded text field: the bytes before its first NUL are text.
StreamDamage CheckText(std::span<const std::uint8_t> record, std::uint64_t offset, std::string_view kind,
    std::size_t at, std::size_t width, std::string_view field)
{
    // Bytes after the first NUL are padding and go unchecked; a field with no NUL is checked
    // across its whole width.
    for (const std::uint8_t byte : record.subspan(at, width)) {
        if (byte == 0)
            break;
        if (byte < kFirstText || byte == kDelete)
            return Damage(offset, kind, field, "holds the byte " + HexByte(byte) + ", which is no text");
    }
    return {};
}

StreamDamage CheckUnitHeader(std::span<const std::uint8_t> record, std::uint64_t offset)
{
    struct TextField {
        std::size_t at;
        std::size_t width;
        std::string_view name;
    };
    constexpr std::array kTexts = {
        TextField{kHeaderUnitName, kHeaderNameWidth, "unit name"},
        TextField{kHeaderUnitId, kHeaderNameWidth, "unit id"},
        TextField{kHeaderCalDate, kHeaderCalWidth, "calibration date"},
        TextField{kHeaderCalDue, kHeaderCalWidth, "calibration due"},
        TextField{kHeaderCalNote, kHeaderCalWidth, "calibration note"},
        TextField{kHeaderProgramName, kHeaderNameWidth, "program name"},
    };
    const std::string_view kind = KindName(kTypeUnitHeader);
    // Fields are checked in the array's order and the first bad one is reported; the logging mode
    // is checked only when every text passes.
    for (const TextField& text : kTexts)
        if (StreamDamage damage = CheckText(record, offset, kind, text.at, text.width, text.name))
            return damage;
    const std::uint8_t mode = record[kHeaderLoggingMode];
    if ((mode & kLowBits) > kLoggingModeMax)
        return Damage(offset, kind, "logging mode", HexByte(mode) + " names no logging mode");
    return {};
}

}  // namespace

std::string StreamDamage::Describe() const
{
    // E.g. record "unit header", offset 0, field "unit name" gives "unit header at offset 0: unit
    // name holds the byte 0x07, which is no text"; with an empty field the colon is left out, as
    // in "stream at offset 0 is empty: it holds no unit header".
    std::string text = record + " at offset " + std::to_string(offset);
    if (!field.empty())
        text += ": " + field;
    text += " " + problem;
    return text;
}

StreamDamage LoggedStreamCheck::TypeByteDamage(std::uint8_t type, std::uint64_t offset) const
{
    // records_ counts only records that passed, so a rejected first record keeps this rule in
    // force for the next one.
    if (records_ == 0) {
        if (type != kTypeUnitHeader)
            return Damage(offset, KindName(type), "type byte",
                HexByte(type) + " where the stream's unit header (" + HexByte(kTypeUnitHeader) + ") belongs");
        return {};
    }
    switch (type) {
    case kTypeBool:
    case kTypeInt:
    case kTypeFloat:
    case kTypeEnd:
    case kTypeTimeStamp:
    case kTypePointDefinition:
    case kTypeUnitHeader: return {};
    // Named "record" rather than by KindName, since this byte names no kind.
    default: return Damage(offset, "record", "type byte", HexByte(type) + " names no record kind");
    }
}

StreamDamage LoggedStreamCheck::Take(std::span<const std::uint8_t> record, std::uint64_t offset)
{
    // record must hold at least the type byte, and for a time stamp at least kShortLength bytes,
    // since first<kShortLength> reads that many.
    const std::uint8_t type = record[0];
    StreamDamage damage = TypeByteDamage(type, offset);
    // Whatever its type, the first record to pass the type check gets the full unit header checks.
    if (!damage && records_ == 0) {
        damage = CheckUnitHeader(record, offset);
    } else if (!damage) {
        switch (type) {
        case kTypeTimeStamp: {
            const TimeStampRecord stamp = ReadTimeStampRecord(record.first<kShortLength>());
            if (stamp.ticks >= kTicksPerSecond)
                damage = Damage(offset, KindName(type), "ticks",
                    std::to_string(stamp.ticks) + " exceed " + std::to_string(kTicksPerSecond - 1));
            break;
        }
        case kTypePointDefinition: {
            // A definition after the first time stamp is kept by the
            // conversion but makes no column; its texts are still text.
            const std::string_view kind = KindName(type);
            if (!(damage = CheckText(record, offset, kind, kPointName, kPointNameWidth, "point name")))
                damage = CheckText(record, offset, kind, kPointUnits, kPointUnitsWidth, "units");
            break;
        }
        // A later unit header replaces the stored one; it must be as sound as the first.
        case kTypeUnitHeader: damage = CheckUnitHeader(record, offset); break;
        default: break;  // values and end records have no field to check
        }
    }
    // Counting only sound records keeps Records() equal to the number that passed.
    if (!damage)
        ++records_;
    return damage;
}

StreamDamage LoggedStreamCheck::FromTruncation(
    const ByteError& error, std::uint8_t typeByte, std::uint64_t recordOffset)
{
    // The damage is placed at the record's own start, while the problem text gives the offset
    // where the bytes ran out.
    StreamDamage damage = Damage(recordOffset, KindName(typeByte), error.field,
        "is cut short at offset " + std::to_string(error.offset) + " (the stream ends)");
    damage.cut = true;
    return damage;
}

StreamDamage LoggedStreamCheck::TakeCut(const ByteError& error, std::uint8_t typeByte, std::uint64_t recordOffset) const
{
    // A damaged type byte gives its record a length of another kind, which
    // may run past the stream's end though the stream goes on as logged.
    if (StreamDamage damage = TypeByteDamage(typeByte, recordOffset))
        return damage;
    return FromTruncation(error, typeByte, recordOffset);
}

StreamDamage CheckLoggedStreamStart(std::istream& in)
{
    // Nothing past one unit header's length is read, however long the stream is.
    std::array<std::uint8_t, kUnitHeaderLength> bytes{};
    std::size_t got = 0;
    bool failed = false;
    while (got < bytes.size() && !failed) {
        const StreamChunk chunk
            = ReadStreamChunk(in, std::span(reinterpret_cast<char*>(bytes.data()) + got, bytes.size() - got));
        got += chunk.size;
        failed = chunk.failed;
        // A zero-size chunk with no failure means the stream has ended, so the loop stops with
        // what it got.
        if (chunk.size == 0)
            break;
    }
    // The flags are cleared first because seekg does nothing on a stream whose failbit is set; the
    // stream is rewound whatever the outcome.
    in.clear();
    in.seekg(0);
    if (failed)
        return Damage(got, "record", "", "cannot be read (a read error)");
    if (got == 0)
        return Damage(0, "stream", "", "is empty: it holds no unit header");
    // A first byte that is no unit header is judged by Take's type check, from one byte on; a
    // whole unit header gets the full field checks.
    if (bytes[0] != kTypeUnitHeader || got == bytes.size())
        return LoggedStreamCheck{}.Take(std::span(bytes.data(), std::max<std::size_t>(got, 1)), 0);
    // What is left is a unit header cut short; parsing the bytes read tells which field they ran
    // out in.
    const ParsedLogRecord parsed = ParseLogRecord(std::span(bytes.data(), got));
    return LoggedStreamCheck::FromTruncation(parsed.error, bytes[0], 0);
}

}  // namespace corvane
