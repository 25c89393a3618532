/*
 * Holds the fixed table of the 22 control kinds the library knows, each with the name pages store,
 * its default size and its resize rules, and answers lookups into it.
 */
#include "omcontrols/ControlKinds.h"

#include <array>
#include <string>

namespace corvane::omc {

namespace {

// Ordered for the palette rather than by kind number, so lookups search the table linearly; the
// array size must match the number of entries.
constexpr std::array<ControlKindInfo, 22> kKinds{{
    {kind::kThermometer, "Thermometer", {90, 240}, true, false},
    {kind::kVerticalBarMeter, "Vertical Bar Meter", {100, 240}, true, false},
    {kind::kHorizontalBarMeter, "Horizontal Bar Meter", {240, 100}, true, false},
    {kind::kHorizontalLinearGauge, "Horizontal Linear Gauge", {240, 100}, true, false},
    {kind::kVerticalLinearGauge, "Vertical Linear Gauge", {110, 240}, true, false},
    {kind::kHorizontalLogGauge, "Horizontal Linear Log Gauge", {240, 100}, true, false},
    {kind::kVerticalLogGauge, "Vertical Linear Log Gauge", {110, 240}, true, false},
    {kind::kAngularGauge, "Angular Gauge", {180, 180}, true, true},
    {kind::kAngularLogGauge, "Angular Log Gauge", {180, 180}, true, true},
    {kind::kOdometer, "Odometer", {160, 50}, true, true},
    {kind::kTank, "Tank", {120, 180}, true, false},
    {kind::kValve, "Valve", {80, 80}, true, false},
    {kind::kPipe, "Pipe", {160, 40}, true, false},
    {kind::kMotor, "Motor", {120, 100}, true, false},
    {kind::kImage, "Image", {100, 100}, true, false},
    {kind::kTextLabel, "Text Label", {120, 30}, true, false},
    {kind::kTogglingText, "Toggling Text", {120, 30}, true, false},
    {kind::kLed, "LED", {40, 40}, true, true},
    {kind::kLedBarGraph, "LED Bar Graph", {40, 180}, true, false},
    {kind::kDigitalReadout, "Digital Readout", {160, 60}, true, false},
    {kind::kPlotter, "Plotter", {400, 250}, true, false},
    {kind::kScrollingChart, "Scrolling Chart", {400, 250}, true, false},
}};

}  // namespace

std::span<const ControlKindInfo> ControlKindTable() { return kKinds; }

const ControlKindInfo* FindControlKind(int kind)
{
    // Any number not in the table, including 0 and negative ones, gives null.
    for (const ControlKindInfo& info : kKinds)
        if (info.kind == kind)
            return &info;
    return nullptr;
}

ControlProperties NewControlProperties(int kind)
{
    ControlProperties properties;
    // An unknown kind gets the plain defaults with no title.
    if (const ControlKindInfo* info = FindControlKind(kind))
        properties.title = std::string(info->name);
    return properties;
}

}  // namespace corvane::omc
