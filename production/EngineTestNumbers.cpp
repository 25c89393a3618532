/*
 * Parses the numbers the technician types. ForgivingDecimal reads a leading number and ignores the
 * rest, while DacOutputCode requires the whole text to be a number and maps it onto the DAC test
 * code. Both share the blank trimming and LeadingNumber, which also accepts a leading '+'.
 */
#include "production/EngineTestNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace corvane {

namespace {

constexpr double kDacFullScaleVolts = 10.0;
constexpr double kDacSteps = 255.0;
constexpr std::uint16_t kDacTestCode = 0x0F00;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view TrimmedStart(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// The number at the start of text (after a '+', which from_chars does not
// take), and where it ends.
std::optional<double> LeadingNumber(std::string_view text, std::size_t& used)
{
    std::size_t skipped = 0;
    // A '+' followed by '-' is left in place, so "+-5" fails in from_chars rather than reading as
    // -5.
    if (!text.empty() && text.front() == '+' && (text.size() < 2 || text[1] != '-')) {
        text.remove_prefix(1);
        skipped = 1;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    used = skipped + static_cast<std::size_t>(end - text.data());
    return value;
}

}  // namespace

double ForgivingDecimal(std::string_view text)
{
    std::size_t used = 0;
    return LeadingNumber(TrimmedStart(text), used).value_or(0.0);
}

std::optional<std::uint16_t> DacOutputCode(std::string_view voltageText)
{
    std::string_view text = TrimmedStart(voltageText);
    std::size_t used = 0;
    const std::optional<double> volts = LeadingNumber(text, used);
    // For example, "  5.0 " trims to "5.0 ", the number uses 3 characters and the rest trims to
    // empty, so it passes; "5V" leaves "V" and is refused.
    if (!volts || !TrimmedStart(text.substr(used)).empty())
        return std::nullopt;
    if (*volts < 0.0 || *volts > kDacFullScaleVolts)
        return std::nullopt;
    // For example, 5.0 V gives 5 / 10 * 255 = 127.5, cut to 127, so the code is 0x0F00 + 127 =
    // 0x0F7F; 10 V gives 255, which is 0x0FFF.
    const auto step = static_cast<std::uint16_t>(*volts / kDacFullScaleVolts * kDacSteps);
    return static_cast<std::uint16_t>(kDacTestCode + step);
}

}  // namespace corvane
