/*
 * Formats and parses remote constant values and builds the texts shown when a typed value is
 * refused or there is nothing to send. Parsing trims blanks, then requires that strtod consume all
 * that is left and that the result fit a float.
 */
#include "logger/RemoteValueText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace corvane {

std::string FormatRemoteConstant(float value)
{
    // The first snprintf only measures. The string is sized to that length, and the second call
    // writes those characters plus the terminator into the string's own terminator slot.
    const int needed = std::snprintf(nullptr, 0, "%.6f", static_cast<double>(value));
    std::string text(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.6f", static_cast<double>(value));
    return text;
}

std::optional<float> ParseRemoteValue(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::size_t last = text.find_last_not_of(kBlanks);
    // last cannot be npos once a non-blank was found. The copy gives strtod a terminated string.
    const std::string number(text.substr(first, last - first + 1));
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // A text such as "12.5x" leaves end short of the string's end and is refused. strtod also
    // reads "inf" and "nan", which isfinite refuses.
    if (end != number.c_str() + number.size() || !std::isfinite(value))
        return std::nullopt;
    // A number past the f32's range would reach the logger as infinity.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(value);
}

std::string RemoteValueRefusal(std::string_view name, std::string_view text)
{
    // Appended piece by piece (a chain of + over literals draws a false
    // overlap warning from the optimiser).
    std::string refusal = "\"";
    refusal.append(name);
    refusal.append("\" takes a number from -3.4e38 to 3.4e38, for example 12.5; \"");
    refusal.append(text);
    refusal.append("\" is not one.");
    return refusal;
}

std::optional<std::string_view> NothingToSendText(std::size_t remoteControls)
{
    if (remoteControls == 0)
        return "The logger's running net has no remote controls, so there is nothing to send.";
    return std::nullopt;
}

}  // namespace corvane
