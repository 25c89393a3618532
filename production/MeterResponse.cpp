/*
 * Builds the line-feed-ended bytes of a meter command, turns a raw GPIB read into either a
 * NUL-ended reply or the failure text, and parses a reply's leading number independently of the
 * locale.
 */
#include "production/MeterResponse.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace corvane {

std::string MeterCommandBytes(std::string_view command)
{
    std::string bytes(command);
    bytes += '\n';
    return bytes;
}

bool FinishMeterResponse(std::span<char> buffer, std::optional<long> count, int status)
{
    if (buffer.empty())
        return false;
    const long size = static_cast<long>(buffer.size());
    // Example: a 64-byte buffer and a count of 8 put the NUL at index 7, over the terminator; a
    // count of 64 fails.
    if (count && *count > 0 && *count < size && (status & kGpibErrorBit) == 0) {
        buffer[static_cast<std::size_t>(*count - 1)] = '\0';
        return true;
    }
    // One byte is kept for the NUL, so a one-byte buffer holds only the NUL.
    const std::size_t length = std::min(kMeterResponseFailure.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), kMeterResponseFailure.data(), length);
    buffer[length] = '\0';
    return false;
}

double MeterReadingValue(std::span<const char> text)
{
    const char* at = text.data();
    const char* const end = at + (std::find(text.begin(), text.end(), '\0') - text.begin());
    while (at != end && (*at == ' ' || (*at >= '\t' && *at <= '\r')))
        ++at;
    bool negative = false;
    if (at != end && (*at == '+' || *at == '-')) {
        negative = *at == '-';
        ++at;
    }
    // A second sign after the first is no number, as for the C library.
    if (at == end || *at == '+' || *at == '-')
        return 0.0;
    double value = 0.0;
    // from_chars skips no blanks and takes no '+', hence the steps above; an out-of-range value
    // reports an error and gives 0.
    if (std::from_chars(at, end, value).ec != std::errc{})
        return 0.0;
    return negative ? -value : value;
}

}  // namespace corvane
