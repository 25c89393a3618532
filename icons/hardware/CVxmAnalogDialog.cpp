/*
 * Edits the mode word and scaling points of one analog channel of a CVXM_7inputsIcon: the range,
 * the sampling speed slider, noise rejection, excitation and scaling. OnInitDialog splits the
 * icon's mode word into member fields. The data exchange moves those fields to and from the
 * controls. Each click handler pulls the controls in, recomputes, refreshes the dependent controls
 * and pushes the fields back out. RefreshSampling and RefreshScaling derive which controls are
 * shown or enabled, and their texts, from samplingCode_, noiseReject_, rangeIndex_ and scaling_.
 * Nothing reaches the icon until ApplyToIcon writes the composed mode word and the editor's
 * points.
 */
#include "icons/hardware/CVxmAnalogDialog.h"

#include "icons/hardware/CVXM_7inputsIcon.h"
#include "icons/hardware/VxmSampling.h"
#include "platform/Control.h"
#include "platform/DataExchange.h"
#include "platform/SliderControl.h"
#include "res/ResourceIds.h"

namespace corvane {
namespace {

using Icon = CVXM_7inputsIcon;

// What the sampling setup enables and disables as one.
constexpr std::array kSamplingControls{res::kIdcVxmSlider, res::kIdcVxmSpeed, res::kIdcVxmResolution,
    res::kIdcVxmSamplingGroup, res::kIdcVxmResolutionCaption, res::kIdcVxmSpeedCaption, res::kIdcVxmSpeedEnd,
    res::kIdcVxmPrecisionEnd, res::kIdcVxmResolutionUnit, res::kIdcVxmSpeedUnit};

// These helpers do nothing when the dialog has no control with the given id.
void ShowVxmControl(Dialog& dialog, int id, bool show)
{
    if (Control* control = dialog.GetControl(id))
        control->Show(show);
}

void EnableVxmControl(Dialog& dialog, int id, bool enable)
{
    if (Control* control = dialog.GetControl(id))
        control->Enable(enable);
}

void SetControlText(Dialog& dialog, int id, std::string_view text)
{
    if (Control* control = dialog.GetControl(id))
        control->SetText(text);
}

}  // namespace

const std::array<int, CVxmAnalogDialog::kRangeCount> CVxmAnalogDialog::kRangeRadios{res::kIdcVxmRange1,
    res::kIdcVxmRange2, res::kIdcVxmRange3, res::kIdcVxmRange4, res::kIdcVxmRange5, res::kIdcVxmRange6,
    res::kIdcVxmRange7, res::kIdcVxmRange8};

CVxmAnalogDialog::CVxmAnalogDialog(
    const DialogTemplate& layout, CVXM_7inputsIcon& icon, std::uint32_t helpContext, Window* parent)
    : CIconDialog(layout, icon, helpContext, parent), channel_(icon)
{
    SetSections(false, true, true);
    // The platform's slider tells of every move the user makes; each one
    // counts as a release.
    On(Notification::Changed, res::kIdcVxmSlider, [this](NotifyEvent&) { OnSliderReleased(); });
    On(Notification::Clicked, res::kIdcVxmNoiseReject, [this](NotifyEvent&) { OnNoiseReject(); });
    On(Notification::Clicked, res::kIdcVxmScaling, [this](NotifyEvent&) { OnScaling(); });
    On(Notification::Clicked, res::kIdcVxmEditScaling, [this](NotifyEvent&) { EditScaling(); });
    // A click on any range radio goes to the same handler, which reads the chosen index from the
    // exchange.
    for (const int id : kRangeRadios)
        On(Notification::Clicked, id, [this](NotifyEvent&) { OnRangeClicked(); });
}

bool CVxmAnalogDialog::OnInitDialog()
{
    const std::uint16_t mode = channel_.ModeWord();
    samplingCode_ = Icon::SamplingCode(mode);
    // Noise rejection has no bit of its own: the box is checked when the stored sampling code
    // equals the noise rejection code.
    noiseReject_ = samplingCode_ == Icon::kNoiseRejectSampling ? 1 : 0;
    excitation_ = (mode & Icon::kExcitation) != 0 ? 1 : 0;
    scaling_ = (mode & Icon::kScaling) != 0 ? 1 : 0;
    // Points with equal signal levels give no line: the equation stays 1 and 0,
    // as it does while scaling is off.
    scalingEditor_.Load(channel_.Points());
    if (scaling_ == 0)
        scalingEditor_.ClearEquation();
    // The radio index runs opposite to the stored range bits: bits equal to kRangeMask give index
    // 0, and bits of 0 give index kRangeMask.
    rangeIndex_ = Icon::kRangeMask - (mode & Icon::kRangeMask);
    // These are the same speed and slider values that RefreshSampling falls back to for a code
    // outside the slider range.
    speed_ = 8;
    slider_ = 3;
    const bool result = CIconDialog::OnInitDialog();
    // The slider's range is set once the base initialisation has run.
    if (auto* slider = GetControlAs<SliderControl>(res::kIdcVxmSlider))
        slider->SetRange(kVxmSliderMin, kVxmSliderMax);
    return result;
}

void CVxmAnalogDialog::DoDataExchange(DataExchange& exchange)
{
    ExchangeRange(exchange);
    DdxCheck(exchange, res::kIdcVxmNoiseReject, noiseReject_);
    DdxCheck(exchange, res::kIdcVxmExcitation, excitation_);
    DdxCheck(exchange, res::kIdcVxmScaling, scaling_);
    // The slider is read or set only during an active exchange and only when the control exists;
    // otherwise slider_ keeps its value.
    if (auto* slider = GetControlAs<SliderControl>(res::kIdcVxmSlider); slider != nullptr && exchange.Active()) {
        if (exchange.Saving())
            slider_ = slider->GetPos();
        else
            slider->SetPos(slider_);
    }
    CIconDialog::DoDataExchange(exchange);
}

void CVxmAnalogDialog::ExchangeRange(DataExchange& exchange) { DdxRadio(exchange, res::kIdcVxmRange1, rangeIndex_); }

std::uint16_t CVxmAnalogDialog::CommonModeBits() const
{
    // Only the scaling, excitation and sampling bits are built here; the range bits are not set.
    unsigned mode = 0;
    if (scaling_ != 0)
        mode |= Icon::kScaling;
    if (excitation_ != 0)
        mode |= Icon::kExcitation;
    // A checked noise rejection box overrides the stored code, and the code is cut to its low four
    // bits before it is shifted into place.
    const unsigned code = noiseReject_ != 0 ? Icon::kNoiseRejectSampling : static_cast<unsigned>(samplingCode_);
    mode |= (code & 0x0F) << Icon::kSamplingShift;
    return static_cast<std::uint16_t>(mode);
}

void CVxmAnalogDialog::ShowChannelCaption(std::string_view kindText)
{
    // For example, kind text "Volts ", address 3 and channel 1 give "Volts Chan: 3_B"; channel 0
    // gives the letter A.
    ShowCaption(std::string(kindText) + "Chan: " + std::to_string(channel_.Address()) + "_"
        + static_cast<char>('A' + channel_.Channel()));
}

void CVxmAnalogDialog::ShowCaption(std::string_view caption)
{
    caption_ = std::string(caption);
    SetCaption(caption);
}

void CVxmAnalogDialog::RefreshSampling()
{
    // A code inside the slider range looks up its speed and slider position, while the noise
    // rejection code leaves speed_ as it was, so OnNoiseReject can return to that speed when
    // unchecked.
    if (samplingCode_ >= kVxmSliderMin && samplingCode_ <= kVxmSliderMax) {
        const VxmSampling sampling = SamplingForCode(samplingCode_);
        speed_ = sampling.speed;
        slider_ = sampling.slider;
    } else if (samplingCode_ != Icon::kNoiseRejectSampling) {
        // Noise rejection keeps the speed it fixed; any other code reads as 8 samples/sec.
        speed_ = 8;
        slider_ = 3;
    }
    // The sampling controls are live only for a slider code with noise rejection off; otherwise
    // the speed and resolution read blank and every control in kSamplingControls is disabled.
    const bool active = samplingCode_ != Icon::kNoiseRejectSampling && noiseReject_ == 0
        && samplingCode_ >= kVxmSliderMin && samplingCode_ <= kVxmSliderMax;
    SetControlText(*this, res::kIdcVxmSpeed, active ? std::to_string(speed_) : std::string());
    // The resolution depends on both the range and the slider, which is why range clicks also
    // refresh here.
    SetControlText(
        *this, res::kIdcVxmResolution, active ? std::to_string(ResolutionBits(rangeIndex_, slider_)) : std::string());
    for (const int id : kSamplingControls)
        EnableVxmControl(*this, id, active);
}

void CVxmAnalogDialog::RefreshScaling()
{
    // The scaling check and its edit button are hidden unless ScalingOffered allows them, and the
    // edit button is enabled only while scaling is checked.
    const bool offered = ScalingOffered();
    ShowVxmControl(*this, res::kIdcVxmScaling, offered);
    ShowVxmControl(*this, res::kIdcVxmEditScaling, offered);
    const bool on = scaling_ != 0;
    EnableVxmControl(*this, res::kIdcVxmEditScaling, on);
    SetControlText(*this, res::kIdcVxmScaling, scalingEditor_.CheckText(on));
}

void CVxmAnalogDialog::OnSliderReleased()
{
    // Each handler first pulls the controls into the fields, so the closing UpdateData(false)
    // cannot overwrite other edits with stale values; a failed read stops the handler.
    if (!UpdateData(true))
        return;
    // The slider position is used directly as the sampling code.
    samplingCode_ = slider_;
    RefreshSampling();
    UpdateData(false);
}

void CVxmAnalogDialog::OnNoiseReject()
{
    if (!UpdateData(true))
        return;
    // Unchecking returns to the code for the speed that was kept while noise rejection was on.
    samplingCode_ = noiseReject_ != 0 ? Icon::kNoiseRejectSampling : SamplingCodeForSpeed(speed_);
    RefreshSampling();
    UpdateData(false);
}

void CVxmAnalogDialog::OnRangeClicked()
{
    if (!UpdateData(true))
        return;
    // OnRangeChosen sees the freshly read rangeIndex_ before the resolution is recomputed.
    OnRangeChosen();
    RefreshSampling();
    UpdateData(false);
}

void CVxmAnalogDialog::OnScaling()
{
    if (!UpdateData(true))
        return;
    RefreshScaling();
    UpdateData(false);
}

void CVxmAnalogDialog::EditScaling()
{
    if (!UpdateData(true))
        return;
    // The points reach the icon on OK of this dialog only.
    scalingEditor_.Edit(*this);
    RefreshScaling();
    UpdateData(false);
}

void CVxmAnalogDialog::ApplyToIcon()
{
    // The composed mode word and the editor's points are the only data written back.
    channel_.SetModeWord(ComposeModeWord());
    channel_.SetPoints(scalingEditor_.Points());
}

}  // namespace corvane
