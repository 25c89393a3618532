/*
 * Lays out the payloads of the engineering test requests and the read-calibration reply, a
 * selector byte, a channel byte and three little-endian floats. Parsing reads every field before
 * checking any value, and each error carries the offset and name of the field at fault. The test
 * result text is also taken from message data here.
 */
#include "halvix/protocol/EngineeringTestLayout.h"

#include "base/ByteReader.h"
#include "base/ByteWriter.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

using Kind = EngineeringReplyError::Kind;

}  // namespace

std::variant<CalibrationReading, EngineeringReplyError> ParseReadCalReply(std::span<const std::uint8_t> data)
{
    ByteReader reader(data);
    CalibrationReading result;
    result.selector = reader.U8("selector");
    result.index = reader.U8("channel index");
    result.reading = reader.F32LE("reading");
    result.gain = reader.F32LE("calibration gain");
    result.offset = reader.F32LE("calibration offset");
    if (reader.Failed())
        return EngineeringReplyError{Kind::Truncated, reader.Error().offset, reader.Error().field};
    // Range checks run only after a complete read, so a short reply reports Truncated rather than
    // BadValue.
    if (result.selector >= kReadCalSelectors)
        return EngineeringReplyError{Kind::BadValue, kReadCalSelectorOffset, "selector"};
    if (result.index >= kReadCalChannels)
        return EngineeringReplyError{Kind::BadValue, kReadCalIndexOffset, "channel index"};
    // Pairs each float with its offset so the error names the first value, in the order reading,
    // gain, offset, that is NaN or infinite.
    const struct {
        float value;
        std::size_t offset;
        const char* field;
    } numbers[] = {
        {result.reading, kReadCalReadingOffset, "reading"},
        {result.gain, kReadCalGainOffset, "calibration gain"},
        {result.offset, kReadCalOffsetOffset, "calibration offset"},
    };
    for (const auto& number : numbers)
        if (!std::isfinite(number.value))
            return EngineeringReplyError{Kind::BadValue, number.offset, number.field};
    return result;
}

std::vector<std::uint8_t> BuildReadCalReply(const CalibrationReading& reading)
{
    // The writer fills the fields in the same order ParseReadCalReply reads them.
    std::vector<std::uint8_t> data(kReadCalReplyBytes);
    ByteWriter writer(data);
    writer.U8(reading.selector);
    writer.U8(reading.index);
    writer.F32LE(reading.reading);
    writer.F32LE(reading.gain);
    writer.F32LE(reading.offset);
    return data;
}

std::vector<std::uint8_t> HTestPayload(std::uint16_t code)
{
    std::vector<std::uint8_t> payload(2);
    // Two bytes, low byte first, so code 0x0102 becomes {0x02, 0x01}.
    ByteWriter(payload).U16LE(code);
    return payload;
}

std::vector<std::uint8_t> ReadCalPayload(std::uint8_t selector, std::uint8_t index) { return {selector, index}; }

std::vector<std::uint8_t> DbmSetPayload(std::int32_t mode)
{
    std::vector<std::uint8_t> payload(4);
    // Four bytes, little-endian two's complement, so -1 becomes FF FF FF FF.
    ByteWriter(payload).I32LE(mode);
    return payload;
}

std::optional<std::string> ReadTestResultText(std::span<const std::uint8_t> messageData)
{
    // Data ending exactly at the offset gives an empty text, while shorter data gives nothing.
    if (messageData.size() < kTestResultTextOffset)
        return std::nullopt;
    const std::span<const std::uint8_t> rest = messageData.subspan(kTestResultTextOffset);
    // The text stops at the first NUL or at kMaxTestResultTextBytes, so a field with no NUL yields
    // all of its capped bytes.
    const std::span<const std::uint8_t> field = rest.first(std::min(rest.size(), kMaxTestResultTextBytes));
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

}  // namespace corvane
