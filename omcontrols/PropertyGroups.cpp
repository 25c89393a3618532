/*
 * Maps each control kind to the bit set of dialog groups it shows. ShowsGroup tests these bits, so
 * this set decides which fields CheckControlProperties examines.
 */
#include "omcontrols/PropertyGroups.h"

#include "omcontrols/ControlKinds.h"

namespace corvane::omc {

std::uint32_t PropertyGroupsOf(int kind)
{
    using namespace property_group;
    // Every kind keeps its title, colours and font; a meter also its probe
    // point, scale and alarms.
    constexpr std::uint32_t kCommon = kGeneral | kColours | kFont;
    // A meter adds the probe point, scale and alarms to the common groups, and the log gauges and
    // segmented meters each add one more bit to it.
    constexpr std::uint32_t kMeter = kCommon | kProbePoint | kScale | kAlarms;
    switch (kind) {
    case kind::kAngularGauge:
    case kind::kThermometer:
    case kind::kHorizontalLinearGauge:
    case kind::kVerticalLinearGauge:
    case kind::kVerticalBarMeter:
    case kind::kHorizontalBarMeter:
    case kind::kDigitalReadout:
    case kind::kTank: return kMeter;
    case kind::kHorizontalLogGauge:
    case kind::kVerticalLogGauge:
    case kind::kAngularLogGauge: return kMeter | kLogScale;
    case kind::kOdometer:
    case kind::kLedBarGraph: return kMeter | kSegments;
    // The LED, pipe, valve, motor and image kinds leave out kFont, so their font size is never
    // checked.
    case kind::kLed: return kGeneral | kProbePoint | kAlarms | kColours | kOffColour;
    case kind::kPipe:
    case kind::kValve:
    case kind::kMotor: return kGeneral | kProbePoint | kColours | kOffColour;
    case kind::kTogglingText: return kCommon | kProbePoint | kOnOffTexts | kOffColour;
    case kind::kTextLabel: return kCommon | kText;
    case kind::kImage: return kGeneral | kFile | kStretch;
    // The plotter has no kPenProbe, so it may have no pens at all. Its pens draw data-file columns
    // instead.
    case kind::kPlotter: return kCommon | kScale | kFile | kChart | kPenColumn;
    case kind::kScrollingChart: return kCommon | kProbePoint | kScale | kAlarms | kChart | kSpan | kPenProbe;
    // Unknown kinds get 0, which leaves only the title check.
    default: return 0;
    }
}

}  // namespace corvane::omc
