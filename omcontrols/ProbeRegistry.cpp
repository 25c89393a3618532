/*
 * Keeps the registered probe points in a map by number, records the values the program feeds them,
 * and passes those values on to live controls along two paths. AddData pushes each value straight
 * into the pen rings of scrolling charts that follow the point. UpdateControls later copies each
 * bound point's latest value into its control's state and reports which controls need repainting.
 * StartBatch fixes the time stamp that values carry; outside a batch, UpdateControls sets it. A
 * control's fed flag joins the two paths: AddData and Flush set it, and UpdateControls clears it
 * and reports the control.
 */
#include "omcontrols/ProbeRegistry.h"

#include <bit>

#include "omcontrols/ControlKinds.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane::omc {

double ProbeUpdateValue(std::uint32_t floatBits, std::uint32_t dataType)
{
    // The bits are reinterpreted, not converted: 0x3F800000 reads as 1.0.
    const float value = std::bit_cast<float>(floatBits);
    // NaN is not equal to zero, so it reads as 1. Negative zero equals zero, so it reads as 0.
    if (dataType == 2)
        return value != 0.0f ? 1.0 : 0.0;
    return static_cast<double>(value);
}

namespace {

// A chart keeps one ring per pen, and at least one.
void FitProbeRings(LiveControl& control)
{
    // Zero pens still get one ring, and more than kMaxPens are capped. Resizing keeps the samples
    // of the rings that stay.
    const std::size_t wanted = std::clamp<std::size_t>(control.properties.pens.size(), 1, kMaxPens);
    if (control.state.pens.size() != wanted)
        control.state.pens.resize(wanted);
}

// NaN is unequal to itself; without this check, a point stuck at NaN would report its control as
// changed on every update.
bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

void ProbeRegistry::Add(ProbePoint point)
{
    // A new registration starts with no value, even if the point passed in carries one.
    point.hasValue = false;
    // The number is read before the point is moved into the map.
    const std::int32_t number = point.number;
    points_.insert_or_assign(number, std::move(point));
}

void ProbeRegistry::RemoveAll() { points_.clear(); }

std::vector<ProbePoint> ProbeRegistry::Points() const
{
    std::vector<ProbePoint> points;
    points.reserve(points_.size());
    // Map order, so the points come by ascending number.
    for (const auto& [number, point] : points_)
        points.push_back(point);
    return points;
}

const ProbePoint* ProbeRegistry::Find(std::int32_t number) const
{
    const auto found = points_.find(number);
    // The pointer goes into the map; RemoveAll leaves it dangling.
    return found == points_.end() ? nullptr : &found->second;
}

bool ProbeRegistry::SetValue(std::int32_t number, double value)
{
    const auto found = points_.find(number);
    if (found == points_.end())
        return false;
    found->second.hasValue = true;
    found->second.value = value;
    // time_ is either the open batch's time or the time of the latest UpdateControls.
    found->second.time = time_;
    return true;
}

void ProbeRegistry::StartBatch(double time)
{
    batchOpen_ = true;
    // A batch still open simply takes the new time.
    time_ = time;
}

bool ProbeRegistry::AddData(std::int32_t number, double value, std::span<LiveControl* const> controls)
{
    if (!SetValue(number, value))
        return false;
    for (LiveControl* control : controls) {
        if (control->kind != kind::kScrollingChart)
            continue;
        // The rings are fitted before indexing, so that pen indices match the chart's properties.
        FitProbeRings(*control);
        for (std::size_t pen = 0; pen < control->state.pens.size(); ++pen) {
            // Several pens on the same point each get the sample.
            if (PenProbe(*control, pen).number != number)
                continue;
            control->state.pens[pen].Push({time_, value});
            control->fed = true;
        }
    }
    return true;
}

void ProbeRegistry::EndBatch() { batchOpen_ = false; }

void ProbeRegistry::Flush(std::span<LiveControl* const> controls)
{
    for (LiveControl* control : controls) {
        // Every control loses its samples, but only charts are reported as changed.
        for (SampleRing& ring : control->state.pens)
            ring.Clear();
        if (control->kind == kind::kScrollingChart)
            control->fed = true;
    }
}

std::vector<std::size_t> ProbeRegistry::UpdateControls(double time, std::span<LiveControl* const> controls)
{
    // Inside a batch, the batch's time stays for later values.
    if (!batchOpen_)
        time_ = time;
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        LiveControl& control = *controls[i];
        // Clearing fed means a chart fed once is reported only once.
        bool marked = std::exchange(control.fed, false);
        const ProbeBinding& probe = control.properties.probe;
        const ProbePoint* point = probe.IsBound() ? Find(probe.number) : nullptr;
        // A point at 5.0 and a control already showing 5.0 are not reported unless the chart was
        // fed.
        if (point != nullptr && point->hasValue
            && (!control.state.hasValue || !SameValue(control.state.value, point->value))) {
            control.state.hasValue = true;
            control.state.value = point->value;
            // The control takes the update's time, not the point's.
            control.state.time = time;
            marked = true;
        }
        if (marked)
            changed.push_back(i);
    }
    return changed;
}

}  // namespace corvane::omc
