// Feeds arbitrary bytes to the reader of a calibration reading
// (CxReadCal's reply). A reply of 14 bytes or more is read or refused by
// a field inside it; what is read lies in range and writes back to the
// same 14 bytes.
#include "halvix/protocol/EngineeringTestLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input = size == 0 ? std::span<const std::uint8_t>{} : std::span(data, size);
    using namespace corvane;

    const auto parsed = ParseReadCalReply(input);
    if (const auto* error = std::get_if<EngineeringReplyError>(&parsed)) {
        if (!*error || error->field.empty() || error->offset >= kReadCalReplyBytes)
            __builtin_trap();
        if ((error->kind == EngineeringReplyError::Kind::Truncated) != (input.size() < kReadCalReplyBytes))
            __builtin_trap();
        return 0;
    }
    const CalibrationReading& reading = std::get<CalibrationReading>(parsed);
    if (input.size() < kReadCalReplyBytes || reading.selector >= kReadCalSelectors || reading.index >= kReadCalChannels
        || !std::isfinite(reading.reading) || !std::isfinite(reading.gain) || !std::isfinite(reading.offset))
        __builtin_trap();
    const std::vector<std::uint8_t> written = BuildReadCalReply(reading);
    if (!std::equal(written.begin(), written.end(), input.begin()))
        __builtin_trap();
    return 0;
}
