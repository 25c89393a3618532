#pragma once

#include "base/ByteError.h"

#include <cstdint>
#include <istream>
#include <span>
#include <string>

namespace corvane {

// Where a byte stream stops being logged data, and why: the record kind,
// its offset in the stream and the field that is wrong.
struct StreamDamage {
    std::uint64_t offset = 0;  // where the damaged record starts
    std::string record;        // its kind, e.g. "unit header"
    std::string field;         // the field that is wrong, e.g. "unit name"
    std::string problem;       // what is wrong with it
    // The stream ends inside the record: the damage is where it stops,
    // not a wrong byte.
    bool cut = false;

    explicit operator bool() const { return !record.empty(); }
    std::string Describe() const;
};

// Follows a logged-data stream record by record and tells where its
// structure breaks: the stream opens with a unit header whose texts are
// text and whose logging mode is one of the known ones; every later record
// is a unit header as sound as the first, a point definition whose texts
// are text, a value, a time stamp or an end record (by its whole type
// byte), and a time stamp's ticks stay below a second. Unit headers and
// point definitions may come anywhere after the first record, as the
// conversion takes them (a later header replaces the stored one, a later
// definition makes no column).
class LoggedStreamCheck {
public:
    // Checks the next whole record, which starts at offset; damage is
    // empty when the record fits.
    StreamDamage Take(std::span<const std::uint8_t> record, std::uint64_t offset);
    // The damage of a stream that ended inside a record (error names the
    // field cut short, offset counted from the stream's start).
    static StreamDamage FromTruncation(const ByteError& error, std::uint8_t typeByte, std::uint64_t recordOffset);
    // The damage of a stream that ended inside the record whose type byte
    // is typeByte: that byte, where it names no record kind (or no unit
    // header where the stream's first belongs), since its record's length
    // then says nothing; otherwise the cut, as FromTruncation.
    StreamDamage TakeCut(const ByteError& error, std::uint8_t typeByte, std::uint64_t recordOffset) const;
    // Records taken so far without damage.
    std::uint64_t Records() const { return records_; }

private:
    // Damage when the whole type byte names no record kind, or the first
    // record is no unit header.
    StreamDamage TypeByteDamage(std::uint8_t type, std::uint64_t offset) const;

    std::uint64_t records_ = 0;
};

// Checks the opening record of the stream (reading at most one unit
// header's bytes) and leaves the stream at its start again. Damage when
// the stream is empty, cannot be read, or does not open with a whole,
// sound unit header.
StreamDamage CheckLoggedStreamStart(std::istream& in);

}  // namespace corvane
