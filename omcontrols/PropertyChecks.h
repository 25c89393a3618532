#pragma once

#include "omcontrols/ControlProperties.h"
#include "omcontrols/ScaleGeometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace corvane::omc {

// The fields of the properties dialog a refusal can name.
enum class PropertyField {
    Title,
    Minimum,
    Maximum,
    Decimals,
    Units,
    MajorTicks,
    MinorTicks,
    LowAlarm,
    HighAlarm,
    FontSize,
    Text,
    OnText,
    OffText,
    Segments,
    File,
    Span,
    Pens,
};

// The field refused and why, in words that name it.
struct PropertyRefusal {
    PropertyField field = PropertyField::Title;
    std::string message;
};

// Limits of the fields the dialog checks.
inline constexpr int kMaxDecimals = 10;
inline constexpr int kMaxTicks = 100;
inline constexpr int kMinFontSize = 4;
inline constexpr int kMaxFontSize = 200;
inline constexpr std::size_t kMaxPropertyText = 255;

// Checks the fields of the groups shown (see PropertyGroupsOf) in the
// dialog's order and gives the first refusal; nullopt when all are
// accepted. Numbers that are not finite are refused.
std::optional<PropertyRefusal> CheckControlProperties(std::uint32_t groups, const ControlProperties& properties);

}  // namespace corvane::omc
