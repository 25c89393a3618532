#pragma once

#include "omcontrols/ControlProperties.h"
#include "platform/Geometry.h"

#include <span>
#include <string_view>

namespace corvane::omc {

// The kinds of display control the library draws, by the numbers pages
// store. Kinds between them that the library does not know are refused.
namespace kind {
inline constexpr int kAngularGauge = 1;
inline constexpr int kLed = 2;
inline constexpr int kThermometer = 3;
inline constexpr int kTextLabel = 5;
inline constexpr int kPipe = 6;
inline constexpr int kPlotter = 7;
inline constexpr int kTogglingText = 9;
inline constexpr int kValve = 10;
inline constexpr int kTank = 11;
inline constexpr int kMotor = 12;
inline constexpr int kLedBarGraph = 13;
inline constexpr int kHorizontalLogGauge = 20;
inline constexpr int kHorizontalLinearGauge = 21;
inline constexpr int kDigitalReadout = 22;
inline constexpr int kImage = 25;
inline constexpr int kOdometer = 26;
inline constexpr int kAngularLogGauge = 27;
inline constexpr int kScrollingChart = 29;
inline constexpr int kVerticalBarMeter = 30;
inline constexpr int kHorizontalBarMeter = 31;
inline constexpr int kVerticalLogGauge = 32;
inline constexpr int kVerticalLinearGauge = 33;
}  // namespace kind

// The highest kind number the library reports as known.
inline constexpr int kMaxKnownControls = 33;

struct ControlKindInfo {
    int kind = 0;
    std::string_view name;  // the name pages store as the control's style
    Size defaultSize;       // a control's size when placed
    bool resizable = true;
    bool symmetric = false;  // keeps its aspect when resized
};

// Every kind the library knows, in palette order.
std::span<const ControlKindInfo> ControlKindTable();

// The kind's entry, or null for a kind the library does not know.
const ControlKindInfo* FindControlKind(int kind);

// The properties of a newly placed control of the kind: the defaults with
// the kind's name as its title.
ControlProperties NewControlProperties(int kind);

}  // namespace corvane::omc
