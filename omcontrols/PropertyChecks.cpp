/*
 * Checks a control's edited properties before the dialog accepts them and gives back the first
 * refusal, with the field to focus and a message naming it. CheckControlProperties checks the
 * title first. It then runs each group's checks only when that group is in `groups`, in the
 * dialog's order, and stops at the first failure. CheckRange and CheckLength build the messages
 * through RefuseField, while CheckScale, CheckAlarms and CheckChart hold the rules that span
 * several fields.
 */
#include "omcontrols/PropertyChecks.h"

#include "omcontrols/PropertyGroups.h"

#include <cmath>
#include <string_view>

namespace corvane::omc {

namespace {

using namespace property_group;

// Wraps the field and message in an engaged optional, so every check can refuse in a single
// return.
std::optional<PropertyRefusal> RefuseField(PropertyField field, std::string message)
{
    return PropertyRefusal{field, std::move(message)};
}

// Inclusive at both ends. With low 0 and high 10, the values 0 and 10 pass, and 11 gives "Decimals
// must lie between 0 and 10.".
std::optional<PropertyRefusal> CheckRange(PropertyField field, std::string_view name, int value, int low, int high)
{
    if (value >= low && value <= high)
        return std::nullopt;
    return RefuseField(
        field, std::string(name) + " must lie between " + std::to_string(low) + " and " + std::to_string(high) + ".");
}

// Compares the string's byte count with kMaxPropertyText (255): 255 bytes pass and 256 are
// refused.
std::optional<PropertyRefusal> CheckLength(PropertyField field, std::string_view name, const std::string& text)
{
    if (text.size() <= kMaxPropertyText)
        return std::nullopt;
    return RefuseField(
        field, std::string(name) + " may have at most " + std::to_string(kMaxPropertyText) + " characters.");
}

// The order matters. Finiteness comes first, so the comparisons below never see NaN. The log-scale
// rule comes before the ordering rule, so minimum 0 and maximum 10 pass on a linear scale but name
// Minimum on a log scale. Equal limits are refused as Maximum.
std::optional<PropertyRefusal> CheckScale(std::uint32_t groups, const ControlProperties& p)
{
    if (!std::isfinite(p.minimum))
        return RefuseField(PropertyField::Minimum, "Minimum must be a finite number.");
    if (!std::isfinite(p.maximum))
        return RefuseField(PropertyField::Maximum, "Maximum must be a finite number.");
    if (ShowsGroup(groups, kLogScale) && p.minimum <= 0.0)
        return RefuseField(PropertyField::Minimum, "Minimum must be greater than 0 on a logarithmic scale.");
    if (p.minimum >= p.maximum)
        return RefuseField(PropertyField::Maximum, "Maximum must be greater than Minimum.");
    if (auto refused = CheckRange(PropertyField::Decimals, "Decimals", p.decimals, 0, kMaxDecimals))
        return refused;
    if (auto refused = CheckLength(PropertyField::Units, "Units", p.units))
        return refused;
    if (auto refused = CheckRange(PropertyField::MajorTicks, "Major ticks", p.majorTicks, 0, kMaxTicks))
        return refused;
    return CheckRange(PropertyField::MinorTicks, "Minor ticks", p.minorTicks, 0, kMaxTicks);
}

// Both limits must be finite even while their alarm is off. Their order is compared only when both
// alarms are on, so a low alarm above a switched-off high alarm is accepted.
std::optional<PropertyRefusal> CheckAlarms(const ControlProperties& p)
{
    if (!std::isfinite(p.lowAlarm))
        return RefuseField(PropertyField::LowAlarm, "Low alarm must be a finite number.");
    if (!std::isfinite(p.highAlarm))
        return RefuseField(PropertyField::HighAlarm, "High alarm must be a finite number.");
    if (p.lowAlarmOn && p.highAlarmOn && p.lowAlarm > p.highAlarm)
        return RefuseField(PropertyField::LowAlarm, "Low alarm must not be above High alarm.");
    return std::nullopt;
}

// Span is checked only for kinds that show kSpan. Every chart's pen count is held to kMaxPens, but
// at least one pen is required only where kPenProbe is shown, and the message is worded for a
// chart or a plotter to match.
std::optional<PropertyRefusal> CheckChart(std::uint32_t groups, const ControlProperties& p)
{
    if (ShowsGroup(groups, kSpan))
        if (auto refused = CheckRange(
                PropertyField::Span, "Span (seconds)", p.spanSeconds, kMinChartSpanSeconds, kMaxChartSpanSeconds))
            return refused;
    // A chart's first pen follows its probe point; a plotter without pens
    // draws the first columns of its file.
    const bool needsPen = ShowsGroup(groups, kPenProbe);
    if ((needsPen && p.pens.empty()) || p.pens.size() > static_cast<std::size_t>(kMaxPens))
        return RefuseField(PropertyField::Pens,
            std::string(needsPen ? "A chart has from 1 to " : "A plotter has up to ") + std::to_string(kMaxPens)
                + " pens.");
    return std::nullopt;
}

}  // namespace

// The title is checked whatever `groups` holds, so with 0, as PropertyGroupsOf gives for an
// unknown kind, the title is the only check.
std::optional<PropertyRefusal> CheckControlProperties(std::uint32_t groups, const ControlProperties& p)
{
    if (auto refused = CheckLength(PropertyField::Title, "Title", p.title))
        return refused;
    if (ShowsGroup(groups, kScale))
        if (auto refused = CheckScale(groups, p))
            return refused;
    if (ShowsGroup(groups, kAlarms))
        if (auto refused = CheckAlarms(p))
            return refused;
    if (ShowsGroup(groups, kFont))
        if (auto refused = CheckRange(PropertyField::FontSize, "Font size", p.fontSize, kMinFontSize, kMaxFontSize))
            return refused;
    if (ShowsGroup(groups, kText))
        if (auto refused = CheckLength(PropertyField::Text, "Text", p.text))
            return refused;
    if (ShowsGroup(groups, kOnOffTexts)) {
        if (auto refused = CheckLength(PropertyField::OnText, "On text", p.onText))
            return refused;
        if (auto refused = CheckLength(PropertyField::OffText, "Off text", p.offText))
            return refused;
    }
    if (ShowsGroup(groups, kSegments))
        if (auto refused = CheckRange(PropertyField::Segments, "Segments", p.segments, 1, kMaxSegments))
            return refused;
    // The chart checks come last, so their result is returned as it stands.
    if (ShowsGroup(groups, kChart))
        return CheckChart(groups, p);
    return std::nullopt;
}

}  // namespace corvane::omc
