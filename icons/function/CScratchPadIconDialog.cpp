/*
 * Edits a scratch-pad icon's register, read or write mode, retain and bounding flags, and initial
 * value. The constructor copies these from the icon into plain fields. DoDataExchange moves the
 * fields to and from the controls. ApplyToIcon packs them back into the icon. Clicks on the read,
 * write and bounding buttons re-run EnableForMode, so the controls that only matter in write mode
 * follow the current choice.
 */
#include "icons/function/CScratchPadIconDialog.h"

#include "controls/FloatEdit.h"
#include "icons/function/CScratchPadIcon.h"
#include "platform/ButtonControl.h"
#include "platform/ComboBoxControl.h"
#include "platform/Control.h"
#include "platform/DataExchange.h"
#include "platform/EditControl.h"
#include "res/ResourceIds.h"
#include "res/ScratchPadDialog.h"
#include "shell/ComboFill.h"

#include <array>

namespace corvane {
namespace {

// Indexed by register number; the array's size is tied to kRegisters, so the combo gets exactly
// one item per register.
constexpr std::array<std::string_view, CScratchPadIcon::kRegisters> kRegisterNames{"Register 0", "Register 1",
    "Register 2", "Register 3", "Register 4", "Register 5", "Register 6", "Register 7", "Register 8", "Register 9",
    "Register 10", "Register 11", "Register 12", "Register 13", "Register 14", "Register 15"};

// Gives 1 when any bit of the mask is set in flags, otherwise 0: the int form the check box
// exchange works with.
int ScratchPadBit(std::uint8_t flags, std::uint8_t bit) { return (flags & bit) != 0 ? 1 : 0; }

bool Checked(const Dialog& dialog, int id)
{
    // A missing control counts as unchecked.
    const auto* button = dialog.GetControlAs<ButtonControl>(id);
    return button != nullptr && button->GetCheck() == 1;
}

}  // namespace

// A stored register at or past kRegisters falls back to 0, so the combo index stays in range.
// mode_ is a radio index: 0 for read, 1 for write.
CScratchPadIconDialog::CScratchPadIconDialog(CScratchPadIcon& icon, Window* parent)
    : CIconDialog(res::kScratchPadDialog, icon, kHelpContext, parent), scratch_(icon),
      register_(icon.Register() < CScratchPadIcon::kRegisters ? icon.Register() : 0), mode_(icon.IsReadMode() ? 0 : 1),
      retain_(ScratchPadBit(icon.Flags(), CScratchPadIcon::kRetain)),
      bounding_(ScratchPadBit(icon.Flags(), CScratchPadIcon::kBounding)), initial_(icon.InitialValue())
{
    SetSections(false, false, false);
    // Bounding is watched as well as the two mode buttons, because its check decides whether the
    // below-minimum and above-maximum controls are enabled.
    for (const int id : {res::kIdcScratchRead, res::kIdcScratchWrite, res::kIdcScratchBounding})
        On(Notification::Clicked, id, [this](NotifyEvent&) { EnableForMode(); });
}

CScratchPadIconDialog::~CScratchPadIconDialog() = default;

bool CScratchPadIconDialog::OnInitDialog()
{
    if (auto* combo = GetControlAs<ComboBoxControl>(res::kIdcScratchRegister))
        FillComboBox(*combo, kRegisterNames, 0, CScratchPadIcon::kRegisters - 1);
    if (auto* edit = GetControlAs<EditControl>(res::kIdcScratchInitial))
        initialEdit_ = std::make_unique<FloatEdit>(*edit);
    const bool result = CIconDialog::OnInitDialog();
    // EnableForMode reads the buttons' check states, so it follows the base initialisation.
    EnableForMode();
    return result;
}

void CScratchPadIconDialog::EnableForMode()
{
    const bool write = Checked(*this, res::kIdcScratchWrite);
    // Bounding only counts in write mode: in read mode the below/above controls stay disabled even
    // when bounding is checked.
    const bool bounding = write && Checked(*this, res::kIdcScratchBounding);
    for (const int id :
        {res::kIdcScratchInitialLabel, res::kIdcScratchInitial, res::kIdcScratchRetain, res::kIdcScratchBounding})
        if (Control* control = GetControl(id))
            control->Enable(write);
    for (const int id : {res::kIdcScratchBelowMin, res::kIdcScratchAboveMax})
        if (Control* control = GetControl(id))
            control->Enable(bounding);
}

void CScratchPadIconDialog::DoDataExchange(DataExchange& exchange)
{
    DdxComboIndex(exchange, res::kIdcScratchRegister, register_);
    DdxRadio(exchange, res::kIdcScratchRead, mode_);
    DdxCheck(exchange, res::kIdcScratchRetain, retain_);
    DdxCheck(exchange, res::kIdcScratchBounding, bounding_);
    DdxFloat(exchange, res::kIdcScratchInitial, initial_);
    CIconDialog::DoDataExchange(exchange);
}

void CScratchPadIconDialog::ApplyToIcon()
{
    // Mode 0 (read) sets kReadMode; any other mode leaves it clear. For example, write mode with
    // only retain checked gives flags == kRetain.
    std::uint8_t flags = mode_ == 0 ? CScratchPadIcon::kReadMode : 0;
    if (retain_ != 0)
        flags |= CScratchPadIcon::kRetain;
    if (bounding_ != 0)
        flags |= CScratchPadIcon::kBounding;
    // A combo with no selection reports -1, which is stored as register 0.
    scratch_.SetRegister(static_cast<std::uint8_t>(register_ >= 0 ? register_ : 0));
    scratch_.SetFlags(flags);
    scratch_.SetInitialValue(initial_);
}

}  // namespace corvane
