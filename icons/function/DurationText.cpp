/*
 * Converts between "h:m:s" duration text and seconds. ReadDurationText splits the text at its last
 * two colons, reads the leading digits of each part, and carries extra seconds into minutes and
 * extra minutes into hours. FormatDurationText writes zero-padded fields. CutDurationText keeps
 * the leading run of digits and colons.
 */
#include "icons/function/DurationText.h"

#include <algorithm>
#include <cstdio>

namespace corvane {
namespace {

// Only the first 20 characters are read.
constexpr std::size_t kTextLimit = 20;
constexpr std::uint64_t kSecondsPerMinute = 60;
constexpr std::uint64_t kSecondsPerHour = 3600;

bool IsDurationDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The leading digits of a part; 20 characters hold fewer than 10^20, and
// hours of that size would pass 64 bits once multiplied, so parts stop
// growing at 10^12.
std::uint64_t PartValue(std::string_view part)
{
    constexpr std::uint64_t kCap = 1'000'000'000'000ULL;
    std::uint64_t value = 0;
    for (const char c : part) {
        if (!IsDurationDigit(c))
            break;
        // Since value never exceeds 10^12 before this step, value * 10 + 9 cannot wrap; once the
        // cap is reached, further digits keep it there.
        value = std::min(kCap, value * 10 + static_cast<std::uint64_t>(c - '0'));
    }
    return value;
}

}  // namespace

std::uint64_t ReadDurationText(std::string_view text)
{
    text = text.substr(0, std::min(text.size(), kTextLimit));
    std::uint64_t hours = 0;
    std::uint64_t minutes = 0;
    std::uint64_t seconds = 0;
    // For example, "1:2:3" gives 1 hour, 2 minutes and 3 seconds, 3723 in all. With more colons,
    // the hours part is everything before the second-last colon, read only up to its first
    // non-digit.
    const std::size_t last = text.rfind(':');
    if (last == std::string_view::npos) {
        seconds = PartValue(text);
    } else {
        seconds = PartValue(text.substr(last + 1));
        const std::string_view before = text.substr(0, last);
        const std::size_t next = before.rfind(':');
        if (next == std::string_view::npos) {
            minutes = PartValue(before);
        } else {
            minutes = PartValue(before.substr(next + 1));
            hours = PartValue(before.substr(0, next));
        }
    }
    // Carries overflow upward, using 60 for minutes per hour as well: "0:90:75" becomes 1:31:15,
    // which is 5475 seconds.
    minutes += seconds / kSecondsPerMinute;
    seconds %= kSecondsPerMinute;
    hours += minutes / kSecondsPerMinute;
    minutes %= kSecondsPerMinute;
    // Hours stay near 10^12, so multiplying by 3600 fits in 64 bits.
    return hours * kSecondsPerHour + minutes * kSecondsPerMinute + seconds;
}

std::string FormatDurationText(std::uint64_t seconds)
{
    // 40 bytes hold three 20-digit fields and two colons; hours are not limited to two digits, so
    // 90000 gives "25:00:00".
    char text[40];
    std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu",
        static_cast<unsigned long long>(seconds / kSecondsPerHour),
        static_cast<unsigned long long>((seconds % kSecondsPerHour) / kSecondsPerMinute),
        static_cast<unsigned long long>(seconds % kSecondsPerMinute));
    return text;
}

std::string CutDurationText(std::string_view text)
{
    // Stops at the first character that is neither a digit nor a colon: "12:30x5" gives "12:30".
    const auto end = std::find_if(text.begin(), text.end(), [](char c) { return !IsDurationDigit(c) && c != ':'; });
    return std::string(text.begin(), end);
}

}  // namespace corvane
