#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// The text the bench meter and the GPIB library exchange: SCPI commands go
// out as text ended by one line feed; a reply comes back into a buffer of
// the caller's, ended by the meter's terminator, which becomes the text's
// NUL.

// The status word's error bit, set by a call of the library that failed.
inline constexpr int kGpibErrorBit = 0x8000;

// What a failed read leaves in the buffer.
inline constexpr std::string_view kMeterResponseFailure = "el problemo";

// The bytes of a command as the meter takes them: "READ?" is "READ?\n".
std::string MeterCommandBytes(std::string_view command);

// Makes a text of the bytes a read put into buffer. count is what the
// library reports it received (nullopt when the count cannot be had),
// status its status word after the read. A read that filled the whole
// buffer (the reply may go on), received nothing, reported more than the
// buffer holds or set the error bit fails: the buffer then holds
// kMeterResponseFailure, cut to fit, and the result is false. Otherwise the
// last byte received, the terminator, is replaced by a NUL. Nothing is ever
// written outside the buffer.
bool FinishMeterResponse(std::span<char> buffer, std::optional<long> count, int status);

// The number a reply's text starts with, read as the C library's decimal
// conversion reads it but in every locale: leading white space and a sign
// are taken, reading stops at the first byte that cannot continue the
// number, and a text with no number at its start, or one beyond the range
// of a double, gives 0. The text ends at the buffer's end or its first NUL.
double MeterReadingValue(std::span<const char> text);

}  // namespace corvane
